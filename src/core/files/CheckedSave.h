#pragma once

// Commits of save files that are believed only when the disk holds every
// byte. QSaveFile::commit() can return true after a short final write (a
// full disk, a file-size limit), which would leave a cut file in place of
// the good one and let it be recorded as written. Here the file is flushed,
// its size on the disk compared with what was written before and after the
// rename, and a file found short is removed, so that nothing takes it for
// the real one and the next attempt writes it again.

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace CheckedSave {

// Commits the open save file; false (the file cancelled, or removed when
// found short after the rename) unless all the bytes written to it are there.
bool commit(QSaveFile &file);

// Writes bytes as the whole file path, atomically and checked as above;
// missing folders are made. False for an empty path.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace CheckedSave
