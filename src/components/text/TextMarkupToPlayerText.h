#pragma once

#include "components/text/TextMarkupParser.h"

class GenerationStream;

// Markup for the site's player: no root tag, every attribute spelled out in
// every tag, links resolved for the generated site, a separator after every
// line.
class TextMarkupToPlayerText : public TextMarkupParser
{
public:
    TextMarkupToPlayerText(const GenerationStream *stream, const QString &markup);

protected:
    QString textRun(const QString &text) override;
    QString line(const QString &runs) override;
    QString emptyLines(int count) override;

private:
    const GenerationStream *m_stream;
};
