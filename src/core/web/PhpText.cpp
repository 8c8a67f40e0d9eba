/*
 * Writes text as PHP source: one escape for each kind of quote, and a file returning an array of
 * names and values built with the single-quoted one.
 */
#include "core/web/PhpText.h"

QString phpDoubleQuotedText(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString phpSingleQuotedText(const QString &text)
{
    QString out = text;
    // Backslashes go first; otherwise the one put before an apostrophe would be doubled and the
    // apostrophe would end the literal.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return out;
}

QString phpValuesFileText(const QList<QPair<QString, QString>> &values)
{
    QString text = QStringLiteral("<?php\nreturn array(\n");
    for (const auto &[name, value] : values)
        text += QLatin1Char('\'') + phpSingleQuotedText(name) + QStringLiteral("' => '")
                + phpSingleQuotedText(value) + QStringLiteral("',\n");
    return text + QStringLiteral(");\n");
}

QString withoutControlCharacters(QString text)
{
    // This category includes tabs and line ends, so they go too.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}
