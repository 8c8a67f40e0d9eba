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

bool StrictXmlFile::read(XmlMapping &object, const QString &path, const QString &tag,
                         QString *error, QByteArray *bytesRead)
{
    const QString rootName = tag.isEmpty() ? object.rootTag() : tag;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.exists())
        return fail(error, StrictXmlTexts::tr("The file %1 does not exist.").arg(shown));
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, StrictXmlTexts::tr("The file %1 cannot be opened: %2").arg(shown, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    // Parsed as XmlMapping::loadFile parses, so both read the same files.
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!XmlDocumentReading::parse(XmlAttributeWhitespace::protect(bytes), document, &message, &line,
                                   &column))
        return fail(error, StrictXmlTexts::tr("The file %1 is damaged at line %2, column %3: %4")
                               .arg(shown)
                               .arg(line)
                               .arg(column)
                               .arg(message));
    const QString found = document.documentElement().tagName();
    if (found != rootName)
        return fail(error, StrictXmlTexts::tr("The file %1 is not a \"%2\" document: its root element is \"%3\".")
                               .arg(shown, rootName, found));
    const XmlReadOrigin origin(path);
    if (!object.readDocument(document, rootName, bytes))
        return false;
    if (bytesRead)
        *bytesRead = bytes;
    return true;
}
