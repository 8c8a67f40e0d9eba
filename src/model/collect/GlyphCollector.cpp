/*
 * Gathers the distinct characters of each text, in order of first use, per style and font family.
 */
#include "model/collect/GlyphCollector.h"

void GlyphCollector::add(const QString &family, bool bold, bool italic, const QString &text)
{
    // The flags combine as bits into an index from 0 to 3: bold and italic give 1 | 2 = 3.
    const int style = (bold ? Bold : Regular) | (italic ? Italic : Regular);
    QString &used = m_glyphs[style][family];
    for (const QChar c : text) {
        if (!used.contains(c))
            used += c;
    }
}
