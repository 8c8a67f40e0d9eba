// An album made the way a new user makes one, in the page view of a
// two-language site: inserted, pictures added from the library (the choice
// answered), one described in both languages through its picture dialog, a
// layout chosen with the assistant; the page saved (checked by xmllint) and
// read back with everything in place. Then the whole road in the program's
// main window: inserted through "&Insertion", pictures added through the
// general sheet, the slide show changed in the settings sheet, the page
// saved and reopened, the site built and the album browsed in headless
// Chromium (pictures of the window and the browser in
// tests/bin/album-new-user-shots/).
#include "BrowserRun.h"
#include "PageViewFixture.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "NewcomerDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_settings1.h"
#include "core/locale/Translators.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/StylizedButton.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumLanguageBox.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "core/installation/InstallationData.h"
#include "project/core/WebPageData.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Picks an entry by its stored value, not by its text. setCurrentIndex alone does not emit
// activated, which Qt reserves for a user's choice, so the signal is sent by hand for handlers
// that listen to it. A value that is not found fails the check and returns from this helper only;
// the calling test is marked as failed but goes on.
void choose(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the two slots in the order declared. The first works on a page view fixture without
// the main window; the second goes through the window's own menus and sheets. The images chooser
// is a static hook, so the second test installs its own in place of the one left by the first.
class TestAlbumNewUser : public QObject
{
    Q_OBJECT
private slots:
    void makeSaveAndReadBack();
    void mainWindowToTheBrowser();
};

void TestAlbumNewUser::makeSaveAndReadBack()
{
    // PAVOLINE_BIN_DIR is a string literal supplied by the build, which ties the test to the data
    // tree beside the built binaries.
    InstallationData::setDataRoot(QStringLiteral(PAVOLINE_BIN_DIR) + QStringLiteral("/datas/"));
    PhotoAlbumPreviewLoader::install();
    PageViewFixture site;
    site.setLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    site.language = QStringLiteral("en");
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        QImage picture(800, 600, QImage::Format_RGB32);
        // Hues of 0, 100 and 200 keep the pictures distinct and stay under the 360 that fromHsv
        // accepts.
        picture.fill(QColor::fromHsv(i * 100, 180, 220));
        const QString name = QStringLiteral("holiday %1.jpg").arg(i);
        QDir().mkpath(site.project().context().imagesFolder());
        QVERIFY(picture.save(site.project().context().imagesFolder() + name, "JPG"));
        names << name;
    }
    // Stands in for the library dialog, which would otherwise wait for a user. The names are
    // captured by value because the hook outlives this function's locals.
    PhotoAlbumUiServices::setImagesChooser([names](QWidget *, const QString &, const QString &) { return names; });
    QVERIFY(site.writePage("1.wpml", {}, QString(), true));
    QVERIFY(site.project().openPage("1.wpml", false));

    WysiwygComponent *item = site.view()->addNewComponent(QStringLiteral("TmsrlDataPhotoAlbum"), QStringLiteral("Add photo album"));
    QVERIFY(item);
    QCoreApplication::processEvents();
    auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    QVERIFY(album);
    QCOMPARE(album->geometry().size, QSize(400, 320));
    WysiwygInspector *inspector = site.view()->inspector();
    QVERIFY(inspector);
    auto *general = qobject_cast<InspectorPhotoAlbum_general *>(inspector->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
    QVERIFY(general);
    general->addImage();
    QCOMPARE(album->img_collection.count(), 3);

    // Answers are queued before the dialogs open, because a modal dialog blocks the call that
    // shows it. They must be pushed in the order of the calls below: picture properties first,
    // then the layout chooser.
    ScriptedAnswerer answers;
    // The second picture described in English, then in French.
    answers.push([](const ModalQuestion &question) {
        auto *dialog = qobject_cast<PhotoAlbumThumbnailPropertiesDlg *>(question.dialog);
        // An unexpected dialog is rejected instead of left open, so the test goes on and fails at
        // a later check.
        if (!dialog)
            return ModalAnswer{QDialog::Rejected, {}, {}};
        // Quotes, an ampersand, angle brackets and a line break all need care in XML, so this text
        // tests the escaping both when saving and when reading back.
        dialog->edit_description->setPlainText(QStringLiteral("At the \"sea\" & <beach>\nsecond line"));
        // The dialog has to put the English text away on this signal before the field is filled
        // again; if it did not, the French text would replace it and the English comparison at the
        // end would fail.
        emit dialog->cb_language->langChanged(QStringLiteral("fr"));
        dialog->edit_description->setPlainText(QStringLiteral("À la mer"));
        dialog->accept();
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    // The assistant: the main layout whose preview comes second.
    answers.push([](const ModalQuestion &question) {
        auto *chooser = qobject_cast<PhotoAlbumLayoutChooser *>(question.dialog);
        if (!chooser)
            return ModalAnswer{QDialog::Rejected, {}, {}};
        chooser->groupBox_main_layout->setChecked(true);
        // Rows count from zero, so 1 is the second preview, which is expected to be the template
        // loaded below for comparison.
        chooser->main_layout->setCurrentRow(1);
        chooser->accept();
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    // The properties dialog works on the current row, so row 1 has to be selected first; the later
    // checks look at index 1 for the same reason.
    general->treeview_images->setCurrentRow(1);
    general->editCurrentPhotoProperties();
    general->chooseAlbumLayout();
    // Nothing left in the queue shows that both dialogs really opened.
    QCOMPARE(answers.pending(), 0);
    // Loaded separately from the album, as a reference for what the assistant should have applied.
    PhotoAlbumLayoutSettings chosen;
    QVERIFY(chosen.loadTemplate(QStringLiteral("0_config_left_00.xml")));

    QVERIFY(site.project().savePage(QString()));
    const QString file = site.project().context().pagesFolder() + QStringLiteral("1.wpml");
    REQUIRE_TOOL("xmllint");
    // With --noout the tool prints only errors, and its exit code is nonzero when the file is not
    // well-formed.
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", file});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    // The page is read from disk into a new object, so the checks below see what was saved and not
    // the album still open in the view. The album pointer is taken from this page's list, so the
    // page has to stay in scope while it is used.
    std::unique_ptr<WebPageData> back = site.project().readPage(QStringLiteral("1.wpml"));
    QVERIFY(back);
    TmsrlDataPhotoAlbum *read = nullptr;
    for (TmsrlDataGeneric *data : back->components()) {
        if (auto *found = dynamic_cast<TmsrlDataPhotoAlbum *>(data))
            read = found;
    }
    QVERIFY(read);
    QCOMPARE(read->img_collection.imageNames(), names);
    QCOMPARE(read->imageTexts(QStringLiteral("en")).value(1).description(),
             QStringLiteral("At the \"sea\" & <beach>\nsecond line"));
    QCOMPARE(read->imageTexts(QStringLiteral("fr")).value(1).description(), QStringLiteral("À la mer"));
    // The first picture was never described, so its empty text shows that the description went to
    // the second one only.
    QCOMPARE(read->imageTexts(QStringLiteral("en")).value(0).description(), QString());
    // Both sides are written out under the same root name, so any difference in the text comes
    // from the settings themselves.
    QCOMPARE(read->config.toXml(QStringLiteral("c")), chosen.toXml(QStringLiteral("c")));
    QVERIFY(read->img_collection.at(1).thumbnailCrop().width() > 0);
}

void TestAlbumNewUser::mainWindowToTheBrowser()
{
    // Declared first so that it is destroyed last: the folder must outlive the window that works
    // with the data in it.
    QTemporaryDir userData;
    QVERIFY(userData.isValid());
    ApplicationSettings::setCustomDataFolder(userData.path());
    // The installs, catalogues and dialogs from here on must precede the MainWindow constructor,
    // since the window opens its site by itself once it is running.
    CanvasPageViewArea::install();
    installSiteBuild();
    // The program's English catalogues, as it loads them at start-up.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
    // A failed QVERIFY returns at once, so the reset is tied to the scope. As the guard is
    // declared before the window, it runs after the window is destroyed, and the dialogs stay
    // installed during the window's shutdown.
    const auto cleanup = qScopeGuard([] {
        ShellDialogs::install(nullptr);
    });
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/album-new-user-shots/");
    QDir().mkpath(shots);

    // No answers are queued: this road is expected to raise no questions, and the count of
    // unanswered ones is checked after saving.
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    // The site is opened while events are processed, so this waits up to 20 seconds for both a
    // site and a current page; the folders and page id read below depend on them.
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window.project();
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();
    const QString pageId = project->currentPageId();

    // The pictures the user has in the site's image library; the library's
    // choice is answered with all of them.
    PhotoAlbumPreviewLoader::install();
    QStringList names;
    QDir().mkpath(project->context().imagesFolder());
    for (int i = 0; i < 5; ++i) {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 70, 200, 230));
        QPainter painter(&picture);
        // The white stripe sits lower on each picture, from y = 0 to y = 360, which helps tell
        // them apart in the screenshots. The last one ends at 400, inside the height of 480.
        painter.fillRect(QRect(0, i * 90, 640, 40), Qt::white);
        painter.end();
        // Numbered from 1, so the first picture is "walk 1.jpg", the name the browser step
        // compares with.
        const QString name = QStringLiteral("walk %1.jpg").arg(i + 1);
        QVERIFY(picture.save(project->context().imagesFolder() + name, "JPG"));
        names << name;
    }
    PhotoAlbumUiServices::setImagesChooser([names](QWidget *, const QString &, const QString &) { return names; });

    // "&Insertion", "Photo album".
    QAction *insert = nullptr;
    // The entry is found by the class name in its data, which does not depend on the interface
    // language; its text is checked separately, and that also shows the English catalogue is in
    // use.
    for (QAction *a : window.form().menuInsertion->actions()) {
        if (a->data().toString() == QLatin1String("TmsrlDataPhotoAlbum"))
            insert = a;
    }
    QVERIFY(insert);
    QVERIFY2(insert->text().contains(QStringLiteral("Photo album")), qPrintable(insert->text()));
    insert->trigger();
    QCoreApplication::processEvents();
    // A newly inserted component is expected to be the selected one. value(0) gives null on an
    // empty selection, which the next check catches.
    WysiwygComponent *item = scene->selectedComponents().value(0);
    QVERIFY(item);
    QCOMPARE(item->componentData()->className(), QStringLiteral("TmsrlDataPhotoAlbum"));
    auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    QVERIFY(album);
    // The identifier outlasts the objects: it finds the album again in the saved file, on the
    // reopened canvas and in the generated page.
    const QString unid = album->unid();
    WysiwygGeometry geometry = item->geometry();
    geometry.pos = QPoint(30, 30);
    geometry.size = QSize(560, 420);
    scene->pushResize(item, geometry, true);
    QCOMPARE(item->geometry().size, QSize(560, 420));

    WysiwygInspector *inspector = view->inspector();
    QVERIFY(inspector);
    auto *general = qobject_cast<InspectorPhotoAlbum_general *>(inspector->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
    QVERIFY(general);
    general->bt_add->click();
    QCoreApplication::processEvents();
    QCOMPARE(general->treeview_images->count(), names.size());
    // Adding pictures must not put the album back to its default size.
    QCOMPARE(item->geometry().size, QSize(560, 420));

    // A slide show of a second a picture, started with the page.
    auto *settings = qobject_cast<InspectorPhotoAlbum_settings1 *>(
        inspector->sheet(QStringLiteral("InspectorPhotoAlbum_settings1")));
    QVERIFY(settings);
    choose(settings->cb_default_diaporama_time, 1);
    // The click below toggles the box, so it has to start unchecked for the click to switch the
    // slide show on.
    QVERIFY(!settings->cb_diaporama_at_startup->isChecked());
    settings->cb_diaporama_at_startup->click();
    QCoreApplication::processEvents();
    // Fetched from the component again instead of reusing the earlier pointer, so the checks read
    // the data it holds after the edits.
    album = dynamic_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    QVERIFY(album);
    QCOMPARE(album->img_collection.imageNames(), names);
    QVERIFY(album->design.b_diapo_at_startup);
    QCOMPARE(album->default_diaporama_time, 1);

    QTest::qWait(1000); // the canvas's previews arrive from the loader's thread
    QVERIFY(window.grab().save(shots + QStringLiteral("window.png")));

    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
    // Save is disabled once the page has no unsaved changes.
    QVERIFY(!window.form().actionSave_page->isEnabled());
    QCOMPARE(answers.unanswered(), 0);

    // The page file holds the pictures and the changed settings.
    std::unique_ptr<WebPageData> saved = project->readPage(pageId);
    QVERIFY(saved);
    const TmsrlDataPhotoAlbum *read = nullptr;
    for (TmsrlDataGeneric *data : saved->components()) {
        if (data->unid() == unid)
            read = dynamic_cast<const TmsrlDataPhotoAlbum *>(data);
    }
    QVERIFY(read);
    QCOMPARE(read->img_collection.imageNames(), names);
    QVERIFY(read->design.b_diapo_at_startup);
    QCOMPARE(read->default_diaporama_time, 1);
    QCOMPARE(read->geometry().size, QSize(560, 420));

    // Closed and opened again in the window: the album is back on the canvas.
    bool accepted = false;
    project->closeCurrentPage(0, accepted);
    // The result comes back through the second argument; false would mean that the page stayed
    // open. The component and album pointers obtained before closing are not used from here on.
    QVERIFY(accepted);
    QVERIFY(project->openPage(pageId, false));
    view->reloadCurrentPage();
    QCoreApplication::processEvents();
    WysiwygComponent *reopened = nullptr;
    for (WysiwygComponent *c : scene->componentItems()) {
        auto *data = dynamic_cast<TmsrlDataGeneric *>(c->componentData());
        if (data && data->unid() == unid)
            reopened = c;
    }
    QVERIFY(reopened);
    auto *again = dynamic_cast<TmsrlDataPhotoAlbum *>(reopened->componentData());
    QVERIFY(again);
    QCOMPARE(again->img_collection.imageNames(), names);

    // The site built as the publisher builds it, then visited.
    const QString output = project->context().folder() + QStringLiteral("$preview/");
    QDir().mkpath(output);
    // Passed by address to the generation below, so it is declared first and outlives it.
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(project->modificationId());
    GenerationTarget target;
    target.project = project;
    target.outputFolder = output;
    // The site is built as for publishing, even though the files go to the preview folder.
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());

    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    // Started once the files exist, and kept in scope so that it lasts through the whole browser
    // run.
    RuntimeSite::PhpServer server(output);
    QVERIFY(server.isRunning());
    const WebPageData *page = project->page(pageId, true);
    QVERIFY(page);
    const QString address = server.url(page->htmlFileName(project->languages().languageCodes().value(0)));
    // The album's element id ends in its identifier, so the selectors below match this album
    // alone.
    const QString main = QStringLiteral("#photo-album-main-pv-id-") + unid;
    const QString picture = "document.querySelector('" + main + " .pv-album-picture')";
    // A JavaScript test that gathers the thumbnails and the large picture and holds only when each
    // has finished loading with a real width. The width matters because a broken image also counts
    // as complete, but has a natural width of 0.
    const QString loaded = "Array.from(document.querySelectorAll('" + main + " .pv-album-cell img')).concat([" + picture
                           + "]).every(function(i){return i.complete&&i.naturalWidth>0})";
    // Reduces the picture's address to its file name: "a/walk%201.jpg?v=2" becomes "walk%201.jpg".
    // The query goes first, since a slash inside it would mislead the second replacement.
    const QString shown = picture + ".getAttribute('src').replace(/\\?.*/,'').replace(/^.*\\//,'')";
    // Results are read back by step number, counted from 0: page load, wait for the pictures,
    // count and name, screenshot, wait for the next picture, name again. Inserting a step shifts
    // the numbers used in the checks below.
    const BrowserRun::Run run = BrowserRun::drive(
        {QJsonObject{{"goto", address}},
         QJsonObject{{"waitFor", "document.querySelector('" + main + " .pv-album-cell') && " + loaded}, {"timeout", 10000}},
         QJsonObject{{"eval", "document.querySelectorAll('" + main + " .pv-album-cell').length+'|'+" + shown}},
         QJsonObject{{"screenshot", shots + QStringLiteral("browser.png")}},
         // The slide show started by itself and moves on within its second.
         QJsonObject{{"waitFor", shown + "!==" + "'walk%201.jpg'"}, {"timeout", 4000}},
         QJsonObject{{"eval", shown}}});
    // Checked before the steps, whose results mean little if the run itself broke down.
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(0), qPrintable(run.error(0) + " " + address));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // The value looks like "5|walk%201.jpg"; the part before the bar is the number of thumbnail
    // cells. A missing value converts to 0 and fails the check.
    const QStringList first = run.value(2).toString().split(QLatin1Char('|'));
    QVERIFY2(first.value(0).toInt() >= 1, qPrintable(run.value(2).toString()));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    // Only the start of the name is compared, because the show keeps running and may have reached
    // another picture by the time this step reads it.
    QVERIFY2(run.value(5).toString().startsWith(QStringLiteral("walk%20")), qPrintable(run.value(5).toString()));
    // A page that looks right can still log script errors, so messages of these kinds also fail
    // the test.
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// The site of two albums built by the program, in the same executable.
int runAlbumSiteTests(int argc, char **argv);

// Written by hand in place of QTEST_MAIN because two sets of tests share one QApplication. qExec
// returns the number of failed tests, so the sum is 0, the success status, only when neither set
// reports a failure.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestAlbumNewUser newUser;
    int failures = QTest::qExec(&newUser, argc, argv);
    failures += runAlbumSiteTests(argc, argv);
    return failures;
}

#include "test_album_newuser.moc"
