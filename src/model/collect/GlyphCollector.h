#pragma once

#include <QMap>
#include <QString>

// The characters that the site's texts use, per font family and style, from
// which the site's font library is built.
class GlyphCollector
{
public:
    enum Style { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    // Adds the characters of text not yet collected for the family and style.
    void add(const QString &family, bool bold, bool italic, const QString &text);
    // Family -> characters used, for one style.
    const QMap<QString, QString> &glyphs(Style style) const { return m_glyphs[style]; }

private:
    QMap<QString, QString> m_glyphs[4];
};
