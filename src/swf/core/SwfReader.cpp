/*
 * Reads bytes, numbers, strings and bit fields from a buffer it does not own, moving one cursor
 * forward. Reads of a known size first ask take() for all of it, so they either succeed entirely
 * or leave the reader failed. readBits keeps the unread low bits of the last byte in m_bitBuffer
 * until byteAlign drops them, which readString and readPString do themselves. The numeric byte
 * reads and readBlock leave those bits alone, so byteAlign has to come first when they follow a
 * bit field.
 */
#include "swf/core/SwfReader.h"

#include "swf/core/SwfMessages.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace swfml {

SwfReader::SwfReader(const uint8_t *data, int32_t size)
    : m_data(data), m_size(size < 0 ? 0 : size)
{
}

// The sum is made in 64 bits so that a large count cannot wrap. With size 10 and position 8,
// take(4) moves the position to 11, after which even take(0) fails, so later byte reads yield
// nothing unless setPosition moves back.
bool SwfReader::take(int64_t count)
{
    if (count < 0 || m_position < 0 || int64_t(m_position) + count > int64_t(m_size)) {
        m_error = 2;
        m_position = m_size + 1;
        return false;
    }
    return true;
}

uint8_t *SwfReader::readBytes(uint8_t *destination, int32_t count)
{
    if (!take(count))
        return nullptr;
    if (count > 0)
        std::memcpy(destination, m_data + m_position, size_t(count));
    m_position += count;
    return destination;
}

QByteArray SwfReader::readBlock(int32_t count)
{
    if (!take(count))
        return QByteArray();
    QByteArray block(reinterpret_cast<const char *>(m_data + m_position), count);
    m_position += count;
    return block;
}

int SwfReader::readByte()
{
    if (!take(1))
        return 0;
    return m_data[m_position++];
}

int SwfReader::readWord()
{
    if (!take(2))
        return 0;
    const int v = m_data[m_position] | (m_data[m_position + 1] << 8);
    m_position += 2;
    return v;
}

int32_t SwfReader::readDWord()
{
    if (!take(4))
        return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | m_data[m_position + i];
    m_position += 4;
    return int32_t(v);
}

uint64_t SwfReader::readQWord()
{
    if (!take(8))
        return 0;
    // The first four bytes are the high half, and each half is little-endian inside. The casts to
    // uint32_t keep a negative half from spreading ones into the upper bits.
    const uint64_t high = uint32_t(readDWord());
    const uint64_t low = uint32_t(readDWord());
    return (high << 32) | low;
}

float SwfReader::readFloat()
{
    const uint32_t bits = uint32_t(readDWord());
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double SwfReader::readDouble()
{
    const uint64_t bits = readQWord();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

QByteArray SwfReader::readString()
{
    byteAlign();
    if (m_position >= m_size) {
        take(1);
        return QByteArray();
    }
    const void *zero = std::memchr(m_data + m_position, 0, size_t(m_size - m_position));
    if (!zero) {
        QByteArray text(reinterpret_cast<const char *>(m_data + m_position), m_size - m_position);
        m_error = 2;
        m_position = m_size + 1;
        return text;
    }
    const int32_t length = int32_t(static_cast<const uint8_t *>(zero) - (m_data + m_position));
    QByteArray text(reinterpret_cast<const char *>(m_data + m_position), length);
    m_position += length + 1;
    return text;
}

QByteArray SwfReader::readPString()
{
    byteAlign();
    const int length = readByte();
    return readBlock(length);
}

// Pending bits sit right-aligned in m_bitBuffer. Reading 3 bits from 0xB5 (10110101) gives 5 and
// leaves 10101, that is 21 with a count of 5; 2 more bits give 21 >> 3 = 2 and leave 101.
int32_t SwfReader::readBits(int count, bool isSigned)
{
    if (count <= 0)
        return 0;
    const int pending = m_bitCount;
    uint64_t result = 0;
    if (count <= pending) {
        result = m_bitBuffer >> (pending - count);
        m_bitCount = uint8_t(pending - count);
        m_bitBuffer = uint8_t(m_bitBuffer & ((1u << m_bitCount) - 1));
    } else {
        result = m_bitBuffer;
        int k = count - pending;
        m_bitBuffer = 0;
        m_bitCount = 0;
        while (k > 8) {
            result = (result << 8) | uint64_t(readByte());
            k -= 8;
        }
        const int e = readByte();
        result = (result << k) | uint64_t(e >> (8 - k));
        m_bitCount = uint8_t(8 - k);
        m_bitBuffer = uint8_t(e & ((1 << m_bitCount) - 1));
    }
    const int width = count > 32 ? 32 : count;
    uint32_t value = uint32_t(result & (width == 32 ? 0xFFFFFFFFull : ((uint64_t(1) << width) - 1)));
    // Copies the sign bit upwards: 101 in 3 bits is 5 and becomes -3. A full 32 bits needs no
    // filling, and a shift by 32 would be undefined.
    if (isSigned && width < 32 && (value >> (width - 1)) & 1u)
        value |= ~((uint32_t(1) << width) - 1);
    return int32_t(value);
}

double SwfReader::readBitsFixed(int count, int fractionBits, bool isSigned)
{
    return double(readBits(count, isSigned)) / std::ldexp(1.0, fractionBits);
}

double SwfReader::fixedpoint2(int sizeInBits, int fractionBits)
{
    if (sizeInBits % 8 != 0 || sizeInBits <= 0) {
        SwfMessages::err("WARNING: fixedpoint2 needs a size that is divisible by 8");
        return 0;
    }
    const int k = sizeInBits / 8;
    if (!take(k))
        return 0;
    uint64_t sum = 0;
    for (int i = 0; i < k && i < 8; ++i)
        sum |= uint64_t(m_data[m_position + i]) << (8 * i);
    m_position += k;
    // Two's complement over the field's own width: 00 FF in 8.8 is -1.0.
    int64_t value = int64_t(sum);
    // Eight bytes already fill the int64_t, and a shift by 64 would be undefined.
    if (k < 8 && (sum >> (8 * k - 1)) & 1u)
        value = int64_t(sum | ~((uint64_t(1) << (8 * k)) - 1));
    return double(value) / std::ldexp(1.0, fractionBits);
}

// The position is already past the partly read byte, so clearing the buffer is enough. Nonzero
// leftover bits are reported but do not set the error flag.
void SwfReader::byteAlign()
{
    if (m_bitBuffer != 0)
        SwfMessages::errf("buf is nonzero in byteAlign() @%i\n", m_position);
    m_bitBuffer = 0;
    m_bitCount = 0;
}

// Stops at the edge of the buffer; a start before 0 prints only the heading.
void SwfReader::dump(int count, int offset) const
{
    const int64_t start = int64_t(m_position) + offset;
    SwfMessages::outf("DumpingReader %i - %i\n", int(start), int(start + count));
    QByteArray line;
    int onLine = 0;
    for (int64_t i = start; i < start + count; ++i) {
        if (i < 0 || i >= m_size)
            break;
        const uint8_t b = m_data[i];
        for (int bit = 7; bit >= 0; --bit)
            line += (b >> bit) & 1 ? '1' : '0';
        char text[16];
        std::snprintf(text, sizeof text, " 0x%02X %03i  ", b, b);
        line += text;
        line += ' ';
        if (++onLine == 4) {
            SwfMessages::out(line + "\n");
            line.clear();
            onLine = 0;
        }
    }
    if (onLine > 0)
        SwfMessages::out(line + "\n");
}

} // namespace swfml
