// A photo album layout template from elsewhere (a template folder edited by
// hand or damaged) read as the album's layout chooser reads the templates.
#include "FuzzTarget.h"

#include "components/photoalbum/PhotoAlbumLayoutSettings.h"

#include <QDirIterator>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("input_config.xml"), data, size);
    if (path.isEmpty())
        return 0;
    PhotoAlbumLayoutSettings layout;
    PhotoAlbumLayoutSettings::readTemplateFile(path, &layout);
    return 0;
}

// The templates the program installs.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    bool written = false;
    QDirIterator it(PhotoAlbumLayoutSettings::templatesFolder(), {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)
            || !FuzzSupport::writeSeed(folder, QStringLiteral("seed-") + it.fileName(), file.readAll()))
            return false;
        written = true;
    }
    return written;
}
