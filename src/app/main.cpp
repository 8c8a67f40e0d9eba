#include "core/modal/ModalSeam.h"
#include "generation/build/SiteBuild.h"
#include "help/TamsorelHelp.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/modal/WindowAnswerer.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationName(QStringLiteral("Pavoline"));
    QApplication app(argc, argv);
    // Every modal question of the program is shown in a real window.
    WindowAnswerer windows;
    ModalSeam::setWindowAnswerer(&windows);
    // The manual opens from the main window and the dialogs through the help service.
    TamsorelHelp::registerService();
    // The image pickers choose through the resources manager.
    ResourcesManagerDialog::registerServices();
    // Publications and previews build the site through the generation floor.
    installSiteBuild();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pavoline"));
    auto *label = new QLabel(QObject::tr("Pavoline"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
