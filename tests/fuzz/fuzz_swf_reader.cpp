// A movie from anywhere (a file a user imports, a download) read by the SWF
// reader and turned into its XML description.
#include "FuzzTarget.h"

#include "swf/compiler/SwfFile.h"

#include <QByteArray>

#include <libxml/tree.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SwfFile swf;
    if (swf.load(bytes) > 0) {
        if (xmlDocPtr doc = swf.getXML())
            xmlFreeDoc(doc);
    }
    return 0;
}
