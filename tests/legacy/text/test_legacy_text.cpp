// Previous-format texts, rich texts, blogs, forms and dynamic menus read from
// their stored elements and converted into the current components.
#include "core/xml/XmlDocumentReading.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "components/text/TextCompDocument.h"
#include "components/text/TmsrlDataText.h"
#include "legacy/form/LanguageDependantDataForm.h"
#include "legacy/menu/DynMenuLanguageDependantData.h"
#include "legacy/menu/WebCompDynamicMenuData.h"
#include "legacy/text/LanguageDependantDataText.h"
#include "legacy/text/LegacyMarkupDepth.h"
#include "legacy/text/WebCompRichTextData.h"
#include "legacy/text/WebCompTextData.h"
#include "model/link/HyperLink.h"

#include <QTextBlock>
#include <QThread>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Both values go into one call of arg(), which fills %1 and %2 in a single pass. With two chained
// calls, a "%1" or "%2" inside inner would be taken for a marker and replaced.
QString component(const QString &className, const QString &inner)
{
    return QStringLiteral("<OBJECT type=\"%1\">\n%2\n</OBJECT>\n").arg(className, inner);
}

// A previous-format component read from its stored element, as the page's
// list reader reads it.
std::unique_ptr<WebCompData> readLegacy(const QString &xml)
{
    // This document serves only to check that the text parses and to find the root's type. The
    // component is then read from the text itself, by fromXml.
    QDomDocument document;
    if (!XmlDocumentReading::parse(xml, document))
        return nullptr;
    // The root's "type" attribute names the class to create, so component("WebCompFormData", ...)
    // is read by that class.
    std::unique_ptr<WebCompData> legacy = XmlMapping::createInstanceOf<WebCompData>(
        document.documentElement().attribute(QStringLiteral("type")));
    // The instance is tested before fromXml is called on it. An object that could not be read in
    // full is dropped here, and the caller gets null.
    if (!legacy || !legacy->fromXml(xml, QStringLiteral("OBJECT")))
        return nullptr;
    return legacy;
}

// Reads and converts in one go. Null stands for a failed read, a refused conversion or a result
// that is not a T, so the tests about refusals call readLegacy and convert separately to tell them
// apart. The default version, 2.5, is one that the text conversion accepts while it refuses 2.4.
template <typename T>
std::unique_ptr<T> convertAs(const QString &xml, double version = 2.5)
{
    // The previous-format object dies when this function returns, so what is returned has to live
    // without it.
    std::unique_ptr<WebCompData> legacy = readLegacy(xml);
    if (!legacy)
        return nullptr;
    return XmlMapping::ownedAs<T>(legacy->convert(version));
}

// A value of the converted object's stored XML: "geometry/size@width" is the
// "width" attribute of <size> in <geometry>; without "@" the "val" attribute.
QString stored(XmlMapping &object, const QString &path)
{
    // The checks go through the XML that would be saved, not through getters, so they cover the
    // writing of the converted object too.
    QDomDocument document;
    // If the XML did not parse, the root element is null, each step below it stays null, and the
    // result is "<missing>".
    document.setContent(object.toXml(QStringLiteral("OBJECT")));
    QString elements = path;
    QString attribute = QStringLiteral("val");
    // For "geometry/size@width" the "@" is at index 13: the first 13 characters are the elements
    // to walk, and "width" starts at 14. Without "@" the index is -1 and the whole path is
    // elements.
    const qsizetype at = path.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        elements = path.left(at);
        attribute = path.mid(at + 1);
    }
    QDomElement element = document.documentElement();
    // Each step takes the first child of that name. "form_items/OBJECT/type" therefore reads the
    // first record only, and later siblings are out of reach.
    for (const QString &name : elements.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        element = element.firstChildElement(name);
    // An absent element gives "<missing>", an element without the attribute gives an empty string,
    // so a failed comparison shows which of the two happened.
    return element.isNull() ? QStringLiteral("<missing>") : element.attribute(attribute);
}

// The fragment of a laid-out markup that holds word.
QTextCharFormat formatOf(QTextDocument &document, const QString &word)
{
    // Looks block by block, then fragment by fragment. A fragment is a run of one format, so word
    // has to lie within a single format: a word whose letters differ in style is not found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(word))
                return it.fragment().charFormat();
        }
    }
    // A word that is not found gives a format with nothing set: normal weight, not italic, no
    // link. Checks for bold, italic or a link then fail, but a check that something is not italic
    // would pass.
    return QTextCharFormat();
}

QString textOf(const TmsrlDataText &text, const QString &code)
{
    const TmsrlLanguageDataText *data = text.existingLanguageData(code);
    return data ? data->text() : QStringLiteral("<none>");
}

// Opens a font tag that the caller has to close. The style passed in must end with a semicolon,
// because the family is appended directly: "font-size:16px;" gives
// "font-size:16px;font-family:Arial;". Colours are passed without "#", as this markup holds them.
QString richFont(const QString &style)
{
    return QStringLiteral("<font STYLE=\"%1font-family:Arial;\">").arg(style);
}

// A per-language rich text in the program's markup, with its links.
QString richLanguage(const QString &code, const QString &markup, const QString &links = QString())
{
    // The markup is stored as an attribute value, so its quotes and angle brackets are escaped.
    // The links are elements and go in as they are, which means the caller must hand over
    // well-formed XML. An anchor's href is an index into these links: href="0" is the first.
    return QStringLiteral("<OBJECT type=\"LanguageDependantDataRichText\"><lang val=\"%1\"/>"
                          "<rt_data><links>%3</links><text val=\"%2\"/></rt_data></OBJECT>")
        .arg(code, markup.toHtmlEscaped(), links);
}

// The text component's counterpart of richLanguage: the text sits directly in the language record,
// without the <rt_data> level and without links.
QString legacyText(const QString &code, const QString &html)
{
    return QStringLiteral("<OBJECT type=\"LanguageDependantDataText\"><lang val=\"%1\"/>"
                          "<text val=\"%2\"/></OBJECT>")
        .arg(code, html.toHtmlEscaped());
}

// Builds depth elements around a single "x": "<div>", "</div>" and 2 give
// "<div><div>x</div></div>". The greatest number of elements open at once is exactly depth.
QString nested(const QString &open, const QString &close, int depth)
{
    return open.repeated(depth) + QStringLiteral("x") + close.repeated(depth);
}

// Builds a chain of menu entries, each the only child of the one before. A level takes two XML
// elements, <childs> and <OBJECT>, so 400 levels nest 800 elements deep.
QString menuEntries(int depth)
{
    QString xml;
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<childs><OBJECT>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</OBJECT></childs>");
    return xml;
}

} // namespace

// Each private slot is a test run by Qt Test. A slot whose name ends in "_data" fills a table, and
// the slot of the same name without the ending runs once per row. Component tests build stored XML
// with the helpers above, convert it, then check either the saved values through stored() or the
// text after laying its markup out again in a QTextDocument.
class TestLegacyText : public QObject
{
    Q_OBJECT

private slots:
    void pointSizes_data();
    void pointSizes();
    void pixelSizes_data();
    void pixelSizes();
    void rewrittenTexts_data();
    void rewrittenTexts();
    void markupDepth_data();
    void markupDepth();

    void textFields_data();
    void textFields();
    void textLaidOutAtTheBoxWidth();
    void textRefusals();
    void richText();
    void richTextLinkTargetsStayInTheirAttribute();
    void richTextLanguagesAndDefaults();
    void blog();

    void formFields_data();
    void formFields();
    void formLabelsKeepTheirFields();

    void menuFields_data();
    void menuFields();
    void menuStylesAndLanguages();
    void menuTreeTooDeep();
    void menuAppendItem();

    void fixturesConvert_data();
    void fixturesConvert();
    void convertsInAWorkerThread();
};

// The rows fix one rounding rule: two significant digits below 100, whole numbers from there on,
// and a tie goes to the even digit. So 7.25 gives 7.2 and 9.75 gives 9.8. The ties used here are
// exact in binary, so they really are ties and not values slightly to one side.
void TestLegacyText::pointSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << "font-size:12pt;" << "font-size:12pt;";
    QTest::newRow("half to even") << "font-size:10.5pt;" << "font-size:10pt;";
    QTest::newRow("two digits") << "font-size:7.25pt;" << "font-size:7.2pt;";
    QTest::newRow("up to even") << "font-size:9.75pt;" << "font-size:9.8pt;";
    // A number that cannot be read becomes 0. It is not left in the text.
    QTest::newRow("unreadable") << "font-size:1..5pt;" << "font-size:0pt;";
    // No exponent, and no loss above 100: Qt's CSS parser reads neither
    // "1e+02" nor "1.2e+02".
    QTest::newRow("hundred") << "font-size:100pt;" << "font-size:100pt;";
    // Two significant digits would turn 125 into 120 or 130, which is why sizes from 100 up keep
    // their whole part.
    QTest::newRow("above hundred") << "font-size:125pt;" << "font-size:125pt;";
    // 99.5 lies halfway between 99 and 100. The even neighbour is 100, which crosses into the
    // range that must be written without an exponent.
    QTest::newRow("rounds to hundred") << "font-size:99.5pt;" << "font-size:100pt;";
    QTest::newRow("half above hundred") << "font-size:133.5pt;" << "font-size:134pt;";
    // The leading zeros are not significant digits: 0.00001234 keeps its "12" and is written out
    // in full.
    QTest::newRow("tiny") << "font-size:0.00001234pt;" << "font-size:0.000012pt;";
    // The number 12 is normal already, so in this row and the next what counts is that the blank
    // and the capitals around it are kept.
    QTest::newRow("blank") << "font-size: 12pt;" << "font-size: 12pt;";
    QTest::newRow("upper case") << "FONT-SIZE:12pt;" << "FONT-SIZE:12pt;";
    QTest::newRow("pixels") << "font-size:12px;" << "font-size:12px;";
    QTest::newRow("no semicolon") << "font-size:12pt" << "font-size:12pt";
    QTest::newRow("empty") << "" << "";
    // Two sizes in one text, each rounded on its own. The replacements are shorter than what they
    // replace, and the style, the tags and the text after them must come through unchanged.
    QTest::newRow("in a text")
        << "<span style=\"font-size:10.5pt; color:red\">a</span><span style=\"font-size:7.25pt;\">b</span>c"
        << "<span style=\"font-size:10pt; color:red\">a</span><span style=\"font-size:7.2pt;\">b</span>c";
    // Five thousand digits followed by the wrong unit: the search has to read past all of them,
    // find no "pt" and leave the text as it was.
    QTest::newRow("long digit run") << QStringLiteral("font-size:") + QString(5000, QLatin1Char('9')) + "px;"
                                    << QStringLiteral("font-size:") + QString(5000, QLatin1Char('9')) + "px;";
}

void TestLegacyText::pointSizes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LanguageDependantDataText::normalizePointSizes(text), expected);
    // Normalised sizes stay as they are when normalised again.
    QCOMPARE(LanguageDependantDataText::normalizePointSizes(expected), expected);
}

// A pixel is three quarters of a point, and the product is rounded by the rule for point sizes. 13
// gives 9.75 and so 9.8, 11 gives 8.25 and so 8.2, 14 gives 10.5 and so 10, 18 gives 13.5 and so
// 14.
void TestLegacyText::pixelSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("16") << "font-size:16px;" << "font-size:12pt;";
    QTest::newRow("13") << "font-size:13px;" << "font-size:9.8pt;";
    QTest::newRow("11") << "font-size:11px;" << "font-size:8.2pt;";
    QTest::newRow("14") << "font-size:14px;" << "font-size:10pt;";
    QTest::newRow("18") << "font-size:18px;" << "font-size:14pt;";
    QTest::newRow("200") << "font-size:200px;" << "font-size:150pt;";
    // Only pixels are scaled. Were points scaled too, 16pt would shrink to 12pt.
    QTest::newRow("points untouched") << "font-size:16pt;" << "font-size:16pt;";
}

void TestLegacyText::pixelSizes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString points = WebCompRichTextData::pixelSizesToPoints(text);
    QCOMPARE(points, expected);
    // The converted size is already in its normal form, so a later pass of normalizePointSizes
    // does not round a second time.
    QCOMPARE(LanguageDependantDataText::normalizePointSizes(points), expected);
}

// The "rich" column chooses between two sets of rewrites. Plain text only has its breaks replaced
// in these rows, while rich text keeps a <br>, and has "#" put before the colours in its styles
// and its point sizes rounded.
void TestLegacyText::rewrittenTexts_data()
{
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Both spellings of the break give the same result in plain text: the <br> goes and a block
    // holding a non-breaking space takes its place.
    QTest::newRow("plain breaks") << false << "a<br>b<br />c"
                                  << "a <div>&nbsp;</div>b <div>&nbsp;</div>c";
    QTest::newRow("plain keeps colours") << false << "<font style=\"color:ff0000\">x</font>"
                                         << "<font style=\"color:ff0000\">x</font>";
    QTest::newRow("rich break") << true << "a<br>b" << "a <br><div>&nbsp;</div>b";
    // A closed break yields two blocks, not one. It is the result of two replacements in a row:
    // "<br />" becomes " <br><div>&nbsp;</div>", then the "<br>" in that is replaced by the same
    // string, which adds the second blank and the second block.
    QTest::newRow("rich closed break") << true << "a<br />b"
                                       << "a  <br><div>&nbsp;</div><div>&nbsp;</div>b";
    QTest::newRow("rich colour") << true << "<font STYLE=\"color:ff0000;\">x</font>"
                                 << "<font STYLE=\"color:#ff0000;\">x</font>";
    // The attribute may be in lower case and in single quotes, and "background-color" gets its "#"
    // just as "color" does.
    QTest::newRow("rich background colour") << true << "<font style='background-color:ff0000;'>x</font>"
                                            << "<font style='background-color:#ff0000;'>x</font>";
    // Only the value inside the style attribute changes. The same words typed by the user, between
    // tags or after the last one, must not gain a "#".
    QTest::newRow("user text keeps its colon")
        << true << "<font STYLE=\"color:00ff00;\">my color:blue</font> color:red"
        << "<font STYLE=\"color:#00ff00;\">my color:blue</font> color:red";
    // Being inside a tag is not enough: a "color:" in a title or an href is left alone.
    QTest::newRow("other attributes") << true << "<a title=\"color:red\" href=\"color:x\">y</a>"
                                      << "<a title=\"color:red\" href=\"color:x\">y</a>";
    QTest::newRow("rich sizes") << true << "<font STYLE=\"font-size:10.5pt;\">x</font>"
                                << "<font STYLE=\"font-size:10pt;\">x</font>";
    // A text that is a whole HTML document is passed through as it is, even in rich mode: its
    // break, its colour without "#" and its 10.5pt all stay.
    QTest::newRow("html document untouched")
        << true << "<html><body style=\"color:ff0000;font-size:10.5pt;\">a<br>b</body></html>"
        << "<html><body style=\"color:ff0000;font-size:10.5pt;\">a<br>b</body></html>";
}

void TestLegacyText::rewrittenTexts()
{
    QFETCH(bool, rich);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(WebCompTextData::rewriteText(text, rich), expected);
}

// Depth is the greatest number of elements open at the same time, not the number of tags. In the
// first row <b> is closed before <i> opens, so the depth is 1.
void TestLegacyText::markupDepth_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("depth");
    QTest::newRow("flat") << "a<b>b</b><i>c</i>" << 1;
    // None of the tags inside the <div> opens a level, including the bare "<br w>", "<nd:&nbsp;>"
    // and "<end>". If they counted as open elements, a long flat text with many breaks would be
    // refused as too deep.
    QTest::newRow("empty elements") << "<div>a<br>b<br w><br /><img src=\"x\"><nd:&nbsp;><end>c</div>" << 1;
    // The declaration and the comment add nothing. Only <html> and <body> count.
    QTest::newRow("declarations") << "<!DOCTYPE html><!-- c --><html><body>x</body></html>" << 2;
    // This row and the next stand on either side of the limit: 64 levels are accepted, 65 are not.
    QTest::newRow("64") << nested("<div>", "</div>", 64) << 64;
    QTest::newRow("65 font") << nested("<font STYLE=\"color:ff0000;\">", "</font>", 65) << 65;
    // Elements that are never closed stay open to the end, so a hundred of them are a hundred
    // levels deep.
    QTest::newRow("unclosed") << QStringLiteral("<span>").repeated(100) << 100;
    // Closing tags with nothing open must not push the count below zero. Otherwise the <div> after
    // these two would bring it to -1 and hide real depth further on.
    QTest::newRow("stray closing tags") << "</div></div><div>x</div>" << 1;
}

void TestLegacyText::markupDepth()
{
    QFETCH(QString, markup);
    QFETCH(int, depth);
    QCOMPARE(LegacyMarkupDepth::depthOf(markup), depth);
    // The comparison is strict: a markup of exactly maxDepth levels is still accepted.
    QCOMPARE(LegacyMarkupDepth::isTooDeep(markup), depth > LegacyMarkupDepth::maxDepth);
}

// All rows but the last share one stored component, and each looks at one value of the conversion,
// so a failure names the field that was lost.
void TestLegacyText::textFields_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The stored names differ from the current ones: <rect> is split into geometry/pos and
    // geometry/size, <z_index> becomes geometry/z, <bg_properties> becomes background, and the
    // list in <hidden_lang> is joined into "fr;de".
    const QString base = QStringLiteral(
        "<rect x=\"10\" y=\"20\" width=\"300\" height=\"200\"/><z_index val=\"7\"/>"
        "<hidden_lang><OBJECT val=\"fr\"/><OBJECT val=\"de\"/></hidden_lang>"
        "<bg_properties><opacity val=\"80\"/><border_size val=\"4\"/></bg_properties>"
        "<unid val=\"oldunid\"/>"
        "<data><text_margin val=\"6\"/><marquee val=\"true\"/><marquee_speed val=\"25\"/>"
        "<normal_link_underlined val=\"false\"/></data>");
    QTest::newRow("pos") << base << "geometry/pos@x" << "10";
    QTest::newRow("pos y") << base << "geometry/pos@y" << "20";
    QTest::newRow("size") << base << "geometry/size@width" << "300";
    QTest::newRow("size height") << base << "geometry/size@height" << "200";
    QTest::newRow("z") << base << "geometry/z" << "7";
    // The 300 by 200 box has no influence on this size, which stays at 100. Forms and menus differ
    // here: theirs is worked out from the box and its border.
    QTest::newRow("keep ratio size is the class default") << base << "geometry/size_kp_ratio@width"
                                                          << "100";
    QTest::newRow("kp_ratio") << base << "geometry/kp_ratio" << "false";
    QTest::newRow("hidden languages") << base << "hidden_langs" << "fr;de";
    QTest::newRow("opacity") << base << "background/opacity" << "80";
    QTest::newRow("border") << base << "background/border_size" << "4";
    QTest::newRow("margin") << base << "data/text_margin" << "6";
    QTest::newRow("marquee") << base << "data/marquee" << "true";
    QTest::newRow("marquee speed") << base << "data/marquee_speed" << "25";
    QTest::newRow("link underline") << base << "data/normal_link_underlined" << "false";
    QTest::newRow("blog off") << base << "enabled_blog" << "false";
    // A component with no elements at all still converts. Its box is then 0 wide.
    QTest::newRow("default rect") << QString() << "geometry/size@width" << "0";
}

void TestLegacyText::textFields()
{
    QFETCH(QString, inner);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    std::unique_ptr<TmsrlDataText> text =
        convertAs<TmsrlDataText>(component(QStringLiteral("WebCompTextData"), inner));
    QVERIFY(text);
    QCOMPARE(stored(*text, path), expected);
    // The stored unid is not carried over: the converted text has one of its own.
    QVERIFY(text->unid() != QLatin1String("oldunid"));
}

void TestLegacyText::textLaidOutAtTheBoxWidth()
{
    // The 10.5pt in this text is a tie and rounds to the even 10, which is the size looked for in
    // the markup below.
    const QString html = QStringLiteral(
        "<p><span style=\"font-weight:600; color:#ff0000; font-size:10.5pt;\">Red</span> "
        "<span style=\"font-style:italic;\">Slanted</span><br>Next</p>");
    std::unique_ptr<TmsrlDataText> text = convertAs<TmsrlDataText>(component(
        QStringLiteral("WebCompTextData"),
        QStringLiteral("<rect x=\"0\" y=\"0\" width=\"400\" height=\"100\"/>"
                       "<data_depend_lang>%1%2</data_depend_lang>")
            .arg(legacyText(QStringLiteral("en"), html), legacyText(QStringLiteral("fr"), QStringLiteral("a<br>b")))));
    QVERIFY(text);
    const QString markup = textOf(*text, QStringLiteral("en"));
    // The blanks on both sides belong to the search: without them "s=10.5" or "s=100" would match
    // as well.
    QVERIFY2(markup.contains(QStringLiteral(" s=10 ")), qPrintable(markup));

    QTextDocument document;
    // The converted markup is read back into a document, so the checks below are about how the
    // text looks and not about how the markup spells it.
    TextCompDocument::setMarkup(&document, markup);
    const QTextCharFormat red = formatOf(document, QStringLiteral("Red"));
    // The weight 600 in the source only has to come out heavier than normal. The exact value is
    // not fixed.
    QVERIFY(red.fontWeight() > QFont::Normal);
    QCOMPARE(red.foreground().color(), QColor(255, 0, 0));
    QVERIFY(formatOf(document, QStringLiteral("Slanted")).fontItalic());
    // The italics belong to the second span alone and must not spread back to the first.
    QVERIFY(!red.fontItalic());
    // The break inside the paragraph still ends the line.
    QVERIFY(document.blockCount() >= 2);
    // toPlainText writes a newline for a new block and for a soft break inside a block alike, so
    // it is the block count above that shows the <br> became a block.
    QCOMPARE(document.toPlainText().split(QLatin1Char('\n')).last().trimmed(), QStringLiteral("Next"));

    QTextDocument french;
    TextCompDocument::setMarkup(&french, textOf(*text, QStringLiteral("fr")));
    // A plain break is rewritten as a block with a non-breaking space, which may leave an empty
    // line between "a" and "b". Only the two ends are compared for that reason.
    QVERIFY(french.blockCount() >= 2);
    QVERIFY(french.toPlainText().startsWith(QLatin1Char('a')));
    QVERIFY(french.toPlainText().endsWith(QLatin1Char('b')));
}

void TestLegacyText::textRefusals()
{
    const QString inner = QStringLiteral("<data_depend_lang>%1</data_depend_lang>")
                              .arg(legacyText(QStringLiteral("en"), QStringLiteral("x")));
    std::unique_ptr<WebCompData> legacy = readLegacy(component(QStringLiteral("WebCompTextData"), inner));
    QVERIFY(legacy);
    QVERIFY(!legacy->convert(2.4));
    // Any comparison with NaN is false, so a check written as "refuse if version < 2.5" would let
    // it through. The conversion has to refuse it all the same.
    QVERIFY(!legacy->convert(std::numeric_limits<double>::quiet_NaN()));
    // Converted from the same object after two refusals, so a refusal must not use up or alter
    // what was read.
    QVERIFY(legacy->convert(2.5));

    // Markup nested beyond the limit is refused with a warning, never handed
    // to Qt's parser.
    const QString deep = QStringLiteral("<data_depend_lang>%1</data_depend_lang>")
                             .arg(legacyText(QStringLiteral("en"), nested("<div>", "</div>", 10000)));
    // The message has to be announced before the call that causes it. If the warning does not
    // come, the test fails, so this line checks for it as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WebCompTextData.*deeper than 64")));
    // The reading itself succeeds. It is convert that gives up, which is why its result is tested
    // and not readLegacy's.
    QVERIFY(!readLegacy(component(QStringLiteral("WebCompTextData"), deep))->convert(2.5));
}

void TestLegacyText::richText()
{
    // Holds the same link as the stored record below, where type 1 is a page link. Its string form
    // is what the anchor must carry after the conversion.
    HyperLink pageLink;
    pageLink.setType(HyperLink::PageLink);
    pageLink.setUrl(QStringLiteral("page2"));
    const QString links = QStringLiteral("<OBJECT><url val=\"page2\"/><type val=\"1\"/></OBJECT>");
    // Three runs with a size, a colour and a style each: 16px must become 12pt, and 13px must
    // become 9.75 and then 9.8. The second run has "color:blue" as typed text, and the anchor
    // refers to link 0.
    const QString markup =
        QStringLiteral("<div align=\"left\">") + richFont(QStringLiteral("font-weight:bold;font-size:16px;color:ff0000;"))
        + QStringLiteral("Bold</font>") + richFont(QStringLiteral("font-style:italic;font-size:13px;color:00aa00;"))
        + QStringLiteral("Slant&nbsp;color:blue</font><br><a href=\"0\">")
        + richFont(QStringLiteral("font-size:16px;color:0000ff;")) + QStringLiteral("Link</font></a></div>");
    std::unique_ptr<TmsrlDataText> text = convertAs<TmsrlDataText>(component(
        QStringLiteral("WebCompRichTextData"),
        QStringLiteral("<rect x=\"5\" y=\"6\" width=\"400\" height=\"120\"/><unid val=\"richunid\"/>"
                       "<data_depend_lang>%1</data_depend_lang><margin val=\"20\"/>"
                       "<text_effect><blinking val=\"true\"/><marqueed val=\"true\"/></text_effect>")
            .arg(richLanguage(QStringLiteral("en"), markup, links))));
    QVERIFY(text);
    QCOMPARE(stored(*text, QStringLiteral("geometry/size@width")), QStringLiteral("400"));
    QCOMPARE(stored(*text, QStringLiteral("geometry/pos@x")), QStringLiteral("5"));
    // Margin and effects are not carried: the default text area.
    QCOMPARE(stored(*text, QStringLiteral("data/text_margin")), QStringLiteral("0"));
    QCOMPARE(stored(*text, QStringLiteral("data/marquee")), QStringLiteral("false"));
    QCOMPARE(stored(*text, QStringLiteral("enabled_blog")), QStringLiteral("false"));

    const QString converted = textOf(*text, QStringLiteral("en"));
    // The 16px runs, at 12pt. The next line looks for the 13px run at 9.8.
    QVERIFY2(converted.contains(QStringLiteral(" s=12 ")), qPrintable(converted));
    QVERIFY2(converted.contains(QStringLiteral(" s=9.8 ")), qPrintable(converted));
    QTextDocument document;
    TextCompDocument::setMarkup(&document, converted);
    const QTextCharFormat bold = formatOf(document, QStringLiteral("Bold"));
    QVERIFY(bold.fontWeight() > QFont::Normal);
    QCOMPARE(bold.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat slant = formatOf(document, QStringLiteral("Slant"));
    QVERIFY(slant.fontItalic());
    QCOMPARE(slant.foreground().color(), QColor(0, 0xaa, 0));
    // The user's own "color:" is text, not a style.
    QVERIFY(document.toPlainText().contains(QStringLiteral("color:blue")));
    // If the colour rewriting reached beyond the tags, the typed text would now read
    // "color:#blue".
    QVERIFY(!document.toPlainText().contains(QStringLiteral("color:#")));
    const QTextCharFormat link = formatOf(document, QStringLiteral("Link"));
    // The index "0" has been replaced by the target of the link it stood for.
    QCOMPARE(link.anchorHref(), pageLink.toLinkString(nullptr));
    QCOMPARE(link.foreground().color(), QColor(0, 0, 255));
    // The hard break is a line of its own.
    QVERIFY(document.blockCount() >= 2);
}

void TestLegacyText::richTextLinkTargetsStayInTheirAttribute()
{
    // A page link whose target holds a double quote: written into the anchor
    // as it is, it would end the attribute and lose the rest of the target.
    const QString links = QStringLiteral("<OBJECT><url val=\"p1&quot;q&amp;r\"/><type val=\"1\"/></OBJECT>");
    const QString markup = QStringLiteral("<div><a href=\"0\">") + richFont(QStringLiteral("font-size:16px;color:000000;"))
                           + QStringLiteral("Go</font></a></div>");
    std::unique_ptr<TmsrlDataText> text = convertAs<TmsrlDataText>(
        component(QStringLiteral("WebCompRichTextData"),
                  QStringLiteral("<rect x=\"0\" y=\"0\" width=\"300\" height=\"50\"/><data_depend_lang>%1</data_depend_lang>")
                      .arg(richLanguage(QString(), markup, links))));
    QVERIFY(text);
    // The target after one decoding by the XML reader: "p1&quot;q&amp;r" is p1"q&r. Escaping it
    // for the anchor must be undone exactly once on the way back.
    HyperLink expected;
    expected.setType(HyperLink::PageLink);
    expected.setUrl(QStringLiteral("p1\"q&r"));
    QTextDocument document;
    TextCompDocument::setMarkup(&document, textOf(*text, QString()));
    QCOMPARE(formatOf(document, QStringLiteral("Go")).anchorHref(), expected.toLinkString(nullptr));
    // If the quote ended the attribute early, the rest of the target could spill into the text.
    // Nothing but "Go" may be there.
    QCOMPARE(document.toPlainText(), QStringLiteral("Go"));
}

void TestLegacyText::richTextLanguagesAndDefaults()
{
    const QString one = QStringLiteral("<div>") + richFont(QStringLiteral("font-size:16px;color:000000;"))
                        + QStringLiteral("One</font></div>");
    const QString two = QStringLiteral("<div>") + richFont(QStringLiteral("font-size:16px;color:000000;"))
                        + QStringLiteral("Deux</font></div>");
    // The border colour is unreadable on purpose. It must not make the component fail to read, and
    // it comes out fully transparent, as checked further down.
    std::unique_ptr<WebCompData> legacy = readLegacy(component(
        QStringLiteral("WebCompRichTextData"),
        QStringLiteral("<bg_properties><border_color val=\"nonsense\"/></bg_properties>"
                       "<data_depend_lang>%1%2</data_depend_lang>")
            .arg(richLanguage(QStringLiteral("en"), one), richLanguage(QStringLiteral("fr"), two))));
    QVERIFY(legacy);
    // The rich text does not look at the version it is given.
    std::unique_ptr<TmsrlDataText> text = XmlMapping::ownedAs<TmsrlDataText>(legacy->convert(1.0));
    QVERIFY(text);
    // Both languages are kept, in the order in which they were stored.
    QCOMPARE(text->languageDataList().list().size(), 2);
    QCOMPARE(text->languageDataList().list().at(0)->lang(), QStringLiteral("en"));
    QCOMPARE(text->languageDataList().list().at(1)->lang(), QStringLiteral("fr"));
    QTextDocument french;
    TextCompDocument::setMarkup(&french, textOf(*text, QStringLiteral("fr")));
    QCOMPARE(french.toPlainText(), QStringLiteral("Deux"));
    QCOMPARE(text->background().borderColor().toQColor(), QColor(0, 0, 0, 0));

    // A hundred levels, above the limit of 64. The rich text ignores the version but refuses deep
    // markup just as the plain text does, and again only when converting.
    const QString deep = nested(QStringLiteral("<div>"), QStringLiteral("</div>"), 100);
    std::unique_ptr<WebCompData> tooDeep = readLegacy(component(
        QStringLiteral("WebCompRichTextData"),
        QStringLiteral("<data_depend_lang>%1</data_depend_lang>").arg(richLanguage(QStringLiteral("en"), deep))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WebCompRichTextData.*deeper than 64")));
    QVERIFY(!tooDeep->convert(2.5));
}

// A blog is stored like a rich text and converts to the same class as one, with the blog switched
// on.
void TestLegacyText::blog()
{
    const QString markup = QStringLiteral("<div>") + richFont(QStringLiteral("font-size:16px;color:000000;"))
                           + QStringLiteral("Post</font></div>");
    std::unique_ptr<TmsrlDataText> text = convertAs<TmsrlDataText>(component(
        QStringLiteral("WebCompBlogData"),
        QStringLiteral("<rect x=\"0\" y=\"0\" width=\"200\" height=\"80\"/><unid val=\"blog0old\"/>"
                       "<data_depend_lang>%1</data_depend_lang><margin val=\"5\"/>")
            .arg(richLanguage(QStringLiteral("en"), markup))));
    QVERIFY(text);
    QCOMPARE(stored(*text, QStringLiteral("enabled_blog")), QStringLiteral("true"));
    // The old unid lives on as the blog's id, while the component itself gets a new unid. The two
    // must not be mixed up: here the stored value is kept, and on the next line it must be gone.
    QCOMPARE(stored(*text, QStringLiteral("blog_id")), QStringLiteral("blog0old"));
    QVERIFY(text->unid() != QLatin1String("blog0old"));
    // Nothing in the stored element sets this, so it has to be switched on by the conversion or by
    // default.
    QCOMPARE(stored(*text, QStringLiteral("blog_3d_effect")), QStringLiteral("true"));
    QTextDocument document;
    TextCompDocument::setMarkup(&document, textOf(*text, QStringLiteral("en")));
    QCOMPARE(document.toPlainText(), QStringLiteral("Post"));
}

void TestLegacyText::formFields_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The stored count says 2 while three records follow, so that the two can be told apart. Only
    // the first record has all of its values set, since stored() reads the first one.
    const QString base = QStringLiteral(
        "<rect x=\"3\" y=\"4\" width=\"390\" height=\"300\"/><z_index val=\"2\"/>"
        "<bg_properties><border_size val=\"5\"/></bg_properties>"
        "<nb_form_fields val=\"2\"/>"
        "<form_items><OBJECT><type val=\"2\"/><height val=\"40\"/><is_mandatory val=\"true\"/>"
        "<max_char val=\"80\"/></OBJECT><OBJECT><type val=\"0\"/></OBJECT><OBJECT><type val=\"3\"/></OBJECT>"
        "</form_items>"
        "<file_form_post><ref val=\"old_post.php\"/></file_form_post>"
        "<field_text_style><family val=\"Verdana\"/><size val=\"14\"/><bold val=\"true\"/></field_text_style>"
        "<form_email_title val=\"Hello\"/><form_email val=\"me@example.org\"/>"
        "<form_button_props><corner val=\"12\"/></form_button_props><has_reset_field val=\"false\"/>");
    QTest::newRow("size") << base << "geometry/size@width" << "390";
    // The border is taken off on both sides: 390 - 2 * 5 = 380, and for the height 300 - 2 * 5 =
    // 290.
    QTest::newRow("keep ratio size less the border") << base << "geometry/size_kp_ratio@width" << "380";
    QTest::newRow("keep ratio height") << base << "geometry/size_kp_ratio@height" << "290";
    QTest::newRow("pos") << base << "geometry/pos@y" << "4";
    QTest::newRow("background border") << base << "background/border_size" << "5";
    // The count follows the records read, whatever the stored count says.
    QTest::newRow("field count") << base << "nb_form_fields" << "3";
    QTest::newRow("first field type") << base << "form_items/OBJECT/type" << "2";
    QTest::newRow("first field height") << base << "form_items/OBJECT/height" << "40";
    QTest::newRow("first field mandatory") << base << "form_items/OBJECT/is_mandatory" << "true";
    QTest::newRow("first field length") << base << "form_items/OBJECT/max_char" << "80";
    QTest::newRow("mail") << base << "form_email" << "me@example.org";
    QTest::newRow("mail title") << base << "form_email_title" << "Hello";
    QTest::newRow("label family") << base << "field_text_style/family" << "Verdana";
    QTest::newRow("label bold") << base << "field_text_style/bold" << "true";
    QTest::newRow("button corner") << base << "form_button_props/corner" << "12";
    QTest::newRow("reset") << base << "has_reset_field" << "false";
    QTest::newRow("no fields") << QString() << "nb_form_fields" << "0";
}

void TestLegacyText::formFields()
{
    QFETCH(QString, inner);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    std::unique_ptr<TmsrlDataForm> form =
        convertAs<TmsrlDataForm>(component(QStringLiteral("WebCompFormData"), inner));
    QVERIFY(form);
    QCOMPARE(stored(*form, path), expected);
    // Holds for each row, the empty form included: the count given to callers has to match the
    // records really held.
    QCOMPARE(form->fieldCount(), form->formItems.count());
}

void TestLegacyText::formLabelsKeepTheirFields()
{
    // Labels are joined with semicolons and belong to fields by position. "Name;;Mail" is three
    // labels with an empty second one. If empty parts were skipped, "Mail" would move to the
    // second field, and "Nom" in French to the first.
    const QString inner = QStringLiteral(
        "<field_bg_color val=\"102030\" alpha=\"150\"/>"
        "<data_depend_lang>"
        "<OBJECT type=\"LanguageDependantDataForm\"><lang val=\"en\"/><labels val=\"Name;;Mail\"/></OBJECT>"
        "<OBJECT type=\"LanguageDependantDataForm\"><lang val=\"fr\"/><labels val=\";Nom\"/></OBJECT>"
        "</data_depend_lang>");
    std::unique_ptr<TmsrlDataForm> form =
        convertAs<TmsrlDataForm>(component(QStringLiteral("WebCompFormData"), inner));
    QVERIFY(form);
    QCOMPARE(form->languageData(QStringLiteral("en"))->labels(),
             (QStringList{QStringLiteral("Name"), QString(), QStringLiteral("Mail")}));
    QCOMPARE(form->languageData(QStringLiteral("fr"))->labels(), (QStringList{QString(), QStringLiteral("Nom")}));
    // The colour is stored as hexadecimal digits without "#", and its alpha as a separate decimal
    // number.
    QCOMPARE(form->fieldBgColor.toQColor(), QColor(0x10, 0x20, 0x30, 150));
    // Without the elements: the previous format's defaults, as fixed colours.
    QCOMPARE(form->fieldBorderColor.toQColor(), QColor(100, 100, 100));

    std::unique_ptr<TmsrlDataForm> plain =
        convertAs<TmsrlDataForm>(component(QStringLiteral("WebCompFormData"), QString()));
    QVERIFY(plain);
    // A form without any elements takes the default field background, which is partly transparent.
    QCOMPARE(plain->fieldBgColor.toQColor(), QColor(100, 100, 100, 150));
    QVERIFY(plain->formButtonProps.enabledOver());
    // For a form a version can also be too high: 2.5 converts, 3.0 does not.
    QVERIFY(!readLegacy(component(QStringLiteral("WebCompFormData"), QString()))->convert(3.0));
}

// Here the border varies from row to row, as the keep-ratio size depends on it. With a border of 3
// the 200 by 40 box gives 200 - 2 * 3 = 194 and 40 - 2 * 3 = 34. Without a border it stays 200.
void TestLegacyText::menuFields_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("size") << 3 << "geometry/size@width" << "200";
    QTest::newRow("size height") << 3 << "geometry/size@height" << "40";
    QTest::newRow("keep ratio less the border") << 3 << "geometry/size_kp_ratio@width" << "194";
    QTest::newRow("keep ratio height less the border") << 3 << "geometry/size_kp_ratio@height" << "34";
    QTest::newRow("keep ratio without border") << 0 << "geometry/size_kp_ratio@width" << "200";
    QTest::newRow("kp_ratio") << 0 << "geometry/kp_ratio" << "false";
    QTest::newRow("z") << 0 << "geometry/z" << "9";
    QTest::newRow("border kept") << 3 << "background/border_size" << "3";
    // Follows the tree down two levels to the link of an entry below a root entry, so it shows
    // that children survive and not only the roots.
    QTest::newRow("root entries") << 0 << "menu_data/childs/OBJECT/childs/OBJECT/data/link/url" << "sub";
}

void TestLegacyText::menuFields()
{
    QFETCH(int, border);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QString inner = QStringLiteral(
        "<rect x=\"0\" y=\"0\" width=\"200\" height=\"40\"/><z_index val=\"9\"/>"
        "<bg_properties><border_size val=\"%1\"/></bg_properties>"
        "<menu_data><childs><OBJECT><childs><OBJECT><data><link><url val=\"sub\"/><type val=\"2\"/></link>"
        "</data></OBJECT></childs></OBJECT></childs></menu_data>")
                              .arg(border);
    std::unique_ptr<TmsrlDataDynMenu> menu =
        convertAs<TmsrlDataDynMenu>(component(QStringLiteral("WebCompDynamicMenuData"), inner));
    QVERIFY(menu);
    QCOMPARE(stored(*menu, path).remove(QStringLiteral("http://")).remove(QLatin1Char('/')), expected);
}

void TestLegacyText::menuStylesAndLanguages()
{
    QString languages;
    for (const char *code : {"en", "fr", "de"}) {
        // "%1" stands in three places and one arg() fills them all, so each language has labels of
        // its own, such as "Home fr" and "Sub fr". A mix-up between languages would show.
        languages += QStringLiteral(
                         "<OBJECT type=\"DynMenuLanguageDependantData\"><lang val=\"%1\"/><data>"
                         "<OBJECT><label val=\"Home %1\"/><root_width val=\"80\"/></OBJECT>"
                         "<OBJECT><label val=\"Sub %1\"/><hidden val=\"true\"/></OBJECT></data>"
                         "<sub_ext_width val=\"33\"/><index_visible_topmenu val=\"1\"/></OBJECT>")
                         .arg(QLatin1String(code));
    }
    const QString background = QStringLiteral(
        "<bg_properties><opacity val=\"70\"/><gradient><col1><col val=\"#ff0000\"/></col1>"
        "<col2><col val=\"#00ff00\"/></col2><has_gradient val=\"true\"/></gradient></bg_properties>");
    // The entries and the styles are stored in two sibling elements of the same name. Their order
    // tells them apart: the tree comes first, the styles second.
    const QString tree = QStringLiteral("<menu_data><childs><OBJECT/><OBJECT/></childs></menu_data>");
    const QString styles = QStringLiteral(
        "<menu_data><height_rootmenu val=\"31\"/><main_menu_corner_size val=\"7\"/>"
        "<orientation val=\"true\"/></menu_data>");
    std::unique_ptr<TmsrlDataDynMenu> menu = convertAs<TmsrlDataDynMenu>(component(
        QStringLiteral("WebCompDynamicMenuData"),
        background + QStringLiteral("<data_depend_lang>%1</data_depend_lang>").arg(languages) + tree + styles));
    QVERIFY(menu);
    QCOMPARE(menu->menuData().nodes().size(), 2);
    // The styles come from the second "menu_data".
    QCOMPARE(menu->menuGraphics().heightRootMenu, 31);
    QCOMPARE(menu->menuGraphics().mainMenuCornerSize, 7);
    // The orientation is stored as a boolean but held as a number: true is 1.
    QCOMPARE(menu->menuGraphics().menuOrientation, 1);
    // The gradient's first colour is reset when read; nothing else changes.
    QCOMPARE(menu->background().gradient().col1.toQColor(), QColor(0, 0, 0, 0));
    QCOMPARE(menu->background().gradient().col2.toQColor(), QColor(0, 255, 0));
    QVERIFY(menu->background().gradient().has_gradient);
    QCOMPARE(menu->background().opacity(), 70);

    const QStringList codes{QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de")};
    QCOMPARE(menu->languageDataList().list().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The list is one of general language data, so the cast also checks that each record
        // became the menu's own type.
        const auto *data = dynamic_cast<const TmsrlLanguageDataDynMenu *>(menu->languageDataList().list().at(i));
        QVERIFY(data);
        QCOMPARE(data->lang(), codes.at(i));
        QCOMPARE(data->items().size(), 2);
        QCOMPARE(data->items().at(0).label(), QStringLiteral("Home ") + codes.at(i));
        QCOMPARE(data->items().at(0).rootWidth(), 80);
        QVERIFY(data->items().at(1).isHidden());
        QCOMPARE(data->subExtWidth(), 33);
        QCOMPARE(data->indexVisibleTopMenu(), 1);
    }

    // One "menu_data" only: the styles of a new menu.
    std::unique_ptr<TmsrlDataDynMenu> single = convertAs<TmsrlDataDynMenu>(
        component(QStringLiteral("WebCompDynamicMenuData"), tree));
    QVERIFY(single);
    // Compared with a freshly made object and not with a number, so the test stays right if the
    // default height changes.
    QCOMPARE(single->menuGraphics().heightRootMenu, DynMenuGraphics().heightRootMenu);
    QCOMPARE(single->menuData().nodes().size(), 2);
}

void TestLegacyText::menuTreeTooDeep()
{
    // The deepest tree that is still accepted. It must read without a loss of levels and convert.
    const QString atLimit = QStringLiteral("<menu_data>%1</menu_data>").arg(menuEntries(DynMenuTree::maxDepth));
    std::unique_ptr<WebCompData> legacy = readLegacy(component(QStringLiteral("WebCompDynamicMenuData"), atLimit));
    QVERIFY(legacy);
    // The cast is unchecked, which is fine because readLegacy made the object from the class name
    // given just above.
    QCOMPARE(static_cast<WebCompDynamicMenuData *>(legacy.get())->storedDepth(), DynMenuTree::maxDepth);
    QVERIFY(legacy->convert(2.5));

    // Four hundred levels (as deep as an XML file of ours may nest): read
    // without recursion beyond the limit, and refused with a warning rather
    // than saved without its lower entries.
    const QString deep = QStringLiteral("<menu_data>%1</menu_data>").arg(menuEntries(400));
    // Two warnings are expected for the tree, at different moments: this one while it is read, the
    // other when it is converted. Each has to be announced before its own call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nested deeper than")));
    std::unique_ptr<WebCompData> tooDeep = readLegacy(component(QStringLiteral("WebCompDynamicMenuData"), deep));
    QVERIFY(tooDeep);
    // The full depth is reported even though the tree is beyond the limit. That is how convert can
    // tell a tree that was cut from one that was simply shallow, and name the 400 levels in its
    // warning.
    QCOMPARE(static_cast<WebCompDynamicMenuData *>(tooDeep.get())->storedDepth(), 400);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WebCompDynamicMenuData.*400 levels")));
    QVERIFY(!tooDeep->convert(2.5));

    // Ten thousand levels: refused before the document is parsed.
    const QString beyond = QStringLiteral("<menu_data>%1</menu_data>").arg(menuEntries(10000));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("XML document refused")));
    // Null from readLegacy, not from convert: the parser turns the text down, so no component is
    // ever created.
    QVERIFY(!readLegacy(component(QStringLiteral("WebCompDynamicMenuData"), beyond)));
}

void TestLegacyText::menuAppendItem()
{
    // Items stay in the order in which they were appended. The first and the last are compared, so
    // a list filled from the front would fail.
    DynMenuLanguageDependantData data;
    for (const char *label : {"a", "b", "c"})
        data.appendItem(DynMenuItem(QLatin1String(label)));
    QCOMPARE(data.items().size(), 3);
    QCOMPARE(data.items().at(0).label(), QStringLiteral("a"));
    QCOMPARE(data.items().at(2).label(), QStringLiteral("c"));
}

void TestLegacyText::fixturesConvert_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("currentClass");
    // Three of the five previous classes lead to the same current one: text, rich text and blog
    // all become TmsrlDataText.
    const QMap<QString, QString> classes{
        {QStringLiteral("WebCompTextData"), QStringLiteral("TmsrlDataText")},
        {QStringLiteral("WebCompRichTextData"), QStringLiteral("TmsrlDataText")},
        {QStringLiteral("WebCompBlogData"), QStringLiteral("TmsrlDataText")},
        {QStringLiteral("WebCompFormData"), QStringLiteral("TmsrlDataForm")},
        {QStringLiteral("WebCompDynamicMenuData"), QStringLiteral("TmsrlDataDynMenu")},
    };
    const QDir folder(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../fixtures/components"));
    for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
        // The hyphen ends the class name in the pattern, so a fixture is picked up only for the
        // class its file name starts with.
        const QStringList files = folder.entryList({it.key() + QStringLiteral("-*.xml")}, QDir::Files);
        // An empty folder or a renamed file would otherwise just leave rows out, and the test
        // would pass without having checked that class.
        QVERIFY2(!files.isEmpty(), qPrintable(it.key()));
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << folder.filePath(file) << it.value();
    }
}

void TestLegacyText::fixturesConvert()
{
    QFETCH(QString, path);
    QFETCH(QString, currentClass);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::unique_ptr<WebCompData> legacy = readLegacy(QString::fromUtf8(file.readAll()));
    QVERIFY(legacy);
    std::unique_ptr<XmlMapping> current = legacy->convert(2.5);
    QVERIFY(current);
    // The map says which class is expected. The cast below then reaches the language data through
    // the base class, without a case for each type.
    QCOMPARE(current->className(), currentClass);
    auto *generic = dynamic_cast<TmsrlDataGeneric *>(current.get());
    QVERIFY(generic);
    // A conversion that kept the component but lost its texts would pass the checks above, so at
    // least one language has to be left.
    QVERIFY(generic->languageDataList().list().size() > 0);
}

void TestLegacyText::convertsInAWorkerThread()
{
    // Pages are read in the loader thread: the conversions lay texts out
    // there, with QTextDocument only (a pixmap there is a warning of Qt's
    // and a crash waiting to happen).
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPixmap|QWidget|GUI thread")));
    QFile file(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../fixtures/components/WebCompRichTextData-links.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    QString markup;
    // The lambda holds references to xml and markup, which are declared before the thread and used
    // by this function only once it has finished. No test macros are used inside it: a failed
    // conversion leaves markup empty, and the check after the wait reports it.
    std::unique_ptr<QThread> worker(QThread::create([&xml, &markup] {
        std::unique_ptr<TmsrlDataText> text = convertAs<TmsrlDataText>(xml);
        if (text)
            markup = textOf(*text, QStringLiteral("en"));
    }));
    worker->start();
    // Waits up to 60 seconds. Reading markup is allowed only after this has succeeded, because
    // nothing else keeps the two threads from using it at the same time.
    QVERIFY(worker->wait(60000));
    // Shows that the conversion really ran in the thread and that link targets were written into
    // the markup.
    QVERIFY2(markup.contains(QStringLiteral("lnk=http")), qPrintable(markup));
}

// Creates the application object before the tests run, which text layout with fonts depends on.
// The include after it is needed because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestLegacyText)
#include "test_legacy_text.moc"
