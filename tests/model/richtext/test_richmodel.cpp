/*
 * Checks the data side of rich text: formats that share font objects through RichFontTable, the
 * comparisons between formats and characters, and the editing of a RichCharList. Sharing is tested
 * by comparing the addresses behind sharedFont(), not the font values, since equal values would
 * also pass if each format held a copy. The list tests edit in steps and compare plainText() after
 * them, so later expectations build on the earlier edits.
 */
#include "model/text/RichCharFormat.h"
#include "model/text/RichCharList.h"
#include "model/text/RichFontTable.h"
#include "model/text/RichFormatChange.h"

#include "RichTextTestFont.h"

#include <QtTest>

class TestRichModel : public QObject
{
    Q_OBJECT

private slots:
    void equalFontsShareOneObject();
    void droppedFontsStayAliveWhileUsed();
    void sameFont_data();
    void sameFont();
    void sameLinkAndAlignment();
    void listAccessAndEditing();
    void plainTextOfCharsAndBreaks();
    void applyChangeTouchesOnlyGivenMembers();
    void appendPlainText();
};

// The colour belongs to the format and not to the shared font, so a red and a blue format of 14
// pixels use one object, while 15 pixels needs another.
void TestRichModel::equalFontsShareOneObject()
{
    const RichCharFormat a(RichTextTestFont::font(14), Qt::red);
    const RichCharFormat b(RichTextTestFont::font(14), Qt::blue);
    const RichCharFormat c(RichTextTestFont::font(15), Qt::red);
    QCOMPARE(a.sharedFont().get(), b.sharedFont().get());
    QVERIFY(a.sharedFont().get() != c.sharedFont().get());

    // Default formats share the default font, 12 pixels.
    const RichCharFormat d1;
    const RichCharFormat d2;
    QCOMPARE(d1.sharedFont().get(), d2.sharedFont().get());
    QCOMPARE(d1.font().pixelSize(), 12);
    QCOMPARE(d1.color(), QColor(Qt::black));
    // -1 is the link value of a format that has no link.
    QCOMPARE(d1.link(), -1);
}

// The table may forget fonts that nobody uses, but a font still held by a format has to be found
// again. If it were forgotten, a new format with the same font would get a second object and the
// address comparison would fail.
void TestRichModel::droppedFontsStayAliveWhileUsed()
{
    RichFontTable &table = RichFontTable::instance();
    // Formats that keep fonts alive while far more fonts than the table keeps
    // are interned after them.
    QList<RichCharFormat> held;
    for (int size = 200; size < 210; ++size)
        held.append(RichCharFormat(RichTextTestFont::font(size), Qt::black));
    // Each format is destroyed at the end of its statement, so afterwards no format holds these
    // 300 fonts.
    for (int size = 300; size < 600; ++size)
        (void)RichCharFormat(RichTextTestFont::font(size), Qt::black);

    // Fonts in use may exceed the capacity: the ten held ones, and one more for the default font.
    QVERIFY(table.count() <= RichFontTable::capacity + held.size() + 1);
    for (int i = 0; i < held.size(); ++i) {
        QCOMPARE(held.at(i).font().pixelSize(), 200 + i);
        // Still shared with a new format of the same font.
        const RichCharFormat again(RichTextTestFont::font(200 + i), Qt::green);
        QCOMPARE(again.sharedFont().get(), held.at(i).sharedFont().get());
    }
    // The default font is in use for ever.
    QCOMPARE(RichCharFormat().sharedFont().get(), RichCharFormat::defaultFont().get());
}

// Weights are compared only as bold or not, where bold is anything above Normal. So Light equals
// Normal and Normal + 1 equals Bold, but Normal and Normal + 1 differ although they are
// neighbours.
void TestRichModel::sameFont_data()
{
    QTest::addColumn<int>("weightA");
    QTest::addColumn<int>("weightB");
    QTest::addColumn<bool>("same");
    QTest::newRow("normal-normal") << int(QFont::Normal) << int(QFont::Normal) << true;
    QTest::newRow("normal-just above") << int(QFont::Normal) << int(QFont::Normal) + 1 << false;
    QTest::newRow("just above-bold") << int(QFont::Normal) + 1 << int(QFont::Bold) << true;
    QTest::newRow("light-normal") << int(QFont::Light) << int(QFont::Normal) << true;
}

void TestRichModel::sameFont()
{
    QFETCH(int, weightA);
    QFETCH(int, weightB);
    QFETCH(bool, same);
    QFont fa = RichTextTestFont::font(16);
    QFont fb = RichTextTestFont::font(16);
    fa.setWeight(QFont::Weight(weightA));
    fb.setWeight(QFont::Weight(weightB));
    const RichCharFormat a(fa, Qt::black);
    const RichCharFormat b(fb, Qt::black);
    QCOMPARE(RichCharFormat::sameFont(&a, &b), same);
}

// Two nulls are equal in all three comparisons, but a single null is not treated alike: sameFont
// and sameLink call it different, while sameAlignment accepts it as a match.
void TestRichModel::sameLinkAndAlignment()
{
    RichCharFormat a(RichTextTestFont::font(16), Qt::black);
    RichCharFormat b = a;
    QVERIFY(RichCharFormat::sameFont(nullptr, nullptr));
    QVERIFY(!RichCharFormat::sameFont(&a, nullptr));
    QVERIFY(!RichCharFormat::sameFont(nullptr, &a));
    QVERIFY(RichCharFormat::sameFont(&a, &b));
    // Despite its name, sameFont also compares the colour.
    b.setColor(Qt::red);
    QVERIFY(!RichCharFormat::sameFont(&a, &b));
    // Starting again from a copy makes the underline the only difference, so the red set before
    // cannot cause the result.
    b = a;
    QFont underlined = a.font();
    underlined.setUnderline(true);
    b.setFont(underlined);
    QVERIFY(!RichCharFormat::sameFont(&a, &b));

    QVERIFY(RichCharFormat::sameLink(nullptr, nullptr));
    QVERIFY(!RichCharFormat::sameLink(&a, nullptr));
    b = a;
    QVERIFY(RichCharFormat::sameLink(&a, &b));
    b.setLink(2);
    QVERIFY(!RichCharFormat::sameLink(&a, &b));

    const RichChar left(QChar(u'a'), a, 1);
    const RichChar right(QChar(u'b'), a, 2);
    QVERIFY(RichChar::sameAlignment(&left, nullptr));
    QVERIFY(RichChar::sameAlignment(nullptr, nullptr));
    QVERIFY(!RichChar::sameAlignment(&left, &right));
}

void TestRichModel::listAccessAndEditing()
{
    RichCharList list;
    const RichCharFormat f;
    list.appendText(QStringLiteral("abc"), f, 1);
    // An index outside the list gives a null pointer, not an error, so callers have to test the
    // result before using it.
    QVERIFY(!list.at(-1));
    QVERIFY(!list.at(3));
    QCOMPARE(list.at(2)->character(), QChar(u'c'));
    QCOMPARE(list.at(0)->kind(), int(RichChar::Printable));
    QVERIFY(list.at(0)->isVisible());
    QVERIFY(!RichChar().isVisible());

    // Positions are clamped to the list, and the return value is the index just after what was
    // inserted. 1000 becomes 3, the end, and returns 4; -5 becomes 0 and returns 1.
    QCOMPARE(list.insert(1000, RichChar(QChar(u'd'), f, 1)), 4);
    QCOMPARE(list.insert(-5, RichChar(QChar(u'_'), f, 1)), 1);
    QCOMPARE(list.plainText(), QStringLiteral("_abcd"));

    RichCharList other;
    other.appendText(QStringLiteral("XY"), f, 1);
    // Two characters inserted at 2 give 4, the place to go on inserting. The other list keeps its
    // content, as it is appended again further down.
    QCOMPARE(list.insertList(2, other), 4);
    QCOMPARE(list.plainText(), QStringLiteral("_aXYbcd"));

    list.remove(4, 2); // end before start: nothing
    QCOMPARE(list.plainText(), QStringLiteral("_aXYbcd"));
    // The end is exclusive: 2 to 4 removes X at 2 and Y at 3 and leaves b at 4.
    list.remove(2, 4);
    QCOMPARE(list.plainText(), QStringLiteral("_abcd"));
    list.removeAt(0);
    // An index past the end removes nothing.
    list.removeAt(99);
    QCOMPARE(list.plainText(), QStringLiteral("abcd"));
    list.appendList(other);
    QCOMPARE(list.plainText(), QStringLiteral("abcdXY"));

    RichCharFormat linked(RichTextTestFont::font(20), Qt::red);
    linked.setLink(3);
    list.applyFormat(linked, 8);
    for (int i = 0; i < list.count(); ++i) {
        QCOMPARE(list.at(i)->format().link(), 3);
        QCOMPARE(list.at(i)->alignment(), 8);
        QCOMPARE(list.at(i)->format().sharedFont().get(), linked.sharedFont().get());
    }
}

// The text is built from the kind of each character, not from character(): a line break gives a
// newline although its character is z, and a default-constructed RichChar gives nothing.
void TestRichModel::plainTextOfCharsAndBreaks()
{
    RichCharList list;
    const RichCharFormat f;
    list.append(RichChar(QChar(u'a'), f, 1));
    list.append(RichChar(RichChar::LineBreak, f, 1));
    list.append(RichChar());
    list.append(RichChar(QChar(u'b'), f, 1));
    QCOMPARE(list.plainText(), QStringLiteral("a\nb"));
    QCOMPARE(list.at(1)->character(), QChar(u'z'));
}

// A change carries only the members that were set. Bold and size are set here, so italic, the blue
// colour and alignment 2 must come through untouched.
void TestRichModel::applyChangeTouchesOnlyGivenMembers()
{
    RichCharList list;
    const RichCharFormat f(RichTextTestFont::font(18, false, true), Qt::blue);
    list.appendText(QStringLiteral("ab"), f, 2);

    RichFormatChange change;
    change.bold = true;
    change.pixelSize = 30;
    list.applyChange(change);
    const RichChar *a = list.at(0);
    QCOMPARE(a->format().font().weight(), int(QFont::Bold));
    QCOMPARE(a->format().font().pixelSize(), 30);
    QVERIFY(a->format().font().italic());
    QCOMPARE(a->format().color(), QColor(Qt::blue));
    QCOMPARE(a->alignment(), 2);
    // Each character gets a newly made font, but equal ones must again end up as one shared
    // object.
    QCOMPARE(list.at(1)->format().sharedFont().get(), a->format().sharedFont().get());

    // Empties the members set above, so the second change carries just alignment and colour.
    change.clear();
    change.alignment = 132;
    change.color = QColor(Qt::red);
    // This form takes pointers to chosen characters, so the first character of the list keeps its
    // alignment.
    RichChar::applyChange({list.at(1)}, change);
    QCOMPARE(list.at(1)->alignment(), 132);
    QCOMPARE(list.at(1)->format().color(), QColor(Qt::red));
    QCOMPARE(list.at(0)->alignment(), 2);
}

// Only the blanks at the two ends are trimmed; the one before the emoji stays. After the x at 0
// come a, b and c, so the line break is at 4. Control characters are dropped except the newline.
// The emoji is two UTF-16 units, and both must get through.
void TestRichModel::appendPlainText()
{
    RichCharList list;
    list.appendText(QStringLiteral("x"), RichCharFormat(), 1);
    const RichCharFormat f(RichTextTestFont::font(22), Qt::red);
    RichCharList::appendPlainText(QStringLiteral("  ab\tc\nd\u0007 \U0001F600  "), list, f);
    // Kept what it held; trimmed; tab and bell left out; the emoji kept whole.
    QCOMPARE(list.plainText(), QStringLiteral("xabc\nd \U0001F600"));
    QCOMPARE(list.at(4)->kind(), int(RichChar::LineBreak));
    // No alignment is passed in, so new characters have -1, while the x keeps its 1.
    QCOMPARE(list.at(1)->alignment(), -1);
    QCOMPARE(list.at(1)->format().color(), QColor(Qt::red));
    QCOMPARE(list.at(0)->alignment(), 1);

    RichCharList plain;
    RichCharList::appendPlainText(QStringLiteral("q"), plain);
    QCOMPARE(plain.at(0)->format().sharedFont().get(), RichCharFormat::defaultFont().get());
}

QTEST_MAIN(TestRichModel)
#include "test_richmodel.moc"
