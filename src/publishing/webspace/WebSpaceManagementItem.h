#pragma once

// One row of the web-space browser: a folder, a file, the parent-folder row,
// or one row that groups the site's own files of the folder. Entries are
// VirtualFiles whose name is the display name, group the full path on the
// server and owner the site mark ("tamsorel", followed by "@" and the target
// for a redirection page) or empty for a foreign entry.

#include "publishing/vfs/VirtualFile.h"

#include <QTreeWidgetItem>
#include <QVector>

class WebSpaceManagementItem : public QTreeWidgetItem
{
public:
    WebSpaceManagementItem(QTreeWidget *tree, const VirtualFile &entry, const QVector<VirtualFile> *grouped = nullptr);

    static QString siteMark() { return QStringLiteral("tamsorel"); }

    bool isSiteOwned() const;
    QString redirectionTarget() const;
    bool isFolder() const;
    bool isFile() const;
    bool isGroup() const;
    const VirtualFile &info() const { return m_entry; }
    const QVector<VirtualFile> &groupedEntries() const { return m_grouped; }
    QString sortKey() const;

    bool operator<(const QTreeWidgetItem &other) const override;

private:
    VirtualFile m_entry;
    QVector<VirtualFile> m_grouped;
};
