#pragma once

#include <QByteArray>
#include <cstdint>

namespace swfml {

// Appends bit fields (most significant bit first) and byte-aligned little-endian
// values to one pre-sized buffer. The buffer never grows: an append that does
// not fit is reported, sets error 2 and is dropped, and writing goes on so that
// one pass reports every overflow.
class SwfWriter
{
public:
    SwfWriter(uint8_t *data, int32_t capacity);
    explicit SwfWriter(int32_t capacity);

    SwfWriter(const SwfWriter &) = delete;
    SwfWriter &operator=(const SwfWriter &) = delete;

    void byteAlign();
    void putNBitInt(int64_t value, int n, bool isSigned);
    void putNBitFixed(double x, int n, int exponent, bool isSigned);
    void putByte(uint32_t value);
    void putWord(uint32_t value);
    void putDWord(uint32_t value);
    void putDouble(double value);
    void putFloat(float value);
    void putFixed(double x, int bytes, int exponent);
    void putFixed2(double x, int bits, int exponent);
    void putString(const QByteArray &text);
    void putPString(const QByteArray &text);
    void putData(const uint8_t *data, int32_t length);
    // A byte count in a 16-bit field (action and function lengths, offsets):
    // a count the field cannot hold is reported and fails the write, never
    // written modulo 65536.
    void putLength16(int64_t bytes, const char *what);
    // The check alone, for a length written through a field of its own.
    bool fitsLength16(int64_t bytes, const char *what);

    int32_t position() const { return m_position; }
    int32_t bitPosition() const { return m_position * 8 + m_pendingBits; }
    int32_t capacity() const { return m_capacity; }
    int pendingBits() const { return m_pendingBits; }
    int error() const { return m_error; }
    const uint8_t *data() const { return m_data; }
    QByteArray bytes() const;

private:
    bool fits(int32_t need);
    void append(uint8_t byte) { m_data[m_position++] = byte; }

    QByteArray m_owned;
    uint8_t *m_data = nullptr;
    int32_t m_position = 0;
    int32_t m_capacity = 0;
    uint8_t m_partial = 0;
    uint8_t m_pendingBits = 0;
    int m_error = 0;
};

} // namespace swfml
