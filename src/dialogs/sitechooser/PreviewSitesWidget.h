#pragma once

#include "resources/preview/PreviewImagesWidget.h"

#include <QHash>

// The thumbnails of the model sites: each model's home page snapshot. The
// snapshot path is looked up once per tree item (opening the model's project
// and home page) and kept in the item, so the models are read at most once
// while the chooser is open; a model that cannot be read is tried again later.
class PreviewSitesWidget : public PreviewImagesWidget
{
    Q_OBJECT

public:
    explicit PreviewSitesWidget(QWidget *parent = nullptr);

    void entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry) override;
    // Same as entryFromTreeItem, under the name the dialogs use.
    void describeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry) { entryFromTreeItem(treeItem, entry); }

    // How many times a model site was opened.
    int modelOpenings(const QString &key) const { return m_openings.value(key); }
    QString sitesFolder() const { return m_sitesFolder; }

private:
    QString snapshotOfModel(const QString &key);

    QString m_sitesFolder;
    QHash<QString, int> m_openings;
};
