/*
 * Turns bytes into uuencoded lines and back. Each line starts with a character for its byte count,
 * followed by groups of four characters that carry three bytes, six bits apiece. Encoder and
 * decoder share only the mapping between six-bit values and characters. The decoder trusts neither
 * the count nor the line's length alone: it stops at whichever ends first, then moves on to the
 * next line.
 */
#include "core/encoding/Uuencode.h"

namespace {

// Fifteen groups of three bytes, so a full line has 60 characters after its count, which is
// written as 'M' (32 + 45).
const qsizetype bytesPerLine = 45;

char encodeSix(quint32 v)
{
    // The mask lets callers pass a shifted group with higher bits still set.
    v &= 0x3f;
    return v ? char(32 + v) : '`';
}

quint32 decodeSix(char c)
{
    const int code = quint8(c);
    // Space and '`' both give 0, the latter because 96 - 32 = 64 loses its top bit to the mask. A
    // character out of range counts as 0 rather than as an error.
    return (code >= 32 && code <= 96) ? quint32((code - 32) & 0x3f) : 0;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool startsWithWord(const QByteArray &text, qsizetype at, const char *word)
{
    const QByteArray w(word);
    // The word must be given in small letters, as only the text is lowered. Near the end of the
    // input mid() returns less, which then does not match.
    return text.mid(at, w.size()).toLower() == w;
}

} // namespace

void uuencodeInto(const QByteArray &input, QByteArray &output)
{
    // Cleared before the input is read, so input and output must be different arrays.
    output.clear();
    const qsizetype n = input.size();
    if (n == 0)
        return;
    // Two characters a line, for the count and the line feed, and four a group: 46 bytes need 2 *
    // 2 + 4 * 16 = 68.
    output.reserve(2 * ((n + 44) / 45) + 4 * ((n + 2) / 3));
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    for (qsizetype line = 0; line < n; line += bytesPerLine) {
        const qsizetype count = qMin(bytesPerLine, n - line);
        output.append(encodeSix(quint32(count)));
        for (qsizetype i = line; i < line + count; i += 3) {
            const qsizetype end = line + count;
            const quint32 b0 = in[i];
            const quint32 b1 = i + 1 < end ? in[i + 1] : 0;
            const quint32 b2 = i + 2 < end ? in[i + 2] : 0;
            // "Cat" (0x43 0x61 0x74) splits into 16, 54, 5 and 52, written "0V%T" after the count
            // '#'.
            const quint32 group = (b0 << 16) | (b1 << 8) | b2;
            output.append(encodeSix(group >> 18));
            output.append(encodeSix(group >> 12));
            output.append(i + 1 < end ? encodeSix(group >> 6) : '`');
            output.append(i + 2 < end ? encodeSix(group) : '`');
        }
        output.append('\n');
    }
}

QByteArray uuencode(const QByteArray &input)
{
    QByteArray output;
    uuencodeInto(input, output);
    return output;
}

void uudecodeInto(const QByteArray &input, QByteArray &output)
{
    output.clear();
    const qsizetype n = input.size();
    qsizetype p = 0;
    while (p < n && (isLineEnd(input.at(p)) || input.at(p) == '\t' || input.at(p) == ' '))
        ++p;
    const auto skipLineEnds = [&] {
        while (p < n && isLineEnd(input.at(p)))
            ++p;
    };
    const auto skipRestOfLine = [&] {
        while (p < n && !isLineEnd(input.at(p)))
            ++p;
        skipLineEnds();
    };
    bool framed = false;
    if (startsWithWord(input, p, "begin")) {
        framed = true;
        skipRestOfLine();
    }
    output.reserve(n / 4 * 3);
    while (p < n) {
        // Looked for only after a "begin" line: in bare lines an 'E' in first place is a count, of
        // 37 bytes.
        if (framed && startsWithWord(input, p, "end"))
            break;
        if (isLineEnd(input.at(p))) {
            skipLineEnds();
            continue;
        }
        qsizetype remaining = qsizetype(decodeSix(input.at(p++)));
        // Only characters of this line count; a short line yields what it holds.
        const auto available = [&](qsizetype count) {
            for (qsizetype i = 0; i < count; ++i)
                if (p + i >= n || isLineEnd(input.at(p + i)))
                    return false;
            return true;
        };
        while (remaining > 0) {
            const qsizetype bytes = qMin<qsizetype>(remaining, 3);
            // One byte needs two characters and two bytes need three, so a last group whose
            // padding was left out still decodes.
            const qsizetype chars = bytes + 1;
            if (!available(chars))
                break;
            quint32 group = 0;
            for (qsizetype i = 0; i < 4; ++i)
                group = (group << 6) | (i < chars ? decodeSix(input.at(p + i)) : 0);
            output.append(char(group >> 16));
            if (bytes > 1)
                output.append(char(group >> 8));
            if (bytes > 2)
                output.append(char(group));
            // After a short last group any padding is still ahead; skipRestOfLine below passes
            // over it.
            p += bytes == 3 ? 4 : chars;
            remaining -= bytes;
        }
        skipRestOfLine();
    }
}

QByteArray uudecode(const QByteArray &input)
{
    QByteArray output;
    uudecodeInto(input, output);
    return output;
}
