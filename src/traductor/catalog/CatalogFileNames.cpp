/*
 * Turns a language code into a catalogue file name and finds the code again in a file's name,
 * through the pattern when it is known and through the name's underscores when it is not.
 */
#include "traductor/catalog/CatalogFileNames.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

QString catalogFileName(const QString &pattern, const QString &code)
{
    QString name = pattern;
    name.replace(QLatin1Char('*'), code);
    return name;
}

QString languageCodeOfFile(const QString &pattern, const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype star = pattern.indexOf(QLatin1Char('*'));
    if (star < 0)
        return QString();
    const QString prefix = pattern.left(star);
    const QString suffix = pattern.mid(star + 1);
    // The size test stops prefix and suffix from sharing characters: with the pattern "x_*_x", the
    // name "x_x" passes both other tests but has 3 characters where at least 4 are needed.
    if (name.size() < prefix.size() + suffix.size() || !name.startsWith(prefix, Qt::CaseInsensitive)
        || !name.endsWith(suffix, Qt::CaseInsensitive))
        return QString();
    return name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
}

QString guessLanguageCodeOfFile(const QString &filePath)
{
    QString base = QFileInfo(filePath).fileName();
    base = base.left(base.indexOf(QLatin1Char('.')) < 0 ? base.size() : base.indexOf(QLatin1Char('.')));
    const QStringList parts = base.split(QLatin1Char('_'));
    if (parts.size() < 2)
        return QString();
    auto isLanguage = [](const QString &part) {
        const QLocale::Language language = QLocale::codeToLanguage(part);
        return language != QLocale::AnyLanguage && language != QLocale::C;
    };
    auto isTerritory = [](const QString &part) {
        return part.size() >= 2 && part == part.toUpper()
               && QLocale::codeToTerritory(part) != QLocale::AnyTerritory;
    };
    const QString last = parts.last();
    // For "app_pt_BR.ts" the parts are app, pt and BR, so the last two are joined. In
    // "qt_help_de.ts" the lower-case "de" is no territory and is returned alone, without a check
    // that it is a language.
    if (parts.size() >= 3 && isTerritory(last) && isLanguage(parts.at(parts.size() - 2)))
        return parts.at(parts.size() - 2) + QLatin1Char('_') + last;
    return last;
}
