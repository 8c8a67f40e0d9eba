/*
 * Builds the back-end for an access kind and keeps the state that back-ends share: parameters,
 * information record, error code and text under one mutex, type and flags as atomics. Operations
 * report through setError() and clearError(), and callers tell failure by a non-empty error text.
 * Defaults stand in for what a back-end does not override: renaming or removing a folder is
 * refused with an error, while questions about sizes or lists of names answer Unknown without one.
 * Listings are matched to wanted names through a hash of folded names, filled by listedEntries()
 * and read by takeListed().
 */
#include "publishing/vfs/VirtualFileSystem.h"

#include "publishing/vfs/VFSFTP.h"
#include "publishing/vfs/VFSLocal.h"

#include <QCoreApplication>

VirtualFileSystem::VirtualFileSystem(QObject *parent)
    : QObject(parent)
{
    // Runs for every object built; registering the same type again is harmless.
    VirtualFile::registerMetaTypes();
    qRegisterMetaType<VFSInformations>("VFSInformations");
    // reset() is virtual: during construction it runs this class's version,
    // which is the one meant here.
    VirtualFileSystem::reset();
}

VirtualFileSystem::~VirtualFileSystem() = default;

VirtualFileSystem *VirtualFileSystem::create(int type, QObject *parent)
{
    // MemberDiskType has no case, so it gives null like an unknown number; callers must check the
    // result.
    switch (type) {
    case LocalType:
        return new VFSLocal(parent);
    case FtpType:
        return new VFSFTP(parent);
    default:
        return nullptr;
    }
}

int VirtualFileSystem::type() const { return m_type; }
QString VirtualFileSystem::localRootPath() const { return QString(); }
QString VirtualFileSystem::statusText() const { return QString(); }

VFSConnectionParameters VirtualFileSystem::connectionParameters() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_parameters;
}

void VirtualFileSystem::setConnectionParameters(const VFSConnectionParameters &parameters)
{
    QMutexLocker locker(&m_stateMutex);
    m_parameters = parameters;
}

bool VirtualFileSystem::isLocked() const { return m_locked; }
// An abort makes this false at once although m_connected stays set; reset() lowers both flags.
bool VirtualFileSystem::isConnected() const { return m_connected && !m_aborted; }
bool VirtualFileSystem::isAborted() const { return m_aborted; }

QString VirtualFileSystem::errorString() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_errorText;
}

int VirtualFileSystem::errorCode() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_errorCode;
}

VFSInformations VirtualFileSystem::getInformations()
{
    QMutexLocker locker(&m_stateMutex);
    return m_informations;
}

VFSInformations VirtualFileSystem::markInformationsValid()
{
    // The flags are set in the stored record itself, so a later getInformations() shows them too,
    // until reset().
    QMutexLocker locker(&m_stateMutex);
    m_informations.Valid = true;
    m_informations.HaveDisk = true;
    m_informations.HaveWebHosting = true;
    return m_informations;
}

void VirtualFileSystem::abort()
{
    // Only raises a flag, without taking the lock; it stays up until reset().
    m_aborted = true;
}

void VirtualFileSystem::reset()
{
    m_type = NoType;
    {
        // The lock ends with this block because clearError() below reaches setError(), which takes
        // the same non-recursive mutex; holding it until there would deadlock.
        QMutexLocker locker(&m_stateMutex);
        m_informations = VFSInformations();
        m_parameters = VFSConnectionParameters(QString(), QString());
    }
    m_connected = false;
    m_locked = false;
    m_aborted = false;
    clearError();
}

void VirtualFileSystem::setError(int code, const QString &text)
{
    QString shown = text;
    // NoError has no default text, so clearError() leaves the text empty, which is what callers
    // read as success.
    if (shown.isEmpty()) {
        switch (code) {
        case AbortError:
            shown = QCoreApplication::translate("QDialogButtonBox", "Abort");
            break;
        case GeneralError:
            shown = tr("Error");
            break;
        case InvalidAccountError:
            shown = tr("Invalid Account");
            break;
        case BadCredentialsError:
            shown = tr("Bad Credentials");
            break;
        default:
            break;
        }
    }
    // Code and text change under one lock, so that neither is half-written when another thread
    // reads it.
    QMutexLocker locker(&m_stateMutex);
    m_errorCode = code;
    m_errorText = shown;
}

bool VirtualFileSystem::checkAccess()
{
    clearError();
    return true;
}

void VirtualFileSystem::clearError()
{
    setError(NoError, QString());
}

bool VirtualFileSystem::removeEmptyFolder(const QString &path)
{
    Q_UNUSED(path);
    setError(GeneralError, tr("Folder removal is not available here"));
    return false;
}

bool VirtualFileSystem::renameFolder(const QString &from, const QString &to)
{
    Q_UNUSED(from);
    Q_UNUSED(to);
    setError(GeneralError, tr("Folders cannot be renamed through this kind of publishing account."));
    return false;
}

VirtualFileSystem::RemoteSize VirtualFileSystem::remoteFileSize(const QString &path)
{
    Q_UNUSED(path);
    return {};
}

VirtualFileSystem::Presence VirtualFileSystem::presence(const QString &path)
{
    const bool exists = resourceExists(path);
    // The text is read after the call, so resourceExists() has to leave it empty on success; an
    // older error left standing would give Unknown.
    if (!errorString().isEmpty())
        return Presence::Unknown;
    return exists ? Presence::File : Presence::Absent;
}

VirtualFileSystem::Presence VirtualFileSystem::presenceInNames(const QString &path)
{
    Q_UNUSED(path);
    return Presence::Unknown;
}

VirtualFileSystem::FolderPresence VirtualFileSystem::entriesPresent(const QString &folder, const QStringList &names)
{
    // A listing of this kind shows every entry.
    FolderPresence result;
    const VirtualFileList listing = list(folder);
    if (!errorString().isEmpty()) {
        clearError();
        result.folderMissing = true;
    }
    const QHash<QString, ListedEntry> listed = listedEntries(listing);
    for (const QString &name : names) {
        if (!takeListed(listed, name, &result))
            result.names.insert(name, Presence::Absent);
    }
    return result;
}

QString VirtualFileSystem::foldedName(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QHash<QString, VirtualFileSystem::ListedEntry> VirtualFileSystem::listedEntries(const VirtualFileList &listing)
{
    QHash<QString, ListedEntry> listed;
    for (const VirtualFile &entry : listing) {
        QString name = entry.name();
        // "/site/img/" becomes "/site/img", then "img"; a name without a slash is kept whole,
        // since lastIndexOf() gives -1 and the cut starts at 0.
        if (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        // A file met under a folded name counts before a folder.
        ListedEntry &known = listed[foldedName(name)];
        // A new key starts as Absent, so its first entry is stored; a later file replaces a
        // folder, but nothing replaces a file.
        if (known.presence != Presence::File)
            known = {entry.isDir() ? Presence::Folder : Presence::File, name, entry.isDir() ? -1 : entry.size()};
    }
    return listed;
}

bool VirtualFileSystem::takeListed(const QHash<QString, ListedEntry> &listed, const QString &name,
                                   FolderPresence *result)
{
    const auto found = listed.constFind(foldedName(name));
    if (found == listed.constEnd())
        return false;
    result->names.insert(name, found->presence);
    // Folders carry -1 and get no size; an empty file's 0 is recorded.
    if (found->size >= 0)
        result->sizes.insert(name, found->size);
    if (found->name != name)
        result->listedAs.insert(name, found->name);
    return true;
}

#include "moc_VirtualFileSystem.cpp"
