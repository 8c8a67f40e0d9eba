// A site's virtual-folder stores and its files folder's registry from
// elsewhere (a restored or imported site, a hand edit, a damaged disk), read
// as the site reads them when it opens.
#include "FuzzTarget.h"
#include "FuzzSite.h"

#include "model/files/FileInfoList.h"
#include "project/virtualdir/VirtualDirStore.h"

#include <QDirIterator>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("input.xml"), data, size);
    if (path.isEmpty())
        return 0;
    VirtualDirStore store;
    store.load(path);
    FileInfoList registry;
    registry.loadFile(path);
    return 0;
}

// The stores and the registry of a site the program made.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    const QString site = FuzzSupport::madeSite();
    if (site.isEmpty())
        return false;
    bool written = false;
    QDirIterator it(site, {QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("virtual_dir")) && !path.contains(QLatin1String("file")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)
            || !FuzzSupport::writeSeed(folder, QStringLiteral("seed-") + it.fileName().remove(QLatin1Char('$')), file.readAll()))
            return false;
        written = true;
    }
    return written;
}
