#pragma once

#include "components/text/TextMarkupParser.h"

class QTextDocument;

// Markup to the HTML that QTextDocument::setHtml reads: the editor's form of
// a text, sizes in points.
class TextMarkupToQtHtml : public TextMarkupParser
{
public:
    TextMarkupToQtHtml(QTextDocument *document, const QString &markup);

protected:
    QString header() override;
    QString footer() override;
    QString textRun(const QString &text) override;
    QString line(const QString &runs) override;
    QString emptyLines(int count) override;

private:
    QString fontStyle() const;

    QTextDocument *m_document;
};
