#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QStringList>

// Finds the text that parsed elements were read from. An element that this
// version cannot interpret is written back exactly as the file held it, not
// as the DOM would serialise it (the DOM reorders attributes and rewrites
// character references), so the reader goes back to the bytes of the file.
class XmlElementSource
{
public:
    // The source text of every child element of parent, in document order:
    // from its "<" to the ">" that closes it, characters as the file's
    // encoding decodes them. parent must belong to a document parsed from
    // source. Empty when source is empty or does not hold that element.
    static QStringList childTexts(const QByteArray &source, const QDomElement &parent);

    // The element as the DOM serialises it (two blanks per level): the form
    // kept when the source text is not known.
    static QString serialized(const QDomElement &element);
};
