/*
 * Tests code points against the XML 1.0 character range and filters a text with that test, one
 * UTF-16 unit at a time.
 */
#include "swf/compiler/GlyphFilter.h"


namespace GlyphFilter {

bool allowedInXml(uint c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    return c <= 0x10FFFF;
}

QString xmlSafe(const QString &glyphs)
{
    QString out;
    out.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QChar c = glyphs.at(i);
        // A pair is copied before the test, which would drop each half as a surrogate.
        if (c.isHighSurrogate() && i + 1 < glyphs.size() && glyphs.at(i + 1).isLowSurrogate()) {
            out += c;
            out += glyphs.at(++i);
            continue;
        }
        if (allowedInXml(c.unicode()))
            out += c;
    }
    return out;
}

} // namespace GlyphFilter
