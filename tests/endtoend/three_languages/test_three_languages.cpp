// A three-language site as a newcomer makes it, through the main window with
// the canvas: the "Shop" model (English and French) chosen in the new-site
// chooser, German added in the site properties (its texts started as a copy,
// the answer Enter gives), then Spanish, whose texts the user chose to type
// (left empty), the theme's button colour changed in the theme editor, a page
// added with "+" and a form inserted on it, the site published into a folder
// and visited in Chromium. Every page in every language has a title, a filled
// menu leading to the new page and a cart button; the form is labelled in
// each language (Spanish, with no texts of its own and no catalogue, in
// English), and the build log names what Spanish lacks; the cart window's
// buttons carry the theme's colour. The model's language switch offers the
// languages added, each named in itself and in no page's place, and every
// page of every language is reached from the home page by its links.
// Screenshots of the windows with
// PAVOLINE_SCREENSHOTS.
#include "BrowserRun.h"
#include "FolderAccount.h"
#include "GeneratedSiteChecks.h"
#include "ModelChoice.h"
#include "NewcomerDialogs.h"
#include "NewcomerWindow.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/themeeditor/WebThemeEditor.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "generation/build/SiteBuild.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "publishing/publisher/UIPublisher.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/lists/LanguageStartDialog.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using BrowserRun::Run;

namespace {

const QString login = QStringLiteral("baker");
// The button colour the user picks in the theme editor.
const QColor buttonColour(31, 122, 58);

// The newcomer's answers, but the model is chosen in the program's chooser
// and the site properties are the program's own window.
class ThreeLanguageDialogs : public NewcomerDialogs
{
public:
    ThreeLanguageDialogs()
        : NewcomerDialogs(login)
    {
    }
    QString chooseModelSite(QWidget *parent, const QString &title, WebProject *, int) override
    {
        WebSiteChooserDlg dialog(parent, title);
        return ModalSeam::exec(&dialog) == QDialog::Accepted ? dialog.selectedPath() : QString();
    }
    bool editSiteProperties(QWidget *parent, const QString &tab, ProjectGeneralSettings &settings,
                            ProjectLanguages &languages, const QString &currentLanguage) override
    {
        WebSitePropertiesDlg dialog(parent, tab, settings, languages, currentLanguage);
        if (ModalSeam::exec(&dialog, QStringLiteral("WebSitePropertiesDlg")) != QDialog::Accepted)
            return false;
        settings = dialog.generalSettings();
        languages = dialog.languages();
        return true;
    }
};

QString screenshots()
{
    return qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
}

// What a user pressing Enter answers: a message's default button, a
// dialog's default button (the dialog shown, the key pressed in it).
ModalAnswer pressEnter(const ModalQuestion &question, const QString &shot = QString())
{
    if (question.kind == ModalQuestion::Message || !question.dialog) {
        if (question.dialog && !shot.isEmpty() && !screenshots().isEmpty()) {
            question.dialog->show();
            (void)QTest::qWaitForWindowExposed(question.dialog); // only for the screenshot
            QTest::qWait(300);
            question.dialog->grab().save(screenshots() + QLatin1Char('/') + shot + QStringLiteral(".png"));
        }
        return ModalAnswer{question.defaultButton, {}, {}};
    }
    QDialog *dialog = question.dialog;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return ModalAnswer{QDialog::Rejected, {}, {}};
    if (!shot.isEmpty() && !screenshots().isEmpty()) {
        QTest::qWait(300);
        dialog->grab().save(screenshots() + QLatin1Char('/') + shot + QStringLiteral(".png"));
    }
    QTest::keyClick(dialog, Qt::Key_Return);
    // The dialog's answer is read whether or not it has gone yet.
    (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000);
    return ModalAnswer{dialog->result(), {}, {}};
}

void grabWindow(QWidget *window, const QString &name)
{
    if (screenshots().isEmpty() || !window)
        return;
    QTest::qWait(500);
    window->grab().save(screenshots() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestThreeLanguages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void newcomerPublishesThreeLanguages();

private:
    void chooseShopModel();
    void addLanguage(const QString &code, bool copy);
    void changeButtonColour();
    QString addPageWithForm();
    QString publish();

    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

void TestThreeLanguages::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    QVERIFY(m_home.isValid());
    // The program's publisher and windows; the profile is a newcomer's, whose
    // first start makes the first site from the empty model.
    NewcomerWindow::installProgram(m_home.path(), std::make_unique<ThreeLanguageDialogs>());
    m_window = NewcomerWindow::start(QSize(1400, 900));
    QVERIFY(m_window);
}

void TestThreeLanguages::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
}

void TestThreeLanguages::chooseShopModel()
{
    ScriptedAnswerer answers;
    answers.push([](const ModalQuestion &question) { return chooseModel(question, QStringLiteral("shop")); });
    // Enter at the question: the site chosen replaces the current one.
    answers.push([](const ModalQuestion &question) { return ModalAnswer{question.defaultButton, {}, {}}; });
    m_window->newProject();
    QCOMPARE(answers.unanswered(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             30000);
    QCOMPARE(m_window->project()->languages().languageCodes(), QStringList({"en", "fr"}));
}

// Site properties, Languages, "+", the language; OK; the new language's
// texts start as the dialog offers first (Enter), or, for a user who will
// type them, as nothing (the last choice, then Enter).
void TestThreeLanguages::addLanguage(const QString &code, bool copy)
{
    const QStringList before = m_window->project()->languages().languageCodes();
    ScriptedAnswerer answers;
    QString offered;
    answers.push([code](const ModalQuestion &question) {
        auto *dialog = qobject_cast<WebSitePropertiesDlg *>(question.dialog);
        if (!dialog)
            return ModalAnswer{};
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog); // offscreen, the dialog is used all the same
        dialog->onAddLang();
        grabWindow(dialog, QStringLiteral("site-properties-languages-") + code);
        dialog->accept();
        return ModalAnswer{dialog->result(), {}, {}};
    });
    answers.push([code](const ModalQuestion &question) {
        auto *chooser = qobject_cast<LangageChooserDlg *>(question.dialog);
        if (!chooser)
            return ModalAnswer{};
        for (int row = 0; row < chooser->list()->count(); ++row)
            if (chooser->list()->item(row)->data(Qt::UserRole).toString() == code)
                chooser->list()->setCurrentRow(row);
        chooser->accept();
        return ModalAnswer{chooser->result(), {}, {}};
    });
    answers.push([&offered, code, copy](const ModalQuestion &question) {
        if (auto *start = qobject_cast<LanguageStartDialog *>(question.dialog)) {
            offered = start->sourceBox()->currentText();
            if (!copy)
                start->sourceBox()->setCurrentIndex(start->sourceBox()->count() - 1);
        }
        return pressEnter(question, QStringLiteral("language-start-") + code);
    });
    m_window->form().actionSite_properties->trigger();
    QCOMPARE(answers.unanswered(), 0);
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(offered, QStringLiteral("English"));
    QCOMPARE(m_window->project()->languages().languageCodes(), before + QStringList{code});
}

void TestThreeLanguages::changeButtonColour()
{
    ScriptedAnswerer answers;
    answers.push([](const ModalQuestion &question) {
        auto *editor = qobject_cast<WebThemeEditor *>(question.dialog);
        if (!editor)
            return ModalAnswer{};
        editor->show();
        (void)QTest::qWaitForWindowExposed(editor); // offscreen, the editor is used all the same
        auto *picker = editor->findChild<PickerColorWidget *>(QStringLiteral("ccpButtonBackgroundColor"));
        if (!picker)
            return ModalAnswer{};
        picker->setColor(buttonColour);
        grabWindow(editor, QStringLiteral("theme-editor"));
        return pressEnter(question);
    });
    m_window->form().actionThemeEditor->trigger();
    QCOMPARE(answers.unanswered(), 0);
    QCOMPARE(answers.pending(), 0);
}

// "+" in the pages panel, then a form from the insertion menu; saved.
QString TestThreeLanguages::addPageWithForm()
{
    WebProject *project = m_window->project();
    const QStringList before = project->pageIds(WebProject::Pages);
    {
        ScriptedAnswerer answers;
        for (int i = 0; i < 4; ++i)
            answers.push([](const ModalQuestion &question) { return pressEnter(question); });
        m_window->form().page_panel->newPage();
        QTest::qWait(200);
        if (answers.unanswered() != 0)
            return QString();
    }
    QStringList added = project->pageIds(WebProject::Pages);
    for (const QString &id : before)
        added.removeAll(id);
    if (added.size() != 1)
        return QString();
    const QString id = added.first();
    if (project->currentPageId() != id)
        return QString();
    QAction *insertForm = nullptr;
    for (QAction *action : m_window->form().menuInsertion->actions())
        if (action->data().toString() == QLatin1String("TmsrlDataForm"))
            insertForm = action;
    if (!insertForm)
        return QString();
    insertForm->trigger();
    QTest::qWait(500);
    grabWindow(m_window.get(), QStringLiteral("new-page-with-form"));
    ScriptedAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push([](const ModalQuestion &question) { return pressEnter(question); });
    m_window->form().actionSave_page->trigger();
    return id;
}

// Published into a folder through the main window; the build log.
QString TestThreeLanguages::publish()
{
    const QString target = m_home.path() + QStringLiteral("/published");
    if (!FolderAccount::publishInto(login, target, m_window.get()))
        return QString();
    QString log;
    ScriptedAnswerer answers;
    answers.push([&log](const ModalQuestion &question) {
        auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
        if (!publisher)
            return ModalAnswer{};
        if (!QTest::qWaitFor([publisher] { return publisher->isFinished(); }, 120000))
            QTest::qFail("the publication did not end within 120 s", __FILE__, __LINE__);
        log = publisher->console()->toPlainText();
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    m_window->webSynchronization();
    if (!QTest::qWaitFor([&answers] { return answers.pending() == 0; }, 130000))
        return QString();
    return log;
}

void TestThreeLanguages::newcomerPublishesThreeLanguages()
{
    chooseShopModel();
    addLanguage(QStringLiteral("de"), true);
    addLanguage(QStringLiteral("es"), false);
    changeButtonColour();
    const QString newPage = addPageWithForm();
    QVERIFY2(!newPage.isEmpty(), "no page with a form was added");
    WebProject *project = m_window->project();

    // The new page is built on the site's master page: its header and menu
    // are there on the canvas, and say where they belong.
    const WebPageData *made = project->page(newPage, true);
    QVERIFY(made);
    QVERIFY2(made->hasTemplate(), "the new page has no master page");
    // A 1920 by 1080 screen at 150 % gives the window 1280 by 720: the
    // pages panel still lists every page.
    {
        const QSize size = m_window->size();
        m_window->resize(1280, 720);
        auto *tree = m_window->form().page_panel->findChild<ResourcesPagesTreeView *>(QStringLiteral("pages_tree"));
        QVERIFY(tree);
        const auto hiddenRows = [tree] {
            QStringList hidden;
            for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
                if (!tree->viewport()->rect().contains(tree->visualRect(row)))
                    hidden << row.data().toString();
            return hidden;
        };
        QTRY_VERIFY2(hiddenRows().isEmpty(), qPrintable(hiddenRows().join(QStringLiteral(", "))));
        grabWindow(m_window.get(), QStringLiteral("window-1280x720"));
        m_window->resize(size);
    }
    {
        auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
        QVERIFY(area);
        WysiwygTamsorelView *view = area->canvas();
        WysiwygComponent *inherited = nullptr;
        for (WysiwygComponent *item : view->pageScene()->componentItems())
            if (!item->isEditable() && item->isVisible() && !inherited)
                inherited = item;
        QVERIFY2(inherited, "the master page's components are not on the new page");
        QString told;
        ScriptedAnswerer answers;
        answers.push([&told](const ModalQuestion &question) {
            told = question.text + QLatin1Char(' ') + question.informativeText;
            return pressEnter(question, QStringLiteral("master-page-content"));
        });
        view->scene()->clearSelection();
        const QPoint at = view->mapFromScene(inherited->sceneBoundingRect().center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QVERIFY2(told.contains(QLatin1String("master page")), qPrintable(told));
        QCOMPARE(answers.unanswered(), 0);
    }

    const QString log = publish();
    QVERIFY2(!log.isEmpty(), "no publication");
    // German started as a copy of English: nothing left untranslated. What
    // Spanish lacks is named, and published in English.
    QVERIFY2(!log.contains(QLatin1String("not translated into German")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("not translated into Spanish, published in English")), qPrintable(log));

    const QFileInfo homeFile(m_window->selection().profile().localRootFilePath(m_window->selection().site()));
    const QString root = homeFile.absolutePath() + QLatin1Char('/');
    RuntimeSite::PhpServer server(root);
    QVERIFY(server.isRunning());

    struct Visit
    {
        QString page;
        QString language;
        int step;
    };
    QList<Visit> visits;
    QJsonArray steps;
    const QStringList languages{QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es")};
    const QStringList pageIds = project->pageIds(WebProject::Pages);
    const QString newPageFile = project->page(newPage, true)->htmlFileName(QStringLiteral("de"));

    // The master page's switch offers the four languages in every language,
    // and the new page's menu entry went to the menu, not to the switch.
    {
        const WebPageData *home = project->page(project->context().homePageId(), true);
        QVERIFY(home && home->hasTemplate());
        WebPageData *master = project->page(home->pageProperties().templateName(), true);
        QVERIFY(master);
        int switches = 0;
        for (TmsrlDataGeneric *component : master->components()) {
            auto *menu = dynamic_cast<TmsrlDataDynMenu *>(component);
            if (!menu || !menu->isLanguageSwitch())
                continue;
            ++switches;
            for (const QString &language : languages) {
                QStringList labels;
                for (const DynMenuItem &item : menu->languageData(language)->items())
                    labels << item.label();
                QCOMPARE(labels, QStringList({"English", "Français", "Deutsch", "Español"}));
                QCOMPARE(menu->languageData(language)->indexVisibleTopMenu(), 3);
            }
        }
        QCOMPARE(switches, 1);
    }
    QVERIFY2(!log.contains(QLatin1String("No page links to")), qPrintable(log));
    QStringList published;
    for (const QString &id : pageIds)
        for (const QString &language : languages)
            published << project->page(id, true)->htmlFileName(language);
    QCOMPARE(GeneratedSiteChecks::unreachablePages(root, QStringLiteral("index.html"), published), QStringList());
    for (const QString &id : pageIds) {
        const WebPageData *page = project->page(id, true);
        QVERIFY(page);
        for (const QString &language : languages) {
            steps.append(QJsonObject{{"goto", server.url(page->htmlFileName(language))}});
            steps.append(QJsonObject{{"sleep", 300}});
            if (id == newPage || id == project->context().homePageId())
                steps.append(QJsonObject{{"screenshot", m_home.path() + "/" + id + "-" + language + ".png"}});
            visits.append(Visit{id, language, int(steps.size())});
            // The title; the menu's entries (every one with a word); the
            // link to the new page of this language; the cart button's
            // words; the form's words.
            steps.append(QJsonObject{{"eval", "document.title"}});
            steps.append(QJsonObject{
                {"eval", "JSON.stringify(Array.from(document.querySelectorAll('td > a[href]')).map(function(a)"
                         "{return a.textContent.replace(/\\u00a0/g,' ').trim()}))"}});
            steps.append(QJsonObject{
                {"eval", QStringLiteral("Array.from(document.querySelectorAll('td > a[href]')).filter(function(a){"
                                        "return a.getAttribute('href').split('/').pop()==='%1'}).length")
                             .arg(project->page(newPage, true)->htmlFileName(language))}});
            steps.append(QJsonObject{
                {"eval", "(function(){var e=Array.from(document.querySelectorAll('body *')).filter(function(e){"
                         "return e.children.length==0&&/\\(\\s*0\\s*\\)/.test(e.textContent)})[0];"
                         "return e?e.textContent.trim():''})()"}});
            steps.append(QJsonObject{
                {"eval", "Array.from(document.forms).map(function(f){return f.innerText.replace(/\\s+/g,' ').trim()"
                         "+'|'+Array.from(f.querySelectorAll('input[type=submit],input[type=reset],button'))"
                         ".map(function(b){return b.value||b.textContent}).join(',')}).join('#')"}});
        }
    }
    // The cart window of the German home page: its buttons in the theme's colour.
    const WebPageData *home = project->page(project->context().homePageId(), true);
    QVERIFY(home);
    steps.append(QJsonObject{{"goto", server.url(home->htmlFileName(QStringLiteral("de")))}});
    steps.append(QJsonObject{{"eval", "(function(){var e=Array.from(document.querySelectorAll('body *')).filter(function(e){"
                                      "return e.children.length==0&&/\\(\\s*0\\s*\\)/.test(e.textContent)})[0];"
                                      "if(!e)return '';e.setAttribute('data-pv-test','cart');return e.textContent.trim()})()"}});
    const int cartStep = int(steps.size()) - 1;
    steps.append(QJsonObject{{"click", "[data-pv-test='cart']"}});
    const int openedStep = int(steps.size());
    steps.append(QJsonObject{{"waitFor", "!!document.getElementById('pv-emarket-dialog')"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"screenshot", m_home.path() + "/cart-de.png"}});
    const int coloursStep = int(steps.size());
    steps.append(QJsonObject{{"eval", "JSON.stringify(Array.from(document.querySelectorAll('#pv-emarket-dialog .pv-dialog-button'))"
                                      ".map(function(b){return getComputedStyle(b).backgroundColor}))"}});
    Q_UNUSED(newPageFile);

    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    if (!screenshots().isEmpty())
        for (const QString &shot : QDir(m_home.path()).entryList({"*.png"}))
            QFile::copy(m_home.path() + "/" + shot, screenshots() + "/site-" + shot);

    QMap<QString, QString> formTexts;
    for (const Visit &visit : std::as_const(visits)) {
        const QString where = visit.page + QLatin1Char('/') + visit.language;
        QVERIFY2(run.ok(visit.step), qPrintable(where + ": " + run.error(visit.step)));
        QVERIFY2(!run.value(visit.step).toString().trimmed().isEmpty(), qPrintable(where + ": untitled"));
        const QJsonArray entries = QJsonDocument::fromJson(run.value(visit.step + 1).toString().toUtf8()).array();
        QVERIFY2(entries.size() >= 3, qPrintable(where + ": menu " + run.value(visit.step + 1).toString()));
        for (const QJsonValue &entry : entries)
            QVERIFY2(!entry.toString().isEmpty(), qPrintable(where + ": a wordless menu entry in "
                                                             + run.value(visit.step + 1).toString()));
        QVERIFY2(run.value(visit.step + 2).toInt() >= 1, qPrintable(where + ": no menu entry leads to the new page"));
        QVERIFY2(!run.value(visit.step + 3).toString().isEmpty(), qPrintable(where + ": no cart button"));
        if (visit.page == newPage) {
            const QString form = run.value(visit.step + 4).toString();
            const QStringList parts = form.split(QLatin1Char('|'));
            QVERIFY2(parts.size() == 2 && parts.at(0).size() > 8, qPrintable(where + ": form without labels: " + form));
            QVERIFY2(!parts.at(1).contains(QLatin1String("Validate")) || visit.language == QLatin1String("en")
                         || visit.language == QLatin1String("es"),
                     qPrintable(where + ": " + form));
            formTexts.insert(visit.language, form);
        }
    }
    // Each language's form speaks its language; Spanish, which has no
    // catalogue, English.
    QCOMPARE(formTexts.size(), 4);
    QVERIFY2(formTexts.value("fr") != formTexts.value("en"), qPrintable(formTexts.value("fr")));
    QVERIFY2(formTexts.value("de") != formTexts.value("en"), qPrintable(formTexts.value("de")));
    QCOMPARE(formTexts.value("es"), formTexts.value("en"));

    QVERIFY2(!run.value(cartStep).toString().isEmpty(), "no cart button on the German home page");
    QVERIFY2(run.ok(openedStep), qPrintable("the cart window did not open: " + run.error(openedStep)));
    const QJsonArray colours = QJsonDocument::fromJson(run.value(coloursStep).toString().toUtf8()).array();
    QVERIFY2(!colours.isEmpty(), qPrintable(run.value(coloursStep).toString()));
    const QString expected = QStringLiteral("rgb(%1, %2, %3)").arg(buttonColour.red()).arg(buttonColour.green()).arg(buttonColour.blue());
    for (const QJsonValue &colour : colours)
        QCOMPARE(colour.toString(), expected);
    QCOMPARE(run.errors(), QStringList());
}

QTEST_MAIN(TestThreeLanguages)
#include "test_three_languages.moc"
