// The frame, HTML code, anchor, map and search box kinds on a real canvas,
// offscreen: first sizes, minimum sizes, what the live previews ask of a fake
// renderer, and the sheets (each edit one undo step).
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "components/anchor/InspectorAnchor_general.h"
#include "components/anchor/TmsrlDataAnchor.h"
#include "components/anchor/TmsrlModuleAnchor.h"
#include "components/frame/InspectorFrame_general.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/frame/TmsrlModuleFrame.h"
#include "components/htmlcode/HtmlCodeHighlighter.h"
#include "components/htmlcode/InspectorHtml_general.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/htmlcode/TmsrlModuleHtml.h"
#include "components/map/TmsrlDataGoogleMap.h"
#include "components/map/TmsrlModuleGoogleMap.h"
#include "components/searchbox/InspectorSearchEngine_general.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/webembed/EmbedPreview.h"
#include "project/core/WebProject.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/webpreview/WebPreviewRenderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QUndoStack>
#include <QtTest>

namespace {

// Records what it is asked and answers only when told, with a green picture.
class FakeRenderer : public WebPreviewRenderer
{
public:
    struct Request
    {
        QString html;
        QSize size;
        // Turns null by itself when the asking object is deleted, which is how answerAll knows to
        // drop the request.
        QPointer<QObject> context;
        Done done;
    };
    // Notes the HTML in asked and queues the whole request. Since done is not called here, a test
    // can look at the state between asking and getting the picture.
    void render(const QString &html, const QSize &size, QObject *context, Done done) override
    {
        asked.append(html);
        waiting.append({html, size, context, std::move(done)});
    }
    // A page is noted by its encoded address where render notes HTML, so both kinds of request end
    // up in one list. A blank in a file name appears there as %20.
    void renderPage(const QUrl &page, const QSize &size, QObject *context, Done done) override
    {
        render(page.toString(QUrl::FullyEncoded), size, context, std::move(done));
    }
    void answerAll()
    {
        // The list is taken out and emptied before the first answer. A request made from inside a
        // done callback therefore lands in the fresh list and waits for the next answerAll, and
        // the loop does not run over a list that changes.
        const QList<Request> now = std::exchange(waiting, {});
        for (const Request &r : now) {
            if (!r.context)
                continue;
            QImage image(r.size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::green);
            r.done(image);
        }
    }
    // Grows with each request and is not emptied by answerAll, so its size is the number of
    // renders asked for since the Canvas was made.
    QStringList asked;
    QList<Request> waiting;
};

// The setup the tests share: a site, a canvas wired to it and the fake renderer. The site is
// declared first and so destroyed last, after the canvas that uses it.
struct Canvas
{
    ImageKindSite site;
    CanvasFixture canvas;
    FakeRenderer renderer;
    // The renderer is put in place before the view is initialised and before a component is added,
    // so no request can miss it.
    Canvas()
    {
        canvas.wireSite(&site.project);
        WebPreviewRenderer::setInstance(&renderer);
        canvas.view()->reinitialize();
    }
    // Runs before the members are destroyed, so the shared pointer is cleared while the renderer
    // still exists.
    ~Canvas() { WebPreviewRenderer::setInstance(nullptr); }
    WysiwygComponent *add(const QString &className) { return canvas.scene()->addNewComponent(className); }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    // Gives null when the sheet is missing or is of another class, so callers check the result
    // before using its widgets.
    template <typename Sheet>
    Sheet *sheet(const char *name) const
    {
        return qobject_cast<Sheet *>(inspector()->sheet(QLatin1String(name)));
    }
    // Selects one component as a single change: the scene's signals are blocked while the old
    // selection is cleared and the new one set, then selectionChange is called once by hand.
    // Running the events afterwards lets posted work finish before a test reads the sheet.
    void select(WysiwygComponent *item)
    {
        WysiwygScene *scene = canvas.scene();
        {
            const QSignalBlocker blocker(scene);
            scene->clearSelection();
            item->setSelected(true);
        }
        scene->selectionChange(true);
        QCoreApplication::processEvents();
    }
    // Counts the commands on the stack, undone ones included, so an undo does not lower it. The
    // tests take the number before an edit and compare the difference, because adding the
    // component may have left steps of its own.
    int steps() { return canvas.scene()->undoStack()->count(); }
};

// Lets the module paint on a fully transparent image, so a pixel that is not transparent
// afterwards was painted by the module itself. What a live preview shows is not part of this
// picture.
QImage painted(WysiwygModuleGeneric *module, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    module->paint(&painter);
    return image;
}

// Looks at alpha alone and stops at the first pixel that is not fully transparent. In these tests
// true means the module drew something such as its icon, and false means it left its area to the
// preview.
bool paintedAnything(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

class TestMediaCanvas : public QObject
{
    Q_OBJECT
private slots:
    void newComponents_data();
    void newComponents();
    void storedAnchorKeepsItsSize();

    void htmlPreview();
    void htmlPreviewCoalesced();
    void withoutRendererIconsArePainted();
    void framePreviewDecisions_data();
    void framePreviewDecisions();
    void frameLinkTypeAloneKeepsPreview();
    void mapShowsEmptyDocument();

    void anchorNameTyping_data();
    void anchorNameTyping();
    void frameSheet();
    void htmlSheetEdits();
    void insertFileAddress_data();
    void insertFileAddress();
    void searchSheet();
};

void TestMediaCanvas::newComponents_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QStringList>("sheets");
    QTest::newRow("anchor") << "TmsrlDataAnchor" << QSize(140, 35) << QSize(100, 35)
                            << QStringList{"InspectorAnchor_general", "InspectorGeometry"};
    QTest::newRow("html") << "TmsrlDataHtml" << QSize(100, 100) << QSize(10, 10)
                          << QStringList{"InspectorHtml_general", "InspectorGeometry"};
    QTest::newRow("frame") << "TmsrlDataFrame" << QSize(100, 100) << QSize(10, 10)
                           << QStringList{"InspectorFrame_general", "InspectorGeometry"};
    // The default QSize is invalid (-1 by -1), which makes newComponents leave out the minimum
    // size check for the map.
    QTest::newRow("map") << "TmsrlDataGoogleMap" << QSize(100, 100) << QSize()
                         << QStringList{"InspectorGoogleMap_general", "InspectorGeometry"};
    // The search box lists the two button sheets as well as its own. The order counts, since the
    // names are compared as a list.
    QTest::newRow("search box") << "TmsrlDataSearchEngine" << QSize(260, 20) << QSize(70, 20)
                                << QStringList{"InspectorSearchEngine_general", "InspectorButton_general",
                                               "InspectorButton_text", "InspectorGeometry"};
}

// Adds the kind as a user would and checks the size it starts with, its smallest size and its
// sheets. The sheets are looked up after the component is selected.
void TestMediaCanvas::newComponents()
{
    QFETCH(QString, className);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QStringList, sheets);
    Canvas c;
    WysiwygComponent *item = c.add(className);
    QVERIFY(item);
    QCOMPARE(item->componentData()->geometry().size, size);
    if (minimum.isValid())
        QCOMPARE(item->minimumSize(), minimum);
    QCOMPARE(item->module()->sheetNames(), sheets);
    // Every sheet the kind names is one the inspector can show.
    c.select(item);
    for (const QString &name : sheets)
        QVERIFY2(c.inspector()->sheet(name), qPrintable(name));
}

// An anchor that comes with data keeps its 120 by 40 instead of getting the 140 by 35 of a new
// one. Its caption is the name with a # in front.
void TestMediaCanvas::storedAnchorKeepsItsSize()
{
    Canvas c;
    TmsrlDataAnchor anchor;
    anchor.geometry().size = QSize(120, 40);
    anchor.anchorName = QStringLiteral("top_of_page");
    const QPoint at(10, 10);
    WysiwygComponent *item = c.canvas.scene()->addComponentFromData(&anchor, QStringLiteral("read"), &at, false);
    QCOMPARE(item->componentData()->geometry().size, QSize(120, 40));
    auto *module = qobject_cast<TmsrlModuleAnchor *>(item->module());
    QCOMPARE(module->caption(), QStringLiteral("#top_of_page"));
    QVERIFY(paintedAnything(painted(module, QSize(120, 40))));
}

// Follows one preview through its states: none, asked for, shown and hidden again. At each state
// the module's own painting is checked too, as the icon must be there exactly while the preview is
// not.
void TestMediaCanvas::htmlPreview()
{
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataHtml"));
    auto *module = qobject_cast<TmsrlModuleHtml *>(item->module());
    auto *html = module->htmlData();
    // A new component has no preview: nothing asked, the icon painted.
    QCoreApplication::processEvents();
    QVERIFY(c.renderer.asked.isEmpty());
    QVERIFY(paintedAnything(painted(module, QSize(100, 100))));

    // The state before the edit has to be taken before the data is changed, because onDataChanged
    // is given the old XML while the data already holds the new values.
    const QString before = html->toXml(QStringLiteral("dump"), true);
    html->previewEnabled = true;
    html->record().setCode(QStringLiteral("<div>PV_INTERN_URL[a.pdf] $tmsrl.LANG</div>"));
    module->onDataChanged(before);
    QCoreApplication::processEvents();
    // The code itself, placeholders and variables as they stand.
    QCOMPARE(c.renderer.asked, QStringList({"<div>PV_INTERN_URL[a.pdf] $tmsrl.LANG</div>"}));
    // Until the picture arrives the icon stays.
    QVERIFY(!module->preview()->isShown());
    QVERIFY(paintedAnything(painted(module, QSize(100, 100))));
    // The fake renderer calls done directly, so the preview is shown on return without events
    // being run.
    c.renderer.answerAll();
    QVERIFY(module->preview()->isShown());
    QVERIFY(!paintedAnything(painted(module, QSize(100, 100))));

    // Switched off: hidden, the icon back; an inactive code is not shown either.
    const QString shown = html->toXml(QStringLiteral("dump"), true);
    // previewEnabled stays true here. Making the code inactive is enough to hide the preview, and
    // that happens inside onDataChanged, before events are run.
    html->record().setActive(false);
    module->onDataChanged(shown);
    QVERIFY(!module->preview()->isShown());
    QVERIFY(paintedAnything(painted(module, QSize(100, 100))));
}

void TestMediaCanvas::htmlPreviewCoalesced()
{
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataHtml"));
    auto *module = qobject_cast<TmsrlModuleHtml *>(item->module());
    c.select(item);
    auto *sheet = c.sheet<InspectorHtml_general>("InspectorHtml_general");
    QVERIFY(sheet);
    // A new HTML component has its preview off, so this click turns it on.
    sheet->cb_enabled_preview->click();
    QVERIFY(module->htmlData()->previewEnabled);

    // Fifty quick keystrokes, the renderer answering late: one render for the
    // first, one for the last text, never one per key.
    sheet->code_edit->setFocus();
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(sheet->code_edit, Qt::Key_A);
        // Events run once after the eleventh key (i counts from 0), so a render may already be
        // asked for while 39 letters are still to come. It is not answered yet, so the later keys
        // arrive with a request still open.
        if (i == 10)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    // Answered in two rounds: the first deals with the request left open during typing, the events
    // let a follow-up with the newer text go out, and the second round answers that one.
    c.renderer.answerAll();
    QCoreApplication::processEvents();
    c.renderer.answerAll();
    QVERIFY2(c.renderer.asked.size() <= 2, qPrintable(QString::number(c.renderer.asked.size())));
    // The last request must carry the complete text. A limit on the number of renders alone would
    // also be met by a preview stuck at eleven letters.
    QCOMPARE(c.renderer.asked.last(), QString(50, QLatin1Char('a')));
    QCOMPARE(module->htmlData()->record().code(), QString(50, QLatin1Char('a')));
    QVERIFY(module->preview()->isShown());
}

// With no renderer set, turning the preview on must neither fail nor leave the component blank:
// both kinds fall back to their icon.
void TestMediaCanvas::withoutRendererIconsArePainted()
{
    Canvas c;
    // Canvas has just installed its fake renderer, so it is taken out again before a component is
    // added.
    WebPreviewRenderer::setInstance(nullptr);
    for (const QString &className : {QStringLiteral("TmsrlDataHtml"), QStringLiteral("TmsrlDataFrame")}) {
        WysiwygComponent *item = c.add(className);
        // The data's class tells which kind the loop is at, and each gets the content that would
        // otherwise lead to a preview.
        if (auto *html = dynamic_cast<TmsrlDataHtml *>(item->componentData())) {
            html->previewEnabled = true;
            html->record().setCode(QStringLiteral("<b>x</b>"));
        } else {
            static_cast<TmsrlDataFrame *>(item->componentData())->link().setExternalUrl(QStringLiteral("https://x.org"));
        }
        // Both onDataChanged and reload are run, followed by the events, so whichever would start
        // a preview has had its chance before the icon is checked.
        item->module()->onDataChanged(QString());
        item->module()->reload(false);
        QCoreApplication::processEvents();
        QVERIFY2(paintedAnything(painted(item->module(), QSize(100, 100))), qPrintable(className));
    }
}

// The address column is the one the preview should load. Where it is empty, no request may be made
// and the icon stays.
void TestMediaCanvas::framePreviewDecisions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("address");
    // The language variable in a link is filled in for the preview, here with en, unlike in HTML
    // code, which is sent as it stands.
    QTest::newRow("web address") << int(HyperLink::WebLink) << "https://example.org/$tmsrl.LANG/x" << true
                                 << "https://example.org/en/x";
    QTest::newRow("preview off") << int(HyperLink::WebLink) << "https://example.org" << false << "";
    QTest::newRow("page of the site") << int(HyperLink::PageLink) << "home.wpml" << true << "";
    QTest::newRow("no link") << int(HyperLink::NoLink) << "" << true << "";
    // The folder is known only once the test has a site, so @files@ marks its place and the test
    // puts the real address there. The blank in the name must come out as %20.
    QTest::newRow("file") << int(HyperLink::FileLink) << "doc one.html" << true << "@files@doc%20one.html";
    // The path climbs out of the files folder, so it gets no preview although it is a file link
    // like the row above.
    QTest::newRow("file outside the folder") << int(HyperLink::FileLink) << "../x.html" << true << "";
}

// Sets link and switch straight on the data, reports the change and checks the whole chain: the
// address chosen, the number of requests, what was asked, and then which of preview and icon is
// there.
void TestMediaCanvas::framePreviewDecisions()
{
    QFETCH(int, type);
    QFETCH(QString, target);
    QFETCH(bool, enabled);
    QFETCH(QString, address);
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataFrame"));
    auto *module = qobject_cast<TmsrlModuleFrame *>(item->module());
    TmsrlDataFrame *frame = module->frameData();
    const QString before = frame->toXml(QStringLiteral("dump"), true);
    frame->link().setRawType(type);
    frame->link().setUrl(target);
    frame->previewEnabled = enabled;
    module->onDataChanged(before);
    QCoreApplication::processEvents();
    address.replace(QStringLiteral("@files@"),
                    QUrl::fromLocalFile(c.site.project.context().filesFolder()).toString(QUrl::FullyEncoded));
    QCOMPARE(module->previewAddress(), address);
    QCOMPARE(c.renderer.asked.size(), address.isEmpty() ? 0 : 1);
    // A file is drawn as the page it is; a web address inside a frame.
    if (!address.isEmpty())
        QVERIFY2(c.renderer.asked.at(0) == address
                     || c.renderer.asked.at(0).contains(QStringLiteral("src=\"") + address + QLatin1Char('"')),
                 qPrintable(c.renderer.asked.at(0)));
    // Does nothing in the rows without an address, as no request is waiting there.
    c.renderer.answerAll();
    QCOMPARE(module->preview()->isShown(), !address.isEmpty());
    QCOMPARE(paintedAnything(painted(module, QSize(100, 100))), address.isEmpty());
}

// Checks which edits of a frame lead to a new render. The number asked stays at 1 when the link
// type alone changes and goes to 2 when the preview is switched off and on.
void TestMediaCanvas::frameLinkTypeAloneKeepsPreview()
{
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataFrame"));
    auto *module = qobject_cast<TmsrlModuleFrame *>(item->module());
    TmsrlDataFrame *frame = module->frameData();
    QString before = frame->toXml(QStringLiteral("dump"), true);
    frame->link().setExternalUrl(QStringLiteral("https://example.org"));
    module->onDataChanged(before);
    QCoreApplication::processEvents();
    c.renderer.answerAll();
    QCOMPARE(c.renderer.asked.size(), 1);
    // The same target text under another type: no new render.
    before = frame->toXml(QStringLiteral("dump"), true);
    frame->link().setRawType(HyperLink::FileLink);
    module->onDataChanged(before);
    QCoreApplication::processEvents();
    QCOMPARE(c.renderer.asked.size(), 1);
    // Off, then on again: hidden, then asked again.
    before = frame->toXml(QStringLiteral("dump"), true);
    frame->link().setRawType(HyperLink::WebLink);
    frame->previewEnabled = false;
    module->onDataChanged(before);
    // Checked without running events first: hiding takes effect within onDataChanged, while a new
    // render is asked for after events have run.
    QVERIFY(!module->preview()->isShown());
    before = frame->toXml(QStringLiteral("dump"), true);
    // The target is the same as for the first render, so the second request comes from the switch
    // and not from a new address.
    frame->previewEnabled = true;
    module->onDataChanged(before);
    QCoreApplication::processEvents();
    QCOMPARE(c.renderer.asked.size(), 2);
}

// A map has no code or link to show, so it asks for a blank page.
void TestMediaCanvas::mapShowsEmptyDocument()
{
    Canvas c;
    TmsrlDataGoogleMap map;
    const QPoint at(5, 5);
    WysiwygComponent *item = c.canvas.scene()->addComponentFromData(&map, QStringLiteral("read"), &at, false);
    QCoreApplication::processEvents();
    QCOMPARE(c.renderer.asked, QStringList({"<html><body></body></html>"}));
    // The request has not been answered at this point, and still nothing is painted: unlike the
    // HTML and frame kinds, the map draws no icon while it waits.
    QVERIFY(!paintedAnything(painted(item->module(), QSize(100, 100))));
    // A copy goes through the class registry.
    std::unique_ptr<XmlMapping> copy = item->componentData()->clone();
    // The clone comes back as the base class, so the cast proves that it is a map again.
    QVERIFY(dynamic_cast<TmsrlDataGoogleMap *>(copy.get()));
}

// Letters, digits, underscore and hyphen are accepted, up to fifteen characters. In the last row
// sixteen letters are typed and the final p is dropped.
void TestMediaCanvas::anchorNameTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("allowed") << "top_of-page9" << "top_of-page9";
    QTest::newRow("blank and dot refused") << "a b.c" << "abc";
    QTest::newRow("sixteenth refused") << "abcdefghijklmnop" << "abcdefghijklmno";
}

// Types the name key by key into the sheet. However many keys are pressed, the typing is one undo
// step, so a single undo brings back the unnamed anchor.
void TestMediaCanvas::anchorNameTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataAnchor"));
    c.select(item);
    auto *sheet = c.sheet<InspectorAnchor_general>("InspectorAnchor_general");
    QVERIFY(sheet);
    const int steps = c.steps();
    QTest::keyClicks(sheet->edit_anchor_name, typed);
    QCOMPARE(static_cast<TmsrlDataAnchor *>(item->componentData())->anchorName, name);
    QCOMPARE(c.steps(), steps + 1);
    c.canvas.scene()->undoStack()->undo();
    QCOMPARE(static_cast<TmsrlDataAnchor *>(item->componentData())->anchorName, QString());
}

// Checks that the sheet shows the frame's element name as it is being edited, and that edits to
// different fields of one frame share an undo step.
void TestMediaCanvas::frameSheet()
{
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataFrame"));
    c.select(item);
    auto *sheet = c.sheet<InspectorFrame_general>("InspectorFrame_general");
    QVERIFY(sheet);
    auto *frame = static_cast<TmsrlDataFrame *>(item->componentData());
    // Without a description the element name is made from the component's own id. Once there is a
    // description, that takes its place.
    QVERIFY(sheet->label_frame_id->text().contains(QStringLiteral("frm-") + frame->unid()));
    const int steps = c.steps();
    QTest::keyClicks(sheet->component_description, QStringLiteral("My frame #2"));
    QCOMPARE(frame->description, QStringLiteral("My frame #2"));
    // The element name follows the description while it is typed.
    QCOMPARE(sheet->label_frame_id->text(), QStringLiteral("ID: <b>frm-My_frame__2</b>"));
    QCOMPARE(c.steps(), steps + 1);
    // Further edits of the same frame join that step.
    sheet->cb_enabled_preview->click();
    // The click turns the preview off, so a new frame has it on, the opposite of the HTML
    // component.
    QVERIFY(!frame->previewEnabled);
    QCOMPARE(c.steps(), steps + 1);
    // One undo takes back the switch and the description together, since they were joined into one
    // step.
    c.canvas.scene()->undoStack()->undo();
    QVERIFY(frame->previewEnabled);
    QCOMPARE(frame->description, QString());
}

// First checks that opening the sheet marks a missing file without changing the code, then that
// the box which turns the code off keeps its text and can be undone.
void TestMediaCanvas::htmlSheetEdits()
{
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataHtml"));
    auto *html = static_cast<TmsrlDataHtml *>(item->componentData());
    // A placeholder whose file is missing is marked in the editor only: the
    // refresh does not touch the code.
    const QString code = QStringLiteral("<a href=\"PV_INTERN_URL[gone.pdf]\">x</a>");
    html->record().setCode(code);
    // The code was set on the data directly and not through the scene, so the module's working
    // copy is brought level by hand before the sheet is opened.
    item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(html));
    c.select(item);
    auto *sheet = c.sheet<InspectorHtml_general>("InspectorHtml_general");
    QVERIFY(sheet);
    QCOMPARE(sheet->code_edit->toPlainText(), code);
    QVERIFY(sheet->highlighter->isMarkedInvalid(QStringLiteral("gone.pdf")));
    QCOMPARE(html->record().code(), code);

    const int steps = c.steps();
    sheet->main_box->setChecked(false);
    QVERIFY(!html->record().isActive());
    // An inactive code counts as no content even though its text is still stored.
    QVERIFY(!html->hasContent());
    QCOMPARE(html->record().code(), code);
    QCOMPARE(c.steps(), steps + 1);
    c.canvas.scene()->undoStack()->undo();
    QVERIFY(html->record().isActive());
}

// The cursor numbers are places between characters: the first placeholder starts at 2 and, being
// 20 characters long, ends at 22. So 5 is inside it, while 2 and 22 touch its edges and count as
// outside.
void TestMediaCanvas::insertFileAddress_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("attached");
    const QString two = QStringLiteral("A PV_INTERN_URL[a.pdf] B PV_INTERN_URL[b.png]");
    // Inside a placeholder the chooser opens with that file preselected, and the choice replaces
    // it. The old file a.pdf then drops out of the attached files.
    QTest::newRow("inside replaces") << two << 5 << "c.gif" << "a.pdf" << "A PV_INTERN_URL[c.gif] B PV_INTERN_URL[b.png]"
                                     << QStringList{"c.gif", "b.png"};
    QTest::newRow("before inserts") << two << 2 << "c.gif" << ""
                                    << "A PV_INTERN_URL[c.gif]PV_INTERN_URL[a.pdf] B PV_INTERN_URL[b.png]"
                                    << QStringList{"c.gif", "a.pdf", "b.png"};
    QTest::newRow("after inserts") << two << 22 << "c.gif" << ""
                                   << "A PV_INTERN_URL[a.pdf]PV_INTERN_URL[c.gif] B PV_INTERN_URL[b.png]"
                                   << QStringList{"a.pdf", "c.gif", "b.png"};
    // With no file chosen, the text and its attached files stay as they were.
    QTest::newRow("cancelled") << two << 5 << "" << "a.pdf" << two << QStringList{"a.pdf", "b.png"};
}

// Puts the cursor in place, runs the insert action with a chooser that answers from the table, and
// compares what was preselected, the new code and the files attached to it.
void TestMediaCanvas::insertFileAddress()
{
    QFETCH(QString, code);
    QFETCH(int, cursor);
    QFETCH(QString, chosen);
    QFETCH(QString, preselected);
    QFETCH(QString, result);
    QFETCH(QStringList, attached);
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataHtml"));
    auto *html = static_cast<TmsrlDataHtml *>(item->componentData());
    html->record().setCode(code);
    item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(html));
    c.select(item);
    auto *sheet = c.sheet<InspectorHtml_general>("InspectorHtml_general");
    // The dash is in no row of the table, so if the chooser is not called at all, the comparison
    // below fails.
    QString asked = QStringLiteral("-");
    TmsrlLinkServices::setFileChooser([&](QWidget *, const QString &, const QString &key, const QStringList &) {
        asked = key;
        return chosen;
    });
    // textCursor gives a copy. Moving it has no effect on the editor until it is set back.
    QTextCursor text = sheet->code_edit->textCursor();
    text.setPosition(cursor);
    sheet->code_edit->setTextCursor(text);
    sheet->onInsertUrl();
    // The chooser refers to locals of this function, so it is removed before the first comparison,
    // which may leave the function early.
    TmsrlLinkServices::setFileChooser({});
    QCOMPARE(asked, preselected);
    QCOMPARE(html->record().code(), result);
    // The files are compared in the order in which their placeholders stand in the code, so an
    // insert before a.pdf must also be listed before it.
    QStringList names;
    for (const HyperLink &link : html->record().attachedFiles())
        names << link.url();
    QCOMPARE(names, attached);
    c.canvas.scene()->undoStack()->undo();
    QCOMPARE(html->record().code(), code);
}

// Checks what the sheet's lists offer and that choosing from them reaches the data, with a change
// of button size making one undo step.
void TestMediaCanvas::searchSheet()
{
    Canvas c;
    WysiwygComponent *item = c.add(QStringLiteral("TmsrlDataSearchEngine"));
    c.select(item);
    auto *sheet = c.sheet<InspectorSearchEngine_general>("InspectorSearchEngine_general");
    QVERIFY(sheet);
    QVERIFY(sheet->cb_text_vectorization->isHidden());
    QCOMPARE(sheet->cb_button_size->count(), 19);
    QCOMPARE(sheet->cb_button_corner->count(), 11);
    auto *search = static_cast<TmsrlDataSearchEngine *>(item->componentData());
    // A new search box starts at 70, so choosing 100 below is a real change.
    QCOMPARE(sheet->cb_button_size->currentData().toInt(), 70);
    const int steps = c.steps();
    const int index = sheet->cb_button_size->findData(100);
    sheet->cb_button_size->setCurrentIndex(index);
    // Setting the index in code does not emit activated, which Qt sends for a choice made by the
    // user, so the signal is sent by hand.
    emit sheet->cb_button_size->activated(index);
    QCOMPARE(search->buttonWidth, 100);
    QCOMPARE(c.steps(), steps + 1);
    const int font = sheet->cb_field_font_size->findData(14.0);
    // findData gives -1 when there is no such entry. The key is a decimal number here, while the
    // data is compared with the whole number 14.
    QVERIFY(font >= 0);
    sheet->cb_field_font_size->setCurrentIndex(font);
    emit sheet->cb_field_font_size->activated(font);
    QCOMPARE(search->fieldFontSize, 14);
}

QTEST_MAIN(TestMediaCanvas)
#include "test_mediacanvas.moc"
