#pragma once

#include <QMap>
#include <QString>

// The words of the site's search index, counted per key (a language code).
class SearchWords
{
public:
    // Splits text at every run of blanks and non-word characters, drops words
    // shorter than minimumLength, appends "@" + suffix when a suffix is given
    // and counts each word, lower-cased, under key ("#" for an empty key).
    static void addText(SearchWords *collector, const QString &key, const QString &text,
                        const QString &suffix, int minimumLength);

    // Key -> word -> count.
    const QMap<QString, QMap<QString, int>> &words() const { return m_words; }

private:
    QMap<QString, QMap<QString, int>> m_words;
};
