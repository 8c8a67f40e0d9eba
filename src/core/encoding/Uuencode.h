#pragma once

#include <QByteArray>

// uuencoded lines of 45 bytes, "`" for zero, without "begin"/"end" lines.
void uuencodeInto(const QByteArray &input, QByteArray &output);
QByteArray uuencode(const QByteArray &input);

// Decodes uuencoded lines, with or without a "begin" line (then up to the
// "end" line). Never reads past the input: a line that announces more bytes
// than it holds gives only the bytes its characters carry.
void uudecodeInto(const QByteArray &input, QByteArray &output);
QByteArray uudecode(const QByteArray &input);
