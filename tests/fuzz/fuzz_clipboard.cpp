// Components on the clipboard from another program (any program may put data
// under the components' format) pasted on a page. Its seeds are the program's
// copies of one component of every kind (fuzz_site_paint_build --make-seeds).
#include "FuzzTarget.h"
#include "FuzzSite.h"

#include "model/component/ComponentsMimeType.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"

#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    FuzzSupport::madeSite();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QMimeData mime;
    mime.setData(componentsMimeType(), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Pasted into another site than the one copied from, and into the same
    // (no site open: what the paste reads of the site's settings keeps its
    // defaults).
    const QString site = FuzzSupport::madeSite();
    WysiwygClipboard::componentsFromMimeData(&mime, site + QStringLiteral("/other.tmsrl"),
                                             site + QStringLiteral("/resources/"), QStringLiteral("1.wpml"), nullptr);
    WysiwygClipboard::componentsFromMimeData(&mime, QString(), QString(), QString(), nullptr);
    return 0;
}
