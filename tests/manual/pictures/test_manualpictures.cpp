// Pictures of the program for its manual. The program is driven as a user
// drives it (a new profile and site, components inserted through the menus,
// commands of the menus and of the inspector's sheets), and each window that
// the manual shows is grabbed as it appears.
//
// Taken only when PAVOLINE_MANUAL_PICTURES names the folder to write them to
// (scripts/manual-pictures runs it under Xvfb into data/manual/en/images/).
// With PAVOLINE_HELP_SHOTS, the manual is compiled by the help window's
// compile command and its contents, index and search are grabbed there.
// Without either, the test is skipped.
#include "NewcomerDialogs.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ProgramServices.h"
#include "app/start/InterfaceLanguage.h"
#include "app/start/StartUp.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketItemEditDlg.h"
#include "components/market/MarketListView.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "generation/build/SiteBuild.h"
#include "help/HelpWindow.h"
#include "help/TamsorelHelp.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/account/UIChooseHost.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTreeView>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

QString picturesFolder()
{
    return qEnvironmentVariable("PAVOLINE_MANUAL_PICTURES");
}

// What the screen shows of a window and of the windows over it (the
// inspector floats beside the main window).
QPixmap screenPicture(const QList<QWidget *> &windows)
{
    QRect area;
    for (QWidget *window : windows) {
        if (window && window->isVisible())
            area |= window->frameGeometry();
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Pictures are kept at the size the screen shows them, so that their texts
// read as they do in the program.
bool savePicture(const QPixmap &picture, const QString &name)
{
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(picturesFolder()).filePath(name);
    const bool saved = !picture.isNull() && picture.save(path);
    if (!saved)
        qWarning() << "picture not written:" << path;
    return saved;
}

// Grabs the dialogs the program runs modally: a dialog of a wanted class is
// shown, grabbed and then answered by its finishing step (rejected when it has
// none); every other question gets its default answer.
class PictureTaker : public ModalAnswerer
{
public:
    struct Shot
    {
        QString className;
        QString file;
        std::function<int(QDialog *)> finish;
        bool afterFinish = false;
    };

    PictureTaker() { ModalSeam::setAnswerer(this); }
    ~PictureTaker() override { ModalSeam::setAnswerer(nullptr); }

    void want(const QString &className, const QString &file, std::function<int(QDialog *)> finish = {},
              bool afterFinish = false)
    {
        m_shots.append({className, file, std::move(finish), afterFinish});
    }
    QStringList taken() const { return m_taken; }

    ModalAnswer answer(const ModalQuestion &question) override
    {
        ModalAnswer reply;
        if (question.kind == ModalQuestion::Message) {
            qDebug() << "message answered with its default:" << question.text << question.informativeText;
            reply.code = question.defaultButton ? question.defaultButton : ModalQuestion::Cancel;
            return reply;
        }
        if (question.kind == ModalQuestion::SaveFile && !m_saveFile.isEmpty()) {
            reply.files = {m_saveFile};
            return reply;
        }
        if (question.kind != ModalQuestion::Dialog || !question.dialog)
            return reply;
        QDialog *dialog = question.dialog;
        const QString className = QString::fromLatin1(dialog->metaObject()->className());
        qDebug() << "dialog asked:" << className;
        for (qsizetype i = 0; i < m_shots.size(); ++i) {
            if (m_shots.at(i).className != className)
                continue;
            const Shot shot = m_shots.takeAt(i);
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                qWarning() << className << "not exposed in time";
            QTest::qWait(600);
            if (shot.afterFinish) {
                reply.code = shot.finish(dialog);
                QTest::qWait(600);
            }
            if (savePicture(screenPicture({dialog}), shot.file))
                m_taken << shot.file;
            if (!shot.afterFinish)
                reply.code = shot.finish ? shot.finish(dialog) : QDialog::Rejected;
            dialog->hide();
            return reply;
        }
        reply.code = QDialog::Rejected;
        return reply;
    }

    void setSaveFile(const QString &path) { m_saveFile = path; }

private:
    QList<Shot> m_shots;
    QStringList m_taken;
    QString m_saveFile;
};

// The newcomer's answers at start-up; afterwards the profile chooser,
// preferences and site properties are the program's own dialogs.
class PictureDialogs : public NewcomerDialogs
{
public:
    using NewcomerDialogs::NewcomerDialogs;
    bool chooseProfile(QWidget *parent, bool &goOn, QString &login) override
    {
        if (m_started++ == 0)
            return NewcomerDialogs::chooseProfile(parent, goOn, login);
        bool keepRunning = true;
        UsersChoiceDlg dialog(parent, &keepRunning);
        const bool ok = ModalSeam::exec(&dialog) == QDialog::Accepted;
        goOn = keepRunning;
        if (ok)
            login = dialog.selectedLogin();
        return ok;
    }
    bool editPreferences(QWidget *parent, bool &languageChanged) override
    {
        AppPreferencesDialog dialog(parent);
        languageChanged = false;
        return ModalSeam::exec(&dialog) == QDialog::Accepted;
    }
    bool editSiteProperties(QWidget *parent, const QString &tab, ProjectGeneralSettings &settings,
                            ProjectLanguages &languages, const QString &currentLanguage) override
    {
        WebSitePropertiesDlg dialog(parent, tab, settings, languages, currentLanguage);
        return ModalSeam::exec(&dialog) == QDialog::Accepted;
    }

private:
    int m_started = 0;
};

QAction *insertionAction(MainWindow &window, const QString &kind)
{
    for (QAction *action : window.form().menuInsertion->actions()) {
        if (action->data().toString() == kind)
            return action;
    }
    return nullptr;
}

} // namespace

class TestManualPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictures();
    void helpWindow();

private:
    WysiwygComponent *insert(MainWindow &window, WysiwygTmsrlScene *scene, const QString &kind,
                             const QRect &place);

    // Where the pictures' files go: the new user's home folder, which
    // scripts/manual-pictures makes (/home/marie where it can).
    QDir m_home = QDir::home();
};

void TestManualPictures::initTestCase()
{
    if (picturesFolder().isEmpty() && qEnvironmentVariable("PAVOLINE_HELP_SHOTS").isEmpty())
        QSKIP("neither PAVOLINE_MANUAL_PICTURES nor PAVOLINE_HELP_SHOTS set");
    // The manual's help filters are named after the program ("pavoline en").
    QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    // The pictures show what a new user sees: the data folder in its default
    // place, no profile yet, and the program's default look.
    QVERIFY2(ApplicationSettings::customDataFolder().isEmpty()
                 && !QFileInfo::exists(ApplicationSettings::defaultDataFolder()),
             "the pictures are taken from a new profile: run scripts/manual-pictures");
    QVERIFY(QDir().mkpath(ApplicationSettings::defaultDataFolder()));
    StartUp::applyStyle(QString());
    TamsorelHelp::registerService();
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    installSiteBuild();
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

void TestManualPictures::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
}

WysiwygComponent *TestManualPictures::insert(MainWindow &window, WysiwygTmsrlScene *scene,
                                             const QString &kind, const QRect &place)
{
    QAction *action = insertionAction(window, kind);
    if (!action)
        return nullptr;
    action->trigger();
    WysiwygComponent *item = scene->selectedComponents().value(0);
    if (!item)
        return nullptr;
    WysiwygGeometry geometry = item->geometry();
    geometry.pos = place.topLeft();
    geometry.size = place.size();
    scene->pushResize(item, geometry, true);
    return item;
}

void TestManualPictures::pictures()
{
    if (picturesFolder().isEmpty())
        QSKIP("PAVOLINE_MANUAL_PICTURES not set");
    QVERIFY(QDir().mkpath(picturesFolder()));
    ShellDialogs::install(std::make_unique<PictureDialogs>(QStringLiteral("Marie")));
    PictureTaker taker;
    MainWindow window;
    window.resize(1000, 680);
    window.move(0, 0);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();

    // A small home page: a banner, a title, a menu, a text and a button.
    QVERIFY(insert(window, scene, "TmsrlDataColorZone", QRect(0, 0, 760, 110)));
    QVERIFY(insert(window, scene, "TmsrlDataDynMenu", QRect(20, 120, 600, 30)));
    WysiwygComponent *text = insert(window, scene, "TmsrlDataText", QRect(20, 170, 420, 160));
    QVERIFY(text);
    text->setEditMode(true);
    QTextEdit *editor = nullptr;
    for (QTextEdit *e : view->viewport()->findChildren<QTextEdit *>()) {
        if (e->isVisible())
            editor = e;
    }
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Welcome to the Mill Street bakery. Fresh bread every morning, "
                                            "cakes to order and a tea room open every day but Monday."));
    text->setEditMode(false);
    WysiwygComponent *button = insert(window, scene, "TmsrlDataButton", QRect(480, 190, 180, 44));
    QVERIFY(button);
    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();

    // The main window with the button selected, and its inspector.
    scene->clearSelection();
    button->setSelected(true);
    view->showInspector();
    QTest::qWait(800);
    WysiwygInspector *inspector = view->inspector();
    QVERIFY(inspector);
    // The inspector floats beside the window, where a user keeps it.
    inspector->window()->move(window.frameGeometry().right() + 2, 90);
    QTest::qWait(400);
    QVERIFY(savePicture(screenPicture({&window}), "main-window.png"));
    QVERIFY(savePicture(screenPicture({inspector->window()}), "inspector.png"));

    // The photo album and its first sheet.
    WysiwygComponent *album = insert(window, scene, "TmsrlDataPhotoAlbum", QRect(20, 350, 420, 300));
    QVERIFY(album);
    view->showInspector();
    QTest::qWait(800);
    QVERIFY(savePicture(screenPicture({inspector->window()}), "album-sheet.png"));
    scene->editAction("undo")->trigger();

    // Dialogs of the menus.
    taker.want("AppPreferencesDialog", "preferences.png");
    window.form().action_Preferences->trigger();
    taker.want("WebSitePropertiesDlg", "site-properties.png");
    window.form().actionSite_properties->trigger();
    taker.want("WebPagePropertiesDlg", "page-properties.png");
    window.form().actionPage_properties->trigger();
    // A new profile has no host yet: the host chooser comes first, and the
    // user ticks the box of settings of their own.
    taker.want("UIChooseHost", "host-chooser.png", [](QDialog *dialog) {
        auto *chooser = static_cast<UIChooseHost *>(dialog);
        chooser->manualBox()->setChecked(true);
        chooser->accept();
        return chooser->result();
    });
    // Then the web space properties, set to publish into a local folder
    // through their Advanced button, and accepted.
    const QString localSite = m_home.filePath(QStringLiteral("Bakery site"));
    QVERIFY(QDir().mkpath(localSite));
    taker.want("UIWebSiteProperties", "web-space-properties.png", [&taker, localSite](QDialog *dialog) {
        taker.want("UIWebSiteAdvancedProperties", "local-publication.png", [localSite](QDialog *advanced) {
            advanced->findChild<QGroupBox *>(QStringLiteral("gbPublishLocally"))->setChecked(true);
            advanced->findChild<QLineEdit *>(QStringLiteral("leLocalPath"))->setText(localSite);
            advanced->accept();
            return advanced->result();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("pbAdvanced"))->click();
        dialog->accept();
        return dialog->result();
    });
    window.form().actionEdit_current_user->trigger();
    // A publication into that folder, grabbed when it has finished.
    taker.want("UIPublisher", "publisher.png", [](QDialog *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("dbbButtons"));
        QPushButton *close = buttons ? buttons->button(QDialogButtonBox::Close) : nullptr;
        if (!QTest::qWaitFor([close] { return close && close->isEnabled(); }, 60000))
            qWarning() << "the publication did not finish in time";
        return int(QDialog::Accepted);
    }, true);
    // The web space's new settings open the site again: Publish answers once
    // it is open, as the user sees it enabled.
    QTRY_VERIFY_WITH_TIMEOUT(window.form().actionPublish_Website->isEnabled() && !window.isOpeningSite(), 90000);
    window.form().actionPublish_Website->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(taker.taken().contains(QStringLiteral("publisher.png")), 90000);
    taker.want("ResourcesManagerDialog", "resources.png");
    window.form().actionImages_explorer->trigger();
    taker.want("UsersChoiceDlg", "profile-chooser.png", [](QDialog *dialog) {
        dialog->accept();
        return dialog->result();
    });
    window.form().actionUsers_management->trigger();

    // The shop: an article, its dialog and the shop settings.
    WysiwygComponent *shop = insert(window, scene, "TmsrlDataMarketPlace", QRect(20, 350, 600, 300));
    QVERIFY(shop);
    view->showInspector();
    QTest::qWait(500);
    if (QToolButton *sheetButton = inspector->sheetButton(QStringLiteral("InspectorMarketPlace_general")))
        sheetButton->click();
    QTest::qWait(300);
    auto *shopSheet = qobject_cast<InspectorMarketPlace_general *>(inspector->sheet("InspectorMarketPlace_general"));
    QVERIFY(shopSheet);
    auto *articles = shopSheet->findChild<MarketListView *>();
    QVERIFY(articles);
    if (articles->topLevelItemCount() == 0)
        shopSheet->addMarketItem();
    QTRY_VERIFY(articles->topLevelItemCount() > 0);
    articles->setCurrentItem(articles->topLevelItem(0));
    articles->topLevelItem(0)->setSelected(true);
    {
        // The article dialog on the sheet's first article, as its Item
        // properties button opens it.
        MarketItemEditDlg article(&window, QStringLiteral("en"));
        article.setContext(shopSheet, articles, 0);
        article.loadCurrentItem();
        article.show();
        QVERIFY(QTest::qWaitForWindowExposed(&article));
        QTest::qWait(600);
        QVERIFY(savePicture(screenPicture({&article}), "shop-article.png"));
    }
    taker.want("UIMarketOptions", "shop-settings.png");
    shopSheet->on_pbSettings_clicked();

    // The translation editor: a window of its own.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    window.form().aTraductor->trigger();
    QTest::qWait(1500);
    QWidget *translator = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!before.contains(w) && w->isVisible() && w->inherits("UITraductor"))
            translator = w;
    }
    if (translator) {
        translator->resize(960, 640);
        QTest::qWait(600);
        if (savePicture(screenPicture({translator}), "translator.png"))
            qDebug() << "translator.png";
        translator->close();
    }

    // The backup dialog, asked for an archive in the temporary folder.
    taker.setSaveFile(m_home.filePath(QStringLiteral("Documents/Bakery backup.zip")));
    taker.want("UITamsorelBackupManager", "backup.png");
    window.form().aBackupWebSite->trigger();

    qDebug() << "pictures taken:" << taker.taken();
    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
}

// The manual compiled by the help window's own compile command from the
// sources in the repository, then its contents, index and search, grabbed into
// PAVOLINE_HELP_SHOTS (pictures to look at, not for the manual).
void TestManualPictures::helpWindow()
{
    const QString shots = qEnvironmentVariable("PAVOLINE_HELP_SHOTS");
    if (shots.isEmpty())
        QSKIP("PAVOLINE_HELP_SHOTS not set");
    QVERIFY(QDir().mkpath(shots));
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString sources = work.filePath(QStringLiteral("dochelpx/"));
    const QString installed = work.filePath(QStringLiteral("doc/"));
    QDirIterator files(QStringLiteral(PAVOLINE_SOURCE_DIR "/data/manual"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = sources + path.mid(int(qstrlen(PAVOLINE_SOURCE_DIR "/data/manual/")));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY(QFile::copy(path, target));
    }
    QVERIFY(QDir().mkpath(sources + QStringLiteral("generated")));

    // An empty window whose compile command builds and opens the manual.
    HelpWindow window(installed + QStringLiteral("manual.qhc"));
    window.setDocumentationSourceFolder(sources);
    window.setInstallationFolder(installed);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *compile = window.findChild<QAction *>(QStringLiteral("aCompile"));
    QVERIFY(compile && compile->isVisible());
    compile->trigger();
    QVERIFY(QFile::exists(installed + QStringLiteral("manual.qhc")));
    QHelpEngine *engine = window.helpEngine();
    QSignalSpy created(engine->contentModel(), &QHelpContentModel::contentsCreated);
    QSignalSpy indexed(engine->searchEngine(), &QHelpSearchEngine::indexingFinished);
    window.setCurrentFilter(QStringLiteral("pavoline en"));
    QVERIFY(!created.isEmpty() || created.wait(20000));
    window.showHelp(QUrl(QStringLiteral("components.html")));
    QTest::qWait(800);
    auto *contents = qobject_cast<QTreeView *>(engine->contentWidget());
    QVERIFY(contents);
    contents->expandAll();
    QTest::qWait(300);
    QVERIFY(savePicture(screenPicture({&window}), shots + QStringLiteral("/help-contents.png")));

    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("twDocks"));
    QVERIFY(tabs);
    tabs->setCurrentIndex(1);
    window.findChild<QLineEdit *>(QStringLiteral("leLookFor"))->setText(QStringLiteral("pa"));
    QTest::qWait(300);
    QHelpIndexWidget *index = engine->indexWidget();
    QVERIFY(index->model()->rowCount() > 0);
    index->setCurrentIndex(index->model()->index(0, 0));
    index->activateCurrentItem();
    QTest::qWait(600);
    QVERIFY(savePicture(screenPicture({&window}), shots + QStringLiteral("/help-index.png")));

    QVERIFY(!indexed.isEmpty() || indexed.wait(30000));
    tabs->setCurrentIndex(2);
    QHelpSearchEngine *search = engine->searchEngine();
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    search->queryWidget()->setSearchInput(QStringLiteral("password"));
    emit search->queryWidget()->search();
    QVERIFY(!searched.isEmpty() || searched.wait(10000));
    QVERIFY(search->searchResultCount() > 0);
    QTest::qWait(600);
    QVERIFY(savePicture(screenPicture({&window}), shots + QStringLiteral("/help-search.png")));

    // A page with a picture of the program, scrolled to it.
    window.showHelp(QUrl(QStringLiteral("profiles.html")));
    QTest::qWait(500);
    auto *viewer = window.findChild<QTextBrowser *>();
    QVERIFY(viewer);
    viewer->verticalScrollBar()->setValue(150);
    QTest::qWait(300);
    QVERIFY(savePicture(screenPicture({&window}), shots + QStringLiteral("/help-page.png")));
}

QTEST_MAIN(TestManualPictures)
#include "test_manualpictures.moc"
