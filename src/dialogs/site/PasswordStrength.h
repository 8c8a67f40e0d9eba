#pragma once

// How long the site's access password holds against someone who has the
// published files and tries passwords offline: every protected page is
// sealed under a key derived from it (core/crypto/PasswordSeal), so each
// guess costs one key derivation, and nothing else slows the search. The
// estimate counts the kinds of characters the password uses and its length,
// as a search that tries every password of that length over those kinds;
// words and names are found far sooner, which the warning's length leaves
// room for.

#include <QString>

namespace PasswordStrength {

// Guesses per second of one graphics card against the page key's derivation.
double graphicsCardGuessesPerSecond();
// The shortest length of lower-case letters that one graphics card does not
// try in full within a year.
int yearLength();
// Seconds one graphics card takes, on average, to find the password.
double secondsToFind(const QString &password);
// Its length in characters (a letter beyond the basic plane counts once).
int length(const QString &password);

// What the site properties show under the password: its strength.
QString description(const QString &password);
// The warning shown below the year's length; empty otherwise.
QString warning(const QString &password);

} // namespace PasswordStrength
