// The conversion tests and the end-to-end road of a site of the previous
// version, in one program (one build and link for both).

#include <QApplication>
#include <QTemporaryDir>

int runLegacyCoreTests(int argc, char **argv);
int runLegacyEndToEndTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // The program's settings and profiles stay inside the test's own folders.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("PavolineTests"));
    app.setApplicationName(QStringLiteral("Pavoline"));
    int status = runLegacyCoreTests(argc, argv);
    status |= runLegacyEndToEndTests(argc, argv);
    return status;
}
