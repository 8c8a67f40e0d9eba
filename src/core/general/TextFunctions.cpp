#include "core/general/TextFunctions.h"

#include <QSet>

#include <array>

int compareTexts(const QString &a, const QString &b)
{
    return QString::compare(a, b);
}

QString removeAccents(const QString &text)
{
    struct Group
    {
        char16_t base;
        const char16_t *replaced;
    };
    // Order matters: U+00F0 is taken by the "n" group before the "o" group.
    static const Group groups[] = {
        {u'e', u"\u00e8\u00e9\u00ea\u00eb"},
        {u'a', u"\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5"},
        {u'u', u"\u00f9\u00fa\u00fb\u00fc"},
        {u'i', u"\u00ec\u00ed\u00ef"},
        {u'c', u"\u00e7"},
        {u'n', u"\u00f0"},
        {u'o', u"\u00f0\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8"},
    };
    // Every folded letter lies in U+00E0..U+00FF: the groups as one table
    // over that range, so that a text is folded in one pass (a build folds
    // every word of every page).
    static const std::array<char16_t, 32> bases = [] {
        std::array<char16_t, 32> table{};
        for (const Group &g : groups) {
            for (const char16_t *c = g.replaced; *c; ++c) {
                if (!table[*c - 0xe0])
                    table[*c - 0xe0] = g.base;
            }
        }
        return table;
    }();
    QString result = text.toLower();
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = result.at(i).unicode();
        if (c >= 0xe0 && c <= 0xff && bases[c - 0xe0])
            result[i] = QChar(bases[c - 0xe0]);
    }
    return result;
}

QString uniqueName(const std::function<bool(const QString &)> &isTaken, const QString &base,
                   const QString &suffix)
{
    if (!base.isEmpty() && !isTaken(base + suffix))
        return base + suffix;
    for (qint64 i = 0;; ++i) {
        const QString candidate = base + QString::number(i) + suffix;
        if (!isTaken(candidate))
            return candidate;
    }
}

QString uniqueNameInList(const QStringList &taken, const QString &base, const QString &suffix)
{
    const QSet<QString> used(taken.cbegin(), taken.cend());
    return uniqueName([&used](const QString &name) { return used.contains(name); }, base, suffix);
}

QString uniqueFileName(const QStringList &taken, const QString &base, const QString &extension)
{
    QString ext = extension;
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    return uniqueNameInList(taken, base, ext);
}
