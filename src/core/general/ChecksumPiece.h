// qChecksum (ISO 3309) of a text kept as pieces, without the pieces being
// put together again.
//
// The checksum's register changes linearly with each byte, so a piece can be
// summed up once, alone: the register it leaves when started from zero, and
// what its length does to whatever register it starts from. Folding the
// pieces in order then gives exactly qChecksum of their concatenation, at a
// cost per piece that does not depend on its length. The site's search index
// is checked this way: a saved page changes its own pieces only.
#pragma once

#include <QByteArrayView>

#include <array>

class ChecksumPiece
{
public:
    // The empty piece: it leaves any register as it is.
    ChecksumPiece();
    explicit ChecksumPiece(QByteArrayView bytes);

    // The register after this piece, from the register before it.
    quint16 continueFrom(quint16 before) const;
    // This piece followed by next, as one piece.
    ChecksumPiece then(const ChecksumPiece &next) const;

    // The register before the first piece, and the checksum from the register
    // after the last: checksumOf(p2.continueFrom(p1.continueFrom(start())))
    // equals qChecksum(bytes1 + bytes2).
    static quint16 start() { return 0xffff; }
    static quint16 checksumOf(quint16 last) { return quint16(~last); }

    bool operator==(const ChecksumPiece &other) const = default;

private:
    quint16 m_fromZero = 0;
    // Column i: the register that bit i alone becomes after the piece's length.
    std::array<quint16, 16> m_shift;
};
