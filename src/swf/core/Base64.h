#pragma once

#include <QByteArray>

namespace swfml {

// RFC 4648 base64 without line breaks, as raw bytes are carried in swfml.
namespace Base64 {

QByteArray encode(const QByteArray &bytes);
// Strict decoding: groups of four alphabet characters or "=" (worth 0); any
// other character (white space inside included) or a length that is not a
// multiple of four fails. Returns false on failure.
bool decode(const QByteArray &text, QByteArray *bytes);

} // namespace Base64

} // namespace swfml
