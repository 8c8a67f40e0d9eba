#pragma once

#include <QString>
#include <QStringList>

// A translation package: one zip archive per language holding that
// language's working copies, each entry named by the file's name alone,
// deflated at the default level. Nothing reads a package back.

inline constexpr char translationPackagePattern[] = "translation_*.zip";

struct TranslationPackageResult
{
    int entries = 0;     // entries written; 0: no archive is left behind
    QString error;       // where and what failed; empty on success
};

// Builds the archive at zipPath from the files, in order, replacing an older
// archive only once the new one is complete. A file that cannot be read is
// left out and reported; an archive without entries is not kept.
TranslationPackageResult buildTranslationPackage(const QString &zipPath, const QStringList &files);
