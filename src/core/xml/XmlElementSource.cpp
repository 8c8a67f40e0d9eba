#include "core/xml/XmlElementSource.h"

#include <QStringDecoder>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

// The place of element below its document's root: at each level, its index
// among the child elements of its parent. False for a node outside an
// element tree (an entity's expansion, a detached node).
bool pathBelowRoot(const QDomElement &element, QList<int> *path)
{
    QList<int> indices;
    QDomNode node = element;
    while (true) {
        const QDomNode parent = node.parentNode();
        if (parent.isNull())
            return false;
        if (parent.isDocument())
            break;
        if (!parent.isElement())
            return false;
        int index = 0;
        for (QDomNode sibling = node.previousSibling(); !sibling.isNull();
             sibling = sibling.previousSibling())
            if (sibling.isElement())
                ++index;
        indices.prepend(index);
        node = parent;
    }
    *path = indices;
    return true;
}

// The characters of source as an XML reader decodes them: a byte order
// mark first, then the declared encoding, UTF-8 without either.
bool decode(const QByteArray &source, QString *text)
{
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(source);
    QStringDecoder decoder;
    if (encoding) {
        decoder = QStringDecoder(*encoding);
    } else {
        QXmlStreamReader probe(source);
        while (!probe.atEnd() && probe.tokenType() != QXmlStreamReader::StartDocument
               && probe.tokenType() != QXmlStreamReader::StartElement)
            probe.readNext();
        const QString declared = probe.documentEncoding().toString();
        decoder = QStringDecoder(declared.isEmpty() ? "UTF-8" : declared.toLatin1().constData());
    }
    if (!decoder.isValid())
        return false;
    *text = decoder.decode(source);
    return !decoder.hasError();
}

} // namespace

QStringList XmlElementSource::childTexts(const QByteArray &source, const QDomElement &parent)
{
    QList<int> parentPath;
    QString text;
    if (source.isEmpty() || parent.isNull() || !pathBelowRoot(parent, &parentPath) || !decode(source, &text))
        return {};

    QXmlStreamReader reader(text);
    QList<int> path;        // the open elements below the root
    QList<int> childCounts; // per open element, the child elements seen so far
    bool rootSeen = false;
    qint64 childStart = -1;
    QStringList texts;
    const auto isChildOfParent = [&]() {
        return path.size() == parentPath.size() + 1 && path.first(parentPath.size()) == parentPath;
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (rootSeen)
                path.append(childCounts.last()++);
            rootSeen = true;
            childCounts.append(0);
            // The reader stands just after the start tag's ">"; no "<" can
            // stand inside a tag, so the last one before it opens the tag.
            if (isChildOfParent())
                childStart = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
        } else if (token == QXmlStreamReader::EndElement) {
            if (isChildOfParent()) {
                const QString element = text.mid(childStart, reader.characterOffset() - childStart);
                if (!element.startsWith(QLatin1Char('<') + reader.qualifiedName().toString()))
                    return {};
                texts.append(element);
            } else if (rootSeen && path == parentPath) {
                break; // the parent is closed: nothing further belongs to it
            }
            childCounts.removeLast();
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    if (reader.hasError())
        return {};
    int expected = 0;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        ++expected;
    return texts.size() == expected ? texts : QStringList();
}

QString XmlElementSource::serialized(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 2);
    stream.flush();
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
