#include "core/general/ChecksumPiece.h"

namespace {

using Matrix = std::array<quint16, 16>;

// The register after one byte, as qChecksum steps it (reflected
// polynomial 0x8408, a nibble at a time).
quint16 stepByte(quint16 crc, uchar c)
{
    static constexpr quint16 table[16] = {0x0000, 0x1081, 0x2102, 0x3183, 0x4204, 0x5285, 0x6306, 0x7387,
                                          0x8408, 0x9489, 0xa50a, 0xb58b, 0xc60c, 0xd68d, 0xe70e, 0xf78f};
    crc = quint16(((crc >> 4) & 0x0fff) ^ table[(crc ^ c) & 15]);
    c >>= 4;
    return quint16(((crc >> 4) & 0x0fff) ^ table[(crc ^ c) & 15]);
}

quint16 apply(const Matrix &m, quint16 v)
{
    quint16 result = 0;
    for (int bit = 0; v; ++bit, v >>= 1)
        if (v & 1)
            result ^= m[bit];
    return result;
}

Matrix multiply(const Matrix &a, const Matrix &b) // a after b
{
    Matrix result;
    for (int i = 0; i < 16; ++i)
        result[i] = apply(a, b[i]);
    return result;
}

Matrix identity()
{
    Matrix m;
    for (int i = 0; i < 16; ++i)
        m[i] = quint16(1u << i);
    return m;
}

} // namespace

ChecksumPiece::ChecksumPiece()
    : m_shift(identity())
{
}

ChecksumPiece::ChecksumPiece(QByteArrayView bytes)
    : m_shift(identity())
{
    for (const char c : bytes)
        m_fromZero = stepByte(m_fromZero, uchar(c));
    // What the length does to a register: one zero byte's step, raised to
    // the length by squaring.
    Matrix power;
    for (int i = 0; i < 16; ++i)
        power[i] = stepByte(quint16(1u << i), 0);
    for (qsizetype n = bytes.size(); n > 0; n >>= 1) {
        if (n & 1)
            m_shift = multiply(power, m_shift);
        power = multiply(power, power);
    }
}

quint16 ChecksumPiece::continueFrom(quint16 before) const
{
    return quint16(apply(m_shift, before) ^ m_fromZero);
}

ChecksumPiece ChecksumPiece::then(const ChecksumPiece &next) const
{
    ChecksumPiece both;
    both.m_fromZero = next.continueFrom(m_fromZero);
    both.m_shift = multiply(next.m_shift, m_shift);
    return both;
}
