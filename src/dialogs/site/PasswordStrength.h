#pragma once

// How long the site's access password holds against someone who has the
// published files and tries passwords offline: every protected page is
// sealed under a key derived from it (core/crypto/PasswordSeal), so each
// guess costs one key derivation, and nothing else slows the search. Two
// searches are weighed, and the password is as strong as the quicker one
// lets it be: one that tries common passwords, words, names, keyboard
// rows, dates and repeats first, as zxcvbn estimates the guesses it needs;
// and one that tries every password of its length over the kinds of
// characters it uses (zxcvbn counts any letter beyond ASCII as rare, and a
// short word of another script is not).

#include <QString>

namespace PasswordStrength {

// Guesses per second of one graphics card against the page key's derivation.
double graphicsCardGuessesPerSecond();
// The shortest length of lower-case letters that one graphics card does not
// try in full within a year.
int yearLength();
// Seconds one graphics card takes, on average, to find the password by
// trying every password of its length over the kinds of its characters.
double secondsToFind(const QString &password);
// Seconds one graphics card takes to find it trying common passwords,
// words and patterns first (zxcvbn's estimate of the guesses).
double secondsToGuess(const QString &password);
// Its length in characters (a letter beyond the basic plane counts once).
int length(const QString &password);

// What the site properties show under the password: its strength.
QString description(const QString &password);
// The warning shown below the year's length; empty otherwise.
QString warning(const QString &password);

} // namespace PasswordStrength
