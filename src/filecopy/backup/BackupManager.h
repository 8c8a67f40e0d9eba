#pragma once

#include "filecopy/backup/WrittenArchiveCheck.h"

#include <QAtomicInt>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

class QuaZip;

// Zips a folder tree into an archive (mode 0) or extracts an archive into a
// folder (mode 1) in a thread of its own. Before replacing an existing archive
// or folder it asks its owner once and polls for the answer.
//
// Nothing is replaced before its new content is complete: a backup is written
// beside the old archive and renamed over it once it is on the disk and read
// back in full, and an archive is extracted into a new folder that takes the
// target's place only on success. What it makes gets the user's ordinary
// modes, except what holds the connection settings, which stays private.
class BackupManager : public QThread
{
    Q_OBJECT

public:
    BackupManager(const QString &source, const QString &target, int mode, QObject *parent = nullptr);
    BackupManager(QObject *parent, int mode);
    ~BackupManager() override;

    void setMode(int mode);
    int mode() const;
    void setSource(const QString &source);
    QString source() const;
    void setTarget(const QString &target);
    QString target() const;
    // Starts the task. Only here is an earlier abort forgotten: an abort()
    // that comes at any time after start(), or the destructor's, stops it.
    void start(Priority priority = InheritPriority);
    void abort();
    bool isAborted() const;
    // Tests: runs first in the task's thread (to force an abort that comes
    // between start() and the task's first step).
    static void setStartHook(std::function<void(BackupManager *)> hook);
    bool isCorrupted() const;
    void setUserConfirmation(bool answer);
    void setExcludedPathPart(const QString &part);
    // Folders right below the archived one that are packed even though
    // their name holds the excluded part.
    void setKeptFolders(const QStringList &names);
    QString archiveRootFolder() const;

signals:
    void requestUserConfirmation(QString msg);
    void taskFinished(bool success);
    void message(QString msg);
    void error(QString error);
    void zipFileStarted(QString filename);
    void zipFileFinished(QString filename, bool succes);
    void unZipFileStarted(QString filename);
    void unZipFileFinished(QString filename, bool succes);
    void progressChanged(int current, int total);

protected:
    void run() override;

private:
    static std::function<void(BackupManager *)> &startHook();
    // Reports the first fault of a task's source and target; true when there is none.
    bool checkEndpoints(const QString &source, const QString &target, const QString &missingSource);
    bool zipTask();
    bool unzipTask();
    bool askUser(const QString &question);
    // The exclusion looks at paths below root only, so that the folders above
    // the archived one (a data folder with a "$" in its name) never count.
    QStringList walk(const QString &folder, const QString &skippedFile, const QString &root = QString()) const;
    bool zipFile(QuaZip &archive, const QString &filePath, const QString &rootName,
                 QList<WrittenArchiveCheck::Entry> &written);
    bool extractEntry(QuaZip &archive, const QString &name, const QString &folder);

    QString m_source;
    QString m_target;
    int m_mode = 0;
    QAtomicInt m_aborted = 0;
    QAtomicInt m_corrupted = 0;
    mutable QMutex m_mutex;
    int m_progressTotal = 0;
    QAtomicInt m_userAnswer = 0;
    QAtomicInt m_waitingForAnswer = 0;
    QString m_excludedPathPart;
    QStringList m_keptFolders;
    QString m_archiveRootFolder;
};
