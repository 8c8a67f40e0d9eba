// A translation catalogue from a translator (TS, XLIFF, or a released QM
// file) read as the translation tool reads it: the same bytes are tried under
// each format's name.
#include "FuzzTarget.h"

#include "traductor/catalog/MessageCatalog.h"

#include <QFile>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = QFile::decodeName(FuzzSupport::scratchFolder());
    for (const char *name : { "/input.ts", "/input.xlf", "/input.xliff", "/input.qm" }) {
        const QString path = folder + QLatin1String(name);
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 0;
            file.write(reinterpret_cast<const char *>(data), qint64(size));
        }
        MessageCatalog catalog;
        catalog.load(path);
    }
    return 0;
}
