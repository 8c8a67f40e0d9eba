// A site the program makes is a web site every browser shows: made from the
// model (at the first start and with "new site"), previewed and published into
// a folder through the main window, its home page is an HTML page. The site
// properties dialog shows that rendering, and OK with nothing touched keeps it.
#include "FolderAccount.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "generation/build/SiteBuild.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "project/settings/UserSettings.h"
#include "publishing/publisher/UIPublisher.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "model/language/LanguageDependantDataPage.h"
#include "project/core/WebPageData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QMenu>
#include <QUndoStack>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString login = QStringLiteral("newcomer");

// The program's own dialogs, but for the profile (a new one) and the model
// (the one the program ships).
class NewSiteDialogs : public ShellDialogs
{
public:
    bool chooseProfile(QWidget *, bool &, QString &chosen) override
    {
        chosen = login;
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override
    {
        return MainWindow::emptyModelFolder();
    }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *parent, const QString &tab, ProjectGeneralSettings &settings,
                            ProjectLanguages &languages, const QString &language) override
    {
        WebSitePropertiesDlg dialog(parent, tab, settings, languages, language);
        if (ModalSeam::exec(&dialog, QStringLiteral("WebSitePropertiesDlg")) != QDialog::Accepted)
            return false;
        settings = dialog.generalSettings();
        languages = dialog.languages();
        return true;
    }
    void showAbout(QWidget *) override {}
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A home page a browser shows: an HTML document without the Flash player.
void verifyHtmlHomePage(const QString &folder)
{
    const QByteArray page = readFile(folder + "index.html");
    QVERIFY2(!page.isEmpty(), qPrintable(folder + "index.html"));
    QVERIFY2(page.toLower().contains("<body"), page.left(400).constData());
    QVERIFY2(!page.contains("flashanimpage"), page.left(2000).constData());
    QVERIFY2(!page.contains(".swf"), page.left(2000).constData());
    QVERIFY2(!page.contains("Flash plug-in"), page.left(2000).constData());
}

// Runs the publisher's window to its end, as the user waits for it.
ModalAnswer waitForPublisher(const ModalQuestion &question)
{
    auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
    if (!publisher)
        return {};
    QTest::qWaitFor([publisher] { return publisher->isFinished(); }, 60000);
    return { QDialog::Accepted, {}, {} };
}

// A picture of the window, when pictures are asked for (PAVOLINE_SCREENSHOTS
// names their folder).
void keepPicture(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    window->show();
    QTest::qWait(300);
    window->grab().save(folder + QLatin1Char('/') + name);
}

// Clicks OK in the dialog, touching nothing else.
ModalAnswer clickOk(const ModalQuestion &question)
{
    auto *buttons = question.dialog ? question.dialog->findChild<QDialogButtonBox *>() : nullptr;
    if (!buttons)
        return {};
    buttons->button(QDialogButtonBox::Ok)->click();
    return { question.dialog->result(), {}, {} };
}

} // namespace

class TestNewSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void modelSitePreviewsAndPublishesHtml();
    void sitePropertiesOkKeepsHtml();
    void undoTextsNameTheKind();
    void languagesKeepTypedTexts();

private:
    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

void TestNewSite::initTestCase()
{
    QVERIFY(m_home.isValid());
    ApplicationSettings::setCustomDataFolder(m_home.path() + "/data");
    TestTools::useQuietBrowser(m_home.path());
    installSiteBuild();
    ProgramServices::install();
    ShellDialogs::install(std::make_unique<NewSiteDialogs>());
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});

    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 800);
    m_window->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             30000);
}

void TestNewSite::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
    currentUserWebSite().clear();
}

void TestNewSite::modelSitePreviewsAndPublishesHtml()
{
    WebProject *project = m_window->project();
    // The first site is HTML; the next one, made from the model over a site
    // that was Flash, is HTML too.
    QVERIFY(!project->generalSettings().hasWebRenderingFlash);
    project->generalSettings().hasWebRenderingFlash = true;
    project->generalSettings().hasMobileVersion = false;
    QVERIFY(project->save());
    {
        ScriptedAnswerer answers;
        answers.pushCode(QDialogButtonBox::Yes); // the current site is replaced
        m_window->newProject();
        QCOMPARE(answers.unanswered(), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(project->hasOpenSite() && !project->currentPageId().isEmpty(), 30000);
    QVERIFY(!project->generalSettings().hasWebRenderingFlash);
    QVERIFY(project->hasHtmlRendering());
    const QByteArray stored = readFile(project->context().folder() + "web_project.xml");
    QVERIFY(stored.contains("<has_web_rendering_flash val=\"false\"/>"));

    // Previewed through the main window.
    {
        ScriptedAnswerer answers;
        answers.push(waitForPublisher);
        m_window->previewSite();
        QTRY_VERIFY_WITH_TIMEOUT(answers.pending() == 0, 30000);
    }
    verifyHtmlHomePage(project->context().previewFolder());

    // Published into a folder through the main window.
    const QString target = m_home.path() + "/published";
    QVERIFY(QDir().mkpath(target));
    QVERIFY(FolderAccount::publishInto(login, target, true));
    {
        ScriptedAnswerer answers;
        answers.push(waitForPublisher);
        m_window->webSynchronization();
        QTRY_VERIFY_WITH_TIMEOUT(answers.pending() == 0, 30000);
        QCOMPARE(answers.unanswered(), 0);
    }
    // The folder the site is published in, as the program names its home page.
    const QFileInfo home(currentUserWebSite().profile().localRootFilePath(currentUserWebSite().site()));
    QVERIFY2(home.dir().exists(), qPrintable(home.filePath()));
    verifyHtmlHomePage(home.absolutePath() + "/");
}

void TestNewSite::sitePropertiesOkKeepsHtml()
{
    WebProject *project = m_window->project();
    QVERIFY(!project->generalSettings().hasWebRenderingFlash);
    const bool mobile = project->generalSettings().hasMobileVersion;
    QString shown;
    {
        ScriptedAnswerer answers;
        answers.push([&shown](const ModalQuestion &question) {
            if (auto *mode = question.dialog->findChild<QComboBox *>("cb_type_rendering"))
                shown = mode->currentText();
            if (auto *generation = question.dialog->findChild<QAction *>("aGeneration"))
                generation->trigger();
            keepPicture(question.dialog, "site-properties-generation.png");
            return clickOk(question);
        });
        m_window->editWebSiteProperties();
        QCOMPARE(answers.unanswered(), 0);
    }
    // The box shows the site's HTML rendering, in English, as the normal choice.
    QCOMPARE(shown, QStringLiteral("HTML pages (recommended)"));
    QVERIFY(!project->generalSettings().hasWebRenderingFlash);
    QCOMPARE(project->generalSettings().hasMobileVersion, mobile);
    QVERIFY(readFile(project->context().folder() + "web_project.xml").contains("<has_web_rendering_flash val=\"false\"/>"));
    const QString preview = project->context().previewFolder();
    QFile::remove(preview + "index.html");
    {
        ScriptedAnswerer answers;
        answers.push(waitForPublisher);
        m_window->previewSite();
        QTRY_VERIFY_WITH_TIMEOUT(answers.pending() == 0, 30000);
    }
    verifyHtmlHomePage(preview);
}

void TestNewSite::undoTextsNameTheKind()
{
    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    QVERIFY(area);
    WysiwygTmsrlScene *scene = area->canvas()->pageScene();
    const auto insert = [this, scene](const QString &kind) -> WysiwygComponent * {
        for (QAction *action : m_window->form().menuInsertion->actions()) {
            if (action->data().toString() == kind) {
                action->trigger();
                return scene->selectedComponents().value(0);
            }
        }
        return nullptr;
    };
    WysiwygComponent *text = insert(QStringLiteral("TmsrlDataText"));
    QVERIFY(text);
    scene->moveSelectionTo(200, 240);
    // What the Edition menu shows, as it is about to open.
    m_window->on_menuEdition_aboutToShow();
    QAction *undo = scene->editAction("undo");
    QCOMPARE(undo->text(), QStringLiteral("Undo Move Text"));

    WysiwygComponent *sound = insert(QStringLiteral("TmsrlDataSound"));
    QVERIFY(sound);
    const int withSound = int(scene->componentItems().size());
    scene->action_removeSelectedComponents(); // the Delete key
    m_window->on_menuEdition_aboutToShow();
    QCOMPARE(undo->text(), QStringLiteral("Undo Remove Sound"));
    // The history lists every step by the kinds' names, none by a class name.
    QUndoStack *history = scene->undoStack();
    QStringList steps;
    for (int i = 0; i < history->count(); ++i)
        steps << history->text(i);
    QVERIFY2(steps.contains(QStringLiteral("Move Text")), qPrintable(steps.join(" | ")));
    QVERIFY2(!steps.join(' ').contains(QStringLiteral("Tmsrl")), qPrintable(steps.join(" | ")));
    scene->undoStack()->undo();
    QCOMPARE(int(scene->componentItems().size()), withSound);
}

// The component as the canvas draws it (alone: the components around it,
// and its selection frame, left out).
QImage drawn(WysiwygTmsrlScene *scene, WysiwygComponent *item)
{
    scene->clearSelection();
    QCoreApplication::processEvents();
    const QRectF area = item->boundingRect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = area;
    item->paint(&painter, &option, nullptr);
    return image;
}

// The page's button, as the canvas holds it now (reloading the page makes new items).
WysiwygComponent *buttonOf(WysiwygTmsrlScene *scene)
{
    for (WysiwygComponent *item : scene->componentItems())
        if (item->componentData()->className() == QLatin1String("TmsrlDataButton"))
            return item;
    return nullptr;
}

void TestNewSite::languagesKeepTypedTexts()
{
    WebProject *project = m_window->project();
    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();

    // A button whose label the user typed while the site had one language.
    WysiwygComponent *button = nullptr;
    for (QAction *action : m_window->form().menuInsertion->actions()) {
        if (action->data().toString() == QLatin1String("TmsrlDataButton")) {
            action->trigger();
            button = scene->selectedComponents().value(0);
        }
    }
    QVERIFY(button);
    auto *data = dynamic_cast<TmsrlDataButton *>(button->componentData());
    QVERIFY(data);
    data->languageData(QString(), true)->setLabel(QStringLiteral("Order now"));
    button->module()->onDataChanged(QString());
    view->refreshAllItems();
    QCoreApplication::processEvents();
    const QImage before = drawn(scene, button);

    // The site's title typed, then "use several languages" ticked: the title
    // stays in its field and becomes the main language's title.
    QString titleAfterTicking;
    {
        ScriptedAnswerer answers;
        answers.push([&titleAfterTicking](const ModalQuestion &question) {
            auto *title = question.dialog->findChild<QLineEdit *>("edit_default_page_title");
            auto *languages = question.dialog->findChild<QGroupBox *>("groubox_multilanguage_definition");
            if (!title || !languages)
                return ModalAnswer{};
            title->setText(QStringLiteral("Fresh bread every morning"));
            languages->setChecked(true);
            titleAfterTicking = title->text();
            keepPicture(question.dialog, "site-properties-general.png");
            return clickOk(question);
        });
        m_window->editWebSiteProperties();
        QCOMPARE(answers.unanswered(), 0);
    }
    QCOMPARE(titleAfterTicking, QStringLiteral("Fresh bread every morning"));
    QVERIFY(project->languages().isMultilanguage());
    const QString main = project->languages().mainLanguage();
    QVERIFY(!main.isEmpty());
    QCOMPARE(project->generalSettings().title(main), QStringLiteral("Fresh bread every morning"));

    // The page's title typed and its multilanguage box ticked: the title stays
    // in its field, and the button still shows its label.
    QString pageTitleAfterTicking;
    button = buttonOf(scene);
    QVERIFY(button);
    {
        ScriptedAnswerer answers;
        answers.push([&pageTitleAfterTicking](const ModalQuestion &question) {
            auto *box = question.dialog->findChild<QCheckBox *>("checkBox_multilangage");
            auto *title = question.dialog->findChild<QLineEdit *>("edit_web_title");
            if (!box || !title)
                return ModalAnswer{};
            title->setText(QStringLiteral("Our breads"));
            box->setChecked(true);
            pageTitleAfterTicking = title->text();
            return clickOk(question);
        });
        view->editPageProperties_langTab();
        QCOMPARE(answers.unanswered(), 0);
    }
    QCOMPARE(pageTitleAfterTicking, QStringLiteral("Our breads"));
    QVERIFY(view->currentPage()->isMultilanguage());
    const auto *pageTexts =
        dynamic_cast<const LanguageDependantDataPage *>(view->currentPage()->findLanguageData(main));
    QVERIFY(pageTexts);
    QCOMPARE(pageTexts->webTitle(), QStringLiteral("Our breads"));
    keepPicture(m_window.get(), "window-languages.png");
    button = buttonOf(scene);
    QVERIFY(button);
    QCoreApplication::processEvents();
    const QImage after = drawn(scene, button);
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        before.save(folder + "/button-one-language.png");
        after.save(folder + "/button-after-ticking.png");
    }
    QCOMPARE(after, before);
    // And in the page file, under the main language.
    std::unique_ptr<WebPageData> saved = project->readPage(project->currentPageId());
    QVERIFY(saved);
    bool found = false;
    for (const TmsrlDataGeneric *component : saved->components()) {
        if (const auto *stored = dynamic_cast<const TmsrlDataButton *>(component)) {
            const auto *texts = const_cast<TmsrlDataButton *>(stored)->languageData(main, false);
            found = found || (texts && texts->label() == QLatin1String("Order now"));
        }
    }
    QVERIFY(found);
}

QTEST_MAIN(TestNewSite)
#include "test_new_site.moc"
