/*
 * Builds, finds and tidies price entries, plain texts keyed by the chosen option rows. Lookups
 * compare the key as text, whereas updated() splits it into numbers to renumber and check it. A
 * changed list passes through updated(), which sorts it and drops repeated keys.
 */
#include "components/market/MarketCustomPrices.h"

#include "components/market/TmsrlDataMarketPlaceItem.h"

namespace MarketCustomPrices {

namespace {

// Missing or non-numeric parts read as 0 and parts after the third are ignored: "2/x" gives 2, 0,
// 0.
std::array<int, 3> keyParts(const QString &key)
{
    std::array<int, 3> parts{0, 0, 0};
    const QStringList texts = key.split(QLatin1Char('/'));
    for (int i = 0; i < 3 && i < texts.size(); ++i) {
        bool ok = false;
        const int v = texts.at(i).trimmed().toInt(&ok);
        parts[i] = ok ? v : 0;
    }
    return parts;
}

QString joinedKey(const std::array<int, 3> &parts)
{
    return QStringLiteral("%1/%2/%3").arg(parts[0]).arg(parts[1]).arg(parts[2]);
}

// With row counts 2, 0, 3 the key "1/-1/2" fits, but "1/0/2" does not: an option without rows
// accepts only -1.
bool fits(const std::array<int, 3> &parts, const RowCounts &rowCounts)
{
    for (int i = 0; i < 3; ++i) {
        const int n = rowCounts[i];
        const bool valid = n == 0 ? parts[i] == -1 : (parts[i] >= 0 && parts[i] < n);
        if (!valid)
            return false;
    }
    return true;
}

void sortPlain(QStringList &entries)
{
    std::sort(entries.begin(), entries.end());
}

} // namespace

// Counts 2, 0, 3 with rows 1, -1, 2 give "1/-1/2"; without a selection in the third option the
// result is empty.
QString combinationKey(const RowCounts &rowCounts, const std::array<int, 3> &selectedRows)
{
    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        if (rowCounts[i] <= 0) {
            parts << QStringLiteral("-1");
            continue;
        }
        if (selectedRows[i] < 0)
            return QString();
        parts << QString::number(selectedRows[i]);
    }
    return parts.join(QLatin1Char('/'));
}

QString keyOf(const QString &entry)
{
    return entry.section(QLatin1Char('='), 0, 0);
}

QString priceTextOf(const QString &entry)
{
    // Reading stops at a second "=", so "k=5=7" yields "5".
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : entry.mid(eq + 1).section(QLatin1Char('='), 0, 0);
}

int findEntry(const QStringList &entries, const QString &key)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (keyOf(entries.at(i)) == key)
            return i;
    }
    return -1;
}

QString entryText(const QString &key, double price)
{
    return key + QLatin1Char('=') + marketNumberText(price);
}

QStringList updated(const QStringList &entries, const RowCounts &rowCounts, int option, int removedRow)
{
    QStringList list = entries;
    sortPlain(list);
    // The walk uses a copy, since the loop removes from and appends to list.
    const QStringList walked = list;
    const bool removal = option >= 0 && option < 3 && removedRow >= 0;
    for (const QString &e : walked) {
        const std::array<int, 3> parts = keyParts(keyOf(e));
        if (removal) {
            const int v = parts[option];
            if (v == removedRow) {
                list.removeAll(e);
                continue;
            }
            if (v > removedRow) {
                list.removeAll(e);
                // With row 1 of option 0 removed, "2/0/0=6" becomes "1/0/0=6".
                std::array<int, 3> renumbered = parts;
                renumbered[option] = v - 1;
                list.append(joinedKey(renumbered) + QLatin1Char('=') + priceTextOf(e));
                continue;
            }
        }
        if (!fits(parts, rowCounts))
            list.removeAll(e);
    }
    sortPlain(list);
    // One entry per key: the first in order wins.
    QStringList unique;
    QStringList keys;
    for (const QString &e : std::as_const(list)) {
        const QString key = keyOf(e);
        // The order is that of text, so of "1/0/0=10" and "1/0/0=9" the former is kept.
        if (keys.contains(key))
            continue;
        keys << key;
        unique << e;
    }
    return unique;
}

} // namespace MarketCustomPrices
