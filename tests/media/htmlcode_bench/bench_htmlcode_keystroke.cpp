// One keystroke in the HTML code editor, preview on, with 1, 10 and 100 KB of
// code: the user-interface time from the key to the data and the preview
// request (a renderer that never answers, so only the asking is measured).
#include "BenchmarkSizes.h"
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "components/htmlcode/InspectorHtml_general.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QtTest>

namespace {

// Counts the requests and drops the Done callback without calling it, so no time for rendering or
// for showing a result enters the figure.
class SilentRenderer : public WebPreviewRenderer
{
public:
    void render(const QString &, const QSize &, QObject *, Done) override { ++asked; }
    int asked = 0;
};

} // namespace

class BenchHtmlCodeKeystroke : public QObject
{
    Q_OBJECT
private slots:
    void keystroke_data();
    void keystroke();
};

void BenchHtmlCodeKeystroke::keystroke_data()
{
    QTest::addColumn<int>("kilobytes");
    QTest::newRow("1 KB") << 1;
    QTest::newRow("10 KB") << 10;
    if (fullBenchmarks())
        QTest::newRow("100 KB") << 100;
}

void BenchHtmlCodeKeystroke::keystroke()
{
    QFETCH(int, kilobytes);
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    canvas.view()->reinitialize();
    SilentRenderer renderer;
    // Installed before the component is added, so that its preview already meets the silent
    // renderer.
    WebPreviewRenderer::setInstance(&renderer);
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataHtml"));
    auto *html = static_cast<TmsrlDataHtml *>(item->componentData());
    QString code;
    const QString line = QStringLiteral("<div class=\"row\"><a href=\"PV_INTERN_URL[report.pdf]\">r\u00e9sum\u00e9</a></div>\n");
    // Whole lines are added until the size is reached, so the text may exceed it by less than one
    // line. Sizes count UTF-16 units, not bytes.
    while (code.size() < kilobytes * 1024)
        code += line;
    html->record().setCode(code);
    html->previewEnabled = true;
    // The data was changed directly, past the editor, so the module's working copy is brought
    // level with it before the sheet opens.
    item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(html));
    {
        const QSignalBlocker blocker(canvas.scene());
        item->setSelected(true);
    }
    canvas.scene()->selectionChange(true);
    auto *sheet = qobject_cast<InspectorHtml_general *>(
        canvas.view()->inspector()->sheet(QStringLiteral("InspectorHtml_general")));
    QVERIFY(sheet);
    QTextCursor cursor = sheet->code_edit->textCursor();
    // Typing in the middle leaves text on both sides of the change.
    cursor.setPosition(code.size() / 2);
    sheet->code_edit->setTextCursor(cursor);
    // The body may run many times, and each pass leaves one more letter in the text; the check
    // afterwards therefore asks only for growth, not for an exact length.
    QBENCHMARK {
        QTest::keyClick(sheet->code_edit, Qt::Key_X);
        QCoreApplication::processEvents();
    }
    QVERIFY(html->record().code().size() > code.size());
    // The renderer is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    WebPreviewRenderer::setInstance(nullptr);
}

QTEST_MAIN(BenchHtmlCodeKeystroke)
#include "bench_htmlcode_keystroke.moc"
