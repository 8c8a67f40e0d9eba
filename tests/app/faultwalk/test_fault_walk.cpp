// What the user is left with when the disk fails, or the program dies, at any
// point of a writer's work. The program runs as a child process under a
// preloaded stand-in for the file-system calls (fault_shim.c): in the real
// main window the user edits a page, presses Save and closes the window at
// once; makes a new page, or a copy of a page, from the pages panel; presses
// Enter at the question whether a page is to be deleted there, which keeps
// it, then has it deleted as the panel does once a user has confirmed;
// accepts the shop's options;
// changes the preferences or the profile's publishing settings in their
// dialogs; saves a translation in the translation editor; publishes the site
// into a folder (the walk breaking only the calls on the site's record of
// what its targets hold); backs the site up; asks to restore it or to import
// another and presses Enter at the question whether the site is to be
// replaced; or has the site replaced by the archive or the other site, as
// the window does once a user has confirmed; imports a picture or a file
// into the resource library, or refreshes a file there; adds pictures from
// outside the site to a photo album (the album's chooser copies them into
// the site); pastes a picture on the page; publishes the site (the walk breaking the calls on the
// build's output); and closes. The stand-in kills the process before one
// chosen call, fails one call (a write, a rename, a removal, a sync...) with
// EIO (a close of a file written included), or fails every call from one
// on with ENOSPC or EROFS. Then:
// - nothing confirmed is lost: a window that closed left the edit on disk,
//   and what the window showed saved, made, deleted, backed up, restored or
//   imported is so on the disk, whole; Enter at the question whether the
//   site is to be replaced, or a page deleted, keeps it;
// - a failure the disk reported was told to the user, with what to do
//   next, and the unsaved edit is still in the open window; a copy of a
//   page shown made holds what the page holds;
// - no file is ever cut: each page holds what it held or the whole new page,
//   every page the site lists at the next start reads whole, and so does
//   every record of a target;
// - after the next start, the data folder holds nothing that the run
//   without faults and its next start did not leave there (the whole folder
//   is listed, not only names known to be temporary).
//
// Questions are answered as a user pressing Enter would.
//
// The suite walks a sample of the points of each kind (the first ones, the
// last ones and the middle one for a save, a new page and a copy, the first one for
// the preferences and the profile, the middle one for the other writers;
// for the resource library's writers, the album's copies, the paste, the
// build and the replacements also a kill before the first temporary takes its name and a
// refused removal of the copy a replacement set aside);
// PAVOLINE_FAULT_WALK=full walks every point; PAVOLINE_FAULT_WALK_ONLY=restore,import
// walks only the writers named.

#include "FolderAccount.h"
#include "NewcomerDialogs.h"
#include "PublisherAnswers.h"
#include "ScriptedAnswerer.h"

#include "app/mainwindow/ClosingWrites.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/start/StartUp.h"
#include "core/locale/Translators.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "components/market/MarketSettingsOpener.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "generation/build/SiteBuild.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "project/virtualdir/VirtualDir.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "publishing/publisher/PublicationFiles.h"
#include "publishing/publisher/UIPublisher.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/ResourcesFilesTreeView.h"
#include "resources/tree/ResourcesImagesTreeView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"
#include "traductor/window/QtSpellCheckingTextEdit.h"
#include "traductor/window/UITraductor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace {

constexpr const char *ChildArgument = "--fault-child";
const QString anchorKind = QStringLiteral("TmsrlDataAnchor");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int anchorsIn(const QByteArray &page)
{
    return int(page.count(QByteArray("\"") + anchorKind.toLatin1() + "\""));
}

// A page file as the editor reads it: well-formed from its first byte to
// its last.
bool whole(const QByteArray &page)
{
    QDomDocument document;
    return !page.isEmpty() && bool(document.setContent(page));
}

// What Enter does in a message box: its default button, else Ok.
ModalAnswer pressEnter(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok);
    if (question.kind != ModalQuestion::Message)
        answer.code = 0;
    return answer;
}

// The question whether the open site is to be replaced by a restore or an
// import, as the user reads it: asked, not told.
QString replaceQuestion()
{
    return QCoreApplication::translate("MainWindow", "msgbox_confirm_import_project");
}

// The stand-in's controls, when it is preloaded.
using Arm = void (*)();
using Disarm = void (*)(long *, long *);

// Files the walk works with beside the site, in the data folder (where the
// stand-in breaks calls).
QString backupArchive(const QString &data)
{
    return data + QStringLiteral("/backups/site.zip");
}
QString restoredArchive(const QString &data)
{
    return data + QStringLiteral("/archives/site.zip");
}
QString importedSite(const QString &data)
{
    return data + QStringLiteral("/imported/site_1/");
}
// A file only the imported site has, and one only the site before a restore has.
const QString importedMark = QStringLiteral("resources/tamsorel_files/imported_mark.txt");
const QString beforeRestoreMark = QStringLiteral("resources/tamsorel_files/before_restore_mark.txt");
const QString shopAddress = QStringLiteral("shop-walk@example.com");
const QString browserMark = QStringLiteral("/opt/walk/browser");
const QString hostMark = QStringLiteral("walk.example.com");
const QString walkLogin = QStringLiteral("anna");
const QString translationMark = QStringLiteral("Traduction de la marche");

// What the user brings into the site's resource library, from outside the
// site: a picture, a file, and the file's new version for a refresh.
QString sourcePicture(const QString &data)
{
    return data + QStringLiteral("/sources/walk.jpg");
}
// A second picture, in another format, that an album takes with the first.
QString secondPicture(const QString &data)
{
    return data + QStringLiteral("/sources/walk-2.png");
}
QString sourceFile(const QString &data)
{
    return data + QStringLiteral("/sources/walk.bin");
}
QString refreshedFile(const QString &data)
{
    return data + QStringLiteral("/sources/walk-new.bin");
}
// The key a file imported from sourceFile takes in the site's files.
const QString importedFileKey = QStringLiteral("walk.bin");

bool spinUntil(const std::function<bool()> &done, int milliseconds)
{
    return QTest::qWaitFor(done, milliseconds);
}

// The child's scenario: what it prepares before the stand-in is armed, and
// what the user does while it is.
struct ChildScenario
{
    MainWindow &window;
    WebProject *project;
    QString data;
    QTextStream &out;
    QString target;              // the file the writer writes (told to the parent)
    std::function<void()> act;   // the user's action, armed
    std::function<void()> after; // what the user was shown, told once closed
};

// The page panel's tree of pages.
ResourcesPagesTreeView *pagesTree(MainWindow &window)
{
    auto *panel = window.findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    return panel ? panel->pagesTree() : nullptr;
}

// The state the backup dialog ends in, read at each turn of the event loop
// while it runs (it is gone when the command returns): what the user reads
// in it.
struct BackupDialogWatch
{
    QPointer<QLabel> state;
    QString last;
    QTimer timer;
    explicit BackupDialogWatch()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (state && !state->text().isEmpty())
                last = state->text();
        });
    }
};

// The newcomer's answers at start-up, with the program's own preferences
// dialog (the walk changes the preferences in it).
class WalkDialogs : public NewcomerDialogs
{
public:
    WalkDialogs() : NewcomerDialogs(walkLogin) {}
    bool editPreferences(QWidget *parent, bool &languageChanged) override
    {
        AppPreferencesDialog dialog(parent);
        const bool accepted = ModalSeam::exec(&dialog, QStringLiteral("AppPreferencesDialog")) == QDialog::Accepted;
        languageChanged = accepted && dialog.languageChanged();
        return accepted;
    }
};

// Whether the publisher's closing words say the site is published (with the
// catalogues, or their keys without them).
bool publishedAsShown(const QString &words)
{
    return words.contains(QLatin1String("href=\"web_site\"")) || words.contains(QLatin1String("you_can_view_your_site"))
           || words.contains(QLatin1String("already published"));
}

// Clicks a dialog's Ok, as Enter does in it; the dialog's result.
int pressOk(QDialog *dialog)
{
    const auto boxes = dialog->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes)
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            ok->click();
    return dialog->result();
}

// The program in the child: opens the profile's site in the main window,
// runs the scenario with the stand-in armed, and writes what the user was
// left with on its output, one fact a line.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    const QString scenario = QString::fromLocal8Bit(argv[2]);
    const QString data = QString::fromLocal8Bit(argv[3]);
    ApplicationSettings::setCustomDataFolder(data);
    // In English, as the program starts: what the walk reads is what the
    // user reads.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    // As the program starts: what interrupted saves left is removed first.
    StartUp::removeStaleTemporaries();
    // The resource library's choosers, which the album's sheet opens.
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    // The build a publication runs, as the program's start installs it.
    installSiteBuild();
    ShellDialogs::install(std::make_unique<WalkDialogs>());
    ScriptedAnswerer answers;
    BackupDialogWatch backupWatch;
    // The publisher's window: whether it came, and what it said as it ended.
    bool publisherStarted = false;
    bool publisherEnded = false;
    QString publisherWords;
    // What the user does in the resource library, once its window is up.
    std::function<void(QDialog *)> inLibrary;
    const auto answerAll = [&](const ModalQuestion &question) {
        if (qobject_cast<UIPublisher *>(question.dialog)) {
            publisherStarted = true;
            const ModalAnswer answer = waitForPublisher(question);
            if (auto *words = question.dialog->findChild<QLabel *>(QStringLiteral("lInformations")))
                publisherWords = words->text();
            publisherEnded = true;
            return answer;
        }
        ModalAnswer answer = pressEnter(question);
        if (question.kind == ModalQuestion::SaveFile && scenario == "backup")
            answer.files = QStringList{backupArchive(data)};
        if (question.kind == ModalQuestion::OpenFile && scenario.startsWith("restore"))
            answer.files = QStringList{restoredArchive(data)};
        if (question.kind == ModalQuestion::ExistingDirectory && scenario.startsWith("import"))
            answer.files = QStringList{importedSite(data)};
        if (question.id == QLatin1String("VirtualTreeView.add"))
            answer.files = scenario == "album"     ? QStringList{sourcePicture(data), secondPicture(data)}
                           : scenario == "picture" ? QStringList{sourcePicture(data)}
                                                   : QStringList{sourceFile(data)};
        if (question.id == QLatin1String("ResourcesFilesTreeView.refresh"))
            answer.files = QStringList{refreshedFile(data)};
        if (question.kind == ModalQuestion::Dialog && question.id == QLatin1String("ResourcesManagerDialog.manager")
            && inLibrary) {
            // The library shown, the user works in it, then closes it.
            question.dialog->show();
            QCoreApplication::processEvents();
            inLibrary(question.dialog);
            answer.code = 0;
        }
        if (question.kind == ModalQuestion::Dialog && question.id == QLatin1String("ResourcesManagerDialog.images")
            && inLibrary) {
            // The album's chooser: the user imports, picks and presses Ok.
            question.dialog->show();
            QCoreApplication::processEvents();
            inLibrary(question.dialog);
            pressOk(question.dialog);
            answer.code = QDialog::Accepted;
        }
        if (question.kind == ModalQuestion::Dialog && question.id == QLatin1String("UITamsorelBackupManager")) {
            backupWatch.state = question.dialog->findChild<QLabel *>(QStringLiteral("lState"));
            backupWatch.timer.start();
        }
        if (question.kind == ModalQuestion::Dialog && question.id == QLatin1String("UIMarketOptions")) {
            // The user types the shop's address and presses Enter: Ok.
            if (auto *address = question.dialog->findChild<QLineEdit *>(QStringLiteral("leEmailMarketNotification")))
                address->setText(shopAddress);
            answer.code = pressOk(question.dialog);
        }
        if (question.kind == ModalQuestion::Dialog && question.id == QLatin1String("AppPreferencesDialog")) {
            // The user names a browser of their own and presses Ok.
            if (auto *byDefault = question.dialog->findChild<QGroupBox *>(QStringLiteral("gbNavigator")))
                byDefault->setChecked(false);
            if (auto *browser = question.dialog->findChild<QLineEdit *>(QStringLiteral("leCustomBrowser")))
                browser->setText(browserMark);
            answer.code = pressOk(question.dialog);
        }
        if (question.kind == ModalQuestion::Dialog && question.id == QLatin1String("UIWebSiteProperties")) {
            // Shown (it fills its form then), the user types the server's
            // new name and presses Ok.
            question.dialog->show();
            QCoreApplication::processEvents();
            if (auto *host = question.dialog->findChild<QLineEdit *>(QStringLiteral("leGeneralManualHost")))
                host->setText(hostMark);
            answer.code = pressOk(question.dialog);
        }
        return answer;
    };
    for (int i = 0; i < 60; ++i)
        answers.push(ScriptedAnswerer::Handler(answerAll));
    QTextStream out(stdout);

    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!spinUntil([&] { return window->project() && window->project()->hasOpenSite()
                               && !window->project()->currentPageId().isEmpty(); }, 60000)) {
        for (const ModalQuestion &question : answers.asked())
            out << "asked " << question.id << ' ' << question.title << ' ' << question.text << Qt::endl;
        return 3;
    }
    WebProject *project = window->project();
    const QString firstPage = project->currentPageId();
    out << "page " << project->context().pagesFolder() + firstPage << Qt::endl;
    out << "site " << project->context().folder() << Qt::endl;
    PageViewArea *view = window->form().graphicsView;
    if (scenario == "start") {
        if (VirtualDir *pages = project->pagesVirtualDir())
            for (const QString &id : pages->fileNames())
                out << "listed " << project->context().pagesFolder() + id << Qt::endl;
        const bool closed = window->close();
        finishClosingWrites();
        out << "closed " << int(closed) << Qt::endl;
        std::_Exit(closed ? 0 : 4);
    }
    // Without the stand-in (the walk's own preparations) nothing is broken.
    auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "pavoline_fault_arm"));
    auto disarm = reinterpret_cast<Disarm>(::dlsym(RTLD_DEFAULT, "pavoline_fault_disarm"));
    if (!arm || !disarm) {
        arm = [] {};
        disarm = [](long *, long *) {};
    }

    ChildScenario run{*window, project, data, out, QString(), {}, {}};
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    if (!panel)
        return 7;
    if (scenario == "save") {
        view->addNewComponent(anchorKind, QString());
        if (!spinUntil([&] { return view->isModified(); }, 5000))
            return 6;
        run.act = [&] { window->form().actionSave_page->trigger(); };
    } else if (scenario == "new") {
        run.act = [&] {
            panel->newPage();
            QCoreApplication::processEvents();
            if (project->currentPageId() != firstPage)
                out << "made " << project->context().pagesFolder() + project->currentPageId() << Qt::endl;
        };
    } else if (scenario == "duplicate") {
        // The user's page, with work saved in it, copied from the pages
        // panel (a copy made before editing the page further).
        view->addNewComponent(anchorKind, QString());
        window->form().actionSave_page->trigger();
        project->waitForPageWrites();
        if (view->isModified())
            return 17;
        ResourcesPagesTreeView *tree = pagesTree(*window);
        window->activateWindow();
        if (!tree || !QTest::qWaitForWindowActive(window.get()))
            return 18;
        tree->setFocus();
        if (!spinUntil([&] { return tree->hasFocus() && tree->findItem(firstPage); }, 20000))
            return 19;
        tree->setCurrentItem(tree->findItem(firstPage));
        run.act = [&] {
            panel->duplicatePage();
            QCoreApplication::processEvents();
            if (project->currentPageId() != firstPage)
                out << "made " << project->context().pagesFolder() + project->currentPageId() << Qt::endl;
        };
    } else if (scenario == "delete") {
        // A page of the user's, made and written before, deleted from the panel.
        panel->newPage();
        if (!spinUntil([&] { return project->currentPageId() != firstPage
                                    && pagesTree(*window)->findItem(project->currentPageId()); }, 20000))
            return 8;
        const QString doomed = project->currentPageId();
        project->waitForPageWrites();
        // The new page also changed the trees of pages and files, written in
        // the background: a save waits for them. Otherwise their last calls
        // fall before the stand-in is armed in one run and after it in
        // another, and the points counted are not the points walked.
        project->save();
        run.target = project->context().pagesFolder() + doomed;
        if (!QFileInfo::exists(run.target))
            return 9;
        ResourcesPagesTreeView *tree = pagesTree(*window);
        tree->setCurrentItem(tree->findItem(doomed));
        run.act = [&, tree, doomed] {
            // Enter at the question keeps the page; the user then deletes it
            // as the panel does once the question is answered Ok.
            QTest::keyClick(tree, Qt::Key_Delete);
            QCoreApplication::processEvents();
            out << "kept " << int(QFileInfo::exists(run.target) && tree->findItem(doomed)) << Qt::endl;
            tree->removePage(doomed, true);
            QCoreApplication::processEvents();
            out << "done " << int(!tree->findItem(doomed)) << Qt::endl;
        };
    } else if (scenario == "shop") {
        run.target = MarketSettings::filePath(project);
        run.act = [&] { out << "done " << int(MarketSettingsOpener::openSettings(project, window.get())) << Qt::endl; };
    } else if (scenario == "preferences") {
        run.target = ApplicationSettings::settingsFilePath();
        run.act = [&] {
            const int asked = int(answers.asked().size());
            window->form().action_Preferences->trigger();
            // Shown kept: the dialog took the change and went away with
            // nothing told.
            const bool kept = ApplicationSettings::instance().internetBrowser() == browserMark
                              && answers.asked().size() == asked + 1;
            out << "done " << int(kept) << Qt::endl;
        };
    } else if (scenario == "profile") {
        // The profile publishes on a server; the user renames the server.
        std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(walkLogin, false);
        if (!user)
            return 14;
        PublicationSettings account = user->publicationSettings();
        account.setHostCode(PublicationSettings::customHostCode());
        account.ftpSettings().setHost(QStringLiteral("before.example.com"));
        account.ftpSettings().setLogin(QStringLiteral("anna"));
        account.setInternetAddress(QStringLiteral("http://www.example.com"));
        user->setPublicationSettings(account);
        if (!user->save())
            return 15;
        run.target = UserSettings::userFile(walkLogin);
        run.act = [&, user] {
            const int asked = int(answers.asked().size());
            window->form().actionEdit_current_user->trigger();
            const bool kept = user->publicationSettings().ftpSettings().host() == hostMark
                              && answers.asked().size() == asked + 1;
            out << "done " << int(kept) << Qt::endl;
        };
    } else if (scenario == "record") {
        // The profile publishes into a folder; the walk breaks the calls on
        // the site's records of its targets only (the build's own files are
        // other writers').
        if (!FolderAccount::publishInto(walkLogin, data + QStringLiteral("/published"), window.get()))
            return 16;
        qputenv("PAVOLINE_FAULT_ROOT", QFile::encodeName(project->context().synchroFolder()));
        run.act = [&] {
            window->webSynchronization();
            // The publisher's window comes once the command's timer has
            // run; it is waited for to its end (a publisher that does not
            // come within seconds never will).
            QElapsedTimer waited;
            waited.start();
            spinUntil([&] { return publisherEnded || (!publisherStarted && waited.elapsed() > 10000); }, 180000);
            const bool published = publisherEnded && publishedAsShown(publisherWords);
            out << "done " << int(published) << Qt::endl;
            if (publisherEnded && !published) {
                out << "told " << publisherWords.simplified() << Qt::endl;
                out << "notice " << publisherWords.simplified() << Qt::endl;
            }
        };
    } else if (scenario == "published") {
        // The profile publishes into a folder; the stand-in breaks the calls
        // on the published files (the target's disk), not on the records.
        const QString target = data + QStringLiteral("/published");
        if (!FolderAccount::publishInto(walkLogin, target, window.get()))
            return 24;
        qputenv("PAVOLINE_FAULT_ROOT", QFile::encodeName(target));
        run.act = [&] {
            window->webSynchronization();
            QElapsedTimer waited;
            waited.start();
            spinUntil([&] { return publisherEnded || (!publisherStarted && waited.elapsed() > 10000); }, 180000);
            const bool published = publisherEnded && publishedAsShown(publisherWords);
            out << "done " << int(published) << Qt::endl;
            if (publisherEnded && !published) {
                out << "told " << publisherWords.simplified() << Qt::endl;
                out << "notice " << publisherWords.simplified() << Qt::endl;
            }
        };
    } else if (scenario == "picture" || scenario == "file" || scenario == "refresh") {
        // The user imports a picture or a file into the site's resource
        // library, or refreshes a file imported before with its new
        // version, in the library's window.
        const bool picture = scenario == "picture";
        VirtualDir *folder = picture ? project->imagesVirtualDir() : project->filesVirtualDir();
        const QString disk = picture ? project->context().imagesFolder() : project->context().filesFolder();
        QAction *library = picture ? window->form().actionImages_explorer : window->form().actionFiles_explorer;
        if (!folder || !library)
            return 20;
        const auto import = [picture](QDialog *dialog) {
            VirtualTreeView *tree = picture ? static_cast<VirtualTreeView *>(dialog->findChild<ResourcesImagesTreeView *>())
                                            : dialog->findChild<ResourcesFilesTreeView *>();
            if (tree)
                tree->addNewResources();
        };
        if (scenario == "refresh") {
            inLibrary = import;
            library->trigger();
            if (!folder->fileNames().contains(importedFileKey))
                return 21;
            project->save();
            run.target = disk + importedFileKey;
            inLibrary = [](QDialog *dialog) {
                auto *tree = dialog->findChild<ResourcesFilesTreeView *>();
                if (!tree || !tree->findItem(importedFileKey))
                    return;
                tree->setCurrentItem(tree->findItem(importedFileKey));
                tree->refreshFile();
            };
            run.act = [&, library] {
                library->trigger();
                out << "done " << int(readAll(run.target) == readAll(refreshedFile(data))) << Qt::endl;
            };
        } else {
            inLibrary = import;
            const QStringList before = folder->fileNames();
            run.act = [&, folder, disk, library, before] {
                library->trigger();
                // Shown imported: the library lists it.
                QString made;
                for (const QString &key : folder->fileNames())
                    if (!before.contains(key))
                        made = key;
                if (!made.isEmpty())
                    out << "target " << disk + made << Qt::endl;
                out << "done " << int(!made.isEmpty()) << Qt::endl;
            };
        }
    } else if (scenario == "album") {
        // A photo album on the page; the user adds two pictures from
        // outside the site with its sheet's Add: in the chooser the
        // pictures are imported into the library (copied into the site),
        // picked and taken with Ok.
        auto *area = qobject_cast<CanvasPageViewArea *>(view);
        VirtualDir *folder = project->imagesVirtualDir();
        if (!area || !folder)
            return 24;
        view->addNewComponent(QStringLiteral("TmsrlDataPhotoAlbum"), QString());
        QPointer<InspectorPhotoAlbum_general> sheet;
        if (!spinUntil([&] {
                sheet = qobject_cast<InspectorPhotoAlbum_general *>(
                    area->canvas()->inspector()->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
                return bool(sheet);
            }, 20000))
            return 25;
        const QStringList before = folder->fileNames();
        const QString disk = project->context().imagesFolder();
        inLibrary = [folder, before](QDialog *dialog) {
            auto *tree = dialog->findChild<ResourcesImagesTreeView *>();
            if (!tree)
                return;
            tree->addNewResources();
            QStringList made;
            for (const QString &key : folder->fileNames())
                if (!before.contains(key))
                    made << key;
            tree->selectKeys(made);
        };
        run.act = [&, sheet, folder, disk, before] {
            if (!sheet)
                return;
            sheet->bt_add->click();
            // Shown added: the album lists each picture the library made.
            QStringList made;
            for (const QString &key : folder->fileNames())
                if (!before.contains(key))
                    made << key;
            for (const QString &key : std::as_const(made))
                out << "album " << disk + key << Qt::endl;
            out << "done " << int(made.size() == 2 && sheet->treeview_images->count() == 2) << Qt::endl;
        };
    } else if (scenario == "paste") {
        // A picture copied elsewhere, pasted on the page.
        VirtualDir *folder = project->imagesVirtualDir();
        auto *canvas = window->findChild<WysiwygTamsorelView *>();
        WysiwygTmsrlScene *scene = canvas ? canvas->pageScene() : nullptr;
        QAction *paste = scene ? scene->editAction(QStringLiteral("paste")) : nullptr;
        if (!folder || !paste)
            return 22;
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 160));
        QGuiApplication::clipboard()->setImage(picture);
        const QStringList before = folder->fileNames();
        const QString disk = project->context().imagesFolder();
        run.act = [&, folder, disk, paste, before] {
            paste->trigger();
            QString made;
            for (const QString &key : folder->fileNames())
                if (!before.contains(key))
                    made = key;
            if (!made.isEmpty())
                out << "target " << disk + made << Qt::endl;
            out << "done " << int(!made.isEmpty()) << Qt::endl;
        };
    } else if (scenario == "build") {
        // The profile publishes into a folder; the walk breaks the calls on
        // the build's output, which the publication writes first.
        if (!FolderAccount::publishInto(walkLogin, data + QStringLiteral("/published"), window.get()))
            return 23;
        qputenv("PAVOLINE_FAULT_ROOT", QFile::encodeName(project->context().distantFolder()));
        run.act = [&] {
            window->webSynchronization();
            QElapsedTimer waited;
            waited.start();
            spinUntil([&] { return publisherEnded || (!publisherStarted && waited.elapsed() > 10000); }, 180000);
            const bool published = publisherEnded && publishedAsShown(publisherWords);
            out << "done " << int(published) << Qt::endl;
            if (publisherEnded && !published) {
                out << "told " << publisherWords.simplified() << Qt::endl;
                out << "notice " << publisherWords.simplified() << Qt::endl;
            }
        };
    } else if (scenario == "catalogue") {
        // The translation editor on French, one message translated.
        window->form().aTraductor->trigger();
        auto *editor = window->findChild<UITraductor *>();
        if (!editor || !editor->setTargetLocale(QStringLiteral("fr")))
            return 10;
        if (editor->isTranslationModified() && !editor->saveTranslation())
            return 11;
        MessageModel *model = editor->sourceModel();
        if (!model || model->contextCount() == 0 || model->context(0)->messageCount() == 0)
            return 12;
        editor->tvSource->selectionModel()->setCurrentIndex(editor->proxy()->mapFromSource(model->modelIndex(0, 0)),
                                                            QItemSelectionModel::ClearAndSelect
                                                                | QItemSelectionModel::Rows);
        editor->teTargetTranslation->setPlainText(translationMark);
        run.target = editor->targetPath() + QStringLiteral("app_fr.ts");
        run.act = [&, editor] {
            editor->aSave->trigger();
            out << "done " << int(!editor->isTranslationModified()) << Qt::endl;
        };
    } else if (scenario == "backup") {
        run.target = backupArchive(data);
        QDir().mkpath(QFileInfo(run.target).absolutePath());
        run.act = [&] { window->form().aBackupWebSite->trigger(); };
    } else if (scenario == "restore") {
        run.act = [&] { window->restoreSiteFrom(restoredArchive(data)); };
    } else if (scenario == "import") {
        run.act = [&] { window->importSiteFrom(importedSite(data)); };
    } else if (scenario == "restore-enter") {
        run.act = [&] { window->form().aRestoreWebSite->trigger(); };
    } else if (scenario == "import-enter") {
        run.act = [&] { window->form().aImportWebSite->trigger(); };
    } else {
        return 13;
    }
    if (!run.target.isEmpty())
        out << "target " << run.target << Qt::endl;

    const int askedBefore = int(answers.asked().size());
    arm();
    run.act();
    // A restore or an import opens the site again in steps, through the
    // event loop: the user sees it open before closing the window.
    // The page shown gets its thumbnail half a second after its last change
    // (later while its pictures are made): it is let be taken before the
    // window closes. Otherwise a slow machine writes it and a fast one does
    // not, and the points counted are not the points walked.
    const auto *canvas = window->findChild<WysiwygTamsorelView *>();
    spinUntil([&] { return !window->isOpeningSite() && !(canvas && canvas->snapshotTimer().isActive()); }, 120000);
    const bool closed = window->close();
    // As the program ends: what the close wrote reaches the disk (a disk
    // that did not keep it is told) before the points are counted.
    finishClosingWrites();
    long changes = 0;
    long syncs = 0;
    disarm(&changes, &syncs);
    const auto firedAt = reinterpret_cast<const char *(*)()>(::dlsym(RTLD_DEFAULT, "pavoline_fault_fired_at"));
    out << "points " << changes << ' ' << syncs << Qt::endl;
    out << "fired " << (firedAt ? firedAt() : "") << Qt::endl;
    out << "closed " << int(closed) << Qt::endl;
    if (!closed)
        out << "modified " << int(view->isModified()) << Qt::endl;
    if (run.after)
        run.after();
    if (scenario == "backup") {
        // The dialog says how it ended; a failure said there is told.
        const bool succeeded
            = backupWatch.last == QCoreApplication::translate("UITamsorelBackupManager", "Backup succesfully done.");
        out << "done " << int(succeeded) << Qt::endl;
        if (!succeeded && !backupWatch.last.isEmpty()) {
            out << "told " << backupWatch.last.simplified() << Qt::endl;
            out << "notice " << backupWatch.last.simplified() << Qt::endl;
        }
    }
    for (int i = askedBefore; i < answers.asked().size(); ++i) {
        const ModalQuestion &question = answers.asked().at(i);
        if (question.kind == ModalQuestion::Message && question.text == replaceQuestion())
            out << "asked to replace" << Qt::endl;
        if (question.kind != ModalQuestion::Message || question.text == replaceQuestion())
            continue;
        // Each line break stays one (a message's lines are its sentences).
        QString text = question.text + QStringLiteral("<br>") + question.informativeText;
        text = text.replace(QLatin1Char('\n'), QStringLiteral("<br>")).simplified();
        out << "told " << text << Qt::endl;
        // A message the user can only acknowledge: all the user has to go on.
        if (!(question.buttons & (ModalQuestion::Yes | ModalQuestion::No | ModalQuestion::Cancel)))
            out << "notice " << text << Qt::endl;
    }
    // Gone as a killed program goes: nothing more is written.
    std::_Exit(0);
}

// What a child run said, and how it ended.
struct ChildRun
{
    bool killed = false;
    int exitCode = -1;
    QString page;
    QString site;
    QString target;
    QStringList listed; // the pages the site lists (a start)
    QStringList album; // the pictures the album was shown to hold
    int done = -1; // whether the user was shown the work done; -1: not told
    QString made;
    long changes = -1;
    long syncs = -1;
    bool closed = false;
    bool modified = false;
    QString fired; // the call broken and its file; empty when none was
    QStringList told;
    QStringList notices; // what was told that the user could only acknowledge
    bool askedToReplace = false;
    bool kept = false; // a deletion: the page was there after Enter at the question
    QString output;
    QStringList trace; // a counting run's changing calls, in order: "call path"
};

// Whether a message names what to do next (a sentence, or what follows a
// colon, that tells the user to do something: make room, check a folder,
// try again, save again...), not only what failed. The first sentence says
// what failed ("Restore failed." names no step); line breaks end sentences;
// other markup is dropped.
bool namesANextStep(const QString &message)
{
    QString text = message;
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    text.replace(lineBreak, QStringLiteral(". "));
    text.remove(markup);
    static const QRegularExpression step(
        QStringLiteral("([.!?:;]\\s+|\\(\\s*)(Please |Then )?(Make|Check|Try|Choose|Free|Restore|Save|Close|Open|"
                       "Publish|Delete|Duplicate|Create|Import|Back|Remove|Select|Use|Start|Give|Enter|Type|Set|"
                       "Connect|Ask|Move|Copy|Rename|Correct|Mend|Wait|Insert|Quit)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return step.match(text).hasMatch();
}

// The user settings of the program working in data: beside the data
// folders, out of the stand-in's reach.
QString configHomeFor(const QString &data)
{
    const QFileInfo folder(QDir::cleanPath(data));
    return folder.absolutePath() + QStringLiteral("/config/") + folder.fileName();
}

ChildRun runScenario(const QString &scenario, const QString &data, const QString &mode = QString(), long at = 0,
                     bool traced = false)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each data folder has its own user settings (where the program keeps
    // the data folder it works in): children run side by side.
    environment.insert("XDG_CONFIG_HOME", configHomeFor(data));
    if (!mode.isEmpty()) {
        environment.insert("LD_PRELOAD", PAVOLINE_FAULT_SHIM);
        // Under AddressSanitizer (scripts/sanitize) the stand-in comes before
        // its run-time, which it otherwise refuses.
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
        environment.insert("PAVOLINE_FAULT_ROOT", data);
        environment.insert("PAVOLINE_FAULT_MODE", mode);
        environment.insert("PAVOLINE_FAULT_AT", QString::number(at));
        if (traced)
            environment.insert("PAVOLINE_FAULT_TRACE", "1");
    }
    child.setProcessEnvironment(environment);
    // A traced run's calls are read from its error output.
    child.setProcessChannelMode(traced ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildArgument), scenario, data});
    ChildRun run;
    if (!child.waitForFinished(900000)) {
        child.kill();
        child.waitForFinished();
        run.output = "timed out";
        return run;
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    if (traced) {
        static const QRegularExpression change(QStringLiteral("^fault shim \\d+: change (\\d+): (.*)$"));
        for (const QString &line : QString::fromLocal8Bit(child.readAllStandardError()).split('\n')) {
            const QRegularExpressionMatch match = change.match(line);
            if (!match.hasMatch())
                continue;
            const qsizetype index = match.captured(1).toLong() - 1;
            while (run.trace.size() <= index)
                run.trace << QString();
            run.trace[index] = match.captured(2);
        }
    }
    for (const QString &line : run.output.split('\n')) {
        const QString value = line.section(' ', 1);
        if (line.startsWith("page "))
            run.page = value;
        else if (line.startsWith("site "))
            run.site = value;
        else if (line.startsWith("target "))
            run.target = value;
        else if (line.startsWith("listed "))
            run.listed << value;
        else if (line.startsWith("album "))
            run.album << value;

        else if (line.startsWith("done "))
            run.done = value.toInt();
        else if (line.startsWith("made "))
            run.made = value;
        else if (line.startsWith("points ")) {
            run.changes = value.section(' ', 0, 0).toLong();
            run.syncs = value.section(' ', 1, 1).toLong();
        } else if (line.startsWith("closed "))
            run.closed = value == "1";
        else if (line.startsWith("fired "))
            run.fired = value;
        else if (line.startsWith("modified "))
            run.modified = value == "1";
        else if (line.startsWith("told "))
            run.told << value;
        else if (line.startsWith("notice "))
            run.notices << value;
        else if (line.startsWith("kept "))
            run.kept = value == "1";
        else if (line == QLatin1String("asked to replace"))
            run.askedToReplace = true;
    }
    return run;
}

// How much of a scenario the suite walks: broadly, the first two points, the
// middle one and the last two; the middle one; or the first one, for a
// writer whose file is the first written (what follows is the close's).
enum class Sample { Broadly, Middle, First };

// The points walked among 1..count: all of them with PAVOLINE_FAULT_WALK=full;
// otherwise the sample's.
QList<long> pointsToWalk(long count, Sample sample)
{
    QList<long> points;
    const bool full = qEnvironmentVariable("PAVOLINE_FAULT_WALK") == "full";
    for (long point = 1; point <= count; ++point) {
        const bool sampled = sample == Sample::Broadly ? point <= 2 || point > count - 2 || point == count / 2
                             : sample == Sample::First ? point == 1
                                                       : point == (count + 1) / 2;
        if (full || sampled)
            points << point;
    }
    return points;
}

// Whether the walk takes in a scenario: all of them, or those named in
// PAVOLINE_FAULT_WALK_ONLY (a comma-separated list), to walk a few writers
// in full while working on them.
bool walksScenario(const char *scenario)
{
    const QString only = qEnvironmentVariable("PAVOLINE_FAULT_WALK_ONLY");
    return only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(scenario));
}

// The sample the suite walks of a scenario.
Sample sampleOf(const QString &scenario)
{
    if (scenario == QLatin1String("save") || scenario == QLatin1String("new")
        || scenario == QLatin1String("duplicate"))
        return Sample::Broadly;
    if (scenario == QLatin1String("preferences") || scenario == QLatin1String("profile"))
        return Sample::First;
    return Sample::Middle;
}

// Whether an archive is whole, as another program reads it.
bool wholeArchive(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys, zipfile\n"
                                                       "sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)"),
                  path});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

// Our temporary names (a save's, a swap's, a copy's) and Qt's save files'
// temporaries beside the files we write.
bool isOurTemporary(const QString &fileName)
{
    static const QRegularExpression ours(QStringLiteral(
        "\\.pv[0-9a-f]{8}~$|\\.part~?$|\\.swap$|\\.(new|old)-|\\.(xml|wpml|wtml|ts|qm|png|jpg)\\.[A-Za-z0-9]{6}$"));
    return ours.match(fileName).hasMatch();
}

// Everything below folder, files and folders, hidden or not, by its path
// relative to folder. A record of a publication target is named after the
// target, which is a folder of each copy of the data folder: its name is
// compared without the target's digest, the whole of it ("folder_" and 32
// digits, or an earlier record's "_local_" and 16).
QSet<QString> listing(const QString &folder)
{
    QSet<QString> found;
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    static const QRegularExpression targetDigest(QStringLiteral("(\\$synchro/.*_)(?:[0-9a-f]{32}|[0-9a-f]{16})"));
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = QDir::cleanPath(it.next()).mid(root.size());
        path.replace(targetDigest, QStringLiteral("\\1<target>"));
        found.insert(path);
    }
    return found;
}

// The writers walked, the ways a disk fails, and the writers tried on a
// disk read-only from the start.
const char *const walkedScenarios[] = {"save",    "new",     "duplicate",     "delete",      "shop",
                                       "preferences", "profile", "catalogue", "record",        "backup",
                                       "restore", "import",  "restore-enter", "import-enter", "picture",
                                       "file",    "refresh", "album",         "paste",        "build"};
const char *const faultModes[] = {"kill", "eio", "enospc", "erofs"};
const char *const readOnlyScenarios[] = {"save",      "new",    "duplicate", "delete", "shop",    "preferences", "profile",
                                         "catalogue", "record", "backup", "restore", "import", "picture", "album",
                                         "paste"};

// Whether a scenario's run without faults went through, so that its
// points can be counted.
bool ranClean(const ChildRun &clean)
{
    return !clean.killed && clean.exitCode == 0 && clean.closed && clean.changes > 0 && clean.syncs > 0
           && clean.done != 0;
}

// The points a mode breaks: every changing call, syncs included.
long pointsOf(const ChildRun &clean, const QString &mode)
{
    Q_UNUSED(mode)
    return clean.changes;
}

// Writers whose sample also takes the points where what they leave behind
// is most at stake (found in their counting run's calls): a kill just
// before the first temporary takes its name; and a disk error as the first
// temporary is made, as it is closed once written, and as the copy a
// replacement set aside is removed.
bool hasLandmarks(const QString &scenario)
{
    static const QStringList landmarked{"picture", "file", "refresh", "album", "paste", "build", "restore", "import"};
    return landmarked.contains(scenario);
}

QList<long> landmarksOf(const ChildRun &clean, const QString &mode)
{
    static const QString temporary = QStringLiteral("(\\.pv[0-9a-f]{8}~|\\.part~?|\\.[A-Za-z0-9]{6}\\.part)");
    static const QRegularExpression renamedTemporary(QStringLiteral("^rename\\S* .*") + temporary
                                                     + QStringLiteral("(/|$)"));
    static const QRegularExpression madeTemporary(QStringLiteral("^open\\S* .*") + temporary + QStringLiteral("$"));
    static const QRegularExpression closedTemporary(QStringLiteral("^close .*") + temporary + QStringLiteral("$"));
    static const QRegularExpression oldCopyRemoved(QStringLiteral("^(unlink|rmdir)\\S* .*\\.old-[0-9a-z]+(/|$)"));
    QList<const QRegularExpression *> landmarks;
    if (mode == QLatin1String("kill"))
        landmarks = {&renamedTemporary};
    else if (mode == QLatin1String("eio"))
        landmarks = {&madeTemporary, &closedTemporary, &oldCopyRemoved};
    QList<long> points;
    for (const QRegularExpression *landmark : std::as_const(landmarks))
        for (qsizetype i = 0; i < clean.trace.size(); ++i)
            if (landmark->match(clean.trace.at(i)).hasMatch()) {
                points << long(i + 1);
                break;
            }
    return points;
}

// The points walked of a scenario in a mode: its sample, and its landmarks.
QList<long> walkedPoints(const QString &scenario, const QString &mode, const ChildRun &clean)
{
    QList<long> points = pointsToWalk(pointsOf(clean, mode), sampleOf(scenario));
    if (hasLandmarks(scenario))
        for (const long point : landmarksOf(clean, mode))
            if (!points.contains(point))
                points << point;
    return points;
}

// One point of a walk: its copy of the data folder, what its page held
// before, the run broken there, what the run left and the next start.
struct PointRun
{
    QString scenario;
    QString mode;
    long point = 0;
    QString data;
    QByteArray before;
    ChildRun run;
    QByteArray after;       // the page, once the run ended
    bool targetExists = false;
    QByteArray written;     // the writer's file, once the run ended
    QByteArray madeWritten; // the page shown made, once the run ended
    QStringList records;    // the site's records of its targets, once the run ended
    QStringList cutRecords; // those that do not read whole
    bool wholeArchive = false;
    bool albumWhole = true; // every picture the album was shown to hold reads as one
    bool swapUnderWay = false; // a replacement's journal beside the site, once the run ended
    ChildRun next;
    // What the data folder holds after the next start that neither the
    // folder before the run nor the run without faults (and its next
    // start) left there.
    QStringList left;
};

// Runs the point's scenario broken at its point, reads what it left as
// soon as it ended, then starts the program again on the same folder.
// counted is the folder of the scenario's run without faults, whose paths
// the clean run named.
void walkPoint(PointRun &at, const QString &counted, const ChildRun &clean, const QSet<QString> &expected)
{
    at.run = runScenario(at.scenario, at.data, at.mode, at.point);
    at.after = readAll(at.data + clean.page.mid(counted.size()));
    at.targetExists = !at.run.target.isEmpty() && QFileInfo::exists(at.run.target);
    at.written = readAll(at.run.target);
    at.madeWritten = readAll(at.run.made);
    // The records are the site's own files ("$synchro/"); a record's empty
    // mark of being unverified is none, nor is a temporary.
    const QString records = at.data + clean.site.mid(counted.size()) + QStringLiteral("$synchro/");
    for (const QString &name : QDir(records).entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".unverified")) || isOurTemporary(name))
            continue;
        at.records << records + name;
        if (!whole(readAll(records + name)))
            at.cutRecords << records + name;
    }
    at.wholeArchive = at.scenario == QLatin1String("backup") && at.targetExists && wholeArchive(at.run.target);
    for (const QString &picture : std::as_const(at.run.album))
        at.albumWhole = at.albumWhole && !QImage::fromData(readAll(picture)).isNull();
    const QFileInfo site(QDir::cleanPath(at.data + clean.site.mid(counted.size())));
    at.swapUnderWay = QFileInfo::exists(site.absolutePath() + QStringLiteral("/.") + site.fileName()
                                        + QStringLiteral(".swap"));
    at.next = runScenario(QStringLiteral("start"), at.data);
    for (const QString &path : listing(at.data))
        if (!expected.contains(path))
            at.left << path;
    at.left.sort();
}

// Calls work(0) to work(count - 1), a few at once: each child is a process
// of its own on a data folder of its own, and most of a child's time is
// its start.
void sideBySide(size_t count, const std::function<void(size_t)> &work)
{
    const int width = qBound(1, QThread::idealThreadCount(), 3);
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < width; ++i)
        threads.emplace_back([&] {
            for (size_t at = next++; at < count; at = next++)
                work(at);
        });
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace

class TestFaultWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noFaultLosesWorkOrHidesIt_data();
    void noFaultLosesWorkOrHidesIt();
    void readOnlyDiskIsToldWithItsReason_data();
    void readOnlyDiskIsToldWithItsReason();
    // A folder target whose disk fails to write back what was published
    // there: the site's record of it never claims a file the disk may not
    // hold, the user is told, and the next publication sends them.
    void folderTargetsRecordWaitsForItsDisk();

private:
    QString freshData(const QString &name) const;

    QTemporaryDir m_work;
    QString m_template; // a profile and its site, opened once
    // Each scenario's run without faults: its folder and what it said.
    QHash<QString, std::pair<QString, ChildRun>> m_counted;
    // The points walked, by "scenario mode".
    QHash<QString, std::vector<PointRun>> m_walked;
    // The runs on a read-only disk, by scenario.
    QHash<QString, ChildRun> m_readOnly;
    // What a scenario may leave in the data folder, by scenario (see
    // PointRun::left).
    QHash<QString, QSet<QString>> m_expected;
};

// A copy of the template's data folder, named name.
QString TestFaultWalk::freshData(const QString &name) const
{
    const QString data = m_work.path() + QLatin1Char('/') + name;
    return FileSystemUtil::copyFolder(m_template + "/", data + "/", QString()) ? data : QString();
}

void TestFaultWalk::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY(QFileInfo::exists(PAVOLINE_FAULT_SHIM));
    m_template = m_work.path() + "/template";
    QVERIFY(QDir().mkpath(m_template));
    const ChildRun made = runScenario("start", m_template);
    QVERIFY2(!made.killed && made.exitCode == 0 && made.closed && !made.site.isEmpty(), qPrintable(made.output));
    // The archive a restore takes back, made by the program, then a file
    // the site has only after it; and another site to import, with a file
    // of its own.
    const ChildRun backedUp = runScenario("backup", m_template);
    QVERIFY2(!backedUp.killed && backedUp.exitCode == 0 && backedUp.done == 1, qPrintable(backedUp.output));
    QVERIFY(QDir().mkpath(QFileInfo(restoredArchive(m_template)).absolutePath()));
    QVERIFY(QFile::rename(backupArchive(m_template), restoredArchive(m_template)));
    QVERIFY(CheckedSave::writeFile(made.site + beforeRestoreMark, "before the restore"));
    QVERIFY(FileSystemUtil::copyFolder(made.site, importedSite(m_template), QString()));
    QVERIFY(QFile::remove(importedSite(m_template) + beforeRestoreMark));
    QVERIFY(CheckedSave::writeFile(importedSite(m_template) + importedMark, "imported"));
    // What the user brings into the resource library: a picture, and a file
    // large enough to be copied in several writes, with its new version.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(200, 90, 40));
    QVERIFY(QDir().mkpath(QFileInfo(sourcePicture(m_template)).absolutePath()));
    QVERIFY(picture.save(sourcePicture(m_template), "JPEG"));
    picture.fill(QColor(60, 160, 90));
    QVERIFY(picture.save(secondPicture(m_template), "PNG"));
    QByteArray bytes(600 * 1024, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    QVERIFY(CheckedSave::writeFile(sourceFile(m_template), bytes));
    QVERIFY(CheckedSave::writeFile(refreshedFile(m_template), bytes.left(500 * 1024) + "the new version"));
    const QSet<QString> before = listing(m_template);

    // Every child of the walk runs here, a few side by side; the rows
    // below judge what each left. First each scenario once without
    // faults, which counts its points; its folder stays as it was made,
    // for the paths it names.
    std::vector<std::pair<QString, ChildRun>> counts;
    QStringList counted;
    for (const char *scenario : walkedScenarios) {
        if (!walksScenario(scenario))
            continue;
        counted << QString::fromLatin1(scenario);
        counts.emplace_back(freshData(QString::fromLatin1(scenario) + QStringLiteral("-count")), ChildRun());
        QVERIFY(!counts.back().first.isEmpty());
    }
    // Each counting run lists its calls, and is followed by a start as the
    // walked runs are: what both leave in the data folder is what a run
    // broken at any point may leave too.
    sideBySide(counts.size(), [&](size_t i) {
        counts[i].second = runScenario(counted.at(qsizetype(i)), counts[i].first, "count", 0,
                                       hasLandmarks(counted.at(qsizetype(i))));
        runScenario(QStringLiteral("start"), counts[i].first);
    });
    for (size_t i = 0; i < counts.size(); ++i) {
        m_counted.insert(counted.at(qsizetype(i)), counts[i]);
        m_expected.insert(counted.at(qsizetype(i)), before + listing(counts[i].first));
    }

    // Then each way of failing at the points walked, and the disk read-only
    // from the start.
    std::vector<PointRun> points;
    for (const char *name : walkedScenarios) {
        const QString scenario = QString::fromLatin1(name);
        if (!m_counted.contains(scenario))
            continue;
        const auto &[counted, clean] = m_counted.value(scenario);
        if (!ranClean(clean))
            continue; // told by the scenario's rows
        for (const char *mode : faultModes) {
            for (const long point : walkedPoints(scenario, QString::fromLatin1(mode), clean)) {
                PointRun at;
                at.scenario = scenario;
                at.mode = QString::fromLatin1(mode);
                at.point = point;
                at.data = freshData(QStringLiteral("%1-%2-%3").arg(scenario, at.mode).arg(point));
                QVERIFY(!at.data.isEmpty());
                at.before = readAll(at.data + clean.page.mid(counted.size()));
                points.push_back(std::move(at));
            }
        }
    }
    std::vector<std::pair<QString, ChildRun>> readOnly;
    QStringList readOnlyWalked;
    for (const char *scenario : readOnlyScenarios) {
        if (!walksScenario(scenario))
            continue;
        readOnlyWalked << QString::fromLatin1(scenario);
        readOnly.emplace_back(freshData(QString::fromLatin1(scenario) + QStringLiteral("-read-only")), ChildRun());
        QVERIFY(!readOnly.back().first.isEmpty());
    }
    sideBySide(points.size() + readOnly.size(), [&](size_t i) {
        if (i < points.size()) {
            const auto &[counted, clean] = m_counted.value(points[i].scenario);
            walkPoint(points[i], counted, clean, *m_expected.constFind(points[i].scenario));
        } else {
            const size_t r = i - points.size();
            readOnly[r].second = runScenario(readOnlyWalked.at(qsizetype(r)), readOnly[r].first, "erofs", 1);
        }
    });
    for (PointRun &at : points)
        m_walked[at.scenario + QLatin1Char(' ') + at.mode].push_back(std::move(at));
    for (size_t r = 0; r < readOnly.size(); ++r)
        m_readOnly.insert(readOnlyWalked.at(qsizetype(r)), readOnly[r].second);
}

void TestFaultWalk::noFaultLosesWorkOrHidesIt_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("mode");
    for (const char *scenario : walkedScenarios) {
        for (const char *mode : faultModes)
            QTest::addRow("%s, %s", scenario, mode) << QString::fromLatin1(scenario) << QString::fromLatin1(mode);
    }
}

void TestFaultWalk::noFaultLosesWorkOrHidesIt()
{
    QFETCH(QString, scenario);
    QFETCH(QString, mode);
    if (!walksScenario(qPrintable(scenario)))
        QSKIP("not in PAVOLINE_FAULT_WALK_ONLY");
    QVERIFY(m_counted.contains(scenario));
    const QString counted = m_counted.value(scenario).first;
    const ChildRun clean = m_counted.value(scenario).second;
    QVERIFY2(ranClean(clean), qPrintable(clean.output));
    const long count = pointsOf(clean, mode);

    // Every point walked is judged; what went wrong at each is told at the end.
    QStringList problems;
    const std::vector<PointRun> &walked = m_walked[scenario + QLatin1Char(' ') + mode];
    QCOMPARE(qsizetype(walked.size()), walkedPoints(scenario, mode, clean).size());
    for (const PointRun &at : walked) {
        const QString data = at.data;
        const long point = at.point;
        const auto here = [&](const QString &path) { return path.isEmpty() ? path : data + path.mid(counted.size()); };
        const QString pagePath = here(clean.page);
        const QString site = here(clean.site);
        const QByteArray &before = at.before;
        QVERIFY(whole(before));
        const ChildRun &run = at.run;
        const QString where = QStringLiteral("%1 at point %2 of %3 (%4)").arg(mode).arg(point).arg(count).arg(run.fired);
        const auto problem = [&](const QString &what) {
            problems << where + ": " + what + "\n  told: " + run.told.join(" | ");
        };
        if (!run.killed && run.exitCode != 0) {
            problem("the program ended with " + QString::number(run.exitCode) + "\n" + run.output);
            continue;
        }
        if (run.killed != (mode == "kill"))
            problem(run.killed ? "killed" : "not killed");

        // Never a cut page: what it held, or the whole new one (a restored
        // or imported site's pages are written again whole as it opens).
        const bool rewritten = scenario == "restore" || scenario == "import";
        // A pasted picture, an album, is a component the page may hold
        // once saved.
        const bool edited = scenario == "paste" || scenario == "album";
        const auto cut = [&](const QByteArray &page) {
            return page != before
                   && !(whole(page) && (rewritten || edited || anchorsIn(page) == anchorsIn(before) + 1));
        };
        const QByteArray &after = at.after;
        // A replacement the disk stopped half-way stands under its journal,
        // and the user was told that the site's next opening finishes it:
        // its pages are judged as that opening leaves them (below).
        const bool settledAtNextStart = rewritten && at.swapUnderWay;
        if (cut(after) && !settledAtNextStart)
            problem("the page is cut");
        if (!run.killed && scenario == "save") {
            // A window that closed left the edit on the disk; one that
            // stayed holds the unsaved edit, and the user was told.
            if (run.closed && after == before)
                problem("the window closed without the edit on the disk");
            if (!run.closed && !(run.modified && !run.told.isEmpty()))
                problem("the window stayed, but its edit is shown saved or nothing was told");
        }
        // A failure the disk reported is told, but for the removal of a
        // lock, which the next start takes over; for a page's preview
        // picture, which is made again; for the second sync Qt's save file
        // makes (fdatasync, ignored by Qt) of a file the program synced
        // itself just before; and for the preferences and the profile
        // written on the way (a folder remembered), which closing writes
        // again and tells about when it cannot.
        // Where the user changes the preferences or the profile, those are
        // the user's work and their failures are told.
        static const QRegularExpression untold(
            QStringLiteral("\\.lock$|/snaps(/|$)|^fdatasync |/(settings|user)\\.xml[^/]*$|/anna$"));
        static const QRegularExpression untoldBesideSettings(QStringLiteral("\\.lock$|/snaps(/|$)|^fdatasync "));
        const bool ownSettings = scenario == "preferences" || scenario == "profile";
        if (!run.killed && !run.fired.isEmpty()
            && !(ownSettings ? untoldBesideSettings : untold).match(run.fired).hasMatch() && run.told.isEmpty())
            problem("the failure was not told");
        // What the user can only acknowledge says what to do, not only
        // what failed.
        if (!run.killed)
            for (const QString &notice : run.notices)
                if (!namesANextStep(notice))
                    problem("told what failed, not what to do: " + notice);
        if (!run.killed && (scenario == "new" || scenario == "duplicate")) {
            // A page shown made is on the disk, whole; one not made was told.
            if (!run.made.isEmpty() && !whole(at.madeWritten))
                problem("the new page is shown made but not on the disk");
            if (run.made.isEmpty() && run.told.isEmpty())
                problem("the new page was not made and nothing was told");
            // A copy shown made holds what the page it copies holds.
            if (scenario == "duplicate" && !run.made.isEmpty() && whole(at.madeWritten)
                && anchorsIn(at.madeWritten) != anchorsIn(after))
                problem("the copy does not hold what the page holds");
        }
        // What the writer writes is whole wherever it stands, and holds the
        // user's work once shown done.
        const QString target = run.target;
        const QByteArray &written = at.written;
        const bool shownDone = !run.killed && run.done == 1;
        static const QHash<QString, QString> marks{{"shop", shopAddress},
                                                   {"catalogue", translationMark},
                                                   {"preferences", browserMark},
                                                   {"profile", hostMark}};
        if (marks.contains(scenario)) {
            if (at.targetExists && !whole(written))
                problem("the file is cut: " + target);
            const QString mark = marks.value(scenario);
            if (shownDone && !written.contains(mark.toUtf8()))
                problem("shown saved, but not on the disk: " + target);
        }
        // Every record of a target reads whole; a publication shown done
        // left one.
        for (const QString &record : at.cutRecords)
            problem("a record of a target is cut: " + record);
        if (scenario == "record" && shownDone && at.records.isEmpty())
            problem("shown published, but no record of the target");
        if (scenario == "backup" && at.targetExists && !at.wholeArchive)
            problem("a cut archive under the archive's name");
        if (scenario == "backup" && shownDone && !at.targetExists)
            problem("shown backed up, but no archive");
        // What the resource library shows imported is on the disk, whole:
        // a picture reads as one, a file holds what its source holds. A
        // refreshed file holds its old version or its new one, whole, and
        // the new one once shown done.
        if ((scenario == "picture" || scenario == "paste") && shownDone
            && QImage::fromData(written).isNull())
            problem("shown imported, but the picture is not on the disk: " + target);
        if (scenario == "album" && shownDone && !at.albumWhole)
            problem("shown in the album, but a picture is not on the disk whole: " + run.album.join(' '));
        if (scenario == "file" && shownDone && written != readAll(sourceFile(data)))
            problem("shown imported, but the file is not on the disk whole: " + target);
        if (scenario == "refresh") {
            const QByteArray old = readAll(sourceFile(data));
            const QByteArray fresh = readAll(refreshedFile(data));
            if (written != old && written != fresh)
                problem("the refreshed file is cut or lost: " + target);
            if (shownDone && written != fresh)
                problem("shown refreshed, but the old version is on the disk");
        }

        // The next start opens the site and leaves none of our temporaries;
        // every page it lists reads whole.
        const ChildRun &next = at.next;
        if (next.killed || next.exitCode != 0 || !next.closed)
            problem("the next start failed\n" + next.output);
        if (!at.left.isEmpty())
            problem("left after the next start: " + at.left.join(' '));
        if (cut(readAll(pagePath)))
            problem("the page is cut after the next start");
        for (const QString &listed : next.listed)
            if (!whole(readAll(listed)))
                problem("a page the site lists is cut or missing: " + listed);
        // Enter at the deletion question keeps the page. A deletion shown
        // done is one for good; one the disk refused was told (above), and
        // the page is still whole (every listed page is).
        if (scenario == "delete" && !run.killed && !run.kept)
            problem("Enter at the deletion question, but the page went");
        if (scenario == "delete" && shownDone && next.listed.contains(target))
            problem("shown deleted, but back at the next start");
        // A restore that reported nothing restored the site.
        if (scenario == "restore" && !run.killed && run.fired.isEmpty() && QFileInfo::exists(site + beforeRestoreMark))
            problem("nothing went wrong, but the site is the old one");
        // Enter at the question whether the site is to be replaced keeps
        // it as it was, whatever broke on the way there.
        if (scenario.endsWith("-enter")) {
            if (!run.killed && !run.askedToReplace && run.told.isEmpty())
                problem("neither asked whether the site is to be replaced nor told why not");
            if (after != before)
                problem("Enter at the question, but the page changed");
            if (scenario == "restore-enter" && !QFileInfo::exists(site + beforeRestoreMark))
                problem("Enter at the question, but the site was restored");
            if (scenario == "import-enter" && QFileInfo::exists(site + importedMark))
                problem("Enter at the question, but the site was imported");
        }
        if (scenario == "import" && !run.killed && !next.site.isEmpty()) {
            const bool imported = QFileInfo::exists(site + importedMark);
            const bool toldFailed = run.told.join(' ').contains(QLatin1String("could not be imported"));
            if (imported == toldFailed)
                problem(imported ? "the site imported, but shown failed" : "the site not imported, and nothing told");
        }
    }
    // The figures, and every problem on a line of its own: a failure's
    // message alone is cut when long.
    qInfo("%s, %s: %d points walked of %ld, %d problems", qPrintable(scenario), qPrintable(mode), int(walked.size()),
          count, int(problems.size()));
    for (const QString &problem : std::as_const(problems))
        qInfo("problem: %s, %s: %s", qPrintable(scenario), qPrintable(mode), qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// A disk that is read-only from the start (a card locked, a drive the system
// remounted after an error): each writer tells so, with the system's reason,
// and shows nothing done.
void TestFaultWalk::readOnlyDiskIsToldWithItsReason_data()
{
    QTest::addColumn<QString>("scenario");
    for (const char *scenario : readOnlyScenarios)
        QTest::newRow(scenario) << QString::fromLatin1(scenario);
}

void TestFaultWalk::readOnlyDiskIsToldWithItsReason()
{
    QFETCH(QString, scenario);
    if (!walksScenario(qPrintable(scenario)))
        QSKIP("not in PAVOLINE_FAULT_WALK_ONLY");
    QVERIFY(m_readOnly.contains(scenario));
    const ChildRun run = m_readOnly.value(scenario);
    QVERIFY2(!run.killed && run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(!run.fired.isEmpty(), qPrintable(run.output));
    const QString told = run.told.join('\n');
    QVERIFY2(told.contains(qt_error_string(EROFS)), qPrintable(told));
    QVERIFY2(run.done != 1, qPrintable(run.output));
    QVERIFY2(run.made.isEmpty(), qPrintable(run.output));
    for (const QString &notice : run.notices)
        QVERIFY2(namesANextStep(notice), qPrintable("told what failed, not what to do: " + notice));
}

void TestFaultWalk::folderTargetsRecordWaitsForItsDisk()
{
    const QString data = freshData(QStringLiteral("published-sync"));
    QVERIFY(!data.isEmpty());
    const QString target = data + QStringLiteral("/published/");
    // What the site's records of its folder targets claim published there:
    // the names they give an id (a name without one is not published).
    const auto claimed = [](const QString &site) {
        QStringList names;
        const QString records = site + QStringLiteral("$synchro/");
        for (const QString &file : QDir(records).entryList(QDir::Files)) {
            if (!file.startsWith(QLatin1String("folder_")) || isOurTemporary(file))
                continue;
            WebSiteSynchronizationStatus state;
            state.loadFromFile(records + file);
            for (auto it = state.elements().cbegin(); it != state.elements().cend(); ++it)
                if (!it->id().isEmpty())
                    names << it.key();
        }
        return names;
    };

    // The first write-back of the published files fails, as a failing
    // disk's does.
    const ChildRun failed = runScenario(QStringLiteral("published"), data, QStringLiteral("eio-sync"), 1);
    QVERIFY2(!failed.killed && failed.exitCode == 0, qPrintable(failed.output));
    QVERIFY2(failed.fired.contains(QDir::cleanPath(target)), qPrintable(failed.output));
    QVERIFY2(failed.done == 0, qPrintable(failed.output));
    const QString told = failed.told.join(' ');
    QVERIFY2(told.contains(QLatin1String("could not keep")) && told.contains(qt_error_string(EIO)), qPrintable(told));
    for (const QString &notice : failed.notices)
        QVERIFY2(namesANextStep(notice), qPrintable("told what failed, not what to do: " + notice));
    QVERIFY2(claimed(failed.site).isEmpty(), qPrintable(claimed(failed.site).join(' ')));

    // The disk mended: everything is sent, and everything claimed is there.
    const ChildRun mended = runScenario(QStringLiteral("published"), data);
    QVERIFY2(!mended.killed && mended.exitCode == 0 && mended.done == 1, qPrintable(mended.output));
    const QStringList names = claimed(mended.site);
    QVERIFY(names.contains(QStringLiteral("index.html")));
    for (const QString &name : names)
        QVERIFY2(QFileInfo::exists(target + PublicationFiles::remoteFileName(name, false, 0)), qPrintable(name));
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], ChildArgument) == 0)
        return runChild(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    TestFaultWalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fault_walk.moc"
