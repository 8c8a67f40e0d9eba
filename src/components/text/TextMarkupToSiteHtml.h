#pragma once

#include "components/text/TextMarkupParser.h"

class GenerationStream;
class OpenSite;

// Markup to the HTML of a text shown as HTML in a generated page: one div per
// line, one styled span per run, sizes in pixels.
class TextMarkupToSiteHtml : public TextMarkupParser
{
public:
    TextMarkupToSiteHtml(const GenerationStream *stream, OpenSite *project, const QString &markup);

    // After parse(): whether at least one run carried a link.
    bool hasLinks() const { return m_hasLinks; }

protected:
    QString textRun(const QString &text) override;
    QString line(const QString &runs) override;
    QString emptyLines(int count) override;

private:
    const GenerationStream *m_stream;
    OpenSite *m_project;
    bool m_hasLinks = false;
};
