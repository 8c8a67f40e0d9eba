#pragma once

#include <QString>

// Qt's HTML reader (QTextDocument::setHtml) takes time that grows with the
// square of the nesting depth, as its DOM parser does for XML: a page of a few
// thousand nested elements holds it for seconds, one of a hundred thousand for
// hours. HTML we did not write (the manual's sources) passes this check first:
// one pass over the text, linear in its size, that follows the open elements
// as a lenient reader does (void elements, self-closed tags, comments and
// declarations open nothing; an end tag closes the elements opened after its
// own; a new paragraph, list item, row or cell closes the one open in the
// same list, table or block) and refuses more open elements than any page of
// ours holds.
namespace HtmlNesting {

constexpr int maximumDepth = 1000;

// True when at no point more than maximumDepth elements are open. Otherwise
// false, with the line (from 1) of the first element too deep.
bool withinBound(const QString &html, int *line = nullptr);

} // namespace HtmlNesting
