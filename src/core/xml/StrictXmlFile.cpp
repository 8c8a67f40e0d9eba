/*
 * Turns a file into a checked DOM document, then fills an object from it. parse() describes each
 * way of failing in Parsed::error and touches no object; take() refuses a Parsed that carries an
 * error and otherwise hands document and bytes to readDocument(). read() runs the two in a row. An
 * empty error is the only sign that the document may be used, so a new failure in parse() must set
 * it.
 */
#include "core/xml/StrictXmlFile.h"

#include "core/xml/XmlAttributeWhitespace.h"
#include "core/xml/XmlDocumentReading.h"
#include "core/xml/XmlMapping.h"
#include "core/xml/XmlReadOrigin.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct StrictXmlTexts
{
    Q_DECLARE_TR_FUNCTIONS(StrictXmlFile)
};

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

StrictXmlFile::Parsed StrictXmlFile::parse(const QString &path, const QString &rootName)
{
    Parsed parsed;
    parsed.path = path;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.exists()) {
        parsed.error = StrictXmlTexts::tr("The file %1 does not exist.").arg(shown);
        return parsed;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        parsed.error = StrictXmlTexts::tr("The file %1 cannot be opened: %2").arg(shown, file.errorString());
        return parsed;
    }
    parsed.bytes = file.readAll();
    file.close();

    // Parsed as XmlMapping::loadFile parses, so both read the same files.
    QString message;
    int line = 0;
    int column = 0;
    // The parser gets a rewritten copy; parsed.bytes stays as the file holds it, because take()
    // passes it on as the document's source.
    if (!XmlDocumentReading::parse(XmlAttributeWhitespace::protect(parsed.bytes), parsed.document, &message, &line,
                                   &column)) {
        parsed.document.clear();
        parsed.error = StrictXmlTexts::tr("The file %1 is damaged at line %2, column %3: %4")
                           .arg(shown)
                           .arg(line)
                           .arg(column)
                           .arg(message);
        return parsed;
    }
    const QString found = parsed.document.documentElement().tagName();
    if (found != rootName) {
        // Emptied, so that a caller who overlooks the error finds no foreign tree to read.
        parsed.document.clear();
        parsed.error = StrictXmlTexts::tr("The file %1 is not a \"%2\" document: its root element is \"%3\".")
                           .arg(shown, rootName, found);
    }
    return parsed;
}

bool StrictXmlFile::take(XmlMapping &object, const Parsed &parsed, QString *error, QByteArray *bytesRead)
{
    if (!parsed.error.isEmpty())
        return fail(error, parsed.error);
    const XmlReadOrigin origin(parsed.path);
    // parse() has already matched this name, so the root check in readDocument() compares it with
    // itself.
    const QString rootName = parsed.document.documentElement().tagName();
    if (!object.readDocument(parsed.document, rootName, parsed.bytes))
        return false;
    if (bytesRead)
        *bytesRead = parsed.bytes;
    return true;
}

bool StrictXmlFile::read(XmlMapping &object, const QString &path, const QString &tag,
                         QString *error, QByteArray *bytesRead)
{
    // parse() knows no object, so an empty tag is resolved here.
    return take(object, parse(path, tag.isEmpty() ? object.rootTag() : tag), error, bytesRead);
}
