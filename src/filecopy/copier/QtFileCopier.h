/*
 * Declares the copier that callers use to queue copies and moves, follow their progress and answer
 * questions about errors. Queueing returns ids, and these ids link the getters and signals to a
 * request. Work starts from the event loop after the queueing call, so a caller needs one running.
 * When error() arrives with stopped set, the run waits until an answer slot is called; done()
 * closes the run.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class QtCopyThread;
class CopyFileOperations;
struct CopyRequest;

// Copies and moves files, file lists and folder trees in a worker thread
// without blocking the user interface. Lives in its creator's thread; relays
// the worker's reports and passes the user's answers back to it.
class QtFileCopier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int progressInterval READ progressInterval WRITE setProgressInterval)
    Q_PROPERTY(bool autoReset READ autoReset WRITE setAutoReset)

public:
    // Single bits, to be combined: Force with FollowLinks is 2 + 8 = 10.
    enum CopyFlag {
        NoQuestions = 1,
        Force = 2,
        // A folder copied with this flag becomes a single request without children. The move
        // methods clear it, and FollowLinks too.
        MakeLinks = 4,
        FollowLinks = 8
    };
    Q_DECLARE_FLAGS(CopyFlags, CopyFlag)
    Q_FLAG(CopyFlags)

    enum State {
        Idle = 0,
        Busy = 1,
        // The one state in which skip, retry, overwrite and their "all" forms have an effect.
        WaitingForAnswer = 2
    };
    Q_ENUM(State)

    enum Error {
        NoError = 0,
        SourceMissing = 1,
        DestinationExists = 2,
        SourceIsFolder = 3,
        SourceIsFile = 4,
        DestinationPathMissing = 5,
        CannotCreateFolder = 6,
        CannotOpenSource = 7,
        CannotOpenDestination = 8,
        CannotRemoveDestination = 9,
        CannotCreateLink = 10,
        CannotReadSource = 11,
        CannotWriteDestination = 12,
        CannotRemoveSource = 13,
        Canceled = 14
    };
    Q_ENUM(Error)

    explicit QtFileCopier(QObject *parent = nullptr);
    ~QtFileCopier() override;

    // Returns the new id, or -1 if nothing was queued; the list methods below return an empty list
    // instead.
    int copy(const QString &sourceFile, const QString &destinationPath, CopyFlags flags = CopyFlags());
    int move(const QString &sourceFile, const QString &destinationPath, CopyFlags flags = CopyFlags());
    QList<int> copyFiles(const QStringList &sourceFiles, const QString &destinationDir,
                         CopyFlags flags = CopyFlags());
    QList<int> moveFiles(const QStringList &sourceFiles, const QString &destinationDir,
                         CopyFlags flags = CopyFlags());
    // The returned ids cover the whole tree, the top folder first.
    QList<int> copyDirectory(const QString &sourceDir, const QString &destinationDir,
                             CopyFlags flags = CopyFlags());
    QList<int> moveDirectory(const QString &sourceDir, const QString &destinationDir,
                             CopyFlags flags = CopyFlags());

    State state() const;
    // The request started last and not yet finished, or -1.
    int currentId() const;
    QList<int> requestIds() const;
    QString sourcePath(int id) const;
    QString destinationPath(int id) const;
    bool isDir(int id) const;
    QList<int> childIds(int id) const;

    int progressInterval() const;
    void setProgressInterval(int ms);
    bool autoReset() const;
    void setAutoReset(bool on);

    // Replaces the file operations of the worker (tests provoke failures that
    // root's permissions would otherwise hide). Null restores the real ones.
    void setFileOperations(std::shared_ptr<CopyFileOperations> operations);

signals:
    // Only with stopped set is an answer expected.
    void error(int id, QtFileCopier::Error error, bool stopped);
    // Emitted while state() still returns the old value; use the argument for the new one.
    void stateChanged(QtFileCopier::State state);
    // True if a request failed since the copier left Idle, but false after a cancellation.
    void done(bool error);
    void started(int id);
    void dataTransferProgress(int id, qint64 progress);
    // The paths and children of the id can still be read in a directly connected slot; the entry
    // is removed right after.
    void finished(int id, bool error);
    void canceled();

public slots:
    void cancelAll();
    void cancel(int id);
    void skip();
    void skipAll();
    void retry();
    void overwrite();
    void overwriteAll();
    void reset();
    void resetSkip();
    void resetOverwrite();

private slots:
    void copyStarted(int id);
    void copyFinished(int id, bool error);
    void copyCanceled();
    void copyError(int id, QtFileCopier::Error error, bool stopped);
    void progressRequest();

private:
    // Lets the worker reach the private slots above.
    friend class QtCopyThread;
    struct Private;

    void setState(State newState);
    void scheduleRestart();
    QList<int> queueDirectory(const QString &sourceDir, const QString &destinationDir,
                              CopyFlags flags, bool move);
    QList<int> queueFiles(const QStringList &sourceFiles, const QString &destinationDir,
                          CopyFlags flags, bool move);
    int queueFile(const QString &sourceFile, const QString &destinationPath, CopyFlags flags, bool move);

    // Private is incomplete here, so the destructor has to be defined in the source file.
    std::unique_ptr<Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QtFileCopier::CopyFlags)
