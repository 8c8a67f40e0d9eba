// A site in English and French built as a publication builds it: the build
// log names a language whose pages no page of another language links to (a
// visitor of the home page never meets them), and is silent once a language
// switch or a link to a page in that language leads there. What the log
// says holds after a later build that makes only the pages changed since.
#include "SiteFixture.h"

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "model/link/HyperLink.h"
#include "project/core/WebPageData.h"

#include <QtTest>

namespace {

const QString english = QStringLiteral("en");
const QString french = QStringLiteral("fr");

// A bar of one entry leading, on page 0, to a language or to page 1 in it.
std::unique_ptr<TmsrlDataDynMenu> linkBar(SiteFixture &site, int linkType, const QString &language)
{
    auto menu = std::make_unique<TmsrlDataDynMenu>();
    menu->geometry().pos = QPoint(20, 300);
    menu->geometry().size = QSize(300, 30);
    DynMenuNode node;
    node.setItem(DynMenuItem(QStringLiteral("Français")));
    HyperLink link;
    link.setType(linkType);
    link.setTargetLanguage(language);
    if (linkType == HyperLink::PageLink)
        link.setUrl(site.pageId(1));
    node.linkData().setLink(link);
    menu->menuData().addNode(node);
    for (const QString &code : {english, french}) {
        TmsrlLanguageDataDynMenu *entries = menu->languageData(code);
        entries->setItems({DynMenuItem(QStringLiteral("Français"))});
        menu->menuData().loadItems(entries);
        menu->menuData().computeLayout(menu->menuGraphics(), 300, 30, entries);
        menu->menuData().storeItems(entries);
    }
    return menu;
}

QStringList unlinkedTold(const BuildRun &run)
{
    return run.console.filter(QStringLiteral("No page links to the"));
}

} // namespace

class TestLanguageLinks : public QObject
{
    Q_OBJECT
private slots:
    void languageNoPageLinksToIsNamed_data();
    void languageNoPageLinksToIsNamed();
    void laterBuildsTellTheSame();
};

void TestLanguageLinks::languageNoPageLinksToIsNamed_data()
{
    QTest::addColumn<int>("linkType");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("named");
    QTest::newRow("no link to French") << int(HyperLink::NoLink) << QString() << true;
    QTest::newRow("a language switch to French") << int(HyperLink::LanguageLink) << french << false;
    QTest::newRow("a page link in French") << int(HyperLink::PageLink) << french << false;
    // From every English page, English only: the French pages stay apart.
    QTest::newRow("a page link in English") << int(HyperLink::PageLink) << english << true;
    QTest::newRow("a switch to English") << int(HyperLink::LanguageLink) << english << true;
}

void TestLanguageLinks::languageNoPageLinksToIsNamed()
{
    QFETCH(int, linkType);
    QFETCH(QString, language);
    QFETCH(bool, named);
    SiteFixture site({.multilingual = true, .pages = 2});
    if (linkType != HyperLink::NoLink) {
        site.page(0)->addComponent(linkBar(site, linkType, language));
        site.touchPage(0);
    }
    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QStringList told = unlinkedTold(run);
    if (named) {
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QLatin1String("French")), qPrintable(told.first()));
    } else {
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    }
    // The main language is the home page's: it is never named.
    QVERIFY2(run.console.filter(QStringLiteral("No page links to the English")).isEmpty(), qPrintable(told.join('\n')));
}

// A second build that makes only the page changed takes what the other
// pages link to from what the first build recorded of them.
void TestLanguageLinks::laterBuildsTellTheSame()
{
    SiteFixture site({.multilingual = true, .pages = 2});
    site.page(0)->addComponent(linkBar(site, HyperLink::LanguageLink, french));
    site.touchPage(0);
    QVERIFY(unlinkedTold(site.build()).isEmpty());

    site.touchPage(1);
    const BuildRun second = site.build();
    QVERIFY(second.built);
    QVERIFY2(unlinkedTold(second).isEmpty(), qPrintable(second.summary()));

    // The switch taken away: French is out of reach again.
    WebPageData *home = site.page(0);
    for (TmsrlDataGeneric *component : home->components())
        if (dynamic_cast<TmsrlDataDynMenu *>(component)) {
            home->takeComponent(component);
            break;
        }
    site.touchPage(0);
    const BuildRun third = site.build();
    QVERIFY(third.built);
    QCOMPARE(unlinkedTold(third).size(), 1);
}

QTEST_MAIN(TestLanguageLinks)
#include "test_language_links.moc"
