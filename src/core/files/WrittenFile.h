// What a file was last written with (or read from, when it was read whole),
// so that a save that would write the same bytes again leaves the file alone: a synced write of a file that
// grows with the site (the project file lists every page of the sitemap)
// is the slowest part of a save that changed nothing in it. A file changed
// or replaced since (another size or modification time) is written again.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QString>

class WrittenFile
{
public:
    // The file at path holds these bytes, as written last.
    bool holds(const QString &path, const QByteArray &bytes) const
    {
        if (m_path.isEmpty() || path != m_path || bytes != m_bytes)
            return false;
        const QFileInfo info(path);
        return info.exists() && info.size() == m_size && info.lastModified() == m_modified;
    }
    void record(const QString &path, const QByteArray &bytes)
    {
        const QFileInfo info(path);
        m_path = path;
        m_bytes = bytes;
        m_size = info.size();
        m_modified = info.lastModified();
    }
    void clear() { *this = WrittenFile(); }

private:
    QString m_path;
    QByteArray m_bytes;
    qint64 m_size = -1;
    QDateTime m_modified;
};

// The same record shared by the thread that asks for writes and the worker
// that makes them. The worker compares and records as it writes, so a write
// asked before the previous one's outcome came back compares with what the
// file holds, not with what it held before: whether the file is written
// again never depends on how soon an outcome reaches the asking thread.
class SharedWrittenFile
{
public:
    bool holds(const QString &path, const QByteArray &bytes) const
    {
        const QMutexLocker lock(&m_lock);
        return m_file.holds(path, bytes);
    }
    void record(const QString &path, const QByteArray &bytes)
    {
        const QMutexLocker lock(&m_lock);
        m_file.record(path, bytes);
    }

private:
    mutable QMutex m_lock;
    WrittenFile m_file;
};
