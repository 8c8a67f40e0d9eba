#pragma once

#include <QString>

// Escapes shared by the readers that turn markup into HTML. Markup comes from
// page files, which may be hand-edited or hostile: nothing read from it may
// end an attribute, a CSS string or an element early.

// A family name inside a single-quoted CSS string inside a double-quoted
// HTML attribute.
QString markupCssQuotedFamily(const QString &family);
// Text for a double-quoted HTML attribute: & < > " as references.
QString markupHtmlAttribute(const QString &text);
// A run's text as element content. The writer leaves only references in
// runs; a raw "<" or ">" (from a tag that was never closed) is escaped.
QString markupHtmlRun(const QString &run);
// The run with references of surrogate pairs ("&#55357;&#56832;", as older
// writers made them) joined into one reference of the code point.
QString joinSurrogateReferences(const QString &run);
