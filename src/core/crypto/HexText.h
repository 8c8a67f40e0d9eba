#pragma once

#include <QByteArray>
#include <QString>

// Byte arrays as digit text in stored files: every byte as digits in the base
// (at most 36, lower-case letters), at least two digits each.
QString bytesToDigits(const QByteArray &bytes, int base);
QString bytesToHex(const QByteArray &bytes);

// Reads the text two characters at a time; a pair that does not convert in
// the base is skipped, a pair that does gives its low eight bits.
QByteArray digitsToBytes(const QString &text, int base);
QByteArray hexToBytes(const QString &text);
