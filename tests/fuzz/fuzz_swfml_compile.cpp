// A movie description compiled as `pavoline-swf compile` and the program's
// own Flash output compile it: the front stylesheet turns it into swfml,
// whose records are built and written into a movie.
#include "FuzzTarget.h"

#include "swf/compiler/SwfConverter.h"

#include <QFile>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString description = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString movie = QFile::decodeName(FuzzSupport::scratchFolder()) + QStringLiteral("/output.swf");
    SwfConverter::instance().convert(description, movie);
    return 0;
}
