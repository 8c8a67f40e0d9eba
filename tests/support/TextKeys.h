#pragma once

// How the tests tell a catalogue key from English on screen: words joined by
// "_", a lower-case start, "tab:Images", or French spacing before ":", "!" and
// "?". The program's keys are written that way ("menu_Save page",
// "novalid_selected_project"); its English never is.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace TextKeys {

inline bool looksLikeKey(const QString &text)
{
    static const QRegularExpression joined(QStringLiteral("[A-Za-z]_[A-Za-z]"));
    static const QRegularExpression prefixed(QStringLiteral("^[a-z]+:[A-Za-z]"));
    static const QRegularExpression frenchSpacing(QStringLiteral("\\s[:!?]"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    return joined.match(t).hasMatch() || prefixed.match(t).hasMatch() || frenchSpacing.match(t).hasMatch()
           || t.at(0).isLower();
}

// A shown text as compared: without mnemonic marks, blanks folded.
inline QString plain(QString text)
{
    return text.remove(QLatin1Char('&')).simplified();
}

// What a key looks like on screen when it is shown as such: its "%1"
// arguments filled with anything.
inline QRegularExpression shownForm(const QString &key)
{
    static const QRegularExpression argument(QStringLiteral("%\\d+"));
    const QStringList parts = plain(key).split(argument);
    QStringList escaped;
    for (const QString &part : parts)
        escaped << QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(escaped.join(QStringLiteral(".*"))),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace TextKeys
