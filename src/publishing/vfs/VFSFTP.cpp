#include "publishing/vfs/VFSFTP.h"

#include "core/platform/PlatformFunctions.h"
#include "publishing/ftp/FtpCommander.h"
#include "publishing/ftp/FtpCommanderItem.h"
#include "publishing/ftp/FtpNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Paths in messages show their control characters instead of carrying them.
QString printablePath(const QString &path)
{
    return FtpNames::printable(path);
}

QString printableFileName(const QString &path)
{
    return printablePath(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

} // namespace

VFSFTP::VFSFTP(QObject *parent)
    : VirtualFileSystem(parent)
    , m_queue(new FtpCommander(this))
{
    setType(FtpType);
    // The queue runs in the thread of the operation and reports there, while
    // this object may live in another thread: direct connections.
    QObject::connect(m_queue, &FtpCommander::finished, this, [this](bool success) {
        m_runSuccess = success;
        m_runFinished = true;
    }, Qt::DirectConnection);
    QObject::connect(m_queue, &FtpCommander::ftp_command_progress, this,
                     [this](const FtpCommanderItem *item) { takeResults(item); }, Qt::DirectConnection);
    QObject::connect(m_queue, &FtpCommander::progressUpload, this, &VirtualFileSystem::progressUpload,
                     Qt::DirectConnection);
}

VFSFTP::~VFSFTP()
{
    disconnect();
}

bool VFSFTP::connect(const VFSConnectionParameters &parameters)
{
    setConnectionParameters(parameters);
    m_queue->setServer(parameters.host, parameters.port, parameters.passive, parameters.path);
    m_queue->setCredentials(parameters.login, parameters.password);
    setConnected(true);
    return true;
}

void VFSFTP::disconnect() {}

bool VFSFTP::reconnect()
{
    return connect(connectionParameters());
}

bool VFSFTP::checkAccess()
{
    clearError();
    // The connection that logged in stays for the commands that follow: a
    // publication's transfers log in once, not once more after the check.
    // Where what comes between (a whole build) outlasts the server's
    // patience with an idle session, the commander meets the closed
    // connection at its next command and logs in again on a new one.
    if (runCommand(FtpCommanderItem(FtpCommanderItem::Login, QStringLiteral("/"))))
        return true;
    if (isAborted()) {
        setError(AbortError, m_queue->errorString());
    } else if (m_queue->loginRefused()) {
        // The server's own words come second: they may name a locked
        // account or a limit, which the user's host can explain.
        const QString reply = printablePath(m_queue->refusalReply()).trimmed();
        setError(BadCredentialsError, VirtualFileSystem::tr("Bad Credentials") + (reply.isEmpty() ? QString() : QLatin1Char('\n') + reply));
    } else {
        setError(GeneralError, m_queue->errorString());
    }
    return false;
}

VFSInformations VFSFTP::getInformations()
{
    return markInformationsValid();
}

void VFSFTP::setTimeout(int milliseconds)
{
    m_queue->setTimeout(milliseconds);
}

void VFSFTP::takeResults(const FtpCommanderItem *item)
{
    if (item->state() != FtpCommanderItem::Finished)
        return;
    switch (item->kind()) {
    case FtpCommanderItem::List: {
        m_lastListing.clear();
        m_listingWhole = item->listingWhole();
        m_folderMissing = item->folderMissing();
        const QDateTime now = QDateTime::currentDateTime();
        // Entry names are appended to the listing path, with the "/" between
        // them that a path without its final "/" would otherwise lack.
        QString prefix = m_listingPath;
        if (!prefix.endsWith(QLatin1Char('/')))
            prefix += QLatin1Char('/');
        for (const VirtualFile &entry : item->entries()) {
            VirtualFile file = entry;
            file.setName(prefix + entry.name() + (entry.isDir() ? QStringLiteral("/") : QString()));
            file.setLastRead(now);
            m_lastListing.append(file);
        }
        break;
    }
    case FtpCommanderItem::Get:
        m_receivedData = item->received();
        break;
    case FtpCommanderItem::NameList:
        m_names = item->entries();
        break;
    case FtpCommanderItem::Size:
        // A file the server holds without telling its size counts as one
        // whose size is unknown.
        m_sizeAnswer.answer = item->sizeAnswer() == FtpCommanderItem::SizeKnown     ? RemoteSize::Known
                              : item->sizeAnswer() == FtpCommanderItem::SizeMissing ? RemoteSize::Missing
                                                                                    : RemoteSize::Unknown;
        m_sizeAnswer.size = item->size();
        m_sizeOfFolder = item->isFolder();
        m_namePresent = item->sizeAnswer() == FtpCommanderItem::SizeKnown
                        || item->sizeAnswer() == FtpCommanderItem::SizePresent;
        break;
    default:
        break;
    }
}

bool VFSFTP::runCommand(const FtpCommanderItem &item)
{
    m_runFinished = false;
    m_runSuccess = false;
    // An aborted back-end stays aborted: nothing more goes to the server.
    if (isAborted())
        return false;
    m_queue->enqueue(item);
    if (!m_queue->start())
        return false;
    // The queue runs synchronously; the wait only matters if it ever returns
    // before its end, and it gives an abort one step to be seen.
    while (!m_runFinished && !isAborted())
        waitProcessingEvents(FtpCommander::WaitStepMs);
    return m_runSuccess && !isAborted();
}

VirtualFileList VFSFTP::list(const QString &path)
{
    clearError();
    if (path.isEmpty())
        return m_lastListing;
    m_listingPath = path;
    if (!runCommand(FtpCommanderItem(FtpCommanderItem::List, path)))
        setError(GeneralError, tr("An error occur while listing: %1.\n%2").arg(printablePath(path), m_queue->errorString()));
    return m_lastListing;
}

VirtualFileList VFSFTP::listRemote(const QString &path)
{
    if (path != QLatin1String("/"))
        return list(path);
    if (m_queue->isHomeFolderKnown()) {
        const QString home = m_queue->homeFolder();
        return list(home.isEmpty() ? path : home);
    }
    const VirtualFileList result = list(path);
    const QString home = m_queue->homeFolder();
    if (m_queue->isHomeFolderKnown() && !home.isEmpty() && errorString().isEmpty()) {
        // Paths from now on count from the server's root, so that the user can
        // browse above the login folder.
        m_queue->closeConnection();
        VFSConnectionParameters parameters = connectionParameters();
        parameters.path = home;
        connect(parameters);
        return list(home);
    }
    return result;
}

bool VFSFTP::resourceExists(const QString &path)
{
    clearError();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (name.isEmpty())
        return false; // a folder path names no entry of its folder
    const FolderPresence found = entriesPresent(path.left(slash + 1), {name});
    if (!errorString().isEmpty())
        return false;
    switch (found.names.value(name, Presence::Unknown)) {
    case Presence::File:
    case Presence::Folder:
        return true;
    case Presence::Absent:
        return false;
    case Presence::Unknown:
        break;
    }
    setError(GeneralError, tr("The server does not tell whether %1 exists: nothing was replaced. Ask your host for "
                              "a server that answers SIZE, MDTM or NLST.")
                               .arg(printablePath(path)));
    return false;
}

VirtualFileSystem::Presence VFSFTP::presence(const QString &path)
{
    clearError();
    m_sizeAnswer = RemoteSize();
    m_namePresent = false;
    m_sizeOfFolder = false;
    if (!runCommand(FtpCommanderItem(FtpCommanderItem::Size, path))) {
        setError(isAborted() ? AbortError : GeneralError,
                 tr("An error occur while checking resource exists: %1.\n%2").arg(printablePath(path), m_queue->errorString()));
        return Presence::Unknown;
    }
    if (m_sizeAnswer.answer == RemoteSize::Missing)
        return Presence::Absent;
    if (!m_namePresent)
        return Presence::Unknown;
    return m_sizeOfFolder ? Presence::Folder : Presence::File;
}

VirtualFileSystem::Presence VFSFTP::presenceInNames(const QString &path)
{
    clearError();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return Presence::Unknown;
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash + 1);
    QSet<QString> names;
    if (nameList(folder, &names))
        return names.contains(foldedName(name)) ? Presence::File : Presence::Absent;
    if (isAborted() || m_queue->connectionFailed())
        setError(isAborted() ? AbortError : GeneralError,
                 tr("An error occur while listing: %1.\n%2").arg(printablePath(folder), m_queue->errorString()));
    return Presence::Unknown;
}

VirtualFileSystem::Presence VFSFTP::confirmedPresence(const QString &path)
{
    return confirmedPresence(path, MaxRemovalDepth + 1);
}

VirtualFileSystem::Presence VFSFTP::confirmedPresence(const QString &path, int depth)
{
    clearError();
    QString entry = path;
    if (entry.endsWith(QLatin1Char('/')))
        entry.chop(1);
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    const QString name = entry.mid(slash + 1);
    if (name.isEmpty() || depth <= 0)
        return Presence::Unknown;
    const QString folder = slash <= 0 ? QStringLiteral("/") : entry.left(slash + 1);
    const bool hidable = name.startsWith(QLatin1Char('.'));
    const auto failedWithTheConnection = [this](const QString &listed) {
        if (!isAborted() && !m_queue->connectionFailed())
            return false;
        setError(isAborted() ? AbortError : GeneralError,
                 tr("An error occur while listing: %1.\n%2").arg(printablePath(listed), m_queue->errorString()));
        return true;
    };
    m_listingPath = folder;
    m_listingWhole = false;
    m_folderMissing = false;
    if (runCommand(FtpCommanderItem(FtpCommanderItem::List, folder))) {
        const QHash<QString, ListedEntry> listed = listedEntries(m_lastListing);
        const auto found = listed.constFind(foldedName(name));
        if (found != listed.constEnd())
            return found->presence;
        if (m_listingWhole && !hidable)
            return Presence::Absent;
    } else if (failedWithTheConnection(folder)) {
        return Presence::Unknown;
    } else if (m_folderMissing) {
        // A folder that cannot be entered may be gone, or closed to this
        // login: gone only when the folder above shows it gone.
        if (folder == QLatin1String("/"))
            return Presence::Unknown;
        const Presence above = confirmedPresence(folder, depth - 1);
        return above == Presence::Absent ? Presence::Absent : Presence::Unknown;
    }
    if (hidable)
        return Presence::Unknown;
    QSet<QString> names;
    if (nameList(folder, &names))
        return names.contains(foldedName(name)) ? Presence::File : Presence::Absent;
    failedWithTheConnection(folder);
    return Presence::Unknown;
}

bool VFSFTP::nameList(const QString &folder, QSet<QString> *names)
{
    m_names.clear();
    if (!runCommand(FtpCommanderItem(FtpCommanderItem::NameList, folder)))
        return false;
    names->clear();
    for (const VirtualFile &entry : std::as_const(m_names))
        names->insert(foldedName(entry.name()));
    return true;
}

VirtualFileSystem::FolderPresence VFSFTP::entriesPresent(const QString &folder, const QStringList &names)
{
    // The folder's listing first: one command for every name. A name it
    // does not show is absent only where every line was read and the name
    // is not one a server may hide (a dot first); else the server is asked
    // for that name, and, where it tells nothing, its list of names (NLST)
    // is read. A name nothing tells of stays Unknown.
    FolderPresence result;
    for (const QString &name : names)
        result.names.insert(name, Presence::Unknown);
    clearError();
    m_listingPath = folder.isEmpty() ? QStringLiteral("/") : folder;
    m_listingWhole = false;
    m_folderMissing = false;
    const bool listingRead = runCommand(FtpCommanderItem(FtpCommanderItem::List, m_listingPath));
    if (!listingRead) {
        if (isAborted() || m_queue->connectionFailed()) {
            setError(isAborted() ? AbortError : GeneralError,
                     tr("An error occur while listing: %1.\n%2").arg(printablePath(m_listingPath), m_queue->errorString()));
            return result;
        }
        if (m_folderMissing) {
            result.folderMissing = true;
            for (const QString &name : names)
                result.names.insert(name, Presence::Absent);
            return result;
        }
        m_lastListing.clear(); // a listing refused: every name is asked
    }
    const QHash<QString, ListedEntry> listed = listedEntries(m_lastListing);
    const bool whole = listingRead && m_listingWhole;
    QString prefix = m_listingPath;
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    bool namesAsked = false;
    bool namesKnown = false;
    QSet<QString> nlst;
    for (const QString &name : names) {
        const bool hidable = name.startsWith(QLatin1Char('.'));
        if (takeListed(listed, name, &result))
            continue;
        if (whole && !hidable) {
            result.names.insert(name, Presence::Absent);
            continue;
        }
        Presence answer = presence(prefix + name);
        if (!errorString().isEmpty())
            return result;
        if (answer == Presence::Unknown && !hidable) {
            if (!namesAsked) {
                namesAsked = true;
                namesKnown = nameList(prefix, &nlst);
                if (!namesKnown && (isAborted() || m_queue->connectionFailed())) {
                    setError(isAborted() ? AbortError : GeneralError,
                             tr("An error occur while listing: %1.\n%2")
                                 .arg(printablePath(m_listingPath), m_queue->errorString()));
                    return result;
                }
            }
            if (namesKnown)
                answer = nlst.contains(foldedName(name)) ? Presence::File : Presence::Absent;
        }
        result.names.insert(name, answer);
    }
    clearError();
    return result;
}

bool VFSFTP::putData(const QByteArray &data, const QString &path, bool overwrite)
{
    Q_UNUSED(overwrite); // the server's file is always replaced
    clearError();
    FtpCommanderItem item(FtpCommanderItem::Put, path);
    item.setData(data);
    if (runCommand(item))
        return true;
    setError(GeneralError,
             tr("An error occur while putting data to %1.\n%2").arg(printableFileName(path), m_queue->errorString()));
    return false;
}

bool VFSFTP::putFile(const QString &source, const QString &path, bool overwrite)
{
    Q_UNUSED(overwrite); // the server's file is always replaced
    clearError();
    FtpCommanderItem item(FtpCommanderItem::Put, path);
    item.setLocalFile(source);
    if (runCommand(item))
        return true;
    setError(GeneralError,
             tr("An error occur while putting file %1.\n%2").arg(printableFileName(path), m_queue->errorString()));
    return false;
}

QByteArray VFSFTP::getData(const QString &path)
{
    clearError();
    m_receivedData.clear();
    if (runCommand(FtpCommanderItem(FtpCommanderItem::Get, path)))
        return m_receivedData;
    setError(isAborted() ? AbortError : GeneralError,
             tr("An error occur while getting data file %1.\n").arg(printablePath(path)) + m_queue->errorString());
    return QByteArray();
}

bool VFSFTP::removeResource(const QString &path)
{
    clearError();
    if (path.isEmpty()) {
        setError(GeneralError, tr("Resource is empty"));
        return false;
    }
    QString reason;
    const bool removed = path.endsWith(QLatin1Char('/'))
                             ? removeFolder(path, &reason)
                             : runCommand(FtpCommanderItem(FtpCommanderItem::Remove, path));
    if (removed && !isAborted())
        return true;
    setError(GeneralError, tr("An error occur while removing resource %1.\n%2")
                               .arg(printablePath(path), reason.isEmpty() ? m_queue->errorString() : reason));
    return false;
}

bool VFSFTP::removeFolder(const QString &path, QString *reason)
{
    // A server's listings are untrusted: one that shows a folder inside
    // itself would lead a walk down without end. The whole tree is listed
    // first, within bounds, and nothing goes unless it holds up.
    struct Pending
    {
        QString folder;
        int depth;
    };
    QStringList folders{path};
    QStringList files;
    QSet<QString> seen{path};
    QList<Pending> toList{{path, 0}};
    qsizetype listed = 0;
    while (!toList.isEmpty()) {
        const Pending current = toList.takeLast();
        const VirtualFileList entries = list(current.folder);
        if (!errorString().isEmpty() || isAborted())
            return false;
        listed += entries.size();
        if (listed > MaxRemovalEntries) {
            *reason = tr("The folder holds more than %1 entries: nothing was removed.").arg(MaxRemovalEntries);
            return false;
        }
        for (const VirtualFile &entry : entries) {
            const QString name = entry.name();
            if (seen.contains(name)) {
                *reason = tr("The server's listing of %1 names %2 a second time: nothing was removed.")
                              .arg(printablePath(current.folder), printablePath(name));
                return false;
            }
            seen.insert(name);
            if (!entry.isDir()) {
                files.append(name);
                continue;
            }
            if (current.depth + 1 > MaxRemovalDepth) {
                *reason = tr("The folder goes more than %1 levels deep (%2): nothing was removed.")
                              .arg(MaxRemovalDepth)
                              .arg(printablePath(name));
                return false;
            }
            folders.append(name);
            toList.append({name, current.depth + 1});
        }
    }
    for (const QString &file : std::as_const(files)) {
        if (!runCommand(FtpCommanderItem(FtpCommanderItem::Remove, file)) || isAborted())
            return false;
    }
    // Longer paths lie deeper: each folder is empty when its turn comes.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &folder : std::as_const(folders)) {
        clearError();
        if (!runCommand(FtpCommanderItem(FtpCommanderItem::RemoveFolder, folder)) || isAborted())
            return false;
    }
    return true;
}

VirtualFileSystem::RemoteSize VFSFTP::remoteFileSize(const QString &path)
{
    clearError();
    m_sizeAnswer = RemoteSize();
    if (!runCommand(FtpCommanderItem(FtpCommanderItem::Size, path))) {
        setError(isAborted() ? AbortError : GeneralError,
                 tr("An error occur while checking resource exists: %1.\n%2").arg(printablePath(path), m_queue->errorString()));
        return RemoteSize();
    }
    return m_sizeAnswer;
}

bool VFSFTP::connectionFailed() const
{
    return m_queue->connectionFailed();
}

bool VFSFTP::removeEmptyFolder(const QString &path)
{
    clearError();
    if (path.isEmpty() || path == QLatin1String("/")) {
        setError(GeneralError, tr("Resource is empty"));
        return false;
    }
    if (runCommand(FtpCommanderItem(FtpCommanderItem::RemoveFolder, path)) && !isAborted())
        return true;
    setError(GeneralError,
             tr("An error occur while removing resource %1.\n%2").arg(printablePath(path), m_queue->errorString()));
    return false;
}

bool VFSFTP::renameFolder(const QString &from, const QString &to)
{
    clearError();
    if (from.isEmpty() || from == QLatin1String("/") || to.isEmpty() || to == QLatin1String("/")) {
        setError(GeneralError, tr("Resource is empty"));
        return false;
    }
    // RNTO may replace or fill what stands at the new name on some servers:
    // a name the server holds is refused here.
    const Presence there = presence(to);
    if (!errorString().isEmpty())
        return false;
    if (there != Presence::Absent) {
        setError(GeneralError, tr("%2 was not renamed: the server already holds %1.").arg(printablePath(to), printablePath(from)));
        return false;
    }
    FtpCommanderItem item(FtpCommanderItem::Rename, from);
    item.setRenamedTo(to);
    if (runCommand(item) && !isAborted())
        return true;
    setError(GeneralError, tr("%1 could not be renamed to %2 on the server.\n%3")
                               .arg(printablePath(from), printablePath(to), m_queue->errorString()));
    return false;
}

bool VFSFTP::createDirectory(const QString &path)
{
    Q_UNUSED(path);
    clearError();
    setError(GeneralError, QStringLiteral("VFSFTP: createDirectory not yet implemented"));
    return false;
}

void VFSFTP::abort()
{
    VirtualFileSystem::abort();
    m_queue->abort();
}

#include "moc_VFSFTP.cpp"
