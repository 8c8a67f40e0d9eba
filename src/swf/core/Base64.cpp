#include "swf/core/Base64.h"

namespace swfml {

namespace Base64 {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return 0;
    return -1;
}
} // namespace

QByteArray encode(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; i += 3) {
        const unsigned v = (unsigned(p[i]) << 16) | (i + 1 < n ? unsigned(p[i + 1]) << 8 : 0u)
                           | (i + 2 < n ? unsigned(p[i + 2]) : 0u);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < n ? kAlphabet[v & 63] : '=';
    }
    return out;
}

bool decode(const QByteArray &text, QByteArray *bytes)
{
    bytes->clear();
    if (text.size() % 4 != 0)
        return false;
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = valueOf(text[i + k]);
            if (d < 0)
                return false;
            v = (v << 6) | unsigned(d);
        }
        out += char(v >> 16);
        out += char(v >> 8);
        out += char(v);
    }
    if (!text.isEmpty()) {
        int drop = 0;
        if (text[text.size() - 1] == '=')
            ++drop;
        if (text[text.size() - 2] == '=')
            ++drop;
        out.chop(drop);
    }
    *bytes = out;
    return true;
}

} // namespace Base64

} // namespace swfml
