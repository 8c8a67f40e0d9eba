#pragma once

#include "components/text/TextMarkupParser.h"

class GenerationStream;

// Markup to the plain HTML of the page's HTML version: words and links only,
// no fonts, colours or alignment.
class TextMarkupToHtmlVersion : public TextMarkupParser
{
public:
    TextMarkupToHtmlVersion(const GenerationStream *stream, const QString &markup);

protected:
    QString textRun(const QString &text) override;
    QString line(const QString &runs) override;

private:
    const GenerationStream *m_stream;
};
