#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The prices of particular option combinations of a product: entries
// "a/b/c=price", a, b and c the rows of the chosen values of options 0 to 2
// (-1 for an option without values). The product dialog edits them through
// these functions, which hold no state.
namespace MarketCustomPrices {

using RowCounts = std::array<int, 3>;

// The key of the selected rows (-1: none selected); "-1" for an option
// without rows, empty when an option with rows has none selected.
QString combinationKey(const RowCounts &rowCounts, const std::array<int, 3> &selectedRows);
// The text before the first "=".
QString keyOf(const QString &entry);
// The text after the first "=" (empty when there is none).
QString priceTextOf(const QString &entry);
// Index of the first entry of the key, or -1.
int findEntry(const QStringList &entries, const QString &key);
// "key=price", the price with round-trip precision.
QString entryText(const QString &key, double price);

// After a value was added or removed, or a price changed: entries sorted;
// when row removedRow of option was removed (both -1 otherwise), the entries
// that chose it are dropped and the later rows renumbered; then every entry
// whose key does not fit rowCounts (the rows before the removal) is dropped.
// The result is sorted and holds each key once.
QStringList updated(const QStringList &entries, const RowCounts &rowCounts, int option, int removedRow);

} // namespace MarketCustomPrices
