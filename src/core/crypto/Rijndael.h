#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The Rijndael block cipher: keys and blocks of 16, 24 or 32 bytes chosen
// independently (16-byte blocks are AES), with ECB, CBC and CFB over buffers.
//
// The user-key form (constructed from a key of any length) enciphers devices,
// files and texts block by block, each block alone, the last one filled with
// blanks. It carries no integrity check: it hides stored passwords from a
// casual reader and nothing more.
//
// An object keeps work areas, so one object must not be used by two threads
// at once; make one where it is needed.
class Rijndael
{
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };
    enum { MaxRounds = 14, MaxBlockWords = 8, MaxBlockSize = 32 };

    Rijndael();
    // A cipher under a user key: shorter keys are filled up with the key
    // filler, longer ones cut to 16 bytes; 16-byte blocks, zero chain block.
    explicit Rijndael(const QByteArray &userKey);

    static QByteArray keyFiller();

    // Failures go to the debug output and leave the object as it was.
    void makeKey(const char *key, const char *chain, int keyLength = 16, int blockSize = 16);

    bool isInitialized() const { return m_initialized; }
    int keyLength() const { return m_keyLength; }
    int blockSize() const { return m_blockSize; }
    int rounds() const { return m_rounds; }

    void encryptBlock(const char *in, char *out);
    void decryptBlock(const char *in, char *out);

    // Whole buffers; the chain block carries on from call to call. The
    // length must be a non-zero multiple of the block size. In and out are
    // separate buffers.
    void encrypt(const char *in, char *out, unsigned length, int mode = ECB);
    void decrypt(const char *in, char *out, unsigned length, int mode = ECB);

    // Block by block, each alone. Enciphering fills a short last block with
    // blanks, deciphering with zero bytes.
    bool encryptDevice(QIODevice *in, QIODevice *out);
    bool decryptDevice(QIODevice *in, QIODevice *out);
    bool encryptFile(const QString &sourcePath, const QString &targetPath);
    bool decryptFile(const QString &sourcePath, const QString &targetPath);
    QByteArray decryptFileToBytes(const QString &path);

    // The enciphered UTF-8 bytes of the text; empty for an empty text.
    QByteArray encryptString(const QString &text);
    // Deciphers and removes the blank and zero filling at the end only, so
    // a text's own leading and inner blanks survive. Blanks that ended the
    // original text cannot be told from the filling and are lost.
    QString decryptToString(const QByteArray &data);

    // Diagnostic: enciphers the file to path + ".encrypted", deciphers it
    // again and shows the result in a message box.
    void encryptFileWithCheck(const QString &path);

private:
    void processBlock(const quint32 *in, quint32 *out, bool decipher);
    void cipherBlockBytes(const unsigned char *in, unsigned char *out, bool decipher);
    // True when the cipher is keyed and the data is a whole, non-empty number of blocks.
    bool acceptsLength(unsigned length) const;

    bool m_initialized = false;
    quint32 m_encryptKeys[MaxRounds + 1][MaxBlockWords] = {};
    quint32 m_decryptKeys[MaxRounds + 1][MaxBlockWords] = {};
    int m_keyLength = 16;
    int m_blockSize = 16;
    int m_rounds = 0;
    unsigned char m_initialChain[MaxBlockSize] = {};
    unsigned char m_chain[MaxBlockSize] = {};
    quint32 m_keyWork[MaxBlockWords] = {};
    quint32 m_work[2][MaxBlockWords] = {};
};
