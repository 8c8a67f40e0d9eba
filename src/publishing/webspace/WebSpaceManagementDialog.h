#pragma once

// Lets the user look through the web space of the current site's account,
// tells the program's folders and files from the rest, and deletes elements
// after a confirmation. Every remote operation runs on the dialog's own
// worker thread, so the window stays responsive while the server answers;
// while one runs, browsing is disabled and the dialog cannot be closed.

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"
#include "publishing/vfs/VFSInformations.h"
#include "publishing/vfs/VirtualFile.h"

#include <QDialog>
#include <QList>
#include <QTreeWidget>

class AsyncVFS;
class QPushButton;
class QTextBrowser;
class QTreeWidgetItem;

class WebSpaceManagementTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit WebSpaceManagementTreeView(QWidget *parent = nullptr);

signals:
    void sig_keyDelete();
    void sig_keyReturn();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class WebSpaceManagementDialog : public QDialog
{
    Q_OBJECT

public:
    // recordsFolder: the open site's folder of its targets' records; where
    // given, what is removed is first written to the record of this target
    // (RemovedFromTarget), so that the next publication sends it again.
    WebSpaceManagementDialog(QWidget *parent, const PublicationProfile &profile, const WebSiteEntry &site,
                             const QString &recordsFolder = QString());
    ~WebSpaceManagementDialog() override;

    QString currentPath() const { return m_currentPath; }
    bool isBusy() const { return m_busy; }
    const QList<VirtualFile> &entries() const { return m_entries; }
    WebSpaceManagementTreeView *tree() const { return m_tree; }
    QTextBrowser *log() const { return m_log; }
    AsyncVFS *worker() const { return m_worker; }

    // The name lists of the classification.
    static QStringList indexNames();
    static QStringList siteFolderNames();

public slots:
    void asyncVFS_commandBegin(const QString &cmd);
    void asyncVFS_commandFinished(const QString &cmd, bool b_success, const QString &error);
    void asyncVFS_infosReceived(const VFSInformations &infos);
    void asyncVFS_listReceived(const VirtualFileList &list);
    void asyncVFS_resourceRemoved(const QString &resource);
    void onOpenCurrentItem();
    void onRemoveItem();
    void onAbort();
    void itemDoubleClicked(QTreeWidgetItem *item, int column);
    void onInfoConsole(const QString &msg);
    void onClearLog();
    void done(int r) override;
    // Classification of a listed folder (site's own or foreign), then the tree.
    void postAnalyze(const QList<VirtualFile> &infos);
    // An index page is the site's own when the program wrote it; the owner
    // then carries the redirection target, if any.
    bool postAnalyzeIndexFile(VirtualFile &indexInfo, const QByteArray &datas);
    void analyze(const QList<VirtualFile> &infos);

private:
    void openFolder(const QString &path);
    void removeEntries(const QList<VirtualFile> &list);
    void setBusy(bool busy);
    static QString parentFolderOf(const QString &path);

    PublicationProfile m_profile;
    WebSiteEntry m_site;
    AsyncVFS *m_worker = nullptr; // child
    bool m_busy = false;
    QString m_rootPath;
    QString m_currentPath;
    QList<VirtualFile> m_entries;
    QList<VirtualFile> m_pendingIndexFiles;
    QPushButton *m_open = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_abort = nullptr;
    WebSpaceManagementTreeView *m_tree = nullptr;
    QTextBrowser *m_log = nullptr;
};
