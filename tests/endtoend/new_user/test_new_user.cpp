// A new user's road through the main window: the program starts on the
// site it makes, every component kind is inserted through "&Insertion",
// placed and resized, a text typed with a word in bold, a change undone and
// redone, the page saved. What the user made is then looked for where the
// user meets it again: in the saved page file, on the canvas of the program
// started anew on the same profile (a second process), in the preview the
// program builds and in the page it publishes (into a local folder), visited
// in headless Chromium. Then the media and embedded kinds the same way, each
// edited in its own sheet of the inspector.
// Pictures of the window, the restarted window and the browser are left in
// tests/bin/new-user-shots/.
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "app/services/ShellPublishing.h"
#include "app/sites/ProfileLock.h"
#include "app/sites/SiteOpening.h"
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
#include "components/text/RichTextWidget.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "components/video/InspectorVideo_general.h"
#include "components/video/TmsrlDataVideo.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "generation/build/PublicationRequest.h"
#include "generation/build/SiteBuild.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/account/PublicationSettings.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "publishing/publisher/Publisher.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QLockFile>
#include <QScopeGuard>
#include <QTextBlock>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The kinds a user inserts, as "&Insertion" names them.
const QStringList insertedKinds{"TmsrlDataImage",  "TmsrlDataText",         "TmsrlDataColorZone", "TmsrlDataButton",
                                "TmsrlDataDynMenu", "TmsrlDataSearchEngine", "TmsrlDataForm"};

const QString typedText = QStringLiteral("Fresh bread every morning");
const QString boldWord = QStringLiteral("bread");

// Set in the second process: the data folder it reopens and where it leaves
// the picture of its window.
const char *const reopenVariable = "PAVOLINE_NEW_USER_REOPEN";
const char *const reopenShotVariable = "PAVOLINE_NEW_USER_REOPEN_SHOT";

QString shotPath(const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/new-user-shots/");
    QDir().mkpath(folder);
    return folder + name;
}

// The program as it starts: its data in the given folder, the canvas page
// area, the site build and the English catalogues (the user reads the kinds'
// names in the menu).
void setUpProgram(const QString &dataFolder)
{
    ApplicationSettings::setCustomDataFolder(dataFolder);
    CanvasPageViewArea::install();
    installSiteBuild();
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

// What the canvas shows of each component: its kind, its id, its stored
// form, and for a text the words its laid-out document holds and those drawn
// in bold.
QJsonArray describeCanvas(WysiwygTmsrlScene *scene)
{
    QJsonArray components;
    for (WysiwygComponent *item : scene->componentItems()) {
        auto *data = dynamic_cast<TmsrlDataGeneric *>(item->componentData());
        if (!data)
            continue;
        QJsonObject entry{{"kind", data->className()},
                          {"unid", data->unid()},
                          {"stored", data->toXml(QStringLiteral("dump"), true)}};
        if (auto *text = qobject_cast<TmsrlModuleText *>(item->module())) {
            QJsonArray bold;
            for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    if (fragment.charFormat().fontWeight() >= QFont::Bold)
                        bold.append(fragment.text());
                }
            }
            entry.insert("words", text->document()->toPlainText());
            entry.insert("bold", bold);
        }
        components.append(entry);
    }
    return components;
}

// The second process: the program started anew on the profile the first one
// saved, its canvas described on the standard output as one line of JSON.
int describeReopenedCanvas()
{
    setUpProgram(qEnvironmentVariable(reopenVariable));
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
    ScriptedAnswerer answers;
    int result = 1;
    {
        MainWindow window;
        window.resize(1280, 800);
        window.show();
        QDeadlineTimer deadline(20000);
        while (!(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty())
               && !deadline.hasExpired())
            QTest::qWait(50);
        WebProject *project = window.project();
        auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
        if (project->hasOpenSite() && area) {
            QTest::qWait(500);
            window.grab().save(qEnvironmentVariable(reopenShotVariable));
            const QJsonObject report{{"page", project->currentPageId()},
                                     {"components", describeCanvas(area->canvas()->pageScene())}};
            QTextStream(stdout) << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
            result = 0;
        }
    }
    ShellDialogs::install(nullptr);
    return result;
}

// Starts the test program again as the program restarted on the data
// folder; its description of the canvas, or an empty object.
QJsonObject reopenInAnotherProcess(const QString &dataFolder, const QString &shot)
{
    // One editor per profile and per site: this program lets its profile and
    // its site go while the other one opens them, as a program that quits
    // would, and takes them back afterwards.
    MainWindow *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        window = window ? window : qobject_cast<MainWindow *>(widget);
    WebProject *project = window ? window->project() : nullptr;
    const QString siteFolder = project ? SiteOpening::siteFolderOf(project->context().folder()) : QString();
    const QString login = window ? window->selection().login() : QString();
    if (window)
        window->holdProfileLock(nullptr);
    if (project)
        project->holdSiteLock(nullptr);
    const auto takeBack = qScopeGuard([project, siteFolder, window, login] {
        if (window)
            window->holdProfileLock(ProfileLock::takeQuietly(login));
        if (project)
            project->holdSiteLock(SiteOpening::lock(siteFolder, nullptr));
    });
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(reopenVariable), dataFolder);
    environment.insert(QString::fromLatin1(reopenShotVariable), shot);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << "restarted program failed:" << process.readAllStandardError().right(2000);
        return QJsonObject();
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.value(lines.size() - 1)).object();
}

QJsonObject componentOfKind(const QJsonObject &canvas, const QString &kind)
{
    for (const QJsonValue &value : canvas.value("components").toArray()) {
        if (value.toObject().value("kind").toString() == kind)
            return value.toObject();
    }
    return QJsonObject();
}

// The publisher as the publishing dialog runs it, without the dialog: what
// the main window's preview and publish commands hand over is built (and,
// for a publication, sent into the local folder of the account).
class FolderPublishing : public ShellPublishing
{
public:
    int runs = 0;
    bool ok = false;
    QString error;
    QString output;

    void publish(QWidget *, PublicationRequestData &data, const std::function<void()> &) override
    {
        PublicationRequest request;
        data.fill(request);
        Publisher publisher(nullptr, &request);
        publisher.doTraitment_1();
        // A preview is built only: it has no transfer status.
        ok = publisher.doTraitment_2()
             && (request.preview || publisher.status() == Publisher::Success
                 || publisher.status() == Publisher::NothingToUpdate);
        error = QStringLiteral("status %1: %2").arg(int(publisher.status())).arg(publisher.errorMessage());
        output = request.workPath;
        data.extra = request.remoteRoot;
        ++runs;
    }
    void manageWebSpace(QWidget *, const PublicationProfile &, const WebSiteEntry &, const QString &) override {}
    void redirectToSite(const WebSiteEntry &, const PublicationProfile &, QWidget *) override {}
};

// The user's account set to publish into a local folder, as the profile's
// publication settings set it.
void publishInto(MainWindow &window, const QString &folder)
{
    QVERIFY(window.project());
    std::shared_ptr<UserSettings> user = window.project()->userSettings();
    QVERIFY(user);
    PublicationSettings &account = user->publicationSettings();
    account.setHostCode(QStringLiteral("custom"));
    account.setPublicationType(1);
    account.setLocalPath(folder);
    UserWebSite &selection = window.selection();
    const int site = selection.siteIndex();
    QVERIFY(selection.assign(selection.login(), PublicationProfile::of(user.get())));
    QVERIFY(selection.selectSite(site < 0 ? 0 : site));
}

// Runs a command of the "Web site" menu and waits for the publisher's run.
bool runPublication(QAction *action, FolderPublishing *publishing)
{
    const int before = publishing->runs;
    action->trigger();
    QDeadlineTimer deadline(120000);
    while (publishing->runs == before && !deadline.hasExpired())
        QTest::qWait(50);
    return publishing->runs > before && publishing->ok;
}

// The first file of that name under the folder.
QString findFile(const QString &folder, const QString &name)
{
    QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// The typed words as the browser shows them, and the weights of the elements
// that hold the bold word alone.
const char *const typedTextProbe = R"(JSON.stringify([document.body.innerText.indexOf(%1) >= 0,
  Array.from(document.querySelectorAll('body *')).filter(function (e) {
    return e.children.length == 0 && e.textContent.trim() == %2; }).map(function (e) {
    return getComputedStyle(e).fontWeight; })]))";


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


// One property of a kind as the user sets it in the kind's sheet: a text
// typed into a field (or an entry chosen in a box), and what of it the saved
// form, the built page and the browser show.
struct SheetEdit
{
    QString sheet;
    QString field;
    QString value;
    QString stored;
    QString shown;
};

const QMap<QString, SheetEdit> sheetEdits{
    {"TmsrlDataImage", {"InspectorImage_general", "edit_tooltip", "Our oven at dawn", "Our oven at dawn", "Our oven at dawn"}},
    {"TmsrlDataButton", {"InspectorButton_text", "edit_button_label", "Order now", "Order now", "Order now"}},
    {"TmsrlDataSearchEngine", {"InspectorButton_text", "edit_button_label", "Find a loaf", "Find a loaf", "Find a loaf"}},
    {"TmsrlDataDynMenu", {"InspectorDynMenu_general", "editLabelMenu", "Our breads", "Our breads", "Our breads"}},
    {"TmsrlDataForm", {"InspectorForm_general", "edit_current_label", "Your name", "Your name", "Your name"}},
    // The border's width is drawn by the page's script: the build's call
    // names it.
    {"TmsrlDataColorZone", {"InspectorBackground", "cb_border_size", "4", "<border_size val=\"4\"/>", ",4,'#"}},
};

// Shows the sheet by its button in the inspector and sets the edit in its
// field; false when the sheet or the field cannot be found.
bool editInSheet(WysiwygInspector *inspector, const SheetEdit &edit)
{
    QToolButton *button = inspector->sheetButton(edit.sheet);
    if (!button)
        return false;
    button->click();
    QTest::qWait(100);
    QWidget *sheet = inspector->sheet(edit.sheet);
    if (!sheet || inspector->currentSheet() != sheet)
        return false;
    if (auto *tree = sheet->findChild<QTreeWidget *>()) {
        // The menu's first entry (under the tree's root), chosen in its tree.
        QTreeWidgetItem *entry = tree->topLevelItem(0);
        if (entry && entry->childCount() > 0)
            entry = entry->child(0);
        if (entry)
            tree->setCurrentItem(entry);
        QCoreApplication::processEvents();
    }
    if (auto *box = sheet->findChild<QComboBox *>(edit.field))
        return choose(box, edit.value.toInt());
    auto *line = sheet->findChild<QLineEdit *>(edit.field);
    if (!line || !line->isEnabled())
        return false;
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, edit.value);
    QCoreApplication::processEvents();
    return true;
}

// The edited values the browser shows: those of the values that the page's
// text, an element's title or alternative text, or one of its scripts holds.
const char *const editedValuesProbe = R"(JSON.stringify(%1.filter(function (v) {
  return document.body.innerText.replace(/\u00a0/g, ' ').indexOf(v) >= 0
    || Array.from(document.querySelectorAll('[title],[alt]')).some(function (e) { return e.title == v || e.alt == v; })
    || Array.from(document.scripts).some(function (e) { return e.textContent.indexOf(v) >= 0; }); })))";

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
    setUpProgram(m_data.path());
}

void TestNewUser::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
}

void TestNewUser::insertEditSaveBuildAndBrowse()
{
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window.project();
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
        if (sheetEdits.contains(kind)) {
            const int steps = scene->undoStack()->count();
            QVERIFY2(editInSheet(view->inspector(), sheetEdits.value(kind)), qPrintable(kind));
            QVERIFY2(scene->undoStack()->count() > steps, qPrintable(kind + ": the sheet recorded nothing"));
        }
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
            QTest::keyClicks(editor, typedText);
            // The second word selected from the keyboard and made bold
            // with the toolbar's button.
            QTest::keyClick(editor, Qt::Key_Home);
            for (int i = 0; i < typedText.indexOf(boldWord); ++i)
                QTest::keyClick(editor, Qt::Key_Right);
            for (int i = 0; i < boldWord.size(); ++i)
                QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
            QCOMPARE(editor->textCursor().selectedText(), boldWord);
            auto *module = qobject_cast<TmsrlModuleText *>(item->module());
            QVERIFY(module && module->toolbar());
            QAction *bold = module->toolbar()->boldAction();
            QToolButton *boldButton = nullptr;
            for (QToolButton *button : module->toolbar()->findChildren<QToolButton *>()) {
                if (button->defaultAction() == bold)
                    boldButton = button;
            }
            if (boldButton && boldButton->isVisible())
                QTest::mouseClick(boldButton, Qt::LeftButton);
            else
                bold->trigger();
            QVERIFY(editor->textCursor().charFormat().fontWeight() >= QFont::Bold);
            item->setEditMode(false);
        }
        ++row;
    }

    // A move undone and done again, the keyboard back on the canvas (an
    // undo in a sheet's field undoes the typing in it).
    QApplication::setActiveWindow(&window);
    view->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), view);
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
    window.grab().save(shotPath(QStringLiteral("window.png")));
    QString textUnid;
    for (WysiwygComponent *item : scene->componentItems()) {
        if (auto *text = dynamic_cast<TmsrlDataText *>(item->componentData()))
            textUnid = text->unid();
    }
    QVERIFY(!textUnid.isEmpty());

    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
    QVERIFY(!window.form().actionSave_page->isEnabled());
    QCOMPARE(answers.unanswered(), 0);

    // The page file: every kind, the last one where it was left, the text
    // with its words, its bold run and the id it had on the canvas.
    const WebPageData *page = project->page(project->currentPageId(), true);
    QVERIFY(page);
    QFile pageFile(page->filePath());
    QVERIFY(pageFile.open(QIODevice::ReadOnly));
    QDomDocument pageDocument;
    QVERIFY(pageDocument.setContent(&pageFile));
    QStringList stored;
    QStringList storedTexts;
    QString storedTextUnid;
    const QDomNodeList objects = pageDocument.elementsByTagName(QStringLiteral("OBJECT"));
    for (int i = 0; i < objects.size(); ++i) {
        const QDomElement object = objects.at(i).toElement();
        const QString kind = object.attribute(QStringLiteral("type"));
        if (!insertedKinds.contains(kind))
            continue;
        stored << kind;
        if (kind == QLatin1String("TmsrlDataText")) {
            storedTextUnid = object.firstChildElement(QStringLiteral("unid")).attribute(QStringLiteral("val"));
            const QDomNodeList texts = object.elementsByTagName(QStringLiteral("text"));
            for (int t = 0; t < texts.size(); ++t)
                storedTexts << texts.at(t).toElement().attribute(QStringLiteral("val"));
        }
        if (sheetEdits.contains(kind)) {
            QString text;
            QTextStream stream(&text);
            object.save(stream, 0);
            QVERIFY2(text.contains(sheetEdits.value(kind).stored), qPrintable(kind + ": " + text.left(3000)));
        }
        if (kind == insertedKinds.last()) {
            const QDomElement pos = object.firstChildElement(QStringLiteral("geometry")).firstChildElement(QStringLiteral("pos"));
            QCOMPARE(QPoint(pos.attribute("x").toInt(), pos.attribute("y").toInt()), QPoint(300, 420));
        }
    }
    stored.sort();
    QStringList expected = insertedKinds;
    expected.sort();
    QCOMPARE(stored, expected);
    QCOMPARE(storedTextUnid, textUnid);
    QCOMPARE(storedTexts.size(), 1);
    const QString storedText = storedTexts.first();
    // Each run opens with a tag of its format; "b=1" is bold.
    const QRegularExpression boldRun(QStringLiteral("Fresh <[^>]* b=1 [^>]*>bread<[^>]* b=0 [^>]*> every morning$"));
    QVERIFY2(boldRun.match(storedText).hasMatch(), qPrintable(storedText));

    // The program started anew on the same profile shows the words, the
    // bold word and the same text.
    const QJsonObject reopened = reopenInAnotherProcess(m_data.path(), shotPath(QStringLiteral("restart.png")));
    QCOMPARE(reopened.value("page").toString(), project->currentPageId());
    QStringList reopenedKinds;
    for (const QJsonValue &value : reopened.value("components").toArray())
        reopenedKinds << value.toObject().value("kind").toString();
    reopenedKinds.sort();
    QCOMPARE(reopenedKinds, expected);
    const QJsonObject reopenedText = componentOfKind(reopened, QStringLiteral("TmsrlDataText"));
    QCOMPARE(reopenedText.value("words").toString(), typedText);
    QCOMPARE(reopenedText.value("bold").toArray(), QJsonArray{boldWord});
    QCOMPARE(reopenedText.value("unid").toString(), textUnid);
    for (auto it = sheetEdits.cbegin(); it != sheetEdits.cend(); ++it) {
        const QString shown = componentOfKind(reopened, it.key()).value("stored").toString();
        QVERIFY2(shown.contains(it->stored), qPrintable(it.key() + ": " + shown.left(3000)));
    }

    // The preview the program builds.
    auto publishing = std::make_unique<FolderPublishing>();
    FolderPublishing *publisher = publishing.get();
    ShellPublishing::install(std::move(publishing));
    const QString language = project->languages().languageCodes().value(0);
    QVERIFY2(runPublication(window.form().actionTest_website, publisher), qPrintable(publisher->error));
    QFile preview(findFile(publisher->output, page->htmlFileName(language)));
    QVERIFY2(preview.open(QIODevice::ReadOnly), qPrintable(publisher->output + page->htmlFileName(language)));
    const QString previewHtml = QString::fromUtf8(preview.readAll());
    const QRegularExpression previewBold(QStringLiteral(
        ">Fresh </span><span style=\"[^\"]*font-weight:bold;[^\"]*\"\\s*>bread</span><span[^>]*> every morning<"));
    QVERIFY2(previewBold.match(previewHtml).hasMatch(), qPrintable(previewHtml.mid(previewHtml.indexOf("Fresh") - 200, 600)));
    // The words typed are the preview's search words: what the page keeps of
    // its words after its save reaches the site's search index.
    QFile searchIndex(findFile(publisher->output, QStringLiteral("pv_search_index_*.js")));
    QVERIFY2(searchIndex.open(QIODevice::ReadOnly), qPrintable(publisher->output));
    const QString indexed = QString::fromUtf8(searchIndex.readAll());
    for (const QString &word : typedText.toLower().split(QLatin1Char(' ')))
        QVERIFY2(indexed.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))),
                 qPrintable(word + QStringLiteral(" in ") + indexed.left(2000)));
    // Labels keep their words together with no-break spaces.
    const QString previewWords = QString(previewHtml)
                                     .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
                                     .replace(QStringLiteral("&#160;"), QStringLiteral(" "))
                                     .replace(QChar(0xa0), QLatin1Char(' '));
    for (auto it = sheetEdits.cbegin(); it != sheetEdits.cend(); ++it) {
        const QString unid = componentOfKind(reopened, it.key()).value("unid").toString();
        QVERIFY2(previewWords.contains(it->shown),
                 qPrintable(it.key() + ": " + previewHtml.mid(previewHtml.indexOf(unid) - 100, 1500)));
    }

    // Published into a local folder, then visited.
    QTemporaryDir published;
    publishInto(window, published.path());
    QVERIFY2(runPublication(window.form().actionPublish_Website, publisher), qPrintable(publisher->error));
    ShellPublishing::install(nullptr);
    const QString publishedPage = findFile(published.path(), page->htmlFileName(language));
    QVERIFY2(!publishedPage.isEmpty(), qPrintable(published.path()));

    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    RuntimeSite::PhpServer server(QFileInfo(publishedPage).absolutePath());
    QVERIFY(server.isRunning());
    QStringList ids;
    for (WysiwygComponent *item : scene->componentItems()) {
        if (auto *data = dynamic_cast<TmsrlDataGeneric *>(item->componentData()))
            ids << data->htmlId();
    }
    const QString address = server.url(page->htmlFileName(language));
    QStringList shownValues;
    for (const SheetEdit &edit : sheetEdits)
        shownValues << edit.shown;
    const auto quoted = [](const QString &text) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    };
    const BrowserRun::Run run = BrowserRun::drive(
        {QJsonObject{{"goto", address}},
         QJsonObject{{"eval", "document.documentElement.getAttribute('data-pv-drawn')"}},
         QJsonObject{{"eval", QStringLiteral("%1.filter(function(id){var e=document.getElementById(id);"
                                             "return !e||e.getBoundingClientRect().width<=0}).join(' ')")
                                  .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)))}},
         QJsonObject{{"eval", QString::fromLatin1(typedTextProbe).arg(quoted(typedText), quoted(boldWord))}},
         QJsonObject{{"eval", QString::fromLatin1(editedValuesProbe).arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(shownValues)).toJson(QJsonDocument::Compact)))}},
         QJsonObject{{"screenshot", shotPath(QStringLiteral("browser.png"))}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(0), qPrintable(run.error(0) + " " + address));
    QCOMPARE(run.value(1).toString(), QStringLiteral("1"));
    QCOMPARE(run.value(2).toString(), QString());
    const QJsonArray shown = QJsonDocument::fromJson(run.value(3).toString().toUtf8()).array();
    QVERIFY2(shown.at(0).toBool(), qPrintable(run.value(3).toString()));
    QVERIFY2(!shown.at(1).toArray().isEmpty(), qPrintable(run.value(3).toString()));
    for (const QJsonValue &weight : shown.at(1).toArray())
        QVERIFY2(weight.toString().toInt() >= 700, qPrintable(run.value(3).toString()));
    QCOMPARE(run.value(4).toString(),
             QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(shownValues)).toJson(QJsonDocument::Compact)));
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}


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
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window.project();
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();

    // The folder the site is published into and the server it will be
    // visited on, started now: the sound and the frame are given addresses
    // on it.
    QTemporaryDir published;
    const QString output = published.path() + QLatin1Char('/');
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
    window.grab().save(shotPath(QStringLiteral("media-window.png")));

    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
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

    // What each sheet set, in the stored form of each kind, on the canvas of
    // the program started anew; and in the preview it builds.
    const QMap<QString, QString> edited{
        {"TmsrlDataFrame", "Opening hours"},
        {"TmsrlDataHtml", "typed-code"},
        {"TmsrlDataAnchor", "\"contact\""},
        {"TmsrlDataCounter", "own-counter"},
        {"TmsrlDataVideo", "abc123XYZ_-"},
        {"TmsrlDataSound", server.url(QStringLiteral("tune.wav"))},
        {"TmsrlDataFlash", server.url(QStringLiteral("intro.swf"))}};
    const QJsonObject reopened = reopenInAnotherProcess(m_data.path(), shotPath(QStringLiteral("media-restart.png")));
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        const QString shown = componentOfKind(reopened, it.key()).value("stored").toString();
        QVERIFY2(shown.contains(it.value()), qPrintable(it.key() + ": " + shown));
    }

    auto publishing = std::make_unique<FolderPublishing>();
    FolderPublishing *publisher = publishing.get();
    ShellPublishing::install(std::move(publishing));
    const WebPageData *page = project->page(project->currentPageId(), true);
    QVERIFY(page);
    const QString pageName = page->htmlFileName(project->languages().languageCodes().value(0));
    QVERIFY2(runPublication(window.form().actionTest_website, publisher), qPrintable(publisher->error));
    QFile preview(findFile(publisher->output, pageName));
    QVERIFY(preview.open(QIODevice::ReadOnly));
    const QString previewHtml = QString::fromUtf8(preview.readAll());
    for (const QString &value : {QStringLiteral("typed-code"), QStringLiteral("own-counter"), QStringLiteral("anchor-contact"),
                                 QStringLiteral("abc123XYZ_-"), QStringLiteral("tune.wav"), QStringLiteral("intro.swf")})
        QVERIFY2(previewHtml.contains(value), qPrintable(value));

    // Published into the server's folder; what the frame and the sound point
    // at put beside the pages.
    publishInto(window, published.path());
    QVERIFY2(runPublication(window.form().actionPublish_Website, publisher), qPrintable(publisher->error));
    ShellPublishing::install(nullptr);
    const QString publishedPage = findFile(output, pageName);
    QVERIFY2(!publishedPage.isEmpty(), qPrintable(output + pageName));
    QFile hours(output + QStringLiteral("hours.html"));
    QVERIFY(hours.open(QIODevice::WriteOnly));
    hours.write("<!DOCTYPE html><body style='background:#fc6'>Open every day from 7 to 19</body>");
    hours.close();
    QVERIFY(TestTools::run(TestTools::python3(), {QStringLiteral("-c"), QString::fromLatin1(wavMaker),
                                                  output + QStringLiteral("tune.wav")}).exitCode == 0);

    const QString address = server.url(QDir(output).relativeFilePath(publishedPage));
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
         QJsonObject{{"screenshot", shotPath(QStringLiteral("media-browser.png"))}}});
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(reopenVariable))
        return describeReopenedCanvas();
    TestNewUser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_new_user.moc"
