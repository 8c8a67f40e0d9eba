#pragma once

#include <QByteArray>
#include <cstdint>

namespace swfml {

// Cursor over a SWF body held in memory (the bytes after the 8-byte file header,
// already inflated). Little-endian bytes and words, bit fields most significant
// bit first, fixed-point numbers and strings. A read past the end never stops the
// caller: it sets a sticky error flag (2), moves the position to size + 1 and
// yields zero; the caller looks at the flag when it is done. Nothing is ever read
// outside [data, data + size).
class SwfReader
{
public:
    SwfReader(const uint8_t *data, int32_t size);

    // Copies count bytes into destination; null when they are not all there.
    uint8_t *readBytes(uint8_t *destination, int32_t count);
    // count bytes as a block, or an empty block (and the error) when they are not
    // there: nothing is allocated before the check.
    QByteArray readBlock(int32_t count);
    int readByte();
    int readWord();
    int32_t readDWord();
    uint64_t readQWord();
    float readFloat();
    double readDouble();
    // Zero-terminated text without its terminator. Without a terminator before
    // the end: the text up to the end, and the error flag.
    QByteArray readString();
    QByteArray readPString();
    // Bit fields of any width; above 32 bits every bit is consumed and the last
    // 32 are returned (sign-extended from their top bit when signed).
    int32_t readBits(int count, bool isSigned);
    double readBitsFixed(int count, int fractionBits, bool isSigned);
    // Little-endian two's-complement fixed point of a whole number of bytes.
    double fixedpoint2(int sizeInBits, int fractionBits);
    void byteAlign();
    // Diagnostic: count raw bytes from position + offset, bit by bit.
    void dump(int count, int offset) const;

    int32_t position() const { return m_position; }
    void setPosition(int32_t position) { m_position = position; }
    int32_t size() const { return m_size; }
    int bitCount() const { return m_bitCount; }
    int error() const { return m_error; }
    // Marks the input as failed without reading (limits reached, refused records).
    void fail() { m_error = 2; }
    // Bytes left from the position (0 after a failed read).
    int32_t remaining() const { return m_position >= m_size ? 0 : m_size - m_position; }

private:
    bool take(int64_t count);

    const uint8_t *m_data = nullptr;
    int32_t m_position = 0;
    int32_t m_size = 0;
    uint8_t m_bitBuffer = 0;
    uint8_t m_bitCount = 0;
    int m_error = 0;
};

} // namespace swfml
