/*
 * Shows file sizes as text and creates, compares, copies, counts, lists and removes files and
 * folders on disk. The folder operations read one level through a shared listing helper and call
 * themselves for each sub-folder, testing for links before they go down. Copying a tree hands each
 * file to the single-file copy, which first makes the missing folders of its destination and then
 * writes through the checked save. Nothing is kept between calls, except that folder creation asks
 * the current sync batch, when there is one, for folders it already holds open.
 */
#include "core/files/FileSystemUtil.h"
#include "core/files/CheckedSave.h"

#include "core/general/TextFunctions.h"
#include "core/locale/NumberTexts.h"
#include "core/locale/Translators.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>

#include <sys/stat.h>

namespace {

// The dot entries are dropped by name as well as by the callers' filters: a recursive caller that
// met "." would enter the same folder again, and ".." would take it up into the parent.
QFileInfoList entries(const QString &folder, QDir::Filters filters, QDir::SortFlags sort,
                      const QStringList &nameFilters = QStringList())
{
    QDir dir(folder);
    QFileInfoList list = dir.entryInfoList(nameFilters, filters, sort);
    QFileInfoList kept;
    kept.reserve(list.size());
    for (const QFileInfo &info : std::as_const(list))
        if (info.fileName() != QLatin1String(".") && info.fileName() != QLatin1String(".."))
            kept.append(info);
    return kept;
}

// isDir() looks through a link and answers for its target, so a linked folder passes the first
// test and only the second one rules it out.
bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// True when both paths name the same existing file, through links or not.
bool sameFile(const QString &a, const QString &b)
{
    // stat() follows links, so a link and its target compare equal. Inode numbers are unique only
    // within one file system, hence the device is compared too. A path that can't be read, such as
    // a destination not created yet, makes the answer false.
    struct stat sa;
    struct stat sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

namespace {

const qint64 kilo = 1024;
const qint64 mega = kilo * kilo;
const qint64 giga = mega * kilo;

// Unit index: 0 bytes, 1 kilo, 2 mega, 3 giga.
int unitIndex(qint64 size)
{
    // Each limit still belongs to the smaller unit: 1024 gives unit 0 and is shown as 1024 bytes,
    // 1025 gives unit 1 and is shown as 1.00 kB.
    return size <= kilo ? 0 : size <= mega ? 1 : size <= giga ? 2 : 3;
}

// The catalogue's texts for a size, one per unit: the bytes as a plural
// (a language may name them in words, "octets"), the larger units with the
// number in the text's place, so that a language may put its unit first.
const char *const sizeContext = "FileSizes";
// The NOOP macros only mark the texts for extraction into the catalogues; the translation is
// looked up at each call, in the language asked for.
const char *const bytesText = QT_TRANSLATE_N_NOOP("FileSizes", "%n B");
// Indexed by unitIndex(). The first place is null because bytes take the plural text above, so
// unit 0 must be handled before this table is used.
const char *const unitTexts[4] = {nullptr, QT_TRANSLATE_NOOP("FileSizes", "%1 kB"),
                                  QT_TRANSLATE_NOOP("FileSizes", "%1 MB"), QT_TRANSLATE_NOOP("FileSizes", "%1 GB")};

} // namespace

QString FileSystemUtil::sizeToString(qint64 size)
{
    return sizeToString(size, currentLanguage());
}

QString FileSystemUtil::sizeToString(qint64 size, const QString &languageCode)
{
    const int unit = unitIndex(size);
    // Only sizes up to 1024 come here, so the cast to the int that the plural form takes loses
    // nothing of a file's size.
    if (unit == 0)
        return translateForLanguage(sizeContext, bytesText, languageCode, int(size));
    // Indexed by unit, like unitTexts. For 1572864 bytes the unit is 2 and the divisor 1048576,
    // which gives 1.50 with the two decimals asked for.
    const qint64 divisors[4] = {1, kilo, mega, giga};
    const QString number = numberLocale(languageCode).toString(double(size) / double(divisors[unit]), 'f', 2);
    return translateForLanguage(sizeContext, unitTexts[unit], languageCode).arg(number);
}

bool FileSystemUtil::createPathFolders(const QString &path, QString *error)
{
    const qsizetype lastSlash = path.lastIndexOf(QLatin1Char('/'));
    // The final slash is kept so that the loop below meets the last folder as a level of its own.
    // For "/a/b/c.txt" this is "/a/b/", and the levels tried are "", "/a" and "/a/b".
    const QString folderPart = lastSlash >= 0 ? path.left(lastSlash + 1) : path;
    // Inside a build, the folders its batch reached and keeps open are
    // neither looked at nor made again for each of their files.
    if (CheckedSave::SyncBatch *batch = CheckedSave::currentBatch(); batch && lastSlash > 0) {
        QString why;
        // Three outcomes: a handle means the folder is there; no handle with a reason is a failure
        // passed on to the caller; no handle and no reason falls through to the ordinary check and
        // creation below.
        if (batch->folderHandle(path.left(lastSlash), &why))
            return true;
        if (!why.isEmpty()) {
            if (error)
                *error = why;
            return false;
        }
    }
    if (QFileInfo(folderPart).isDir())
        return true;
    const auto fail = [error](int code, const QString &level) {
        if (error)
            *error = qt_error_string(code) + QStringLiteral(" (") + level + QLatin1Char(')');
        return false;
    };
    // Goes from the top down, since mkdir() makes one level at a time and needs the parent to
    // exist. The empty level before a leading slash is skipped.
    for (qsizetype i = folderPart.indexOf(QLatin1Char('/')); i >= 0; i = folderPart.indexOf(QLatin1Char('/'), i + 1)) {
        const QString level = folderPart.left(i);
        if (level.isEmpty() || QFileInfo(level).isDir())
            continue;
        // The process's umask takes its bits away from 0777, so new folders get the user's usual
        // permissions.
        if (::mkdir(QFile::encodeName(level).constData(), 0777) == 0)
            continue;
        // Made meanwhile by another writer: as good as made here.
        const int code = errno;
        // The error code was copied before this test because QFileInfo makes system calls of its
        // own, which may overwrite errno.
        if (code == EEXIST && QFileInfo(level).isDir())
            continue;
        // A file standing where a folder is needed.
        return fail(code == EEXIST ? ENOTDIR : code, level);
    }
    return true;
}

bool FileSystemUtil::equalFiles(const QString &first, const QString &second)
{
    QFile a(first);
    if (!a.open(QIODevice::ReadOnly)) {
        qDebug() << "FileSystemUtil::equalFiles(error):" << first;
        return false;
    }
    QFile b(second);
    if (!b.open(QIODevice::ReadOnly)) {
        qDebug() << "FileSystemUtil::equalFiles(error):" << second;
        return false;
    }
    // Compared piece by piece: resources can be far larger than memory allows.
    const qint64 chunk = 256 * 1024;
    for (;;) {
        const QByteArray pa = a.read(chunk);
        const QByteArray pb = b.read(chunk);
        // A difference in length shows here too, as the shorter file gives a shorter or empty
        // piece.
        if (pa != pb)
            return false;
        // Both pieces are empty here. read() gives an empty array at the end of the file but also
        // on an error, so atEnd() must confirm that both files were read through before they are
        // called equal.
        if (pa.isEmpty())
            return a.atEnd() && b.atEnd();
    }
}

bool FileSystemUtil::fileChecksum(const QString &path, quint16 &checksum)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reached only once the file is open; until then the caller's value is left as it was.
    checksum = qChecksum(file.readAll());
    return true;
}

bool FileSystemUtil::copyFile(const QString &source, const QString &destination)
{
    QString target = destination;
    // The name must be added before the folders are made and the files compared, as both steps
    // work on the final path.
    if (target.endsWith(QLatin1Char('/')))
        target += QFileInfo(source).fileName();
    if (!createPathFolders(target))
        return false;
    // Copying onto itself would destroy the only copy.
    if (sameFile(source, target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A destination that is a link is replaced, not written through.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return false;
    CheckedSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        // A negative count is a read error and zero is the end of the file. Taking the first for
        // the second would commit a truncated copy as if it were whole.
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        // Fewer bytes accepted than given, as on a full disk, abandons the copy instead of
        // committing it.
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    out.setPermissions(in.permissions());
    return CheckedSave::commit(out);
}

QString FileSystemUtil::uniqueFileName(const QString &folder, const QString &baseName, const QString &extension,
                                       const QStringList *reserved)
{
    QStringList taken;
    QDir dir(folder);
    const QStringList names =
        dir.entryList(QStringList{QStringLiteral("*.") + extension}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Only names that begin with the base can clash with a candidate, so the others are left out
    // of the list.
    for (const QString &name : names)
        if (name.startsWith(baseName))
            taken.append(name);
    if (reserved)
        for (const QString &name : *reserved)
            if (name.startsWith(baseName))
                taken.append(name);
    // The leading "::" calls the free function that picks the name; without it the lookup would
    // stop at this class's own member of the same name.
    return ::uniqueFileName(taken, baseName, extension);
}

int FileSystemUtil::removeFiles(const QString &folder, const QString &nameFilter, bool recursive)
{
    const QString clean = QDir::cleanPath(folder);
    int removed = 0;
    // The name filter holds for folders as well as files: with "*.tmp", a sub-folder "old.tmp" is
    // entered while "cache" is passed over, along with the .tmp files in it.
    const QFileInfoList list = entries(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                       QDir::Name | QDir::IgnoreCase, QStringList{nameFilter});
    for (const QFileInfo &info : list) {
        if (info.isDir()) {
            // A linked folder is never entered.
            if (recursive && !info.isSymLink())
                removed += removeFiles(clean + QLatin1Char('/') + info.fileName(), nameFilter, true);
            continue;
        }
        // A link to a file comes here as well, and remove() takes away the link itself. Only
        // removals that succeed are counted.
        if (QFile::remove(clean + QLatin1Char('/') + info.fileName()))
            ++removed;
    }
    return removed;
}

bool FileSystemUtil::isFolderEmpty(const QString &folder)
{
    // Hidden entries count as content. A folder that doesn't exist lists nothing and is therefore
    // reported as empty.
    return entries(folder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name)
        .isEmpty();
}

int FileSystemUtil::removeEmptyFolders(const QString &folder, bool recursive)
{
    int removed = 0;
    // Sub-folders go first, so that a folder holding nothing but empty folders is empty by the
    // time it is tested itself. With a/b/c and no files, c, b and a are removed in that order and
    // the result is 3.
    if (recursive) {
        const QFileInfoList list = entries(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &info : list)
            if (isRealFolder(info))
                removed += removeEmptyFolders(info.absoluteFilePath(), true);
    }
    const QFileInfo self(folder);
    // rmdir() refuses a folder that still holds something, so an entry that the emptiness test did
    // not list is not lost; the folder just stays and is not counted.
    if (self.isDir() && !self.isSymLink() && isFolderEmpty(folder) && QDir().rmdir(folder))
        ++removed;
    return removed;
}

bool FileSystemUtil::copyFolder(const QString &source, const QString &destination, const QString &folderFilter)
{
    const QString from = QDir::cleanPath(source);
    const QString to = QDir::cleanPath(destination);
    // A copy into the folder itself or one of its sub-folders would copy its
    // own output again at every level and never end.
    const QString fromReal = QFileInfo(from).canonicalFilePath();
    if (!fromReal.isEmpty()) {
        const QString toReal = QFileInfo(to).canonicalFilePath();
        const QString toResolved = toReal.isEmpty() ? to : toReal;
        // The slash added to the source keeps a sibling with a longer name from counting as
        // inside: "/a/bc" begins with "/a/b" but not with "/a/b/".
        if (toResolved == fromReal || toResolved.startsWith(fromReal + QLatin1Char('/')))
            return false;
    }
    if (!QFileInfo::exists(to))
        QDir().mkpath(to);
    QRegularExpression filter;
    if (!folderFilter.isEmpty())
        filter.setPattern(QRegularExpression::wildcardToRegularExpression(folderFilter));
    // A failure is remembered but doesn't stop the loop, so the remaining entries are still copied
    // and false means that at least one was not.
    bool ok = true;
    const QFileInfoList list =
        entries(from, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &info : list) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir()) {
            if (info.isSymLink())
                continue; // never followed: a link may loop or lead out of the tree
            // The filter is tested on folder names only, at every level; files are copied whatever
            // their name. A folder left out this way is not a failure.
            if (!folderFilter.isEmpty() && !filter.match(info.fileName()).hasMatch())
                continue;
            if (!QFileInfo(target).isDir())
                QDir().mkdir(target);
            if (!copyFolder(info.absoluteFilePath(), target, folderFilter))
                ok = false;
        } else if (!copyFile(info.absoluteFilePath(), target)) {
            ok = false;
        }
    }
    return ok;
}

bool FileSystemUtil::removeFolder(const QString &folder, bool recursive)
{
    const QFileInfo self(folder);
    // A link to a folder is removed as a link; its target is not touched.
    if (self.isSymLink())
        return QFile::remove(folder);
    // A folder that is already gone counts as removed, so the call can be repeated.
    if (!self.exists())
        return true;
    bool ok = true;
    // Hidden and System bring in dot files, broken links and special files; left unlisted, they
    // would make the final rmdir() fail without having been dealt with.
    const QFileInfoList list = entries(folder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &info : list) {
        const QString path = info.absoluteFilePath();
        // Must come before isDir(), which is true for a link to a folder: the recursion is meant
        // for real folders only.
        if (info.isSymLink()) {
            if (!QFile::remove(path))
                ok = false;
        } else if (info.isDir()) {
            // Without recursive, a sub-folder is left alone, and the rmdir() at the end then fails
            // and makes the result false.
            if (recursive && !removeFolder(path, true))
                ok = false;
        } else if (info.isFile()) {
            if (!QFile::remove(path))
                ok = false;
        } else {
            // Neither link, folder nor regular file, such as a socket or a pipe: it is left in
            // place and the call reports failure.
            ok = false;
        }
    }
    if (!QDir().rmdir(folder))
        ok = false;
    return ok;
}

int FileSystemUtil::countReadOnlyFiles(const QString &folder, bool recursive, bool makeWritable)
{
    if (!QFileInfo(folder).isDir())
        return 0;
    int count = 0;
    const QString base = withSlash(folder);
    const QFileInfoList list = entries(base, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : list) {
        if (info.isSymLink())
            continue; // a link's target lies elsewhere; its permissions are not ours to change
        if (info.isDir()) {
            if (recursive)
                count += countReadOnlyFiles(base + info.fileName(), true, makeWritable);
            continue;
        }
        // The owner's write bit is what makes a file read-only here; the
        // fix gives it back to the owner only, never to everybody.
        if (info.permission(QFileDevice::WriteOwner))
            continue;
        // The count depends on the mode. With three read-only files of which one can't be changed,
        // the result is 3 without makeWritable and 1 with it.
        if (!makeWritable) {
            ++count;
            continue;
        }
        QFile file(base + info.fileName());
        if (!file.setPermissions(file.permissions() | QFileDevice::WriteOwner))
            ++count;
    }
    return count;
}

int FileSystemUtil::listFiles(const QString &folder, QStringList &files, bool recursive,
                              const QRegularExpression *folderFilter, const QString &prefix)
{
    if (!QFileInfo(folder).isDir())
        return 0;
    QRegularExpression whole;
    // Anchored so that the pattern must match the whole folder name: "img" lets in "img" but not
    // "img2". The caller's pattern options are carried over.
    if (folderFilter)
        whole = QRegularExpression(QRegularExpression::anchoredPattern(folderFilter->pattern()),
                                   folderFilter->patternOptions());
    int count = 0;
    const QString base = withSlash(folder);
    const QFileInfoList list = entries(base, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : list) {
        if (info.isDir()) {
            // Only links to folders are skipped; a link to a file is listed like a file.
            if (info.isSymLink())
                continue;
            if (folderFilter && !whole.match(info.fileName()).hasMatch())
                continue;
            // The prefix grows with each level while the base path moves down: "a.png" in
            // sub-folder "img" is appended as "img/a.png" when the first prefix is empty.
            if (recursive)
                count += listFiles(base + info.fileName(), files, true, folderFilter,
                                   prefix + info.fileName() + QLatin1Char('/'));
            continue;
        }
        // Names are added after what the list already holds, so the number returned covers this
        // call's files and not the whole list.
        files.append(prefix + info.fileName());
        ++count;
    }
    return count;
}

#include "moc_FileSystemUtil.cpp"
