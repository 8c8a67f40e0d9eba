/*
 * Runs the Rijndael cipher on single blocks and whole buffers, with lookup tables computed at
 * first use. makeKey must succeed first: it stores the lengths, the start chain block and two sets
 * of round keys, one per direction. encrypt and decrypt check the length, walk the buffer and
 * combine blocks with m_chain according to the mode; cipherBlockBytes packs the bytes into
 * big-endian words and processBlock does the rounds. Both directions share m_chain, so reading
 * back on the same object in CBC or CFB needs another makeKey in between.
 */
#include "core/crypto/Rijndael.h"

#include <QDebug>

#include <cstring>

namespace {

// Multiplies by 2 in the cipher's byte field: a carry out of bit 7 is folded back with 1b, so 80
// gives 1b and 40 gives 80.
quint8 xtime(quint8 b)
{
    return quint8((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

quint8 gfMultiply(quint8 a, quint8 b)
{
    // Shift and add, with XOR as the addition: 3 times 3 gives 3 ^ 6 = 5.
    quint8 result = 0;
    while (b) {
        if (b & 1)
            result ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return result;
}

quint32 rotateRight(quint32 w, int bits)
{
    // bits must lie in 1 to 31; 0 would shift by the full 32 bits, which C++ leaves undefined.
    return (w >> bits) | (w << (32 - bits));
}

// The standard's tables, derived once from the field arithmetic: S-box and
// inverse, round constants, and the round tables with (Inv)MixColumns folded in.
struct Tables
{
    quint8 sbox[256];
    quint8 inverseSbox[256];
    // 30 constants cover the longest expansion: a 16-byte key with 32-byte blocks needs 15 * 8 =
    // 120 words in groups of 4, and each group after the first uses one, which makes 29.
    quint32 rcon[30];
    quint32 te[4][256];
    quint32 td[4][256];

    Tables()
    {
        // Multiplicative inverse followed by the affine transformation.
        for (int x = 0; x < 256; ++x) {
            quint8 inverse = 0;
            if (x) {
                for (int y = 1; y < 256; ++y) {
                    if (gfMultiply(quint8(x), quint8(y)) == 1) {
                        inverse = quint8(y);
                        break;
                    }
                }
            }
            quint8 s = inverse;
            quint8 r = inverse;
            // XORs the inverse with its four left rotations. For x = 1 that is 01 ^ 02 ^ 04 ^ 08 ^
            // 10 = 1f, and with 63 the entry is 7c.
            for (int i = 0; i < 4; ++i) {
                r = quint8((r << 1) | (r >> 7));
                s ^= r;
            }
            s ^= 0x63;
            sbox[x] = s;
            inverseSbox[s] = quint8(x);
        }
        quint8 c = 1;
        for (quint32 &r : rcon) {
            r = quint32(c) << 24;
            c = xtime(c);
        }
        // Needs a loop of its own, since inverseSbox is complete only after the first one has seen
        // each x.
        for (int x = 0; x < 256; ++x) {
            const quint8 s = sbox[x];
            const quint32 e = (quint32(gfMultiply(s, 2)) << 24) | (quint32(s) << 16)
                              | (quint32(s) << 8) | quint32(gfMultiply(s, 3));
            const quint8 i = inverseSbox[x];
            const quint32 d = (quint32(gfMultiply(i, 14)) << 24) | (quint32(gfMultiply(i, 9)) << 16)
                              | (quint32(gfMultiply(i, 13)) << 8) | quint32(gfMultiply(i, 11));
            // A byte from another row adds the same products moved down, so table t is table 0
            // rotated by t bytes: 2s s s 3s becomes 3s 2s s s for t = 1.
            for (int t = 0; t < 4; ++t) {
                te[t][x] = t ? rotateRight(e, 8 * t) : e;
                td[t][x] = t ? rotateRight(d, 8 * t) : d;
            }
        }
    }
};

const Tables &tables()
{
    // Built once on the first call, which C++ guards against concurrent callers, and constant from
    // then on.
    static const Tables t;
    return t;
}

quint32 invMixColumn(quint32 w)
{
    const quint8 a0 = quint8(w >> 24), a1 = quint8(w >> 16), a2 = quint8(w >> 8), a3 = quint8(w);
    const auto row = [](quint8 b0, quint8 b1, quint8 b2, quint8 b3) {
        return quint8(gfMultiply(b0, 14) ^ gfMultiply(b1, 11) ^ gfMultiply(b2, 13) ^ gfMultiply(b3, 9));
    };
    return (quint32(row(a0, a1, a2, a3)) << 24) | (quint32(row(a1, a2, a3, a0)) << 16)
           | (quint32(row(a2, a3, a0, a1)) << 8) | quint32(row(a3, a0, a1, a2));
}

int roundsFor(int keyLength, int blockSize)
{
    // The longer of key and block decides, so a 16-byte key with 24-byte blocks runs 12 rounds.
    if (keyLength == 32 || blockSize == 32)
        return 14;
    if (keyLength == 24 || blockSize == 24)
        return 12;
    return 10;
}

// Row shift offsets of rows 1..3 by block words (4, 6, 8).
void shiftOffsets(int words, bool decipher, int offsets[3])
{
    const int c3 = words == 8 ? 4 : 3;
    const int c2 = words == 8 ? 3 : 2;
    const int c[3] = {1, c2, c3};
    // Deciphering shifts back by going the rest of the way round: with 4 words 1, 2, 3 become 3,
    // 2, 1, and with 8 words 1, 3, 4 become 7, 5, 4.
    for (int i = 0; i < 3; ++i)
        offsets[i] = decipher ? words - c[i] : c[i];
}

bool validLength(int n)
{
    return n == 16 || n == 24 || n == 32;
}

} // namespace

Rijndael::Rijndael() = default;

void Rijndael::makeKey(const char *key, const char *chain, int keyLength, int blockSize)
{
    if (!key) {
        qDebug() << "Empty key";
        return;
    }
    if (!validLength(keyLength)) {
        qDebug() << "Incorrect key length";
        return;
    }
    if (!validLength(blockSize)) {
        qDebug() << "Incorrect block length";
        return;
    }
    const Tables &t = tables();
    m_keyLength = keyLength;
    m_blockSize = blockSize;
    std::memset(m_initialChain, 0, sizeof m_initialChain);
    if (chain)
        std::memcpy(m_initialChain, chain, size_t(blockSize));
    std::memcpy(m_chain, m_initialChain, sizeof m_chain);
    m_rounds = roundsFor(keyLength, blockSize);

    std::memset(m_encryptKeys, 0, sizeof m_encryptKeys);
    std::memset(m_decryptKeys, 0, sizeof m_decryptKeys);

    const int keyWords = keyLength / 4;
    const int blockWords = blockSize / 4;
    // One round key more than rounds, for the XOR before round 1: 10 rounds with 4-word blocks
    // take 44 words.
    const int total = (m_rounds + 1) * blockWords;
    const auto *k = reinterpret_cast<const unsigned char *>(key);
    for (int i = 0; i < keyWords; ++i)
        m_keyWork[i] = (quint32(k[4 * i]) << 24) | (quint32(k[4 * i + 1]) << 16)
                       | (quint32(k[4 * i + 2]) << 8) | quint32(k[4 * i + 3]);

    const auto subWord = [&t](quint32 w) {
        return (quint32(t.sbox[w >> 24]) << 24) | (quint32(t.sbox[(w >> 16) & 0xff]) << 16)
               | (quint32(t.sbox[(w >> 8) & 0xff]) << 8) | quint32(t.sbox[w & 0xff]);
    };
    // Expand the key group by group; m_keyWork always holds the latest group.
    int rcon = 0;
    for (int j = 0; j < total; ++j) {
        const int inGroup = j % keyWords;
        if (j >= keyWords) {
            if (inGroup == 0) {
                // Here m_keyWork[0] is still the word one group back and the last entry is the
                // word just made, so the group can be updated in place.
                const quint32 last = m_keyWork[keyWords - 1];
                const quint32 rotated = (last << 8) | (last >> 24);
                m_keyWork[0] ^= subWord(rotated) ^ t.rcon[rcon++];
            } else if (keyWords == 8 && inGroup == 4) {
                m_keyWork[4] ^= subWord(m_keyWork[3]);
            } else {
                m_keyWork[inGroup] ^= m_keyWork[inGroup - 1];
            }
        }
        const int round = j / blockWords;
        const int column = j % blockWords;
        m_encryptKeys[round][column] = m_keyWork[inGroup];
        m_decryptKeys[m_rounds - round][column] = m_keyWork[inGroup];
    }
    // The td tables include InvMixColumns, so the keys XORed after them need it too. The first and
    // last keys are not applied after a td lookup and stay as they are.
    for (int r = 1; r < m_rounds; ++r)
        for (int c = 0; c < blockWords; ++c)
            m_decryptKeys[r][c] = invMixColumn(m_decryptKeys[r][c]);
    std::memset(m_keyWork, 0, sizeof m_keyWork);
    m_initialized = true;
}

void Rijndael::processBlock(const quint32 *in, quint32 *out, bool decipher)
{
    const Tables &t = tables();
    const int words = m_blockSize / 4;
    int offsets[3];
    shiftOffsets(words, decipher, offsets);
    const auto &keys = decipher ? m_decryptKeys : m_encryptKeys;
    const auto &round = decipher ? t.td : t.te;
    const quint8 *box = decipher ? t.inverseSbox : t.sbox;

    quint32 *state = m_work[0];
    quint32 *next = m_work[1];
    for (int c = 0; c < words; ++c)
        state[c] = in[c] ^ keys[0][c];
    for (int r = 1; r < m_rounds; ++r) {
        for (int c = 0; c < words; ++c) {
            // Each lookup takes one row's byte from the column the row shift brings to c: with 4
            // words, column 0 enciphers from columns 0, 1, 2, 3 and deciphers from 0, 3, 2, 1.
            next[c] = round[0][state[c] >> 24]
                      ^ round[1][(state[(c + offsets[0]) % words] >> 16) & 0xff]
                      ^ round[2][(state[(c + offsets[1]) % words] >> 8) & 0xff]
                      ^ round[3][state[(c + offsets[2]) % words] & 0xff] ^ keys[r][c];
        }
        std::swap(state, next);
    }
    // The last round mixes no columns, so it uses the bare S-box, not the round tables. state is
    // whichever work row the last swap left current.
    for (int c = 0; c < words; ++c) {
        out[c] = ((quint32(box[state[c] >> 24]) << 24)
                  | (quint32(box[(state[(c + offsets[0]) % words] >> 16) & 0xff]) << 16)
                  | (quint32(box[(state[(c + offsets[1]) % words] >> 8) & 0xff]) << 8)
                  | quint32(box[state[(c + offsets[2]) % words] & 0xff]))
                 ^ keys[m_rounds][c];
    }
}

void Rijndael::cipherBlockBytes(const unsigned char *in, unsigned char *out, bool decipher)
{
    const int words = m_blockSize / 4;
    quint32 input[MaxBlockWords] = {};
    quint32 output[MaxBlockWords] = {};
    for (int c = 0; c < words; ++c)
        input[c] = (quint32(in[4 * c]) << 24) | (quint32(in[4 * c + 1]) << 16)
                   | (quint32(in[4 * c + 2]) << 8) | quint32(in[4 * c + 3]);
    processBlock(input, output, decipher);
    for (int c = 0; c < words; ++c) {
        out[4 * c] = quint8(output[c] >> 24);
        out[4 * c + 1] = quint8(output[c] >> 16);
        out[4 * c + 2] = quint8(output[c] >> 8);
        out[4 * c + 3] = quint8(output[c]);
    }
}

void Rijndael::encryptBlock(const char *in, char *out)
{
    if (!m_initialized) {
        qDebug() << "Object not Initialized";
        return;
    }
    cipherBlockBytes(reinterpret_cast<const unsigned char *>(in), reinterpret_cast<unsigned char *>(out),
                     false);
}

void Rijndael::decryptBlock(const char *in, char *out)
{
    if (!m_initialized) {
        qDebug() << "Object not Initialized";
        return;
    }
    cipherBlockBytes(reinterpret_cast<const unsigned char *>(in), reinterpret_cast<unsigned char *>(out),
                     true);
}

bool Rijndael::acceptsLength(unsigned length) const
{
    if (!m_initialized) {
        qDebug() << "Object not Initialized";
        return false;
    }
    // A partial block is refused, not padded: 40 bytes with 16-byte blocks leave 8 over.
    if (length == 0 || length % unsigned(m_blockSize) != 0) {
        qDebug() << "Data not multiple of Block Size";
        return false;
    }
    return true;
}

void Rijndael::encrypt(const char *in, char *out, unsigned length, int mode)
{
    if (!acceptsLength(length))
        return;
    const unsigned size = unsigned(m_blockSize);
    const auto *input = reinterpret_cast<const unsigned char *>(in);
    auto *output = reinterpret_cast<unsigned char *>(out);
    unsigned char block[MaxBlockSize];
    // m_chain is not reset here, so two calls of 16 bytes give the same as one of 32.
    for (unsigned offset = 0; offset < length; offset += size) {
        const unsigned char *b = input + offset;
        unsigned char *o = output + offset;
        switch (mode) {
        case CBC:
            for (unsigned i = 0; i < size; ++i)
                m_chain[i] ^= b[i];
            cipherBlockBytes(m_chain, o, false);
            std::memcpy(m_chain, o, size);
            break;
        case CFB:
            cipherBlockBytes(m_chain, block, false);
            for (unsigned i = 0; i < size; ++i)
                o[i] = block[i] ^ b[i];
            std::memcpy(m_chain, o, size);
            break;
        // ECB and unknown mode values: blocks stand alone and m_chain is left as it was.
        default:
            cipherBlockBytes(b, o, false);
            break;
        }
    }
}

void Rijndael::decrypt(const char *in, char *out, unsigned length, int mode)
{
    if (!acceptsLength(length))
        return;
    const unsigned size = unsigned(m_blockSize);
    const auto *input = reinterpret_cast<const unsigned char *>(in);
    auto *output = reinterpret_cast<unsigned char *>(out);
    unsigned char block[MaxBlockSize];
    for (unsigned offset = 0; offset < length; offset += size) {
        const unsigned char *b = input + offset;
        unsigned char *o = output + offset;
        switch (mode) {
        case CBC:
            cipherBlockBytes(b, block, true);
            for (unsigned i = 0; i < size; ++i)
                o[i] = block[i] ^ m_chain[i];
            // Read from b after o has been written, which is why the buffers must be separate: in
            // place, this would chain the plain text.
            std::memcpy(m_chain, b, size);
            break;
        case CFB:
            // CFB enciphers the chain in this direction too, since XOR with the same block undoes
            // itself.
            cipherBlockBytes(m_chain, block, false);
            for (unsigned i = 0; i < size; ++i)
                o[i] = block[i] ^ b[i];
            std::memcpy(m_chain, b, size);
            break;
        default:
            cipherBlockBytes(b, o, true);
            break;
        }
    }
}
