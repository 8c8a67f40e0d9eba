/*
 * Prepares the process-wide parts that a real main window draws on, then opens such a window and
 * waits for its first page. installProgram has to run before start, as the window built there
 * works with the data folder, services and catalogues it puts in place. A scripted answerer lives
 * through the opening, and the finished window passes to the caller.
 */
#include "NewcomerWindow.h"

#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"

#include <QDialog>
#include <QStringList>
#include <QTest>

namespace NewcomerWindow {

void installProgram(const QString &home, std::unique_ptr<ShellDialogs> dialogs)
{
    ApplicationSettings::setCustomDataFolder(home + QStringLiteral("/data"));
    TestTools::useQuietBrowser(home);
    CanvasPageViewArea::install();
    installSiteBuild();
    PhotoAlbumPreviewLoader::install();
    ProgramServices::install();
    ShellDialogs::install(std::move(dialogs));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

std::unique_ptr<MainWindow> start(const QSize &size)
{
    ScriptedAnswerer answers;
    answers.push([](const ModalQuestion &question) {
        if (question.dialog)
            question.dialog->reject();
        return ModalAnswer{QDialog::Rejected, {}, {}};
    });
    auto window = std::make_unique<MainWindow>();
    window->resize(size);
    window->show();
    // The wait needs a plain pointer, as the unique_ptr keeps the ownership; on a timeout it
    // destroys the window while null is returned.
    MainWindow *shown = window.get();
    if (!QTest::qWaitFor(
            [shown] { return shown->project()->hasOpenSite() && !shown->project()->currentPageId().isEmpty(); },
            30000))
        return nullptr;
    return window;
}

} // namespace NewcomerWindow
