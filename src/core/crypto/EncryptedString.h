#pragma once

#include "core/xml/XmlMapping.h"

#include <QByteArray>
#include <QString>

// A stored text written enciphered under a fixed key (passwords of the
// profiles and settings):
//   <password encrypted="true"  val="<hex of the enciphered UTF-8>"/>
// or, when read from a plain element and not keyed again, <password val="..."/>.
// Files that hold one are written private to their owner.
class EncryptedString : public XmlMapping
{
public:
    EncryptedString();

    static QByteArray fixedKey();

    void setKey(const QByteArray &key);
    QByteArray &key() { return m_key; }
    const QByteArray &key() const { return m_key; }
    bool isEnciphered() const { return m_enciphered; }

    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }

    void map(XmlMappingContext &ctx) override;
    void writeXml(XmlMappingContext &ctx, const QString &tag, bool withType) override;

private:
    QString m_text;
    QByteArray m_key;
    bool m_enciphered = false;
};
