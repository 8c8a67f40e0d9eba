/*
 * Packs text in one greedy pass: at each position the longest earlier match in a sliding window
 * becomes a four-character reference, and where none is found one character is copied. The escape
 * is chosen first, as a character the text lacks, so a reader can tell references from plain text.
 */
#include "core/general/TextPacker.h"

#include <QStringView>

namespace {

constexpr char16_t firstEscape = 0x00A1;
constexpr char16_t lastEscape = 0x00BE;
constexpr char16_t codeBase = 0x000E;
// The largest offset two base-114 digits can hold: 113 * 114 + 113. Digits and lengths stop at
// 113, so every code lies between 14 and 127.
constexpr qsizetype maxOffset = 12995;
constexpr qsizetype minLength = 5;
constexpr qsizetype maxLength = 113;
constexpr qsizetype offsetRadix = 114;

bool splitsPair(QStringView text, qsizetype boundary)
{
    return boundary > 0 && boundary < text.size() && text[boundary - 1].isHighSurrogate()
           && text[boundary].isLowSurrogate();
}

} // namespace

QString compressText(const QString &text)
{
    char16_t escape = 0;
    for (char16_t c = firstEscape; c <= lastEscape; ++c) {
        if (!text.contains(QChar(c))) {
            escape = c;
            break;
        }
    }
    if (escape == 0)
        return QString();

    const QStringView all(text);
    const qsizetype n = all.size();
    QString out = QStringLiteral("v1.0 ");
    out.reserve(n + 16);
    out += QChar(escape);
    if (n == 0)
        return out;
    out += all[0];

    qsizetype p = 1;
    while (p < n) {
        const qsizetype ahead = std::min(maxLength, n - p);
        qsizetype bestPos = -1;
        qsizetype bestLen = 0;
        // A reference may not begin inside a surrogate pair.
        if (ahead >= minLength && !splitsPair(all, p)) {
            const qsizetype windowStart = std::max<qsizetype>(0, p - maxOffset);
            // The window stops before the character at p - 1, so a match of at least five
            // characters starts six or more back and never overlaps the text being packed.
            const QStringView window = all.mid(windowStart, std::max<qsizetype>(0, p - 1 - windowStart));
            // The first occurrence of a longer prefix is never before the first
            // occurrence of a shorter one, so each length continues from there.
            qsizetype at = window.indexOf(all.mid(p, minLength));
            qsizetype len = minLength;
            qsizetype validPos = -1;
            qsizetype validLen = 0;
            // Grows the match one character at a time, staying at the same place while it still
            // fits and searching further on when it does not. The last acceptable match is kept
            // apart, because a longer one may end inside a pair or not be found.
            while (at >= 0) {
                // Remember the longest match whose end does not split a pair.
                if (!splitsPair(all, p + len)) {
                    validPos = at;
                    validLen = len;
                }
                if (len == ahead)
                    break;
                ++len;
                const QStringView prefix = all.mid(p, len);
                if (at + len > window.size() || window.mid(at, len) != prefix)
                    at = window.indexOf(prefix, at + 1);
            }
            bestPos = validPos < 0 ? -1 : windowStart + validPos;
            bestLen = validLen;
        }
        if (bestPos >= 0) {
            // Offset 300 and length 20 give 300 / 114 = 2 and 300 % 114 = 72, written after the
            // escape as codes 16, 86 and 34.
            const qsizetype offset = p - bestPos;
            out += QChar(escape);
            out += QChar(char16_t(codeBase + offset / offsetRadix));
            out += QChar(char16_t(codeBase + offset % offsetRadix));
            out += QChar(char16_t(codeBase + bestLen));
            p += bestLen;
        } else {
            out += all[p];
            ++p;
        }
    }
    return out;
}
