#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The working state of one MD5 digest (RFC 1321).
struct Md5Context
{
    quint32 state[4];
    quint32 bitCount[2]; // low word first
    unsigned char buffer[64];

    Md5Context();
    void update(const unsigned char *data, size_t length);
    // Writes the 16-byte digest and wipes the state.
    void finish(unsigned char digest[16]);
};

void md5Digest(const QByteArray &bytes, unsigned char digest[16]);
// 32 lower-case hex digits.
QString md5HexOfBytes(const QByteArray &bytes);
// Hashes the Latin-1 form; characters outside Latin-1 become "?", so different
// texts can share a digest. Kept for the values already stored; new uses take
// md5HexUtf8.
QString md5Hex(const QString &text);
QString md5HexUtf8(const QString &text);
