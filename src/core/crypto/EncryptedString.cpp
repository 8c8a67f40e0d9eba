/*
 * Stores a text as the val attribute of an XML element, enciphered or plain. writeXml frames the
 * element and map handles its attributes in both directions, with a Rijndael cipher made from
 * m_key for each call. The flag m_enciphered links the two: setKey raises it, reading sets it from
 * the element, and the next write follows it.
 */
#include "core/crypto/EncryptedString.h"

#include "core/crypto/HexText.h"
#include "core/crypto/Rijndael.h"

EncryptedString::EncryptedString()
{
    setKey(fixedKey());
}

QByteArray EncryptedString::fixedKey()
{
    // "§QW R§MNZTHbK73X" with "§" as the Latin-1 byte A7.
    return QByteArray::fromHex("a751572052a74d4e5a5448624b373358");
}

void EncryptedString::setKey(const QByteArray &key)
{
    m_key = key;
    m_enciphered = true;
}

void EncryptedString::writeXml(XmlMappingContext &ctx, const QString &tag, bool withType)
{
    Q_UNUSED(withType); // never written with a type
    if (!ctx.isWriting()) {
        map(ctx);
        return;
    }
    ctx.writeIndented(QLatin1Char('<') + tag);
    if (m_enciphered)
        ctx.write(QStringLiteral(" encrypted=\"true\" "));
    map(ctx);
    ctx.writeLine(QStringLiteral("/>"));
}

void EncryptedString::map(XmlMappingContext &ctx)
{
    Rijndael cipher(m_key);
    if (ctx.isWriting()) {
        const QString value = m_enciphered ? bytesToHex(cipher.encryptString(m_text)) : escapeIfWriting(ctx, m_text);
        ctx.write(QStringLiteral(" val=\"") + value + QLatin1Char('"'));
        return;
    }
    const QDomElement element = ctx.element();
    // A null element clears both the flag and the text, so nothing of an earlier read remains.
    m_enciphered = !element.isNull() && element.attribute(QStringLiteral("encrypted")) == QLatin1String("true");
    const QString value = element.isNull() ? QString() : element.attribute(QStringLiteral("val"));
    m_text = m_enciphered ? cipher.decryptToString(hexToBytes(value)) : value;
}
