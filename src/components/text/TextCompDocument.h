#pragma once

#include <QSize>
#include <QString>
#include <QTextDocument>

// The document behind the text component's in-place editor and behind every
// conversion between Qt rich text and the component's markup. The markup
// operations work on any QTextDocument.
//
// Only QTextDocument is used here (never QPixmap), so conversions may run in
// the page loader's and the publisher's threads.
class TextCompDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit TextCompDocument(QObject *parent = nullptr);

    // The markup of a document: one complete tag per fragment, "&#10;"
    // between the laid-out paragraphs, sizes in points.
    static QString toMarkup(QTextDocument *document);
    // Loads markup (through its Qt HTML form); text without the root tag
    // gives an empty document.
    static void setMarkup(QTextDocument *document, const QString &markup);
    // The Qt HTML form setMarkup() loads. Two markups of one form load the
    // same document (the paragraphs' offsets, which layout gives, are not
    // part of it).
    static QString qtHtml(const QString &markup);
    // The beginning of markup, about length characters long, cut where a
    // word, a reference or a tag ends: itself the markup of that beginning.
    static QString markupStart(const QString &markup, qsizetype length);
    // Loads as much of markup as fills height at the document's page width,
    // and the lines below that may change when the text is cut; true when
    // that is the whole text. What lies in height is laid out as the whole
    // text lays it out.
    static bool setMarkupToHeight(QTextDocument *document, const QString &markup, qreal height);
    // Brings every font size of the document within the markup's range;
    // done before the document is first laid out, whose work grows with the
    // sizes.
    static void boundFontSizes(QTextDocument *document);
    // Wraps the text at the box's width less twice the margin; a scrolling
    // text (orientation other than -1 and 0) of more than one page gets the
    // box's height and no width limit instead.
    static void fitToBox(QTextDocument *document, const QSize &boxSize, int margin,
                         int orientation);

    // The markup escape of one paragraph's text: references for the double
    // quote, "=", "&", "<", ">" and codes from 126 up (one reference per code
    // point), one blank per white space, line separators and non-printable
    // characters dropped.
    static QString escapeText(const QString &text);
    // A family name as the "f" value: UTF-8, percent-encoded.
    static QString encodeFamily(const QString &family);
};
