// XLIFF catalogue files and CSV exchange files, against xmllint, lconvert
// and python3's csv module.
#include "TestTools.h"

#include "traductor/catalog/MessageCatalog.h"
#include "traductor/exchange/CsvExchange.h"

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Takes the tool from the binaries folder of the Qt library in use, not from PATH, so the files
// are exchanged with the lconvert that belongs to this Qt.
QString qtTool(const QString &name)
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QLatin1Char('/') + name;
}

// A file that cannot be opened gives an empty array. Callers first check that the save or the tool
// run before it succeeded.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// QVERIFY leaves by a plain return, so it needs a void function; a failed open marks the test as
// failed, yet the caller goes on. QFile flushes and closes on leaving, so the path can be read
// right after the call.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reorders the constructor's arguments so that the usual message needs just context, source and
// translations. Line -1 with an empty file name is a message without a location.
CatalogEntry entry(const QByteArray &context, const QByteArray &source, const QStringList &translations,
                   CatalogEntry::Type type = CatalogEntry::Finished, const QByteArray &comment = QByteArray(),
                   bool plural = false, int line = -1, const QString &file = QString())
{
    return CatalogEntry(context, source, comment, file, line, translations, false, type, plural);
}

// Each message carries one difficulty: a line feed, a control character, outer and double spaces,
// plural forms, the obsolete state, non-ASCII text with markup characters. The counts and the
// order tested below depend on this list, so a change here can move them.
void fillXliff(MessageCatalog &catalog)
{
    catalog.setLanguageCode(QStringLiteral("fr"));
    // Shares its file with the next message, so that just the line numbers 10 and 9 decide their
    // order: as text "10" sorts before "9", as numbers it would not.
    catalog.insert(entry("Main", "Two\nlines", {"Deux\nlignes"}, CatalogEntry::Finished, "a note", false, 10, "/src/a.cpp"));
    // U+0001 is not allowed in XML 1.0, not even as a character reference, so the writer must
    // carry it in another form. The \x escapes end at h and i because these are not hex digits.
    catalog.insert(entry("Main", "Bell\x01here", {QString("Cloche\x01ici")}, CatalogEntry::Unfinished, {}, false, 9, "/src/a.cpp"));
    catalog.insert(entry("Main", "  two  spaces ", {"  deux  espaces "}));
    catalog.insert(entry("Main", "%n file(s)", {"%n fichier", "%n fichiers"}, CatalogEntry::Finished, "plural note", true));
    catalog.insert(entry("Other", "Gone", {"Parti"}, CatalogEntry::Obsolete));
    // The source holds the single byte E9, which is not valid UTF-8, while the translation is
    // decoded from UTF-8. Both must come back unchanged, with & and < escaped on the way.
    catalog.insert(entry("Other", "caf\xe9 & <b>", {QString::fromUtf8("café ☕")}));
}

} // namespace

// QtTest finds the private slots through the meta-object: a slot ending in _data fills a table,
// and the slot of the same name without the ending runs once for each row. Every test builds its
// own catalogues and folder, so each can run alone.
class TestTraductorExchange : public QObject
{
    Q_OBJECT
private slots:
    void xliffRoundTrip();
    void xliffEmptyAndIdsRestart();
    void xliffDataTypes_data();
    void xliffDataTypes();
    void xliffReadByLconvertAndXpath();
    void xliffCollapsesWhitespaceOutsidePreserve();
    void xliffForeignNamespaceFails();
    void xliffExchangedWithLconvert_data();
    void xliffExchangedWithLconvert();
    void csvRoundTrip_data();
    void csvRoundTrip();
    void csvReaderEdgeCases_data();
    void csvReaderEdgeCases();
    void csvAgainstPython();
};

// Looks at a few bytes of the written file first, then loads it into a second catalogue and
// compares message by message, without relying on the order of the messages.
void TestTraductorExchange::xliffRoundTrip()
{
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillXliff(catalog);
    const QString path = dir.filePath("out.xlf");
    QVERIFY(catalog.save(path));
    const QByteArray bytes = readAll(path);
    // A line feed becomes an inline ph element whose text is a backslash and an n, two characters,
    // so a reader that collapses whitespace cannot lose it.
    QVERIFY(bytes.contains("<ph id=\"ph1\" ctype=\"x-ch-lf\">\\n</ph>"));
    QVERIFY(!bytes.contains("&#x1;"));
    // Line 10 before line 9 (the sort key compares text).
    QVERIFY(bytes.indexOf("Two") < bytes.indexOf("Bell"));
    MessageCatalog back;
    QVERIFY(back.load(path));
    QCOMPARE(back.languageCode(), QStringLiteral("fr"));
    // Context and source text are enough to pair the messages, since no two in fillXliff share
    // both. A changed comment therefore shows as a failed comparison and not as a missing message.
    for (const CatalogEntry &e : catalog.messages()) {
        bool found = false;
        for (const CatalogEntry &b : back.messages()) {
            if (b.context() != e.context() || b.sourceText() != e.sourceText())
                continue;
            found = true;
            QCOMPARE(b.comment(), e.comment());
            QCOMPARE(b.translations(), e.translations());
            QCOMPARE(b.isPlural(), e.isPlural());
            QCOMPARE(b.lineNumber(), e.lineNumber());
            // Skips the comparison just where both types are Unfinished and so equal already;
            // every other pair is compared.
            if (e.type() != CatalogEntry::Unfinished || b.type() != CatalogEntry::Unfinished)
                QCOMPARE(b.type(), e.type());
        }
        // Without this a message lost on the way would pass, because the comparisons above run
        // just for a pair that was found.
        QVERIFY2(found, e.sourceText().constData());
    }
}

void TestTraductorExchange::xliffEmptyAndIdsRestart()
{
    MessageCatalog empty;
    // Pins the exact bytes: a catalogue without messages gives the root element alone, with no
    // file element inside.
    QCOMPARE(empty.xliffDocument(), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                               "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n"
                                               "</xliff>\n"));
    MessageCatalog catalog;
    fillXliff(catalog);
    // Two writes in one run give the same bytes: ids start again at msg1 and ph1.
    QCOMPARE(catalog.xliffDocument(), catalog.xliffDocument());
    // This is a later call on the same catalogue, so a counter that ran on would have passed msg1.
    // The closing quote in the pattern keeps ids such as _msg10 from matching.
    QVERIFY(catalog.xliffDocument().contains("id=\"_msg1\""));
}

// The datatype follows the suffix of the source file's name. A header gives c and not cpp, and
// java is a suffix that ends up as plaintext.
void TestTraductorExchange::xliffDataTypes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("cpp") << "x.cpp" << QByteArray("cpp");
    QTest::newRow("h") << "x.h" << QByteArray("c");
    QTest::newRow("ui") << "x.ui" << QByteArray("x-trolltech-designer-ui");
    QTest::newRow("java") << "x.java" << QByteArray("plaintext");
}

void TestTraductorExchange::xliffDataTypes()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, type);
    MessageCatalog catalog;
    // The message needs a file name, as the type is derived from it. The quotes on both sides of
    // the searched value stop c from matching inside cpp.
    catalog.insert(entry("c", "s", {"t"}, CatalogEntry::Finished, {}, false, 1, "/src/" + file));
    QVERIFY(catalog.xliffDocument().contains("datatype=\"" + type + "\""));
}

// Two independent readers judge the same file: xmllint its form and structure, lconvert the texts
// it gets out of it.
void TestTraductorExchange::xliffReadByLconvertAndXpath()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    QTemporaryDir dir;
    MessageCatalog catalog;
    fillXliff(catalog);
    const QString path = dir.filePath("ours.xlf");
    QVERIFY(catalog.save(path));
    // With --noout xmllint parses and prints no tree, so the exit code tells whether the file is
    // well-formed; it is not validated against a schema.
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    // The elements are in the XLIFF default namespace, where an unprefixed XPath name matches
    // nothing; hence local-name(). string() takes the first match in document order.
    const TestTools::RunResult groups = TestTools::run(
        "xmllint", {"--xpath", "string(//*[local-name()='group'][@restype='x-trolltech-linguist-context'][1]/@resname)", path});
    QCOMPARE(groups.out.trimmed(), QByteArray("Main"));
    const TestTools::RunResult finals = TestTools::run(
        "xmllint", {"--xpath", "count(//*[local-name()='trans-unit'][@approved='yes'])", path});
    QCOMPARE(finals.out.trimmed(), QByteArray("5"));
    const TestTools::RunResult ns = TestTools::run("xmllint", {"--xpath", "namespace-uri(/*)", path});
    QCOMPARE(ns.out.trimmed(), QByteArray("urn:oasis:names:tc:xliff:document:1.2"));

    const QString converted = dir.filePath("converted.ts");
    // The input format is named by -if, the output format follows from the .ts suffix.
    const TestTools::RunResult r = TestTools::run(qtTool("lconvert"), {"-if", "xlf", "-i", path, "-o", converted});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString ts = QString::fromUtf8(readAll(converted));
    // The search runs over raw TS text, so it uses texts that need no escaping there. The source
    // with & and <b> would appear as entities, which is why just its translation is looked for
    // below.
    for (const char *text : {"Deux\nlignes", "%n fichier", "%n fichiers", "  deux  espaces ", "Two\nlines"})
        QVERIFY2(ts.contains(QString::fromUtf8(text)), text);
    QVERIFY(ts.contains(QString::fromUtf8("café ☕")));
    QVERIFY(ts.contains("numerus=\"yes\""));
}

// Both units have the same source characters and differ in xml:space alone, so the two results
// show what that attribute does.
void TestTraductorExchange::xliffCollapsesWhitespaceOutsidePreserve()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.xlf");
    // The version attribute says 1.1 beside the 1.2 namespace, and the context is a group of
    // restype x-gettext-domain; load has to accept both. The language comes from target-language
    // on the file element.
    writeAll(path, "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\"><file original=\"f\" "
                   "target-language=\"de\"><body><group restype=\"x-gettext-domain\" resname=\"C\">"
                   "<trans-unit id=\"1\"><source> a  b\nc </source><target state=\"final\">x</target></trans-unit>"
                   "<trans-unit id=\"2\"><source xml:space=\"preserve\"> a  b\nc </source><target>y</target></trans-unit>"
                   "</group></body></file></xliff>");
    MessageCatalog catalog;
    QVERIFY(catalog.load(path));
    const QList<CatalogEntry> entries = catalog.messages();
    // Stops the test before at() is called with an index out of range.
    QCOMPARE(entries.size(), 2);
    // Each run of whitespace, line feeds included, shrinks to one space. The outer runs are kept
    // as one space too, not trimmed.
    QCOMPARE(entries.at(0).sourceText(), QByteArray(" a b c "));
    QCOMPARE(entries.at(1).sourceText(), QByteArray(" a  b\nc "));
    QCOMPARE(catalog.languageCode(), QStringLiteral("de"));
}

void TestTraductorExchange::xliffForeignNamespaceFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.xlf");
    writeAll(path, "<xliff xmlns=\"urn:other\"><file/></xliff>");
    MessageCatalog catalog;
    QVERIFY(!catalog.load(path));
    // Replaces the first file, since WriteOnly truncates. The text breaks off inside a tag, so
    // load must report the parse error instead of keeping what it read up to there.
    writeAll(path, "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.1\"><file><body><grou");
    QVERIFY(!catalog.load(path));
}

namespace {

// Messages as Qt's tools hold them: several contexts, one source text told
// apart by comments, every state, an obsolete message amid others, plurals.
const char exchangeFixture[] = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Main</name>
    <message>
        <location filename="main.cpp" line="10"/>
        <source>Open</source>
        <comment>verb</comment>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>adjective</comment>
        <translation type="unfinished">Otevřený</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>two  spaced  words</comment>
        <translation>Otevři</translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="obsolete">Staré</translation>
    </message>
    <message>
        <location filename="main.cpp" line="12"/>
        <source>After the obsolete one</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begun</source>
        <extracomment>a remark for the translator</extracomment>
        <translation type="unfinished">Začato</translation>
    </message>
    <message numerus="yes">
        <location filename="files.cpp" line="3"/>
        <source>%n file(s)</source>
        <comment>disk</comment>
        <translation>
            <numerusform>%n soubor</numerusform>
            <numerusform>%n soubory</numerusform>
            <numerusform>%n souborů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation type="unfinished">
            <numerusform>%n stránka</numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Two
lines &amp; &lt;tags&gt;</source>
        <translation>Dva	řádky
&amp; &lt;značky&gt; &quot;q&quot;</translation>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>Open</source>
        <translation>Jiné</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="obsolete">Pryč</translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished">Poslední</translation>
    </message>
</context>
<context>
    <name>Ωmega</name>
    <message>
        <source>Σ</source>
        <comment>ç</comment>
        <translation>sigma</translation>
    </message>
</context>
</TS>
)";

// What a catalogue holds of each message, as comparable text.
QStringList messageKeys(const MessageCatalog &catalog)
{
    // A list and not a set, so a message that arrives twice also makes the comparison fail.
    QStringList keys;
    // File names, line numbers and extra comments are left out of the key. The four texts go in
    // with one arg call, then the numbers fill %5 and %6; a numbered marker inside a text would be
    // filled by those later calls, but the fixture has just %n.
    for (const CatalogEntry &e : catalog.messages())
        keys << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
                    .arg(QString::fromUtf8(e.context()), QString::fromUtf8(e.sourceText()),
                         QString::fromUtf8(e.comment()), e.translations().join(QLatin1String(" / ")))
                    .arg(int(e.type()))
                    .arg(e.isPlural());
    // The order of messages may change in the exchange, so it must not count.
    keys.sort();
    return keys;
}

} // namespace

void TestTraductorExchange::xliffExchangedWithLconvert_data()
{
    QTest::addColumn<bool>("lconvertWrites");
    QTest::newRow("lconvert writes, Pavoline reads") << true;
    QTest::newRow("Pavoline writes, lconvert reads") << false;
}

// Both directions start from the same TS fixture and end in back, so one comparison at the end
// serves both rows.
void TestTraductorExchange::xliffExchangedWithLconvert()
{
    REQUIRE_TOOL(qtTool(QStringLiteral("lconvert")));
    QFETCH(bool, lconvertWrites);
    QTemporaryDir dir;
    const QString ts = dir.filePath("fixture.ts");
    writeAll(ts, QByteArray(exchangeFixture));
    MessageCatalog original;
    QVERIFY(original.load(ts));
    // Ten messages in Main, three in Other, one in Ωmega. This shows that our TS reader kept them
    // all before anything is exchanged.
    QCOMPARE(original.messages().size(), 14);

    const QString xlf = dir.filePath("exchanged.xlf");
    MessageCatalog back;
    if (lconvertWrites) {
        const TestTools::RunResult r = TestTools::run(qtTool("lconvert"), {"-i", ts, "-o", xlf});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(back.load(xlf));
    } else {
        QVERIFY(original.save(xlf));
        const QString converted = dir.filePath("converted.ts");
        const TestTools::RunResult r = TestTools::run(qtTool("lconvert"), {"-i", xlf, "-o", converted});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Unit ids such as _msg1 are numbered for the XLIFF file alone and must not arrive as
        // message ids in the TS file.
        QVERIFY(!readAll(converted).contains("<message id="));
        QVERIFY(back.load(converted));
    }
    QCOMPARE(messageKeys(back), messageKeys(original));
    QCOMPARE(back.languageCode(), QStringLiteral("cs_CZ"));
}

// The texts must differ from one another: they become map keys and row names, and a repeated one
// would replace the first entry.
static QStringList awkwardTexts()
{
    return {"plain", "comma, inside", "two,,commas", "\"quoted\"", "say \"hi\", then", "line\nbreak",
            "tab\there", "*|SEP|*", "", " padded ", QString::fromUtf8("unicode ✓ é"), "ends with quote\"",
            "crlf\r\ninside"};
}

void TestTraductorExchange::csvRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // The empty text gets a row name of its own, or its result would be listed without one.
    for (const QString &t : awkwardTexts())
        QTest::newRow(qPrintable(t.isEmpty() ? QStringLiteral("empty") : t)) << t;
}

void TestTraductorExchange::csvRoundTrip()
{
    QFETCH(QString, text);
    ExchangeMap map;
    // The text is tried in both columns. The prefix keeps the key from being empty, as the reader
    // drops records with a blank key.
    map.insert(QStringLiteral("key ") + text, text);
    // A second record shows that a quote or line break inside the first does not swallow its
    // neighbour.
    map.insert(QStringLiteral("other"), QStringLiteral("value"));
    ExchangeMap back;
    QString error;
    QVERIFY2(parseCsvExchange(csvExchangeDocument(map), back, &error), qPrintable(error));
    QCOMPARE(back, map);
}

// The entries column counts just where ok is true.
void TestTraductorExchange::csvReaderEdgeCases_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("entries");
    QTest::newRow("no final line feed") << QByteArray("\"a\",\"b\"\n\"c\",\"d\"") << true << 2;
    QTest::newRow("crlf") << QByteArray("\"a\",\"b\"\r\n\"c\",\"d\"\r\n") << true << 2;
    QTest::newRow("plain fields") << QByteArray("a,b\nc,d\n") << true << 2;
    // The comma makes two fields, the second one empty, so this is an entry; the next row has no
    // comma and is passed over without an error.
    QTest::newRow("empty second field") << QByteArray("\"a\",\n") << true << 1;
    QTest::newRow("one field ignored") << QByteArray("\"a\"\n") << true << 0;
    QTest::newRow("blank key ignored") << QByteArray("\"\",\"x\"\n") << true << 0;
    // The quote before b also takes in the line feed and is still open at the end of the input.
    QTest::newRow("unclosed quote") << QByteArray("\"a\",\"b\n") << false << 0;
    QTest::newRow("text after quote") << QByteArray("\"a\"x,\"b\"\n") << false << 0;
    QTest::newRow("empty file") << QByteArray() << true << 0;
}

void TestTraductorExchange::csvReaderEdgeCases()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, ok);
    QFETCH(int, entries);
    ExchangeMap map;
    QString error;
    QCOMPARE(parseCsvExchange(csv, map, &error), ok);
    // The error text must be set exactly when parsing fails: empty on success, filled on failure.
    QCOMPARE(error.isEmpty(), ok);
    if (ok)
        QCOMPARE(map.size(), entries);
}

// The map goes through our writer, python's reader, python's writer and our reader, so each side
// has to understand the other's quoting.
void TestTraductorExchange::csvAgainstPython()
{
    REQUIRE_TOOL(TestTools::python3());
    QTemporaryDir dir;
    ExchangeMap map;
    for (const QString &t : awkwardTexts())
        map.insert(QStringLiteral("k:") + t, t);
    const QString ours = dir.filePath("ours.cvs");
    QString error;
    QVERIFY(writeCsvExchangeFile(ours, map, &error));
    // Read as utf-8, a byte order mark would stay in front of the first quote, and python would no
    // longer see that field as quoted.
    QVERIFY(!readAll(ours).startsWith("\xef\xbb\xbf"));
    // python reads ours, and writes them back QUOTE_ALL with "\n" for us to read.
    const QString theirs = dir.filePath("theirs.csv");
    // newline='' leaves line ends to the csv module, so a CRLF inside quotes survives. A row
    // without exactly two fields trips the assert, which gives a non-zero exit code and prints the
    // rows to stderr.
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(),
        {"-c",
         "import csv, sys\nrows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
         "assert all(len(r) == 2 for r in rows), rows\n"
         "w = csv.writer(open(sys.argv[2], 'w', newline='', encoding='utf-8'), quoting=csv.QUOTE_ALL, lineterminator='\\n')\n"
         "w.writerows(rows)\nprint(len(rows))",
         ours, theirs});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // A record split or merged by python's reader would change the number of rows.
    QCOMPARE(r.out.trimmed().toInt(), int(map.size()));
    ExchangeMap back;
    QVERIFY(parseCsvExchange(readAll(theirs), back, &error));
    QCOMPARE(back, map);
}

// The moc file is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestTraductorExchange)
#include "test_traductor_exchange.moc"
