/*
 * Finds the scheme a browser would see in an address and accepts the address when it has none or
 * one of a short list. Numeric references are decoded first, then blanks and control characters
 * are removed, then the first deciding character is looked for. The order matters because a
 * reference can itself stand for a blank or a colon: "java&#10;script&#58;x" has the scheme
 * "javascript".
 */
#include "core/web/PageAddress.h"

namespace {

// Numeric character references ("&#58;", "&#x3A", with or without ";") as
// an HTML attribute decodes them; named ones stay and are judged by the "&".
QString decodedNumericReferences(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('&') || i + 2 >= text.size() || text.at(i + 1) != QLatin1Char('#')) {
            out += c;
            continue;
        }
        qsizetype j = i + 2;
        const bool hex = text.at(j) == QLatin1Char('x') || text.at(j) == QLatin1Char('X');
        if (hex)
            ++j;
        const qsizetype digitsStart = j;
        char32_t value = 0;
        bool overflow = false;
        while (j < text.size()) {
            const QChar d = text.at(j);
            int digit = -1;
            if (d >= QLatin1Char('0') && d <= QLatin1Char('9'))
                digit = d.unicode() - '0';
            else if (hex && d >= QLatin1Char('a') && d <= QLatin1Char('f'))
                digit = d.unicode() - 'a' + 10;
            else if (hex && d >= QLatin1Char('A') && d <= QLatin1Char('F'))
                digit = d.unicode() - 'A' + 10;
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + char32_t(digit);
            // The flag has to outlast the loop, since further digits wrap the 32-bit value:
            // 4294967354 would end as 58, a colon.
            if (value > 0x10FFFF)
                overflow = true;
            ++j;
        }
        // Without digits only the "&" is copied and the rest follows as plain text, so
        // pageAddressScheme still meets the "&".
        if (j == digitsStart) {
            out += c;
            continue;
        }
        if (j < text.size() && text.at(j) == QLatin1Char(';'))
            ++j;
        // An invalid number decodes to the replacement character: never a colon.
        out += (overflow || value == 0) ? QString(QChar(0xFFFD)) : QString::fromUcs4(&value, 1);
        // The loop's step then goes on after the reference: for "&#58;" at 0, j is 5 and i becomes
        // 4.
        i = j - 1;
    }
    return out;
}

} // namespace

QString pageAddressScheme(const QString &address, bool *readable)
{
    if (readable)
        *readable = true;
    QString probe;
    const QString decoded = decodedNumericReferences(address);
    probe.reserve(decoded.size());
    for (const QChar c : decoded) {
        // Only this copy loses characters; the address itself is not changed.
        if (c.unicode() > 0x20 && c.unicode() != 0x7f)
            probe += c;
    }
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const QChar c = probe.at(i);
        // A colon after one of these belongs to the path, query or fragment: "page/a:b" has no
        // scheme.
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            return QString(); // relative
        if (c == QLatin1Char('&')) {
            if (readable)
                *readable = false;
            return QString();
        }
        if (c == QLatin1Char(':'))
            return probe.left(i).toLower();
    }
    return QString();
}

bool isSafePageAddress(const QString &address)
{
    bool readable = true;
    const QString scheme = pageAddressScheme(address, &readable);
    // Must come before the scheme is looked at: an unreadable address also gives an empty scheme,
    // which would pass as relative below.
    if (!readable)
        return false;
    return scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto");
}
