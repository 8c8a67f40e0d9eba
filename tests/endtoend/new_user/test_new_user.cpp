// A new user's road through the main window: the program starts on the
// site it makes, every component kind is inserted through "&Insertion",
// placed and resized, a change undone and redone, the page saved and read
// back, the site built by the program and visited in headless Chromium.
// Then the media and embedded kinds the same way, each edited in its own
// sheet of the inspector, the page saved, read back, built and visited.
// Pictures of the window and the browser are left in tests/bin/new-user-shots/.
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "NewcomerDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/anchor/InspectorAnchor_general.h"
#include "components/anchor/TmsrlDataAnchor.h"
#include "components/counter/InspectorCounter_general.h"
#include "components/counter/TmsrlDataCounter.h"
#include "components/flash/InspectorFlash_general.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/frame/InspectorFrame_general.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/InspectorHtml_general.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/sound/InspectorSound_general.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/InspectorVideo_general.h"
#include "components/video/TmsrlDataVideo.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "generation/build/SiteBuild.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTextEdit>
#include <QtTest>

namespace {

// The kinds a user inserts, as "&Insertion" names them.
const QStringList insertedKinds{"TmsrlDataImage",  "TmsrlDataText",         "TmsrlDataColorZone", "TmsrlDataButton",
                                "TmsrlDataDynMenu", "TmsrlDataSearchEngine", "TmsrlDataForm"};

} // namespace

class TestNewUser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertEditSaveBuildAndBrowse();
    void mediaKindsEditedInTheirSheets();

private:
    QTemporaryDir m_data;
};

void TestNewUser::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    CanvasPageViewArea::install();
    installSiteBuild();
    // The program's English catalogues, as it loads them at start-up: the
    // user reads the kinds' names in the menu.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

void TestNewUser::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
    currentUserWebSite().clear();
}

void TestNewUser::insertEditSaveBuildAndBrowse()
{
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    WebProject *project = window.project();
    QTRY_VERIFY_WITH_TIMEOUT(project->hasOpenSite() && !project->currentPageId().isEmpty(), 20000);
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();

    // Every kind through the menu, each placed in its own spot and sized.
    int row = 0;
    for (const QString &kind : insertedKinds) {
        QAction *action = nullptr;
        for (QAction *a : window.form().menuInsertion->actions()) {
            if (a->data().toString() == kind)
                action = a;
        }
        QVERIFY2(action, qPrintable(kind));
        QVERIFY2(!action->text().startsWith('*'), qPrintable(action->text()));
        const int before = int(scene->componentItems().size());
        action->trigger();
        QCOMPARE(int(scene->componentItems().size()), before + 1);
        WysiwygComponent *item = scene->selectedComponents().value(0);
        QVERIFY(item);
        QCOMPARE(item->componentData()->className(), kind);
        WysiwygGeometry geometry = item->geometry();
        geometry.pos = QPoint(20 + (row % 3) * 260, 20 + (row / 3) * 180);
        geometry.size = kind == QLatin1String("TmsrlDataDynMenu") ? QSize(240, 30) : QSize(220, 150);
        scene->pushResize(item, geometry, true);
        QCOMPARE(item->geometry().pos, geometry.pos);
        if (kind == QLatin1String("TmsrlDataText")) {
            // Typed in place, as after a double click; a text left empty
            // does not stay on the page.
            item->setEditMode(true);
            QTextEdit *editor = nullptr;
            for (QTextEdit *e : view->viewport()->findChildren<QTextEdit *>()) {
                if (e->isVisible())
                    editor = e;
            }
            QVERIFY(editor);
            QTest::keyClicks(editor, QStringLiteral("Fresh bread every morning"));
            item->setEditMode(false);
        }
        ++row;
    }

    // A move undone and done again.
    WysiwygComponent *last = scene->selectedComponents().value(0);
    QVERIFY(last);
    const QPoint placed = last->geometry().pos;
    scene->moveSelectionTo(300, 420);
    QCOMPARE(last->geometry().pos, QPoint(300, 420));
    scene->editAction("undo")->trigger();
    QCOMPARE(last->geometry().pos, placed);
    scene->editAction("redo")->trigger();
    QCOMPARE(last->geometry().pos, QPoint(300, 420));

    QTest::qWait(500);
    QDir().mkpath(QCoreApplication::applicationDirPath() + "/new-user-shots");
    window.grab().save(QCoreApplication::applicationDirPath() + "/new-user-shots/window.png");

    window.form().actionSave_page->trigger();
    QVERIFY(!window.form().actionSave_page->isEnabled());
    QCOMPARE(answers.unanswered(), 0);

    // Read back from the page file: every kind, the last one where it was left.
    std::unique_ptr<WebPageData> saved = project->readPage(project->currentPageId());
    QVERIFY(saved);
    QStringList reread;
    QStringList ids;
    for (const TmsrlDataGeneric *data : saved->components()) {
        reread << data->className();
        ids << data->htmlId();
        if (data->className() == insertedKinds.last())
            QCOMPARE(data->geometry().pos, QPoint(300, 420));
    }
    reread.sort();
    QStringList expected = insertedKinds;
    expected.sort();
    QCOMPARE(reread, expected);

    // The site built as the publisher builds it, then visited.
    const QString output = project->context().folder() + QStringLiteral("$preview/");
    QDir().mkpath(output);
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(project->modificationId());
    GenerationTarget target;
    target.project = project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());

    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    RuntimeSite::PhpServer server(output);
    QVERIFY(server.isRunning());
    const WebPageData *page = project->page(project->currentPageId(), true);
    QVERIFY(page);
    const QString address = server.url(page->htmlFileName(project->languages().languageCodes().value(0)));
    const BrowserRun::Run run = BrowserRun::drive(
        {QJsonObject{{"goto", address}},
         QJsonObject{{"eval", "document.documentElement.getAttribute('data-pv-drawn')"}},
         QJsonObject{{"eval", QStringLiteral("%1.filter(function(id){var e=document.getElementById(id);"
                                             "return !e||e.getBoundingClientRect().width<=0}).join(' ')")
                                  .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)))}},
         QJsonObject{{"screenshot", QCoreApplication::applicationDirPath() + "/new-user-shots/browser.png"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(0), qPrintable(run.error(0) + " " + address));
    QCOMPARE(run.value(1).toString(), QStringLiteral("1"));
    QCOMPARE(run.value(2).toString(), QString());
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

namespace {

// Picks an entry of a box, found by its data or else by the text the user
// reads, as a click in its list does. False when there is none.
bool choose(QComboBox *box, const QVariant &data)
{
    int index = box->findData(data);
    if (index < 0)
        index = box->findText(data.toString());
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    QCoreApplication::processEvents();
    return true;
}

// A web address typed into a sheet's link editor.
bool typeWebLink(TmsrlLinkWidget *link, const QString &address)
{
    if (!choose(link->kindBox(), int(HyperLink::WebLink)))
        return false;
    link->webEdit()->clear();
    QTest::keyClicks(link->webEdit(), address);
    QCoreApplication::processEvents();
    return true;
}

const char *const wavMaker = R"(import math, struct, sys, wave
w = wave.open(sys.argv[1], 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
w.writeframes(b''.join(struct.pack('<h', int(6000 * math.sin(2 * math.pi * 330 * i / 8000))) for i in range(4000)))
w.close()
)";

} // namespace

// The media and embedded kinds as a new user meets them: each inserted
// through "&Insertion", given its content in its own sheet, the page saved and
// read back, the site built and visited: the frame shows its page, the code
// its elements, the anchor is there, the counter shows the user's own code
// (no hosting provider chosen), the video a link to its watch page, the sound
// an audio player, the Flash movie a link to its file.
void TestNewUser::mediaKindsEditedInTheirSheets()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    REQUIRE_TOOL(TestTools::python3());
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    WebProject *project = window.project();
    QTRY_VERIFY_WITH_TIMEOUT(project->hasOpenSite() && !project->currentPageId().isEmpty(), 20000);
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();

    // The server the built site will be visited on, started now: the sound
    // and the frame are given addresses on it.
    const QString output = project->context().folder() + QStringLiteral("$preview/");
    QDir().mkpath(output);
    RuntimeSite::PhpServer server(output);
    QVERIFY(server.isRunning());

    const QStringList kinds{"TmsrlDataFrame", "TmsrlDataHtml",  "TmsrlDataAnchor", "TmsrlDataCounter",
                            "TmsrlDataVideo", "TmsrlDataSound", "TmsrlDataFlash"};
    int row = 0;
    for (const QString &kind : kinds) {
        QAction *action = nullptr;
        for (QAction *a : window.form().menuInsertion->actions()) {
            if (a->data().toString() == kind)
                action = a;
        }
        QVERIFY2(action, qPrintable(kind));
        QVERIFY2(!action->text().startsWith('*'), qPrintable(action->text()));
        action->trigger();
        WysiwygComponent *item = scene->selectedComponents().value(0);
        QVERIFY(item);
        QCOMPARE(item->componentData()->className(), kind);
        // The kind's own sheet, chosen by its button in the inspector.
        WysiwygInspector *inspector = view->inspector();
        QVERIFY(inspector);
        const QString sheetName = QStringLiteral("Inspector") + kind.mid(int(qstrlen("TmsrlData"))) + QStringLiteral("_general");
        QToolButton *sheetButton = inspector->sheetButton(sheetName);
        QVERIFY2(sheetButton, qPrintable(sheetName));
        sheetButton->click();
        QTest::qWait(100);
        QCOMPARE(inspector->currentSheet(), inspector->sheet(sheetName));
        const int steps = scene->undoStack()->count();
        if (kind == QLatin1String("TmsrlDataFrame")) {
            auto *sheet = qobject_cast<InspectorFrame_general *>(inspector->sheet("InspectorFrame_general"));
            QVERIFY(sheet);
            QTest::keyClicks(sheet->component_description, QStringLiteral("Opening hours"));
            QVERIFY(typeWebLink(sheet->link_widget, server.url(QStringLiteral("hours.html"))));
        } else if (kind == QLatin1String("TmsrlDataHtml")) {
            auto *sheet = qobject_cast<InspectorHtml_general *>(inspector->sheet("InspectorHtml_general"));
            QVERIFY(sheet);
            sheet->code_edit->setFocus();
            QTest::keyClicks(sheet->code_edit, QStringLiteral("<p id=\"typed-code\">Typed <b>code</b></p>"));
        } else if (kind == QLatin1String("TmsrlDataAnchor")) {
            auto *sheet = qobject_cast<InspectorAnchor_general *>(inspector->sheet("InspectorAnchor_general"));
            QVERIFY(sheet);
            QTest::keyClicks(sheet->edit_anchor_name, QStringLiteral("contact"));
        } else if (kind == QLatin1String("TmsrlDataCounter")) {
            auto *sheet = qobject_cast<InspectorCounter_general *>(inspector->sheet("InspectorCounter_general"));
            QVERIFY(sheet);
            QVERIFY(sheet->edit_html);
            sheet->edit_html->setFocus();
            QTest::keyClicks(sheet->edit_html, QStringLiteral("<span id=\"own-counter\">1234 visits</span>"));
        } else if (kind == QLatin1String("TmsrlDataVideo")) {
            auto *sheet = qobject_cast<InspectorVideo_general *>(inspector->sheet("InspectorVideo_general"));
            QVERIFY(sheet);
            sheet->edit_online_code->setFocus();
            QTest::keyClicks(sheet->edit_online_code, QStringLiteral("http://www.youtube.com/watch?v=abc123XYZ_-"));
        } else if (kind == QLatin1String("TmsrlDataSound")) {
            auto *sheet = qobject_cast<InspectorSound_general *>(inspector->sheet("InspectorSound_general"));
            QVERIFY(sheet);
            QVERIFY(typeWebLink(sheet->link_widget, server.url(QStringLiteral("tune.wav"))));
        } else {
            auto *sheet = qobject_cast<InspectorFlash_general *>(inspector->sheet("InspectorFlash_general"));
            QVERIFY(sheet);
            QTest::keyClicks(sheet->component_description, QStringLiteral("Intro"));
            QVERIFY(typeWebLink(sheet->link_widget, server.url(QStringLiteral("intro.swf"))));
        }
        QCoreApplication::processEvents();
        QVERIFY2(scene->undoStack()->count() > steps, qPrintable(kind + ": the sheet recorded nothing"));

        // Then placed and sized.
        WysiwygGeometry geometry = item->geometry();
        geometry.pos = QPoint(20 + (row % 3) * 300, 20 + (row / 3) * 200);
        if (kind == QLatin1String("TmsrlDataSound"))
            geometry.size = QSize(280, 30);
        else if (kind != QLatin1String("TmsrlDataAnchor"))
            geometry.size = QSize(260, 160);
        scene->pushResize(item, geometry, true);
        QCOMPARE(item->geometry().pos, geometry.pos);
        ++row;
    }
    QTest::qWait(500);
    QDir().mkpath(QCoreApplication::applicationDirPath() + "/new-user-shots");
    window.grab().save(QCoreApplication::applicationDirPath() + "/new-user-shots/media-window.png");

    window.form().actionSave_page->trigger();
    QVERIFY(!window.form().actionSave_page->isEnabled());
    QCOMPARE(answers.unanswered(), 0);

    // Read back from the page file: what each sheet set.
    std::unique_ptr<WebPageData> saved = project->readPage(project->currentPageId());
    QVERIFY(saved);
    QStringList found;
    QString frameElement;
    for (const TmsrlDataGeneric *data : saved->components()) {
        const QString kind = data->className();
        if (!kinds.contains(kind))
            continue;
        found << kind;
        if (auto *frame = dynamic_cast<const TmsrlDataFrame *>(data)) {
            QCOMPARE(frame->description, QStringLiteral("Opening hours"));
            QCOMPARE(frame->link().url(), server.url(QStringLiteral("hours.html")));
            frameElement = frame->elementId();
        } else if (auto *code = dynamic_cast<const TmsrlDataHtml *>(data)) {
            QVERIFY2(code->record().code().contains(QStringLiteral("<p id=\"typed-code\">Typed <b>code</b></p>")),
                     qPrintable(code->record().code()));
        } else if (auto *anchor = dynamic_cast<const TmsrlDataAnchor *>(data)) {
            QCOMPARE(anchor->anchorName, QStringLiteral("contact"));
        } else if (auto *counter = dynamic_cast<const TmsrlDataCounter *>(data)) {
            QVERIFY2(counter->html.contains(QStringLiteral("own-counter")), qPrintable(counter->html));
        } else if (auto *video = dynamic_cast<const TmsrlDataVideo *>(data)) {
            QCOMPARE(video->settings().online_code, QStringLiteral("http://www.youtube.com/watch?v=abc123XYZ_-"));
        } else if (auto *sound = dynamic_cast<const TmsrlDataSound *>(data)) {
            QCOMPARE(sound->settings().file.url(), server.url(QStringLiteral("tune.wav")));
        } else if (auto *movie = dynamic_cast<const TmsrlDataFlash *>(data)) {
            QCOMPARE(movie->file.url(), server.url(QStringLiteral("intro.swf")));
        }
    }
    found.sort();
    QStringList expected = kinds;
    expected.sort();
    QCOMPARE(found, expected);

    // Built as the publisher builds it; what the frame and the sound point at
    // put beside the pages.
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(project->modificationId());
    GenerationTarget target;
    target.project = project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());
    QFile hours(output + QStringLiteral("hours.html"));
    QVERIFY(hours.open(QIODevice::WriteOnly));
    hours.write("<!DOCTYPE html><body style='background:#fc6'>Open every day from 7 to 19</body>");
    hours.close();
    QVERIFY(TestTools::run(TestTools::python3(), {QStringLiteral("-c"), QString::fromLatin1(wavMaker),
                                                  output + QStringLiteral("tune.wav")}).exitCode == 0);

    const WebPageData *page = project->page(project->currentPageId(), true);
    QVERIFY(page);
    const QString address = server.url(page->htmlFileName(project->languages().languageCodes().value(0)));
    const QString frame = QStringLiteral("document.querySelector('iframe[name=\"%1\"]')").arg(frameElement);
    const BrowserRun::Run run = BrowserRun::drive(
        {QJsonObject{{"goto", address}},
         QJsonObject{{"waitFor", frame + " && " + frame + ".contentDocument && " + frame + ".contentDocument.body && "
                                 + frame + ".contentDocument.body.textContent.indexOf('Open every day') >= 0"},
                     {"timeout", 10000}},
         QJsonObject{{"eval", "JSON.stringify([document.getElementById('typed-code').textContent,"
                              " document.getElementsByName('anchor-contact').length,"
                              " document.getElementById('own-counter').textContent])"}},
         QJsonObject{{"waitFor", "document.querySelector('audio') && document.querySelector('audio').readyState >= 1"},
                     {"timeout", 10000}},
         QJsonObject{{"eval", "JSON.stringify(Array.from(document.querySelectorAll('a[href]')).map(function (a) {"
                              " return a.getAttribute('href'); }).filter(function (h) { return /youtube|swf/.test(h); }).sort())"}},
         QJsonObject{{"eval", "document.querySelectorAll('object, embed').length"}},
         QJsonObject{{"screenshot", QCoreApplication::applicationDirPath() + "/new-user-shots/media-browser.png"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int i = 0; i < 7; ++i)
        QVERIFY2(run.ok(i), qPrintable(QStringLiteral("step %1: %2 (%3)").arg(i).arg(run.error(i), address)));
    QCOMPARE(QJsonDocument::fromJson(run.value(2).toString().toUtf8()).array(),
             QJsonArray({"Typed code", 1, "1234 visits"}));
    QCOMPARE(QJsonDocument::fromJson(run.value(4).toString().toUtf8()).array(),
             QJsonArray({server.url(QStringLiteral("intro.swf")), "http://www.youtube.com/watch?v=abc123XYZ_-"}));
    QCOMPARE(run.value(5).toInt(), 0);
    const QStringList problems = run.errors();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TestNewUser)
#include "test_new_user.moc"
