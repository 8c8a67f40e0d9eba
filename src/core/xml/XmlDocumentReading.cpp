#include "core/xml/XmlDocumentReading.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

bool nestingOfReaderWithinBound(QXmlStreamReader &reader, QString *message, int *line, int *column)
{
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlDocumentReading::maximumDepth) {
                const QString refusal = QCoreApplication::translate("XmlDocumentReading",
                                                                    "elements are nested deeper than %1 levels")
                                            .arg(XmlDocumentReading::maximumDepth);
                // Said once here, for the readers that only tell that a
                // document could not be read.
                qWarning().noquote() << "XML document refused:" << refusal << "at line"
                                     << reader.lineNumber() << "column" << reader.columnNumber();
                if (message)
                    *message = refusal;
                if (line)
                    *line = int(qMin<qint64>(reader.lineNumber(), std::numeric_limits<int>::max()));
                if (column)
                    *column = int(qMin<qint64>(reader.columnNumber(), std::numeric_limits<int>::max()));
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

// How deep the elements of an ASCII-compatible document go, from its
// bytes alone: a few times faster than the streaming parser, which decodes
// every character and builds every token. Tags, comments, CDATA sections and
// processing instructions are told apart as a parser does; an attribute's
// value is skipped whole (it may hold ">", never "<"). Up to a document's
// first fault this reads what the parser reads, and the DOM parser stops
// there, so it never finds less depth than the tree could get. Nothing when
// the document is not for it: a document type declaration (its entities may
// hold elements) or a declared encoding in which these bytes could stand
// for something else.
enum class Scan { WithinBound, TooDeep, NotScanned };

bool asciiCompatible(const QByteArray &bytes)
{
    // A document in UTF-16 or UTF-32 starts with a mark or a NUL byte.
    if (bytes.size() >= 2) {
        const auto b0 = uchar(bytes.at(0));
        const auto b1 = uchar(bytes.at(1));
        if (b0 == 0 || b1 == 0 || (b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE))
            return false;
    }
    const QByteArray start = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3, 200) : bytes.left(200);
    if (!start.startsWith("<?xml"))
        return true; // UTF-8
    const qsizetype declarationEnd = start.indexOf("?>");
    const QByteArray declaration = start.left(declarationEnd < 0 ? start.size() : declarationEnd).toLower();
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    qsizetype quote = at + 8;
    while (quote < declaration.size() && declaration.at(quote) != '"' && declaration.at(quote) != '\'')
        ++quote;
    const QByteArray name = declaration.mid(quote + 1);
    // Encodings in which every byte below 0x80 stands for that ASCII character.
    static const char *const compatible[] = {"utf-8", "us-ascii", "iso-8859-", "windows-125"};
    return std::any_of(std::begin(compatible), std::end(compatible),
                       [&name](const char *prefix) { return name.startsWith(prefix); });
}

Scan scanDepth(const QByteArray &bytes)
{
    if (!asciiCompatible(bytes))
        return Scan::NotScanned;
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    int depth = 0;
    // The end of what starts at from: the position after marker, or end.
    const auto after = [end](const char *from, const char *marker, qsizetype length) {
        const char *found = std::search(from, end, marker, marker + length);
        return found == end ? end : found + length;
    };
    while (true) {
        p = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
        if (!p || end - p < 2)
            return Scan::WithinBound;
        const char next = p[1];
        if (next == '?') {
            p = after(p + 2, "?>", 2);
        } else if (next == '!') {
            if (end - p >= 4 && p[2] == '-' && p[3] == '-')
                p = after(p + 4, "-->", 3);
            else if (end - p >= 9 && memcmp(p, "<![CDATA[", 9) == 0)
                p = after(p + 9, "]]>", 3);
            else
                return Scan::NotScanned; // a document type declaration
        } else if (next == '/') {
            --depth;
            p = after(p + 2, ">", 1);
        } else {
            // A start tag: its attribute values may hold ">".
            const char *q = p + 1;
            while (q < end && *q != '>') {
                if (*q == '"' || *q == '\'') {
                    const void *closing = memchr(q + 1, *q, size_t(end - q - 1));
                    if (!closing)
                        return Scan::WithinBound; // not well-formed: the parser tells
                    q = static_cast<const char *>(closing);
                }
                ++q;
            }
            if (q == end)
                return Scan::WithinBound;
            // An empty element lies one level down too, though nothing
            // goes on inside it.
            if (depth + 1 > XmlDocumentReading::maximumDepth)
                return Scan::TooDeep;
            if (q[-1] != '/')
                ++depth;
            p = q + 1;
        }
    }
}

template <typename Source>
bool parseSource(const Source &source, QDomDocument &document, QString *message, int *line, int *column)
{
    document = QDomDocument();
    if (!XmlDocumentReading::nestingWithinBound(source, message, line, column))
        return false;
    if (document.setContent(source, false, message, line, column))
        return true;
    document = QDomDocument(); // the parser may leave a partial tree behind
    return false;
}

} // namespace

bool XmlDocumentReading::nestingWithinBound(const QByteArray &bytes, QString *message, int *line,
                                            int *column)
{
    // The bytes' own scan answers most documents; a refusal is made by the
    // parser, which names the element's line and column.
    if (scanDepth(bytes) == Scan::WithinBound)
        return true;
    QXmlStreamReader reader(bytes);
    return nestingOfReaderWithinBound(reader, message, line, column);
}

bool XmlDocumentReading::nestingWithinBound(const QString &text, QString *message, int *line, int *column)
{
    QXmlStreamReader reader(text);
    return nestingOfReaderWithinBound(reader, message, line, column);
}

bool XmlDocumentReading::parse(const QByteArray &bytes, QDomDocument &document, QString *message,
                               int *line, int *column)
{
    return parseSource(bytes, document, message, line, column);
}

bool XmlDocumentReading::parse(const QString &text, QDomDocument &document, QString *message, int *line,
                               int *column)
{
    return parseSource(text, document, message, line, column);
}
