// What the translation editor keeps from one opening to the next, from
// elsewhere (a file copied from another installation, edited by hand or
// damaged), read as the editor reads it when it opens.
#include "FuzzTarget.h"

#include "traductor/window/TraductorSession.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("traductor.xml"), data, size);
    if (path.isEmpty())
        return 0;
    TraductorSession session;
    session.loadFile(path, QStringLiteral("Session"));
    return 0;
}

// A session as the editor writes it.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    TraductorSession session;
    session.SourceLocale = QStringLiteral("en");
    session.TargetLocale = QStringLiteral("fr");
    session.ShowFinished = false;
    session.Mask = QStringLiteral("menu_*");
    session.Context = QStringLiteral("Publisher");
    session.SourceText = QStringLiteral("Success, Nothing To Update");
    session.AdvancedInterface = true;
    session.CSV_ImportExport_folder = QStringLiteral("/home/user/exchange");
    return session.saveFile(QFile::decodeName(folder) + QStringLiteral("/seed-traductor.xml"),
                            QStringLiteral("Session"));
}
