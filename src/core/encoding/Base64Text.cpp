#include "core/encoding/Base64Text.h"

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const qsizetype lineLength = 76;
const qsizetype wrapThreshold = 80;

} // namespace

void encodeBase64(const QByteArray &input, QByteArray &output, bool wrapLines)
{
    output.clear();
    if (input.isEmpty())
        return;
    const qsizetype n = input.size();
    const qsizetype encodedLength = (n + 2) / 3 * 4;
    const bool wrap = wrapLines && encodedLength >= wrapThreshold;
    output.reserve(encodedLength + (wrap ? encodedLength / lineLength : 0));
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; i += 3) {
        if (wrap && written > 0 && written % lineLength == 0)
            output.append('\n');
        const quint32 b0 = in[i];
        const quint32 b1 = i + 1 < n ? in[i + 1] : 0;
        const quint32 b2 = i + 2 < n ? in[i + 2] : 0;
        const quint32 group = (b0 << 16) | (b1 << 8) | b2;
        output.append(alphabet[(group >> 18) & 0x3f]);
        output.append(alphabet[(group >> 12) & 0x3f]);
        output.append(i + 1 < n ? alphabet[(group >> 6) & 0x3f] : '=');
        output.append(i + 2 < n ? alphabet[group & 0x3f] : '=');
        written += 4;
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
