/*
 * Checks names typed by the user and converts profile names to folder names and back. Encoding
 * keeps a fixed set of characters and writes the others as UTF-8 bytes in hex; decoding is
 * accepted only if encoding the result gives the same folder again.
 */
#include "project/general/SafeFileName.h"

#include <QByteArray>

bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.startsWith(QLatin1Char('~')))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

namespace {

// "%" is not in the set, so a typed "%" becomes "%25" and cannot be mistaken for an escape.
bool keptInFolderName(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char(' ') || c == QLatin1Char('_')
           || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('@');
}

void appendEncoded(QString &out, QStringView characters)
{
    static const char digits[] = "0123456789ABCDEF";
    // One escape per byte: "&" is 0x26, so digits[2] and digits[6] give "%26".
    for (const char byte : characters.toUtf8()) {
        const auto value = static_cast<unsigned char>(byte);
        out += QLatin1Char('%');
        out += QLatin1Char(digits[value >> 4]);
        out += QLatin1Char(digits[value & 15]);
    }
}

} // namespace

QString profileFolderName(const QString &name)
{
    QString out;
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = name.at(i);
        // A character stored as two surrogates is classified and encoded whole, since neither half
        // means anything alone.
        if (c.isHighSurrogate() && i + 1 < n && name.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, name.at(i + 1));
            const QStringView pair = QStringView(name).mid(i, 2);
            if (QChar::isLetterOrNumber(code) || QChar::isMark(code))
                out += pair;
            else
                appendEncoded(out, pair);
            ++i;
            continue;
        }
        // Only the first position matters: ".a.b" becomes "%2Ea.b".
        const bool leading = i == 0 && (c == QLatin1Char('.') || c == QLatin1Char('~'));
        if (keptInFolderName(c) && !c.isSurrogate() && !leading)
            out += c;
        else
            appendEncoded(out, QStringView(&c, 1));
    }
    return out;
}

QString profileDisplayName(const QString &folder)
{
    if (!folder.contains(QLatin1Char('%')))
        return folder;
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(folder.toUtf8()));
    // A folder named "a%41" decodes to "aA", which encodes to "aA" and not "a%41", so it is shown
    // as it stands.
    return profileFolderName(name) == folder ? name : folder;
}
