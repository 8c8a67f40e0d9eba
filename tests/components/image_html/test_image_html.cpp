// The image in the HTML version of a page: the plain picture or the canvas
// the site's script draws, the handlers, the reflection box, checked against
// the call forms of the site's runtime, with python's html.parser, xmllint
// and node running the load script against recording stubs.
#include "ImageKindSite.h"
#include "StandInRuntime.h"
#include "TestTools.h"

#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "project/core/WebProject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// Checks the markup and the load script that TmsrlDataImage::writeHtml puts into a site's
// GenerationStream. The tests that write a page build their own site and image, set the picture,
// frame, effect and turn, and only then call writeHtml. Afterwards they compare htmlBuffer and
// loadScript with literal text in which the URLs come from publishedUrl on the same references.
// Two tests go further and hand the output to outside programs: one runs the load script and the
// mouse handlers in node, the other feeds whole pages to two HTML parsers. The reflection's
// placement is also tested directly, without a page, through the static reflectionGeometry.
std::unique_ptr<TmsrlDataImage> makeImage(const QRect &rect, int rotation = 0)
{
    auto image = std::make_unique<TmsrlDataImage>();
    // The unid ends up in the element ids: u1 gives pv-id-u1 in both the markup and the script, so
    // the expected texts below depend on this value.
    image->fromXml(QStringLiteral("<dump><unid val=\"u1\"/></dump>"), QStringLiteral("dump"));
    image->geometry().pos = rect.topLeft();
    image->geometry().size = rect.size();
    image->geometry().rot = rotation;
    return image;
}

// The assignment replaces the whole reference, so it has to come first: a publication name set
// before it would be lost with the old object.
void setPicture(ImageReference &reference, const QString &ref)
{
    reference = ImageReference(ref);
    reference.applyModification();
    reference.setSynchroPublication(QStringLiteral("published_") + ref);
}

// The load-script lines the image writes itself (the shared positioned
// element declares itself first).
QString ownScript(const GenerationStream &stream)
{
    // The result is either empty or ends in exactly one newline, whatever blank lines the stream
    // holds. Tests can therefore use isEmpty() for "the image wrote no script" and compare whole
    // lines including their line end.
    QStringList lines = stream.loadScript().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("PV_declare(")); });
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The arguments of every recorded runtime call of the load script.
QJsonArray runLoadScript(const QString &script)
{
    // The file is removed when this object goes out of scope, so it has to live until node has
    // finished.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/image_script_XXXXXX.js"));
    if (!file.open())
        return {};
    // The script runs inside "with (window)", so bare names such as PV_img are also looked up on
    // the window object. The last statement prints the recorded calls as JSON, which is the output
    // parsed below.
    file.write(("var window = {};\n" + StandInRuntime::recorderScript() + "\nwith (window) {\n" + script
                + "\n}\nconsole.log(JSON.stringify(pvCalls));\n")
                   .toUtf8());
    // Closing flushes the buffered text, without which node could read an incomplete script. A
    // closed QTemporaryFile keeps its file on disk.
    file.close();
    const TestTools::RunResult run = TestTools::run(QStringLiteral("node"), { file.fileName() });
    if (run.exitCode != 0)
        qWarning() << run.err;
    // Output that is not JSON, as after a script error, gives an empty array. The caller's check
    // on the number of calls then fails, and the warning above shows why.
    return QJsonDocument::fromJson(run.out).array();
}

} // namespace

// There are no data members, so nothing passes from one test to the next. Qt Test pairs a slot
// with the one of the same name plus _data and runs it once for each row, which is why those names
// must stay in step.
class TestImageHtml : public QObject
{
    Q_OBJECT
private slots:
    void plainPicture_data();
    void plainPicture();
    void formChoice_data();
    void formChoice();
    void canvasExample();
    void shadowWidensTheCanvas();
    void noBorderColourIsHash();
    void animatedGifTooltipEscapedOnce();
    void reflectionGeometry_data();
    void reflectionGeometry();
    void reflectionBox();
    void reflectionWithoutTurn();
    void handlersRunInNode();
    void fragmentsParse();
};

// A JPEG without border, corners, effect or turn is one picture element;
// with a link, the roll-over handlers move to the anchor.
void TestImageHtml::plainPicture_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("opacity");
    QTest::newRow("roll-over") << false << 100;
    QTest::newRow("roll-over and link") << true << 100;
    QTest::newRow("opacity 99") << false << 99;
}

// Builds the complete expected element and looks for it as one piece, so the order of attributes
// and the blanks between them count as well as their values.
void TestImageHtml::plainPicture()
{
    QFETCH(bool, linked);
    QFETCH(int, opacity);
    ImageKindSite site;
    auto image = makeImage(QRect(10, 20, 100, 80));
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("photo.jpg"), QSize(8, 8), Qt::red));
    setPicture(image->roll_over.img_over, site.writePicture(QStringLiteral("over.jpg"), QSize(8, 8), Qt::blue));
    image->roll_over.opacity = opacity;
    image->languageData(QStringLiteral("en"))->toolip = QStringLiteral("Tip");
    if (linked) {
        image->link.setType(HyperLink::WebLink);
        image->link.setUrl(QStringLiteral("http://example.org/"));
    }
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 2);

    // The picture and its roll-over are asked for with different flags, because one URL stands in
    // a src attribute and the other in a quoted script argument inside a handler.
    const QString url = image->roll_over.img.publishedUrl(&stream, true, false);
    const QString over = image->roll_over.img_over.publishedUrl(&stream, false, false);
    const QString handlers = QStringLiteral("onmouseover=\"javascript:PV_over_img_html(this,'") + over
                             + QStringLiteral("',true)\" onmouseout=\"javascript:PV_over_img_html(this,false,false)\" ");
    // The style text is fixed for 99, the only value below 100 in the rows. A row with another
    // opacity would need this text computed from it.
    const QString opacityCss = opacity < 100 ? QStringLiteral("filter:alpha(opacity=99);opacity:0.99;") : QString();
    // The string stops before the closing bracket, so that the handlers can follow inside the tag
    // when there is no link, or the bracket and the end of the anchor when there is one.
    const QString picture = QStringLiteral("<img style=\"border:0;width:100px;height:80px;") + opacityCss
                            + QStringLiteral("\" alt=\"\" title=\"Tip\" src=\"") + url + QStringLiteral("\" ");
    QString expected;
    if (linked)
        expected = QStringLiteral("<a ") + image->link.htmlAttributes(&stream, &site.project) + QStringLiteral(" ")
                   + handlers + QStringLiteral(">") + picture + QStringLiteral("></a>");
    else
        expected = picture + handlers + QStringLiteral(">");
    QVERIFY2(stream.htmlBuffer().contains(expected), qPrintable(stream.htmlBuffer() + "\n---\n" + expected));
    QVERIFY(!stream.htmlBuffer().contains(QLatin1String("PV_canvas")));
    // The plain form needs nothing at load time, so only the PV_declare line that ownScript
    // filters out may be present.
    QVERIFY(ownScript(stream).isEmpty());
}

// Anything the plain element cannot show (a GIF, a PNG with alpha, corners,
// an effect, a turn) makes a canvas.
void TestImageHtml::formChoice_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("canvas");
    QTest::newRow("jpeg") << "a.jpg" << 255 << 0 << 0 << 0 << false;
    QTest::newRow("opaque png") << "a.png" << 255 << 0 << 0 << 0 << false;
    QTest::newRow("png with alpha") << "a.png" << 128 << 0 << 0 << 0 << true;
    // An alpha of -1 tells the test to write no file. With no pixels to show transparency, a
    // missing PNG keeps the plain element.
    QTest::newRow("missing png") << "missing.png" << -1 << 0 << 0 << 0 << false;
    // has_animated_gif stays unset here. With it set, the GIF is written as a plain element
    // instead, as animatedGifTooltipEscapedOnce shows.
    QTest::newRow("gif without animation") << "a.gif" << 255 << 0 << 0 << 0 << true;
    QTest::newRow("corner") << "a.jpg" << 255 << 5 << 0 << 0 << true;
    QTest::newRow("shadow") << "a.jpg" << 255 << 0 << 1 << 0 << true;
    QTest::newRow("reflection") << "a.jpg" << 255 << 0 << 2 << 0 << true;
    QTest::newRow("turned") << "a.jpg" << 255 << 0 << 0 << 10 << true;
}

void TestImageHtml::formChoice()
{
    QFETCH(QString, picture);
    QFETCH(int, alpha);
    QFETCH(int, corner);
    QFETCH(int, effect);
    QFETCH(int, rotation);
    QFETCH(bool, canvas);
    ImageKindSite site;
    auto image = makeImage(QRect(0, 0, 50, 40), rotation);
    if (alpha >= 0)
        site.writePicture(picture, QSize(6, 6), QColor(10, 20, 30, alpha));
    setPicture(image->roll_over.img, picture);
    image->background().setCornerSize(corner);
    image->type_effect = effect;
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 1);
    // The script call, the canvas and the hidden cache picture belong together: each row expects
    // all three or none of them.
    QCOMPARE(stream.loadScript().contains(QLatin1String("PV_img(")), canvas);
    QCOMPARE(stream.htmlBuffer().contains(QLatin1String("PV_canvas(\"pv-id-u1-canvas\"")), canvas);
    QCOMPARE(stream.htmlBuffer().contains(QLatin1String("-cache")), canvas);
}

// 100 x 60, border 5, corner 40: inner 90 x 50, radius 25 (half of 50).
void TestImageHtml::canvasExample()
{
    ImageKindSite site;
    auto image = makeImage(QRect(0, 0, 100, 60));
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("a.jpg"), QSize(6, 6), Qt::red));
    image->background().setBorderSize(5);
    image->background().setCornerSize(40);
    image->languageData(QStringLiteral("en"))->toolip = QStringLiteral("t");
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 1);
    // The script takes the URL with the flags (false, true), while the hidden cache picture below
    // uses (true, false), so this string cannot serve for both.
    const QString url = image->roll_over.img.publishedUrl(&stream, false, true);
    // After the colour come the normal and the roll-over picture, the latter empty here, then the
    // shadow flag, the rotation and the reflected edge. The edge is -1 when there is no
    // reflection. No border colour is set by the test, so #969696 is the one a new image brings
    // along.
    QCOMPARE(ownScript(stream), QStringLiteral("PV_img('pv-id-u1',100,60,25,5,'#969696',['") + url
                                      + QStringLiteral("',''],false,0,-1)\n"));
    const QString html = stream.htmlBuffer();
    QVERIFY(html.contains(QStringLiteral("<img id='pv-id-u1-cache' style=\"border:0;display:none;\" src=\"")
                          + image->roll_over.img.publishedUrl(&stream, true, false) + QStringLiteral("\" alt=\"\" >")));
    // The tooltip sits on a fully transparent span that covers the component at z-index 100, above
    // the canvas, where it receives the mouse.
    QVERIFY2(html.contains(QStringLiteral("<span title=\"t\" style=\"position:absolute;left:0px;top:0px;z-index:100;"
                                          "width:100%;height:100%;background-color:#ff0000;opacity:0;"
                                          "filter:alpha(opacity=0);\" ></span><div style=\"position:absolute;\" >\n"
                                          "<script type=\"text/javascript\">\nPV_canvas(\"pv-id-u1-canvas\",100,60)\n"
                                          "</script>\n</div>")),
             qPrintable(html));
}

void TestImageHtml::shadowWidensTheCanvas()
{
    ImageKindSite site;
    auto image = makeImage(QRect(0, 0, 100, 60));
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("a.jpg"), QSize(6, 6), Qt::red));
    image->background().setBorderSize(5);
    image->background().setCornerSize(40);
    image->type_effect = TmsrlDataImage::ShadowEffect;
    image->roll_over.opacity = 50;
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 1);
    // The opacity goes on the element around the canvas, and the same element is moved 6 pixels up
    // and left to make room for the shadow.
    QVERIFY(stream.htmlBuffer().contains(
        QLatin1String("<div style=\"position:absolute;left:-6px;top:-6px;filter:alpha(opacity=50);opacity:0.5;\" >\n")));
    // The shadow takes 6 pixels on every side: 100 + 12 is 112 and 60 + 12 is 72. The PV_img call
    // checked next still gets the image's own 100 x 60.
    QVERIFY(stream.htmlBuffer().contains(QLatin1String("PV_canvas(\"pv-id-u1-canvas\",112,72)")));
    QVERIFY(ownScript(stream).startsWith(QLatin1String("PV_img('pv-id-u1',100,60,25,5,'#969696',")));
    // This looks at the unfiltered script, so it also requires the image's call to be the last
    // line written.
    QVERIFY(stream.loadScript().endsWith(QLatin1String("],true,0,-1)\n")));
}

void TestImageHtml::noBorderColourIsHash()
{
    ImageKindSite site;
    auto image = makeImage(QRect(0, 0, 30, 20));
    // Without a border the inner area is the full 30 x 20, so the corner of 100 is cut to 10, half
    // of 20.
    image->background().setCornerSize(100);
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 1);
    // Empty picture, empty URLs; the radius is held to half the shorter side.
    QCOMPARE(ownScript(stream), QStringLiteral("PV_img('pv-id-u1',30,20,10,0,'#',['',''],false,0,-1)\n"));
    QVERIFY(stream.htmlBuffer().contains(QLatin1String("src=\"\" alt=\"\" >")));
}

// The animated GIF's tooltip is escaped once, with non-breaking blanks: the
// browser shows the text, not its entities.
void TestImageHtml::animatedGifTooltipEscapedOnce()
{
    ImageKindSite site;
    auto image = makeImage(QRect(0, 0, 40, 40));
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("a.gif"), QSize(6, 6), Qt::red));
    // The roll-over picture, the border and the reflection are set so that the checks at the end
    // can show that an animated GIF ignores them.
    setPicture(image->roll_over.img_over, site.writePicture(QStringLiteral("b.jpg"), QSize(6, 6), Qt::red));
    image->has_animated_gif = true;
    image->background().setBorderSize(3);
    image->type_effect = TmsrlDataImage::ReflectionEffect;
    image->languageData(QStringLiteral("en"))->toolip = QStringLiteral("\u00e9t\u00e9 & \"x\"");
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 1);
    const QString html = stream.htmlBuffer();
    // Escaping twice would turn &#233; into &#38;#233; and the user would read the entity. The
    // size is 100% because the surrounding positioned element already has the pixel size.
    QVERIFY2(html.contains(QStringLiteral("<img style=\"border:0;width:100%;height:100%;\" alt=\"\" "
                                          "title=\"&#233;t&#233;&nbsp;&#38;&nbsp;&#34;x&#34;\" src=\"")
                           + image->roll_over.img.publishedUrl(&stream, true, false) + QStringLiteral("\">")),
             qPrintable(html));
    // Nothing else of the image: no roll-over, border, effect.
    QVERIFY(!html.contains(QLatin1String("onmouseover")));
    QVERIFY(!html.contains(QLatin1String("reflex")));
    QVERIFY(!html.contains(QLatin1String("border-width")));
    QVERIFY(ownScript(stream).isEmpty());
}

// In each row the angle is 180 minus the rotation. The edge is the side of the picture that lies
// lowest after the turn, counted from the top clockwise: 0 top, 1 right, 2 bottom, 3 left.
void TestImageHtml::reflectionGeometry_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("edge");
    // An image of 100 x 80 at (10, 20); of corners at the same height the
    // first in corner order wins.
    QTest::newRow("0") << 0 << QPoint(110, 180) << 180 << 2;
    // A quarter turn swaps the sides, and the position stays the upper left corner of the turned
    // outline. That outline is 80 x 100 from (10, 20), so it ends at x 90 and y 120, which is the
    // anchor.
    QTest::newRow("90") << 90 << QPoint(90, 120) << 90 << 1;
    QTest::newRow("180") << 180 << QPoint(10, 100) << 0 << 0;
    // The outline again ends at y 120. Turned by -90, the reflection runs upwards from its anchor,
    // so the anchor lies a full width of 100 lower, at y 220.
    QTest::newRow("270") << 270 << QPoint(10, 220) << -90 << 3;
    // The turned outline is about 127 x 119 and its lowest corner is near y 139. The picture's
    // upper right corner, near (137, 70), mirrored below that line, comes to about (137, 208).
    QTest::newRow("30") << 30 << QPoint(137, 208) << 150 << 2;
}

void TestImageHtml::reflectionGeometry()
{
    QFETCH(int, rotation);
    QFETCH(QPoint, anchor);
    QFETCH(int, angle);
    QFETCH(int, edge);
    const TmsrlDataImage::Reflection r = TmsrlDataImage::reflectionGeometry(QRect(10, 20, 100, 80), rotation);
    QCOMPARE(r.edge, edge);
    QCOMPARE(r.angle, angle);
    QCOMPARE(r.anchor, anchor);
}

// The example of an unrotated 100 x 80 image at (10, 20): the strip of a
// quarter of its height lies directly below the picture once turned.
void TestImageHtml::reflectionBox()
{
    ImageKindSite site;
    auto image = makeImage(QRect(10, 20, 100, 80));
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("a.jpg"), QSize(6, 6), Qt::red));
    image->type_effect = TmsrlDataImage::ReflectionEffect;
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 3);
    const QString html = stream.htmlBuffer();
    // The strip is 80 / 4 = 20 high. Turned by 180 degrees about (110, 180), the box extends left
    // and up, so the inner offset of 80 - 20 = 60 moves the strip to y 100 to 120, touching the
    // picture's lower edge. The matrix entries are the cosine and sine of 180 degrees, the sine
    // being a rounding remainder instead of zero. The z-index is the second argument of writeHtml.
    const QString box = QStringLiteral(
        "<div id=\"pv-id-u1-reflex-\" style=\"position:absolute;z-index:3;-webkit-transform:rotate(180deg);"
        "-moz-transform:rotate(180deg);-webkit-transform-origin:0 0;-moz-transform-origin:top left;"
        "left:110px;top:180px;width:100px;height:20px;filter:progid:DXImageTransform.Microsoft.Matrix("
        "SizingMethod='auto expand',FilterType='bilinear',M11=-1,M12=-1.22465e-16,M21=1.22465e-16,M22=-1);\">"
        "<div style=\"position:absolute;width:100%;height:100%;top:60px;\"><script type=\"text/javascript\">\n"
        "PV_canvas(\"pv-id-u1-canvas-reflex\",100,20)\n</script>\n</div></div>");
    QVERIFY2(html.endsWith(box), qPrintable(html));
    const QStringList script = ownScript(stream).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(script.size(), 2);
    // No shadow, no rotation of the picture itself, and edge 2, the bottom, as the one reflected.
    QVERIFY(script.at(0).endsWith(QLatin1String(",false,0,2)")));
    // The point (10, 100) is the upper left corner of the area that the full turned reflection
    // covers, x 10 to 110 and y 100 to 180, and not the anchor given in the style.
    QCOMPARE(script.at(1), QStringLiteral("PV_div_offset('pv-id-u1-reflex-',10,100);"));
}

void TestImageHtml::reflectionWithoutTurn()
{
    ImageKindSite site;
    // A picture turned by 180 degrees has a reflection angle of 180 - 180 = 0, so the reflection
    // box needs neither a transform nor an offset call.
    auto image = makeImage(QRect(10, 20, 100, 80), 180);
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("a.jpg"), QSize(6, 6), Qt::red));
    image->type_effect = TmsrlDataImage::ReflectionEffect;
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 3);
    const QString html = stream.htmlBuffer();
    const qsizetype at = html.indexOf(QLatin1String("<div id=\"pv-id-u1-reflex-\""));
    QVERIFY(at > 0);
    // Only the text from the reflection box on is searched for transforms, since the picture
    // before it is itself turned.
    const QString reflection = html.mid(at);
    QVERIFY(!reflection.contains(QLatin1String("transform")));
    QVERIFY(!reflection.contains(QLatin1String("filter:progid")));
    QVERIFY(!stream.loadScript().contains(QLatin1String("PV_div_offset('pv-id-u1-reflex-'")));
    // Edge 0 at the top: a strip a quarter as high, with no offset inside.
    QVERIFY(reflection.contains(QLatin1String("left:10px;top:100px;width:100px;height:20px;\">"
                                              "<div style=\"position:absolute;width:100%;height:100%;\">")));
}

// The load script and the handler texts run against the runtime's recording
// stand-ins, which see the arguments the runtime would.
void TestImageHtml::handlersRunInNode()
{
    REQUIRE_TOOL(QStringLiteral("node"));
    ImageKindSite site;
    auto image = makeImage(QRect(0, 0, 100, 60), 0);
    // The apostrophe and the blank in the name test the quoting: a raw apostrophe would end the
    // script's string early and node would report a syntax error.
    setPicture(image->roll_over.img, site.writePicture(QStringLiteral("n'a me.jpg"), QSize(6, 6), Qt::red));
    setPicture(image->roll_over.img_over, site.writePicture(QStringLiteral("over.jpg"), QSize(6, 6), Qt::red));
    image->background().setBorderSize(5);
    image->background().setCornerSize(40);
    image->type_effect = TmsrlDataImage::ReflectionEffect;
    // The turn has to be set before writeHtml. It makes the reflection angle 90, so that the
    // reflection writes an offset call, and makes edge 1 the reflected one.
    image->geometry().rot = 90;
    GenerationStream &stream = site.stream();
    image->writeHtml(&stream, 1);

    QString script = ownScript(stream);
    // The handlers of the mouse catcher, as the browser runs them.
    const QRegularExpression handler(QStringLiteral("on(?:mouseover|mouseout)=\"([^\"]*)\""));
    auto matches = handler.globalMatch(stream.htmlBuffer());
    int handlers = 0;
    while (matches.hasNext()) {
        // The handlers run after the image's own lines and in page order, which the checks on the
        // third and fourth call rely on.
        script += matches.next().captured(1) + QStringLiteral(";\n");
        ++handlers;
    }
    QCOMPARE(handlers, 2);
    // The turned element's own offset call is the shared writer's.
    QJsonArray calls;
    // Entry 0 of a recorded call is the function's name and entry 1 the element id. A call is
    // dropped only if it is PV_div_offset and also for pv-id-u1, so PV_img and the offset of the
    // reflection box both stay.
    for (const QJsonValue &call : runLoadScript(script)) {
        if (call.toArray().at(1).toString() != QLatin1String("pv-id-u1")
            || call.toArray().at(0).toString() != QLatin1String("PV_div_offset"))
            calls.append(call);
    }
    // PV_img, the reflection's offset and the two handlers make four. An empty result from a
    // failed run stops here too, before the entries are read.
    QCOMPARE(calls.size(), 4);
    const QJsonArray img = calls.at(0).toArray();
    QCOMPARE(img.at(0).toString(), QStringLiteral("PV_img"));
    QCOMPARE(img.at(1).toString(), QStringLiteral("pv-id-u1"));
    QCOMPARE(img.at(2).toInt(), 100);
    QCOMPARE(img.at(3).toInt(), 60);
    QCOMPARE(img.at(4).toInt(), 25);
    QCOMPARE(img.at(5).toInt(), 5);
    QCOMPARE(img.at(6).toString(), QStringLiteral("#969696"));
    // The URL read back by node equals the text written into the script, so it holds nothing that
    // a script string would change, such as a backslash.
    QCOMPARE(img.at(7).toArray().at(0).toString(), image->roll_over.img.publishedUrl(&stream, false, true));
    QCOMPARE(img.at(7).toArray().at(1).toString(), image->roll_over.img_over.publishedUrl(&stream, false, true));
    QCOMPARE(img.at(8).toBool(), false);
    QCOMPARE(img.at(9).toInt(), 90);
    QCOMPARE(img.at(10).toInt(), 1);
    QCOMPARE(calls.at(1).toArray().at(0).toString(), QStringLiteral("PV_div_offset"));
    QCOMPARE(calls.at(1).toArray().at(1).toString(), QStringLiteral("pv-id-u1-reflex-"));
    QCOMPARE(calls.at(2).toArray(), QJsonArray({ "PV_over_img", "pv-id-u1", true }));
    QCOMPARE(calls.at(3).toArray(), QJsonArray({ "PV_over_img", "pv-id-u1", false }));
}

// Every form is balanced HTML that xmllint's HTML parser reads without error.
void TestImageHtml::fragmentsParse()
{
    REQUIRE_TOOL(TestTools::python3());
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    struct Case { bool linked; int effect; int corner; bool animated; };
    // The cases cover the plain element with and without a link, the shadow with corners, the
    // reflection with and without a link, and the linked animated GIF.
    const Case cases[] = { { false, 0, 0, false }, { true, 0, 0, false }, { false, 1, 5, false },
                           { true, 2, 5, false },  { true, 0, 0, true },  { false, 2, 0, false } };
    for (const Case &c : cases) {
        ImageKindSite site;
        // Reflections are turned by 30 degrees, so the markup for a turned element and a turned
        // reflection box is parsed as well.
        auto image = makeImage(QRect(5, 5, 80, 60), c.effect == 2 ? 30 : 0);
        setPicture(image->roll_over.img, site.writePicture(c.animated ? QStringLiteral("a.gif") : QStringLiteral("a.jpg"),
                                                           QSize(6, 6), Qt::red));
        setPicture(image->roll_over.img_over, site.writePicture(QStringLiteral("o.jpg"), QSize(6, 6), Qt::red));
        image->has_animated_gif = c.animated;
        image->type_effect = c.effect;
        image->background().setCornerSize(c.corner);
        image->background().setBorderSize(c.corner);
        // Left unescaped, the first double quote would end the title attribute and the rest would
        // be read as markup.
        image->languageData(QStringLiteral("en"))->toolip = QStringLiteral("<b>\"quoted\" & 'single'</b>");
        if (c.linked) {
            image->link.setType(HyperLink::WebLink);
            image->link.setUrl(QStringLiteral("http://example.org/?a=1"));
        }
        GenerationStream &stream = site.stream();
        image->writeHtml(&stream, 1);
        const QByteArray page = "<!DOCTYPE html><html><head><title>t</title></head><body>"
                                + stream.htmlBuffer().toUtf8() + "</body></html>";
        // Start tags go on a stack and each end tag must match the top one; whatever is left open
        // is reported at the end. The tags in void never get an end tag, so an element of that
        // kind new to the output has to be added there. A mismatched end tag leaves the stack as
        // it is, so one mistake can cause several messages.
        const QString checker = QStringLiteral(R"PY(
import sys
from html.parser import HTMLParser
void = {'img', 'br', 'meta', 'input'}
class P(HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack = []
        self.errors = []
    def handle_starttag(self, tag, attrs):
        if tag not in void:
            self.stack.append(tag)
    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append('unbalanced ' + tag)
        else:
            self.stack.pop()
p = P()
p.feed(sys.stdin.read())
p.close()
print(';'.join(p.errors + (['open ' + t for t in p.stack])))
)PY");
        const TestTools::RunResult parsed = TestTools::run(TestTools::python3(), { QStringLiteral("-c"), checker }, page);
        // The checker exits normally even when it finds errors, so the exit code only shows that
        // it ran. Its findings are in the output, which must be empty.
        QCOMPARE(parsed.exitCode, 0);
        QVERIFY2(parsed.out.trimmed().isEmpty(), parsed.out.constData());
        const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"),
                                                         { QStringLiteral("--html"), QStringLiteral("--noout"), QStringLiteral("-") },
                                                         page);
        // The error output has to be empty too, because the HTML parser can recover from a mistake
        // it reports and carry on.
        QVERIFY2(lint.exitCode == 0 && lint.err.isEmpty(), lint.err.constData());
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the slots to be found and linked.
QTEST_MAIN(TestImageHtml)
#include "test_image_html.moc"
