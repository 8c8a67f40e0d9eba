/*
 * Checks how RichTextLayout places the characters of a RichCharList in a box, and how single
 * characters are measured, placed and painted. Most tests build a list from plain text with
 * textList, lay it out in a box and read the positions back from the characters, since the layout
 * writes its result into the list. The overflow index and the recorded breaks are asked of the
 * layout object once layout() has run. Expected positions are mostly worked out from the metrics
 * of the same test font, so they follow whatever that font measures.
 */
#include "model/text/RichCharList.h"
#include "model/text/RichTextLayout.h"

#include "RichTextTestFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const int pixelSize = 20;

RichCharFormat testFormat()
{
    return RichCharFormat(RichTextTestFont::font(pixelSize), Qt::black);
}

// Adds up the advances of the single characters, so kerning between neighbours is not counted and
// the sum can differ from the advance of the whole string.
int widthOf(const QString &text)
{
    const QFontMetrics metrics(RichTextTestFont::font(pixelSize));
    int w = 0;
    for (const QChar c : text)
        w += metrics.horizontalAdvance(c);
    return w;
}

// Ascent plus descent, without the font's leading; the tests expect consecutive lines to lie
// exactly this far apart.
int lineHeight()
{
    const QFontMetrics metrics(RichTextTestFont::font(pixelSize));
    return metrics.ascent() + metrics.descent();
}

// A newline becomes a LineBreak character and anything else a printable one, in the same order, so
// an index into the text is also the index into the list. In "ab\ncd" the break is 2 and c is 3.
RichCharList textList(const QString &text, int alignment = 1)
{
    RichCharList list;
    const RichCharFormat f = testFormat();
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            list.append(RichChar(RichChar::LineBreak, f, alignment));
        else
            list.append(RichChar(c, f, alignment));
    }
    return list;
}

// The index of the first character of each line (lines told apart by top).
QList<int> lineStarts(const RichCharList &list)
{
    QList<int> starts;
    // Lower than the top of any placed line, so the first character considered opens a line.
    int top = INT_MIN;
    for (int i = 0; i < list.count(); ++i) {
        // A blank hidden at a wrap belongs to no line, so its top must not open one. A visible
        // line break still counts, which is how an empty line gets a start.
        if (!list.at(i)->isVisible() && list.at(i)->isSpace())
            continue;
        if (list.at(i)->top() != top) {
            starts << i;
            top = list.at(i)->top();
        }
    }
    return starts;
}

} // namespace

// Qt Test runs the private slots as tests; a slot with the suffix _data is run before its namesake
// and fills the rows that QFETCH reads there.
class TestRichLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test, so the font family is asked for before any metrics
    // are taken.
    void initTestCase() { RichTextTestFont::family(); }
    void emptyListFits();
    void measureAndPlace();
    void wraps_data();
    void wraps();
    void blanksAtAWrapAreHidden();
    void firstCharacterWiderThanTheBox();
    void overflowAtTheBottom();
    void paragraphAlignment();
    void horizontalPlacement_data();
    void horizontalPlacement();
    void singleLine_data();
    void singleLine();
    void verticalCentring();
    void contrastColour_data();
    void contrastColour();
    void paintsOnlyVisibleCharacters();
    void defaultBoxIsShared();
};

// For an empty list -1 answers both questions: no character overflows, and there is no break with
// that number. Index 0 would name a real character.
void TestRichLayout::emptyListFits()
{
    RichCharList list;
    RichTextLayout layout(&list);
    layout.layout(true);
    QVERIFY(layout.isValid());
    QCOMPARE(layout.overflowIndex(), -1);
    QVERIFY(!layout.exceeds());
    QCOMPARE(layout.breakAt(0), -1);
}

void TestRichLayout::measureAndPlace()
{
    RichCharList list = textList(QStringLiteral("W\n"));
    int descent = -1;
    list.at(0)->measure(&descent);
    const QFontMetrics metrics(RichTextTestFont::font(pixelSize));
    QCOMPARE(descent, metrics.descent());
    QCOMPARE(list.at(0)->width(), metrics.horizontalAdvance(QChar(u'W')));
    QCOMPARE(list.at(0)->height(), lineHeight());
    // A line break takes no width but the full line height, so a line holding nothing else is as
    // tall as the others.
    list.at(1)->measure(&descent);
    QCOMPARE(list.at(1)->width(), 0);
    QCOMPARE(list.at(1)->height(), lineHeight());

    const QString context = QStringLiteral("AVA");
    RichChar v(QChar(u'V'), testFormat(), 1);
    // With a context string and an index, the width is what the character adds to the text before
    // it: advance of "AV" minus advance of "A". Kerning is thereby included, which measuring V
    // alone would miss.
    v.measure(&descent, &context, 1);
    QCOMPARE(v.width(), metrics.horizontalAdvance(QStringLiteral("AV")) - metrics.horizontalAdvance(QStringLiteral("A")));
    QCOMPARE(v.leftBearing(), 0);

    RichChar &w = *list.at(0);
    const int width = w.width();
    // The arguments are descent, height, left and bottom. Both edges are inclusive, so top is 200
    // - 30 + 1 = 171. The measured width has to survive, because place() is given none.
    w.place(4, 30, 100, 200);
    QCOMPARE(w.left(), 100);
    QCOMPARE(w.width(), width);
    QCOMPARE(w.bottom(), 200);
    QCOMPARE(w.top(), 171);
    QCOMPARE(w.descent(), 4);
    // A line break does not take over the descent it is given: 4 goes in, 0 is read back.
    list.at(1)->place(4, 30, 10, 50);
    QCOMPARE(list.at(1)->descent(), 0);
}

// A recorded break is the index of the last character before a wrap. In "aaa bbb" the blank at 3
// ends the first line and b at 4 starts the second.
void TestRichLayout::wraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("breaks");
    // A box just wide enough for "fits".
    QTest::newRow("wrap at a word") << QStringLiteral("aaa bbb") << QStringLiteral("aaa b")
                                    << QList<int>{0, 4} << QList<int>{3};
    // No blank offers a place to wrap, so the word is cut after every third character: lines start
    // at 0, 3 and 6, and the breaks are 2 and 5.
    QTest::newRow("overlong first word cut at the character")
        << QStringLiteral("abcdefgh") << QStringLiteral("abc") << QList<int>{0, 3, 6}
        << QList<int>{2, 5};
    // Although "cde" would still fit behind "ab ", the word is not split; it moves to the next
    // line, where c is 3.
    QTest::newRow("later word moves whole")
        << QStringLiteral("ab cdef") << QStringLiteral("ab cde") << QList<int>{0, 3}
        << QList<int>{2};
    // Line breaks in the text are not recorded as wraps, hence the empty list. The second of two
    // adjacent breaks, index 6, is alone on its line and so is that line's start.
    QTest::newRow("hard breaks start lines")
        << QStringLiteral("ab\ncd\n\nef") << QStringLiteral("abcdef") << QList<int>{0, 3, 6, 7}
        << QList<int>{};
}

void TestRichLayout::wraps()
{
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, breaks);
    RichCharList list = textList(text);
    const QRect box(0, 0, widthOf(fits) + 1, 1000);
    RichTextLayout layout(&list, &box);
    layout.layout(true);
    QCOMPARE(layout.overflowIndex(), -1);
    QCOMPARE(lineStarts(list), starts);
    QCOMPARE(layout.breakCount(), breaks.size());
    for (int k = 0; k < breaks.size(); ++k)
        QCOMPARE(layout.breakAt(k), breaks.at(k));
    // Asking one past the last recorded break gives -1, so a caller can loop until it sees that
    // value.
    QCOMPARE(layout.breakAt(breaks.size()), -1);
    // Lines follow each other without gaps and start at the box's left.
    for (int line = 0; line < starts.size(); ++line) {
        QCOMPARE(list.at(starts.at(line))->left(), 0);
        // The first line of a box at top 0 begins at row 1, not 0: its bottom is placed at box top
        // plus line height, and top is bottom - height + 1.
        QCOMPARE(list.at(starts.at(line))->top(), 1 + line * lineHeight());
    }

    // Without recording, nothing is recorded and the lines are the same.
    RichTextLayout quiet(&list, &box);
    // The same list is laid out a second time, so this also checks that positions and visibility
    // left by the first run do not affect the next.
    quiet.layout(false);
    QCOMPARE(quiet.breakCount(), 0);
    QCOMPARE(lineStarts(list), starts);
}

// The box holds just "aaa". The blanks 3 to 5 are hidden instead of opening the second line, the
// break is recorded at the last visible character, 2, and b at 6 starts the next line.
void TestRichLayout::blanksAtAWrapAreHidden()
{
    RichCharList list = textList(QStringLiteral("aaa   bb"));
    const QRect box(0, 0, widthOf(QStringLiteral("aaa")) + 1, 1000);
    RichTextLayout layout(&list, &box);
    layout.layout(true);
    QCOMPARE(layout.breakAt(0), 2);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.at(i)->isVisible(), i < 3 || i > 5);
    QCOMPARE(lineStarts(list), (QList<int>{0, 6}));

    // A later layout shows them again when they fit.
    const QRect wide(0, 0, 1000, 1000);
    RichTextLayout again(&list, &wide);
    again.layout(true);
    for (int i = 0; i < list.count(); ++i)
        QVERIFY(list.at(i)->isVisible());
}

// A character that is too wide even at the start of a line cannot be helped by wrapping, so the
// layout reports it as the overflow. The break recorded at 0 is the character just before it.
void TestRichLayout::firstCharacterWiderThanTheBox()
{
    // The break fits (it has no width); the W after it does not.
    RichCharList list = textList(QStringLiteral("\nWi"));
    const QRect box(0, 0, 1, 1000);
    RichTextLayout layout(&list, &box);
    layout.layout(true);
    QCOMPARE(layout.overflowIndex(), 1);
    QVERIFY(layout.exceeds());
    QCOMPARE(layout.breakAt(0), 0);

    RichCharList alone = textList(QStringLiteral("W"));
    RichTextLayout first(&alone, &box);
    first.layout(true);
    QCOMPARE(first.overflowIndex(), 0);
}

// Overflow is the first character of the first line that does not fit, not the last one that does.
// With h = 24, the lines cover rows 11 to 34 and 35 to 58. A box of height 49 starting at 10 ends
// at row 58 and holds both; one of height 48 ends at 57, so c at index 3 overflows.
void TestRichLayout::overflowAtTheBottom()
{
    const int h = lineHeight();
    struct Case
    {
        int boxHeight;
        int overflow;
    };
    // Two lines "ab" / "cd".
    const QList<Case> cases{
        {3 * h, -1},
        {2 * h + 1, -1},
        // The last line ends exactly on the box bottom: placed, but its boxes
        // reach one pixel below, so its first character overflows.
        {2 * h, 3},
        {2 * h - 1, 3},
        {h + h / 2, 3},
        {h, 0},
        {h - 1, 0},
    };
    for (const Case &c : cases) {
        RichCharList list = textList(QStringLiteral("ab\ncd"));
        // The top of 10 makes sure the bottom is compared with the box's own position and not just
        // with its height.
        const QRect box(0, 10, 500, c.boxHeight);
        RichTextLayout layout(&list, &box);
        layout.layout(false);
        QVERIFY2(layout.overflowIndex() == c.overflow,
                 qPrintable(QStringLiteral("height %1: %2").arg(c.boxHeight).arg(layout.overflowIndex())));
    }
}

// The first character of a paragraph decides, and the layout writes its alignment into the rest,
// including the line break at 7 that ends the paragraph. The 1 set on index 9 is therefore
// overwritten with 132.
void TestRichLayout::paragraphAlignment()
{
    RichCharList list = textList(QStringLiteral("aaa bbb\nccc"), 1);
    list.at(0)->setAlignment(2);
    list.at(4)->setAlignment(132); // a wrapped line keeps its paragraph's alignment
    list.at(8)->setAlignment(132); // a new paragraph takes its own
    list.at(9)->setAlignment(1);
    const QRect box(0, 0, widthOf(QStringLiteral("aaa b")) + 1, 1000);
    RichTextLayout layout(&list, &box);
    layout.layout(false);
    for (int i = 0; i <= 7; ++i)
        QCOMPARE(list.at(i)->alignment(), 2);
    for (int i = 8; i <= 10; ++i)
        QCOMPARE(list.at(i)->alignment(), 132);
}

void TestRichLayout::horizontalPlacement_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("shareOfFreeSpace"); // in halves
    QTest::newRow("left") << 1 << 0;
    QTest::newRow("unset") << -1 << 0;
    QTest::newRow("justify is not stretched") << 8 << 0;
    QTest::newRow("centre") << 132 << 1;
    QTest::newRow("centre bit") << 4 << 1;
    QTest::newRow("right") << 2 << 2;
}

// Free space is what the line leaves of the box's 301 pixels. If the line were 21 wide, 280 would
// be free: left starts at 7, centre at 7 + 140 = 147 and right at 7 + 280 = 287.
void TestRichLayout::horizontalPlacement()
{
    QFETCH(int, alignment);
    QFETCH(int, shareOfFreeSpace);
    RichCharList list = textList(QStringLiteral("ab"), alignment);
    const QRect box(7, 0, 301, 100);
    RichTextLayout layout(&list, &box);
    layout.layout(false);
    int lineWidth = list.at(0)->width() + list.at(1)->width();
    // A negative right bearing means the last glyph reaches beyond its advance, so the line needs
    // that many pixels more. Subtracting the negative number widens it.
    if (list.at(1)->rightBearing() < 0)
        lineWidth -= list.at(1)->rightBearing();
    const int freeSpace = 301 - lineWidth;
    const int expected = 7 + (shareOfFreeSpace == 0 ? 0 : shareOfFreeSpace == 1 ? freeSpace / 2 : freeSpace);
    QCOMPARE(list.at(0)->left(), expected);
    QCOMPARE(list.at(1)->left(), list.at(0)->right() + 1);
}

// In single-line mode the overflow index means something else than in a wrapped layout: it is the
// last character that still fits, not the first that does not. For "abc def" in a box for "abc d"
// it is 4, the d; the word is cut rather than dropped whole.
void TestRichLayout::singleLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<int>("overflow");
    QTest::newRow("too long: last index left on the line")
        << QStringLiteral("abc def") << QStringLiteral("abc d") << 4;
    QTest::newRow("fits") << QStringLiteral("abc def") << QStringLiteral("abc def") << -1;
    QTest::newRow("one long word") << QStringLiteral("abcdef") << QStringLiteral("ab") << 1;
}

void TestRichLayout::singleLine()
{
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(int, overflow);
    RichCharList list = textList(text);
    const QRect box(0, 0, widthOf(fits) + 1, 1000);
    RichTextLayout layout(&list, &box);
    layout.setSingleLine(true);
    layout.layout(false);
    QCOMPARE(layout.overflowIndex(), overflow);
}

void TestRichLayout::verticalCentring()
{
    const QRect box(0, 0, 500, 100);
    RichCharList top = textList(QStringLiteral("ab"));
    // A temporary layout is enough, because the positions stay in the list after it is gone.
    RichTextLayout(&top, &box).layout(false);
    const int bottom = top.at(1)->bottom();
    QCOMPARE(bottom, lineHeight());

    RichCharList centred = textList(QStringLiteral("ab"));
    centred.setVerticalAlignment(RichCharList::alignVerticalCentre);
    RichTextLayout(&centred, &box).layout(false);
    const int offset = (100 - bottom) / 2;
    // Without free space the offset would be 0 and the comparisons below would pass even if
    // nothing were centred.
    QVERIFY(offset > 0);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(centred.at(i)->top(), top.at(i)->top() + offset);
        QCOMPARE(centred.at(i)->bottom(), top.at(i)->bottom() + offset);
    }

    // Measured from the box's own top.
    const QRect lower(0, 1000, 500, 100);
    RichCharList moved = textList(QStringLiteral("ab"));
    moved.setVerticalAlignment(RichCharList::alignVerticalCentre);
    RichTextLayout(&moved, &lower).layout(false);
    QCOMPARE(moved.at(0)->top(), 1000 + top.at(0)->top() + offset);

    // Nothing moves when the text overflows.
    const QRect small(0, 0, 500, lineHeight() + lineHeight() / 2);
    // The second line does not fit, so the first keeps its uncentred top of 1; shifting the lines
    // down would push still more text out of the box.
    RichCharList over = textList(QStringLiteral("ab\ncd"));
    over.setVerticalAlignment(RichCharList::alignVerticalCentre);
    RichTextLayout overLayout(&over, &small);
    overLayout.layout(false);
    QCOMPARE(overLayout.overflowIndex(), 3);
    QCOMPARE(over.at(0)->top(), 1);
}

// The rows agree with inverting the component, unless the result lies less than 40 away; then it
// is the component plus 40. 107 inverts to 148, which is 41 away and stays. 108 inverts to 147,
// only 39 away, and becomes 108 + 40 = 148. For 128 the inverse 127 is far too close, giving 168.
void TestRichLayout::contrastColour_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("contrast");
    QTest::newRow("mid grey") << 128 << 168;
    QTest::newRow("black") << 0 << 255;
    QTest::newRow("white") << 255 << 0;
    QTest::newRow("just far enough") << 107 << 148;
    QTest::newRow("just too close") << 108 << 148;
}

void TestRichLayout::contrastColour()
{
    QFETCH(int, component);
    QFETCH(int, contrast);
    const QColor c = RichChar::contrastColor(QColor(component, component, component));
    QCOMPARE(c, QColor(contrast, contrast, contrast));
}

void TestRichLayout::paintsOnlyVisibleCharacters()
{
    RichCharList list = textList(QStringLiteral("W W"));
    const QRect box(0, 0, 500, 100);
    RichTextLayout(&list, &box).layout(false);
    // Hidden only after the layout, so the character keeps its place and count() can look at the
    // area it would have covered.
    list.at(2)->setVisible(false);

    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        for (int i = 0; i < list.count(); ++i)
            list.at(i)->paint(painter, QPoint(0, 0), i == 0);
    }
    // Counts the pixels in the character's box that are darker than grey 100, or with dark false
    // those that are not. Both edges are inclusive, hence <=.
    auto count = [&image](const RichChar &c, bool dark) {
        int n = 0;
        for (int x = c.left(); x <= c.right(); ++x)
            for (int y = c.top(); y <= c.bottom(); ++y)
                n += (qGray(image.pixel(x, y)) < 100) == dark ? 1 : 0;
        return n;
    };
    const int area = list.at(0)->width() * list.at(0)->height();
    // The selected W: a black box with a white letter on it.
    QVERIFY(count(*list.at(0), true) > area / 2);
    QVERIFY(count(*list.at(0), false) > 10);
    // The hidden one is not drawn.
    QCOMPARE(count(*list.at(2), true), 0);
}

// Without a box of its own the layout uses one with inclusive corners 0 and 999999, a million
// pixels each way, so ordinary text does not wrap or overflow.
void TestRichLayout::defaultBoxIsShared()
{
    RichCharList list = textList(QStringLiteral("abc def"));
    RichTextLayout layout(&list);
    layout.layout(true);
    QCOMPARE(layout.box(), QRect(QPoint(0, 0), QPoint(999999, 999999)));
    QCOMPARE(layout.breakCount(), 0);
    QCOMPARE(lineStarts(list), QList<int>{0});
}

// Creates the application object that fonts and text painting need, then runs the tests.
QTEST_MAIN(TestRichLayout)
#include "test_richlayout.moc"
