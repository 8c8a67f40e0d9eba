// A backup archive from outside (a copy from another computer, a download, a
// damaged disk) restored as the backup manager restores it: every entry name
// checked, then extracted into a folder that takes the target's place.
#include "FuzzTarget.h"

#include "filecopy/backup/BackupManager.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = QFile::decodeName(FuzzSupport::scratchFolder());
    const QString archive = folder + QStringLiteral("/input.zip");
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // A target of its own per input: nothing asks whether to replace it, and
    // what one input extracted never meets the next.
    QTemporaryDir restored(folder + QStringLiteral("/restore-XXXXXX"));
    BackupManager restore(archive, restored.path() + QStringLiteral("/site"), 1);
    restore.start();
    restore.wait();
    return 0;
}
