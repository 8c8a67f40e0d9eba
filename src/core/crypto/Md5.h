#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QtGlobal>

#include <cstddef>

// One MD5 digest (RFC 1321) fed in pieces; the rounds are Qt's.
struct Md5Context
{
    Md5Context();
    void update(const unsigned char *data, size_t length);
    // Writes the 16-byte digest and starts the context afresh.
    void finish(unsigned char digest[16]);

private:
    QCryptographicHash m_hash;
};

void md5Digest(const QByteArray &bytes, unsigned char digest[16]);
// 32 lower-case hex digits.
QString md5HexOfBytes(const QByteArray &bytes);
// Hashes the Latin-1 form; characters outside Latin-1 become "?", so different
// texts can share a digest. Kept for the values already stored; new uses take
// md5HexUtf8.
QString md5Hex(const QString &text);
QString md5HexUtf8(const QString &text);
// The page-password digest that sites built by earlier versions carry: its
// Latin-1 bytes when every character is Latin-1, else its UTF-8 bytes, as
// pv_md5.js hashes a typed text. Protected pages are no longer published with
// a digest (core/crypto/PasswordSeal).
QString md5HexOfPassword(const QString &text);
