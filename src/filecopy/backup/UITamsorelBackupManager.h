#pragma once

#include "filecopy/backup/UIBackupManager.h"

#include <memory>

class BackupSiteHost;
class SiteFolderSwap;

// Backs up the open site or restores it: starts its task by itself once shown,
// answers the manager's questions with yes (the user was asked before), keeps
// the log in a collapsible block, and after a restore puts the restored copy
// in the place of the site's folder and opens it again.
class UITamsorelBackupManager : public UIBackupManager
{
    Q_OBJECT

public:
    // 'host' is the open site and main window of a restore; null for a backup.
    UITamsorelBackupManager(const QString &source, const QString &target, int mode, QWidget *parent = nullptr,
                            BackupSiteHost *host = nullptr);
    ~UITamsorelBackupManager() override;

    // Replaces the file-system steps of the site swap (tests).
    void setFolderSwap(std::unique_ptr<SiteFolderSwap> swap);

public slots:
    void internal_requestUserConfirmation(QString msg) override;
    void internal_taskFinished(bool success) override;
    void internal_error(QString error) override;

private:
    void showResult();
    void restoreSite();
    // Puts the restored copy in the site folder's place (the old one set
    // aside, then removed); a failure is told and the old site stays.
    void swapRestoredIn(const QString &restored, const QString &siteFolder);
    QString applicationName() const;

    BackupSiteHost *m_host;
    std::unique_ptr<SiteFolderSwap> m_swap;
    QString m_firstError;          // what the task reported first: why it failed
    bool m_unpackingFailed = false; // a restore whose archive was not unpacked
};
