#pragma once

// The names our writers give what they write before it takes its place, in
// one place: the writers draw their names here, and the sweeps that remove
// what a killed or failed writer left recognise them here. A writer that
// made a name the sweep did not know would leave it for good, and the next
// backup would carry it into every restore.
//
// The kinds:
// - a save's temporary file beside its target: "<name>.pv" + eight
//   hexadecimal digits + "~" (also a swap journal's, ".<site>.swap.pv…~");
// - an unsynced write's: "<name>.part~";
// - a copy's or an archive's, made beside its target as a file or a folder:
//   "." + name + "." + six letters or digits + ".part";
// - a folder replacement's, beside the replaced folder: ".<name>.new-<n>"
//   for the new copy (and the copy a replacement makes before it),
//   ".<name>.old-<n>" for the old one set aside (n in base 36), and the
//   journal ".<name>.swap".
//
// None of them can be a name the program gives a user's file (those never
// start with a dot and never end with "~"), so a sweep can remove them
// wherever it finds them.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TemporaryNames {

// A save's fresh suffix: ".pv" + eight hexadecimal digits + "~".
QByteArray saveSuffix();
// An unsynced write's temporary beside path.
QString unsyncedPartOf(const QString &path);
// A fresh copy's or archive's name beside target (a full path, same folder).
QString partBeside(const QString &target);
// The pattern of what follows the target's name in such a name.
QString partSuffixPattern();
// The template QTemporaryFile turns into such a name ("XXXXXX" drawn by it).
QString partTemplateBeside(const QString &target);
// The folders a replacement of a folder puts beside it.
enum class SwapCopy { New, Old };
// A folder replacement's fresh name beside folderName: just the name, in
// its parent.
QString swapBesideName(const QString &folderName, SwapCopy copy);
// The journal of a replacement of folderName: just the name.
QString swapJournalName(const QString &folderName);

// Whether a name is one of a save's, an unsynced write's or a copy's.
bool isWriteTemporary(const QString &fileName);
// Whether a name is one a replacement of folderName made beside it (its
// new or old copy, or its journal's temporary; not the journal itself).
bool isSwapLeftover(const QString &fileName, const QString &folderName);

// Removes the write temporaries in folder (with recursive, in every folder
// below it too, never following a link): files, and the copies' folders.
// Only for folders nobody writes in at that moment (a site being opened by
// the editor holding its lock). What could not be removed is logged and
// returned.
QStringList removeWriteTemporaries(const QString &folder, bool recursive);

} // namespace TemporaryNames
