/*
 * Checks a coloured zone component from storage to the published page. The canvas tests take an
 * item from a scene, change its data object in place and look at what its module paints into an
 * image or what size limits the item reports. The storage and publishing tests need no scene: they
 * use a bare data object and read its XML, or let it write into the buffers of a ZoneBuild. A
 * change that the module must react to is reported by handing onDataChanged the stored form dumped
 * before it.
 */
#include "CanvasFixture.h"
#include "StandInRuntime.h"
#include "TestTools.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/colorzone/TmsrlModuleColorZone.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

class TestColorZone : public QObject
{
    Q_OBJECT
private slots:
    void storedFormAndCopy();
    void newZoneLook();
    void storedZoneKeepsItsLook();
    void minimumSizeFollowsBorder_data();
    void minimumSizeFollowsBorder();
    void linkMarker();
    void opacityLetsThePageThrough();
    void generated_data();
    void generated();
    void unchangedPageQueuesPictureOnly();
    void scriptRuns();
};

namespace {

// Takes the direct children of the root in document order, so comparing the list also fixes the
// order in which the fields are written.
QStringList zoneChildNames(const QString &xml)
{
    QDomDocument document;
    document.setContent(xml);
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The image starts fully transparent, so an alpha of 0 afterwards means that painting left the
// pixel clear.
QImage paintedZone(TmsrlModuleColorZone *module, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    module->paint(&painter);
    return image;
}

// The order of the members matters: the context takes the address of the build and the stream that
// of the context. Members are initialised from top to bottom and destroyed in reverse, so each one
// outlives the next, which points to it.
struct ZoneBuild
{
    ProjectGeneration build{GenerationTarget{}, nullptr};
    GenerationContext context{&build};
    GenerationStream stream{&context, QStringLiteral("home.wpml")};
};

} // namespace

void TestColorZone::storedFormAndCopy()
{
    QVERIFY(dynamic_cast<TmsrlDataColorZone *>(XmlMapping::createInstance(QStringLiteral("TmsrlDataColorZone")).get()));
    TmsrlDataColorZone zone;
    zone.geometry().size = QSize(50, 60);
    zone.link().setExternalUrl(QStringLiteral("https://example.org"));
    zone.background().setCornerSize(7);
    const QString xml = zone.toXml(QStringLiteral("dump"));
    QCOMPARE(zoneChildNames(xml), QStringList({"geometry", "lang_datas", "background", "link", "unid",
                                               "hidden_langs", "text_vector"}));
    TmsrlDataColorZone copy;
    copy.copyFrom(static_cast<const XmlMapping *>(&zone));
    QCOMPARE(copy.toXml(QStringLiteral("dump")), xml);
    QVERIFY(copy.link().isWebLink());
    // A null source leaves the target as it was: the corner size copied before is still 7.
    copy.copyFrom(static_cast<const XmlMapping *>(nullptr));
    QCOMPARE(copy.background().cornerSize(), 7);

    // The picture is set after the copies were compared, so it plays no part in those checks. A
    // visit that collects images must find the background's reference.
    ProjectVisitor references(ProjectVisitor::CollectImages);
    zone.background().image().setRef(QStringLiteral("bg.png"));
    zone.visit(&references);
    QVERIFY(references.hasImage(QStringLiteral("bg.png")));
}

// A zone added as new arrives with a starting look of its own: 150 by 100, corners of 5 and a
// vertical gradient.
void TestColorZone::newZoneLook()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataColorZone"));
    QVERIFY(item);
    auto *module = qobject_cast<TmsrlModuleColorZone *>(item->module());
    QVERIFY(module);
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(module->componentData());
    QCOMPARE(zone->geometry().size, QSize(150, 100));
    QCOMPARE(zone->background().cornerSize(), 5);
    QCOMPARE(module->sheetNames(), QStringList({"InspectorBackground", "InspectorHyperlink", "InspectorGeometry"}));

    canvas.waitForDrawing();
    const QImage image = paintedZone(module, QSize(150, 100));
    // Column 75 is halfway along the edge, clear of the rounded corners. The outermost rows need
    // not hold the exact end colours of the gradient, so each channel may be off by 3: red 0x57 is
    // 87, and 84 to 90 pass.
    const QColor top = image.pixel(75, 0);
    const QColor bottom = image.pixel(75, 99);
    QVERIFY2(qAbs(top.red() - 0x57) <= 3 && qAbs(top.blue() - 0x7d) <= 3, qPrintable(top.name()));
    QVERIFY2(qAbs(bottom.red() - 0xc3) <= 3 && qAbs(bottom.blue() - 0xcf) <= 3, qPrintable(bottom.name()));
    // Rounded corners leave the corner pixels clear.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(149, 99)), 0);
    QCOMPARE(qAlpha(image.pixel(5, 5)), 255);
}

// Data added as read from a file must not receive the look of a new zone. The corner size and
// gradient flag are not set here, so they must still be 0 and false, where a new zone has corners
// of 5.
void TestColorZone::storedZoneKeepsItsLook()
{
    CanvasFixture canvas;
    TmsrlDataColorZone zone;
    zone.background().gradient().col1 = TmsrlColor(QColor(10, 200, 10));
    zone.geometry().size = QSize(40, 30);
    zone.geometry().z = 4;
    const QPoint position(20, 20);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(&zone, QStringLiteral("read"), &position, false);
    QVERIFY(item);
    auto *data = dynamic_cast<TmsrlDataColorZone *>(item->module()->componentData());
    QCOMPARE(data->geometry().size, QSize(40, 30));
    QCOMPARE(data->background().cornerSize(), 0);
    QVERIFY(!data->background().gradient().has_gradient);
}

// The border takes its width on both sides and one pixel must remain between them: 2 * 4 + 1 = 9,
// and 1 without a border.
void TestColorZone::minimumSizeFollowsBorder_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("no border") << 0 << QSize(1, 1);
    QTest::newRow("border 4") << 4 << QSize(9, 9);
}

void TestColorZone::minimumSizeFollowsBorder()
{
    QFETCH(int, border);
    QFETCH(QSize, minimum);
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataColorZone"));
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(item->module()->componentData());
    // The old form has to be dumped before the border changes, since onDataChanged is given the
    // previous state. The minimum size is read after that call.
    const QString before = zone->toXml(QStringLiteral("dump"));
    zone->background().setBorderSize(border);
    item->module()->onDataChanged(before);
    QCOMPARE(item->minimumSize(), minimum);
}

void TestColorZone::linkMarker()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataColorZone"));
    auto *module = qobject_cast<TmsrlModuleColorZone *>(item->module());
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(module->componentData());
    const QImage without = paintedZone(module, QSize(150, 100));
    // No data change is reported here: painting has to look at the link itself each time for the
    // marker to appear in the second image.
    zone->link().setExternalUrl(QStringLiteral("https://example.org"));
    const QImage with = paintedZone(module, QSize(150, 100));
    // The marker sits in the top-right corner; the rest is unchanged.
    QVERIFY(with.copy(100, 0, 50, 40) != without.copy(100, 0, 50, 40));
    QCOMPARE(with.copy(0, 40, 150, 60), without.copy(0, 40, 150, 60));
}

// A rounded zone below full opacity, as the canvas draws it over a white
// page: the page shows in the corners and through the zone.
void TestColorZone::opacityLetsThePageThrough()
{
    CanvasFixture canvas;
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataColorZone"));
    auto *module = qobject_cast<TmsrlModuleColorZone *>(item->module());
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(module->componentData());
    // Without the gradient the first colour fills the whole zone, so the expected colour in the
    // middle can be worked out exactly.
    zone->background().gradient().has_gradient = false;
    zone->background().gradient().col1 = TmsrlColor(QColor(0, 0, 200));
    zone->background().setCornerSize(30);
    // The zone is drawn once at its starting opacity, and the dump is taken after colour and
    // corners are set. The change reported below is therefore one of opacity alone.
    module->renderBackground(zone);
    const QString before = zone->toXml(QStringLiteral("dump"));
    zone->background().setOpacity(90);
    module->onDataChanged(before);
    canvas.waitForDrawing();

    QImage page(150, 100, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    module->paint(&painter);
    painter.end();
    for (const QPoint &corner : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 99), QPoint(149, 99)})
        QCOMPARE(page.pixel(corner), QColor(Qt::white).rgba());
    // 90 % of blue over white.
    const QColor middle = page.pixel(75, 50);
    // Red and green are 0.9 * 0 + 0.1 * 255 = 25.5, about 26; blue is 0.9 * 200 + 25.5 = 205.5,
    // about 206.
    QVERIFY2(qAbs(middle.red() - 26) <= 3 && qAbs(middle.green() - 26) <= 3 && qAbs(middle.blue() - 206) <= 3,
             qPrintable(middle.name()));
}

void TestColorZone::generated_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("rotation");
    QTest::newRow("plain") << false << 0;
    QTest::newRow("linked") << true << 0;
    QTest::newRow("rotated") << false << 30;
}

void TestColorZone::generated()
{
    QFETCH(bool, linked);
    QFETCH(int, rotation);
    TmsrlDataColorZone zone;
    zone.geometry().pos = QPoint(10, 20);
    zone.geometry().size = QSize(150, 100);
    zone.geometry().rot = rotation;
    if (linked)
        zone.link().setExternalUrl(QStringLiteral("https://example.org/?a=1&b=2"));
    ZoneBuild out;
    zone.writeDataXml(&out.stream, 2);
    zone.writeHtml(&out.stream, 2);

    const QString data = out.stream.dataBuffer();
    QVERIFY(data.startsWith(QStringLiteral("<object class='WebCompColorizedZoneData'>")));
    QVERIFY(data.contains(QStringLiteral("<grad class='QvGradient'>")));
    QCOMPARE(data.contains(QStringLiteral("class='HyperLink'")), linked);
    QDomDocument document;
    // The wrapper gives the fragment a single root, as a document needs. In the linked row this
    // also proves the escaping: a bare & from the address would make the parse fail, while the
    // HTML below is expected to hold the & as it is.
    QVERIFY(document.setContent(QStringLiteral("<r>") + data + QStringLiteral("</r>")));

    const QString html = out.stream.htmlBuffer();
    QVERIFY(html.contains(QStringLiteral("PV_canvas(\"canvas-") + zone.unid() + QStringLiteral("\",150,100)")));
    QCOMPARE(html.contains(QStringLiteral("<a href=\"https://example.org/?a=1&b=2\"")), linked);
    // The invisible span is expected for a rotated zone and must be absent at rotation 0.
    QCOMPARE(html.contains(QStringLiteral("opacity:0;filter:alpha(opacity=0);\"></span>")), rotation != 0);
    QVERIFY(out.stream.loadScript().contains(QStringLiteral("\nPV_bg('canvas-") + zone.unid()
                                             + QStringLiteral("',150,100,")));
    // The rotation is the last argument of the script call, so the script must end with 30 in the
    // rotated row and 0 in the others.
    QVERIFY(out.stream.loadScript().endsWith(QStringLiteral(",false,") + QString::number(rotation)
                                             + QStringLiteral(")\n")));
}

// A disabled stream takes no data, HTML or script, yet writing the zone must still queue its
// background picture with the build.
void TestColorZone::unchangedPageQueuesPictureOnly()
{
    TmsrlDataColorZone zone;
    zone.geometry().size = QSize(20, 20);
    zone.background().image().setRef(QStringLiteral("bg.png"));
    ZoneBuild out;
    out.stream.setEnabled(false);
    zone.writeDataXml(&out.stream, 1);
    zone.writeHtml(&out.stream, 1);
    QVERIFY(out.stream.dataBuffer().isEmpty());
    QVERIFY(out.stream.htmlBuffer().isEmpty());
    QVERIFY(out.stream.loadScript().isEmpty());
    // Checked first because QVERIFY leaves the test on failure, so first() is not reached with an
    // empty list.
    QVERIFY(!out.build.imageJobs().isEmpty());
    QCOMPARE(out.build.imageJobs().first().ref(), QStringLiteral("bg.png"));
}

void TestColorZone::scriptRuns()
{
    TmsrlDataColorZone zone;
    zone.geometry().size = QSize(150, 100);
    zone.background().setCornerSize(5);
    zone.background().gradient().has_gradient = true;
    zone.background().gradient().col1 = TmsrlColor(QColor(0x57, 0x5f, 0x7d));
    zone.background().gradient().col2 = TmsrlColor(QColor(0xc3, 0xc5, 0xcf));
    ZoneBuild out;
    zone.writeHtml(&out.stream, 1);
    REQUIRE_TOOL("node");
    const TestTools::RunResult ran = TestTools::run(
        QStringLiteral("node"), {},
        (StandInRuntime::recorderScript() + QStringLiteral("function PV_declare() {}\n") + out.stream.loadScript()
         + QStringLiteral("\nconsole.log(JSON.stringify(pvCalls));\n")).toUtf8());
    QCOMPARE(ran.exitCode, 0);
    const QJsonArray call = QJsonDocument::fromJson(ran.out).array().at(0).toArray();
    QCOMPARE(call.at(0).toString(), QStringLiteral("PV_bg"));
    QCOMPARE(call.at(1).toString(), QStringLiteral("canvas-") + zone.unid());
    QCOMPARE(call.at(2).toInt(), 150);
    QCOMPARE(call.at(3).toInt(), 100);
    QCOMPARE(call.at(4).toInt(), 5);
}

QTEST_MAIN(TestColorZone)
#include "test_colorzone.moc"
