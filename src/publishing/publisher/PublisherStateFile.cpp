/*
 * Reads the project's modification id from state-file XML, the text overload parsing and then
 * handing over to the document one, and tests names for the same control characters that it
 * escapes for display.
 */
#include "publishing/publisher/PublisherStateFile.h"

#include "core/xml/XmlDocumentReading.h"
#include "model/sync/SynchroElement.h"

#include <QDomDocument>

namespace PublisherStateFile {

QString projectModificationId(const QByteArray &bytes)
{
    QDomDocument document;
    if (!XmlDocumentReading::parse(bytes, document))
        return QString();
    return projectModificationId(document);
}

QString projectModificationId(const QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("synchro_status"))
        return QString();
    // Without that child, firstChildElement() gives a null element, whose attribute is an empty
    // string, so this needs no check.
    return root.firstChildElement(QStringLiteral("id_modification_project")).attribute(QStringLiteral("val"));
}

bool isSafeName(const QString &name)
{
    if (!SynchroElement::isAcceptableName(name) || name.endsWith(QLatin1Char('/')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString printable(const QString &name)
{
    QString text;
    for (const QChar c : name) {
        // Two hex digits, zero-padded: a line feed (10) becomes \x0a. Backslashes in the name stay
        // as they are, so the text cannot be turned back into the name.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

} // namespace PublisherStateFile
