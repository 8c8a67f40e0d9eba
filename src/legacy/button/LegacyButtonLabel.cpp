#include "legacy/button/LegacyButtonLabel.h"

namespace {

// Highest code a reference may name: one UTF-16 unit, as the old player read it.
constexpr int legacyLabelMaxCode = 0xFFFF;

bool isLegacyLabelCharacter(int code)
{
    return code >= 1 && code <= legacyLabelMaxCode && !QChar::isSurrogate(char32_t(code));
}

} // namespace

QString legacyButtonLabel(const QString &input)
{
    QString text = input;
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("<br w>"), QStringLiteral(" "));

    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('&') || i + 3 >= n) {
            out += c;
            ++i;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('#')) {
            qsizetype end = i + 2;
            int code = 0;
            while (end < n && text.at(end).isDigit() && text.at(end).unicode() < 128) {
                // Saturates: any run past the largest code is copied anyway.
                if (code <= legacyLabelMaxCode)
                    code = code * 10 + (text.at(end).unicode() - '0');
                ++end;
            }
            const bool decoded = isLegacyLabelCharacter(code);
            if (decoded)
                out += QChar(char16_t(code));
            else
                out += QStringView(text).mid(i, end - i);
            if (end >= n)
                break;
            // The character that ends the run is taken unexamined: a ";" ends
            // a decoded reference; anything else stays in the label.
            if (!decoded || text.at(end) != QLatin1Char(';'))
                out += text.at(end);
            i = end + 1;
            continue;
        }
        if (next == QLatin1Char('n') && QStringView(text).mid(i).startsWith(u"&nbsp;")) {
            out += QLatin1Char(' ');
            i += 6;
            continue;
        }
        // Any other "&" sequence ("&amp;", "&ndash;"...) stays as it stands.
        out += c;
        out += next;
        i += 2;
    }
    return out;
}
