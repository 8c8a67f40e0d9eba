#include "core/xml/XmlDocumentReading.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QXmlStreamReader>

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
