// A page with an anchor, HTML code (its preview drawn by a stand-in renderer),
// a frame, a map, a search box and a visit counter, and each kind's own sheet,
// drawn by the real widgets. With PAVOLINE_SHOT_DIR set (run under Xvfb) the
// pictures are saved there to be looked at.
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "components/anchor/TmsrlDataAnchor.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QPainter>
#include <QtTest>

namespace {

// Draws every HTML as a teal page with a darker band, at once.
class StandInRenderer : public WebPreviewRenderer
{
public:
    // Calls done before returning, so a component that asks for a picture has it at once and
    // nothing is left pending. The band takes a quarter of the height: a picture 100 high gets 25
    // dark rows and 75 teal ones.
    void render(const QString &, const QSize &size, QObject *, Done done) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0, 150, 140));
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, size.width(), size.height() / 4), QColor(0, 90, 80));
        // The painter must let go of the image before the image is handed on.
        painter.end();
        done(image);
    }
};

} // namespace

class TestMediaShots : public QObject
{
    Q_OBJECT
private slots:
    void canvasAndSheets();
};

void TestMediaShots::canvasAndSheets()
{
    ImageKindSite site;
    StandInRenderer renderer;
    // Set before the canvas exists, so the components find this renderer from their first request
    // on.
    WebPreviewRenderer::setInstance(&renderer);
    CanvasFixture canvas(760, 420);
    canvas.wireSite(&site.project);
    WysiwygScene *scene = canvas.scene();
    // Creates a component and moves it, keeping the size it was created with. The geometry is
    // written twice: into the data, which is what toXml is called on, and into the canvas item.
    auto place = [&](const QString &className, const QPoint &at) {
        WysiwygComponent *item = scene->addNewComponent(className);
        WysiwygGeometry g = item->componentData()->geometry();
        g.pos = at;
        item->componentData()->geometry() = g;
        item->setGeometry(g);
        return item;
    };
    WysiwygComponent *anchor = place(QStringLiteral("TmsrlDataAnchor"), QPoint(20, 20));
    static_cast<TmsrlDataAnchor *>(anchor->componentData())->anchorName = QStringLiteral("top_of_page");
    WysiwygComponent *html = place(QStringLiteral("TmsrlDataHtml"), QPoint(20, 90));
    WysiwygComponent *frame = place(QStringLiteral("TmsrlDataFrame"), QPoint(200, 90));
    static_cast<TmsrlDataFrame *>(frame->componentData())->description = QStringLiteral("News");
    place(QStringLiteral("TmsrlDataGoogleMap"), QPoint(380, 90));
    WysiwygComponent *search = place(QStringLiteral("TmsrlDataSearchEngine"), QPoint(20, 260));
    WysiwygComponent *counter = place(QStringLiteral("TmsrlDataCounter"), QPoint(380, 260));

    {
        // The edit is made on a separate object filled from the component's XML and handed to the
        // scene as new XML, so the component's own data is not touched here.
        TmsrlDataHtml copy;
        copy.fromXml(html->componentData()->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
        copy.previewEnabled = true;
        copy.record().setCode(QStringLiteral("<div style=\"background:teal\">Hello</div>"));
        scene->pushPropertiesChanged({html}, {copy.toXml(QStringLiteral("dump"))});
    }
    // Runs the event loop for a while so that work posted by the edit is done before the picture
    // is taken.
    QTest::qWait(100);
    canvas.view()->reinitialize();
    const QImage page = canvas.view()->grab().toImage();
    QVERIFY(!page.isNull());
    // The HTML code shows its rendered picture; the frame (no link) its icon.
    const QColor preview = page.pixelColor(canvas.view()->mapFromScene(QPointF(70, 170)));
    QCOMPARE(preview, QColor(0, 150, 140));
    const QColor frameCentre = page.pixelColor(canvas.view()->mapFromScene(QPointF(250, 140)));
    QVERIFY2(frameCentre != QColor(0, 150, 140), qPrintable(frameCentre.name()));

    // Unset or empty, nothing is saved, but the checks still run.
    const QByteArray folder = qgetenv("PAVOLINE_SHOT_DIR");
    if (!folder.isEmpty())
        page.save(QString::fromLocal8Bit(folder) + QStringLiteral("/media_canvas.png"));

    canvas.view()->showInspector();
    WysiwygInspector *inspector = canvas.view()->inspector();
    const QList<QPair<WysiwygComponent *, QString>> sheets = {
        {anchor, QStringLiteral("InspectorAnchor_general")}, {html, QStringLiteral("InspectorHtml_general")},
        {frame, QStringLiteral("InspectorFrame_general")},   {search, QStringLiteral("InspectorSearchEngine_general")},
        {counter, QStringLiteral("InspectorCounter_general")}};
    for (const auto &[item, name] : sheets) {
        {
            // Clearing and selecting would give two selection signals. They are held back, and
            // selectionChange is called once after the blocker has gone out of scope.
            const QSignalBlocker blocker(scene);
            scene->clearSelection();
            item->setSelected(true);
        }
        scene->selectionChange(true);
        WysiwygInspectorSheet *sheet = inspector->sheet(name);
        QVERIFY2(sheet, qPrintable(name));
        inspector->selectSheet(sheet);
        QTest::qWait(100);
        const QImage shot = inspector->grab().toImage();
        QVERIFY(!shot.isNull());
        if (!folder.isEmpty())
            shot.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // The renderer lives on this function's stack, so the shared pointer is cleared before it goes
    // away.
    WebPreviewRenderer::setInstance(nullptr);
}

QTEST_MAIN(TestMediaShots)
#include "test_media_shots.moc"
