/*
 * Tests FTP names and paths for what must not pass, and escapes text for messages. Both tests
 * share one control character check, and printable() escapes the same ranges.
 */
#include "publishing/ftp/FtpNames.h"

#include <QStringList>

namespace {

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            return true;
    }
    return false;
}

} // namespace

bool FtpNames::isSafeListedName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String("..") && name != QLatin1String(".") && !hasControlCharacter(name);
}

bool FtpNames::isSafeCommandPath(const QString &path)
{
    if (hasControlCharacter(path) || path.contains(QLatin1Char('\\')))
        return false;
    // Compares whole components, so "a/../b" is refused while "a..b/c" and an empty path pass.
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QLatin1String(".."));
}

QString FtpNames::printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A line feed becomes "\x0a"; a backslash already present stays as it is.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
