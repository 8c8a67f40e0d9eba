/*
 * Finds the font sizes in a text and writes each back in points without an exponent. rewrite()
 * looks for candidates, scales the number and passes it to pointText(), which picks the notation.
 * Output is built only once a size has matched, so other texts come back as they are.
 */
#include "legacy/text/LegacyFontSizes.h"

#include <charconv>
#include <cmath>

namespace LegacyFontSizes {

namespace {

// Locale-free and correctly rounded, exact halves to the even digit (as the
// previous editor's number formatting did; Qt's rounds them up).
QString formatted(double value, std::chars_format format, int precision)
{
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

QString pointText(double points)
{
    if (!std::isfinite(points) || points <= 0)
        return QStringLiteral("0");
    const QString general = formatted(points, std::chars_format::general, 2);
    // 12.5 gives "12" and returns here. 99.6 rounds to "1e+02", so it goes on to the next branch
    // and comes out as "100".
    if (!general.contains(QLatin1Char('e')))
        return general;
    if (points >= 1)
        return QString::number(std::floor(points + 0.5), 'f', 0);
    // Below 0.0001 the general form switches to an exponent too: the same two
    // significant digits, written out.
    const int decimals = 1 - int(std::floor(std::log10(points)));
    // Reached by sizes under 1e-19, too small to matter.
    if (decimals > 20)
        return QStringLiteral("0");
    // For 0.00005 the logarithm rounds down to -5, which makes six decimals and "0.000050".
    return formatted(points, std::chars_format::fixed, decimals);
}

QString rewrite(const QString &text, QStringView unit, double factor)
{
    static const QString key = QStringLiteral("font-size:");
    const qsizetype n = text.size();
    QString out;
    qsizetype copied = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = text.indexOf(key, from);
        if (found < 0)
            break;
        const qsizetype start = found + key.size();
        qsizetype i = start;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
        // A candidate that fails a later test resumes the search just after its colon; a match
        // moves this on past the semicolon.
        from = start;
        if (i == start)
            continue;
        // Takes a run of dots, so that "1..5" is matched as one number and then fails to convert.
        while (i < n && text.at(i) == QLatin1Char('.'))
            ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
        const qsizetype numberEnd = i;
        if (QStringView(text).mid(i, unit.size()) != unit)
            continue;
        i += unit.size();
        if (i >= n || text.at(i) != QLatin1Char(';'))
            continue;
        ++i;
        bool ok = false;
        double value = QStringView(text).mid(start, numberEnd - start).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            value = 0;
        if (out.isEmpty())
            out.reserve(n + n / 8);
        out += QStringView(text).mid(copied, found - copied);
        out += key;
        out += pointText(value * factor);
        out += QStringLiteral("pt;");
        // Text from here to the next match is copied unchanged.
        copied = i;
        from = i;
    }
    // A match ends well past position 0, so 0 means that nothing was replaced.
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace LegacyFontSizes
