/*
 * Seals bytes under a password with OpenSSL and opens them again. seal runs makeKey, which draws a
 * salt and derives the key, and then sealWithKey, which draws an IV and enciphers; open derives
 * the same key from the stored salt and iteration count and passes it to openWithKey. Results are
 * built in local objects and reach the caller's output only after the last step has succeeded, so
 * a failure leaves that output unchanged.
 */
#include "core/crypto/PasswordSeal.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

unsigned char *bytes(QByteArray &array)
{
    // data() detaches a shared array first, so OpenSSL writes into this array's own copy; the
    // pointer holds only until the array is resized.
    return reinterpret_cast<unsigned char *>(array.data());
}

const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

} // namespace

QString PasswordSeal::typedPassword(const QString &text)
{
    // deriveKey does no trimming itself, so blanks left at the ends would change the key.
    return text.trimmed();
}

QByteArray PasswordSeal::deriveKey(const QString &password, const QByteArray &salt, int iterations)
{
    if (iterations < 1 || salt.isEmpty())
        return {};
    const QByteArray secret = password.toUtf8();
    QByteArray key(32, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), bytes(salt), int(salt.size()), iterations,
                          EVP_sha256(), int(key.size()), bytes(key))
        != 1)
        return {};
    return key;
}

std::optional<SealKey> PasswordSeal::makeKey(const QString &password, int iterations, QString *error)
{
    if (iterations < minimumIterations) {
        setError(error, QStringLiteral("too few key derivation rounds (%1)").arg(iterations));
        return std::nullopt;
    }
    SealKey made;
    made.iterations = iterations;
    made.salt = QByteArray(saltSize, '\0');
    if (RAND_bytes(bytes(made.salt), saltSize) != 1) {
        setError(error, QStringLiteral("no random bytes for the salt and IV"));
        return std::nullopt;
    }
    made.key = deriveKey(password, made.salt, iterations);
    if (made.key.isEmpty()) {
        setError(error, QStringLiteral("the key could not be derived"));
        return std::nullopt;
    }
    return made;
}

bool PasswordSeal::sealWithKey(const SealKey &key, const QByteArray &plain, SealedText *out, QString *error)
{
    if (!out)
        return false;
    // Checked again because a caller can fill a SealKey by hand; a default one, with 0 iterations,
    // is refused.
    if (key.iterations < minimumIterations || key.salt.size() != saltSize || key.key.size() != 32) {
        setError(error, QStringLiteral("the key could not be derived"));
        return false;
    }
    SealedText sealed;
    sealed.iterations = key.iterations;
    sealed.salt = key.salt;
    // A fresh IV for each call: GCM loses its protection when one key meets the same IV twice.
    sealed.iv = QByteArray(ivSize, '\0');
    if (RAND_bytes(bytes(sealed.iv), ivSize) != 1) {
        setError(error, QStringLiteral("no random bytes for the salt and IV"));
        return false;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    // OpenSSL takes the length as int, so the text is capped at 1 GiB before the cast below.
    if (!context || plain.size() > (1 << 30)) {
        setError(error, QStringLiteral("the cipher could not start"));
        return false;
    }
    // GCM output is as long as the input; the extra 16 bytes take the tag, so 5 bytes of text give
    // 21.
    QByteArray cipher(plain.size() + tagSize, '\0');
    int written = 0;
    int last = 0;
    // The order matters: the cipher is chosen first, then the IV length, then key and IV are set.
    // The tag exists only after the final step, and && stops at the first call that fails.
    const bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, ivSize, nullptr) == 1
                    && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(key.key), bytes(sealed.iv)) == 1
                    && EVP_EncryptUpdate(context.get(), bytes(cipher), &written, bytes(plain), int(plain.size())) == 1
                    && EVP_EncryptFinal_ex(context.get(), bytes(cipher) + written, &last) == 1
                    && written + last == plain.size()
                    && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize,
                                           bytes(cipher) + plain.size())
                           == 1;
    if (!ok) {
        setError(error, QStringLiteral("the text could not be enciphered"));
        return false;
    }
    sealed.ciphertext = cipher;
    *out = sealed;
    return true;
}

bool PasswordSeal::seal(const QString &password, const QByteArray &plain, SealedText *out, QString *error,
                        int iterations)
{
    // Checked here as well so that a missing output does not cost a key derivation.
    if (!out)
        return false;
    const std::optional<SealKey> key = makeKey(password, iterations, error);
    return key && sealWithKey(*key, plain, out, error);
}

bool PasswordSeal::open(const QString &password, const SealedText &sealed, QByteArray *plain, QString *error)
{
    if (!plain)
        return false;
    // A count from 1 up is accepted, unlike in makeKey, so texts sealed with fewer rounds than
    // minimumIterations can still be read.
    if (sealed.salt.isEmpty() || sealed.iv.size() != ivSize || sealed.ciphertext.size() < tagSize
        || sealed.iterations < 1) {
        setError(error, QStringLiteral("malformed sealed text"));
        return false;
    }
    return openWithKey(deriveKey(password, sealed.salt, sealed.iterations), sealed.iv, sealed.ciphertext, plain,
                       error);
}

bool PasswordSeal::openWithKey(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext,
                               QByteArray *plain, QString *error)
{
    if (!plain)
        return false;
    if (iv.size() != ivSize || ciphertext.size() < tagSize) {
        setError(error, QStringLiteral("malformed sealed text"));
        return false;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    // A failed deriveKey arrives here as an empty key and is refused by its size.
    if (key.size() != 32 || !context) {
        setError(error, QStringLiteral("the key could not be derived"));
        return false;
    }
    const qsizetype length = ciphertext.size() - tagSize;
    QByteArray text(length, '\0');
    QByteArray tag = ciphertext.right(tagSize);
    int written = 0;
    int last = 0;
    // The tag must be set before the final step, which compares it with the one computed from the
    // key, IV and ciphertext. Until then the deciphered bytes in text are unverified, so they stay
    // local.
    const bool ok = EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, ivSize, nullptr) == 1
                    && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(iv)) == 1
                    && EVP_DecryptUpdate(context.get(), bytes(text), &written, bytes(ciphertext), int(length))
                           == 1
                    && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytes(tag)) == 1
                    && EVP_DecryptFinal_ex(context.get(), bytes(text) + written, &last) == 1;
    if (!ok) {
        setError(error, QStringLiteral("wrong password or altered text"));
        return false;
    }
    text.truncate(written + last);
    *plain = text;
    return true;
}
