#include "app/mainwindow/ClosingWrites.h"
#include "app/mainwindow/MainWindow.h"
#include "app/services/ProgramServices.h"
#include "app/start/Application.h"
#include "app/start/InterfaceLanguage.h"
#include "app/start/MakerSite.h"
#include "app/start/StartUp.h"
#include "core/modal/ModalSeam.h"
#include "generation/build/SiteBuild.h"
#include "help/TamsorelHelp.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/modal/WindowAnswerer.h"

#ifdef PAVOLINE_WEB_PREVIEW
#include "wysiwyg/webengine/WebEngineRenderer.h"
#endif

#include <QIcon>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    QCoreApplication::setOrganizationDomain(MakerSite::address());

    StartUp::loadSettings();
    const QString storedStyle = ApplicationSettings::instance().applicationStyle();

#ifdef PAVOLINE_WEB_PREVIEW
    WebEngineRenderer::prepareApplication();
#endif
    auto app = std::make_unique<Application>(StartUp::instanceIdentifier(), argc, argv);
    StartUp::setupWorkingFolder();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/pavoli_app.png")));

    if (!app->startOrTell(QStringLiteral("launch_web_editor"), 5000)) {
        // The running program's language: the key itself is no sentence.
        QMessageBox box(QMessageBox::Information, QString(), InterfaceLanguage::alreadyRunningMessage(),
                        QMessageBox::Ok);
        box.exec();
        app.reset();
        return 0;
    }
    // Only now is this the one instance: what interrupted saves left is ours to remove.
    StartUp::removeStaleTemporaries();

    // Every modal question of the program is shown in a real window.
    WindowAnswerer windows;
    ModalSeam::setWindowAnswerer(&windows);
    TamsorelHelp::registerService();
    ResourcesManagerDialog::registerServices();
    // The dialogs, the publisher and the translation editor the main window opens.
    ProgramServices::install();
    // Publications and previews build the site through the generation floor.
    installSiteBuild();

    InterfaceLanguage::initialize();
    StartUp::applyStyle(storedStyle);

    // A service left out would make its commands do nothing: the start stops.
    if (!ProgramServices::checkInstalled()) {
        app.reset();
        return 1;
    }

#ifdef PAVOLINE_WEB_PREVIEW
    // The kinds with a live preview show their HTML as a browser draws it.
    auto webPreview = std::make_unique<WebEngineRenderer>();
#endif

    auto window = std::make_unique<MainWindow>();
    window->show();
    const int code = app->exec();
    window.reset();
    // What the window wrote as it closed reaches the disk, once no window
    // is left to hold.
    finishClosingWrites();
#ifdef PAVOLINE_WEB_PREVIEW
    webPreview.reset();
#endif
    app.reset();
    return code;
}
