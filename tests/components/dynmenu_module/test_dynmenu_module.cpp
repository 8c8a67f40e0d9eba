// The dynamic menu's canvas item: the sample menu of a new component, the
// layout it keeps in the data, and what it paints (separators, the cut
// labels, the extension arrow of a vertical bar), sampled in pixels with a
// font loaded by path.

#include "../dynmenu_support/DynMenuFixtures.h"

#include "CanvasFixture.h"
#include "PageViewFixture.h"
#include "components/dynmenu/TmsrlModuleDynMenu.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

using namespace DynMenuFixtures;

namespace {

const QColor menuBackground(0x20, 0x40, 0x60);
const QColor separatorRed(0xff, 0x00, 0x00);

// A menu on the canvas with plain colours and the test font.
WysiwygComponent *addMenu(CanvasFixture &canvas, const QSize &size, bool vertical,
                          const QList<DynMenuNode> &roots)
{
    WysiwygComponent *item = canvas.addBox(10, 10, size.width(), size.height(), QStringLiteral("TmsrlDataDynMenu"));
    auto *menu = dynamic_cast<TmsrlDataDynMenu *>(item->module()->componentData());
    useTestFont(menu->menuGraphics(), 12, 10);
    menu->menuGraphics().setVertical(vertical);
    menu->menuGraphics().gradientBgMainMenu.has_gradient = false;
    menu->menuGraphics().gradientBgMainMenu.col1 = TmsrlColor(menuBackground);
    menu->menuGraphics().mainMenuBorderColor = TmsrlColor(menuBackground);
    menu->menuGraphics().colorSeparator = TmsrlColor(separatorRed);
    fill(*menu, roots, { QString() });
    menu->setSize(size);
    static_cast<TmsrlModuleDynMenu *>(item->module())->relayout();
    return item;
}

QImage render(WysiwygComponent *item)
{
    const QSize size = item->module()->componentData()->geometry().size;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->module()->paint(&painter);
    painter.end();
    return image;
}

TmsrlDataDynMenu *menuOf(WysiwygComponent *item)
{
    return dynamic_cast<TmsrlDataDynMenu *>(item->module()->componentData());
}

// Whether anything but the background shows in the rectangle.
bool hasInk(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != menuBackground)
                return true;
    return false;
}

} // namespace

class TestDynMenuModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fontFamily(); }
    void newComponentGetsASampleMenu();
    void layoutFollowsSizeAndFonts();
    void everyLanguageIsLaidOut();
    void horizontalSeparators();
    void noSeparatorForAnInvalidColour();
    void verticalArrowOnlyWhenEntriesOverflow();
    void horizontalNeverShowsTheArrow();
    void cutLabelIsPainted();
    void minimumSize();
};

void TestDynMenuModule::newComponentGetsASampleMenu()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataDynMenu"));
    QVERIFY(item);
    TmsrlDataDynMenu *menu = menuOf(item);
    QCOMPARE(menu->geometry().size, QSize(200, 30));
    QCOMPARE(labels(menu->languageData(QString())),
             (QStringList{ "sample_menu 1", "sample_sub_menu 1", "sample_sub_menu 2", "sample_sub_menu 3",
                           "sample_menu 2", "sample_menu 3" }));
    QCOMPARE(menu->menuData().nodes().size(), 3);
    QCOMPARE(menu->menuData().nodes().at(0).children().size(), 3);
    QVERIFY(!menu->menuData().nodes().at(0).linkData().link().isDefined());
    // The layout has run: heights from the fonts, sizes in the records.
    QFont root;
    menu->menuGraphics().rootStyle().textStyle().applyTo(root);
    QCOMPARE(menu->menuGraphics().heightRootMenu, QFontMetrics(root).height());
    QVERIFY(menu->menuGraphics().heightSubMenu > 0);
    QVERIFY(menu->languageData(QString())->items().first().rootWidth() >= DynMenuTree::minRootItemWidth);
    // One undo step inserts it; undo and redo keep the sample.
    canvas.scene()->undoStack()->undo();
    canvas.scene()->undoStack()->redo();
    QCOMPARE(canvas.dumps().size(), 1);
    QVERIFY(canvas.dumps().first().contains(QStringLiteral("sample_sub_menu 3")));
}

void TestDynMenuModule::everyLanguageIsLaidOut()
{
    // A multilingual page of a site in English and French, shown in English.
    PageViewFixture site;
    site.setLanguages({ QStringLiteral("en"), QStringLiteral("fr") });
    site.language = QStringLiteral("en");
    QVERIFY(site.writePage(QStringLiteral("1.wpml"), {}, QString(), true));
    QVERIFY(site.project().openPage(QStringLiteral("1.wpml"), false));
    WysiwygComponent *item = site.scene()->addNewComponent(QStringLiteral("TmsrlDataDynMenu"));
    QVERIFY(item);
    TmsrlDataDynMenu *menu = menuOf(item);
    QCOMPARE(labels(menu->languageData(QStringLiteral("en"))).first(), QStringLiteral("sample_menu 1"));
    // The other language has entries of its own (the fixture loads no
    // catalogue: the keys), not a wordless bar, and they were measured.
    QCOMPARE(labels(menu->languageData(QStringLiteral("fr"))), labels(menu->languageData(QStringLiteral("en"))));
    QCOMPARE(menu->languageData(QStringLiteral("fr"))->items().first().rootWidth(),
             menu->languageData(QStringLiteral("en"))->items().first().rootWidth());
    // The shown language is laid out last: the tree holds its entries.
    QCOMPARE(menu->menuData().nodes().first().item().label(), QStringLiteral("sample_menu 1"));
}

void TestDynMenuModule::layoutFollowsSizeAndFonts()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addMenu(canvas, QSize(400, 30), false,
                                     { node(QStringLiteral("Home")), node(QStringLiteral("About us")),
                                       node(QStringLiteral("Contact")) });
    TmsrlDataDynMenu *menu = menuOf(item);
    QCOMPARE(menu->languageData(QString())->indexVisibleTopMenu(), 2);
    // Narrower: the last entries go to the extension menu.
    WysiwygGeometry g = item->geometry();
    g.size = QSize(150, 30);
    item->setGeometry(g);
    const int visible = menu->languageData(QString())->indexVisibleTopMenu();
    QVERIFY(visible < 2);
    QVERIFY(menu->languageData(QString())->subExtWidth() > 20);
    // Larger text in the bar: taller rows.
    const int before = menu->menuGraphics().heightRootMenu;
    menu->menuGraphics().rootStyle().textStyle().setSize(24);
    static_cast<TmsrlModuleDynMenu *>(item->module())->relayout();
    QVERIFY(menu->menuGraphics().heightRootMenu > before);
}

void TestDynMenuModule::horizontalSeparators()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addMenu(canvas, QSize(400, 30), false,
                                     { node(QStringLiteral("Home")), node(QStringLiteral("About")),
                                       node(QStringLiteral("Contact")) });
    const QImage image = render(item);
    const QList<DynMenuItem> &items = menuOf(item)->languageData(QString())->items();
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        x += items.at(i).rootWidth() + 6;
        const QColor at = image.pixelColor(x, 15);
        if (i < 2)
            QCOMPARE(at, separatorRed);
        else
            QCOMPARE(at, menuBackground); // the last entry has none
        // Each label sits inside its cell.
        QVERIFY(hasInk(image, QRect(x - items.at(i).rootWidth() - 3, 2, items.at(i).rootWidth(), 26)));
    }
    QVERIFY(!hasInk(image, QRect(x + 2, 1, 400 - x - 4, 28)));
}

void TestDynMenuModule::noSeparatorForAnInvalidColour()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addMenu(canvas, QSize(400, 30), false,
                                     { node(QStringLiteral("Home")), node(QStringLiteral("About")) });
    menuOf(item)->menuGraphics().colorSeparator = TmsrlColor();
    QVERIFY(!menuOf(item)->menuGraphics().hasSeparator());
    const QImage image = render(item);
    const int x = menuOf(item)->languageData(QString())->items().first().rootWidth() + 6;
    QCOMPARE(image.pixelColor(x, 15), menuBackground);
}

void TestDynMenuModule::verticalArrowOnlyWhenEntriesOverflow()
{
    QVERIFY2(QFile::exists(TmsrlModuleDynMenu::arrowImagePath()), qPrintable(TmsrlModuleDynMenu::arrowImagePath()));
    const QImage arrow(TmsrlModuleDynMenu::arrowImagePath());
    QVERIFY(!arrow.isNull());
    const QList<DynMenuNode> roots = { node(QStringLiteral("One")), node(QStringLiteral("Two")),
                                       node(QStringLiteral("Three")), node(QStringLiteral("Four")) };
    CanvasFixture canvas;
    WysiwygComponent *tall = addMenu(canvas, QSize(120, 200), true, roots);
    const int row = menuOf(tall)->menuGraphics().heightRootMenu + 6;
    QCOMPARE(menuOf(tall)->languageData(QString())->indexVisibleTopMenu(), 3);
    const QRect arrowAreaTall((120 - arrow.width()) / 2, 199 - arrow.height() - 3, arrow.width(), arrow.height());
    QImage image = render(tall);
    QVERIFY(!hasInk(image, arrowAreaTall));
    // Rows separated by lines, the last row without one.
    QCOMPARE(image.pixelColor(60, row), separatorRed);
    QCOMPARE(image.pixelColor(60, 3 * row), separatorRed);
    QCOMPARE(image.pixelColor(60, 4 * row), menuBackground);

    // Two rows and the arrow's room: the arrow, centred at the bottom, and no third label.
    const int height = 2 * row + 20 + 2;
    WysiwygComponent *shortMenu = addMenu(canvas, QSize(120, height), true, roots);
    QCOMPARE(menuOf(shortMenu)->languageData(QString())->indexVisibleTopMenu(), 1);
    image = render(shortMenu);
    const QRect arrowArea((120 - arrow.width()) / 2, height - 1 - arrow.height() - 3, arrow.width(), arrow.height());
    QVERIFY(hasInk(image, arrowArea));
    QVERIFY(!hasInk(image, QRect(0, arrowArea.top(), arrowArea.left() - 1, arrow.height())));
    QVERIFY(!hasInk(image, QRect(arrowArea.right() + 2, arrowArea.top(), 120 - arrowArea.right() - 3, arrow.height())));
}

void TestDynMenuModule::horizontalNeverShowsTheArrow()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addMenu(canvas, QSize(140, 40), false,
                                     { node(QStringLiteral("Home")), node(QStringLiteral("Products")),
                                       node(QStringLiteral("Contact")) });
    const int visible = menuOf(item)->languageData(QString())->indexVisibleTopMenu();
    QVERIFY(visible < 2);
    const QImage image = render(item);
    int x = 0;
    const QList<DynMenuItem> &items = menuOf(item)->languageData(QString())->items();
    for (int i = 0; i <= visible; ++i)
        x += items.at(i).rootWidth() + 6;
    // Beyond the last shown entry (and its separator) the bar stays empty.
    QVERIFY(!hasInk(image, QRect(x + 2, 1, 140 - x - 4, 38)));
}

void TestDynMenuModule::cutLabelIsPainted()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addMenu(canvas, QSize(100, 200), true, { node(QString(40, QLatin1Char('W'))) });
    const DynMenuItem &record = menuOf(item)->languageData(QString())->items().first();
    QVERIFY(record.maxVisible() > 0);
    QVERIFY(record.maxVisible() < 40);
    const QImage image = render(item);
    // The cut label stays inside the bar's text margins.
    QVERIFY(hasInk(image, QRect(3, 1, 40, 20)));
    QVERIFY(!hasInk(image, QRect(97, 0, 3, 200)));
}

void TestDynMenuModule::minimumSize()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addMenu(canvas, QSize(200, 30), false, { node(QStringLiteral("Home")) });
    item->setGeometry(item->geometry()); // a data change
    QCOMPARE(item->minimumSize(), QSize(3, 3));
    QVERIFY(!item->module()->canRotate());
    QCOMPARE(item->module()->title(), QStringLiteral("DynMenu properties"));
}

QTEST_MAIN(TestDynMenuModule)
#include "test_dynmenu_module.moc"
