#pragma once

#include "resources/preview/PreviewImagesWidget.h"

#include <QPointer>

class WebProject;

// The pages panel's thumbnails: the snapshots of the pages of the tree's
// current folder.
class PreviewPagesWidget : public PreviewImagesWidget
{
    Q_OBJECT
public:
    explicit PreviewPagesWidget(QWidget *parent = nullptr);

    void entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry) override;
    // A page's snapshot, found as its item is made; a page that cannot be
    // read is left out.
    bool completeEntry(PreviewEntry &entry) override;
    // The entry of a page: its name in the tree, its id, its snapshot file
    // (empty when the page cannot be read).
    static PreviewEntry pageEntry(WebProject *project, const QString &id, const QString &name);
    // The site whose pages are shown.
    void setProject(WebProject *project);

public slots:
    void refreshImageItem(const QString &key) override;
    // The thumbnails shown of the pages built on a master page drawn again
    // over its new snapshot; only the items of the folder shown are looked
    // at, never every page of the site.
    void refreshPagesBuiltOn(const QString &templateId);

private:
    QPointer<WebProject> m_project;
};
