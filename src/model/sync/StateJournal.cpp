/*
 * Encodes changes to a publication state as counted text batches and decodes them again. batch()
 * makes the bytes that append() puts on disk, and read() gives them back only for the state file
 * whose digest stands in the first line. A journal therefore has to begin with a batch made and
 * appended with start set, carrying the digest of the state file it extends.
 */
#include "model/sync/StateJournal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

namespace {

const QByteArray header = QByteArrayLiteral("pavoline-state-journal 1 ");
const QLatin1String stateFileName("quorvel_synchronization.xml");
const QLatin1String journalFileName("quorvel_synchronization.journal");

QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString decoded(const QByteArray &text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

} // namespace

namespace StateJournal {

QString pathFor(const QString &statePath)
{
    if (QFileInfo(statePath).fileName() != stateFileName)
        return QString();
    // The name matched above ends the path, so cutting its length leaves the folder with its
    // slash: "out/quorvel_synchronization.xml" gives "out/quorvel_synchronization.journal".
    return statePath.left(statePath.size() - stateFileName.size()) + journalFileName;
}

QByteArray digestOf(const QByteArray &stateBytes)
{
    return QCryptographicHash::hash(stateBytes, QCryptographicHash::Sha1).toHex();
}

QList<Change> read(const QByteArray &journalBytes, const QByteArray &stateDigest)
{
    QList<Change> changes;
    const qsizetype firstEnd = journalBytes.indexOf('\n');
    if (firstEnd < 0 || stateDigest.isEmpty() || journalBytes.left(firstEnd) != header + stateDigest)
        return changes;
    // Records wait here until their end line confirms them, so a break below drops the unfinished
    // batch yet keeps the earlier ones.
    QList<Change> pending;
    qsizetype at = firstEnd + 1;
    while (at < journalBytes.size()) {
        const qsizetype end = journalBytes.indexOf('\n', at);
        // A last line without its end was cut while it was written.
        if (end < 0)
            break;
        // split() keeps empty fields, so a record with an empty id ("s name " with its trailing
        // blank) still has three.
        const QList<QByteArray> fields = journalBytes.mid(at, end - at).split(' ');
        at = end + 1;
        const QByteArray &kind = fields.first();
        if (kind == "s" && fields.size() == 3) {
            pending.append({decoded(fields.at(1)), decoded(fields.at(2)), false});
        } else if (kind == "r" && fields.size() == 2) {
            pending.append({decoded(fields.at(1)), QString(), true});
        } else if (kind == "end" && fields.size() == 2) {
            bool number = false;
            // A count that is no number converts to 0 and would match a batch without records,
            // hence the second test.
            if (fields.at(1).toLongLong(&number) != pending.size() || !number)
                break;
            changes.append(pending);
            pending.clear();
        } else {
            // Not a line of ours: nothing after it is believed.
            break;
        }
    }
    return changes;
}

QByteArray batch(const QList<Change> &changes, const QByteArray &stateDigest, bool start)
{
    QByteArray bytes;
    if (start)
        bytes += header + stateDigest + '\n';
    for (const Change &change : changes) {
        if (change.removed)
            bytes += "r " + encoded(change.name) + '\n';
        else
            bytes += "s " + encoded(change.name) + ' ' + encoded(change.id) + '\n';
    }
    bytes += "end " + QByteArray::number(changes.size()) + '\n';
    return bytes;
}

bool append(const QString &path, const QByteArray &bytes, bool start, QString *error)
{
    QFile file(path);
    const QIODevice::OpenMode mode = start ? QIODevice::WriteOnly | QIODevice::Truncate
                                           : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(mode)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 before = file.size();
    // The order matters: flush() hands Qt's buffer to the system, and fdatasync() can only wait
    // for what the system already holds.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0
        || file.size() != before + bytes.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace StateJournal
