#pragma once

#include <QList>
#include <QString>

// Reads back an archive the backup has just written, before it may replace
// anything. The zip library does not see every failed write (a disk that
// fills during the last bytes leaves a cut end record that the library itself
// still opens), so the check does not trust it alone: the end records are
// parsed here, and every entry is read to its end and compared with what was
// fed into it.
namespace WrittenArchiveCheck {

// One entry as the backup wrote it: its name, and the length and CRC-32 of the
// bytes fed into it.
struct Entry
{
    QString name;
    qint64 size = 0;
    quint32 crc = 0;
};

// Empty when the archive at 'path' holds exactly 'entries', in this order,
// each readable to its end with the size and CRC that were written, behind a
// complete end record that closes the file; otherwise what is wrong.
QString problem(const QString &path, const QList<Entry> &entries);

// The CRC-32 of 'size' bytes, continuing from 'crc' (0 to start).
quint32 crc32(quint32 crc, const char *data, qint64 size);

} // namespace WrittenArchiveCheck
