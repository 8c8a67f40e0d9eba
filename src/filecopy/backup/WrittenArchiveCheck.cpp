/*
 * Checks that a written zip archive holds the entries it is expected to hold. problem() first
 * reads the end records from the raw file, without the zip library, to see that the archive is
 * closed properly and that its central directory lies where they say. It then opens the archive
 * with QuaZip, compares name, size and CRC of the entries in order and reads their data back. An
 * empty string means that no problem was found; otherwise the text names the first one.
 */
#include "filecopy/backup/WrittenArchiveCheck.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QFile>

#include <algorithm>

#include <zlib.h>

namespace {

// Compared as little-endian numbers: 0x02014b50 stands in the file as the bytes 50 4b 01 02.
constexpr quint32 CentralHeaderSignature = 0x02014b50;
constexpr quint32 EndRecordSignature = 0x06054b50;
constexpr quint32 Zip64EndRecordSignature = 0x06064b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
// Covers the fixed part of the record, which ends with the two-byte comment length at offset 20.
constexpr qint64 EndRecordSize = 22;
constexpr qint64 Zip64LocatorSize = 20;
constexpr qint64 Zip64EndRecordSize = 56;

// A little-endian field of 'width' bytes at 'at'.
quint64 littleEndianField(const QByteArray &bytes, int at, int width)
{
    // Starts with the last byte, the most significant one: 50 4b 05 06 gives 0x06054b50.
    quint64 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | uchar(bytes.at(at + i));
    return value;
}

QByteArray readAt(QFile &file, qint64 offset, qint64 size)
{
    // A negative offset comes from a file shorter than the record, as in 10 - 22 = -12. The result
    // may be empty or short, so callers compare its size before they read fields.
    if (offset < 0 || !file.seek(offset))
        return {};
    return file.read(size);
}

// What the end records say about the central directory.
struct CentralDirectory
{
    quint64 entries = 0;
    quint64 size = 0;
    quint64 offset = 0;
    qint64 end = 0; // where the records after it begin
};

// The backup writes no archive comment, so the last record must close the
// file exactly; a zip64 archive has its own records just before it.
QString readEndRecords(QFile &file, CentralDirectory &directory)
{
    const qint64 fileSize = file.size();
    const qint64 endAt = fileSize - EndRecordSize;
    const QByteArray end = readAt(file, endAt, EndRecordSize);
    if (end.size() != EndRecordSize || littleEndianField(end, 0, 4) != EndRecordSignature)
        return QStringLiteral("the end record is missing");
    if (littleEndianField(end, 4, 2) != 0 || littleEndianField(end, 6, 2) != 0)
        return QStringLiteral("the end record names another disk");
    if (littleEndianField(end, 20, 2) != 0)
        return QStringLiteral("the end record does not close the archive");
    directory.entries = littleEndianField(end, 10, 2);
    directory.size = littleEndianField(end, 12, 4);
    directory.offset = littleEndianField(end, 16, 4);
    directory.end = endAt;

    const QByteArray locator = readAt(file, endAt - Zip64LocatorSize, Zip64LocatorSize);
    if (locator.size() != Zip64LocatorSize || littleEndianField(locator, 0, 4) != Zip64LocatorSignature) {
        // A field filled with ones refers the reader to the zip64 record, so without a locator its
        // real value is unknown.
        if (directory.entries == 0xffff || directory.size == 0xffffffff || directory.offset == 0xffffffff)
            return QStringLiteral("the zip64 end record is missing");
        return {};
    }
    const quint64 recordAt = littleEndianField(locator, 8, 8);
    const qint64 locatorAt = endAt - Zip64LocatorSize;
    // The first test keeps the subtraction from going negative and turning into a huge unsigned
    // number. With the locator at 100, the record may begin at 44 at the latest.
    if (locatorAt < Zip64EndRecordSize || recordAt > quint64(locatorAt - Zip64EndRecordSize))
        return QStringLiteral("the zip64 locator points outside the archive");
    const QByteArray record = readAt(file, qint64(recordAt), Zip64EndRecordSize);
    if (record.size() != Zip64EndRecordSize || littleEndianField(record, 0, 4) != Zip64EndRecordSignature)
        return QStringLiteral("the zip64 end record is missing");
    // The stored length leaves out the signature and the length field itself, 4 + 8 = 12 bytes: a
    // record of 56 bytes that ends at the locator says 44.
    if (littleEndianField(record, 4, 8) != quint64(locatorAt) - recordAt - 12)
        return QStringLiteral("the zip64 end record has a wrong length");
    directory.entries = littleEndianField(record, 32, 8);
    directory.size = littleEndianField(record, 40, 8);
    directory.offset = littleEndianField(record, 48, 8);
    // In a zip64 archive the directory has to end at this record, not at the last one.
    directory.end = qint64(recordAt);
    return {};
}

QString endRecordsProblem(const QString &path, qsizetype expectedEntries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened: %1").arg(file.errorString());
    CentralDirectory directory;
    const QString problem = readEndRecords(file, directory);
    if (!problem.isEmpty())
        return problem;
    if (directory.entries != quint64(expectedEntries))
        return QStringLiteral("the end record counts %1 entries instead of %2")
            .arg(directory.entries)
            .arg(expectedEntries);
    // The offset is tested first, so the unsigned subtraction cannot wrap. A directory at 1000
    // with end records at 1200 has to be 200 bytes long.
    if (directory.offset > quint64(directory.end) || directory.size != quint64(directory.end) - directory.offset)
        return QStringLiteral("the central directory does not end where the end records begin");
    if (expectedEntries > 0) {
        const QByteArray first = readAt(file, qint64(directory.offset), 4);
        if (first.size() != 4 || littleEndianField(first, 0, 4) != CentralHeaderSignature)
            return QStringLiteral("the central directory is missing");
    }
    return {};
}

// Reads the current entry to its end; false when it cannot be read.
bool readEntry(QuaZip &archive, qint64 &size, quint32 &crc)
{
    QuaZipFile entry(&archive);
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    char buffer[4096];
    size = 0;
    crc = 0;
    for (;;) {
        const qint64 got = entry.read(buffer, sizeof buffer);
        if (got < 0) {
            entry.close();
            return false;
        }
        if (got == 0)
            break;
        size += got;
        crc = WrittenArchiveCheck::crc32(crc, buffer, got);
    }
    // Closing an entry read to its end also checks its CRC.
    entry.close();
    return entry.getZipError() == UNZ_OK;
}

QString entriesProblem(const QString &path, const QList<WrittenArchiveCheck::Entry> &entries)
{
    // The zip library cannot open an archive without entries; the end
    // records alone describe it.
    if (entries.isEmpty())
        return {};
    QuaZip archive(path);
    if (!archive.open(QuaZip::mdUnzip))
        return QStringLiteral("cannot be opened for reading: %1").arg(archive.getZipError());
    if (archive.getEntriesCount() != entries.size()) {
        archive.close();
        return QStringLiteral("holds %1 entries instead of %2").arg(archive.getEntriesCount()).arg(entries.size());
    }
    QString problem;
    qsizetype i = 0;
    // Compares by position, so the list has to be in the order of the archive. 'i' counts the
    // entries passed, and the loop ends at the first problem.
    for (bool more = archive.goToFirstFile(); more && problem.isEmpty() && i < entries.size(); more = archive.goToNextFile(), ++i) {
        const WrittenArchiveCheck::Entry &expected = entries.at(i);
        QuaZipFileInfo64 info;
        qint64 size = 0;
        quint32 crc = 0;
        // The cheap tests come first: the data is unpacked only when the name and the stored
        // values agree.
        if (!archive.getCurrentFileInfo(&info) || info.name != expected.name)
            problem = QStringLiteral("entry %1 is not %2").arg(i).arg(expected.name);
        else if (info.crc != expected.crc || info.uncompressedSize != quint64(expected.size))
            problem = QStringLiteral("%1 is not stored as it was written").arg(expected.name);
        else if (!readEntry(archive, size, crc) || size != expected.size || crc != expected.crc)
            problem = QStringLiteral("%1 cannot be read back").arg(expected.name);
    }
    // Listing can also end early through a library error; the error code or a too small 'i' shows
    // it.
    if (problem.isEmpty() && (archive.getZipError() != UNZ_OK || i != entries.size()))
        problem = QStringLiteral("its entries cannot be listed: %1").arg(archive.getZipError());
    archive.close();
    return problem;
}

} // namespace

namespace WrittenArchiveCheck {

QString problem(const QString &path, const QList<Entry> &entries)
{
    QString found = endRecordsProblem(path, entries.size());
    if (found.isEmpty())
        found = entriesProblem(path, entries);
    return found;
}

// Continues a running checksum: start with 0 and pass each result on to the next call, as
// readEntry() does.
quint32 crc32(quint32 crc, const char *data, qint64 size)
{
    while (size > 0) {
        // zlib takes the length as uInt, narrower than qint64, so large data goes in pieces of at
        // most 1 GiB: 3 GiB take three rounds.
        const uInt chunk = uInt(std::min<qint64>(size, 1 << 30));
        // The leading '::' selects zlib's function; without it the name would mean this one.
        crc = quint32(::crc32(uLong(crc), reinterpret_cast<const Bytef *>(data), chunk));
        data += chunk;
        size -= chunk;
    }
    return crc;
}

} // namespace WrittenArchiveCheck
