/*
 * Turns bytes into digit text and back, two characters per byte in base 16.
 */
#include "core/crypto/HexText.h"

namespace {

int clampBase(int base)
{
    // Keeps the base in the range Qt's conversions take.
    return qBound(2, base, 36);
}

} // namespace

QString bytesToDigits(const QByteArray &bytes, int base)
{
    base = clampBase(base);
    QString text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const QString piece = QString::number(uint(quint8(c)), base);
        // Keeps pairs aligned for reading back: 10 in base 16 gives 0a.
        if (piece.size() == 1)
            text += QLatin1Char('0');
        text += piece;
    }
    return text;
}

QString bytesToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QByteArray digitsToBytes(const QString &text, int base)
{
    base = clampBase(base);
    QByteArray bytes;
    bytes.reserve(text.size() / 2 + 1);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        bool ok = false;
        // An odd last character is read alone: abc in base 16 gives ab, 0c.
        const ushort value = text.mid(i, 2).toUShort(&ok, base);
        if (ok)
            bytes.append(char(value & 0xff));
    }
    return bytes;
}

QByteArray hexToBytes(const QString &text)
{
    return digitsToBytes(text, 16);
}
