// The user-key side of Rijndael: devices, files and texts enciphered block by
// block under a key of any length.
#include "core/crypto/Rijndael.h"
#include "core/crypto/PrivateXmlFile.h"

#include "core/modal/ModalSeam.h"

#include <QBuffer>
#include <QFile>

namespace {

// Bytes in a block, and also the length the constructor cuts every key to; both device methods
// refuse to run when m_blockSize differs.
const int userBlock = 16;

// Opens a device unless the caller already did.
bool ensureOpen(QIODevice *device, QIODevice::OpenMode mode)
{
    if (!device)
        return false;
    // A device the caller opened must have every bit of mode: one opened ReadWrite passes for
    // either use, one opened ReadOnly is refused as an output.
    if (device->isOpen())
        return (device->openMode() & mode) == mode;
    return device->open(mode);
}

// Reads up to one block; returns the number of bytes read (0 at the end or on error).
qint64 readBlock(QIODevice *in, char *block)
{
    // A read may give fewer bytes than asked for, so the block is filled over several reads. A
    // count below 16 therefore means that the input ended or a read failed.
    qint64 got = 0;
    while (got < userBlock) {
        const qint64 n = in->read(block + got, userBlock - got);
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

} // namespace

// Sixteen characters long, so that adding it once brings even an empty key up to a full block.
QByteArray Rijndael::keyFiller()
{
    return QByteArrayLiteral("qrstuvwxqrstuvwx");
}

Rijndael::Rijndael(const QByteArray &userKey)
{
    QByteArray key = userKey;
    // A 5-byte key takes the first 11 bytes of the filler; a 20-byte key gets none and loses its
    // last 4 bytes below.
    if (key.size() < userBlock)
        key += keyFiller();
    key.truncate(userBlock);
    const char chain[userBlock] = {};
    makeKey(key.constData(), chain, userBlock, userBlock);
}

bool Rijndael::encryptDevice(QIODevice *in, QIODevice *out)
{
    if (!m_initialized || m_blockSize != userBlock)
        return false;
    if (!ensureOpen(in, QIODevice::ReadOnly) || !ensureOpen(out, QIODevice::WriteOnly))
        return false;
    char block[userBlock];
    char cipher[userBlock];
    bool ok = true;
    for (;;) {
        const qint64 got = readBlock(in, block);
        if (got <= 0)
            break;
        // The last block is filled up with spaces and the real length is stored nowhere: 20 bytes
        // become 32, the last 12 of them spaces. Input that ends on a block boundary gets no extra
        // block, and empty input gives empty output.
        for (qint64 i = got; i < userBlock; ++i)
            block[i] = ' ';
        encryptBlock(block, cipher);
        if (out->write(cipher, userBlock) != userBlock) {
            ok = false;
            break;
        }
    }
    // Reached after a failed write as well, but not after the early returns above. A QBuffer keeps
    // its bytes once closed, which encryptFile and encryptString count on.
    in->close();
    out->close();
    return ok;
}

// Output comes in whole blocks with the padding still in it; of the callers, decryptToString trims
// it. Unlike encryptDevice, this leaves both devices open.
bool Rijndael::decryptDevice(QIODevice *in, QIODevice *out)
{
    if (!m_initialized || m_blockSize != userBlock)
        return false;
    if (!ensureOpen(in, QIODevice::ReadOnly) || !ensureOpen(out, QIODevice::WriteOnly))
        return false;
    char block[userBlock];
    char plain[userBlock];
    for (;;) {
        const qint64 got = readBlock(in, block);
        if (got <= 0)
            break;
        for (qint64 i = got; i < userBlock; ++i)
            block[i] = '\0';
        decryptBlock(block, plain);
        if (out->write(plain, userBlock) != userBlock)
            return false;
    }
    return true;
}

bool Rijndael::encryptFile(const QString &sourcePath, const QString &targetPath)
{
    QFile source(sourcePath);
    QBuffer cipher;
    // The result is gathered in memory first, so the target is not touched when encryptDevice
    // fails.
    if (!encryptDevice(&source, &cipher))
        return false;
    // Enciphered files hold secrets: written whole or not at all, owner only.
    return writePrivateFile(targetPath, cipher.data());
}

bool Rijndael::decryptFile(const QString &sourcePath, const QString &targetPath)
{
    QFile source(sourcePath);
    QBuffer plain;
    if (!decryptDevice(&source, &plain))
        return false;
    return writePrivateFile(targetPath, plain.data());
}

// An empty result stands for a failure as well as for an empty file; the caller cannot tell them
// apart.
QByteArray Rijndael::decryptFileToBytes(const QString &path)
{
    QFile source(path);
    QBuffer plain;
    if (!decryptDevice(&source, &plain))
        return QByteArray();
    return plain.data();
}

QByteArray Rijndael::encryptString(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    QByteArray utf8 = text.toUtf8();
    QBuffer in(&utf8);
    QBuffer out;
    if (!encryptDevice(&in, &out))
        return QByteArray();
    return out.data();
}

QString Rijndael::decryptToString(const QByteArray &data)
{
    if (data.isEmpty())
        return QString();
    QByteArray cipher = data;
    QBuffer in(&cipher);
    QBuffer out;
    if (!decryptDevice(&in, &out))
        return QString();
    QByteArray plain = out.data();
    qsizetype end = plain.size();
    // Takes off the padding, and with it any spaces the text itself ended in. Cutting before the
    // UTF-8 is decoded cannot split a character, as neither byte occurs inside a multi-byte
    // sequence.
    while (end > 0 && (plain.at(end - 1) == ' ' || plain.at(end - 1) == '\0'))
        --end;
    plain.truncate(end);
    return QString::fromUtf8(plain);
}

void Rijndael::encryptFileWithCheck(const QString &path)
{
    const QString target = path + QStringLiteral(".encrypted");
    encryptFile(path, target);
    QByteArray plain = decryptFileToBytes(target);
    // What is shown ends at the first zero byte; the spaces of the padding stay.
    const qsizetype zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    ModalSeam::message(nullptr, ModalQuestion::Information, QString(), QString::fromUtf8(plain),
                       ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("Rijndael::encryptFileWithCheck"));
}
