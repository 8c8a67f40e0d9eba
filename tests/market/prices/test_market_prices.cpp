/*
 * Checks, table by table, the text list that stores prices for combinations of option rows, each
 * entry reading key=price with one row number per option. The updated tests feed a list, the row
 * counts and an optional removed row, then compare the whole resulting list, order included. The
 * others cover building a key from chosen rows, finding an entry by key, and turning prices to
 * text and back. The functions are called on plain values, so no shop or window is needed.
 */
#include "components/market/MarketCustomPrices.h"

#include <QtTest>

using MarketCustomPrices::RowCounts;

class TestMarketPrices : public QObject
{
    Q_OBJECT
private slots:
    void updated_data();
    void updated();
    void combinationKey_data();
    void combinationKey();
    void entries();
};

void TestMarketPrices::updated_data()
{
    // The option is a zero-based index and removed a row within it; -1 in both means no row was
    // removed. The counts in rows are those before the removal.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<RowCounts>("rows");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("expected");

    // Row 1 goes with its price 5 and row 2 becomes row 1, so 0/2/-1=7 turns into 0/1/-1=7. The
    // result is also sorted.
    QTest::newRow("remove row 1 of option 2")
        << QStringList{"0/2/-1=7", "0/1/-1=5", "0/0/-1=3"} << RowCounts{2, 3, 0} << 1 << 1
        << QStringList{"0/0/-1=3", "0/1/-1=7"};
    QTest::newRow("first value added drops the -1 entries")
        << QStringList{"0/-1/-1=4", "1/-1/-1=6"} << RowCounts{2, 1, 0} << -1 << -1 << QStringList{};
    QTest::newRow("removing the only value drops every entry")
        << QStringList{"0/0/-1=4", "1/0/-1=6"} << RowCounts{2, 1, 0} << 1 << 0 << QStringList{};
    // Order is that of the whole entry text: after the shared 0/0/1, the character 0 sorts before
    // the equals sign, so row 10 comes first.
    QTest::newRow("rows 1 and 10 are distinct")
        << QStringList{"0/0/10=2", "0/0/1=1"} << RowCounts{1, 1, 11} << -1 << -1
        << QStringList{"0/0/10=2", "0/0/1=1"};
    QTest::newRow("keys beyond the rows dropped")
        << QStringList{"0/3/-1=1", "0/2/-1=2", "0/-1/-1=3", "x/0/-1=4"} << RowCounts{1, 3, 0} << -1 << -1
        << QStringList{"0/2/-1=2", "x/0/-1=4"};
    QTest::newRow("negative part other than -1")
        << QStringList{"0/-2/-1=1"} << RowCounts{1, 3, 0} << -1 << -1 << QStringList{};
    QTest::newRow("malformed entries")
        << QStringList{"0/0", "0/0/-1", "=5"} << RowCounts{1, 1, 0} << -1 << -1 << QStringList{"0/0/-1"};
    // The survivor, =1, is both the later one given and the first in text order.
    QTest::newRow("one entry per key")
        << QStringList{"0/0/-1=2", "0/0/-1=1"} << RowCounts{1, 1, 0} << -1 << -1 << QStringList{"0/0/-1=1"};
    QTest::newRow("renumbered entries keep their price text")
        << QStringList{"2/0/-1=1e+06", "0/0/-1=1"} << RowCounts{3, 1, 0} << 0 << 1
        << QStringList{"0/0/-1=1", "1/0/-1=1e+06"};
}

void TestMarketPrices::updated()
{
    QFETCH(QStringList, entries);
    QFETCH(RowCounts, rows);
    QFETCH(int, option);
    QFETCH(int, removed);
    QTEST(MarketCustomPrices::updated(entries, rows, option, removed), "expected");
}

void TestMarketPrices::combinationKey_data()
{
    QTest::addColumn<RowCounts>("rows");
    QTest::addColumn<RowCounts>("selected");
    QTest::addColumn<QString>("key");
    QTest::newRow("two options chosen") << RowCounts{3, 2, 0} << RowCounts{2, 0, -1} << "2/0/-1";
    QTest::newRow("no options") << RowCounts{0, 0, 0} << RowCounts{-1, -1, -1} << "-1/-1/-1";
    // The second option has 2 rows but none is chosen, so the key is empty; -1 is accepted only
    // where an option has no rows.
    QTest::newRow("a choice missing") << RowCounts{3, 2, 0} << RowCounts{2, -1, -1} << "";
    QTest::newRow("row ten") << RowCounts{1, 1, 11} << RowCounts{0, 0, 10} << "0/0/10";
}

void TestMarketPrices::combinationKey()
{
    QFETCH(RowCounts, rows);
    QFETCH(RowCounts, selected);
    QTEST(MarketCustomPrices::combinationKey(rows, selected), "key");
}

void TestMarketPrices::entries()
{
    const QStringList list{"0/0/1=3", "0/0/10=4.5", "0/0/-1"};
    // The key must match in full: 0/0/1 is also the start of 0/0/10, and an entry without a price
    // is still found.
    QCOMPARE(MarketCustomPrices::findEntry(list, QStringLiteral("0/0/1")), 0);
    QCOMPARE(MarketCustomPrices::findEntry(list, QStringLiteral("0/0/10")), 1);
    QCOMPARE(MarketCustomPrices::findEntry(list, QStringLiteral("0/0/-1")), 2);
    QCOMPARE(MarketCustomPrices::findEntry(list, QStringLiteral("0/0/2")), -1);
    QCOMPARE(MarketCustomPrices::priceTextOf(list.at(1)), QStringLiteral("4.5"));
    QCOMPARE(MarketCustomPrices::priceTextOf(list.at(2)), QString());
    // Prices keep their digits: no buyer is charged 1234570 for 1234567.
    QCOMPARE(MarketCustomPrices::entryText(QStringLiteral("0/1/-1"), 1234567), QStringLiteral("0/1/-1=1234567"));
    QCOMPARE(MarketCustomPrices::entryText(QStringLiteral("0/1/-1"), 12345.67), QStringLiteral("0/1/-1=12345.67"));
    QCOMPARE(MarketCustomPrices::entryText(QStringLiteral("0/1/-1"), 0.1), QStringLiteral("0/1/-1=0.1"));
}

QTEST_MAIN(TestMarketPrices)
#include "test_market_prices.moc"
