// The canvas's live previews drawn by Qt WebEngine, on a private X server:
// an HTML snippet and a stored page are drawn with their colours, a page
// loads nothing but itself, several requests of one component are drawn
// once, one renderer answers each of many requests in a row with a picture of
// that request's page (never the previous page nor a blank frame), and a
// component on the canvas shows the picture of its HTML.
#include <QApplication>
#include <QtTest>

#ifdef PAVOLINE_WEB_PREVIEW

#include "CanvasFixture.h"
#include "TestTools.h"
#include "VirtualScreen.h"

#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/webengine/PreviewRequestPolicy.h"
#include "wysiwyg/webengine/WebEngineRenderer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

VirtualScreen *virtualScreen = nullptr;

// Waits for the answer of one request; the image, or a null one after the time-out.
struct Answer
{
    QImage image;
    int count = 0;
    WebPreviewRenderer::Done receiver()
    {
        return [this](const QImage &picture) {
            image = picture;
            ++count;
        };
    }
    bool wait(int ms = 60000) { return QTest::qWaitFor([this] { return count > 0; }, ms); }
};

bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) <= 8 && qAbs(qGreen(pixel) - colour.green()) <= 8
           && qAbs(qBlue(pixel) - colour.blue()) <= 8;
}

QString pixelText(QRgb pixel)
{
    return QColor(pixel).name();
}

} // namespace

class TestWebEnginePreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requestPolicy_data();
    void requestPolicy();
    void snippetDrawnWithItsColours();
    void storedPageLoadsNothingButItself();
    void requestsOfOneComponentDrawnOnce();
    void requestsInARowEachShowTheirPage();
    void queuedRequestsEachShowTheirPage();
    void unusableRequestsAnsweredAtOnce();
    void unfinishedPageLeavesThePlaceholder();
    void componentShowsItsHtml();

private:
    std::unique_ptr<WebEngineRenderer> m_renderer;
};

void TestWebEnginePreview::initTestCase()
{
    if (!virtualScreen->isRunning())
        REQUIRE_TOOL(QStringLiteral("Xvfb"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_renderer = std::make_unique<WebEngineRenderer>();
    QCOMPARE(WebPreviewRenderer::instance(), m_renderer.get());
}

void TestWebEnginePreview::requestPolicy_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("allowed");
    const QString page = QStringLiteral("file:///site/resources/tamsorel_files/page.html");
    QTest::newRow("the page itself") << page << page << true;
    QTest::newRow("the page with an anchor") << page + "#top" << page << true;
    QTest::newRow("the page by a roundabout path")
        << QStringLiteral("file:///site/resources/x/../tamsorel_files/page.html") << page << true;
    QTest::newRow("a file beside it") << QStringLiteral("file:///site/resources/tamsorel_files/photo.png") << page << false;
    QTest::newRow("a file elsewhere") << QStringLiteral("file:///etc/passwd") << page << false;
    QTest::newRow("a file from a snippet") << QStringLiteral("file:///etc/passwd") << QString() << false;
    QTest::newRow("a web address") << QStringLiteral("http://127.0.0.1:8080/x.png") << page << false;
    QTest::newRow("a secure web address") << QStringLiteral("https://example.org/") << QString() << false;
    QTest::newRow("a web socket") << QStringLiteral("ws://127.0.0.1/") << QString() << false;
    QTest::newRow("program resources") << QStringLiteral("qrc:/images/pavoli_app.png") << QString() << false;
    QTest::newRow("inline data") << QStringLiteral("data:text/html,<p>x</p>") << QString() << true;
    QTest::newRow("a blob") << QStringLiteral("blob:null/1234") << QString() << true;
    QTest::newRow("the blank page") << QStringLiteral("about:blank") << QString() << true;
}

void TestWebEnginePreview::requestPolicy()
{
    QFETCH(QString, request);
    QFETCH(QString, page);
    QFETCH(bool, allowed);
    QCOMPARE(PreviewRequestPolicy::isAllowed(QUrl(request), QUrl(page)), allowed);
}

void TestWebEnginePreview::snippetDrawnWithItsColours()
{
    QObject component;
    Answer answer;
    // An alert must not stop the drawing nor open a window over the editor.
    m_renderer->render(QStringLiteral("<html><body style=\"margin:0;background:#ffffff\">"
                                      "<div style=\"position:absolute;left:20px;top:10px;width:60px;"
                                      "height:30px;background:#d02030\"></div>"
                                      "<p style=\"position:absolute;left:90px;top:0;margin:0;font:12px sans-serif\">"
                                      "Preview</p><script>alert('hello');</script></body></html>"),
                       QSize(160, 90), &component, answer.receiver());
    QVERIFY(answer.wait());
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.image.size(), QSize(160, 90));
    QVERIFY2(near(answer.image.pixel(50, 25), QColor(0xd0, 0x20, 0x30)), qPrintable(pixelText(answer.image.pixel(50, 25))));
    QVERIFY2(near(answer.image.pixel(21, 11), QColor(0xd0, 0x20, 0x30)), qPrintable(pixelText(answer.image.pixel(21, 11))));
    QVERIFY2(near(answer.image.pixel(120, 70), Qt::white), qPrintable(pixelText(answer.image.pixel(120, 70))));
    QVERIFY2(near(answer.image.pixel(10, 25), Qt::white), qPrintable(pixelText(answer.image.pixel(10, 25))));
    QVERIFY(!QApplication::activeModalWidget());
    const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    if (!pictures.isEmpty())
        QVERIFY(answer.image.scaled(answer.image.size() * 3).save(pictures + "/web_snippet.png"));
}

void TestWebEnginePreview::storedPageLoadsNothingButItself()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A bright green picture beside the page, which the page asks for.
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    QVERIFY(green.save(dir.filePath("beside.png")));
    QFile page(dir.filePath("page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body style=\"margin:0;background:#2040c0\">"
               "<img src=\"beside.png\" style=\"position:absolute;left:0;top:0;width:40px;height:40px\">"
               "<iframe src=\"file:///etc/hostname\" style=\"position:absolute;left:100px;top:0;"
               "width:50px;height:50px;border:0\"></iframe></body></html>");
    page.close();

    QObject component;
    Answer answer;
    m_renderer->renderPage(QUrl::fromLocalFile(page.fileName()), QSize(200, 100), &component, answer.receiver());
    QVERIFY(answer.wait());
    QCOMPARE(answer.image.size(), QSize(200, 100));
    QVERIFY2(near(answer.image.pixel(80, 80), QColor(0x20, 0x40, 0xc0)), qPrintable(pixelText(answer.image.pixel(80, 80))));
    QVERIFY2(!near(answer.image.pixel(20, 20), QColor(0, 255, 0)), "a file beside the page was read");

    // A page that is not a file on this computer is not loaded at all.
    Answer remote;
    m_renderer->renderPage(QUrl(QStringLiteral("http://127.0.0.1:9/")), QSize(50, 50), &component, remote.receiver());
    QCOMPARE(remote.count, 1);
    QVERIFY(remote.image.isNull());
}

void TestWebEnginePreview::requestsOfOneComponentDrawnOnce()
{
    QObject busy;
    QObject component;
    Answer first, second, latest, other;
    auto *gone = new QObject;
    Answer lost;
    // The renderer is busy with another component while these arrive.
    m_renderer->render(QStringLiteral("<body style=\"background:#808080\"></body>"), QSize(40, 40), &busy, other.receiver());
    m_renderer->render(QStringLiteral("<body style=\"background:#ff0000\"></body>"), QSize(40, 40), &component, first.receiver());
    m_renderer->render(QStringLiteral("<body style=\"background:#00ff00\"></body>"), QSize(40, 40), &component, second.receiver());
    m_renderer->render(QStringLiteral("<body style=\"background:#ffff00\"></body>"), QSize(40, 40), gone, lost.receiver());
    m_renderer->render(QStringLiteral("<body style=\"margin:0;background:#0000ff\"></body>"), QSize(30, 20), &component,
                       latest.receiver());
    QCOMPARE(m_renderer->pendingCount(), 3);
    delete gone;
    QVERIFY(latest.wait());
    QVERIFY(other.wait());
    QCOMPARE(first.count, 1);
    QCOMPARE(second.count, 1);
    QCOMPARE(latest.count, 1);
    for (const QImage &image : { first.image, second.image, latest.image }) {
        QCOMPARE(image.size(), QSize(30, 20));
        QVERIFY2(near(image.pixel(15, 10), Qt::blue), qPrintable(pixelText(image.pixel(15, 10))));
    }
    QTRY_COMPARE(m_renderer->pendingCount(), 0);
    QCOMPARE(lost.count, 0);
}

namespace {

// One request of a series: its page and what its picture must show.
struct Shown
{
    const char *name;
    QString html;
    QPoint probe;
    QColor colour;
};

QString filled(const char *colour)
{
    return QStringLiteral("<html><body style=\"margin:0;background:%1\"></body></html>").arg(QLatin1String(colour));
}

// Pages of different colours, one drawn only by a box or by text on a white
// page, and twice the same page: the second must not wait for a change.
QList<Shown> series()
{
    return {
        { "red page", filled("#e01010"), QPoint(40, 30), QColor(0xe0, 0x10, 0x10) },
        { "green page", filled("#10c020"), QPoint(40, 30), QColor(0x10, 0xc0, 0x20) },
        { "box on white",
          QStringLiteral("<body style=\"margin:0\"><div style=\"position:absolute;left:10px;top:10px;width:30px;"
                         "height:30px;background:#2030e0\"></div></body>"),
          QPoint(25, 25), QColor(0x20, 0x30, 0xe0) },
        { "white page", filled("#ffffff"), QPoint(25, 25), Qt::white },
        { "text on white",
          QStringLiteral("<body style=\"margin:0\"><div style=\"font:bold 60px/60px sans-serif;color:#000\">"
                         "\u2588\u2588</div></body>"),
          QPoint(20, 30), Qt::black },
        { "green page again", filled("#10c020"), QPoint(40, 30), QColor(0x10, 0xc0, 0x20) },
        { "green page once more", filled("#10c020"), QPoint(40, 30), QColor(0x10, 0xc0, 0x20) },
        { "yellow page", filled("#f0e010"), QPoint(70, 50), QColor(0xf0, 0xe0, 0x10) },
    };
}

} // namespace

// The same renderer asked again and again, each time once the last answer
// came: every picture is its own page's, never the page before nor the blank
// frame a view shows before the new page has painted.
void TestWebEnginePreview::requestsInARowEachShowTheirPage()
{
    QObject component;
    for (int round = 0; round < 2; ++round) {
        for (const Shown &shown : series()) {
            Answer answer;
            QElapsedTimer clock;
            clock.start();
            m_renderer->render(shown.html, QSize(80, 60), &component, answer.receiver());
            QVERIFY2(answer.wait(), shown.name);
            QCOMPARE(answer.image.size(), QSize(80, 60));
            const QRgb pixel = answer.image.pixel(shown.probe);
            QVERIFY2(near(pixel, shown.colour),
                     qPrintable(QStringLiteral("%1 (round %2): %3").arg(QLatin1String(shown.name)).arg(round)
                                    .arg(pixelText(pixel))));
            qInfo().noquote() << shown.name << clock.elapsed() << "ms";
        }
    }
}

// The same, all asked at once by different components: each answered with
// its own page.
void TestWebEnginePreview::queuedRequestsEachShowTheirPage()
{
    const QList<Shown> pages = series();
    std::vector<std::unique_ptr<QObject>> components;
    std::vector<std::unique_ptr<Answer>> answers;
    for (const Shown &shown : pages) {
        components.push_back(std::make_unique<QObject>());
        answers.push_back(std::make_unique<Answer>());
        m_renderer->render(shown.html, QSize(80, 60), components.back().get(), answers.back()->receiver());
    }
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(answers[i]->wait(), pages[i].name);
        const QRgb pixel = answers[i]->image.pixel(pages[i].probe);
        QVERIFY2(near(pixel, pages[i].colour), qPrintable(QLatin1String(pages[i].name) + ": " + pixelText(pixel)));
    }
    // A stored page after the snippets, and a snippet after it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile page(dir.filePath("page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body style=\"margin:0;background:#a020c0\"></body></html>");
    page.close();
    QObject component;
    Answer stored, after;
    m_renderer->renderPage(QUrl::fromLocalFile(page.fileName()), QSize(80, 60), &component, stored.receiver());
    QVERIFY(stored.wait());
    QVERIFY2(near(stored.image.pixel(40, 30), QColor(0xa0, 0x20, 0xc0)), qPrintable(pixelText(stored.image.pixel(40, 30))));
    m_renderer->render(filled("#e01010"), QSize(80, 60), &component, after.receiver());
    QVERIFY(after.wait());
    QVERIFY2(near(after.image.pixel(40, 30), QColor(0xe0, 0x10, 0x10)), qPrintable(pixelText(after.image.pixel(40, 30))));
}

void TestWebEnginePreview::unusableRequestsAnsweredAtOnce()
{
    QObject component;
    const QList<QSize> sizes{ QSize(0, 30), QSize(30, -1), QSize(5000, 10) };
    for (const QSize &size : sizes) {
        Answer answer;
        m_renderer->render(QStringLiteral("<p>x</p>"), size, &component, answer.receiver());
        QCOMPARE(answer.count, 1);
        QVERIFY(answer.image.isNull());
    }
    Answer huge;
    m_renderer->render(QString(3 * 1024 * 1024, QLatin1Char('x')), QSize(30, 30), &component, huge.receiver());
    QCOMPARE(huge.count, 1);
    QVERIFY(huge.image.isNull());
}

// A page that does not load in time is answered with no picture, and the
// next request is drawn as usual.
void TestWebEnginePreview::unfinishedPageLeavesThePlaceholder()
{
    QObject component;
    Answer late;
    m_renderer->setTimeout(1);
    m_renderer->render(QStringLiteral("<body style=\"background:#ff0000\"></body>"), QSize(30, 30), &component,
                       late.receiver());
    QVERIFY(late.wait());
    QVERIFY(late.image.isNull());
    m_renderer->setTimeout(60000);
    Answer next;
    m_renderer->render(QStringLiteral("<body style=\"margin:0;background:#00ff00\"></body>"), QSize(30, 30),
                       &component, next.receiver());
    QVERIFY(next.wait());
    QVERIFY2(near(next.image.pixel(15, 15), QColor(0, 255, 0)), qPrintable(pixelText(next.image.pixel(15, 15))));
}

void TestWebEnginePreview::componentShowsItsHtml()
{
    CanvasFixture canvas;
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = canvas.addBox(100, 100, 120, 60, QStringLiteral("TmsrlDataTestWeb"));
    WebPreviewProxy *preview = static_cast<TmsrlModuleGeneric *>(item->module())->webPreview();
    QVERIFY(preview);
    // The editor did not wait: nothing is drawn yet, the kind's own painting shows.
    QVERIFY(preview->image().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!preview->image().isNull(), 60000);
    const QImage shown = preview->image();
    QCOMPARE(shown.size(), QSize(120, 60));
    // The page's body colour fills the whole box, margins included.
    for (const QPoint &p : { QPoint(2, 2), QPoint(60, 30), QPoint(117, 57) })
        QVERIFY2(near(shown.pixel(p), QColor(0x33, 0x66, 0xcc)), qPrintable(pixelText(shown.pixel(p))));

    const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        item->setSelected(true);
        QApplication::processEvents();
        QVERIFY(canvas.view()->window()->grab().save(pictures + "/web_preview.png"));
    }
}

int main(int argc, char *argv[])
{
    VirtualScreen screen;
    virtualScreen = &screen;
    WebEngineRenderer::prepareApplication();
    QApplication app(argc, argv);
    TestWebEnginePreview test;
    return QTest::qExec(&test, argc, argv);
}

#else // built without WebEngine

class TestWebEnginePreview : public QObject
{
    Q_OBJECT
private slots:
    void builtWithoutWebEngine() { QSKIP("built without Qt WebEngine (PAVOLINE_WEB_PREVIEW off or not found)"); }
};

QTEST_MAIN(TestWebEnginePreview)

#endif

#include "test_webengine_preview.moc"
