// A server's answer to LIST, read as the publisher and the web-space browser
// read it.
#include "FuzzTarget.h"

#include "publishing/ftp/FtpListingParser.h"

#include <QByteArray>
#include <QDateTime>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray listing(reinterpret_cast<const char *>(data), qsizetype(size));
    VirtualFileList entries;
    QString error;
    // A fixed "now": the year of "Mon DD HH:MM" dates depends on it.
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    FtpListingParser::parse(listing, 10000, &entries, &error, now);
    return 0;
}
