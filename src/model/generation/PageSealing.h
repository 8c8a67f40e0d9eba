#pragma once

// The files that a password-protected page shows (its pictures, its album's
// and shop's data) are published sealed with the page: enciphered with the
// key its HTML is sealed with, each under a fresh IV, under a name that
// tells nothing of the file but its extension (an HMAC of its name under
// that key, which no visitor can compute without the password). The page's sealed text lists
// them, so that the page, once opened, fetches and opens them in the
// browser. A picture that a public page shows keeps its clear copy for that
// page; a file only the protected page shows has no clear copy at all.
//
// One PageSealing lives while one language of a protected page is built:
// the writers that list a file ask it for the sealed name, and the page's
// seal takes the list.

#include "core/crypto/PasswordSeal.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class PageSealing
{
public:
    explicit PageSealing(SealKey key) : m_key(std::move(key)) {}

    const SealKey &key() const { return m_key; }

    // Where the sealed copy of the published file goes; noted for the list.
    QString sealedName(const QString &published);
    // Published name and sealed name, in the order they were first asked.
    const QList<QPair<QString, QString>> &files() const { return m_files; }
    // The list as the page's runtime reads it: a JSON object naming, for
    // each published name, its sealed file and its content type.
    QByteArray listText() const;

    // A file's bytes as they are published: the IV, then the ciphertext and
    // its tag. False with a reason when the cipher failed.
    static bool sealFile(const SealKey &key, const QByteArray &plain, QByteArray *sealed, QString *error);
    // A file just written in clear under its sealed name, sealed where it
    // lies; false when it could not be read, sealed or written back.
    static bool sealInPlace(const SealKey &key, const QString &path);
    // A file of the user's (a document, a video, a sound) sealed into the
    // output: source read whole, target written through a checked save;
    // false when either failed.
    static bool sealCopy(const SealKey &key, const QString &source, const QString &target);
    // The folder of the sealed files.
    static QString folder() { return QStringLiteral("pv_sealed/"); }
    static bool isSealedName(const QString &name) { return name.startsWith(folder()); }

private:
    SealKey m_key;
    QList<QPair<QString, QString>> m_files;
};
