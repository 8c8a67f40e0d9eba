#pragma once

#include <QString>

// Packs a generated data file's text with back references, in the form the
// site's runtime player reads ("compress_xml_datas"):
//   "v1.0 ", an escape character E (U+00A1..U+00BE, absent from the text),
//   the first character, then characters as they are or references
//   E, Q, R, N: the N-14 characters that start (Q-14)*114 + (R-14) characters
//   back in the rebuilt text (offset 6..12995, length 5..113).
// Returns an empty text when every escape candidate occurs in the text.
// No reference starts or ends inside a surrogate pair, so the packed text stays
// valid UTF-16 and survives being written as UTF-8.
QString compressText(const QString &text);
