/*
 * Turns bytes or text into base64. Wrapping is decided in encodeBase64 alone, which the other
 * wrapLines functions go through.
 */
#include "core/encoding/Base64Text.h"

namespace {

const qsizetype lineLength = 76;
const qsizetype wrapThreshold = 80;

} // namespace

void encodeBase64(const QByteArray &input, QByteArray &output, bool wrapLines)
{
    const QByteArray plain = input.toBase64();
    // Base64 lengths are multiples of four: 76 stays one line, and 80 is the first length split,
    // into 76 and 4.
    if (!wrapLines || plain.size() < wrapThreshold) {
        output = plain;
        return;
    }
    // Our wrapping rule: a line feed after every 76 characters, never at the end.
    output.clear();
    // Room for one line feed per full line: 81 for 80 characters.
    output.reserve(plain.size() + plain.size() / lineLength);
    for (qsizetype at = 0; at < plain.size(); at += lineLength) {
        if (at > 0)
            output.append('\n');
        output.append(plain.mid(at, lineLength));
    }
}

QByteArray base64Bytes(const QByteArray &input, bool wrapLines)
{
    QByteArray output;
    encodeBase64(input, output, wrapLines);
    return output;
}

QByteArray base64Utf8(const QString &text, bool wrapLines)
{
    return base64Bytes(text.toUtf8(), wrapLines);
}

QByteArray base64OfBytes(const QByteArray &input)
{
    return input.toBase64();
}
