#pragma once

#include "components/text/TextMarkupParser.h"

// Markup to plain words for the search index: every run decoded and followed
// by a blank.
class TextMarkupToPlainText : public TextMarkupParser
{
public:
    explicit TextMarkupToPlainText(const QString &markup);

protected:
    QString textRun(const QString &text) override;
    QString line(const QString &runs) override { return runs; }
};
