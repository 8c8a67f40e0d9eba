/*
 * Checks the two records that hold what pages use: the list of fonts with their glyphs, and the
 * search words kept per language. Texts are first gathered in a GlyphCollector or a SearchWords,
 * then turned into a record by fromGlyphs or fromWords, written as XML and read back. The expected
 * XML is spelled out in full, so a change of element order, indentation or escaping fails here.
 * Each test builds its own objects and shares no state with the others.
 */
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/sitedata/PageSearchIndex.h"
#include "model/sitedata/UsedFonts.h"

#include <QtTest>

namespace {

// The arguments of one GlyphCollector::add call, in the same order. It stays a plain aggregate so
// that the rows below can be written with braces.
struct TextUse
{
    QString family;
    bool bold;
    bool italic;
    QString text;
};

// One "key=glyphs" text for each font, in the order of the list, so a comparison checks the order
// as well as the content. In the key the digit for bold comes before the one for italic: bold
// Arial with "y" gives "arial_1_0=y".
QStringList describe(const UsedFonts &fonts)
{
    QStringList result;
    for (const FontUsage &font : fonts.fonts())
        result << font.key() + QLatin1Char('=') + font.glyphs();
    return result;
}

} // namespace

class TestGenerationPageFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name, which then runs once
    // for each row; renaming one of a pair without the other separates them.
    void fontsFromGlyphs_data();
    void fontsFromGlyphs();
    void fontListEquality();
    void fontListKeepsStamp();
    void fontListStoredForm();
    void searchWordsPerLanguage();
    void searchIndexStoredForm();
    void searchWordsReadBackAsStored_data();
    void searchWordsReadBackAsStored();
};

void TestGenerationPageFiles::fontsFromGlyphs_data()
{
    QTest::addColumn<QList<TextUse>>("uses");
    QTest::addColumn<QStringList>("fonts");

    // Two uses of one font merge: "cab" and "bad" together hold a, b, c and d, each kept once and
    // in sorted order.
    QTest::newRow("sorted, each once") << QList<TextUse>{{"Arial", false, false, "cab"},
                                                         {"Arial", false, false, "bad"}}
                                       << QStringList{"arial_0_0=abcd"};
    // The key holds the family in lower case, so both spellings fill one entry.
    QTest::newRow("case of the family does not matter")
        << QList<TextUse>{{"Arial", false, false, "b"}, {"ARIAL", false, false, "a"}}
        << QStringList{"arial_0_0=ab"};
    // Style outranks family: regular Verdana comes before bold Arial. The order is regular, bold,
    // italic, then bold italic, whatever the order of collection.
    QTest::newRow("styles in order, regular first")
        << QList<TextUse>{{"Verdana", true, true, "z"}, {"Arial", true, false, "y"},
                          {"Verdana", false, false, "x"}, {"Arial", false, true, "w"}}
        << QStringList{"verdana_0_0=x", "arial_1_0=y", "arial_0_1=w", "verdana_1_1=z"};
    // A text of line feeds alone leaves no entry at all, so Arial is missing from the result. A
    // carriage return and a space do count as glyphs, and sort before the letter.
    QTest::newRow("line feeds are no glyphs")
        << QList<TextUse>{{"Arial", false, false, "\n\n"}, {"Tahoma", false, false, "a\r\n b"}}
        << QStringList{"tahoma_0_0=\r ab"};
    QTest::newRow("nothing collected") << QList<TextUse>{} << QStringList{};
}

void TestGenerationPageFiles::fontsFromGlyphs()
{
    QFETCH(QList<TextUse>, uses);
    QFETCH(QStringList, fonts);
    GlyphCollector collector;
    for (const TextUse &use : uses)
        collector.add(use.family, use.bold, use.italic, use.text);
    QCOMPARE(describe(UsedFonts::fromGlyphs(collector)), fonts);
}

void TestGenerationPageFiles::fontListEquality()
{
    const FontUsage arial("arial", "ab", false, false);
    const FontUsage arialBold("arial", "ab", true, false);
    // The order of the fonts plays no part in equality, and differs must agree with the operator.
    QVERIFY(UsedFonts({arial, arialBold}) == UsedFonts({arialBold, arial}));
    QVERIFY(!UsedFonts({arial, arialBold}).differs(UsedFonts({arialBold, arial})));
    // The same font with one more glyph is a difference.
    QVERIFY(UsedFonts({arial}).differs(UsedFonts({FontUsage("arial", "abc", false, false)})));
    // A duplicate key never makes lists of different length equal.
    QVERIFY(UsedFonts({arial}).differs(UsedFonts({arial, arial})));
    QVERIFY(UsedFonts().differs(UsedFonts({arial})));
}

// Assigning a list replaces the fonts but leaves the target its own stamp and file name, while
// clear gives it a new stamp. Code that refills a site's list by assignment relies on this.
void TestGenerationPageFiles::fontListKeepsStamp()
{
    UsedFonts site;
    site.setFileName("tmsrl_fonts.swf");
    site.touch();
    const QString stamp = site.synchroModification();
    QVERIFY(!stamp.isEmpty());

    // The list assigned was never given this file name or stamp, so the values found afterwards
    // can only be the target's own.
    site = UsedFonts({FontUsage("arial", "a", false, false)});
    QCOMPARE(site.count(), 1);
    QCOMPARE(site.synchroModification(), stamp);
    QCOMPARE(site.fileName(), QStringLiteral("tmsrl_fonts.swf"));

    QTest::qWait(2); // stamps are made of the time
    // Without the wait above, this stamp could fall on the same moment as the first, and the last
    // check would fail by chance.
    site.clear();
    QCOMPARE(site.count(), 0);
    QVERIFY(site.synchroModification() != stamp);
}

void TestGenerationPageFiles::fontListStoredForm()
{
    // The constructor takes bold before italic, whereas the file writes italic first: true, false
    // here becomes italic "false", bold "true". The quote and the angle bracket in the glyphs must
    // come out as entities, or the attribute would end early.
    UsedFonts fonts({FontUsage("arial", "a\"<", true, false), FontUsage("verdana", "xy", false, true)});
    const QString xml = fonts.toXml("fonts_glyphs");
    QCOMPARE(xml, QStringLiteral("<fonts_glyphs>\n"
                                 "  <version val=\"0\"/>\n"
                                 "  <items>\n"
                                 "    <OBJECT>\n"
                                 "      <family val=\"arial\"/>\n"
                                 "      <glyphs val=\"a&quot;&lt;\"/>\n"
                                 "      <italic val=\"false\"/>\n"
                                 "      <bold val=\"true\"/>\n"
                                 "    </OBJECT>\n"
                                 "    <OBJECT>\n"
                                 "      <family val=\"verdana\"/>\n"
                                 "      <glyphs val=\"xy\"/>\n"
                                 "      <italic val=\"true\"/>\n"
                                 "      <bold val=\"false\"/>\n"
                                 "    </OBJECT>\n"
                                 "  </items>\n"
                                 "</fonts_glyphs>\n"));
    // Starts with a font the file lacks, to show that reading replaces the list instead of adding
    // to it.
    UsedFonts back({FontUsage("old", "o", false, false)});
    QVERIFY(back.fromXml(xml, "fonts_glyphs"));
    QCOMPARE(describe(back), describe(fonts));
}

void TestGenerationPageFiles::searchWordsPerLanguage()
{
    SearchWords words;
    // Case is folded and repeats are counted: "Blue" and "blue" become "blue:2". The words come
    // back sorted, not in the order of the text.
    SearchWords::addText(&words, "en", "Blue sky, blue SEA", QString(), 3);
    SearchWords::addText(&words, QString(), "Pictures", QString(), 3);
    const PageSearchIndex index = PageSearchIndex::fromWords(words);
    QCOMPARE(index.words("en"), QStringList({"blue:2", "sea:1", "sky:1"}));
    QCOMPARE(index.words(QString()), QStringList({"pictures:1"}));
    // Words without a language are kept under "#", so an empty language and "#" ask for the same
    // list.
    QCOMPARE(index.words("#"), QStringList({"pictures:1"}));
    QVERIFY(index.words("fr").isEmpty());

    // Assignment replaces the whole index: the German words set beforehand must not survive beside
    // the copied ones.
    PageSearchIndex copy;
    copy.setWords("de", {"alt:1"});
    copy = index;
    QVERIFY(copy.words("de").isEmpty());
    QCOMPARE(copy.words("en"), index.words("en"));
}

void TestGenerationPageFiles::searchIndexStoredForm()
{
    // The words without a language are set second but written first, with an empty lang. The words
    // of a language are joined by semicolons into one attribute.
    PageSearchIndex index;
    index.setWords("fr", {"mer:2"});
    index.setWords(QString(), {"photo:1", "plage:3"});
    const QString xml = index.toXml("search_index");
    QCOMPARE(xml, QStringLiteral("<search_index>\n"
                                 "  <version val=\"0\"/>\n"
                                 "  <items>\n"
                                 "    <OBJECT>\n"
                                 "      <words val=\"photo:1;plage:3\"/>\n"
                                 "      <lang val=\"\"/>\n"
                                 "    </OBJECT>\n"
                                 "    <OBJECT>\n"
                                 "      <words val=\"mer:2\"/>\n"
                                 "      <lang val=\"fr\"/>\n"
                                 "    </OBJECT>\n"
                                 "  </items>\n"
                                 "  <search_eng val=\"false\"/>\n"
                                 "</search_index>\n"));
    PageSearchIndex back;
    // A language the file does not mention must be gone after reading.
    back.setWords("it", {"vecchio:1"});
    QVERIFY(back.fromXml(xml, "search_index"));
    QCOMPARE(back.words("#"), QStringList({"photo:1", "plage:3"}));
    QCOMPARE(back.words("fr"), QStringList({"mer:2"}));
    QVERIFY(back.words("it").isEmpty());

    // Two records of one language: the later one wins.
    QVERIFY(back.fromXml("<s><items><OBJECT><words val=\"a:1\"/><lang val=\"fr\"/></OBJECT>"
                         "<OBJECT><words val=\"b:2\"/><lang val=\"fr\"/></OBJECT></items></s>",
                         "s"));
    // The short text also shows that a file without version and search_eng is accepted, and that
    // the root element need only match the name passed in.
    QCOMPARE(back.words("fr"), QStringList({"b:2"}));
}

// Every page of a site stays read with its words, which the site's search
// index is later built from: the words a page file holds are those a read
// gives back, letters beyond ASCII included, and written again they are the
// same text.
void TestGenerationPageFiles::searchWordsReadBackAsStored_data()
{
    // Columns: the attribute as found in the file, the list a read gives, and the attribute as
    // written again. The last differs from the first only where empty texts are dropped.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << "bakery:2;rye:1" << QStringList({"bakery:2", "rye:1"}) << "bakery:2;rye:1";
    QTest::newRow("accents and other scripts")
        << QString::fromUtf8("café:1;straße:2;überall@ab1-0:1;日本:3")
        << QStringList({QString::fromUtf8("café:1"), QString::fromUtf8("straße:2"),
                        QString::fromUtf8("überall@ab1-0:1"), QString::fromUtf8("日本:3")})
        << QString::fromUtf8("café:1;straße:2;überall@ab1-0:1;日本:3");
    QTest::newRow("one word") << "sea:1" << QStringList({"sea:1"}) << "sea:1";
    QTest::newRow("none") << "" << QStringList() << "";
    // What an older or hand-edited file may hold reads as its texts.
    QTest::newRow("empty texts") << ";sea:1;;sky:2;" << QStringList({"sea:1", "sky:2"}) << "sea:1;sky:2";
    QTest::newRow("only separators") << ";;" << QStringList() << "";
}

void TestGenerationPageFiles::searchWordsReadBackAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, words);
    QFETCH(QString, written);
    // Wraps a words attribute in a complete file. It serves both as input and as expected output,
    // so its layout must stay exactly that of toXml.
    const auto file = [](const QString &text) {
        return QStringLiteral("<search_index>\n"
                              "  <version val=\"0\"/>\n"
                              "  <items>\n"
                              "    <OBJECT>\n"
                              "      <words val=\"%1\"/>\n"
                              "      <lang val=\"fr\"/>\n"
                              "    </OBJECT>\n"
                              "  </items>\n"
                              "  <search_eng val=\"false\"/>\n"
                              "</search_index>\n")
            .arg(XmlMapping::escapeXml(text));
    };
    PageSearchIndex index;
    QVERIFY(index.fromXml(file(stored), "search_index"));
    QCOMPARE(index.words("fr"), words);
    // Empty texts do not return on writing: ";sea:1;;sky:2;" becomes "sea:1;sky:2".
    QCOMPARE(index.toXml("search_index"), file(written));
    // The same words set as a list are stored alike.
    PageSearchIndex set;
    // An empty list still leaves a record: for the rows without words the French entry is written
    // with an empty attribute, not left out.
    set.setWords("fr", words);
    QCOMPARE(set.toXml("search_index"), file(written));
    // A copy made after reading and writing must still give the same words.
    QCOMPARE(PageSearchIndex(index).words("fr"), words);
}

QTEST_MAIN(TestGenerationPageFiles)
#include "test_generation_pagefiles.moc"
