#pragma once

// What a visitor of a password-protected page receives: a small page with the
// site's title and the password form, and the page itself sealed under the
// site's access password (core/crypto/PasswordSeal). The page's own title,
// description, keywords and every word and address of its content are inside
// the sealed text only. pv_page_seal.js derives the key from the typed
// password in the browser, opens the seal and writes the page in place of the
// form; a wrong password leaves the form with its message.

#include <QString>

struct SealedText;

struct ProtectedPageShell
{
    QString siteTitle;     // shown before the password
    QString encoding;      // the page's declared character set, may be empty
    QString generator;     // the generator meta line's content
    QString iconLink;      // the <link> declaring the site's icon, may be empty
    QString label;         // "This page is protected / Please type your password"
    QString wrongPassword; // shown under the form after a wrong password
    QString sealScriptTag; // the <script> tag of pv_page_seal.js
    QString cipherScript;  // address of the script for browsers without Web Crypto
    QString siteMark;      // the comment naming the site (GeneratedPageMark), may be empty
    bool forPlayerPage = false;

    // The whole document.
    QString document(const SealedText &sealed) const;

    // Reads the sealed text back from a document written by document();
    // false when there is none.
    static bool readSealed(const QString &document, SealedText *sealed);
};
