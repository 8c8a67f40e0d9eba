#include "swf/core/Base64.h"

#include "core/encoding/Base64Text.h"

namespace swfml {

namespace Base64 {

namespace {
bool isAlphabetOrPad(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
           || c == '/' || c == '=';
}
} // namespace

QByteArray encode(const QByteArray &bytes)
{
    return base64OfBytes(bytes);
}

bool decode(const QByteArray &text, QByteArray *bytes)
{
    bytes->clear();
    if (text.size() % 4 != 0)
        return false;
    for (char c : text)
        if (!isAlphabetOrPad(c))
            return false;
    if (text.isEmpty())
        return true;
    // Our rule reads "=" as a digit worth 0 wherever it stands and drops one
    // byte for each "=" in the last group's third and fourth places. Written
    // as "A" (also 0), every group is a full one for Qt's decoder.
    int drop = 0;
    if (text[text.size() - 1] == '=')
        ++drop;
    if (text[text.size() - 2] == '=')
        ++drop;
    QByteArray digits = text;
    digits.replace('=', 'A');
    QByteArray out = QByteArray::fromBase64(digits);
    out.chop(drop);
    *bytes = out;
    return true;
}

} // namespace Base64

} // namespace swfml
