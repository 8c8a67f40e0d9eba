#include "publishing/publisher/Publisher.h"

#include "model/generation/PageFootprint.h"
#include "model/sync/KeptTargetRecords.h"

#include "core/general/ReleasedElsewhere.h"
#include "core/xml/XmlDocumentReading.h"
#include "core/files/FileSystemUtil.h"
#include "publishing/publisher/ProjectGenerationSiteBuild.h"
#include "publishing/publisher/PublicationFiles.h"
#include "generation/build/PublicationRequest.h"
#include "publishing/publisher/PublisherSiteBuild.h"
#include "publishing/publisher/PublisherStateFile.h"
#include "generation/page/GeneratedPageMark.h"
#include "publishing/vfs/VFSLocal.h"
#include "publishing/vfs/VirtualFileSystem.h"
#include "project/core/PublishedStatesCarry.h"
#include "project/publication/PublicationTargetLock.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <climits>
#include <atomic>
#include <memory>
#include <utility>

namespace {

Publisher::BuildFactory &factorySlot()
{
    static Publisher::BuildFactory factory;
    return factory;
}

QString folderOf(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : name.left(slash + 1);
}

QString sentFileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Unchecked uploads are checked at least this often during a publication, so
// that a publication stopped by a crash loses little of what it sent.
constexpr qint64 SizeCheckIntervalMs = 2000;

// The names of the program's pages, which carry its mark.
bool isPageName(const QString &name)
{
    return name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".php"), Qt::CaseInsensitive);
}

// A page larger than this is not read for its mark.
constexpr qint64 LargestPageRead = 4 * 1024 * 1024;

// A page the program made: for this site, another, or by an earlier
// version (which named no site).
bool carriesProgramMark(const QByteArray &page)
{
    return page.contains(GeneratedPageMark::mark) || page.contains(GeneratedPageMark::earlierMark);
}

// A file on a server of the size of the one about to be sent is read back to
// be compared with it, up to this size; a larger one is the user's to decide
// on (an equal size proves nothing).
constexpr qint64 LargestDownloadCompared = 64 * 1024 * 1024;

// Folders looked at for the program's files, at most: a target's listings
// are untrusted.
constexpr int MostFoldersLooked = 2000;

} // namespace

void Publisher::setBuildFactory(BuildFactory factory)
{
    factorySlot() = std::move(factory);
}

Publisher::BuildFactory Publisher::buildFactory()
{
    return factorySlot();
}

void Publisher::registerMetaTypes()
{
    qRegisterMetaType<Publisher::State>("Publisher::State");
    qRegisterMetaType<Publisher::Status>("Publisher::Status");
    PublishedElementInfo::registerMetaType();
}

QString Publisher::stateText(State state)
{
    switch (state) {
    case Idle:
        return QStringLiteral("IDLE");
    case Generating:
        return tr("Generating website");
    case Initializing:
        return tr("Initializing files for publication");
    case Updating:
        return tr("Updating files");
    }
    return QString();
}

QString Publisher::statusText(Status status)
{
    switch (status) {
    case NoStatus:
        return QString();
    case MacConnectionError:
        return tr(".Mac Connection Error");
    case AbortByUser:
        return tr("Abort By User");
    case Success:
        return tr("Success");
    case NothingToUpdate:
        return tr("Success, Nothing To Update");
    case Error:
        return tr("Error");
    case TimeOut:
        return tr("Time Out");
    }
    return QString();
}

Publisher::Publisher(QObject *parent, PublicationRequest *request)
    : QObject(parent)
    , m_request(request)
{
    registerMetaTypes();
    const PublicationProfile &profile = request->profile;
    m_backEnd = VirtualFileSystem::create(profile.isLocalPublication() ? 0 : profile.accessKind(), this);
    m_parameters = VFSConnectionParameters::fromProfile(profile);
    m_target = PublicationTarget::of(profile, request->site, m_backEnd ? m_backEnd->type() : -1);
    if (m_backEnd && m_backEnd->type() == 0)
        m_parameters.setPath(profile.localPath());
    // The build's output folder lies in the project's folder.
    if (!request->workPath.isEmpty())
        m_siteFolders << request->workPath << QFileInfo(QDir::cleanPath(request->workPath)).path();

    if (BuildFactory factory = factorySlot())
        m_build = factory(request, &m_localState, this);
    else
        m_build = new ProjectGenerationSiteBuild(this, request, &m_localState);
    if (m_build) {
        m_siteMark = m_build->siteMark();
        m_earlierSiteMarks = m_build->earlierSiteMarks();
        // Direct: the build runs in the publication's thread and reports
        // every page; queued here, each report would be a call waiting on
        // the thread this object was made on (the interface's). What they
        // pass on is relayed in batches by whoever shows it.
        const Qt::ConnectionType direct = Qt::DirectConnection;
        connect(m_build, &PublisherSiteBuild::generalInformations, this, &Publisher::generalInformations, direct);
        connect(m_build, &PublisherSiteBuild::informations, this, &Publisher::informations, direct);
        connect(m_build, &PublisherSiteBuild::consoleInformations, this, &Publisher::consoleInformations, direct);
        connect(m_build, &PublisherSiteBuild::progressBarMaximumChanged, this, &Publisher::progressBarMaximumChanged,
                direct);
        connect(m_build, &PublisherSiteBuild::progressBarValueChanged, this, &Publisher::progressBarValueChanged,
                direct);
        connect(m_build, &PublisherSiteBuild::progressMessageChanged, this, &Publisher::progressMessageChanged,
                direct);
    }
    for (WebSiteSynchronizationStatus *state : {&m_localState, &m_targetState, &m_newState})
        connect(state, &WebSiteSynchronizationStatus::message, this, &Publisher::consoleInformations,
                Qt::DirectConnection);
}

namespace {

// What a state of the site's files holds per file.
struct HeldElements
{
    QMap<QString, SynchroElement> elements;
    QMap<QString, int> folderCounts;
    QSet<QString> touched;
};

// What a publication listed per file it built, sent or removed.
struct HeldLists
{
    QList<PublishedElementInfo> queue;
    QSet<QString> knownNames;
    QStringList generatedFiles;
    QList<SynchroElement> toPublish;
    QList<SynchroElement> removals;
    QList<SynchroElement> uploads;
};

} // namespace

Publisher::~Publisher()
{
    if (m_busy)
        abort();
    // Each state holds an entry per file of the site: let go of on a worker,
    // not by the window at the end of every build (a preview rebuilt after
    // one word paused it in proportion to the site). The state keeps no
    // share of what it hands over.
    for (WebSiteSynchronizationStatus *state : {&m_localState, &m_targetState, &m_newState}) {
        auto held = std::make_unique<HeldElements>(
            HeldElements{state->elements(), state->folderCounts(), state->touchedNames()});
        state->copyElementsFrom({}, {});
        releaseElsewhere(std::move(held));
    }
    // So are the lists of a whole site's files a first publication makes.
    releaseElsewhere(std::make_unique<HeldLists>(
        HeldLists{std::exchange(m_queue, {}), std::exchange(m_knownNames, {}), std::exchange(m_generatedFiles, {}),
                  std::exchange(m_toPublish, {}), std::exchange(m_removals, {}), std::exchange(m_uploads, {})}));
}

bool Publisher::isPreview() const
{
    return m_request->preview;
}

Publisher::Status Publisher::status() const
{
    QMutexLocker locker(&m_statusMutex);
    return m_status;
}

QString Publisher::errorMessage() const
{
    QMutexLocker locker(&m_statusMutex);
    return m_errorMessage;
}

qint64 Publisher::generatedSize() const
{
    return m_build ? m_build->generatedSize() : 0;
}

void Publisher::setStatus(Status status)
{
    QMutexLocker locker(&m_statusMutex);
    m_status = status;
}

void Publisher::setErrorMessage(const QString &text)
{
    QMutexLocker locker(&m_statusMutex);
    m_errorMessage = text;
}

void Publisher::noteFailure(const QString &text)
{
    if (m_deferredFailure.isEmpty())
        m_deferredFailure = text;
    emit message(text);
}

void Publisher::setState(State state)
{
    m_state = state;
    emit stateChanged(state);
}

void Publisher::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void Publisher::setQuestionParent(QWidget *window)
{
    m_questionParent = window;
}

bool Publisher::isLocked() const
{
    return m_backEnd && m_backEnd->isLocked();
}

QString Publisher::localFilePath(const QString &name) const
{
    return PublicationFiles::localFilePath(name, m_request->workPath,
                                           m_build ? m_build->filesFolder() : QString());
}

QString Publisher::remoteFileName(const QString &name) const
{
    return PublicationFiles::remoteFileName(name, isPreview(),
                                            m_request->profile.accessKind());
}

bool Publisher::privateConfiguration(const QString &name, QString *text, QString *error) const
{
    return PublicationFiles::privateConfiguration(m_request->workPath, name,
                                                  m_request->profile.sqlDatabaseSettings(),
                                                  m_request->site.publicationSettings(),
                                                  text, error);
}

QString Publisher::targetStatePath() const
{
    return PublicationFiles::targetStatePath(m_build ? m_build->synchroFolder() : QString(), m_target);
}

void Publisher::noteTargetStateChanged()
{
    if (m_lastStateWrite.isValid() && m_lastStateWrite.elapsed() < 250) {
        m_stateWritePending = true;
        return;
    }
    saveTargetState(WebSiteSynchronizationStatus::Unsynced);
}

bool Publisher::saveTargetState(WebSiteSynchronizationStatus::Durability durability)
{
    QString error;
    m_stateWritePending = false;
    m_lastStateWrite.start();
    const QString path = targetStatePath();
    KeptTargetRecords *keptRecords = m_build ? m_build->targetRecords() : nullptr;
    if (m_newState.saveToFile(path, &error, durability)) {
        // The new record holds what this run learnt from the target: it is
        // no longer one brought from elsewhere.
        if (m_verifyTarget) {
            // Kept, the mark only makes the next publication check the whole
            // target again; but the disk that refused its removal will refuse
            // the site's next saves too, and the user is to know it now.
            // A first publication has no mark: nothing is asked of the disk.
            QFile mark(PublishedStatesCarry::unverifiedMarkOf(path));
            if (mark.exists() && !mark.remove() && mark.exists() && !m_uncheckedMarkKept) {
                m_uncheckedMarkKept = true;
                noteFailure(tr("The site was published, but the disk refused to record that its target was checked "
                               "(%1: %2). Make room on the disk that holds your sites (or make it writable again): "
                               "until then each publication checks the whole target first.")
                                .arg(QDir::toNativeSeparators(mark.fileName()), mark.errorString()));
            }
        }
        // The run's last write is kept for the next run; the writes on the
        // way are followed by another.
        if (keptRecords && durability == WebSiteSynchronizationStatus::Synced)
            keptRecords->keepWritten(path, m_newState);
        return true;
    }
    if (keptRecords)
        keptRecords->forget(path);
    noteFailure(tr("Can't save the publication state %1: %2").arg(targetStatePath(), error));
    return false;
}

void Publisher::abort()
{
    m_aborted = true;
    // Stopped before it began (while the pages were written), the build
    // stops at its first page.
    if ((m_state == Generating || m_state == Idle) && m_build)
        m_build->stopTask();
    if (m_state == Updating && m_backEnd)
        m_backEnd->abort();
    setStatus(AbortByUser);
    emit statusChanged(AbortByUser);
}

bool Publisher::connexion()
{
    if (!m_backEnd)
        return false;
    if (!m_backEnd->connect(m_parameters)) {
        setErrorMessage(m_backEnd->errorString());
        return false;
    }
    // Direct, as the build's reports above: the upload's progress comes from
    // the publication's thread (or the back end's own).
    connect(m_backEnd, &VirtualFileSystem::progressUpload, this, &Publisher::slot_bytesUploaded,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    return true;
}

bool Publisher::doTraitment_1()
{
    emit publisherStarted();
    setBusy(true);
    setState(Generating);
    const QString workPath = m_request->workPath;
    const QString statePath = workPath + PublicationFiles::outputStateFileName();
    // The open site keeps the state its last build wrote: read again only
    // when the file changed since.
    if (PageFootprints *kept = m_build ? m_build->footprints() : nullptr) {
        kept->loadState(workPath, statePath, m_localState);
    } else {
        m_localState.loadFromFile(statePath);
    }
    if (m_build)
        m_localState.setProjectModificationId(m_build->projectModificationId());
    // Without it nothing of the build can be written nor its state kept.
    QString folderError;
    if (!FileSystemUtil::createPathFolders(workPath, &folderError))
        noteFailure(tr("Can't save the publication state %1: %2").arg(statePath, folderError));
    if (m_build)
        m_build->prepare();
    return true;
}

bool Publisher::doTraitment_2()
{
    bool result = false;
    const PublicationProfile &profile = m_request->profile;
    if (!m_build) {
        setErrorMessage(tr("Error when publishing"));
    } else if (!m_backEnd && !isPreview() && profile.accessKind() == 1) {
        // The member disk has no back-end in this program.
        setStatus(MacConnectionError);
        emit statusChanged(MacConnectionError);
    } else if (!isPreview() && !takeTargetLock()) {
        // Another publication runs on the target: nothing is built, sent or
        // recorded, and the user is told which.
        setStatus(Error);
        emit statusChanged(Error);
    } else if (!isPreview() && !targetIsReachable()) {
        // Nothing is built for a target that cannot take it: a refused
        // password is told at once, not after the whole build.
        setStatus(Error);
        emit statusChanged(Error);
    } else {
        const bool built = m_build->build();
        m_generatedFiles = m_build->filesToRecord();
        result = !m_build->isStopped() && !m_aborted;
        // A build that failed recorded files the disk may not hold: nothing
        // of it is recorded nor sent, and the user is told why.
        if (result && !built) {
            const QString why = m_build->failure();
            setErrorMessage(why.isEmpty() ? tr("Error when publishing") : why);
            setStatus(Error);
            emit statusChanged(Error);
            result = false;
        }
        // What was built is still published; the files that could not be
        // are named, and the publication does not end as a success.
        const QStringList failed = m_build->failedFiles();
        if (result && !failed.isEmpty())
            noteFailure(tr("These files of the site could not be written: %1")
                            .arg(failed.join(QStringLiteral(", "))));
        if (result)
            result = prepareTransfer();
        if (result && !isPreview()) {
            if (m_targetChanges) {
                if (!publish()) {
                    if (status() == NoStatus || status() == Success)
                        setStatus(Error);
                    emit statusChanged(status());
                    result = false;
                } else if (!saveTargetState() || !m_deferredFailure.isEmpty()) {
                    setStatus(Error);
                    setErrorMessage(m_deferredFailure);
                    emit statusChanged(Error);
                    result = false;
                } else {
                    setStatus(Success);
                    emit statusChanged(Success);
                }
            } else if (!m_deferredFailure.isEmpty()) {
                setStatus(Error);
                setErrorMessage(m_deferredFailure);
                emit statusChanged(Error);
                result = false;
            } else {
                setStatus(NothingToUpdate);
                emit statusChanged(NothingToUpdate);
            }
        }
    }
    if (!result) {
        QString text = errorMessage();
        if (text.isEmpty() && m_backEnd)
            text = m_backEnd->errorString();
        if (text.isEmpty())
            text = m_deferredFailure;
        if (text.isEmpty())
            text = tr("Error when publishing");
        setErrorMessage(text);
        if (m_aborted)
            setStatus(AbortByUser);
    }
    // Here, in the publication's worker: with the build, on the interface
    // thread, it went in proportion to the site.
    if (m_build)
        m_build->releaseWork();
    // Let go before the end is told: a publication started once this one is
    // seen over is not refused.
    m_targetLock.reset();
    setBusy(false);
    emit publisherFinished(result);
    return result;
}

bool Publisher::takeTargetLock()
{
    if (m_target.isEmpty())
        return true;
    PublicationTargetLock::Holder self;
    self.pid = QCoreApplication::applicationPid();
    self.host = QSysInfo::machineHostName();
    self.site = m_request->site.name();
    self.profile = m_request->user;
    PublicationTargetLock::Taking taking = PublicationTargetLock::take(m_target, self);
    if (taking.lock) {
        m_targetLock = std::move(taking.lock);
        return true;
    }
    if (!taking.heldElsewhere) {
        // Where no lock can be made (no folder for the user's run-time
        // files), the publication runs as it did before there was one.
        qWarning().noquote() << "publication lock not taken:" << taking.error;
        return true;
    }
    const PublicationTargetLock::Holder &holder = taking.holder;
    // Its file may still be empty when the other one has only just begun.
    const QString running = holder.pid > 0
                                ? tr("%1 of the profile %2, published by Pavoline's process %3 on %4")
                                      .arg(holder.site, holder.profile, QString::number(holder.pid), holder.host)
                                : tr("a publication that has only just begun");
    setErrorMessage(tr("Another publication is sending a site to the same place: %1. Only one publication at a "
                       "time runs on a server account or a folder, so nothing was built or sent, and nothing was "
                       "recorded.\nWait until that publication has ended, then publish again.")
                        .arg(running));
    return false;
}

bool Publisher::prepareTransfer()
{
    setState(Initializing);
    const QString workPath = m_request->workPath;

    const QString prefix = PublicationFiles::userFilesPrefix();
    for (const QString &name : std::as_const(m_generatedFiles)) {
        if (!name.startsWith(prefix)) {
            m_localState.markElement(name, QString(), false);
            continue;
        }
        QString stamp;
        if (m_build->userFileStamp(name.mid(prefix.size()), &stamp))
            m_localState.markElement(name, stamp, true);
    }

    QStringList obsolete;
    QStringList changed;
    m_localChanges = m_localState.changeLists(obsolete, changed);
    const QString outputStatePath = workPath + PublicationFiles::outputStateFileName();
    PageFootprints *kept = m_build ? m_build->footprints() : nullptr;
    if (m_localChanges) {
        QSet<QString> folders;
        for (const QString &name : std::as_const(obsolete)) {
            if (!PublisherStateFile::isSafeName(name))
                continue;
            QFile::remove(workPath + name);
            const QString folder = folderOf(name);
            if (!folder.isEmpty())
                folders.insert(folder);
        }
        QStringList sorted(folders.begin(), folders.end());
        std::sort(sorted.begin(), sorted.end());
        for (const QString &folder : std::as_const(sorted))
            QDir().rmdir(workPath + folder); // only an empty folder goes
        QString error;
        if (!(kept ? kept->saveState(workPath, outputStatePath, m_localState, &error)
                   : m_localState.saveToFile(outputStatePath, &error)))
            noteFailure(tr("Can't save the publication state %1: %2").arg(outputStatePath, error));
    } else if (kept) {
        // Nothing to write; what the state was lent for the build goes back
        // all the same, or the next build would compare every page.
        kept->keepUnchangedState(workPath, outputStatePath, m_localState);
    }

    // A preview is shown from the output folder itself: nothing is sent, so
    // no target's record is read or compared. A preview never writes that
    // record, so comparing with it would list (and sort) every file of the
    // site after each edit.
    if (isPreview()) {
        m_request->remoteRoot = PublicationFiles::remoteRoot(m_request->profile, m_request->site,
                                                             m_backEnd ? m_backEnd->type() : -1);
        return !m_aborted;
    }

    const QString statePath = targetStatePath();
    // Read now, written once sent: a folder that cannot be made is told now,
    // and the publication does not end as a success.
    QString folderError;
    if (!FileSystemUtil::createPathFolders(statePath, &folderError))
        noteFailure(tr("Can't save the publication state %1: %2").arg(statePath, folderError));
    // The open site keeps the record as it last read or wrote it: the file
    // is read again only when it changed since.
    KeptTargetRecords *keptRecords = m_build ? m_build->targetRecords() : nullptr;
    bool stateRead = keptRecords && keptRecords->load(statePath, m_targetState);
    if (!stateRead) {
        QByteArray bytes;
        QFile file(statePath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // The target's state is parsed once: the state carried into the new
        // one is a copy of what was read, made only when something is to be
        // done.
        QDomDocument targetDocument;
        QString stateMessage;
        int stateLine = 0;
        stateRead = XmlDocumentReading::parse(bytes, targetDocument, &stateMessage, &stateLine);
        if (!stateRead && !bytes.isEmpty())
            qWarning().noquote() << "target's publication state not read, line" << stateLine << ":" << stateMessage;
        m_targetState.setProjectModificationId(PublisherStateFile::projectModificationId(targetDocument));
        m_targetState.loadFromDocument(targetDocument);
        if (keptRecords) {
            if (stateRead)
                keptRecords->keepRead(statePath, m_targetState);
            else
                keptRecords->forget(statePath);
        }
    }
    // A record that is missing or unreadable, or that a restore or an
    // import brought and that may be older than the target, says nothing
    // sure of what the target holds: the site is sent whole, each file at a
    // name the target holds replaced only where it is the program's own,
    // and what the program published there that the site no longer has is
    // looked for on the target (publish()). The names the record knew are
    // the program's.
    m_verifyTarget = !stateRead || QFileInfo::exists(PublishedStatesCarry::unverifiedMarkOf(statePath));
    m_knownNames.clear();
    if (m_verifyTarget) {
        for (auto it = m_targetState.elements().cbegin(); it != m_targetState.elements().cend(); ++it) {
            if (PublisherStateFile::isSafeName(it.key()))
                m_knownNames.insert(it.key());
        }
        m_targetState.copyElementsFrom({}, {});
    }
    const bool refreshed = m_targetState.projectModificationId() != m_localState.projectModificationId();

    const SynchroDifference difference = m_localState.difference(m_targetState);
    m_removals.clear();
    m_uploads.clear();
    m_queue.clear();
    m_targetChanges = false;
    // With nothing to send nor remove the new state is never written: it is
    // not made, so that an unchanged site costs one reading of the target's.
    if (difference.namesToRemove.isEmpty() && difference.elementsToSend.isEmpty())
        return true;

    if (!refreshed)
        m_newState.copyElementsFrom(m_targetState.elements(), m_targetState.folderCounts());
    m_newState.setProjectModificationId(m_localState.projectModificationId());
    m_newState.setAllPresent(true);
    // After a full refresh the new state starts empty, but what the target
    // still holds and the site no longer has stays in it until its removal
    // succeeds: a refused removal is tried again next time.
    if (refreshed) {
        for (const QString &name : difference.namesToRemove) {
            SynchroElement element;
            if (PublisherStateFile::isSafeName(name) && m_targetState.element(name, element)) {
                element.setPresent(true);
                m_newState.insertElement(name, element);
            }
        }
        // The rest is sent again; until then each stays known as ours, with
        // no id, so that a run cut on the way leaves no file of ours that
        // the next one would take for the user's.
        for (auto it = m_targetState.elements().cbegin(); it != m_targetState.elements().cend(); ++it) {
            if (!m_newState.contains(it.key()) && PublisherStateFile::isSafeName(it.key()))
                m_newState.addElement(it.key(), QString(), true);
        }
    }

    const QString remoteRoot = PublicationFiles::remoteRoot(m_request->profile,
                                                            m_request->site,
                                                            m_backEnd ? m_backEnd->type() : -1);
    m_request->remoteRoot = remoteRoot;
    m_byteTotal = 0;
    for (const QString &name : difference.namesToRemove) {
        if (!PublisherStateFile::isSafeName(name)) {
            noteFailure(tr("Element name refused: %1").arg(PublisherStateFile::printable(name)));
            continue;
        }
        SynchroElement element(name, name);
        element.setLocalPath(remoteRoot + remoteFileName(name));
        element.setRemotePath(remoteRoot + remoteFileName(name));
        m_removals.append(element);
        m_byteTotal += 1000;
    }
    for (SynchroElement element : difference.elementsToSend) {
        const QString name = element.name();
        if (!PublisherStateFile::isSafeName(name)) {
            noteFailure(tr("Element name refused: %1").arg(PublisherStateFile::printable(name)));
            continue;
        }
        element.setRemotePath(remoteRoot + remoteFileName(name));
        if (PublicationFiles::isPrivateConfigurationName(name)) {
            QString text;
            QString error;
            if (!privateConfiguration(name, &text, &error)) {
                // Nothing may replace the server's working configuration.
                noteFailure(tr("Error copying file %1").arg(name) + QLatin1Char('\n') + error);
                continue;
            }
            element.setContent(text.toUtf8());
            element.setLocalPath(QString());
            element.setSize(int(element.content().size()));
        } else {
            element.setLocalPath(localFilePath(name));
            const QFileInfo info(element.localPath());
            element.setSize(info.exists() ? int(qMin<qint64>(info.size(), INT_MAX)) : 0);
        }
        m_byteTotal += element.size();
        m_uploads.append(element);
    }
    std::sort(m_uploads.begin(), m_uploads.end());
    m_targetChanges = true;

    for (const SynchroElement &element : std::as_const(m_removals)) {
        PublishedElementInfo info(element, PublishedElementInfo::Removal);
        info.content.clear();
        m_queue.append(info);
    }
    for (const SynchroElement &element : std::as_const(m_uploads))
        m_queue.append(PublishedElementInfo(element, PublishedElementInfo::Transfer));
    return !m_aborted;
}

bool Publisher::publish()
{
    setState(Updating);
    if (m_backEnd && !folderTargetIsUsable()) {
        setStatus(Error);
        return false;
    }
    if (!m_backEnd || !connexion()) {
        if (!m_backEnd)
            setErrorMessage(tr("There is no possible VFS for your configuration, cancelled."));
        setStatus(m_backEnd && m_backEnd->type() == 1 ? MacConnectionError : Error);
        return false;
    }
    removeOwnLeftovers();
    if (m_verifyTarget)
        queueOursTheSiteNoLongerHas();
    if (!mayReplaceForeignFiles() || !mayRemoveOtherSitesPages() || !listQueuedNamesAsOurs()) {
        setStatus(Error);
        return false;
    }
    movePrivateFolder();
    // Told as a value: the interface thread never reads the worker's count,
    // which the look at the target above was still adding to.
    emit transfersQueued(m_byteTotal);
    bool result = true;
    while (!m_queue.isEmpty()) {
        PublishedElementInfo e = m_queue.first();
        if (e.kind == PublishedElementInfo::Transfer) {
            emit transfertStarted(e);
            result = publishFile(e);
            emit transfertFinished(e);
        } else {
            result = removeFile(e);
            emit resourceRemoved(e);
        }
        m_queue.removeFirst();
        if (!result || m_aborted) {
            result = result && !m_aborted;
            break;
        }
        if (hasUnrecorded() && m_lastSizeCheck.isValid() && m_lastSizeCheck.elapsed() >= SizeCheckIntervalMs)
            checkSentUploads();
        if (m_targetLostWrites) {
            result = false;
            break;
        }
    }
    // After an abort, or on a connection that failed, nothing more is asked
    // of the server: what was sent since the last check is sent again next
    // time (the record never runs ahead of the target).
    if (hasUnrecorded())
        checkSentUploads();
    if (m_targetLostWrites) {
        setStatus(Error);
        result = false;
    }
    // What was sent before a failure or an abort stays recorded.
    if (!result && m_stateWritePending)
        saveTargetState();
    if (result && !isPreview())
        cleanEmptyFolders();
    return result;
}

bool Publisher::targetIsReachable()
{
    if (!m_backEnd)
        return true; // told by publish(), which has nothing to send it with
    if (!folderTargetIsUsable())
        return false;
    if (!connexion())
        return false;
    if (m_backEnd->checkAccess())
        return true;
    if (m_backEnd->errorCode() == VirtualFileSystem::BadCredentialsError || m_aborted) {
        setErrorMessage(m_backEnd->errorString());
        return false;
    }
    setErrorMessage(tr("Pavoline could not reach the publication server, so nothing was built or sent:\n%1\n"
                       "Check the connection to the Internet, and the server's address and port in the "
                       "publishing account's settings (File, Modify publishing information), then publish "
                       "again.")
                        .arg(m_backEnd->errorString()));
    return false;
}

bool Publisher::folderTargetIsUsable()
{
    if (m_backEnd->type() != VirtualFileSystem::LocalType)
        return true;
    if (QDir::cleanPath(m_parameters.path.trimmed()).isEmpty()) {
        setErrorMessage(tr("No publication folder is set: choose the folder the site is published into in the "
                           "publishing account's settings."));
        return false;
    }
    if (!targetKeepsClearOfTheSite())
        return false;
    // A folder the user named and that does not exist yet is made, as the
    // folders below it are; a link standing at its place is never followed
    // (the back-end refuses it).
    const QFileInfo root(m_parameters.path);
    if (!root.exists() && !root.isSymLink() && !QDir().mkpath(m_parameters.path)) {
        setErrorMessage(tr("The publication folder %1 does not exist and could not be created. Check that the "
                           "disk is there and that you may write in the folder above it.")
                            .arg(QDir::toNativeSeparators(m_parameters.path)));
        return false;
    }
    return true;
}

bool Publisher::targetKeepsClearOfTheSite()
{
    // A folder target that is, holds or lies inside one of the site's own
    // folders would have the publication overwrite or remove the site's
    // sources (the same file as source and target).
    const auto resolved = [](const QString &path) {
        const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const QString canonical = QFileInfo(absolute).canonicalFilePath();
        return canonical.isEmpty() ? absolute : canonical;
    };
    const auto within = [](const QString &inner, const QString &outer) {
        return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
    };
    QStringList folders = m_siteFolders;
    if (m_build)
        folders << m_build->filesFolder() << m_build->synchroFolder();
    const QString target = resolved(m_parameters.path);
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        const QString own = resolved(folder);
        if (within(target, own) || within(own, target)) {
            setErrorMessage(tr("The publication folder %1 and the site's folder %2 overlap: the site is never "
                               "published into its own folders. Choose another publication folder.")
                                .arg(QDir::toNativeSeparators(m_parameters.path), QDir::toNativeSeparators(folder)));
            return false;
        }
    }
    return true;
}

bool Publisher::mayReplaceForeignFiles()
{
    // Files of the queue the last state of this target does not list were
    // never published here: whatever stands at their place is the user's,
    // unless the target shows it is the program's own (isOurs). Every run
    // lists the names it is about to send before it sends them, so a run
    // cut on the way leaves none of its files unknown.
    QMap<QString, QStringList> byFolder;
    for (const PublishedElementInfo &e : std::as_const(m_queue)) {
        if (e.kind == PublishedElementInfo::Transfer && !m_targetState.contains(e.name))
            byFolder[folderOf(e.remotePath)] << sentFileNameOf(e.remotePath);
    }
    QStringList foreign;
    QStringList untold; // names the target tells nothing of
    QSet<QString> missing; // folders the target does not hold: nothing below them is listed
    for (auto it = byFolder.cbegin(); it != byFolder.cend() && !m_aborted; ++it) {
        const QString folder = it.key();
        QString parent = folder.size() > 1 ? folderOf(folder.chopped(1)) : QString();
        bool parentMissing = false;
        while (!parent.isEmpty() && !parentMissing) {
            parentMissing = missing.contains(parent);
            parent = parent.size() > 1 ? folderOf(parent.chopped(1)) : QString();
        }
        if (parentMissing) {
            missing.insert(folder);
            continue;
        }
        // A listing line the back-end cannot read never means "absent": it
        // asks the target for that name, and a name it learns nothing of is
        // the user's to decide.
        const VirtualFileSystem::FolderPresence found =
            m_backEnd->entriesPresent(folder.isEmpty() ? QStringLiteral("/") : folder, it.value());
        if (!m_backEnd->errorString().isEmpty()) {
            setErrorMessage(m_backEnd->errorString());
            return false;
        }
        if (found.folderMissing) {
            missing.insert(folder);
            continue;
        }
        const QString relative = folder.mid(m_request->remoteRoot.size());
        for (const QString &name : it.value()) {
            const VirtualFileSystem::Presence presence = found.names.value(name, VirtualFileSystem::Presence::Unknown);
            // On a server that does not tell "Index.html" from "index.html",
            // the site's own file under the other name is replaced, not a
            // file of the user's.
            const QString listedAs = found.listedAs.value(name);
            if (presence == VirtualFileSystem::Presence::File
                && (listedAs.isEmpty() || !m_targetState.contains(relative + listedAs))) {
                const bool ours = isOurs(folder + name, found.sizes.value(name, -1));
                // A target lost on the way (the connection, the folder
                // moved) is told as such, not as a file of the user's.
                if (!m_backEnd->errorString().isEmpty()) {
                    setErrorMessage(m_backEnd->errorString());
                    return false;
                }
                if (!ours)
                    foreign << relative + name;
            } else if (presence == VirtualFileSystem::Presence::Unknown) {
                untold << relative + name;
            }
        }
    }
    if (m_aborted)
        return false;
    if (foreign.isEmpty() && untold.isEmpty())
        return true;
    foreign.sort();
    untold.sort();
    if (untold.isEmpty()) {
        const QString question = tr("The publication folder already holds files that Pavoline did not publish "
                                    "there for this site: your own, or another site's. Replace them with this "
                                    "site's files?");
        if (askUser(question, namesInBrief(foreign)))
            return true;
        setErrorMessage(tr("Nothing was published: the publication folder holds files that Pavoline did not "
                           "publish there for this site, and they were kept (%1).").arg(namesInBrief(foreign)));
        return false;
    }
    const QString question = tr("The server does not tell whether the publication folder already holds files "
                                "where the site's files go. Files there that Pavoline did not publish would be "
                                "replaced. Replace them with the site's files?");
    if (askUser(question, namesInBrief(foreign + untold)))
        return true;
    setErrorMessage(tr("Nothing was published: the server does not tell whether the publication folder holds "
                       "files where the site's files go, and none was replaced (%1).")
                        .arg(namesInBrief(foreign + untold)));
    return false;
}

bool Publisher::listQueuedNamesAsOurs()
{
    // What is recorded after each file may lag behind the target (a server's
    // uploads are recorded once checked, a folder's at most every quarter
    // second), and a run cut on the way (an abort, a lost connection, a
    // killed run) leaves files written but not recorded. The names about to
    // be sent are listed first, without an id, and written before the target
    // is touched: they are not published (each is sent again until
    // recorded), but whatever stands at their place next time is ours,
    // never taken for a file of the user's.
    bool listed = false;
    for (const PublishedElementInfo &e : std::as_const(m_queue)) {
        if (e.kind == PublishedElementInfo::Transfer && !m_newState.contains(e.name)) {
            m_newState.addElement(e.name, QString(), true);
            listed = true;
        }
    }
    return !listed || saveTargetState();
}

bool Publisher::isOurs(const QString &remotePath, qint64 size)
{
    // Where the state does not know a file (lost, or brought back older by a
    // restore), the target tells: a page that carries this site's mark, or
    // a file that already is what is about to be sent, byte for byte, on a
    // server too. An equal size proves nothing (every 32 by 32 icon is
    // 4,286 bytes), nor does the program's mark alone (another site made
    // with the program, or a page of an earlier version that named no site).
    const PublishedElementInfo *element = nullptr;
    for (const PublishedElementInfo &e : std::as_const(m_queue)) {
        if (e.kind == PublishedElementInfo::Transfer && e.remotePath == remotePath) {
            element = &e;
            break;
        }
    }
    if (!element)
        return false;
    if (m_knownNames.contains(element->name))
        return true;
    const bool folder = m_backEnd->type() == VirtualFileSystem::LocalType;
    const qint64 ourSize = element->content.isEmpty() ? QFileInfo(element->localPath).size()
                                                      : qint64(element->content.size());
    const bool page = isPageName(remotePath);
    const bool comparable = size == ourSize && (folder || size <= LargestDownloadCompared);
    if (!(comparable || (page && size >= 0 && size <= LargestPageRead)))
        return false;
    const QByteArray theirs = m_backEnd->getData(remotePath);
    const bool read = m_backEnd->errorString().isEmpty();
    if (!m_backEnd->connectionFailed())
        m_backEnd->clearError(); // the file alone could not be read
    if (!read)
        return false;
    if (page && carriesSiteMark(theirs))
        return true;
    if (!comparable || theirs.size() != ourSize)
        return false;
    if (!element->content.isEmpty())
        return theirs == element->content;
    QFile ours(element->localPath);
    return ours.open(QIODevice::ReadOnly) && ours.readAll() == theirs;
}

void Publisher::removeOwnLeftovers()
{
    // A file is written on a folder under a temporary name of the back-end's
    // and renamed once whole: a run killed meanwhile leaves that name. Such
    // a run leaves the file it was writing listed without an id (names are
    // listed before they are sent, and given their id once in place): only
    // the folders of those names are looked at, once each, so that a run
    // after a complete one lists nothing more.
    if (m_backEnd->type() != VirtualFileSystem::LocalType)
        return;
    const QString root = m_request->remoteRoot;
    QSet<QString> folders;
    for (auto it = m_targetState.elements().cbegin(); it != m_targetState.elements().cend(); ++it) {
        if (it->id().isEmpty())
            folders.insert(folderOf(it.key()));
    }
    for (const QString &folder : std::as_const(folders)) {
        if (m_aborted)
            return;
        if (!folder.isEmpty() && !PublisherStateFile::isSafeName(folder.chopped(1)))
            continue;
        const QString path = root + remoteFileName(folder);
        const VirtualFileList listing = m_backEnd->list(path.isEmpty() ? QStringLiteral("/") : path);
        for (const VirtualFile &entry : listing) {
            if (!entry.isDir() && !entry.isSymLink() && VFSLocal::isOwnTemporaryName(sentFileNameOf(entry.name())))
                m_backEnd->removeFile(entry.name());
        }
        m_backEnd->clearError();
    }
}

bool Publisher::carriesSiteMark(const QByteArray &page) const
{
    if (!m_siteMark.isEmpty() && page.contains(m_siteMark))
        return true;
    // A page published before the site got its present identifier.
    for (const QByteArray &earlier : m_earlierSiteMarks) {
        if (!earlier.isEmpty() && page.contains(earlier))
            return true;
    }
    return false;
}

Publisher::PageOwner Publisher::pageOwner(const QString &remotePath, qint64 size)
{
    if (!isPageName(remotePath) || size < 0 || size > LargestPageRead)
        return PageOwner::User;
    const QByteArray theirs = m_backEnd->getData(remotePath);
    const bool read = m_backEnd->errorString().isEmpty();
    m_backEnd->clearError();
    if (!read)
        return PageOwner::User;
    if (carriesSiteMark(theirs))
        return PageOwner::ThisSite;
    return carriesProgramMark(theirs) ? PageOwner::OtherSite : PageOwner::User;
}

void Publisher::queueOursTheSiteNoLongerHas()
{
    // Only the folders the site sends into, and those of the names the
    // record knew, are looked at: another folder of the target (another
    // site's, the user's) is never walked.
    QSet<QString> sent; // the site's files, as named on the target
    QSet<QString> folders{QString()};
    const auto addFoldersOf = [&folders](const QString &name) {
        for (QString folder = folderOf(name); !folder.isEmpty(); folder = folderOf(folder.chopped(1)))
            folders.insert(folder);
    };
    for (auto it = m_localState.elements().cbegin(); it != m_localState.elements().cend(); ++it) {
        if (!it->isPresent() || !PublisherStateFile::isSafeName(it.key()))
            continue;
        const QString remote = remoteFileName(it.key());
        sent.insert(remote);
        addFoldersOf(remote);
    }
    QHash<QString, QString> known; // as named on the target -> as recorded
    for (const QString &name : std::as_const(m_knownNames)) {
        const QString remote = remoteFileName(name);
        known.insert(remote, name);
        addFoldersOf(remote);
    }
    QStringList ordered(folders.cbegin(), folders.cend());
    std::sort(ordered.begin(), ordered.end());
    if (ordered.size() > MostFoldersLooked)
        ordered.resize(MostFoldersLooked);
    const QString root = m_request->remoteRoot;
    QStringList found;
    for (const QString &folder : std::as_const(ordered)) {
        if (m_aborted || m_backEnd->connectionFailed())
            break;
        const QString path = root + folder;
        const VirtualFileList listing = m_backEnd->list(path.isEmpty() ? QStringLiteral("/") : path);
        const bool listed = m_backEnd->errorString().isEmpty();
        m_backEnd->clearError();
        if (!listed)
            continue; // a folder that is not there holds nothing of ours
        for (const VirtualFile &entry : listing) {
            if (entry.isDir() || entry.isSymLink())
                continue;
            const QString fileName = sentFileNameOf(entry.name());
            const QString relative = folder + fileName;
            if (fileName.isEmpty() || sent.contains(relative) || !PublisherStateFile::isSafeName(relative)
                || VFSLocal::isOwnTemporaryName(fileName))
                continue;
            QString name = known.value(relative);
            if (name.isEmpty()) {
                // A page of another site made with the program (or of an
                // earlier version, which named no site) is the user's to
                // decide on: asked about once the site's own files may go.
                const PageOwner owner = pageOwner(root + relative, entry.size());
                if (owner == PageOwner::OtherSite && !m_newState.contains(relative))
                    m_otherSitesPages << relative;
                if (owner != PageOwner::ThisSite)
                    continue;
                name = relative;
            }
            if (m_newState.contains(name))
                continue;
            queueRemoval(name, root + relative);
            found << name;
        }
    }
    if (!found.isEmpty())
        emit consoleInformations(tr("Files Pavoline published that the site no longer has are removed: %1")
                                     .arg(namesInBrief(found)));
}

void Publisher::queueRemoval(const QString &name, const QString &remotePath)
{
    SynchroElement element(name, name);
    element.setLocalPath(remotePath);
    element.setRemotePath(remotePath);
    PublishedElementInfo info(element, PublishedElementInfo::Removal);
    info.content.clear();
    m_queue.prepend(info);
    // Known from now on: a run cut before its removal leaves it to the next
    // one.
    m_newState.addElement(name, QString(), true);
    m_byteTotal += 1000;
}

bool Publisher::mayRemoveOtherSitesPages()
{
    // Pages another site made with the program published here, at names
    // this site does not use: removed only when the user says so. Kept,
    // they stay out of this site's record, and no later publication of it
    // touches them.
    if (m_otherSitesPages.isEmpty())
        return true;
    QStringList pages = m_otherSitesPages;
    m_otherSitesPages.clear();
    pages.sort();
    const QString question = tr("The publication folder holds pages that another site made with Pavoline (or "
                                "an earlier version of it) published there, and that this site does not have. "
                                "Remove them?");
    if (!askUser(question, namesInBrief(pages))) {
        if (m_aborted)
            return false;
        emit consoleInformations(tr("Pages of another site were kept: %1").arg(namesInBrief(pages)));
        return true;
    }
    const QString root = m_request->remoteRoot;
    for (const QString &name : std::as_const(pages))
        queueRemoval(name, root + name);
    return true;
}

bool Publisher::askUser(const QString &question, const QString &details)
{
    // The question is the interface thread's; the worker waits for the
    // answer, and an abort ends the wait. No is the default: nothing the
    // user made is replaced on a key press.
    auto answer = std::make_shared<std::atomic<int>>(-1);
    // Read in the interface thread, which the window belongs to.
    auto ask = [this, question, details, answer] {
        const int button = StylizedMessageBox::showInfo(m_questionParent.data(), tr("Confirmation requested..."),
                                                        question, details,
                                                        QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                        QDialogButtonBox::No);
        *answer = button == QDialogButtonBox::Yes ? 1 : 0;
    };
    if (QThread::currentThread() == thread()) {
        ask();
    } else {
        QMetaObject::invokeMethod(this, ask, Qt::QueuedConnection);
        while (*answer < 0 && !m_aborted)
            QThread::msleep(20);
    }
    return *answer == 1 && !m_aborted;
}

void Publisher::cleanEmptyFolders()
{
    // Candidates: folders the new state counts empty, and their parents. A
    // folder goes only when the new state holds nothing below it, and only
    // when it is empty on the target (the removal is not recursive), deepest
    // first. The root never is a candidate.
    QSet<QString> candidates;
    const QMap<QString, int> &counts = m_newState.folderCounts();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > 0)
            continue;
        QString folder = it.key();
        while (!folder.isEmpty()) {
            candidates.insert(folder);
            folder = folderOf(folder.chopped(1));
        }
    }
    QStringList folders;
    const QStringList names = m_newState.elements().keys();
    for (const QString &folder : std::as_const(candidates)) {
        const auto below = std::lower_bound(names.cbegin(), names.cend(), folder);
        if (below != names.cend() && below->startsWith(folder))
            continue;
        if (PublisherStateFile::isSafeName(folder.chopped(1)))
            folders.append(folder);
    }
    if (folders.isEmpty())
        return;
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) != b.count(QLatin1Char('/')) ? a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'))
                                                                      : a < b;
    });
    emit consoleInformations(QStringLiteral("# Cleaning empty folders... "));
    const QString root = m_request->remoteRoot;
    for (const QString &folder : std::as_const(folders)) {
        if (m_aborted)
            return;
        if (m_backEnd->removeEmptyFolder(root + folder))
            emit consoleInformations(QStringLiteral("remove empty folder: ") + folder);
    }
    m_backEnd->clearError();
}

bool Publisher::publishFile(PublishedElementInfo &e)
{
    bool sent = false;
    qint64 size = e.content.size();
    if (!e.content.isEmpty()) {
        sent = m_backEnd->putData(e.content, e.remotePath, true);
    } else if (!QFileInfo::exists(e.localPath)) {
        // Sent next time; this run must not end as a success.
        noteFailure(tr("The site's file %1 was gone from the build folder when it was to be sent. Publish again: "
                       "Pavoline builds it again and sends it.")
                        .arg(e.name));
        return true;
    } else {
        size = QFileInfo(e.localPath).size();
        sent = m_backEnd->putFile(e.localPath, e.remotePath, true);
    }
    e.succeeded = sent;
    if (!sent) {
        // The back-end's own text says why (a full disk, a reset, a
        // time-out); it is kept before any later step clears it.
        const QString reason = m_backEnd->errorString();
        setErrorMessage(reason.isEmpty() ? tr("Error copying file %1").arg(e.name) : reason);
        setStatus(Error);
        return false;
    }
    // Recorded once checked: on a server, once its listing shows the file
    // whole; in a folder, once the disk holds it (keepWrittenFiles).
    if (!m_lastSizeCheck.isValid())
        m_lastSizeCheck.start();
    m_unchecked.append({e.name, e.id, e.remotePath, size});
    return true;
}

bool Publisher::hasUnrecorded() const
{
    return !m_unchecked.isEmpty() || !m_unkeptRemovals.isEmpty();
}

void Publisher::keepWrittenFiles()
{
    // A folder's files are renamed into place without waiting for the disk
    // (a sync after each file made large publications slow): what was
    // written and removed since the last batch is recorded once one
    // write-back of the disk has kept it, so that after a power cut the
    // record never claims a file whose bytes never reached the disk, nor
    // the removal of one that is back. After an abort nothing is waited
    // for: what is not recorded yet is sent or removed again next time.
    const QList<SentUpload> written = std::exchange(m_unchecked, {});
    const QStringList removed = std::exchange(m_unkeptRemovals, {});
    m_lastSizeCheck.start();
    if (m_aborted || m_targetLostWrites)
        return;
    if (m_backEnd->keepWritten()) {
        for (const SentUpload &upload : written)
            recordUpload(upload);
        for (const QString &name : removed)
            m_newState.removeElement(name);
        if (!removed.isEmpty())
            noteTargetStateChanged();
        return;
    }
    // Listed without their id since before they were sent, the files stay
    // unpublished in the record; the removed names stay in it.
    QStringList names;
    for (const SentUpload &upload : written)
        names << upload.name;
    names << removed;
    m_targetLostWrites = true;
    setErrorMessage(tr("The disk of the publication folder could not keep the files just written (%1), and the "
                       "publication stopped. They will be sent again: %2.\nCheck the disk (its connection, its "
                       "free room), then publish again.")
                        .arg(m_backEnd->errorString(), namesInBrief(names)));
    m_backEnd->clearError();
}

bool Publisher::checksSentSizes() const
{
    return m_backEnd && m_backEnd->type() != VirtualFileSystem::LocalType;
}

void Publisher::checkSentUploads()
{
    if (!checksSentSizes()) {
        keepWrittenFiles();
        return;
    }
    // A server that cut a file short may still have confirmed it. One listing
    // per folder, whatever the number of files; a name the listing does not
    // show with the size sent (a line it could not read, a name in another
    // encoding, a size written "146.5K", or a file really cut) is asked of
    // the server itself (SIZE, else MLST). Where no size can be learnt the
    // server's confirmation is taken.
    VirtualFileSystem *fs = m_backEnd;
    QMap<QString, QList<SentUpload>> byFolder;
    for (const SentUpload &upload : std::as_const(m_unchecked))
        byFolder[folderOf(upload.remotePath)].append(upload);
    m_unchecked.clear();
    m_lastSizeCheck.start();
    QStringList unchecked;
    QString cause;
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it) {
        if (m_aborted || fs->connectionFailed()) {
            // Never asked of a dead connection: sent again next time.
            for (auto rest = it; rest != byFolder.cend(); ++rest) {
                for (const SentUpload &upload : rest.value())
                    unchecked << upload.name;
            }
            break;
        }
        const QString folder = it.key().isEmpty() ? QStringLiteral("/") : it.key();
        const VirtualFileList listing = fs->list(folder);
        QHash<QString, qint64> sizes;
        if (fs->errorString().isEmpty()) {
            for (const VirtualFile &entry : listing) {
                if (!entry.isDir())
                    sizes.insert(sentFileNameOf(entry.name()), entry.size());
            }
        }
        fs->clearError();
        for (const SentUpload &upload : it.value()) {
            const QString name = sentFileNameOf(upload.remotePath);
            const auto listed = sizes.constFind(name);
            if (listed != sizes.constEnd() && *listed == upload.size) {
                recordUpload(upload);
                continue;
            }
            if (m_aborted || fs->connectionFailed()) {
                unchecked << upload.name;
                continue;
            }
            const VirtualFileSystem::RemoteSize answer = fs->remoteFileSize(upload.remotePath);
            if (!fs->errorString().isEmpty()) {
                if (cause.isEmpty())
                    cause = fs->errorString();
                unchecked << upload.name;
                fs->clearError();
                continue;
            }
            switch (answer.answer) {
            case VirtualFileSystem::RemoteSize::Known:
                if (answer.size == upload.size) {
                    recordUpload(upload);
                    break;
                }
                noteFailure(tr("The server holds %1 with %2 bytes instead of %3: it will be sent again.")
                                    .arg(upload.name)
                                    .arg(answer.size)
                                    .arg(upload.size));
                break;
            case VirtualFileSystem::RemoteSize::Missing:
                // Asked for the name itself: a listing may hide a name that
                // begins with a dot, not this answer. A server that throws
                // such files away (some refuse ".htaccess") keeps it out of
                // the record until it holds it.
                noteFailure(name.startsWith(QLatin1Char('.'))
                                ? tr("The server does not hold %1 after receiving it: it will be sent again. Some "
                                     "hosts do not keep files whose name begins with a dot; ask yours whether it "
                                     "accepts this one.")
                                      .arg(upload.name)
                                : tr("The server does not hold %1 after receiving it: it will be sent again.")
                                      .arg(upload.name));
                break;
            case VirtualFileSystem::RemoteSize::Unknown:
                if (listed != sizes.constEnd()) {
                    // A size read from the listing that differs, and nothing
                    // better to go by: the file was cut.
                    noteFailure(tr("The server holds %1 with %2 bytes instead of %3: it will be sent again.")
                                    .arg(upload.name)
                                    .arg(*listed)
                                    .arg(upload.size));
                    break;
                }
                if (!m_toldConfirmationTaken) {
                    m_toldConfirmationTaken = true;
                    emit consoleInformations(tr("The server tells no size of the files it receives: its "
                                                "confirmation of each file is taken."));
                }
                recordUpload(upload);
                break;
            }
        }
    }
    fs->clearError();
    if (!unchecked.isEmpty() && !m_aborted) {
        noteFailure((cause.isEmpty() ? tr("The connection to the server was lost.") : cause) + QLatin1Char('\n')
                    + tr("%n files sent could not be checked on the server and will be sent again: %1", nullptr,
                         int(unchecked.size()))
                          .arg(namesInBrief(unchecked)));
    }
}

void Publisher::recordUpload(const SentUpload &upload)
{
    m_newState.addElement(upload.name, upload.id, true);
    noteTargetStateChanged();
}

QString Publisher::namesInBrief(const QStringList &names)
{
    constexpr int shown = 5;
    if (names.size() <= shown)
        return names.join(QStringLiteral(", "));
    return tr("%1 and %n more", nullptr, int(names.size() - shown)).arg(names.mid(0, shown).join(QStringLiteral(", ")));
}

bool Publisher::removeFile(PublishedElementInfo &e)
{
    bool removed = m_backEnd->removeFile(e.remotePath);
    // The server's reason, kept before the check below clears it.
    const QString reason = m_backEnd->errorString();
    bool untold = false;
    if (!removed && !m_aborted) {
        // A file already gone counts as removed, once the target gives an
        // answer that can only mean it is gone (a server's "550" may mean
        // that the file is there but not accessible: the page would stay
        // online for good while the record said it was removed). Until then
        // it stays in the state, and the next run tries again.
        const VirtualFileSystem::Presence left = m_backEnd->confirmedPresence(e.remotePath);
        removed = left == VirtualFileSystem::Presence::Absent && m_backEnd->errorString().isEmpty();
        untold = left == VirtualFileSystem::Presence::Unknown && m_backEnd->errorString().isEmpty();
        m_backEnd->clearError();
    }
    e.succeeded = removed;
    if (removed && !checksSentSizes()) {
        // In a folder, recorded once the disk keeps it (keepWrittenFiles).
        if (!m_lastSizeCheck.isValid())
            m_lastSizeCheck.start();
        m_unkeptRemovals << e.name;
        return true;
    }
    if (removed) {
        m_newState.removeElement(e.name);
        noteTargetStateChanged();
        return true;
    }
    QString text = tr("Error removing file %1").arg(e.remotePath);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    if (untold)
        text += QLatin1Char('\n')
                + tr("The server does not show whether the file is still there, so Pavoline cannot know when it "
                     "is gone and tries to remove it again at every publication. Remove it with your host's file "
                     "manager if it is still online, and ask your host for a server whose listings show every "
                     "file.");
    noteFailure(text);
    return true;
}

void Publisher::slot_bytesUploaded(const QString &name, qint64 sent, qint64 total)
{
    const Status current = status();
    if (current == AbortByUser || current == Error || current == TimeOut)
        return;
    emit bytesUploaded(name, sent, total);
}

void Publisher::progressBarMaximumChanged(int max)
{
    m_progressMaximum = max;
}

void Publisher::progressBarValueChanged(int value)
{
    m_progressValue = value;
}

void Publisher::progressMessageChanged(const QString &message)
{
    emit generationProgress(message, m_progressValue, m_progressMaximum);
}

#include "moc_Publisher.cpp"
#include "moc_PublisherSiteBuild.cpp"
