#pragma once

#include <QByteArray>
#include <QString>

class XmlMapping;

// Saves a stored object that holds passwords (even enciphered ones) so that
// only its owner can read the file: mode 0600 from the first byte on, and the
// same atomic save as XmlMapping::saveFile (a failed save leaves the previous
// file as it was).
bool savePrivateXmlFile(XmlMapping &object, const QString &path, const QString &tag = QString(),
                        QString *error = nullptr);

// The text savePrivateXmlFile writes for the object; empty when the object
// cannot be written.
QByteArray privateXmlText(XmlMapping &object, const QString &tag = QString());
// Writes such a text as savePrivateXmlFile does.
bool writePrivateXmlText(const QString &path, const QByteArray &text, QString *error = nullptr);

// Writes bytes that hold secrets: whole or not at all (atomic), owner only.
bool writePrivateFile(const QString &path, const QByteArray &data, QString *error = nullptr);
