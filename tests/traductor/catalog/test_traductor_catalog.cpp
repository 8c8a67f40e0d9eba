// Translation catalogues: the entry store, the numerus table, TS files and
// release (QM) files, checked against Qt's own tools and QTranslator.
#include "TestTools.h"
#include "../CanonicalMessages.h"

#include "traductor/catalog/CatalogFormats.h"
#include "traductor/catalog/MessageCatalog.h"
#include "traductor/catalog/Numerus.h"
#include "traductor/catalog/Translator.h"

#include <QBuffer>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The tools are taken from the folder of the Qt that the tests run with, not from the search path,
// so their behaviour belongs to the same Qt as QTranslator's.
QString qtTool(const QString &name)
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QLatin1Char('/') + name;
}

// A file that cannot be opened reads as an empty array, which then fails the caller's comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Every language with a two-letter code that Qt knows, and a language with a
// territory of its own rules.
QStringList everyLanguageQtKnows()
{
    QStringList codes;
    // Starts one past QLocale::C, which is no real language.
    for (int l = QLocale::C + 1; l <= int(QLocale::LastLanguage); ++l) {
        const QString code = QLocale::languageToCode(QLocale::Language(l), QLocale::ISO639Part1);
        // Languages without a two-letter code give an empty string and fall out here. A code must
        // also enter the list once only, because each becomes the name of a test row.
        if (code.size() == 2 && !codes.contains(code))
            codes << code;
    }
    codes.sort();
    // Added after the sort, so it comes last; with five characters it cannot have passed the test
    // in the loop.
    codes << QStringLiteral("pt_BR");
    return codes;
}

// Five messages, each with something that is easily lost: an id, an earlier source, the three
// kinds of note, a vanished and an obsolete translation, an unfinished one, and a plural with
// three forms. notesSurviveEveryRoute counts on the number five and on the texts of "Open", "Gone"
// and "Old".
const char notesFixture[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"cs\">\n"
    "<context>\n    <name>Ctx</name>\n"
    "    <message id=\"msg.open\">\n        <source>Open</source>\n        <oldsource>Open file</oldsource>\n"
    "        <comment>verb</comment>\n        <extracomment>Shown in the File menu</extracomment>\n"
    "        <translatorcomment>Short form chosen</translatorcomment>\n"
    "        <translation>Otevřít</translation>\n    </message>\n"
    "    <message>\n        <source>Gone</source>\n        <translation type=\"vanished\">Zmizelo</translation>\n"
    "    </message>\n"
    "    <message>\n        <source>Old</source>\n        <translation type=\"obsolete\">Staré</translation>\n"
    "    </message>\n"
    "    <message>\n        <source>Close</source>\n        <extracomment>Closes the window</extracomment>\n"
    "        <translation type=\"unfinished\">Zavřít</translation>\n    </message>\n"
    "    <message id=\"files.count\" numerus=\"yes\">\n        <source>%n files</source>\n"
    "        <oldsource>%n file(s)</oldsource>\n        <translatorcomment>Three forms</translatorcomment>\n"
    "        <translation>\n            <numerusform>%n soubor</numerusform>\n"
    "            <numerusform>%n soubory</numerusform>\n            <numerusform>%n souborů</numerusform>\n"
    "        </translation>\n    </message>\n"
    "</context>\n</TS>\n";

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY leaves only this helper when it fails. The calling test is marked as failed but goes
    // on, without the file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The utf8 flag comes last here, but before the type in the CatalogEntry constructor, so the
// arguments change places on the way through.
CatalogEntry entry(const QByteArray &context, const QByteArray &source, const QStringList &translations,
                   CatalogEntry::Type type = CatalogEntry::Finished, const QByteArray &comment = QByteArray(),
                   bool plural = false, bool utf8 = false)
{
    return CatalogEntry(context, source, comment, QString(), -1, translations, utf8, type, plural);
}

// A catalogue with the awkward cases every format must carry.
void fillAwkward(MessageCatalog &catalog)
{
    catalog.setLanguageCode(QStringLiteral("fr"));
    catalog.insert(entry("Main", "Open", {"Ouvrir"}));
    // Same context and source as the entry before; only the comment keeps the two apart.
    catalog.insert(entry("Main", "Open", {"Ouvrir le fichier"}, CatalogEntry::Finished, "file menu"));
    // The carriage return matters in XML: a reader turns a bare one into a line feed, so it
    // survives only if the writer escapes it.
    catalog.insert(entry("Main", "Tab\there", {"Tab\tici\r"}, CatalogEntry::Unfinished));
    catalog.insert(entry("Main", "Two\nlines", {"Deux\nlignes"}));
    // A single Latin-1 byte without the utf8 flag. The Ωmega entry below is the opposite case,
    // UTF-8 bytes with the flag set.
    catalog.insert(entry("Main", "caf\xe9", {QString::fromUtf8("café")}));
    catalog.insert(entry("Main", "%n file(s)", {"%n fichier", "%n fichiers"}, CatalogEntry::Finished,
                         QByteArray(), true));
    catalog.insert(entry("Other", "Quote \" & <tag>", {QString::fromUtf8("« guillemets » & <b>")}));
    catalog.insert(entry("Other", "Gone", {"Parti"}, CatalogEntry::Obsolete));
    catalog.insert(entry(QString::fromUtf8("Ωmega").toUtf8(), QString::fromUtf8("Σ sum").toUtf8(),
                         {QString::fromUtf8("Σ somme")}, CatalogEntry::Finished, QByteArray(), false, true));
    // The special source text ContextComment marks an entry that is no message: its comment field
    // holds the note on the context "Other".
    catalog.insert(CatalogEntry("Other", ContextComment, "Context note", QString(), 0, QStringList()));
}

} // namespace

class TestTraductorCatalog : public QObject
{
    Q_OBJECT
private slots:
    void elfHashVectors_data();
    void elfHashVectors();
    void insertKeepsIndexAndKeyOrder();
    void utf8FlagNeedsHighByte();
    void numerusLookup_data();
    void numerusLookup();
    void normalizedTranslations_data();
    void normalizedTranslations();

    void tsGoldenBytes();
    void tsRoundTripKeepsEverything();
    void tsReaderStoresTextBeyondLatin1AsUtf8();
    void tsBrokenFilesFailCleanly_data();
    void tsBrokenFilesFailCleanly();
    void tsLoadMakesFileNamesAbsolute();
    void tsExternalEntitiesAreNotRead();
    void tsPassesXmllintLreleaseAndLconvert();
    void tsWrittenByLconvertIsRead();
    void saveFailureKeepsPreviousFile();
    void notesSurviveEveryRoute_data();
    void notesSurviveEveryRoute();
    void pluralFormsKeptAsLconvertKeepsThem_data();
    void pluralFormsKeptAsLconvertKeepsThem();

    void qmEmptyStrippedLayout();
    void qmNumerusRules_data();
    void qmNumerusRules();
    void qmContextTableSize();
    void qmAnswersThroughQTranslator();
    void qmMatchesLreleaseAnswers();
    void qmReadByLconvert();
    void qmAnswersAsLreleaseDoes_data();
    void qmAnswersAsLreleaseDoes();
    void translatorRefusesInsertAfterSqueeze();
};

void TestTraductorCatalog::elfHashVectors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("hash");
    QTest::newRow("empty gives 1") << QByteArray() << quint32(1);
    QTest::newRow("a") << QByteArray("a") << quint32(0x61);
    // The first letter gives 0x61; the second shifts that to 0x610 and adds 0x62, which makes
    // 0x672.
    QTest::newRow("ab") << QByteArray("ab") << quint32(0x672);
    // Long enough for the high nibble to fold back.
    QTest::newRow("abcdefghij") << QByteArray("abcdefghij") << quint32(180004458);
}

void TestTraductorCatalog::elfHashVectors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, hash);
    // Reference computation, written independently of the code under test.
    quint32 h = 0;
    for (char c : bytes) {
        // The cast keeps bytes from 0x80 up positive; where char is signed they would otherwise be
        // subtracted.
        h = (h << 4) + quint8(c);
        quint32 g = h & 0xF0000000u;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    // Zero is not a permitted result, so the empty text hashes to 1.
    if (!h)
        h = 1;
    // The table is checked against the reference first, which tells a wrong row from a wrong
    // elfHash.
    QCOMPARE(h, hash);
    QCOMPARE(elfHash(bytes), hash);
    // Source and comment are empty and the context is not. The letter c alone would hash to 0x63,
    // so a result of 1 shows that the context is not part of the hash.
    QCOMPARE(CatalogMessage("c", "", "").hash(), quint32(1));
}

void TestTraductorCatalog::insertKeepsIndexAndKeyOrder()
{
    MessageCatalog catalog;
    catalog.insert(entry("b", "x", {"1"}));
    catalog.insert(entry("a", "y", {"2"}));
    // The same context, source and comment as the first entry: the insert replaces it in place.
    // The count stays 2 and index 0 stays its own, while translation and type are the new ones.
    catalog.insert(entry("b", "x", {"3"}, CatalogEntry::Unfinished));
    QCOMPARE(catalog.count(), 2);
    const QList<CatalogEntry> byInsertion = catalog.messages();
    QCOMPARE(byInsertion.at(0).context(), QByteArray("b"));
    QCOMPARE(byInsertion.at(0).translation(), QStringLiteral("3"));
    QCOMPARE(byInsertion.at(0).type(), CatalogEntry::Unfinished);
    QCOMPARE(catalog.entriesInKeyOrder().at(0).context(), QByteArray("a"));
    // Unsigned byte order: 0xE9 sorts after ASCII, a prefix first.
    MessageCatalog bytes;
    bytes.insert(entry("c", "\xe9", {}));
    // "z" is 0x7A and the byte above is 0xE9. Compared as signed characters, 0xE9 would be
    // negative and would sort before "z".
    bytes.insert(entry("c", "z", {}));
    bytes.insert(entry("c", "", {}));
    const QList<CatalogEntry> keys = bytes.entriesInKeyOrder();
    QCOMPARE(keys.at(0).sourceText(), QByteArray(""));
    QCOMPARE(keys.at(2).sourceText(), QByteArray("\xe9"));
    QVERIFY(bytes.contains("c", "z"));
    // The comment is part of the key, so the entry without one does not answer for it.
    QVERIFY(!bytes.contains("c", "z", "comment"));
}

void TestTraductorCatalog::utf8FlagNeedsHighByte()
{
    // The flag has to be asked for and needed: pure ASCII drops it, one high byte in the context
    // alone is enough to keep it, and high bytes without the request do not set it.
    QVERIFY(!CatalogEntry("ctx", "ascii", "", QString(), -1, {}, true).utf8());
    QVERIFY(CatalogEntry("ctx\xc3\xa9", "ascii", "", QString(), -1, {}, true).utf8());
    QVERIFY(!CatalogEntry("ctx\xc3\xa9", "ascii", "", QString(), -1, {}, false).utf8());
}

void TestTraductorCatalog::numerusLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("forms");
    QTest::addColumn<QByteArray>("rules");
    QTest::newRow("pt_BR set 2") << "pt_BR" << 2 << QByteArray("\x03\x01");
    QTest::newRow("pt as pt_BR") << "pt" << 2 << QByteArray("\x03\x01");
    // Both the bare language and the European territory get the answer of pt_BR, two forms with
    // the same rules.
    QTest::newRow("pt_PT as pt_BR") << "pt_PT" << 2 << QByteArray("\x03\x01");
    QTest::newRow("fr set 2") << "fr" << 2 << QByteArray("\x03\x01");
    QTest::newRow("fr_CA second scan") << "fr_CA" << 2 << QByteArray("\x03\x01");
    // A language with a single form is known but has no rules, unlike the unknown code in the last
    // row, which has no forms at all.
    QTest::newRow("ja unique") << "ja" << 1 << QByteArray();
    QTest::newRow("pl paucal") << "pl" << 3 << QByteArray("\x01\x01\xff\x14\x02\x04\xfd\x2c\x0a\x13", 10);
    // The length must be given: the rules contain a zero byte, where the constructor without a
    // length would stop.
    QTest::newRow("ar six forms") << "ar" << 6
                                  << QByteArray("\x01\x00\xff\x01\x01\xff\x01\x02\xff\x24\x03\x0a\xff\x2a\x0b", 15);
    QTest::newRow("ur two forms") << "ur" << 2 << QByteArray("\x01\x01");
    QTest::newRow("sm without locale data") << "sm" << 3 << QByteArray("\x01\x01\xff\x01\x02", 5);
    QTest::newRow("unknown none") << "xx" << 0 << QByteArray();
}

void TestTraductorCatalog::numerusLookup()
{
    QFETCH(QString, code);
    QFETCH(int, forms);
    QFETCH(QByteArray, rules);
    QLocale::Language language;
    QLocale::Territory country;
    languageAndCountry(code, &language, &country);
    QCOMPARE(numerusFormCount(language, country), forms);
    // The marker shows whether the function wrote to its output. For an unknown language it must
    // return false and leave the array as it was.
    QByteArray got("untouched");
    const bool found = numerusInfo(language, country, &got, nullptr);
    QCOMPARE(found, forms > 0);
    QCOMPARE(got, found ? rules : QByteArray("untouched"));
    // A code without a territory part must not have one filled in, since the lookup depends on the
    // pair.
    if (!code.contains(QLatin1Char('_')))
        QCOMPARE(country, QLocale::AnyTerritory);
}

void TestTraductorCatalog::normalizedTranslations_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("plural");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cut to two") << "fr" << true << QStringList{"a", "b", "c"} << QStringList{"a", "b"};
    // The added form is a null string, not an empty one, so that a form nobody wrote can be told
    // from one left blank.
    QTest::newRow("padded with null") << "de" << true << QStringList{"a"} << QStringList{"a", QString()};
    QTest::newRow("language C keeps one") << "C" << true << QStringList{"a", "b"} << QStringList{"a"};
    QTest::newRow("urdu keeps two") << "ur" << true << QStringList{"a", "b", "c"} << QStringList{"a", "b"};
    // With zero known forms a plural still keeps its first translation rather than losing all of
    // them.
    QTest::newRow("unknown language keeps the first") << "xx" << true << QStringList{"a", "b"} << QStringList{"a"};
    // Polish has three forms, but a message that is not plural keeps one whatever the language.
    QTest::newRow("not plural keeps one") << "pl" << false << QStringList{"a", "b"} << QStringList{"a"};
}

void TestTraductorCatalog::normalizedTranslations()
{
    QFETCH(QString, code);
    QFETCH(bool, plural);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, expected);
    QLocale::Language language;
    QLocale::Territory country;
    languageAndCountry(code, &language, &country);
    // The leading colons are needed: the test method has the same name and hides the free
    // function.
    const QStringList got =
        ::normalizedTranslations(entry("c", "s", translations, CatalogEntry::Finished, {}, plural), language, country);
    QCOMPARE(got, expected);
    // QCOMPARE takes a null and an empty string as equal, so the padding has to be checked for
    // null separately.
    for (qsizetype i = 0; i < got.size(); ++i)
        QCOMPARE(got.at(i).isNull(), expected.at(i).isNull());
}

void TestTraductorCatalog::tsGoldenBytes()
{
    QTemporaryDir dir;
    MessageCatalog catalog;
    catalog.setLanguageCode(QStringLiteral("de"));
    // The tab has to appear as a byte element and the Latin-1 é as a character reference. The
    // absolute file name must come out relative to the folder of the TS file, as src/dialog.cpp.
    CatalogEntry located("Dialog", "Tab\tcaf\xe9", "hint", dir.filePath("src/dialog.cpp"), 12, {"Reiter"},
                         false, CatalogEntry::Unfinished);
    catalog.insert(located);
    // German has two forms and one is given, so the file gets a second, empty numerusform.
    catalog.insert(entry("Dialog", "%n item(s)", {"%n Element"}, CatalogEntry::Finished, {}, true));
    // Written as a comment directly below the context's name, not as a message.
    catalog.insert(CatalogEntry("Dialog", ContextComment, "About box", QString(), 0, {}));
    // An obsolete entry without a translation is not written, yet its context still appears,
    // empty.
    catalog.insert(entry("Empty", "old", {}, CatalogEntry::Obsolete));
    const QString path = dir.filePath("out.ts");
    QVERIFY(catalog.save(path));
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!DOCTYPE TS><TS version=\"1.1\" language=\"de\">\n"
        "<context>\n"
        "    <name>Dialog</name>\n"
        "    <comment>About box</comment>\n"
        "    <message>\n"
        "        <location filename=\"src/dialog.cpp\" line=\"12\"/>\n"
        "        <source>Tab<byte value=\"x9\"/>caf&#xe9;</source>\n"
        "        <comment>hint</comment>\n"
        "        <translation type=\"unfinished\">Reiter</translation>\n"
        "    </message>\n"
        "    <message numerus=\"yes\">\n"
        "        <source>%n item(s)</source>\n"
        "        <translation>\n"
        "            <numerusform>%n Element</numerusform>\n"
        "            <numerusform></numerusform>\n"
        "        </translation>\n"
        "    </message>\n"
        "</context>\n"
        "<context>\n"
        "    <name>Empty</name>\n"
        "</context>\n"
        "</TS>\n";
    // Compared byte for byte, so a change in indentation, escaping or the header line fails here
    // even when the file would still read back the same.
    QCOMPARE(readAll(path), expected);
}

void TestTraductorCatalog::tsRoundTripKeepsEverything()
{
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillAwkward(catalog);
    // The delete character is valid in XML as it stands, but the writer has to escape it; the
    // check on the raw file sees that, which reading back could not.
    catalog.insert(entry("Main", "\x7f", {"del"}));
    const QString path = dir.filePath("awkward.ts");
    QVERIFY(catalog.save(path));
    QVERIFY(readAll(path).contains("&#x7f;"));

    MessageCatalog back;
    QVERIFY(back.load(path));
    QCOMPARE(back.languageCode(), QStringLiteral("fr"));
    // Both sides are taken in key order, so entries pair up by index even if the file lists them
    // in another order than they were inserted.
    const QList<CatalogEntry> before = catalog.entriesInKeyOrder();
    QList<CatalogEntry> after = back.entriesInKeyOrder();
    // Obsolete entries with a translation are kept too.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const CatalogEntry &a = before.at(i);
        const CatalogEntry &b = after.at(i);
        QCOMPARE(b.context(), a.context());
        QCOMPARE(b.sourceText(), a.sourceText());
        QCOMPARE(b.comment(), a.comment());
        QCOMPARE(b.utf8(), a.utf8());
        // Only the text of a context note goes into the file, so there is no type, plural flag or
        // translation to compare.
        if (a.sourceText() == ContextComment)
            continue;
        QCOMPARE(b.type(), a.type());
        QCOMPARE(b.isPlural(), a.isPlural());
        QCOMPARE(b.translations(), a.translations());
    }
}

void TestTraductorCatalog::tsReaderStoresTextBeyondLatin1AsUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.ts");
    writeAll(path, QString::fromUtf8("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\" language=\"ru\">"
                                     "<context><name>Ctx</name><message><source>Привет</source>"
                                     "<translation>Hi</translation></message>"
                                     "<message><source>caf&#xe9;</source><translation>x</translation></message>"
                                     "</context></TS>")
                       .toUtf8());
    MessageCatalog catalog;
    QVERIFY(catalog.load(path));
    const QList<CatalogEntry> entries = catalog.messages();
    QCOMPARE(entries.size(), 2);
    // Cyrillic does not fit Latin-1, so the entry holds UTF-8 with the flag set and must be
    // decoded with that flag. The second source fits, so it stays one byte per character, with é
    // as 0xE9 and no flag.
    QVERIFY(entries.at(0).utf8());
    QCOMPARE(catalog.toUnicode(entries.at(0).sourceText(), entries.at(0).utf8()), QString::fromUtf8("Привет"));
    QVERIFY(!entries.at(1).utf8());
    QCOMPARE(entries.at(1).sourceText(), QByteArray("caf\xe9"));
}

void TestTraductorCatalog::tsBrokenFilesFailCleanly_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("entriesKept");
    // The cut falls inside the second message. The first was complete and stays in the catalogue,
    // although load reports failure; a caller must not take a false result to mean an empty
    // catalogue.
    QTest::newRow("truncated") << QByteArray("<TS><context><name>a</name><message><source>x</source>"
                                             "<translation>y</translation></message><message><sour")
                               << 1;
    // The length is needed because the text begins with a zero byte.
    QTest::newRow("not xml") << QByteArray("\x00\x01garbage", 9) << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestTraductorCatalog::tsBrokenFilesFailCleanly()
{
    QFETCH(QByteArray, content);
    QFETCH(int, entriesKept);
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.ts");
    writeAll(path, content);
    MessageCatalog catalog;
    QVERIFY(!catalog.load(path));
    QVERIFY(!catalog.errorString().isEmpty());
    QCOMPARE(catalog.count(), entriesKept);
    MessageCatalog missing;
    QVERIFY(!missing.load(dir.filePath("absent.ts")));
}

void TestTraductorCatalog::tsLoadMakesFileNamesAbsolute()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/a.ts");
    // The folder has to exist before writeAll, which creates only the file.
    QDir().mkpath(dir.filePath("sub"));
    writeAll(path, "<TS><context><name>c</name><message><location filename=\"../x.cpp\" line=\"3\"/>"
                   "<source>s</source><translation>t</translation></message>"
                   "<message><source>u</source><translation>v</translation></message></context></TS>");
    MessageCatalog catalog;
    QVERIFY(catalog.load(path));
    const QList<CatalogEntry> entries = catalog.messages();
    // canonicalFilePath is empty for a file that does not exist, so the path is made absolute
    // without needing the source file on disk.
    QCOMPARE(QFileInfo(entries.at(0).fileName()).canonicalFilePath().isEmpty(), true); // x.cpp does not exist
    // Cleaning removes the "sub/.." step, so the name is compared by where it points: one folder
    // above the TS file.
    QCOMPARE(QDir::cleanPath(entries.at(0).fileName()), QDir::cleanPath(dir.filePath("x.cpp")));
    QCOMPARE(entries.at(0).lineNumber(), 3);
    // A message without a location gets the folder of the TS file as its file name. The line
    // number -1 is what says there is no location.
    QCOMPARE(entries.at(1).fileName(), QDir(dir.filePath("sub")).absolutePath());
    QCOMPARE(entries.at(1).lineNumber(), -1);
}

void TestTraductorCatalog::tsExternalEntitiesAreNotRead()
{
    QTemporaryDir dir;
    // Placed beside the TS file, so the relative name in the entity would lead to it if it were
    // followed.
    writeAll(dir.filePath("secret.txt"), "SECRET");
    const QString path = dir.filePath("entity.ts");
    writeAll(path, "<!DOCTYPE TS [<!ENTITY e SYSTEM \"secret.txt\">]>"
                   "<TS><context><name>a</name><message><source>x&e;y</source>"
                   "<translation>t</translation></message></context></TS>");
    MessageCatalog catalog;
    // The result is left open on purpose of the check: the file may be refused or read without the
    // entity, as long as the other file's text does not turn up in a source.
    catalog.load(path);
    for (const CatalogEntry &e : catalog.messages())
        QVERIFY(!e.sourceText().contains("SECRET"));
}

void TestTraductorCatalog::tsPassesXmllintLreleaseAndLconvert()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    REQUIRE_TOOL(qtTool(QStringLiteral("lrelease")));
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillAwkward(catalog);
    // Qt's own tools no longer accept a context's comment: leave it out here.
    catalog.insert(CatalogEntry("Other", ContextComment, "Context note", QString(), 0, QStringList(), false,
                                CatalogEntry::Obsolete));
    const QString ours = dir.filePath("ours.ts");
    QVERIFY(catalog.save(ours));

    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {"--noout", ours});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    const TestTools::RunResult release =
        TestTools::run(qtTool("lrelease"), {ours, "-qm", dir.filePath("lrelease.qm")});
    QVERIFY2(release.exitCode == 0, release.err.constData());
    // Matches both "Error" and "error": a complaint counts even when the exit code is 0.
    QVERIFY2(!release.err.contains("rror"), release.err.constData());

    const QString copy = dir.filePath("copy.ts");
    const TestTools::RunResult convert = TestTools::run(qtTool("lconvert"), {"-i", ours, "-o", copy});
    QVERIFY2(convert.exitCode == 0, convert.err.constData());
    MessageCatalog back;
    QVERIFY(back.load(copy));
    // Every message, plural and comment survives Qt's own reader and writer.
    for (const CatalogEntry &e : catalog.messages()) {
        if (e.sourceText() == ContextComment)
            continue;
        // Texts are decoded before they are compared, since the same text may be stored as Latin-1
        // on one side and as UTF-8 on the other.
        const QString context = catalog.toUnicode(e.context(), e.utf8());
        const QString source = catalog.toUnicode(e.sourceText(), e.utf8());
        const QString comment = catalog.toUnicode(e.comment(), e.utf8());
        bool found = false;
        for (const CatalogEntry &b : back.messages()) {
            if (back.toUnicode(b.context(), b.utf8()) == context && back.toUnicode(b.sourceText(), b.utf8()) == source
                && back.toUnicode(b.comment(), b.utf8()) == comment) {
                found = true;
                QCOMPARE(b.isPlural(), e.isPlural());
                // For an obsolete message only its presence and plural flag are compared; its type
                // and translations may differ after the trip through lconvert.
                if (e.type() != CatalogEntry::Obsolete) {
                    QCOMPARE(b.translations(), e.translations());
                    QCOMPARE(b.type(), e.type());
                }
            }
        }
        // Reported with context and source, because a lost message leaves no entry to compare.
        QVERIFY2(found, qPrintable(context + " / " + source));
    }
}

void TestTraductorCatalog::tsWrittenByLconvertIsRead()
{
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    QTemporaryDir dir;
    const QString fixture = dir.filePath("fixture.ts");
    writeAll(fixture, QString::fromUtf8(
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"2.1\" language=\"pl\">\n<context>\n<name>Ctx</name>\n"
                          "<message><source>Save</source><comment>verb</comment><translation>Zapisz</translation></message>\n"
                          "<message numerus=\"yes\"><source>%n files</source><translation><numerusform>%n plik</numerusform>"
                          "<numerusform>%n pliki</numerusform><numerusform>%n plików</numerusform></translation></message>\n"
                          "<message><source>Łódź</source><translation type=\"unfinished\"></translation></message>\n"
                          "</context>\n</TS>\n")
                          .toUtf8());
    const QString converted = dir.filePath("converted.ts");
    // The fixture goes through lconvert first, so the catalogue reads the layout that Qt's writer
    // gives the file rather than the compact one above.
    const TestTools::RunResult convert = TestTools::run(qtTool("lconvert"), {"-i", fixture, "-o", converted});
    QVERIFY2(convert.exitCode == 0, convert.err.constData());
    MessageCatalog catalog;
    QVERIFY(catalog.load(converted));
    QCOMPARE(catalog.languageCode(), QStringLiteral("pl"));
    const QList<CatalogEntry> entries = catalog.messages();
    // messages() keeps the order of insertion, here that of the file, so the indexes below follow
    // the fixture.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).comment(), QByteArray("verb"));
    QCOMPARE(entries.at(0).translation(), QStringLiteral("Zapisz"));
    QVERIFY(entries.at(1).isPlural());
    QCOMPARE(entries.at(1).translations().size(), 3);
    // Has an empty translation, and must be kept as unfinished rather than dropped.
    QCOMPARE(entries.at(2).type(), CatalogEntry::Unfinished);
    QCOMPARE(catalog.toUnicode(entries.at(2).sourceText(), entries.at(2).utf8()), QString::fromUtf8("Łódź"));
}

void TestTraductorCatalog::saveFailureKeepsPreviousFile()
{
    QTemporaryDir dir;
    MessageCatalog catalog;
    catalog.insert(entry("c", "s", {"t"}));
    // A folder cannot be created under a plain file: the save reports it.
    writeAll(dir.filePath("plain"), "x");
    QVERIFY(!catalog.save(dir.filePath("plain/keep.ts")));
    QVERIFY(!catalog.errorString().isEmpty());
    // A save over a folder of that name fails and leaves the folder alone.
    QDir().mkpath(dir.filePath("taken.ts/inside"));
    QVERIFY(!catalog.save(dir.filePath("taken.ts")));
    QVERIFY(QFileInfo(dir.filePath("taken.ts/inside")).isDir());
}

void TestTraductorCatalog::notesSurviveEveryRoute_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("TS to TS") << "ts" << "ts";
    QTest::newRow("XLIFF to XLIFF") << "xlf" << "xlf";
    QTest::newRow("TS to XLIFF") << "ts" << "xlf";
    QTest::newRow("XLIFF to TS") << "xlf" << "ts";
}

// What a translator and the developers wrote beside the messages (ids,
// earlier source texts, notes) and a message lupdate found gone survive a
// load and save in every format, as through Qt's lconvert; the gone message
// is never released.
void TestTraductorCatalog::notesSurviveEveryRoute()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    QTemporaryDir dir;
    const QString fixtureTs = dir.filePath("fixture.ts");
    writeAll(fixtureTs, QByteArray(notesFixture));
    // The suffix names the format of each file, both for lconvert and for the catalogue's own load
    // and save.
    const QString input = dir.filePath("input." + from);
    if (from == "ts") {
        QVERIFY(QFile::copy(fixtureTs, input));
    } else {
        const TestTools::RunResult convert = TestTools::run(qtTool("lconvert"), {"-i", fixtureTs, "-o", input});
        QVERIFY2(convert.exitCode == 0, convert.err.constData());
    }
    // What lconvert makes of the input, and what it makes of ours.
    const QString reference = dir.filePath("reference.ts");
    TestTools::RunResult convert = TestTools::run(qtTool("lconvert"), {"-i", input, "-o", reference});
    QVERIFY2(convert.exitCode == 0, convert.err.constData());
    MessageCatalog catalog;
    QVERIFY2(catalog.load(input), qPrintable(catalog.errorString()));
    const QString ours = dir.filePath("ours." + to);
    QVERIFY(catalog.save(ours));
    const QString oursAsTs = dir.filePath("ours-read-by-lconvert.ts");
    // Our file is read by lconvert as well, so both sides of the comparison are TS files from the
    // same writer and differ only in what our load and save changed.
    convert = TestTools::run(qtTool("lconvert"), {"-i", ours, "-o", oursAsTs});
    QVERIFY2(convert.exitCode == 0, convert.err.constData());
    const QStringList expected = canonicalMessages(reference);
    // One line for each message of the fixture and none for the file itself. It also keeps two
    // empty lists from passing as equal.
    QCOMPARE(expected.size(), 5);
    QCOMPARE(canonicalMessages(oursAsTs), expected);

    // Released, the gone and the obsolete messages answer nothing.
    QBuffer qm;
    QVERIFY(qm.open(QIODevice::WriteOnly));
    QVERIFY(catalog.release(&qm, false, false, ReleaseMode::Stripped));
    QTranslator translator;
    // QTranslator does not copy the data it is given, so the buffer has to outlive it; declaring
    // the buffer first ensures that, since locals are destroyed in reverse order.
    QVERIFY(translator.load(reinterpret_cast<const uchar *>(qm.data().constData()), int(qm.data().size())));
    QCOMPARE(translator.translate("Ctx", "Open", "verb"), QString::fromUtf8("Otevřít"));
    QCOMPARE(translator.translate("Ctx", "Gone"), QString());
    QCOMPARE(translator.translate("Ctx", "Old"), QString());
}

void TestTraductorCatalog::pluralFormsKeptAsLconvertKeepsThem_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : everyLanguageQtKnows())
        QTest::newRow(qPrintable(code)) << code;
}

// A load and save keeps a plural message's forms as lconvert keeps them, in
// every language: never one empty form where the translator wrote some.
void TestTraductorCatalog::pluralFormsKeptAsLconvertKeepsThem()
{
    QFETCH(QString, code);
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    QTemporaryDir dir;
    const QString input = dir.filePath("input.ts");
    // arg() replaces only numbered places, so "%1" takes the language code and the "%n" of the
    // messages stays as it is. Six forms force a cut in languages with fewer; the single form of
    // the second message needs padding where there are more.
    writeAll(input, QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"%1\">\n"
        "<context><name>Main</name>\n"
        "<message numerus=\"yes\"><source>%n items</source><translation><numerusform>F0</numerusform>"
        "<numerusform>F1</numerusform><numerusform>F2</numerusform><numerusform>F3</numerusform>"
        "<numerusform>F4</numerusform><numerusform>F5</numerusform></translation></message>\n"
        "<message numerus=\"yes\"><source>%n one</source><translation><numerusform>O0</numerusform>"
        "</translation></message>\n"
        "</context>\n</TS>\n").arg(code).toUtf8());
    const QString reference = dir.filePath("reference.ts");
    const TestTools::RunResult convert = TestTools::run(qtTool("lconvert"), {"-i", input, "-o", reference});
    QVERIFY2(convert.exitCode == 0, convert.err.constData());
    MessageCatalog catalog;
    QVERIFY(catalog.load(input));
    const QString ours = dir.filePath("ours.ts");
    QVERIFY(catalog.save(ours));
    QCOMPARE(canonicalMessages(ours), canonicalMessages(reference));
}

static QByteArray releaseBytes(const MessageCatalog &catalog, ReleaseMode mode)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QVERIFY cannot be used in a function that returns a value, so a failed release comes back as
    // an empty array, which the layout checks then reject.
    if (!catalog.release(&buffer, false, false, mode))
        return QByteArray();
    return bytes;
}

void TestTraductorCatalog::qmEmptyStrippedLayout()
{
    MessageCatalog catalog;
    catalog.setLanguageCode(QStringLiteral("ja"));
    const QByteArray magic("\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd", 16);
    // The bytes run as follows: 16 of magic, the tag 0x2f at 16, a four-byte length of 306 at 17,
    // the two-byte table size 151 at 21, and 304 zeros from 23 on. Japanese has a single form, so
    // no plural rules add to the 327 bytes.
    const QByteArray stripped = releaseBytes(catalog, ReleaseMode::Stripped);
    QCOMPARE(stripped.left(16), magic);
    QCOMPARE(quint8(stripped.at(16)), quint8(0x2f));
    QCOMPARE(qFromBigEndian<quint32>(stripped.constData() + 17), quint32(306));
    QCOMPARE(stripped.size(), 16 + 5 + 306);
    QCOMPARE(qFromBigEndian<quint16>(stripped.constData() + 21), quint16(151));
    QCOMPARE(stripped.mid(23), QByteArray(304, '\0'));
    // Without messages and plural rules the full form is the magic alone; the context table
    // belongs to the stripped form.
    QCOMPARE(releaseBytes(catalog, ReleaseMode::Full), magic);
}

void TestTraductorCatalog::qmNumerusRules_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("tail");
    // A tag byte, a four-byte length of 2 with the high byte first, then the same two rule bytes
    // that numerusLookup expects for French. The zeros inside need the explicit length.
    QTest::newRow("fr") << "fr" << QByteArray("\x88\x00\x00\x00\x02\x03\x01", 7);
    QTest::newRow("ja none") << "ja" << QByteArray();
    QTest::newRow("C none") << "" << QByteArray();
}

void TestTraductorCatalog::qmNumerusRules()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, tail);
    MessageCatalog catalog;
    catalog.setLanguageCode(code);
    const QByteArray full = releaseBytes(catalog, ReleaseMode::Full);
    // Skips the 16 bytes of magic. With no messages in the catalogue, what is left is the plural
    // rules or nothing.
    QCOMPARE(full.mid(16), tail);
}

void TestTraductorCatalog::qmContextTableSize()
{
    // The table size changes between these two counts: 59 distinct contexts still get 151, and 60
    // get 503.
    for (int contexts : {59, 60}) {
        Translator translator;
        for (int i = 0; i < contexts; ++i)
            translator.insert(CatalogMessage("ctx" + QByteArray::number(i), "s", "", QString(), -1, {"t"}));
        QVERIFY(translator.squeeze(ReleaseMode::Stripped));
        QCOMPARE(qFromBigEndian<quint16>(translator.contextArray().constData()), quint16(contexts == 59 ? 151 : 503));
    }
}

// The catalogue that both QTranslator checks use.
static void fillForTranslator(MessageCatalog &catalog)
{
    catalog.setLanguageCode(QStringLiteral("fr"));
    // Spreads forty messages over seven contexts by remainder: text 10 lands in Bulk3 and text 39
    // in Bulk4, which is where translatorQuestions looks for them.
    for (int i = 0; i < 40; ++i)
        catalog.insert(entry("Bulk" + QByteArray::number(i % 7), "Text " + QByteArray::number(i),
                             {QStringLiteral("Texte %1").arg(i)}));
    // Inserted before the adjective although its comment sorts after it, so insertion order and
    // key order disagree on which "Open" comes first.
    catalog.insert(entry("Main", "Open", {"Ouvrir (verbe)"}, CatalogEntry::Finished, "verb"));
    catalog.insert(entry("Main", "Open", {"Ouvert (adjectif)"}, CatalogEntry::Finished, "adjective"));
    catalog.insert(entry("Main", "Close", {"Fermer"}));
    catalog.insert(entry("Main", "Close", {"Clore"}, CatalogEntry::Finished, "rare"));
    catalog.insert(entry("Main", "%n file(s)", {"%n fichier", "%n fichiers"}, CatalogEntry::Finished, {}, true));
    catalog.insert(entry("Main", "caf\xe9", {QString::fromUtf8("café!")}));
    catalog.insert(entry(QString::fromUtf8("Ωmega").toUtf8(), QString::fromUtf8("Σ").toUtf8(),
                         {QString::fromUtf8("sigma")}, CatalogEntry::Finished, {}, false, true));
    // Unfinished but with a text, so it is released and answers. The obsolete entry below is not.
    catalog.insert(entry("Main", "Half", {"Moitié"}, CatalogEntry::Unfinished));
    catalog.insert(entry("Main", "Gone", {"Parti"}, CatalogEntry::Obsolete));
}

// One question to a QTranslator and its answer. A null comment means none is given, n = -1 means
// no count, and a null expected string means the message must not be found.
struct TranslatorQuestion
{
    const char *context;
    QString source;
    const char *comment;
    int n;
    QString expected;
};

// Belongs to fillForTranslator and must change together with it. Besides exact hits it asks for
// fallbacks: "Close" with a comment nobody used gets the entry without one. French takes its first
// form for 0 and 1 and the second from 2 on, and "%n" stays in the answer because QTranslator does
// not fill it in.
static QList<TranslatorQuestion> translatorQuestions()
{
    return {
        {"Main", "Open", "verb", -1, QString::fromUtf8("Ouvrir (verbe)")},
        {"Main", "Open", "adjective", -1, QString::fromUtf8("Ouvert (adjectif)")},
        // The first commented variant also answers without comment.
        {"Main", "Open", nullptr, -1, QString::fromUtf8("Ouvert (adjectif)")},
        {"Main", "Close", nullptr, -1, "Fermer"},
        {"Main", "Close", "rare", -1, "Clore"},
        {"Main", "Close", "unknown", -1, "Fermer"},
        {"Main", "%n file(s)", nullptr, 0, "%n fichier"},
        {"Main", "%n file(s)", nullptr, 1, "%n fichier"},
        {"Main", "%n file(s)", nullptr, 2, "%n fichiers"},
        {"Main", QString::fromUtf8("café"), nullptr, -1, QString::fromUtf8("café!")},
        {"Ωmega", QString::fromUtf8("Σ"), nullptr, -1, "sigma"},
        {"Main", "Half", nullptr, -1, QString::fromUtf8("Moitié")},
        {"Main", "Gone", nullptr, -1, QString()},
        {"Elsewhere", "Open", nullptr, -1, QString()},
        {"Bulk3", "Text 10", nullptr, -1, "Texte 10"},
        {"Bulk4", "Text 39", nullptr, -1, "Texte 39"},
    };
}

static void askTranslator(const QTranslator &translator)
{
    for (const TranslatorQuestion &q : translatorQuestions()) {
        // Asked in UTF-8 even where the catalogue holds Latin-1, as with "café", so the release
        // has to store a form that matches.
        const QByteArray source = q.source.toUtf8();
        const QString got = translator.translate(q.context, source.constData(), q.comment, q.n);
        QVERIFY2(got == q.expected, qPrintable(QStringLiteral("%1/%2: got '%3', want '%4'")
                                                   .arg(QString::fromUtf8(q.context), q.source, got, q.expected)));
    }
}

void TestTraductorCatalog::qmAnswersThroughQTranslator()
{
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillForTranslator(catalog);
    // Both forms must give the same answers, since stripping may cost size but no translation.
    for (ReleaseMode mode : {ReleaseMode::Stripped, ReleaseMode::Full}) {
        const QString path = dir.filePath(mode == ReleaseMode::Stripped ? "s.qm" : "f.qm");
        writeAll(path, releaseBytes(catalog, mode));
        QTranslator translator;
        QVERIFY(translator.load(path));
        askTranslator(translator);
    }
}

// The TS file as lrelease releases it and the catalogue as we release it,
// each loaded into its translator.
static void releaseBoth(const QString &ts, const MessageCatalog &catalog, const QTemporaryDir &dir,
                        QTranslator &theirs, QTranslator &ours)
{
    // Used by two tests. Its checks return only from here, so each caller has to ask
    // currentTestFailed before it uses the translators.
    const QString theirsPath = dir.filePath("lrelease.qm");
    const TestTools::RunResult r = TestTools::run(qtTool("lrelease"), {"-silent", ts, "-qm", theirsPath});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(theirs.load(theirsPath));
    const QString oursPath = dir.filePath("ours.qm");
    writeAll(oursPath, releaseBytes(catalog, ReleaseMode::Stripped));
    QVERIFY(ours.load(oursPath));
}

void TestTraductorCatalog::qmMatchesLreleaseAnswers()
{
    REQUIRE_TOOL(qtTool(QStringLiteral("lrelease")));
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillForTranslator(catalog);
    const QString ts = dir.filePath("same.ts");
    // lrelease gets the catalogue's own saved file, so both releases start from the same messages.
    QVERIFY(catalog.save(ts));
    QTranslator theirs;
    QTranslator ours;
    releaseBoth(ts, catalog, dir, theirs, ours);
    // A failure in releaseBoth does not end this method; without the return the questions would go
    // to translators that were never loaded.
    if (QTest::currentTestFailed())
        return;
    for (const TranslatorQuestion &q : translatorQuestions()) {
        // Which commented variant also answers without comment differs by
        // design: ours gives it to the first in key order, lrelease to the
        // first in file order.
        if (q.source == QLatin1String("Open") && !q.comment)
            continue;
        const QByteArray source = q.source.toUtf8();
        QCOMPARE(ours.translate(q.context, source.constData(), q.comment, q.n),
                 theirs.translate(q.context, source.constData(), q.comment, q.n));
    }
}

void TestTraductorCatalog::qmReadByLconvert()
{
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillForTranslator(catalog);
    const QString qm = dir.filePath("ours.qm");
    writeAll(qm, releaseBytes(catalog, ReleaseMode::Full));
    const QString back = dir.filePath("back.ts");
    const TestTools::RunResult r = TestTools::run(qtTool("lconvert"), {"-i", qm, "-o", back});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString text = QString::fromUtf8(readAll(back));
    for (const CatalogEntry &e : catalog.messages()) {
        // Obsolete messages are not released, so lconvert cannot find them in the file.
        if (e.type() == CatalogEntry::Obsolete)
            continue;
        // Without a language record lconvert reads one form of a plural.
        const QString t = e.translation();
        // The text searched is XML, so the translation is escaped in the same way before it is
        // looked for.
        QVERIFY2(text.contains(t.toHtmlEscaped()), qPrintable(t));
    }
}

// The same TS file released by lrelease and by us: QTranslator must answer
// every message alike, for every count, in languages whose plural rules are
// easy to get wrong.
void TestTraductorCatalog::qmAnswersAsLreleaseDoes_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : everyLanguageQtKnows())
        QTest::newRow(qPrintable(code)) << code;
}

void TestTraductorCatalog::qmAnswersAsLreleaseDoes()
{
    REQUIRE_TOOL(qtTool(QStringLiteral("lrelease")));
    QFETCH(QString, code);
    QTemporaryDir dir;
    const QString ts = dir.filePath("same.ts");
    // Each message is a different case of being incomplete: more forms than needed, one form of
    // two written, none written, no text, a text still unfinished, a finished one, and a finished
    // one left empty. As above, arg() leaves the "%n" alone.
    writeAll(ts, QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"%1\">\n"
        "<context><name>Main</name>\n"
        "<message numerus=\"yes\"><source>%n items</source><translation><numerusform>F0</numerusform>"
        "<numerusform>F1</numerusform><numerusform>F2</numerusform><numerusform>F3</numerusform>"
        "<numerusform>F4</numerusform><numerusform>F5</numerusform></translation></message>\n"
        "<message numerus=\"yes\"><source>%n half</source><translation type=\"unfinished\">"
        "<numerusform>H0</numerusform><numerusform></numerusform></translation></message>\n"
        "<message numerus=\"yes\"><source>%n none</source><translation type=\"unfinished\">"
        "<numerusform></numerusform><numerusform></numerusform></translation></message>\n"
        "<message><source>Untranslated</source><translation type=\"unfinished\"></translation></message>\n"
        "<message><source>Begun</source><translation type=\"unfinished\">Commencé</translation></message>\n"
        "<message><source>Done</source><translation>Fini</translation></message>\n"
        "<message><source>Blank on purpose</source><translation></translation></message>\n"
        "</context>\n</TS>\n").arg(code).toUtf8());
    MessageCatalog catalog;
    QVERIFY(catalog.load(ts));
    QTranslator theirs;
    QTranslator ours;
    releaseBoth(ts, catalog, dir, theirs, ours);
    if (QTest::currentTestFailed())
        return;

    QList<int> counts{-1};
    // Plural rules look at the last one or two digits, so the run up to 230 passes through each
    // ending at least twice, including 11 to 19 after a full hundred.
    for (int n = 0; n <= 230; ++n)
        counts << n;
    // Larger counts with telling endings, such as 1011 and 1111 ending in 11 or 1101 ending in 01.
    // With these there are 243 counts, so 7 * 243 = 1701 comparisons for each language.
    counts << 1000 << 1001 << 1002 << 1011 << 1012 << 1021 << 1101 << 1102 << 1111 << 100001 << 1000000;
    for (const char *source : {"%n items", "%n half", "%n none", "Untranslated", "Begun", "Done", "Blank on purpose"}) {
        for (int n : counts) {
            const QString want = theirs.translate("Main", source, nullptr, n);
            const QString got = ours.translate("Main", source, nullptr, n);
            // A null and an empty string are equal to ==, but not to an application: on null Qt
            // shows the source text, on empty it shows nothing. Both have to agree.
            QVERIFY2(got == want && got.isNull() == want.isNull(),
                     qPrintable(QStringLiteral("%1, n = %2: ours '%3', lrelease's '%4'")
                                    .arg(QString::fromLatin1(source)).arg(n).arg(got, want)));
        }
    }
}

void TestTraductorCatalog::translatorRefusesInsertAfterSqueeze()
{
    Translator translator;
    QVERIFY(translator.insert(CatalogMessage("c", "s", "", QString(), -1, {"t"})));
    QVERIFY(translator.squeeze(ReleaseMode::Full));
    // Has to be set before the insert that warns. It also makes the test fail if the warning does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("squeezed already"));
    // After squeeze the translator's contents are final: the insert must return false, unlike the
    // same kind of call before it.
    QVERIFY(!translator.insert(CatalogMessage("c", "s2", "", QString(), -1, {"t"})));
}

QTEST_MAIN(TestTraductorCatalog)
#include "test_traductor_catalog.moc"
