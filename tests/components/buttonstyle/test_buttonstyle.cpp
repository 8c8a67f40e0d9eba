/*
 * Checks a button's style from its stored XML through the page data, HTML and script to the
 * painted picture, along with the navigation glyphs and the text area style. The tests set up a
 * ButtonProperties, whose states are numbered 0 for normal, 1 for mouse-over and 2 for active, and
 * compare what it produces. A state can borrow parts from the normal one, which many expected
 * values depend on. GenerationStream collects the HTML, the page data and the load script in
 * separate buffers. Some results also go to xmllint, Python or Node, so that they are judged by a
 * real parser.
 */
#include "StandInRuntime.h"
#include "TestTools.h"
#include "components/buttonstyle/ButtonProperties.h"
#include "components/buttonstyle/NavigationGlyphs.h"
#include "components/buttonstyle/TextAreaStyle.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"

#include <QDomDocument>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

// The class has no members. The tests create their styles and streams locally, and functions
// ending in _data supply the rows for the test of the same name.
class TestButtonStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storedFormKeepsKeyOrder();
    void readingFillsGaps();
    void stateStrings_data();
    void stateStrings();
    void pageData_data();
    void pageData();
    void pageDataIsWellFormed();
    void effectiveShape_data();
    void effectiveShape();
    void stateIndexIsClamped();
    void imageSizes();
    void visitReachesEveryPicture();
    void htmlOfTheStandardButton();
    void htmlCases_data();
    void htmlCases();
    void htmlParsesAndScriptRuns();
    void imageShapesAndStates_data();
    void imageShapesAndStates();
    void imageLabelPlacement_data();
    void imageLabelPlacement();
    void imageFontShadow();
    void degenerateSizes_data();
    void degenerateSizes();
    void navigationGlyphs();
    void textAreaStyleStoredForm();
    void textAreaStylePartialRead();
    void textAreaStylePaletteReference();
};

namespace {

// The font is loaded on the first call only, as the static is initialised once. If the file is
// missing, addApplicationFont() gives -1, the family list is empty and the plain name is used
// instead.
QString testFontFamily()
{
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return name;
}

// Lists the direct children in document order. Text that is not valid XML leaves the document
// empty and gives an empty list, which fails the comparison.
QStringList childNames(const QString &xml)
{
    QDomDocument document;
    document.setContent(xml);
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The buffer is a fragment without a declared root, so it is wrapped in one before parsing. An
// element that is missing gives an empty string, just like one whose v is empty.
QString dataValue(const QString &buffer, const QString &name)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<r>") + buffer + QStringLiteral("</r>"));
    return document.elementsByTagName(name).item(0).toElement().attribute(QStringLiteral("v"));
}

// The state string of a new button's normal state. Colours are written without a number sign, and
// each item ends with a comma, the last one included.
const QString normalDefault = QStringLiteral(
    "inner-shadow=1,light-effect=1,gloss-effect=1,bg_col=575f7d,gloss-color=575f7d,"
    "font-color=ffffff,font-underline=0,font-shadow=0,");

// The point has to lie inside the image, since pixel() has no valid answer outside it.
bool isTransparent(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// Columns holding a pixel whose colour is close to the given one.
QList<int> columnsOf(const QImage &image, const QColor &color, int tolerance = 40)
{
    // The break adds a column once at most, and the columns come in rising order. Callers can
    // therefore take first() and last() as the left and right edge of what was painted.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The tolerance is for the three channel differences added together: 20 + 10 + 10 just
            // passes with 40. Pixels that are partly transparent, with alpha up to 200, do not
            // count.
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green())
                    + qAbs(c.blue() - color.blue()) <= tolerance && c.alpha() > 200) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// A flat button: no 3D effect, so pixels inside show the background itself.
ButtonProperties flatButton()
{
    ButtonProperties button;
    button.setHas3dEffect(false);
    // A fixed family keeps the label measurements from depending on the default font of the
    // machine.
    button.textStyle().setFamily(testFontFamily());
    return button;
}

} // namespace

void TestButtonStyle::initTestCase()
{
    // Loads the font before any test asks for it, so the first test that paints text finds it
    // registered.
    testFontFamily();
}

void TestButtonStyle::storedFormKeepsKeyOrder()
{
    ButtonProperties button;
    const QString xml = button.toXml(QStringLiteral("dump"));
    // The order of the elements is part of the stored form, so the names are compared as a list
    // and not as a set.
    QCOMPARE(childNames(xml),
             QStringList({"but_shape_type", "corner", "link", "text-style", "text-margin",
                          "has_shadow", "has_3d_effect", "state_normal", "state_over",
                          "state_active", "enabled_over", "enabled_active"}));
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    // childNames() looks below the root only, so the state element is written out as a text of its
    // own, in which it becomes the root.
    QString stateXml;
    QTextStream out(&stateXml);
    document.documentElement().firstChildElement(QStringLiteral("state_over")).save(out, 0);
    QCOMPARE(childNames(stateXml),
             QStringList({"bg", "picto", "picto_percent_size", "gloss_color", "font_color",
                          "font_shadow", "font_underline", "personalized_bg", "personalized_picto",
                          "personalized_text"}));

    // Everything survives a round trip, the active state's waiting colours included.
    button.setShape(ButtonProperties::Circle);
    button.setTextMargin(10);
    button.state(2).setOwnText(true);
    button.state(2).fontColor().setColor(QColor(1, 2, 3));
    ButtonProperties back;
    QVERIFY(back.fromXml(button.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QVERIFY(back.isEqual(button));
    // The active state holds a colour of its own even while it shows the normal one. That colour
    // must survive storing, or it would be lost before anybody switches it on.
    QCOMPARE(back.state(2).background().color().toQColor(), QColor(0xeb, 0x80, 0x15));
}

void TestButtonStyle::readingFillsGaps()
{
    // No shape, and a normal state without a colour.
    ButtonProperties button;
    // Only the corner is usable here: the shape is absent and "zz" is no colour. Reading must
    // still succeed.
    QVERIFY(button.fromXml(QStringLiteral("<dump><corner val=\"50\"/><state_normal>"
                                          "<bg><color><col val=\"zz\"/></color></bg></state_normal></dump>"),
                           QStringLiteral("dump")));
    // Without a stored shape the button is a rounded rectangle, number 4.
    QCOMPARE(button.shape(), 4);
    QCOMPARE(button.corner(), 50);
    // The unreadable colour turns into fully transparent black. In the state string below it
    // appears with eight digits, as 00000000, because its alpha is not full.
    QCOMPARE(button.state(0).background().color().toQColor(), QColor(0, 0, 0, 0));
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    QVERIFY(button.stateStyleString(&stream, 0).contains(QStringLiteral("bg_col=00000000,")));
}

void TestButtonStyle::stateStrings_data()
{
    // The setup column holds a keyword that stateStrings() turns into changes on a new button. An
    // empty one leaves the button as it is.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new normal") << "" << 0 << normalDefault;
    // Nothing in a new active state is marked as its own, so index 2 gives the very string of
    // index 0.
    QTest::newRow("new active shows the normal state") << "" << 2 << normalDefault;
    QTest::newRow("over") << "" << 1
        << "inner-shadow=1,light-effect=1,gloss-effect=1,bg_col=eb8015,gloss-color=ffbc4f,"
           "font-color=ffffff,font-underline=0,font-shadow=0,";
    // The background is borrowed together with its gloss: both are 575f7d here, where the over
    // state would have eb8015 and ffbc4f. The font settings stay its own.
    QTest::newRow("borrowed background, own text") << "overBorrowsBackground" << 1
        << "inner-shadow=1,light-effect=1,gloss-effect=1,bg_col=575f7d,gloss-color=575f7d,"
           "font-color=010203,font-underline=1,font-shadow=1,";
    // Unset colours are not all treated alike: background and gloss drop out of the string, while
    // font-color stays with an empty value.
    QTest::newRow("no colours at all") << "noColours" << 1
        << "inner-shadow=1,light-effect=1,gloss-effect=1,font-color=,font-underline=0,font-shadow=0,";
    // Alpha is added as two more digits only if the colour is not opaque, so 575f7d with alpha
    // 0x80 becomes 575f7d80. Without the 3D effect the three effect flags are 0.
    QTest::newRow("flat, translucent") << "flatTranslucent" << 0
        << "inner-shadow=0,light-effect=0,gloss-effect=0,bg_col=575f7d80,gloss-color=575f7d,"
           "font-color=ffffff,font-underline=0,font-shadow=0,";
    QTest::newRow("pictogram with its size") << "pictogram" << 0
        << "inner-shadow=1,light-effect=1,gloss-effect=1,bg_col=575f7d,gloss-color=575f7d,"
           "picto=p.png,picto_size=40,font-color=ffffff,font-underline=0,font-shadow=0,";
    // Borrowing works part by part. The pictogram comes from the normal state along with its size
    // of 40, while the background remains the over state's own.
    QTest::newRow("over without own pictogram takes the normal one") << "pictogram" << 1
        << "inner-shadow=1,light-effect=1,gloss-effect=1,bg_col=eb8015,gloss-color=ffbc4f,"
           "picto=p.png,picto_size=40,font-color=ffffff,font-underline=0,font-shadow=0,";
}

void TestButtonStyle::stateStrings()
{
    QFETCH(QString, setup);
    QFETCH(int, index);
    QFETCH(QString, expected);

    ButtonProperties button;
    if (setup == QLatin1String("overBorrowsBackground")) {
        // state() returns a reference, so these changes go straight into the button.
        ButtonStateStyle &over = button.state(1);
        over.setOwnBackground(false);
        over.fontColor().setColor(QColor(1, 2, 3));
        over.setFontUnderline(true);
        over.setFontShadow(true);
    } else if (setup == QLatin1String("noColours")) {
        // A default TmsrlColor stands for no colour at all, which differs from a transparent one.
        button.state(1).background().color() = TmsrlColor();
        button.state(1).glowColor() = TmsrlColor();
        button.state(1).fontColor() = TmsrlColor();
    } else if (setup == QLatin1String("flatTranslucent")) {
        button.setHas3dEffect(false);
        button.state(0).background().color().setColor(QColor(0x57, 0x5f, 0x7d, 0x80));
    } else if (setup == QLatin1String("pictogram")) {
        button.state(0).pictogram().setRef(QStringLiteral("p.png"));
        // No synchronisation runs in this test, so the publication name is set by hand next to the
        // reference.
        button.state(0).pictogram().setSynchroPublication(QStringLiteral("p.png"));
        button.state(0).setPictogramSize(40);
        button.state(1).setOwnPictogram(false);
    }
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    QCOMPARE(button.stateStyleString(&stream, index), expected);
    // Without a stream no picture item can be written.
    QVERIFY(!button.stateStyleString(nullptr, index).contains(QStringLiteral("picto=")));
}

void TestButtonStyle::pageData_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("enabledOver");
    QTest::addColumn<bool>("active");
    // Only the start and the end of the general string are compared, because the font settings
    // between them are not the subject here.
    QTest::addColumn<QString>("generalStart");
    QTest::addColumn<QString>("generalEnd");
    QTest::addColumn<bool>("overEmpty");

    // The rounded rectangle is the one shape in this table that writes its corner, after the text
    // margin. The other rows end with the margin.
    QTest::newRow("defaults") << 4 << true << false << "type=rounded_rect,shadow=1,font-family="
                              << "text-margin=0,corner=100," << false;
    // Shape 3 is written under its own name. No size is known at this point that could turn it
    // into a circle.
    QTest::newRow("rounded keeps its name") << 3 << true << false << "type=rounded,shadow=1,"
                                            << "text-margin=0," << false;
    // An unknown number gives an empty type, but the rest of the string is still written.
    QTest::newRow("unknown shape") << 9 << true << false << "type=,shadow=1," << "text-margin=0,"
                                   << false;
    QTest::newRow("over switched off") << 2 << false << false << "type=rectangle," << "text-margin=0,"
                                       << true;
    // On the page the button leads to, the over entry is empty although the over state is enabled.
    QTest::newRow("active") << 1 << true << true << "type=circle," << "text-margin=0," << true;
}

void TestButtonStyle::pageData()
{
    QFETCH(int, shape);
    QFETCH(bool, enabledOver);
    QFETCH(bool, active);
    QFETCH(QString, generalStart);
    QFETCH(QString, generalEnd);
    QFETCH(bool, overEmpty);

    ButtonProperties button;
    button.setShape(shape);
    button.setEnabledOver(enabledOver);
    // Without the flag the active state would borrow the normal background and the test colour
    // would never appear.
    button.state(2).setOwnBackground(true);
    button.state(2).background().color().setColor(QColor(0x12, 0x34, 0x56));
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    button.toDataXml(&stream, QStringLiteral("button_props"), active);

    const QStringList lines = stream.dataBuffer().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The five lines are the opening tag, general, normal, over and the closing tag. Skipping
    // empty parts drops the piece after the last line break.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), QStringLiteral("<button_props class='ButtonProperties'>"));
    QCOMPARE(lines.last(), QStringLiteral("</button_props>"));
    const QString general = dataValue(stream.dataBuffer(), QStringLiteral("general"));
    QVERIFY2(general.startsWith(generalStart), qPrintable(general));
    QVERIFY2(general.endsWith(generalEnd), qPrintable(general));
    QVERIFY(general.contains(QStringLiteral("text-align=center,")));
    // An active button writes its active look into the normal entry, so the colour 123456 is found
    // there exactly when active is true.
    QCOMPARE(dataValue(stream.dataBuffer(), QStringLiteral("normal")).contains(QStringLiteral("bg_col=123456")),
             active);
    QCOMPARE(dataValue(stream.dataBuffer(), QStringLiteral("over")).isEmpty(), overEmpty);
    // The over line has to be present even if its value is empty, so the number of entries never
    // changes.
    QVERIFY(lines.at(3).startsWith(QStringLiteral("<over v=\"")));
}

void TestButtonStyle::pageDataIsWellFormed()
{
    ButtonProperties button;
    // The family contains a quote, an ampersand, angle brackets and a letter outside ASCII. They
    // end up inside an attribute and would break the XML if left unescaped.
    button.textStyle().setFamily(QStringLiteral("Fé \"<&> Sans"));
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    button.toDataXml(&stream, QStringLiteral("form_button_props"), false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The buffer is only a fragment, so a declaration and a root element are added to make it a
    // complete document for xmllint.
    file.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><r>") + stream.dataBuffer()
                + QStringLiteral("</r>")).toUtf8());
    // Closing flushes the text to disk, which must happen before another process reads the file.
    file.close();
    REQUIRE_TOOL("xmllint");
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    QCOMPARE(lint.exitCode, 0);
}

void TestButtonStyle::effectiveShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("expected");
    // A pill whose width is not above its height counts as a circle. The limit is exact: 40 x 40
    // changes and 41 x 40 does not.
    QTest::newRow("pill as wide as high is a circle") << 3 << QSize(40, 40) << 1;
    QTest::newRow("pill narrower than high") << 3 << QSize(20, 40) << 1;
    QTest::newRow("wide pill") << 3 << QSize(41, 40) << 3;
    // The rule holds for the pill alone, so a square rounded rectangle keeps its shape.
    QTest::newRow("square rounded rect") << 4 << QSize(40, 40) << 4;
    QTest::newRow("unknown") << 7 << QSize(10, 40) << 7;
}

void TestButtonStyle::effectiveShape()
{
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(int, expected);
    ButtonProperties button;
    button.setShape(shape);
    QCOMPARE(button.effectiveShape(QSizeF(size)), expected);
    // Without a size there is nothing to judge by and the stored shape comes back. The next line
    // checks that asking has not changed the stored value.
    QCOMPARE(button.effectiveShape(), shape);
    QCOMPARE(button.shape(), shape);
}

void TestButtonStyle::stateIndexIsClamped()
{
    ButtonProperties button;
    // Addresses are compared, so this proves that the same state object is returned and not just
    // an equal one: -3 leads to state 0 and 7 to state 2.
    QCOMPARE(&button.state(-3), &button.state(0));
    QCOMPARE(&button.state(7), &button.state(2));
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    // The state string limits its index in the same way, so 5 gives the active state.
    QCOMPARE(button.stateStyleString(&stream, 5), button.stateStyleString(&stream, 2));
}

void TestButtonStyle::imageSizes()
{
    ButtonProperties button;
    for (int i = 0; i < 3; ++i) {
        button.state(i).pictogram().setRef(QStringLiteral("p.png"));
        button.state(i).background().image().setRef(QStringLiteral("b.png"));
    }
    button.state(1).setPictogramSize(50);
    // One call sets the target sizes of both kinds of picture in the states: pictograms by
    // percentage, backgrounds by the full button size.
    button.resizeImages(QSize(120, 40));

    const ImageTransformation picto = button.state(0).pictogram().transformation();
    // The pictogram size of a new state is 30 %: 120 x 30 / 100 = 36 and 40 x 30 / 100 = 12. The
    // ratio is kept and a small picture is not enlarged.
    QCOMPARE(picto.size(), QSize(36, 12));
    QVERIFY(picto.keepRatio());
    QVERIFY(!picto.biggerThanOriginal());
    // This state was set to 50 %, which gives half of each side.
    QCOMPARE(button.state(1).pictogram().transformation().size(), QSize(60, 20));
    // The background is stretched to cover the whole button, so its ratio is deliberately not
    // kept.
    const ImageTransformation background = button.state(2).background().image().transformation();
    QCOMPARE(background.size(), QSize(120, 40));
    QVERIFY(!background.keepRatio());

    // A new size renews the stamp, so the picture is published again.
    const QString stamp = button.state(0).background().image().synchroModification();
    button.resizeImages(QSize(121, 40));
    QVERIFY(button.state(0).background().image().synchroModification() != stamp);
}

void TestButtonStyle::visitReachesEveryPicture()
{
    ButtonProperties button;
    // The three pictures are spread over the three states and both kinds, so a state or kind left
    // out of the walk is noticed by its missing name.
    button.state(0).background().image().setRef(QStringLiteral("a.png"));
    button.state(1).pictogram().setRef(QStringLiteral("b.png"));
    button.state(2).pictogram().setRef(QStringLiteral("c.png"));
    ProjectVisitor visitor(ProjectVisitor::CollectImages);
    // visit() is expected to return false for this collecting visitor. The result lies in the
    // visitor, not in the return value.
    QVERIFY(!button.visit(&visitor));
    QVERIFY(visitor.hasImage(QStringLiteral("a.png")));
    QVERIFY(visitor.hasImage(QStringLiteral("b.png")));
    QVERIFY(visitor.hasImage(QStringLiteral("c.png")));
}

void TestButtonStyle::htmlOfTheStandardButton()
{
    ButtonProperties button;
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    button.toHtml(&stream, QStringLiteral("button-x1"), QRect(0, 0, 120, 40), 0, QStringLiteral("Go"),
                  HyperLink(), QString(), false);
    QVERIFY2(stream.htmlBuffer().contains(QStringLiteral(
                 "<div style=\"position:absolute;left:0px;top:0px;\" ><script type=\"text/javascript\">\n"
                 "PV_canvas(\"button-x1\",132,52)\n</script>\n</div>")),
             qPrintable(stream.htmlBuffer()));
    // The arguments after the id are shape, width, height, corner radius and background colour.
    // The two arrays describe the light effects: they start 1 pixel in from the edge, hence 120 -
    // 2 = 118 for the width, and the second one ends with the gloss colour.
    QCOMPARE(stream.loadScript(),
             QStringLiteral("PV_but('button-x1',4,120,40,10,'#575f7d',[1,1,118,20,10],"
                            "[1,22,118,18,9,'#575f7d'],true,0)\n"));
    // The two colours handed to the script are the over state's background and gloss. Leaving the
    // button needs the id only.
    QVERIFY(stream.htmlBuffer().contains(
        QStringLiteral("onmouseover=\"PV_but_over('button-x1','#eb8015','#ffbc4f')\" "
                       "onmouseout=\"PV_but_out('button-x1')\" ")));
    // The shadow makes the canvas 12 pixels larger, 132 by 52, and the label moves in by half of
    // that, 6 pixels, to lie on the button.
    QVERIFY(stream.htmlBuffer().contains(QStringLiteral("<span id=\"button-x1-div0\" style=\"position:absolute;"
                                                        "z-index:50;left:6px;top:6px;text-align:center;")));
    // The second layer belongs to the over state. The active case in htmlCases() shows it missing
    // when there is no mouse-over.
    QVERIFY(stream.htmlBuffer().contains(QStringLiteral("id=\"button-x1-div1\"")));

    // A stream of an unchanged page writes nothing.
    GenerationStream disabled(nullptr, QStringLiteral("p.wpml"));
    disabled.setEnabled(false);
    button.toHtml(&disabled, QStringLiteral("button-x1"), QRect(0, 0, 120, 40), 0, QStringLiteral("Go"),
                  HyperLink(), QString(), false);
    QVERIFY(disabled.loadScript().isEmpty());
}

void TestButtonStyle::htmlCases_data()
{
    // The fragments in present must occur and those in absent must not. Both are looked up in the
    // HTML and the load script together.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Without the 3D effect the script gets false in place of the two light arrays.
    QTest::newRow("flat") << "flat" << QSize(120, 40) << "Go" << false
                          << QStringList{",false,false,true,0)"} << QStringList{"[1,1,"};
    // Without a shadow the canvas is exactly as large as the button, and the offset of 6 pixels
    // becomes 0.
    QTest::newRow("no shadow") << "noShadow" << QSize(120, 40) << "Go" << false
        << QStringList{"<div style=\"position:absolute;\" >", "PV_canvas(\"b\",120,40)",
                       "z-index:60;left:0px;top:0px;width:120px;height:40px;",
                       "left:0px;top:0px;text-align:"}
        << QStringList{"left:0px;top:0px;\" >"};
    // An active button with a page link loses the link and the mouse-over layer but keeps its
    // tooltip.
    QTest::newRow("active drops its page link") << "pageLink" << QSize(120, 40) << "Go" << true
        << QStringList{"title=\"Tip &#233;\"", "id=\"b-div0\""}
        << QStringList{"onmouseover", "b-div1", "<a ", "href="};
    QTest::newRow("inactive keeps its page link") << "pageLink" << QSize(120, 40) << "Go" << false
        << QStringList{"<a href=", "title=\"Tip &#233;\">", "</a>"} << QStringList{};
    // A square pill still sends shape 3 to the script, although it counts as a circle. The radius
    // is half the side, 30 / 2 = 15.
    QTest::newRow("pill as circle keeps its value") << "pill" << QSize(30, 30) << "Go" << false
        << QStringList{"PV_but('b',3,30,30,15,"} << QStringList{};
    // The label covers a space, an angle bracket, a letter outside ASCII and a line break, and
    // each of them is written as an entity.
    QTest::newRow("label escaped") << "" << QSize(120, 40) << "a b<c\u00e9\n" << false
        << QStringList{">a&nbsp;b&#60;c&#233;&#10;</span>"} << QStringList{"b<c"};
    // The margin is a percentage of the height: 10 % of 30 is 3 pixels, and the width of 200 plays
    // no part. It is put only on the side the text is aligned to.
    QTest::newRow("left margin") << "marginLeft" << QSize(200, 30) << "Go" << false
        << QStringList{"margin-left:3px;"} << QStringList{"margin-right"};
    QTest::newRow("right margin") << "marginRight" << QSize(200, 30) << "Go" << false
        << QStringList{"margin-right:3px;"} << QStringList{"margin-left"};
    QTest::newRow("centred label has no margin") << "marginCentre" << QSize(200, 30) << "Go" << false
        << QStringList{} << QStringList{"margin-"};
    // Justified text gets no margin in the HTML. In the painted picture it does start at the
    // margin, as imageLabelPlacement() shows.
    QTest::newRow("justified label has no margin") << "marginJustify" << QSize(200, 30) << "Go" << false
        << QStringList{"text-align:justify;"} << QStringList{"margin-"};
    // An unset alignment becomes left in the HTML, whereas the painted picture centres the label.
    QTest::newRow("unset alignment is written left") << "unsetAlign" << QSize(120, 40) << "Go" << false
        << QStringList{"text-align:left;"} << QStringList{};
    // The pictogram takes the layer div0 and the label moves on to div1. The last fragment makes
    // sure that the label layer does not get the align attribute of the picture layer.
    QTest::newRow("pictogram layer with units") << "pictogram" << QSize(120, 40) << "Go" << false
        << QStringList{"<div id=\"b-div0\" align=\"center\" style=\"position:absolute;z-index:50;"
                       "left:6px;top:6px;width:120px;height:40px;\">",
                       "<span id=\"b-div1\"", "<img src=\"p.png\" alt=\"\""}
        << QStringList{"b-div1\" align"};
    // Without a shadow the pictogram layer is sized in per cent of the surrounding box. With one
    // it needs fixed pixels, because the canvas is larger than the button.
    QTest::newRow("pictogram without shadow fills the box") << "pictogramNoShadow" << QSize(120, 40)
        << "Go" << false
        << QStringList{"style=\"position:absolute;z-index:50;width:100%;height:100%;\">",
                       "<span id=\"b-div1\" style=\"position:absolute;z-index:50;left:0px;top:0px;"}
        << QStringList{};
    // The setup is empty, as the test recognises this row by its name. Renaming the row would
    // silently leave the button unrotated.
    QTest::newRow("rotated") << "" << QSize(120, 40) << "Go" << false
        << QStringList{"filter:alpha(opacity=0);\" ></span><div", "filter:alpha(opacity=100);"}
        << QStringList{};
}

void TestButtonStyle::htmlCases()
{
    QFETCH(QString, setup);
    QFETCH(QSize, size);
    QFETCH(QString, label);
    QFETCH(bool, active);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    ButtonProperties button;
    HyperLink link;
    int rotation = 0;
    if (setup == QLatin1String("flat"))
        button.setHas3dEffect(false);
    else if (setup == QLatin1String("noShadow"))
        button.setHasShadow(false);
    else if (setup == QLatin1String("pageLink")) {
        link.setType(HyperLink::PageLink);
        link.setUrl(QStringLiteral("page1.wpml"));
    } else if (setup == QLatin1String("pill"))
        button.setShape(ButtonProperties::Rounded);
    else if (setup.startsWith(QLatin1String("margin"))) {
        button.setTextMargin(10);
        // The numbers are those of Qt's alignment flags: 1 left, 2 right, 4 centred and 8
        // justified.
        const int align = setup == QLatin1String("marginLeft")    ? 1
                          : setup == QLatin1String("marginRight") ? 2
                          : setup == QLatin1String("marginCentre") ? 4 : 8;
        button.textStyle().setAlign(align);
    } else if (setup == QLatin1String("unsetAlign"))
        button.textStyle().setAlign(-1);
    else if (setup.startsWith(QLatin1String("pictogram"))) {
        button.state(0).pictogram().setRef(QStringLiteral("p.png"));
        button.state(0).pictogram().setSynchroPublication(QStringLiteral("p.png"));
        // Both pictogram cases come through this branch. Only the one named exactly "pictogram"
        // keeps its shadow.
        button.setHasShadow(setup == QLatin1String("pictogram"));
    }
    if (QTest::currentDataTag() == QByteArray("rotated"))
        rotation = 15;

    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    button.toHtml(&stream, QStringLiteral("b"), QRect(QPoint(0, 0), size), rotation, label, link,
                  QStringLiteral("Tip \u00e9"), active);
    // The script comes last in the joined text, so one list of fragments can cover both buffers.
    const QString all = stream.htmlBuffer() + stream.loadScript();
    for (const QString &piece : present)
        QVERIFY2(all.contains(piece), qPrintable(piece + QStringLiteral("\n in \n") + all));
    for (const QString &piece : absent)
        QVERIFY2(!all.contains(piece), qPrintable(piece + QStringLiteral("\n in \n") + all));
}

void TestButtonStyle::htmlParsesAndScriptRuns()
{
    ButtonProperties button;
    button.state(0).pictogram().setRef(QStringLiteral("p.png"));
    button.state(0).pictogram().setSynchroPublication(QStringLiteral("p.png"));
    HyperLink link;
    // Quotes occur in the address, the label and the tooltip. Any that is not escaped would end an
    // attribute early and upset the parser.
    link.setExternalUrl(QStringLiteral("https://example.org/?a=1&b=\"2\""));
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    button.toHtml(&stream, QStringLiteral("button-u1"), QRect(0, 0, 120, 40), 0,
                  QStringLiteral("Tom & \"Jerry\" <b>"), link, QStringLiteral("x\"y"), false);

    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("p.html"));
    {
        // The inner block closes the file before the Python process opens it.
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title>"
                                   "</head><body><div id=\"pv-id-u1\">")
                    + stream.htmlBuffer() + QStringLiteral("</div></body></html>")).toUtf8());
    }
    REQUIRE_TOOL(TestTools::python3());
    // Every element opened is closed, in order (void elements aside).
    const QString checker = QStringLiteral(
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(s):\n"
        "    super().__init__(); s.stack=[]; s.bad=[]\n"
        "  def handle_starttag(s,t,a):\n"
        "    if t not in ('img','meta','br'): s.stack.append(t)\n"
        "  def handle_endtag(s,t):\n"
        "    if not s.stack or s.stack.pop()!=t: s.bad.append(t)\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read())\n"
        "print('ok' if not p.bad and not p.stack else 'bad %s %s' % (p.bad, p.stack))\n");
    // With -c the page path arrives as sys.argv[1]. Comparing the output also catches a script
    // that stopped with an error, since "ok" would then be missing.
    const TestTools::RunResult parsed = TestTools::run(TestTools::python3(), {QStringLiteral("-c"), checker, page});
    QCOMPARE(QString::fromUtf8(parsed.out).trimmed(), QStringLiteral("ok"));

    REQUIRE_TOOL("xmllint");
    const TestTools::RunResult lint = TestTools::run(
        QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), page});
    QCOMPARE(lint.exitCode, 0);

    REQUIRE_TOOL("node");
    // The recorder script is put first so that the names it provides exist when the page script
    // runs. The last line prints the recorded calls as JSON for reading back here.
    const QString script = StandInRuntime::recorderScript() + stream.loadScript()
                           + QStringLiteral("\nconsole.log(JSON.stringify(pvCalls));\n");
    // No arguments are passed; Node gets the script through its standard input.
    const TestTools::RunResult ran = TestTools::run(QStringLiteral("node"), {}, script.toUtf8());
    QCOMPARE(ran.exitCode, 0);
    const QJsonArray calls = QJsonDocument::fromJson(ran.out).array();
    QCOMPARE(calls.size(), 1);
    const QJsonArray call = calls.at(0).toArray();
    // Entry 0 is the name of the called function, so the arguments begin at index 1.
    QCOMPARE(call.at(0).toString(), QStringLiteral("PV_but"));
    QCOMPARE(call.at(1).toString(), QStringLiteral("button-u1"));
    QCOMPARE(call.at(2).toInt(), 4);
    QCOMPARE(call.at(3).toInt(), 120);
    QCOMPARE(call.at(4).toInt(), 40);
    QCOMPARE(call.at(5).toInt(), 10);
    QCOMPARE(call.at(6).toString(), QStringLiteral("#575f7d"));
    // Running the script proves that the light effects arrive as real arrays: the first holds five
    // numbers, and the second has the gloss colour as its last entry.
    QCOMPARE(call.at(7).toArray().size(), 5);
    QCOMPARE(call.at(8).toArray().last().toString(), QStringLiteral("#575f7d"));
    QCOMPARE(call.at(9).toBool(), true);
    QCOMPARE(call.at(10).toInt(), 0);
}

void TestButtonStyle::imageShapesAndStates_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("size");
    // A point that must stay transparent. Negative values mark a shape that reaches into its
    // corners, in which case the test expects pixel (0, 0) to be painted.
    QTest::addColumn<QPoint>("outside");
    QTest::addColumn<QColor>("inside");

    const QColor normal(0x57, 0x5f, 0x7d);
    const QColor over(0xeb, 0x80, 0x15);
    QTest::newRow("circle") << 1 << 0 << QSize(60, 40) << QPoint(1, 1) << normal;
    QTest::newRow("rectangle fills its corner") << 2 << 1 << QSize(60, 40) << QPoint(-1, -1) << over;
    QTest::newRow("pill") << 3 << 0 << QSize(100, 40) << QPoint(1, 1) << normal;
    // The point (4, 4) lies 16 pixels from the centre both ways, which makes about 22.6. That is
    // beyond the radius of 20 and so outside the circle.
    QTest::newRow("square pill is a circle") << 3 << 0 << QSize(40, 40) << QPoint(4, 4) << normal;
    QTest::newRow("rounded rect") << 4 << 1 << QSize(120, 40) << QPoint(1, 1) << over;
    // The active state has no look of its own in this test, so it must show the normal colour.
    QTest::newRow("active like normal") << 4 << 2 << QSize(120, 40) << QPoint(0, 0) << normal;
}

void TestButtonStyle::imageShapesAndStates()
{
    QFETCH(int, shape);
    QFETCH(int, index);
    QFETCH(QSize, size);
    QFETCH(QPoint, outside);
    QFETCH(QColor, inside);

    ButtonProperties button = flatButton();
    button.setShape(shape);
    // Label and pictures are left empty, so nothing but the background can cover the pixels that
    // are looked at.
    const QImage image = button.statePixmap(index, size, QString(), QPixmap(), QPixmap(), ColorPalette()).toImage();
    QCOMPARE(image.size(), size);
    if (outside.x() >= 0)
        QVERIFY(isTransparent(image, outside.x(), outside.y()));
    else
        QVERIFY(!isTransparent(image, 0, 0));
    // The exact colour can be expected only because flatButton() has the 3D effect switched off.
    QCOMPARE(QColor(image.pixel(size.width() / 2, size.height() / 2)), inside);

    // The 3D effect lightens the top and keeps the outside clear.
    button.setHas3dEffect(true);
    const QImage lit = button.statePixmap(index, size, QString(), QPixmap(), QPixmap(), ColorPalette()).toImage();
    // Both pictures are compared at the same point, 3 pixels below the top edge, so the difference
    // comes from the effect alone.
    QVERIFY(QColor(lit.pixel(size.width() / 2, 3)).lightness()
            > QColor(image.pixel(size.width() / 2, 3)).lightness());
    if (outside.x() >= 0)
        QVERIFY(isTransparent(lit, outside.x(), outside.y()));
}

void TestButtonStyle::imageLabelPlacement_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("where");
    QTest::newRow("left with margin") << 1 << 10 << "left";
    QTest::newRow("right with margin") << 2 << 10 << "right";
    QTest::newRow("centre ignores the margin") << 4 << 10 << "centre";
    // This row belongs together with the unset case in htmlCases(), where the same alignment is
    // written as left.
    QTest::newRow("unset alignment is centred") << -1 << 0 << "centre";
    QTest::newRow("justify starts at the margin") << 8 << 10 << "left";
}

void TestButtonStyle::imageLabelPlacement()
{
    QFETCH(int, align);
    QFETCH(int, margin);
    QFETCH(QString, where);

    ButtonProperties button = flatButton();
    button.setShape(ButtonProperties::Rectangle);
    button.textStyle().setAlign(align);
    button.textStyle().setSize(20);
    button.setTextMargin(margin);
    const QSize size(300, 50); // margin 10 % of 50: 5 pixels
    const QImage image = button.statePixmap(0, size, QStringLiteral("MMMM"), QPixmap(), QPixmap(), ColorPalette()).toImage();
    const QList<int> columns = columnsOf(image, Qt::white);
    QVERIFY(!columns.isEmpty());
    const int first = columns.first();
    const int last = columns.last();
    // The margin is a percentage of the height of 50: 10 gives 5 pixels and 0 gives none.
    const int marginPixels = margin * 50 / 100;
    if (where == QLatin1String("left")) {
        // The first letter may begin a little after the margin because of its own side bearing, so
        // with a margin of 5 the columns 5 to 9 are accepted.
        QVERIFY2(first >= marginPixels && first <= marginPixels + 4, qPrintable(QString::number(first)));
    } else if (where == QLatin1String("right")) {
        // The last column is 299. With a margin of 5 the text has to end between columns 289 and
        // 294.
        QVERIFY2(last <= 299 - marginPixels && last >= 299 - marginPixels - 5, qPrintable(QString::number(last)));
    } else {
        // The middle of the painted columns is compared with half the width, 150, with 3 pixels to
        // spare for uneven bearings.
        QVERIFY2(qAbs((first + last) / 2 - 150) <= 3, qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));
    }

    // A pictogram comes before the label and pushes it right.
    QImage picto(20, 20, QImage::Format_ARGB32);
    picto.fill(QColor(255, 0, 0));
    // The row's alignment is replaced by left for this part, but its margin stays. In the row
    // without a margin the pictogram therefore begins at column 0.
    button.textStyle().setAlign(1);
    const QImage withPicto = button.statePixmap(0, size, QStringLiteral("MMMM"), QPixmap(),
                                                QPixmap::fromImage(picto), ColorPalette()).toImage();
    const QList<int> red = columnsOf(withPicto, QColor(255, 0, 0), 10);
    QVERIFY(!red.isEmpty());
    QCOMPARE(red.first(), marginPixels);
    // The whole pictogram has to lie to the left of the first white column, so picture and label
    // must not overlap.
    QVERIFY(columnsOf(withPicto, Qt::white).first() > red.last());
}

void TestButtonStyle::imageFontShadow()
{
    ButtonProperties button = flatButton();
    button.setShape(ButtonProperties::Rectangle);
    button.textStyle().setSize(24);
    button.textStyle().setAlign(1);
    // On black with a white label, the grey of the shadow cannot be confused with either of the
    // two.
    button.state(0).background().color().setColor(QColor(0, 0, 0));
    button.state(0).fontColor().setColor(QColor(255, 255, 255));
    const QSize size(200, 50);
    const QImage plain = button.statePixmap(0, size, QStringLiteral("I"), QPixmap(), QPixmap(), ColorPalette()).toImage();
    button.state(0).setFontShadow(true);
    const QImage shadowed = button.statePixmap(0, size, QStringLiteral("I"), QPixmap(), QPixmap(), ColorPalette()).toImage();

    // The shadow is the label moved by (2, 2) in light grey, under the label.
    const QList<int> white = columnsOf(plain, Qt::white, 0);
    QVERIFY(!white.isEmpty());
    // A tolerance of 0 leaves out the blended pixels at the edges of the letter, so only the solid
    // grey of the shadow is found.
    const QList<int> grey = columnsOf(shadowed, QColor(192, 192, 192), 0);
    QVERIFY(!grey.isEmpty());
    // Only the part of the shadow that sticks out is visible, so the right edges are compared: if
    // the white ends at column 20, the grey ends at 22.
    QCOMPARE(grey.last(), white.last() + 2);
    // The white columns are the same with and without the shadow, which shows that the label is
    // painted over it.
    QCOMPARE(columnsOf(shadowed, Qt::white, 0), white);
}

void TestButtonStyle::degenerateSizes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QSize>("size");
    // Two rows have an empty size, where no picture may come out. The other two are odd but valid
    // and must still be painted.
    QTest::newRow("no width") << 4 << 100 << QSize(0, 30);
    QTest::newRow("no height pill") << 3 << 100 << QSize(40, 0);
    // A corner of 1000 % would be far larger than the button, so it has to be limited when the
    // outline is made.
    QTest::newRow("corner beyond the sides") << 4 << 1000 << QSize(100, 40);
    QTest::newRow("one pixel circle") << 1 << 100 << QSize(1, 1);
}

void TestButtonStyle::degenerateSizes()
{
    QFETCH(int, shape);
    QFETCH(int, corner);
    QFETCH(QSize, size);
    ButtonProperties button;
    button.setShape(shape);
    button.setCorner(corner);
    // stateImage() gives a QImage directly, so the empty sizes are tested without going through a
    // pixmap.
    const QImage image = button.stateImage(0, size, QStringLiteral("Go"), QImage(), QImage(), ColorPalette());
    QCOMPARE(image.isNull(), size.isEmpty());
    // The width test keeps the one-pixel circle out, for which the height minus 3 would be a row
    // outside the picture.
    if (!image.isNull() && size.width() > 10)
        QCOMPARE(QColor(image.pixel(size.width() / 2, size.height() - 3)).alpha(), 255);
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    button.toHtml(&stream, QStringLiteral("b"), QRect(QPoint(0, 0), size), 0, QStringLiteral("Go"), HyperLink(),
                  QString(), false);
    const QString all = stream.htmlBuffer() + stream.loadScript();
    // A division by a zero side would show up as "nan" or "inf" in the numbers written to the
    // page.
    QVERIFY(!all.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QVERIFY(!all.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
}

void TestButtonStyle::navigationGlyphs()
{
    // Each glyph is painted on a transparent square of 40 pixels, so its alpha alone tells which
    // pixels it covers.
    auto paint = [](int kind) {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        drawNavigationGlyph(painter, 0, 0, 40, kind);
        return image;
    };
    // Counts a pixel as painted when it is more than half opaque, so smoothed edges do not decide
    // the result.
    auto filled = [](const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)) > 128; };
    // Arrow heads lie between 47 % and 80 % of the square along the arrow;
    // nothing lies before its tail at 22 %.
    QVERIFY(filled(paint(1), 28, 20) && !filled(paint(1), 4, 20));
    // Kind 2 mirrors kind 1: x = 12 is 40 - 28 and x = 36 is 40 - 4. Kinds 3 and 4 are tested with
    // the same distances on the vertical axis.
    QVERIFY(filled(paint(2), 12, 20) && !filled(paint(2), 36, 20));
    QVERIFY(filled(paint(3), 20, 12) && !filled(paint(3), 20, 36));
    QVERIFY(filled(paint(4), 20, 28) && !filled(paint(4), 20, 4));
    const QImage plus = paint(7);
    QVERIFY(filled(plus, 20, 20));
    // The plus covers the centre, but the point 4 pixels up and to the left lies between its arms
    // and has to stay clear.
    QVERIFY(!filled(plus, 16, 16));
    const QImage play = paint(8);
    QVERIFY(filled(play, 14, 20));
    QVERIFY(filled(play, 20, 20));
    // Kind 5 gives the same picture as kind 0, and its centre is left unpainted.
    QCOMPARE(paint(5), paint(0));
    QVERIFY(!filled(paint(5), 20, 20));
}

void TestButtonStyle::textAreaStyleStoredForm()
{
    TextAreaStyle style;
    // A new style uses blue for links in both states, and the tests for partial reading fall back
    // on these values.
    QCOMPARE(style.normalLinkColor.toQColor(), QColor(Qt::blue));
    QCOMPARE(style.overLinkColor.toQColor(), QColor(Qt::blue));
    QVERIFY(style.overLinkUnderlined);
    const QString xml = style.toXml(QStringLiteral("dump"));
    // As with the button, the order of the elements is part of the stored form.
    QCOMPARE(childNames(xml),
             QStringList({"text_margin", "orientation", "marquee", "marquee_speed",
                          "hide_scrollbar_automatically", "normal_link_color", "normal_link_underlined",
                          "over_link_color", "over_link_underlined"}));
    // These values differ from those of a new style, so a field that was not stored would make the
    // comparison at the end fail.
    style.textMargin = 4;
    style.marquee = true;
    style.marqueeSpeed = 3;
    style.overLinkColor.setColor(QColor(1, 2, 3));
    TextAreaStyle back;
    QVERIFY(back.fromXml(style.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QVERIFY(back.isEqual(style));
}

void TestButtonStyle::textAreaStylePartialRead()
{
    TextAreaStyle style;
    QVERIFY(style.fromXml(QStringLiteral("<dump><marquee val=\"true\"/></dump>"), QStringLiteral("dump")));
    QVERIFY(style.marquee);
    // Elements missing from the XML keep the value of a new style, in this case a speed of 10.
    QCOMPARE(style.marqueeSpeed, 10);
    QCOMPARE(style.overLinkColor.toQColor(), QColor(Qt::blue));

    TextAreaStyle other;
    QVERIFY(other.fromXml(QStringLiteral("<dump><normal_link_color><col val=\"ff0000\"/></normal_link_color>"
                                         "</dump>"),
                          QStringLiteral("dump")));
    QCOMPARE(other.normalLinkColor.toQColor(), QColor(255, 0, 0));
    // Reading one link colour must not touch the other, so the mouse-over colour stays blue.
    QCOMPARE(other.overLinkColor.toQColor(), QColor(Qt::blue));
}

void TestButtonStyle::textAreaStylePaletteReference()
{
    TextAreaStyle style;
    // The colour is stored as a reference to palette entry 2. It must come back as a reference,
    // not as the colour the entry had when it was written.
    style.normalLinkColor.setDynamicColor(2, TmsrlColor::paletteColorRole, 100);
    TextAreaStyle back;
    QVERIFY(back.fromXml(style.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QVERIFY(back.normalLinkColor.isDynamic());
    QCOMPARE(back.normalLinkColor.paletteIndex(), 2);

    ColorPalette changed;
    changed.setDefaultColors();
    changed.setColor(2, QColor(10, 20, 30));
    // The entry is looked up in the palette passed with the call, so a changed palette shows at
    // once without the style being edited.
    QCOMPARE(back.normalLinkColor.toQColor(changed), QColor(10, 20, 30));
}

// QTEST_MAIN creates an application object, which the fonts and pixmaps used by these tests need.
QTEST_MAIN(TestButtonStyle)
#include "test_buttonstyle.moc"
