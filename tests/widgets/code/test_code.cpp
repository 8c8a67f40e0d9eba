/*
 * Checks syntax colouring by running text through a real document and comparing the result,
 * character by character, with a string of colour letters. Each colouring test attaches a
 * highlighter, sets text or rules, then calls codes(), which lets pending highlighting run and
 * flattens the layout formats into that string. An expected value therefore has as many letters as
 * its line has characters, with "|" between lines. The last test covers the plain text editor's
 * own set-up instead.
 */
#include "widgets/code/HTMLSyntaxHighlighter.h"
#include "widgets/code/PlainTextHighlighter.h"

#include <QFontMetrics>
#include <QFontInfo>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

class TestCode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with formats() by the _data suffix and runs formats() once for each
    // row added here.
    void formats_data();
    void formats();
    void nonAsciiFormat();
    void captureRule();
    void attachByLanguage();
    void editorSetUp();
};

// One letter per character: r red and bold, g dark green, m dark magenta,
// d dark grey, c grey, b blue, y yellow, . none; lines joined by "|".
static QString codes(QTextDocument &doc)
{
    QTest::qWait(1);   // a newly attached highlighter runs from the event loop
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, so one is taken off to leave the visible
        // characters; an empty line gives an empty string.
        QString line(block.length() - 1, '.');
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            QChar code = '.';
            if (range.format.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor c = range.format.foreground().color();
                // Red that is not bold matches no later branch and ends as "?", so losing the
                // weight fails the comparison just as a wrong colour does.
                if (c == QColor(Qt::red) && range.format.fontWeight() == QFont::Bold) code = 'r';
                else if (c == QColor(Qt::darkGreen)) code = 'g';
                else if (c == QColor(Qt::darkMagenta)) code = 'm';
                else if (c == QColor(Qt::darkGray)) code = 'd';
                else if (c == QColor(Qt::gray)) code = 'c';
                else if (c == QColor(Qt::blue)) code = 'b';
                else if (c == QColor(Qt::yellow)) code = 'y';
                else code = '?';
            }
            // Ranges are painted in list order, so where two overlap the later one shows. The
            // second bound keeps a range that reaches past the text from writing outside the
            // string.
            for (int i = range.start; i < range.start + range.length && i < line.size(); ++i)
                line[i] = code;
        }
        lines << line;
    }
    return lines.join('|');
}

void TestCode::formats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("php line") << "<?php echo $x; ?>\n<b>" << "gggggggggggmmgggg|r.r";
    // The PHP state has to carry from block to block: "$a" on the second line is magenta only
    // because the first line left PHP open, and "x" is plain again after "?>".
    QTest::newRow("open php block") << "<?php\n$a = 1;\n?> <b>\nx" << "ggggg|mmggggg|gg.r.r|.";
    // A single dollar counts as a variable only inside PHP: "$5" stays "..", while "$y" gives
    // "mm". The next row shows that a double dollar is coloured outside as well.
    QTest::newRow("variables before and in php") << "<p>$5</p><?php $y ?>" << "r.r..rr.rggggggmmggg";
    QTest::newRow("double dollar outside") << "$$name" << "mmmmmm";
    QTest::newRow("double dollar inside") << "<? $$name ?>" << "ggggmmmmmggg";
    QTest::newRow("slashes outside") << "// note" << ".......";
    QTest::newRow("slashes inside") << "<? // note ?>" << "gggdddddddddd";
    // Whichever region opens first wins. The "<?" inside the comment must not start PHP, which the
    // plain "x" on the next line confirms.
    QTest::newRow("php start in comment") << "<!-- <? -->\nx" << "ccccccccccc|.";
    QTest::newRow("comment start in php") << "<? <!-- ?>\nx" << "gggggggggg|.";
    QTest::newRow("comment over lines") << "a<!--\nb\n-->c" << ".cccc|c|ccc.";
    QTest::newRow("accented letter in php") << "<? \u00e9 ?>" << "ggg.ggg";
    QTest::newRow("regions in turn on one line") << "<?$a?><!--$b--><?$c?>x"
                                                 << "ggmmgg" "ccccccccc" "ggmmgg.";
    QTest::newRow("comment in an earlier region") << "<? <!-- ?>a<!--b-->" << "gggggggggg.cccccccc";
    // The "//" comment runs through "?>" (seven "d") but no further, so "$b" is back outside PHP
    // and uncoloured.
    QTest::newRow("line comment ends with its region") << "<? // a ?>$b<? $c ?>"
                                                        << "gggddddddd..gggmmggg";
}

void TestCode::formats()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QTextDocument doc;
    doc.documentLayout();   // as in an editor: changes are only signalled to a laid-out document
    HTMLSyntaxHighlighter highlighter(&doc);
    doc.setPlainText(text);
    QCOMPARE(codes(doc), expected);
}

void TestCode::nonAsciiFormat()
{
    QTextDocument doc;
    doc.documentLayout();
    HTMLSyntaxHighlighter highlighter(&doc);
    doc.setPlainText("<? \u00e9 ?>\u00e0");
    QTextCharFormat yellow;
    yellow.setForeground(QBrush(Qt::yellow));
    // Set after the text, so the new format must reach characters already in the document, both
    // inside PHP and after it.
    highlighter.setNonAsciiFormat(yellow);
    QCOMPARE(codes(doc), QString("gggyggg" "y"));
}

void TestCode::captureRule()
{
    QTextDocument doc;
    HTMLSyntaxHighlighter highlighter(&doc);
    doc.setPlainText("aa {x} b {yy}");
    QTextCharFormat whole, inner;
    whole.setForeground(QBrush(Qt::darkGray));
    inner.setForeground(QBrush(Qt::blue));
    highlighter.setCaptureRule(QRegularExpression("\\{(\\w+)\\}"), whole, inner);
    // The whole match takes the first format and the captured group overrides it: "{yy}" becomes
    // "dbbd".
    QCOMPARE(codes(doc), QString("...dbd...dbbd"));
    highlighter.setCaptureRule(QRegularExpression(), whole, inner);   // switched off
    QCOMPARE(codes(doc), QString("............."));
}

void TestCode::attachByLanguage()
{
    for (const char *name : { "html", "HTML", "Html" }) {
        QPlainTextEdit editor;
        HTMLSyntaxHighlighter *h = HTMLSyntaxHighlighter::attach(name, &editor);
        QVERIFY(h);
        // With the editor as its parent, the highlighter is deleted along with it, so the caller
        // must not keep the pointer longer.
        QCOMPARE(h->parent(), &editor);
        QCOMPARE(h->document(), editor.document());
        editor.setPlainText("<? $a ?>");
        QCOMPARE(codes(*editor.document()), QString("gggmmggg"));
    }
    QPlainTextEdit editor;
    // An unknown language gives null and leaves the editor uncoloured.
    QVERIFY(!HTMLSyntaxHighlighter::attach("php", &editor));
    editor.setPlainText("<? $a ?>");
    QCOMPARE(codes(*editor.document()), QString("........"));
    QTextEdit rich;
    QVERIFY(HTMLSyntaxHighlighter::attach("html", &rich));
    QVERIFY(!HTMLSyntaxHighlighter::create("js"));
}

void TestCode::editorSetUp()
{
    PlainTextHighlighter editor("code");
    QCOMPARE(editor.toPlainText(), QString("code"));
    QCOMPARE(editor.tabStopDistance(), 30.0);
    QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor.font().family(), QString("Courrier"));
    // Every character the same width. (Qt's fixed-pitch flag is no oracle: it
    // reads false for some monospaced faces, Noto Sans Mono among them.)
    const QFontMetrics metrics(editor.font());
    // Compares a narrow letter with a wide one, which differ in a proportional face.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('.')), metrics.horizontalAdvance(QLatin1Char('M')));
    QCOMPARE(editor.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
    QCOMPARE(editor.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::blue));
}

QTEST_MAIN(TestCode)
#include "test_code.moc"
