#include "model/sync/KeptTargetRecords.h"

#include "model/sync/WebSiteSynchronizationStatus.h"

#include "core/general/ReleasedElsewhere.h"

#include <QFile>
#include <QMutexLocker>

#include <sys/stat.h>

namespace {

// The file as it stands: its device, inode, size and times to the
// nanosecond; empty without a plain file there. A file replaced by a rename
// (as every record is written) is another inode.
QByteArray fileIdentity(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    return QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' '
           + QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(info.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(info.st_ctim.tv_sec))
           + '.' + QByteArray::number(qint64(info.st_ctim.tv_nsec));
}

// Whether a text comes back from the record's XML as it went in: characters
// XML cannot hold are not written.
bool survivesXml(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}

} // namespace

bool KeptTargetRecords::load(const QString &path, WebSiteSynchronizationStatus &state) const
{
    const QByteArray file = fileIdentity(path);
    if (file.isEmpty())
        return false;
    QMutexLocker locker(&m_mutex);
    const auto kept = m_records.constFind(path);
    if (kept == m_records.constEnd() || kept->file != file)
        return false;
    state.copyElementsFrom(kept->elements, kept->folderCounts);
    state.setProjectModificationId(kept->modificationId);
    return true;
}

void KeptTargetRecords::keepRead(const QString &path, const WebSiteSynchronizationStatus &state)
{
    keep(path, state);
}

void KeptTargetRecords::keepWritten(const QString &path, const WebSiteSynchronizationStatus &state)
{
    // What reading the file gives: its present elements under their own
    // names, each counted in its folder, in the order the file lists them.
    WebSiteSynchronizationStatus read;
    read.setProjectModificationId(state.projectModificationId());
    if (!survivesXml(state.projectModificationId())) {
        forget(path);
        return;
    }
    for (const SynchroElement &element : state.elements()) {
        if (!element.isPresent())
            continue;
        if (!survivesXml(element.name()) || !survivesXml(element.id())) {
            forget(path);
            return;
        }
        read.insertElement(element.name(), SynchroElement(element.name(), element.id()));
    }
    keep(path, read);
}

void KeptTargetRecords::keep(const QString &path, const WebSiteSynchronizationStatus &state)
{
    Kept kept;
    kept.file = fileIdentity(path);
    if (kept.file.isEmpty()) {
        forget(path);
        return;
    }
    kept.modificationId = state.projectModificationId();
    kept.elements = state.elements();
    kept.folderCounts = state.folderCounts();
    QMutexLocker locker(&m_mutex);
    m_records.insert(path, std::move(kept));
}

void KeptTargetRecords::forget(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_records.remove(path);
}

void KeptTargetRecords::clear()
{
    // Emptied as a site closes, on the interface thread: a record holds an
    // entry per file published, and destroying them here held the window in
    // proportion to the site. Taken whole, they go to a worker.
    auto records = std::make_unique<QHash<QString, Kept>>();
    {
        QMutexLocker locker(&m_mutex);
        records->swap(m_records);
    }
    releaseElsewhere(std::move(records));
}
