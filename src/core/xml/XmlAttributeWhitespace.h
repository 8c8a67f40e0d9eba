#pragma once

#include <QByteArray>

// Files written before line breaks were stored as character references hold raw
// newlines and tabs inside attribute values, which an XML parser turns into
// blanks. protect() rewrites them as "&#10;" and "&#9;" (a CR LF pair or a lone
// CR counts as one line end, as XML reads it) so that they survive the parse.
// Text outside tags, comments, CDATA sections, processing instructions and
// declarations is left as it is. Works on any ASCII-compatible encoding; other
// encodings are returned unchanged.
class XmlAttributeWhitespace
{
public:
    static QByteArray protect(const QByteArray &source);
};
