#pragma once

// The changes of an output folder's publication state since its file was
// last written whole, kept in a journal file beside it.
//
// After a build that changed a few files, writing the whole state again
// would cost what the whole site costs; the build appends what changed
// instead, as one batch, and writes the state file whole again only once
// the journal has grown to a part of the state file's size. The state file
// itself keeps its format, so that what an older version wrote (or reads)
// stays readable: a reader that knows no journal reads an older state,
// which only makes it build again what changed since.
//
// The journal names the state file it extends by the digest of its bytes:
// a journal beside a state file written since by anyone else is ignored.
// Each batch ends with a line that counts its records; a batch cut short
// (a build interrupted while appending) is ignored with whatever follows it.
//
// Format (UTF-8 lines; names and ids percent-encoded, so that no blank,
// line end or control character of theirs can break a line):
//   pavoline-state-journal 1 <hexadecimal SHA-1 of the state file>
//   s <name> <id>        the element is present with that id
//   r <name>             the element is gone
//   end <records>        the batch above is complete

#include <QByteArray>
#include <QList>
#include <QString>

namespace StateJournal {

struct Change
{
    QString name;
    QString id;
    bool removed = false;
    bool operator==(const Change &other) const = default;
};

// The journal beside a state file: only the output folder's state file
// ("quorvel_synchronization.xml") has one; empty for any other path.
QString pathFor(const QString &statePath);

// The digest a journal names the state file's bytes by.
QByteArray digestOf(const QByteArray &stateBytes);

// The changes of every complete batch of the journal's bytes, in order,
// when the journal extends the state file of that digest; nothing (an
// empty list) otherwise.
QList<Change> read(const QByteArray &journalBytes, const QByteArray &stateDigest);

// The bytes of one batch; with the header first when start is set.
QByteArray batch(const QList<Change> &changes, const QByteArray &stateDigest, bool start);

// Appends the batch to the journal at path (started afresh, header first,
// when start is set), waiting for the disk; false with the reason when it
// could not be written whole.
bool append(const QString &path, const QByteArray &bytes, bool start, QString *error = nullptr);

} // namespace StateJournal
