#pragma once

// Lets the user pick, on an account's web space, the folder the site is
// published into. Folders only, one level at a time, through a worker thread
// so the window stays responsive; the usual web folders are highlighted.

#include "publishing/vfs/VFSConnectionParameters.h"
#include "publishing/vfs/VFSInformations.h"
#include "publishing/vfs/VirtualFile.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <QStyle>

class AsyncVFS;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class UIChooseVFSFolder : public QDialog
{
    Q_OBJECT

public:
    UIChooseVFSFolder(QWidget *parent, int accessKind, const VFSConnectionParameters &parameters,
                      const QString &startFolder);
    ~UIChooseVFSFolder() override;

    void setRecommendedFolders(const QStringList &names);
    // The first selected row's folder, else the current folder; "/" gives "".
    QString selectedFolder() const;
    // Unless a command runs: shows that folder and asks for its listing.
    void openFolder(const QString &path);

    static QStringList defaultRecommendedFolders();

    QString currentFolder() const { return m_currentFolder; }
    bool isBusy() const { return m_busy; }
    QTreeWidget *folderTree() const { return m_twFolders; }
    AsyncVFS *worker() const { return m_worker; }

public slots:
    void done(int r) override;

protected slots:
    void asyncVFS_commandBegin(const QString &cmd);
    void asyncVFS_commandFinished(const QString &cmd, bool b_success);
    void asyncVFS_infosReceived(const VFSInformations &infos);
    void asyncVFS_listReceived(const VirtualFileList &list);
    void onOpenCurrentItem();
    void onAbort();

private:
    static QIcon standardIcon(QStyle::StandardPixmap pixmap);
    void setBusyCursor();
    void restoreCursor();
    static QString parentFolder(const QString &folder);

    AsyncVFS *m_worker = nullptr; // child
    bool m_busy = false;
    QString m_currentFolder;
    QStringList m_recommended;
    QIcon m_parentIcon;
    QIcon m_folderIcon;
    QPushButton *m_pbOpen = nullptr;
    QPushButton *m_pbAbort = nullptr;
    QLineEdit *m_leCurrentFolder = nullptr;
    QTreeWidget *m_twFolders = nullptr;
};
