#pragma once

// Makes the site's shared font library "tmsrl_fonts.swf": a small movie
// description declaring one embedded font per used font, with exactly the
// glyphs the site uses, compiled by the program's SWF compiler. The earlier
// library is replaced only by a complete one.

#include "model/sitedata/FontUsage.h"

#include <QList>
#include <QString>

class FontLibrary
{
public:
    FontLibrary(const QList<FontUsage> &fonts, const QString &outputPath);

    // The movie description the compiler reads.
    QString description() const;
    bool build();

    // The glyphs as decimal character references, one per UTF-16 unit;
    // units XML cannot hold (controls, lone surrogate halves, U+FFFE and
    // U+FFFF) are dropped, since one of them would make the description
    // unreadable and the whole library fail. A pair of surrogates is one
    // character and is written as one reference.
    static QString glyphEntities(const QString &glyphs);

private:
    QList<FontUsage> m_fonts;
    QString m_outputPath;
};
