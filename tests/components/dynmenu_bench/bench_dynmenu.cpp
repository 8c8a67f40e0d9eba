// Laying out a dynamic menu of 10, 100 and 1000 entries (a tenth of them
// root entries, each with sub-entries), as the canvas does after each change.

#include "../dynmenu_support/DynMenuFixtures.h"

#include <QtTest>

using namespace DynMenuFixtures;

class BenchDynMenu : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
};

// The counts are multiples of ten because layout() builds groups of ten; another count would be
// rounded down and fail its final check.
void BenchDynMenu::layout_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
}

void BenchDynMenu::layout()
{
    QFETCH(int, entries);
    TmsrlDataDynMenu menu;
    useTestFont(menu.menuGraphics());
    menu.menuGraphics().heightRootMenu = 15;
    menu.menuGraphics().heightSubMenu = 12;
    QList<DynMenuNode> roots;
    // Each root brings nine sub-entries, so a group is ten entries: 100 gives 10 roots and 90
    // sub-entries.
    const int rootCount = entries / 10;
    for (int r = 0; r < rootCount; ++r) {
        QList<DynMenuNode> children;
        for (int c = 0; c < 9; ++c)
            children << node(QStringLiteral("Sub-entry %1.%2").arg(r).arg(c));
        roots << node(QStringLiteral("Entry %1").arg(r), children);
    }
    fill(menu, roots);
    TmsrlLanguageDataDynMenu *language = menu.languageData(QStringLiteral("en"));
    DynMenuTree &tree = menu.menuData();
    // Building the menu stays outside the timing. Each round loads the records, lays them out and
    // stores them back, so the next round starts from the stored result.
    QBENCHMARK {
        tree.loadItems(language);
        tree.computeLayout(menu.menuGraphics(), 800, 30, language);
        tree.storeItems(language);
    }
    // Storing must neither drop nor repeat entries, however many rounds ran.
    QCOMPARE(language->items().size(), entries);
}

QTEST_MAIN(BenchDynMenu)
#include "bench_dynmenu.moc"
