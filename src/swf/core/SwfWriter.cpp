/*
 * Bits collect from the top down in one pending byte, which reaches the buffer when eight are
 * there or when byteAlign pads it with zeros. The byte, word and text writers align first, then
 * ask fits for their full length, then store, so a value goes in complete or not at all. An error
 * code, once set, stays for the writer's life. Take bytes only after byteAlign, since the pending
 * byte lies outside the position.
 */
#include "swf/core/SwfWriter.h"

#include "swf/core/SwfMessages.h"

#include <cmath>
#include <cstring>

namespace swfml {

// The buffer stays the caller's: it is not freed here and must outlive the writer.
SwfWriter::SwfWriter(uint8_t *data, int32_t capacity)
    : m_data(data), m_capacity(capacity)
{
}

// A zero or negative capacity gives an empty buffer, where the first byte already fails fits.
SwfWriter::SwfWriter(int32_t capacity)
    : m_owned(capacity > 0 ? capacity : 0, '\0'), m_capacity(capacity > 0 ? capacity : 0)
{
    m_data = reinterpret_cast<uint8_t *>(m_owned.data());
}

QByteArray SwfWriter::bytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_data), m_position);
}

bool SwfWriter::fits(int32_t need)
{
    // Summed in 64 bits, so a position near the int32 limit cannot wrap and pass. Filling the
    // buffer exactly is allowed: 6+2 fits a capacity of 8.
    if (int64_t(m_position) + need > m_capacity) {
        SwfMessages::errf("Write buffer full (%i+%i >= %i)\n", m_position, need, m_capacity);
        m_error = 2;
        return false;
    }
    return true;
}

void SwfWriter::byteAlign()
{
    // The partial byte's room was reserved by the bit field that started it.
    if (m_pendingBits > 0 && m_position < m_capacity)
        append(m_partial);
    m_partial = 0;
    m_pendingBits = 0;
}

// With 3 bits pending, a 7-bit field gives r = 2: its top 5 bits complete the pending byte and the
// last 2 wait at the top of the next.
void SwfWriter::putNBitInt(int64_t value, int n, bool isSigned)
{
    if (n < 0 || n > 32)
        n = n < 0 ? 0 : 32;
    // Exact room: every byte the field touches, the partial one included.
    if (!fits((m_pendingBits + n + 7) / 8))
        return;

    if (n > 0 || value != 0) {
        if (isSigned) {
            // For n = 5 the signed range is -16 to 15. A value outside it draws a warning, and the
            // mask below still writes its low n bits.
            const int64_t limit = n > 0 ? (int64_t(1) << (n - 1)) : 0;
            if (value < -limit)
                SwfMessages::errf("WARNING: (%ssigned) value %i is too small to be represented in %i bits (max %i)\n",
                                  "", int(value), n, int(int64_t(1) << (n + 1)));
            else if (value >= limit && !(n == 0 && value == 0))
                SwfMessages::errf("WARNING: (%ssigned) value %i is too big to be represented in %i bits (max %i)\n",
                                  "", int(value), n, int(int64_t(1) << (n + 1)));
        } else if (value < 0 || uint64_t(value) >= (uint64_t(1) << n)) {
            SwfMessages::errf("WARNING: (%ssigned) value %i is too big to be represented in %i bits (max %i)\n",
                              "un", int(value), n, int(int64_t(1) << n));
        }
    }
    if (n == 0)
        return;

    // The 64-bit shift keeps n = 32 defined; a negative value becomes two's complement, -3 in 5
    // bits being 11101.
    const uint64_t bits = uint64_t(value) & ((uint64_t(1) << n) - 1);
    const int b = m_pendingBits;
    if (n == 8 - b) {
        append(uint8_t(m_partial | bits));
        m_partial = 0;
        m_pendingBits = 0;
    } else if (n < 8 - b) {
        m_pendingBits = uint8_t(b + n);
        m_partial = uint8_t(m_partial | (bits << (8 - b - n)));
    } else {
        int r = b + n - 8;
        append(uint8_t(m_partial | (bits >> r)));
        while (r > 7) {
            r -= 8;
            append(uint8_t((bits >> r) & 0xFF));
        }
        if (r > 0) {
            m_pendingBits = uint8_t(r);
            m_partial = uint8_t((bits << (8 - r)) & 0xFF);
        } else {
            m_partial = 0;
            m_pendingBits = 0;
        }
    }
}

void SwfWriter::putNBitFixed(double x, int n, int exponent, bool isSigned)
{
    putNBitInt(int64_t(std::trunc(x * std::ldexp(1.0, exponent))), n, isSigned);
}

void SwfWriter::putByte(uint32_t value)
{
    byteAlign();
    if (!fits(1))
        return;
    append(uint8_t(value));
}

void SwfWriter::putWord(uint32_t value)
{
    byteAlign();
    if (!fits(2))
        return;
    append(uint8_t(value));
    append(uint8_t(value >> 8));
}

void SwfWriter::putDWord(uint32_t value)
{
    byteAlign();
    if (!fits(4))
        return;
    append(uint8_t(value));
    append(uint8_t(value >> 8));
    append(uint8_t(value >> 16));
    append(uint8_t(value >> 24));
}

void SwfWriter::putDouble(double value)
{
    byteAlign();
    if (!fits(8))
        return;
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    // High word first, each word low byte first: 1.0 is stored as 00 00 F0 3F 00 00 00 00. The
    // check for 8 bytes above keeps half a double out of the buffer.
    putDWord(uint32_t(bits >> 32));
    putDWord(uint32_t(bits));
}

void SwfWriter::putFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putDWord(bits);
}

void SwfWriter::putFixed(double x, int bytes, int exponent)
{
    if (!fits(bytes))
        return;
    // The cast through int64_t gives negatives their two's complement: -1.5 in 2 bytes with
    // exponent 8 is -384, stored as 80 FE.
    const uint64_t pattern = uint64_t(int64_t(std::trunc(x * std::ldexp(1.0, exponent))));
    for (int i = 0; i < bytes; ++i)
        append(uint8_t(pattern >> (8 * i)));
}

void SwfWriter::putFixed2(double x, int bits, int exponent)
{
    if (bits % 8 != 0) {
        SwfMessages::err("WARNING: fixedpoint2 needs a size that is divisible by 8");
        return;
    }
    putFixed(x, bits / 8, exponent);
}

void SwfWriter::putString(const QByteArray &text)
{
    byteAlign();
    if (!fits(int32_t(text.size()) + 1))
        return;
    std::memcpy(m_data + m_position, text.constData(), size_t(text.size()));
    m_position += int32_t(text.size());
    append(0);
}

void SwfWriter::putPString(const QByteArray &text)
{
    byteAlign();
    if (!fits(int32_t(text.size()) + 1))
        return;
    append(uint8_t(text.size() % 256));
    std::memcpy(m_data + m_position, text.constData(), size_t(text.size()));
    m_position += int32_t(text.size());
}

bool SwfWriter::fitsLength16(int64_t bytes, const char *what)
{
    if (bytes >= 0 && bytes <= 0xFFFF)
        return true;
    SwfMessages::errf("ERROR: %s of %lld bytes does not fit in its 16-bit length\n", what,
                      static_cast<long long>(bytes));
    m_error = 2;
    return false;
}

void SwfWriter::putLength16(int64_t bytes, const char *what)
{
    // The word is still written when the check fails, so following fields keep their offsets and
    // the failure shows in error().
    fitsLength16(bytes, what);
    putWord(uint32_t(bytes));
}

void SwfWriter::putData(const uint8_t *data, int32_t length)
{
    byteAlign();
    if (length <= 0 || !fits(length))
        return;
    std::memcpy(m_data + m_position, data, size_t(length));
    m_position += length;
}

} // namespace swfml
