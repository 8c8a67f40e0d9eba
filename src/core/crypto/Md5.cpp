#include "core/crypto/Md5.h"

#include <cstring>

namespace {

quint32 rotateLeft(quint32 x, int n)
{
    return (x << n) | (x >> (32 - n));
}

const quint32 sineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void transform(quint32 state[4], const unsigned char block[64])
{
    quint32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = quint32(block[4 * i]) | (quint32(block[4 * i + 1]) << 8) | (quint32(block[4 * i + 2]) << 16)
               | (quint32(block[4 * i + 3]) << 24);
    quint32 a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        quint32 f;
        int g;
        switch (round) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (b & d) | (c & ~d); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const quint32 next = b + rotateLeft(a + f + sineTable[i] + x[g], shifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    std::memset(x, 0, sizeof x);
}

} // namespace

Md5Context::Md5Context()
    : state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, bitCount{0, 0}, buffer{}
{
}

void Md5Context::update(const unsigned char *data, size_t length)
{
    size_t used = (bitCount[0] >> 3) & 0x3f;
    const quint64 bits = (quint64(bitCount[1]) << 32 | bitCount[0]) + (quint64(length) << 3);
    bitCount[0] = quint32(bits);
    bitCount[1] = quint32(bits >> 32);
    size_t i = 0;
    if (used + length >= 64) {
        const size_t fill = 64 - used;
        std::memcpy(buffer + used, data, fill);
        transform(state, buffer);
        for (i = fill; i + 64 <= length; i += 64)
            transform(state, data + i);
        used = 0;
    }
    std::memcpy(buffer + used, data + i, length - i);
}

void Md5Context::finish(unsigned char digest[16])
{
    unsigned char lengthBytes[8];
    for (int i = 0; i < 4; ++i) {
        lengthBytes[i] = quint8(bitCount[0] >> (8 * i));
        lengthBytes[4 + i] = quint8(bitCount[1] >> (8 * i));
    }
    const size_t used = (bitCount[0] >> 3) & 0x3f;
    const size_t padding = used < 56 ? 56 - used : 120 - used;
    unsigned char pad[64] = {0x80};
    update(pad, padding);
    update(lengthBytes, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = quint8(state[i] >> (8 * j));
    std::memset(this, 0, sizeof *this);
}

void md5Digest(const QByteArray &bytes, unsigned char digest[16])
{
    Md5Context context;
    context.update(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
    context.finish(digest);
}

QString md5HexOfBytes(const QByteArray &bytes)
{
    unsigned char digest[16];
    md5Digest(bytes, digest);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), 16).toHex());
}

QString md5Hex(const QString &text)
{
    return md5HexOfBytes(text.toLatin1());
}

QString md5HexUtf8(const QString &text)
{
    return md5HexOfBytes(text.toUtf8());
}
