#pragma once

// The publication engine: one object per publication or local preview of the
// open site. It lets the build write the site into the output folder, compares
// that build with the state of the last publication to the same target and,
// unless previewing, removes what the target no longer needs, sends what is
// new or changed through a file-system back-end of its own, removes the
// folders this left empty, and records the target's new state as the target
// is seen to hold each file (on a server, once its listing shows it whole; in
// a folder, once a write-back of the disk kept a batch of them), so that a
// stopped publication resumes where it stopped and the record never claims
// more than the target holds. One publication at a time runs on a target,
// whichever process runs it (PublicationTargetLock).
//
// Both phases run in PublisherThread's worker; abort() may come from the GUI thread at any time. The status and the
// error text are guarded, so the dialog reads them safely while the worker
// runs.

#include "model/sync/PublishedElementInfo.h"
#include "model/sync/SynchroElement.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/publication/PublicationTarget.h"
#include "publishing/vfs/VFSConnectionParameters.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

struct PublicationRequest;
class PublisherSiteBuild;
class PublicationTargetLock;
class VirtualFileSystem;
class QWidget;

class Publisher : public QObject
{
    Q_OBJECT

public:
    enum State { Idle = 0, Generating = 1, Initializing = 2, Updating = 3 };
    Q_ENUM(State)
    enum Status { NoStatus = 0, MacConnectionError = 1, AbortByUser = 2, Success = 3, NothingToUpdate = 4,
                  Error = 5, TimeOut = 6 };
    Q_ENUM(Status)

    // Makes the build of a publication. Without one installed, the site
    // generation builds the request's project (tests install their own).
    using BuildFactory = std::function<PublisherSiteBuild *(PublicationRequest *, WebSiteSynchronizationStatus *,
                                                             QObject *parent)>;
    static void setBuildFactory(BuildFactory factory);
    static BuildFactory buildFactory();

    Publisher(QObject *parent, PublicationRequest *request);
    ~Publisher() override;

    static void registerMetaTypes();
    static QString stateText(State state);
    static QString statusText(Status status);

    Status status() const;
    QString errorMessage() const;
    qint64 generatedSize() const;
    bool isBusy() const { return m_busy; }
    State state() const { return m_state; }
    VirtualFileSystem *backEnd() const { return m_backEnd; }
    PublisherSiteBuild *siteBuild() const { return m_build; }

    // The publication rules on this publisher's request and back-end.
    QString localFilePath(const QString &name) const;
    QString remoteFileName(const QString &name) const;
    // False when the output folder's copy cannot be read.
    bool privateConfiguration(const QString &name, QString *text, QString *error) const;
    QString targetStatePath() const;
    const PublicationTarget &target() const { return m_target; }
    // After each file the state is rewritten without waiting for the disk; the
    // last write of a publication is synced.
    bool saveTargetState(WebSiteSynchronizationStatus::Durability durability = WebSiteSynchronizationStatus::Synced);
    // After each file sent or removed: the state is rewritten at most every
    // quarter second (each write holds every element, so writing after every
    // small file made large publications quadratic); publish() writes what is
    // left when it stops, whether it succeeded, failed or was aborted.
    void noteTargetStateChanged();

    virtual bool isLocked() const;

    // The window the questions of the publication are shown over.
    void setQuestionParent(QWidget *window);

public slots:
    virtual void abort();
    virtual bool connexion();
    bool publishFile(PublishedElementInfo &e);
    bool removeFile(PublishedElementInfo &e);
    bool publish();
    bool doTraitment_1();
    bool doTraitment_2();

signals:
    void busyChanged(bool busy);
    void stateChanged(const Publisher::State &state);
    void statusChanged(const Publisher::Status &status);
    // The bytes of the whole run (a thousand for each removal), once every
    // file to send or remove is known, before the first is.
    void transfersQueued(qint64 totalBytes);
    void transfertStarted(const PublishedElementInfo &element);
    void bytesUploaded(QString filename, qint64 sent, qint64 total);
    void transfertFinished(const PublishedElementInfo &element);
    void resourceRemoved(const PublishedElementInfo &element);
    void message(QString msg);
    void publisherStarted();
    void publisherFinished(bool success);
    void generalInformations(QString msg);
    void informations(QString msg);
    void consoleInformations(QString msg);
    void generationProgress(QString msg, int current, int total);

protected slots:
    void slot_bytesUploaded(const QString &name, qint64 sent, qint64 total);
    void progressBarMaximumChanged(int max);
    void progressBarValueChanged(int value);
    void progressMessageChanged(const QString &message);
    void setBusy(bool busy);

private:
    // An upload the server confirmed, recorded only once the server's listing
    // shows the file with the size that was sent; a file written in a
    // folder, once the disk keeps it.
    struct SentUpload
    {
        QString name;
        QString id;
        QString remotePath;
        qint64 size = 0;
    };

    bool prepareTransfer();
    // Before anything is built or sent: takes the target's lock, so that one
    // publication at a time runs on it, in whichever process; false, with
    // the message naming the one running, when another holds it.
    bool takeTargetLock();
    // Whether uploads are checked against the server's listings (remote
    // back-ends; a local copy is checked as it is written).
    bool checksSentSizes() const;
    // Records the unchecked uploads the server holds whole; the others stay
    // unrecorded (sent again next time) and are named. Nothing is asked
    // after an abort or on a connection that failed. In a folder: those the
    // disk keeps (keepWrittenFiles).
    void checkSentUploads();
    void recordUpload(const SentUpload &upload);
    // Whether files were sent or removed that the record does not tell yet.
    bool hasUnrecorded() const;
    // For a folder target: records the files written and removed since the
    // last batch once the disk keeps them; sets m_targetLostWrites, with
    // the message, when it could not.
    void keepWrittenFiles();
    // The first names and how many more, for messages that stay readable.
    static QString namesInBrief(const QStringList &names);
    // False, with the message set, when a folder target is, holds or lies
    // inside one of the site's own folders.
    bool targetKeepsClearOfTheSite();
    // Before the build: false, with the message set, when the target cannot
    // take the site (a folder that cannot be used, a server that cannot be
    // reached or refuses the login).
    bool targetIsReachable();
    // For a folder target: false, with the message set, when no folder is
    // named or it overlaps the site; a named folder that does not exist yet
    // is made.
    bool folderTargetIsUsable();
    // Whether a file found on the target where the queue sends remotePath,
    // and that the state does not know, is the program's own.
    bool isOurs(const QString &remotePath, qint64 size);
    // Removes the temporary files a cut run of a folder target left.
    void removeOwnLeftovers();
    // Where the target's record could not be trusted: queues the removal of
    // the files on the target that the site no longer has and that the
    // program shows it published there (a name the record knew, a page with
    // the site's mark), in the folders the site and the record use; the
    // pages of other sites found there are noted for mayRemoveOtherSitesPages.
    void queueOursTheSiteNoLongerHas();
    // Who made a page on the target, by the marks it carries (read only when
    // its size is known and small): this site, another site made with the
    // program (or an earlier version, which named no site), or the user
    // (anything else).
    enum class PageOwner { ThisSite, OtherSite, User };
    PageOwner pageOwner(const QString &remotePath, qint64 size);
    bool carriesSiteMark(const QByteArray &page) const;
    // Queues the removal of a file of the site's on the target, known as the
    // site's from now on.
    void queueRemoval(const QString &name, const QString &remotePath);
    // Asks before the pages of other sites found where the site publishes
    // are removed; false only after an abort.
    bool mayRemoveOtherSitesPages();
    // Asks before a file the site did not write is replaced on the target;
    // false, with the message set, when the user keeps them.
    bool mayReplaceForeignFiles();
    // On a server, records the names about to be sent as ours, not yet
    // published; false when the state could not be written.
    bool listQueuedNamesAsOurs();
    // Where the site's private folder took a new name (a new identifier),
    // renames the folder the record knows to it on the target, so that what
    // the server's scripts keep there (a blog's comments) goes with it and
    // the old name is gone; the removals queued for the old names then
    // apply to the new ones. Where the target cannot rename, the old
    // folder's files are removed as any other the site no longer has.
    void movePrivateFolder();
    // A Yes/No question in the interface thread (default No), answered
    // whichever thread asks.
    bool askUser(const QString &question, const QString &details);
    void cleanEmptyFolders();
    void setState(State state);
    void setStatus(Status status);
    void setErrorMessage(const QString &text);
    // A failure that lets the queue go on but must not end in a success.
    void noteFailure(const QString &text);
    bool isPreview() const;

    PublicationRequest *m_request = nullptr;
    VFSConnectionParameters m_parameters;
    // What the publication's target is, made once from the request: its
    // record is named by it alone.
    PublicationTarget m_target;
    // Held from the start of the build to the end of the publication.
    std::unique_ptr<PublicationTargetLock> m_targetLock;
    VirtualFileSystem *m_backEnd = nullptr; // child
    PublisherSiteBuild *m_build = nullptr;  // child
    bool m_busy = false;
    std::atomic<State> m_state{Idle};
    mutable QMutex m_statusMutex; // the status and the error text
    Status m_status = NoStatus;
    QString m_errorMessage;
    QString m_deferredFailure;
    qint64 m_byteTotal = 0;
    std::atomic<bool> m_aborted{false};
    QList<PublishedElementInfo> m_queue;
    bool m_localChanges = false;
    bool m_targetChanges = false;
    WebSiteSynchronizationStatus m_localState;
    WebSiteSynchronizationStatus m_targetState;
    WebSiteSynchronizationStatus m_newState;
    // The target's record was missing, or brought by a restore or an import
    // and maybe older than the target: what is there is learnt from the
    // target, the names it recorded being known as the program's own.
    bool m_verifyTarget = false;
    bool m_uncheckedMarkKept = false; // the disk kept the record's mark of being unchecked: told once
    QSet<QString> m_knownNames;
    QByteArray m_siteMark; // the comment by which the site's pages name it
    QList<QByteArray> m_earlierSiteMarks; // the ones its pages had before its identifier was renewed
    QStringList m_otherSitesPages; // found by the look at the target, asked about
    QElapsedTimer m_lastStateWrite;
    QList<SentUpload> m_unchecked; // sent, not yet recorded: checked on a server, kept by the disk in a folder
    QStringList m_unkeptRemovals;  // removed from a folder, recorded once the disk keeps it
    bool m_targetLostWrites = false; // a folder's disk could not keep what was written: the run stops
    QElapsedTimer m_lastSizeCheck;
    bool m_toldConfirmationTaken = false;
    bool m_stateWritePending = false;
    QStringList m_generatedFiles;
    QStringList m_siteFolders; // the project's folder and the build's output
    QList<SynchroElement> m_toPublish;
    QList<SynchroElement> m_removals;
    QList<SynchroElement> m_uploads;
    int m_progressMaximum = 0;
    int m_progressValue = 0;
    QPointer<QWidget> m_questionParent;
};

