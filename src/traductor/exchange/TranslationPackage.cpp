/*
 * Packs files into a zip that grows under a temporary name and takes its final name only after it
 * has been closed without error. buildTranslationPackage hands each path to addFileToZip, and a
 * file that fails does not stop the others. With three files of which the second cannot be opened,
 * the result has two entries and that file's error, so a non-empty error does not mean that no
 * archive was written.
 */
#include "traductor/exchange/TranslationPackage.h"

#include <QFile>
#include <QFileInfo>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

static bool addFileToZip(const QFileInfo &file, QuaZip &zip, QString *error)
{
    QFile input(file.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("zipFile:iFile.open()");
        return false;
    }
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(file.fileName(), file.absoluteFilePath()))) {
        *error = QStringLiteral("zipFile:zFile.open():\n%1").arg(entry.getZipError());
        return false;
    }
    // Buffered copy: a working copy fits in memory many times over.
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(64 * 1024);
        // An empty chunk counts as a failure only together with a read error; the check after the
        // loop reports it.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            break;
        if (entry.write(chunk) != chunk.size())
            break;
    }
    if (entry.getZipError() != 0 || input.error() != QFileDevice::NoError) {
        *error = QStringLiteral("zipFile:zFile.write():\n%1").arg(entry.getZipError());
        entry.close();
        return false;
    }
    entry.close();
    // Closing finishes the entry and can fail by itself, so the state is read again.
    if (entry.getZipError() != 0) {
        *error = QStringLiteral("zipFile:zFile.close():\n%1").arg(entry.getZipError());
        return false;
    }
    return true;
}

TranslationPackageResult buildTranslationPackage(const QString &zipPath, const QStringList &files)
{
    TranslationPackageResult result;
    const QString partPath = zipPath + QLatin1String(".part");
    QFile::remove(partPath);
    QuaZip zip(partPath);
    if (!zip.open(QuaZip::mdCreate)) {
        result.error = QStringLiteral("mZip.open( mdCreate ):\n%1").arg(zip.getZipError());
        return result;
    }
    for (const QString &path : files) {
        QString error;
        if (addFileToZip(QFileInfo(path), zip, &error))
            ++result.entries;
        else if (result.error.isEmpty())
            result.error = error;
    }
    zip.close();
    // A failed close spoils the whole archive: its error replaces any kept from a single file, and
    // no entry counts.
    if (zip.getZipError() != 0) {
        result.error = QStringLiteral("mZip.close():\n%1").arg(zip.getZipError());
        QFile::remove(partPath);
        result.entries = 0;
        return result;
    }
    // QFile::rename does not overwrite, so the target name must be free first.
    QFile::remove(zipPath);
    if (result.entries == 0) {
        QFile::remove(partPath);
        return result;
    }
    if (!QFile::rename(partPath, zipPath)) {
        result.error = QStringLiteral("Cannot rename %1 to %2").arg(partPath, zipPath);
        QFile::remove(partPath);
        result.entries = 0;
    }
    return result;
}
