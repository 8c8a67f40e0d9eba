/*
 * Checks how language and country names, the system language and the language flags are resolved.
 * Small French and English catalogues are compiled once into a temporary folder and loaded, with
 * French made current; the name tests then look up codes that are present in one, both or neither.
 * Catalogue texts mostly differ from the built-in names, so the expected string shows which source
 * answered. The tests share the loaded catalogues and the current language, so one that changes
 * the language sets French again at its end. The process locale is fixed in main() before the
 * application exists, because one test reads it back.
 */
#include "core/locale/CountryNames.h"
#include "core/locale/EuropeanUnion.h"
#include "core/locale/LanguageFlag.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"

#include "CatalogueMaker.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs initTestCase() first and then the slots in declaration order. A slot with a "_data"
// partner runs once for each row its partner adds.
class TestLocaleNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void languageNames_data();
    void languageNames();
    void countryNames_data();
    void countryNames();
    void shopCountryNames_data();
    void shopCountryNames();
    void systemLanguageIsTheLanguagePart_data();
    void systemLanguageIsTheLanguagePart();
    void systemLanguageReadsTheSystemLocale();
    void builtInCountryTables_data();
    void builtInCountryTables();
    void builtInCountryCodes();
    void europeanUnionByIsoCode();
    void standInFlag();
    void flagShowsTheLanguage_data();
    void flagShowsTheLanguage();

private:
    // A member rather than a local of initTestCase(), so the catalogue files stay on disk for as
    // long as the test object lives.
    QTemporaryDir m_dir;
};

// The catalogues are deliberately uneven: French knows only Germany and English only Italy, so
// looking up "it" in French has to fall through to English. Country keys exist in lower and upper
// case, with different French texts for "de" and "DE", which shows which spelling a lookup used.
void TestLocaleNames::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString prefix = m_dir.path() + "/app_";
    QVERIFY(makeCatalogue(prefix + "fr.qm", "fr",
                          {{"CountryMessages", "de_language", "allemand"},
                           {"CountryMessages", "de_country", "Allemagne"},
                           {"CountryMessages", "DE_country", "Allemagne (catalogue)"}}));
    QVERIFY(makeCatalogue(prefix + "en.qm", "en",
                          {{"CountryMessages", "it_language", "Italian (catalogue)"},
                           {"CountryMessages", "it_country", "Italy (catalogue)"},
                           {"CountryMessages", "IT_country", "Italy (catalogue)"}}));
    // The languages are named before the reload because the reload takes only a path prefix, and
    // the supported list decides which languages are loaded from it.
    setSupportedLanguages({"fr", "en"});
    QVERIFY(reloadTranslations({prefix}));
    QVERIFY(setCurrentLanguage("fr"));
}

void TestLocaleNames::languageNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("expected");
    QTest::newRow("catalogue") << "de" << "fr" << "allemand";
    QTest::newRow("current language") << "de" << "" << "allemand";
    QTest::newRow("English catalogue for a miss") << "it" << "fr" << "Italian (catalogue)";
    // The English catalogue holds no entry for German, so this name can't come from a catalogue.
    QTest::newRow("locale library's English name") << "de" << "en" << "German";
    // Japanese has no catalogue and the English one lacks Spanish, so the answer is the plain
    // English name, not the code.
    QTest::newRow("language without catalogue") << "es" << "ja" << "Spanish";
    // With no source knowing the code, the code itself is the name.
    QTest::newRow("unknown code") << "qq" << "fr" << "qq";
    QTest::newRow("empty code") << "" << "fr" << QString();
}

void TestLocaleNames::languageNames()
{
    QFETCH(QString, code);
    QFETCH(QString, display);
    QFETCH(QString, expected);
    const QString name = languageDisplayName(code, display);
    QCOMPARE(name, expected);
    // QString compares a null string equal to an empty one, so the comparison above can't tell
    // them apart and nullness is checked separately.
    QCOMPARE(name.isNull(), expected.isNull());
}

// The current language is a column here because a lookup may go through the installed translators
// instead of a named language's catalogue.
void TestLocaleNames::countryNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    // English is current while French is asked for, which proves that a named language is served
    // without being installed.
    QTest::newRow("catalogue") << "de" << "fr" << "en" << "Allemagne";
    QTest::newRow("installed translators") << "de" << "" << "fr" << "Allemagne";
    QTest::newRow("installed language lacks it") << "de" << "" << "en" << "de";
    QTest::newRow("English catalogue for a miss") << "it" << "fr" << "fr" << "Italy (catalogue)";
    // The lookup key would be "zz_country"; a missed translation gives back its source text, and
    // that must not reach the user.
    QTest::newRow("nowhere: the code, not the key") << "zz" << "fr" << "fr" << "zz";
    QTest::newRow("nowhere, installed") << "zz" << "" << "fr" << "zz";
    QTest::newRow("empty code") << "" << "" << "fr" << QString();
}

void TestLocaleNames::countryNames()
{
    QFETCH(QString, code);
    QFETCH(QString, display);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QVERIFY(setCurrentLanguage(current));
    QCOMPARE(countryDisplayName(code, display), expected);
    // Leaves French current again, as initTestCase() set it, for the tests that follow.
    QVERIFY(setCurrentLanguage("fr"));
}

// The shop's lists name a country as the language's own catalogue does, else
// as the built-in table of that language does: the English catalogue every
// language falls back to never hides a French table's name.
void TestLocaleNames::shopCountryNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    // The suffix in the expected text shows that the upper-case key was used: the lower-case one
    // holds plain "Allemagne".
    QTest::newRow("the language's catalogue") << "DE" << "fr" << "Allemagne (catalogue)";
    // The English catalogue does hold "IT_country", yet "Italie" is expected: for the shop, the
    // French table comes before the English catalogue.
    QTest::newRow("only the English catalogue: the table") << "IT" << "fr" << "Italie";
    QTest::newRow("English: its catalogue") << "IT" << "en" << "Italy (catalogue)";
    QTest::newRow("no catalogue: the table") << "ES" << "fr" << "Espagne";
    // Japanese has neither catalogue nor table, and the English catalogue lacks ES, so the English
    // built-in name is left.
    QTest::newRow("no table nor catalogue: English") << "ES" << "ja" << "Spain";
    QTest::newRow("nowhere: the code") << "ZZ" << "fr" << "ZZ";
}

void TestLocaleNames::shopCountryNames()
{
    QFETCH(QString, code);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(shopCountryName(code, language), expected);
}

void TestLocaleNames::systemLanguageIsTheLanguagePart_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("de_AT") << "de_AT" << "de";
    QTest::newRow("en_US") << "en_US" << "en";
    QTest::newRow("pt_BR") << "pt_BR" << "pt";
    // The language part is also lowered in case, so that "FR_CA" and "fr_CA" lead to the same
    // language.
    QTest::newRow("upper case") << "FR_CA" << "fr";
    // "C" names no language, and English stands for it.
    QTest::newRow("no territory") << "C" << "en";
}

void TestLocaleNames::systemLanguageIsTheLanguagePart()
{
    QFETCH(QString, localeName);
    QFETCH(QString, expected);
    QCOMPARE(languageOfLocaleName(localeName), expected);
}

void TestLocaleNames::systemLanguageReadsTheSystemLocale()
{
    // main() set LC_ALL=de_AT.UTF-8 before the application started.
    QCOMPARE(QLocale::system().name(), QString("de_AT"));
    // Follows the check of the locale itself, so a system that did not take up the setting fails
    // there and not here.
    QCOMPARE(systemLanguage(), QString("de"));
}

void TestLocaleNames::builtInCountryTables_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("french");
    // Strings are compared exactly, so the spellings here are those of the tables, including "Côte
    // d Ivoire" with a space where an apostrophe is usual.
    const char *rows[][3] = {
        {"AE", "United Arab Emirates", "Emirats arabes unis"},
        {"AN", "Netherlands Antilles", "Antilles néerlandaises"},
        {"BL", "Saint-Barthélemy", "Saint-Barthélemy"},
        {"BS", "The Bahamas", "Bahamas"},
        {"CI", "Côte d Ivoire", "Côte d Ivoire"},
        {"FJ", "Fiji", "Iles Fiji"},
        {"FK", "Falkland Islands (Islas Malvinas)", "Iles Falkland"},
        {"GB", "United Kingdom", "Royaume-Uni"},
        {"GM", "The Gambia", "Gambie"},
        {"GP", "Guadeloupe", "Guadeloupe et Antilles Françaises"},
        {"GS", "South Georgia", "Iles Géorgie du Sud et Sandwich"},
        {"HM", "Heard Island and McDonald Islands", "Iles Heard and McDonald"},
        {"IO", "British Indian Ocean Territory", "Territoire britannique de l Océan Indien"},
        {"KP", "North Korea", "Corée du Nord"},
        {"KR", "South Korea", "Corée du Sud"},
        {"MK", "Macedonia (Former Yugoslav Republic of)", "ex-République yougoslave de Macédoine"},
        {"MO", "Macau", "Macao"},
        {"TL", "East Timor", "Timor oriental"},
        {"US", "United States", "Etats-Unis"},
        {"VA", "Vatican City", "Vatican"},
        {"YU", "Yugoslavia", "Yougoslavie"},
        {"DE", "Germany", "Allemagne"},
    };
    // The code also serves as the row's name, so a failure names the country.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << r[0] << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2]);
}

void TestLocaleNames::builtInCountryTables()
{
    QFETCH(QString, code);
    QFETCH(QString, english);
    QFETCH(QString, french);
    QCOMPARE(countryName(code, "en"), english);
    QCOMPARE(countryName(code, "fr"), french);
    // No Spanish table: English.
    QCOMPARE(countryName(code, "es"), english);
    // The whole table and the single lookup must agree on the same name.
    QCOMPARE(countryNameTable("fr").value(code), french);
}

void TestLocaleNames::builtInCountryCodes()
{
    // The codes must come sorted, and the French table must have the same keys in the same order,
    // so a country added to one side alone fails here.
    const QStringList codes = countryCodes();
    QCOMPARE(codes.size(), 236);
    QStringList sorted = codes;
    sorted.sort();
    QCOMPARE(codes, sorted);
    QCOMPARE(countryNameTable("fr").keys(), codes);
    // A language without a table gets the complete English one, not an empty one.
    QCOMPARE(countryNameTable("es"), countryNameTable("en"));
    for (const QString &code : codes) {
        QVERIFY2(!countryName(code, "en").isEmpty() && !countryName(code, "fr").isEmpty(),
                 qPrintable(code));
    }
    // An unknown code comes back unchanged, as with the catalogue lookups.
    QCOMPARE(countryName("QQ", "fr"), QString("QQ"));
}

void TestLocaleNames::europeanUnionByIsoCode()
{
    // Joining the codes makes the order part of the check: a country added, dropped or moved
    // changes the string.
    QStringList iso;
    for (QLocale::Country c : europeanUnionCountries())
        iso << QLocale::territoryToCode(c);
    QCOMPARE(iso.join(' '),
             QString("DE AT BE BG CY DK ES EE FI FR GR HU IE IT LV LT LU MT NL PL PT RO GB SK SI SE CZ"));
}

void TestLocaleNames::standInFlag()
{
    // Opposite corners must be fully transparent, since the disc does not reach them.
    const QImage german = languageFlagImage(QLocale(QLocale::German));
    QCOMPARE(german.size(), QSize(32, 32));
    QCOMPARE(german.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(german.pixelColor(31, 31).alpha(), 0);
    // Inside the disc, above the code: translucent white.
    const QColor disc = german.pixelColor(16, 3);
    // 153 of 255 is 60 percent opacity, and the tolerance accepts 150 to 156.
    QVERIFY2(qAbs(disc.alpha() - 153) <= 3, qPrintable(QString::number(disc.alpha())));
    QVERIFY(disc.red() > 250 && disc.green() > 250 && disc.blue() > 250);
    // The code is drawn: languages whose last country differs differ.
    const QImage french = languageFlagImage(QLocale(QLocale::French));
    QVERIFY(!french.isNull());
    QVERIFY(french != german);
    // The C locale names no language to draw, so a null image is the right answer.
    QVERIFY(languageFlagImage(QLocale::c()).isNull());
}

void TestLocaleNames::flagShowsTheLanguage_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("territory");
    QTest::newRow("english") << QLocale::English << "en" << "us";
    QTest::newRow("french") << QLocale::French << "fr" << "fr";
    QTest::newRow("german") << QLocale::German << "de" << "de";
    // Label and territory differ here, so the territory can't simply be taken from the language
    // code.
    QTest::newRow("portuguese") << QLocale::Portuguese << "pt" << "br";
    QTest::newRow("spanish") << QLocale::Spanish << "es" << "es";
}

void TestLocaleNames::flagShowsTheLanguage()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, label);
    QFETCH(QString, territory);
    QCOMPARE(languageFlagLabel(QLocale(language)), label);
    QCOMPARE(languageMainTerritoryCode(language), territory);
    // Whatever country the locale names, the language shows the same image,
    // never that of the last country listed for it ("zw" for English, "wf"
    // for French).
    const QList<QLocale::Territory> countries = countriesOfLanguage(language);
    // With a single country, the first and last comparisons below would test the same locale
    // twice.
    QVERIFY(countries.size() > 1);
    const QString last = QLocale::territoryToCode(countries.last()).toLower();
    // Guards the comparison that follows: if the last country were also the main one, matching
    // images would prove nothing.
    QVERIFY(last != territory);
    const QImage shown = languageFlagImage(QLocale(language));
    QVERIFY(!shown.isNull());
    QCOMPARE(languageFlagImage(QLocale(language, countries.last())), shown);
    QCOMPARE(languageFlagImage(QLocale(language, countries.first())), shown);
}

int main(int argc, char **argv)
{
    // Must come before the application and before anything asks for the system locale, which is
    // read from the environment.
    qputenv("LC_ALL", "de_AT.UTF-8");
    QGuiApplication app(argc, argv);
    TestLocaleNames test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_localenames.moc"
