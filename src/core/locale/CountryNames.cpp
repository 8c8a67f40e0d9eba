/*
 * Serves country names from maps built once out of the two constant tables. tables() fills them on
 * first use and they are only read afterwards, so lookups need no lock. Language and code are
 * matched exactly as given, with no change of case.
 */
#include "core/locale/CountryNames.h"

#include "core/locale/CountryNameTables.h"

namespace {

using Table = QMap<QString, QMap<QString, QString>>;

Table buildTables()
{
    Table t;
    // One count drives both arrays, so each must hold at least countryNameRowCount rows. Should a
    // code occur twice, the later row replaces the earlier.
    for (int i = 0; i < countryNameRowCount; ++i) {
        t[QStringLiteral("en")].insert(QString::fromLatin1(englishCountryNames[i].code),
                                       QString::fromUtf8(englishCountryNames[i].name));
        t[QStringLiteral("fr")].insert(QString::fromLatin1(frenchCountryNames[i].code),
                                       QString::fromUtf8(frenchCountryNames[i].name));
    }
    return t;
}

const Table &tables()
{
    // Thread-safe initialisation: the first use may come from a generation thread.
    static const Table t = buildTables();
    return t;
}

} // namespace

QMap<QString, QString> countryNameTable(const QString &language)
{
    const Table &t = tables();
    const auto it = t.constFind(language);
    if (it != t.cend())
        return it.value();
    return t.value(QStringLiteral("en"));
}

QString countryName(const QString &code, const QString &language)
{
    const Table &t = tables();
    // An unknown language gives an empty map and an unknown code an empty name, so both cases
    // reach the English lookup below.
    const QString inLanguage = t.value(language).value(code);
    if (!inLanguage.isEmpty())
        return inLanguage;
    const QString inEnglish = t.value(QStringLiteral("en")).value(code);
    return inEnglish.isEmpty() ? code : inEnglish;
}

QStringList countryCodes()
{
    return tables().value(QStringLiteral("en")).keys();
}
