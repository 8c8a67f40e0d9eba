// A frame showing a page of the site and an HTML code component showing a
// coloured block, drawn on the canvas by Qt WebEngine on a private X server.
#include <QApplication>
#include <QtTest>

#ifdef PAVOLINE_WEB_PREVIEW

#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "TestTools.h"
#include "VirtualScreen.h"

#include "components/frame/TmsrlDataFrame.h"
#include "components/frame/TmsrlModuleFrame.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/htmlcode/TmsrlModuleHtml.h"
#include "components/webembed/EmbedPreview.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/webengine/WebEngineRenderer.h"
#include "wysiwyg/webpreview/WebPreviewProxy.h"

#include <QDir>
#include <QFile>

namespace {

// Set by main before the tests start. It points to a local of main, which outlives the test run.
VirtualScreen *virtualScreen = nullptr;

// Allows a difference of 8 on each colour channel, both ends included: for 0x20, which is 32,
// values from 24 to 40 pass. Alpha is not compared.
bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) <= 8 && qAbs(qGreen(pixel) - colour.green()) <= 8
           && qAbs(qBlue(pixel) - colour.blue()) <= 8;
}

} // namespace

class TestMediaWebEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // One renderer for both, as in the program: the second kind's picture
    // must be its own page's, not a frame taken before that page has drawn.
    void cleanupTestCase() { m_renderer.reset(); }
    void frameShowsLocalPage();
    void codeShowsColouredBlock();

private:
    // Created in initTestCase and released in cleanupTestCase, so it is gone while the
    // QApplication of main still exists.
    std::unique_ptr<WebEngineRenderer> m_renderer;
};

void TestMediaWebEngine::initTestCase()
{
    if (!virtualScreen->isRunning())
        REQUIRE_TOOL(QStringLiteral("Xvfb"));
    m_renderer = std::make_unique<WebEngineRenderer>();
}

// Writes a blue page into the site's files folder, links a frame to it through an edit of the
// scene, then waits for the preview and checks one pixel of its picture.
void TestMediaWebEngine::frameShowsLocalPage()
{
    ImageKindSite site;
    const QString files = site.project.context().filesFolder();
    // Also succeeds when the folder is already there.
    QVERIFY(QDir().mkpath(files));
    QFile page(files + QStringLiteral("news.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body style=\"margin:0;background:#2060d0\"><p>News</p></body></html>");
    // Closing writes out what is buffered, so the page is complete on disk before the frame is
    // linked to it.
    page.close();

    CanvasFixture canvas(640, 400);
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = scene->addNewComponent(QStringLiteral("TmsrlDataFrame"));
    auto *module = qobject_cast<TmsrlModuleFrame *>(item->module());
    TmsrlDataFrame copy;
    copy.fromXml(item->componentData()->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    copy.link().setType(HyperLink::FileLink);
    copy.link().setUrl(QStringLiteral("news.html"));
    copy.geometry().size = QSize(200, 120);
    scene->pushPropertiesChanged({item}, {copy.toXml(QStringLiteral("dump"))});
    // Polls while events run and returns as soon as the preview is shown. After 60 seconds it
    // gives up and the check fails.
    QVERIFY(QTest::qWaitFor([&] { return module->preview()->isShown(); }, 60000));
    const QImage picture = module->preview()->proxy()->image();
    // In a picture of 200 by 120 this point is far right and low, away from the word at the top
    // left, so it shows the bare background.
    QVERIFY2(near(picture.pixel(150, 100), QColor(0x20, 0x60, 0xd0)), qPrintable(QColor(picture.pixel(150, 100)).name()));
    const QByteArray folder = qgetenv("PAVOLINE_SHOT_DIR");
    if (!folder.isEmpty())
        canvas.view()->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/media_webengine_frame.png"));
}

// The same path as for the frame, but the code is given to the component itself, so no file is
// needed.
void TestMediaWebEngine::codeShowsColouredBlock()
{
    ImageKindSite site;
    CanvasFixture canvas(640, 400);
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = scene->addNewComponent(QStringLiteral("TmsrlDataHtml"));
    auto *module = qobject_cast<TmsrlModuleHtml *>(item->module());
    TmsrlDataHtml copy;
    copy.fromXml(item->componentData()->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    copy.previewEnabled = true;
    copy.geometry().size = QSize(160, 100);
    // Positioned absolutely at full width and height, the block covers the page regardless of the
    // body margin. The pixel checked later, (80, 50), is the middle of the 160 by 100 picture.
    copy.record().setCode(QStringLiteral("<div style=\"position:absolute;left:0;top:0;width:100%;height:100%;"
                                         "background:#d02030\"></div>"));
    scene->pushPropertiesChanged({item}, {copy.toXml(QStringLiteral("dump"))});
    QVERIFY(QTest::qWaitFor([&] { return module->preview()->isShown(); }, 60000));
    const QImage picture = module->preview()->proxy()->image();
    QVERIFY2(near(picture.pixel(80, 50), QColor(0xd0, 0x20, 0x30)), qPrintable(QColor(picture.pixel(80, 50)).name()));
    const QByteArray folder = qgetenv("PAVOLINE_SHOT_DIR");
    if (!folder.isEmpty())
        canvas.view()->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/media_webengine_code.png"));
}

// The order matters: the screen is created and the engine prepared before QApplication, which
// connects to its display when constructed. Locals are destroyed in reverse, so the test goes
// first, then the application, and the screen last. The result is the number of failed tests, 0
// for success.
int main(int argc, char *argv[])
{
    VirtualScreen screen;
    virtualScreen = &screen;
    WebEngineRenderer::prepareApplication();
    QApplication app(argc, argv);
    TestMediaWebEngine test;
    return QTest::qExec(&test, argc, argv);
}

#else // built without WebEngine

// Keeps the test program building without the engine and reports a skip instead of a failure.
class TestMediaWebEngine : public QObject
{
    Q_OBJECT
private slots:
    void builtWithoutWebEngine() { QSKIP("built without Qt WebEngine (PAVOLINE_WEB_PREVIEW off or not found)"); }
};

QTEST_MAIN(TestMediaWebEngine)

#endif

#include "test_media_webengine.moc"
