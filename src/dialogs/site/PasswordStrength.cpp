#include "dialogs/site/PasswordStrength.h"

#include <QCoreApplication>

#include <zxcvbn.h>

#include <algorithm>
#include <cmath>

namespace {

struct PasswordStrengthTexts
{
    Q_DECLARE_TR_FUNCTIONS(PasswordStrength)
};

// Measured for the page key's derivation (PBKDF2-SHA-256, 150,000
// iterations) on one processor core: 20.3 guesses per second. Assumed: one
// current graphics card derives such keys about 3,000 times as fast
// (hashcat's published PBKDF2-HMAC-SHA256 figures for a high-end card are
// near 8.8 million guesses per second at 1,000 iterations, so near 59,000 at
// 150,000), which makes about 61,000 guesses per second.
constexpr double coreGuessesPerSecond = 20.3;
constexpr double graphicsCardCores = 3000.0;
constexpr double secondsPerYear = 365.25 * 24 * 3600;

// The characters a search must try for each kind the password uses.
double alphabet(const QString &password)
{
    bool lower = false, upper = false, digit = false, other = false, beyond = false;
    for (const char32_t c : password.toUcs4()) {
        if (c >= 'a' && c <= 'z')
            lower = true;
        else if (c >= 'A' && c <= 'Z')
            upper = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else if (c < 0x80)
            other = true; // blank and punctuation: 33
        else
            beyond = true; // another script's letters, accents, signs
    }
    return (lower ? 26 : 0) + (upper ? 26 : 0) + (digit ? 10 : 0) + (other ? 33 : 0) + (beyond ? 100 : 0);
}

QString duration(double seconds)
{
    if (seconds < 120)
        return PasswordStrengthTexts::tr("less than two minutes");
    if (seconds < 2 * 3600)
        return PasswordStrengthTexts::tr("about %1 minutes").arg(std::llround(seconds / 60));
    if (seconds < 2 * 86400)
        return PasswordStrengthTexts::tr("about %1 hours").arg(std::llround(seconds / 3600));
    if (seconds < 2 * secondsPerYear)
        return PasswordStrengthTexts::tr("about %1 days").arg(std::llround(seconds / 86400));
    if (seconds < 1000 * secondsPerYear)
        return PasswordStrengthTexts::tr("about %1 years").arg(std::llround(seconds / secondsPerYear));
    return PasswordStrengthTexts::tr("more than a thousand years");
}

} // namespace

namespace PasswordStrength {

double graphicsCardGuessesPerSecond()
{
    return coreGuessesPerSecond * graphicsCardCores;
}

int yearLength()
{
    const double guesses = graphicsCardGuessesPerSecond() * secondsPerYear;
    return int(std::ceil(std::log(guesses) / std::log(26.0)));
}

int length(const QString &password)
{
    return int(password.toUcs4().size());
}

double secondsToGuess(const QString &password)
{
    if (password.isEmpty())
        return 0;
    const QByteArray text = password.toUtf8();
    if (text.contains('\0'))
        return 0;
    // The bits of the guesses needed; no details asked.
    const double bits = ZxcvbnMatch(text.constData(), nullptr, nullptr);
    const double logSeconds = bits * std::log(2.0) - std::log(graphicsCardGuessesPerSecond());
    return logSeconds > 700 ? HUGE_VAL : std::exp(logSeconds);
}

double secondsToFind(const QString &password)
{
    const double base = alphabet(password);
    if (password.isEmpty() || base <= 0)
        return 0;
    // Half the passwords of that length over that alphabet, in logarithms:
    // long passwords overflow a double otherwise.
    const double logSeconds = length(password) * std::log(base) - std::log(2.0)
                              - std::log(graphicsCardGuessesPerSecond());
    return logSeconds > 700 ? HUGE_VAL : std::exp(logSeconds);
}

QString description(const QString &password)
{
    if (password.isEmpty())
        return PasswordStrengthTexts::tr("No password: the pages marked as protected are published as any page.");
    const double everyPassword = secondsToFind(password);
    const double wordsFirst = secondsToGuess(password);
    const double seconds = std::min(everyPassword, wordsFirst);
    const QString strength = seconds < 86400              ? PasswordStrengthTexts::tr("weak")
                             : seconds < secondsPerYear    ? PasswordStrengthTexts::tr("fair")
                             : seconds < 100 * secondsPerYear ? PasswordStrengthTexts::tr("good")
                                                              : PasswordStrengthTexts::tr("strong");
    return PasswordStrengthTexts::tr("Strength: %1. %2 characters; one graphics card would find it in %3 trying "
                                     "common passwords and words first, in %4 trying every password of its length.")
        .arg(strength)
        .arg(length(password))
        .arg(duration(wordsFirst), duration(everyPassword));
}

QString warning(const QString &password)
{
    if (password.isEmpty() || length(password) >= yearLength())
        return QString();
    return PasswordStrengthTexts::tr("Shorter than %1 characters: one graphics card tries every password of this "
                                     "length within a year. Choose a longer one, a few words for instance.")
        .arg(yearLength());
}

} // namespace PasswordStrength
