#pragma once

#include "components/text/TextMarkupParser.h"

class GlyphCollector;

// Registers the characters of a text per font and style in the collector of
// the site's font library. Produces no output.
class TextMarkupGlyphCollector : public TextMarkupParser
{
public:
    TextMarkupGlyphCollector(const QString &markup, GlyphCollector *collector);

    // The collector's form of a text: family lower-cased, line feeds left out.
    static void addText(GlyphCollector *collector, const QString &text, bool bold, bool italic,
                        const QString &family);

protected:
    QString textRun(const QString &text) override;

private:
    GlyphCollector *m_collector;
};
