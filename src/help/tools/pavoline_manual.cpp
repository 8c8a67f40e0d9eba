// pavoline-manual: compiles the program's manual at build time through the
// same compiler the help window's compile command runs.
//   pavoline-manual SOURCE_FOLDER INSTALLATION_FOLDER
// SOURCE_FOLDER holds "manual.toc", "manual.qhp", the header pictures and one
// folder of pages per language; the compiler works inside it ("tmp/",
// "generated/"), so the build hands it a copy of the sources.
// INSTALLATION_FOLDER receives the help files and "manual.qhc".
#include "help/ManualCollection.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The help's name, hence its filter names ("pavoline en"), come from here.
    QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: pavoline-manual SOURCE_FOLDER INSTALLATION_FOLDER\n");
        return 2;
    }
    const QString sources = QDir(arguments.at(1)).absolutePath() + QLatin1Char('/');
    const QString installation = QDir(arguments.at(2)).absolutePath() + QLatin1Char('/');
    // The compiler writes the help files there but does not make the folder.
    if (!QDir().mkpath(sources + QStringLiteral("generated"))) {
        std::fprintf(stderr, "cannot create %sgenerated\n", qPrintable(sources));
        return 1;
    }
    // Every language folder of the sources (the compiler's own folders aside).
    QStringList languages = QDir(sources).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    languages.removeAll(QStringLiteral("tmp"));
    languages.removeAll(QStringLiteral("generated"));
    languages.removeAll(QStringLiteral("bin"));
    if (!ManualCollection::compileManual(sources, installation, languages)) {
        std::fprintf(stderr, "the manual could not be compiled from %s\n", qPrintable(sources));
        return 1;
    }
    return 0;
}
