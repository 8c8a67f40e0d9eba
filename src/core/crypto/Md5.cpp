/*
 * Computes MD5 digests with QCryptographicHash, either in pieces through Md5Context or in one
 * call, as raw bytes or as hex. The text functions differ only in the bytes they hand to
 * md5HexOfBytes.
 */
#include "core/crypto/Md5.h"

#include <cstring>

Md5Context::Md5Context() : m_hash(QCryptographicHash::Md5) {}

void Md5Context::update(const unsigned char *data, size_t length)
{
    // QByteArrayView's size is signed: feed very long inputs in parts.
    constexpr size_t largestPart = size_t(1) << 30;
    // A length of zero skips the loop, so data is not touched then.
    while (length > 0) {
        const size_t part = length < largestPart ? length : largestPart;
        m_hash.addData(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(part)));
        data += part;
        length -= part;
    }
}

void Md5Context::finish(unsigned char digest[16])
{
    const QByteArray result = m_hash.result();
    std::memcpy(digest, result.constData(), 16);
    m_hash.reset();
}

void md5Digest(const QByteArray &bytes, unsigned char digest[16])
{
    const QByteArray result = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    std::memcpy(digest, result.constData(), 16);
}

QString md5HexOfBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString md5Hex(const QString &text)
{
    return md5HexOfBytes(text.toLatin1());
}

QString md5HexUtf8(const QString &text)
{
    return md5HexOfBytes(text.toUtf8());
}

QString md5HexOfPassword(const QString &text)
{
    // One code unit above ff sends the whole text to UTF-8: é alone is hashed as the byte e9, but
    // é€ as c3 a9 e2 82 ac.
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return md5HexUtf8(text);
    }
    return md5Hex(text);
}
