/*
 * Reads a catalogue file's bytes for the format readers, reports parse errors in a message box or
 * on standard error, and converts texts to Latin-1 bytes.
 */
#include "traductor/catalog/CatalogFormats.h"

#include "core/modal/ModalSeam.h"
#include "core/xml/XmlDocumentReading.h"
#include "traductor/catalog/MessageCatalog.h"

#include <QApplication>
#include <QDebug>
#include <QFile>

QString reportCatalogParseError(qint64 line, qint64 column, const QString &message)
{
    const QString text = QStringLiteral("Parse error at line %1, column %2 (%3).")
                             .arg(line)
                             .arg(column)
                             .arg(message);
    // A message box needs a QApplication; with a plain QCoreApplication, or none, the cast gives
    // null and the text goes to standard error.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        ModalSeam::message(nullptr, ModalQuestion::Information, QStringLiteral("Qt Linguist"), text,
                           ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("MessageCatalog"));
    } else {
        fprintf(stderr, "XML error: %s\n", qPrintable(text));
    }
    return text;
}

QByteArray latin1BytesOrNull(const QString &text)
{
    for (const QChar ch : text)
        if (ch.unicode() > 0xFF)
            return QByteArray();
    QByteArray bytes = text.toLatin1();
    // Null already means that a character did not fit, so an empty text must come back as empty
    // but not null.
    return bytes.isNull() ? QByteArray("") : bytes;
}

bool readCatalogFile(MessageCatalog &catalog, const QString &fileName, QByteArray *bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    QString message;
    int line = 0;
    int column = 0;
    if (!XmlDocumentReading::nestingWithinBound(*bytes, &message, &line, &column)) {
        // The text shown to the user is also kept as the catalogue's errorString().
        catalog.setErrorString(reportCatalogParseError(line, column, message));
        return false;
    }
    return true;
}
