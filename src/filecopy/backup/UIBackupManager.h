/*
 * Offers a dialog around one backup or restore task. Its slots are virtual, so a derived dialog
 * can change single reactions while the connections made in the base constructor still reach it.
 * The protected part is shared with such classes: the form, the manager and the flag that decides
 * how the dialog closes.
 */
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class BackupManager;
class QMovie;
struct Ui_UIBackupManager;

// Drives one BackupManager: shows source and target of its mode, starts the
// task, logs every report, shows progress, asks the manager's questions and
// ends with a summary. Closing it while a task runs stops the task first.
class UIBackupManager : public QDialog
{
    Q_OBJECT

public:
    UIBackupManager(const QString &source, const QString &target, int mode, QWidget *parent = nullptr);
    // Defined in the source file, where Ui_UIBackupManager is complete, as unique_ptr needs it to
    // be for deleting.
    ~UIBackupManager() override;

    void setSourceReadOnly(bool readOnly);
    void setTargetReadOnly(bool readOnly);
    void setExcludedPathPart(const QString &part);
    void setKeptFolders(const QStringList &names);
    QString source() const;
    QString target() const;
    QString archiveRootFolder() const;
    void setForbiddenFolders(const QStringList &folders);
    QStringList forbiddenFolders() const;

    bool isRunning() const;
    // The dialog keeps ownership: the pointer is dead once the dialog is destroyed.
    BackupManager *backupManager() const { return m_backupManager; }

public slots:
    virtual void log(QString msg, bool newline);
    virtual void internal_requestUserConfirmation(QString msg);
    virtual void internal_taskFinished(bool success);
    virtual void internal_message(QString msg);
    virtual void internal_error(QString error);
    virtual void internal_zipFileStarted(QString filename);
    virtual void internal_zipFileFinished(QString filename, bool succes);
    virtual void internal_unZipFileStarted(QString filename);
    virtual void internal_unZipFileFinished(QString filename, bool succes);
    virtual void internal_progressChanged(int current, int total);
    virtual void on_tbZipFolder_clicked();
    virtual void on_tbZipFile_clicked();
    virtual void on_tbUnZipFile_clicked();
    virtual void on_tbUnZipFolder_clicked();
    virtual void on_pbAbort_clicked();
    virtual void on_pbZip_clicked();
    virtual void on_pbUnZip_clicked();
    virtual void on_pbClose_clicked();
    void reject() override;

protected:
    void start(bool backup);
    bool checkForbiddenFolders();
    void finishRun();

    std::unique_ptr<Ui_UIBackupManager> ui;
    BackupManager *m_backupManager = nullptr;
    // Each entry ends with a slash, as setForbiddenFolders() stores it.
    QStringList m_forbiddenFolders;
    // False until a task has ended well, so closing before that rejects the dialog.
    bool succeeded = false;
    QMovie *loadingMovie = nullptr;
};
