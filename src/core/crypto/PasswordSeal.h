#pragma once

// Enciphers a text under a password so that only someone who knows the
// password can read it, and nothing published lets the password be checked
// faster than by deriving the key: the key is PBKDF2-HMAC-SHA-256 of the
// password's UTF-8 bytes with a random salt, the text is enciphered with
// AES-256-GCM under a random IV, and the GCM tag (16 bytes, appended to the
// ciphertext) refuses a wrong password. No digest of the password is made.
// The iteration count travels with the sealed text, so a later build can
// raise it while older sealed texts still open. Failures are returned, never
// thrown.

#include <QByteArray>
#include <QString>

#include <optional>

struct SealedText
{
    QByteArray salt;       // 16 random bytes
    QByteArray iv;         // 12 random bytes
    int iterations = 0;
    QByteArray ciphertext; // enciphered UTF-8 text followed by the 16-byte tag
};

// A fresh salt and the key a password derives with it: made apart from the
// sealing so that it can be made ahead, on another thread. It serves one
// seal: every sealed text has a salt of its own.
struct SealKey
{
    QByteArray salt; // saltSize random bytes
    QByteArray key;  // 32 bytes
    int iterations = 0;
};

namespace PasswordSeal {

// The iteration count new seals use.
constexpr int defaultIterations = 150000;
constexpr int minimumIterations = 100000;
constexpr int saltSize = 16;
constexpr int ivSize = 12;
constexpr int tagSize = 16;

// What counts of a password as the user or a visitor typed it: the text
// without blanks at either end (QChar::isSpace: spaces, tabs, line ends,
// U+0085 and Unicode separators), which a password pasted from a mail often
// brings and the project's file would not keep. The site's properties keep
// it so and the protected page strips the same set from what is typed.
QString typedPassword(const QString &text);

// The 32-byte key; empty when the derivation failed.
QByteArray deriveKey(const QString &password, const QByteArray &salt, int iterations);

// A fresh salt and its key; nothing (with the reason) when no random bytes
// could be had, the key could not be derived or the iterations are too few.
std::optional<SealKey> makeKey(const QString &password, int iterations = defaultIterations,
                               QString *error = nullptr);
// Seals with a key from makeKey (under a random IV); false with a reason.
bool sealWithKey(const SealKey &key, const QByteArray &plain, SealedText *out, QString *error);

// False with a reason when no random bytes could be had or the cipher failed.
bool seal(const QString &password, const QByteArray &plain, SealedText *out, QString *error,
          int iterations = defaultIterations);
// False when the password is wrong or the sealed text was altered or is
// malformed; the reason in error.
bool open(const QString &password, const SealedText &sealed, QByteArray *plain, QString *error);
// The same with the key already derived (the files sealed with a page).
bool openWithKey(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext, QByteArray *plain,
                 QString *error);

} // namespace PasswordSeal
