#include "project/core/PageFileListing.h"

#include "model/site/OpenSite.h"
#include "project/core/PageFiles.h"
#include "project/core/ProjectContext.h"

#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// What a change to the folder's names sends, and a file written in place
// (whether it still reads as a page is then asked again); the folder
// itself moved or gone ends the watch.
constexpr uint32_t watchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE
                                   | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

// Past so many names to ask about again, a kept list is dropped: the
// names are then all asked about, once, and the set stays small.
constexpr qsizetype mostChangedNames = 1024;

bool isPageName(const QString &name)
{
    return !name.startsWith(QLatin1Char('.'))
           && (name.endsWith(QLatin1String(".wpml"), Qt::CaseInsensitive)
               || name.endsWith(QLatin1String(".wtml"), Qt::CaseInsensitive));
}

} // namespace

PageFileListing::PageFileListing() = default;

PageFileListing::~PageFileListing()
{
    if (m_watch >= 0)
        ::close(m_watch);
}

void PageFileListing::forget()
{
    if (m_watch >= 0)
        ::close(m_watch);
    m_watch = -1;
    m_folder.clear();
    m_names.clear();
    m_kept = false;
    ++m_version;
    for (KeptReadable &readable : m_readable)
        readable = KeptReadable();
}

void PageFileListing::touch(const QString &name)
{
    ++m_version;
    for (KeptReadable &readable : m_readable) {
        if (!readable.kept)
            continue;
        readable.changed.insert(name);
        if (readable.changed.size() > mostChangedNames)
            readable = KeptReadable();
    }
}

bool PageFileListing::listAndWatch(const QString &folder)
{
    forget();
    // The watch starts before the listing: a name that comes or goes
    // meanwhile is both listed (or not) and queued, and applying it again
    // changes nothing.
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch < 0)
        return false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat watched{};
    if (::stat(path.constData(), &watched) != 0) {
        forget();
        return false;
    }
    if (::inotify_add_watch(m_watch, path.constData(), watchedEvents) < 0) {
        forget();
        return false;
    }
    // The folder listed is the one watched: the same before the watch and
    // once open.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    struct stat opened{};
    if (descriptor < 0 || ::fstat(descriptor, &opened) != 0 || opened.st_dev != watched.st_dev
        || opened.st_ino != watched.st_ino) {
        if (descriptor >= 0)
            ::close(descriptor);
        forget();
        return false;
    }
    DIR *directory = ::fdopendir(descriptor);
    if (!directory) {
        ::close(descriptor);
        forget();
        return false;
    }
    QStringList names;
    bool links = false;
    while (const dirent *entry = ::readdir(directory)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isPageName(name))
            continue;
        if (entry->d_type != DT_REG) {
            // A link's target can come or go without a word in this folder.
            if (entry->d_type != DT_DIR)
                links = true;
            continue;
        }
        names.append(name);
    }
    ::closedir(directory);
    if (links) {
        forget();
        return false;
    }
    names.sort();
    m_device = quint64(watched.st_dev);
    m_inode = quint64(watched.st_ino);
    m_folder = folder;
    m_names = std::move(names);
    m_kept = true;
    return true;
}

bool PageFileListing::applyEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_watch, buffer, sizeof buffer);
        if (length < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        if (length == 0)
            return false;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event)) + event->len;
            if (event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))
                return false;
            if (event->len == 0)
                continue;
            const QString name = QFile::decodeName(event->name);
            if (!isPageName(name))
                continue;
            touch(name);
            if (event->mask & IN_CLOSE_WRITE)
                continue;
            const auto place = std::lower_bound(m_names.begin(), m_names.end(), name);
            const bool listed = place != m_names.end() && *place == name;
            if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
                if (listed)
                    m_names.erase(place);
                continue;
            }
            if (event->mask & IN_ISDIR)
                continue;
            // Created or moved in: a plain file is a page file; a link is
            // listed at each ask from now on (see listAndWatch).
            const QFileInfo info(m_folder + name);
            if (info.isSymLink())
                return false;
            if (!listed && info.exists())
                m_names.insert(place, name);
        }
    }
}

bool PageFileListing::isWatchedFolder() const
{
    struct stat now{};
    return ::stat(QFile::encodeName(m_folder).constData(), &now) == 0 && quint64(now.st_dev) == m_device
           && quint64(now.st_ino) == m_inode;
}

QStringList PageFileListing::namesLocked(const ProjectContext &context, int mask, bool *kept)
{
    const QString folder = context.folder().isEmpty() ? QString() : context.pagesFolder();
    *kept = m_kept && folder == m_folder && isWatchedFolder() && applyEvents();
    if (!*kept && !folder.isEmpty() && QFileInfo(folder).isDir())
        *kept = listAndWatch(folder);
    if (!*kept) {
        forget();
        return pageFileIds(context, mask);
    }
    const bool pages = mask & OpenSite::Pages;
    const bool models = mask & OpenSite::Templates;
    if (pages && models)
        return m_names;
    QStringList ids;
    for (const QString &name : std::as_const(m_names)) {
        const bool page = name.endsWith(QLatin1String(".wpml"), Qt::CaseInsensitive);
        if (page ? pages : models)
            ids.append(name);
    }
    return ids;
}

QStringList PageFileListing::ids(const ProjectContext &context, int mask)
{
    QMutexLocker locker(&m_mutex);
    bool kept = false;
    return namesLocked(context, mask, &kept);
}

PageFileListing::Readable PageFileListing::readable(const ProjectContext &context, int mask)
{
    QMutexLocker locker(&m_mutex);
    Readable readable;
    bool kept = false;
    readable.names = namesLocked(context, mask, &kept);
    readable.version = m_version;
    const KeptReadable &slot = m_readable[mask & 3];
    if (kept && slot.kept) {
        readable.kept = slot.ids;
        readable.changed = QStringList(slot.changed.cbegin(), slot.changed.cend());
    }
    return readable;
}

void PageFileListing::keepReadable(int mask, quint64 version, const QStringList &ids, bool allRead)
{
    QMutexLocker locker(&m_mutex);
    // Names that came or went since were not asked about: what the slot
    // holds (or nothing) stays.
    if (!m_kept || version != m_version)
        return;
    KeptReadable &slot = m_readable[mask & 3];
    slot = KeptReadable();
    if (!allRead)
        return;
    slot.kept = true;
    slot.ids = ids;
}
