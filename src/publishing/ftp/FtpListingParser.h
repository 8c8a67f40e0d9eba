#pragma once

// Reads the answer of an FTP "LIST" command: Unix "ls -l" lines (names with
// blanks, "name -> target" links; dates as "Mon DD HH:MM", "Mon DD YYYY", the
// day before the month, month names of the common languages, or ISO
// "YYYY-MM-DD HH:MM") and DOS/IIS lines; and that of "MLSD" (facts, then the
// name), for servers that refuse LIST. The listing comes from the server and
// is untrusted: "." and "..", and any name that does not name one entry (a
// "/", "\", NUL, CR or another control character), are left out; a line of
// no form affects only itself. A listing with more entries than allowed is
// refused with a clear error.
//
// A line of no known form may name any file: the count of such lines (and
// of names that are not UTF-8, which match no name of ours) tells the caller
// that what the listing does not show may still be there.

#include "publishing/vfs/VirtualFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class FtpListingParser
{
    Q_DECLARE_TR_FUNCTIONS(FtpListingParser)

public:
    // Entries named by their bare names, in listing order. Lines that are
    // of no form are skipped; unread, when given, counts those that may have
    // named an entry (a "total 12" line names none).
    static bool parse(const QByteArray &listing, int maxEntries, VirtualFileList *entries,
                      QString *error, const QDateTime &now = QDateTime::currentDateTime(),
                      int *unread = nullptr);

    // One line, without its line end; false when it is of no form.
    static bool parseLine(const QString &line, VirtualFile *entry, const QDateTime &now);

private:
    static bool parseUnixLine(const QString &line, VirtualFile *entry, const QDateTime &now);
    static bool parseDosLine(const QString &line, VirtualFile *entry);
    static bool parseMlsdLine(const QString &line, VirtualFile *entry);
};
