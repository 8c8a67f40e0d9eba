// Coverage-guided fuzzing of SWF loading (libFuzzer, run by hand):
//   cmake -DPAVOLINE_SWF_FUZZER=ON -DCMAKE_CXX_COMPILER=clang++ ... && make swf-load-fuzzer
//   swf-load-fuzzer -max_total_time=600 CORPUS_DIR
// Every input must end in a load result; a loaded movie is also written as
// swfml and dumped.
#include "swf/compiler/SwfFile.h"
#include "swf/core/SwfMessages.h"

#include <libxml/tree.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        swfml::SwfMessages::setCapture([](swfml::SwfMessages::Stream, const QByteArray &) {});
        SwfFile::setMaxBodySize(16 * 1024 * 1024);
        return true;
    }();
    (void)quiet;
    SwfFile file;
    if (file.load(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))) > 0) {
        if (xmlDocPtr doc = file.getXML())
            xmlFreeDoc(doc);
        file.dump();
    }
    return 0;
}
