#pragma once

#include <QByteArray>
#include <QString>

// Base64 text. When wrapping is asked for and the text is 80 characters or
// more, a line feed follows every 76 characters, never at the end.
void encodeBase64(const QByteArray &input, QByteArray &output, bool wrapLines);
QByteArray base64Bytes(const QByteArray &input, bool wrapLines);
QByteArray base64Utf8(const QString &text, bool wrapLines);
// Never wrapped.
QByteArray base64OfBytes(const QByteArray &input);
