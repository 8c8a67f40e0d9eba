/*
 * Splits a text into words and adds them to the counts of one key; a null collector or an empty
 * text changes nothing.
 */
#include "model/collect/SearchWords.h"

#include <QRegularExpression>

void SearchWords::addText(SearchWords *collector, const QString &key, const QString &text,
                          const QString &suffix, int minimumLength)
{
    if (!collector || text.isEmpty())
        return;
    static const QRegularExpression separators(QStringLiteral("[\\s\\W]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QMap<QString, int> &counts = collector->m_words[key.isEmpty() ? QStringLiteral("#") : key];
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (QString word : parts) {
        // Measured before the suffix is added, so the suffix cannot lift a short word over the
        // minimum.
        if (word.size() < minimumLength)
            continue;
        if (!suffix.isEmpty())
            word += QLatin1Char('@') + suffix;
        // The suffix is lower-cased too: "Shoe" with suffix "A-2" is counted as "shoe@a-2".
        ++counts[word.toLower()];
    }
}
