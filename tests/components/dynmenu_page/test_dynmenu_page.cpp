// A dynamic menu on a page saved and reopened through the page's own save:
// the page file reads with xmllint, the menu comes back whole, and the save's
// visits collect the labels' words and, for vector text, their glyphs.

#include "../dynmenu_support/DynMenuFixtures.h"

#include "TestTools.h"
#include "model/generation/GenerationStream.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace DynMenuFixtures;

class TestDynMenuPage : public QObject
{
    Q_OBJECT
private slots:
    void savedAndReopened();
};

void TestDynMenuPage::savedAndReopened()
{
    QTemporaryDir folder;
    WebProject project;
    project.context().setFolder(folder.path() + QLatin1Char('/'));
    project.languages().setLanguageCodes({ QStringLiteral("fr"), QStringLiteral("en") });
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("home.wpml")));
    auto owned = std::make_unique<TmsrlDataDynMenu>();
    TmsrlDataDynMenu *menu = owned.get();
    page->addComponent(std::move(owned));
    fill(*menu,
         { node(QStringLiteral("Products"), { node(QStringLiteral("Chairs")), node(QStringLiteral("Tables")) }),
           node(QStringLiteral("Contact")) },
         { QStringLiteral("fr"), QStringLiteral("en") });
    menu->languageData(QStringLiteral("fr"))->items()[0].setLabel(QStringLiteral("Produits d'été"));
    menu->menuGraphics().setVertical(true);
    menu->setTextVector(true);
    HyperLink link;
    link.setExternalUrl(QStringLiteral("https://example.org/contact?a=1&b=2"));
    menu->menuData().nodes()[1].linkData().setLink(link);
    page->setModified();
    QString error;
    QVERIFY2(page->save(&error), qPrintable(error));

    const QString path = page->filePath();
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    WebPageData back(&project, QStringLiteral("home.wpml"));
    QVERIFY2(back.load(QString(), &error), qPrintable(error));
    QCOMPARE(back.components().size(), 1);
    auto *reopened = dynamic_cast<TmsrlDataDynMenu *>(back.components().first());
    QVERIFY(reopened);
    QCOMPARE(reopened->toXml(QStringLiteral("dump")), menu->toXml(QStringLiteral("dump")));
    // The site reopened publishes the menu as it was published before.
    GenerationStream before(nullptr, QStringLiteral("home.html"));
    menu->writeHtml(&before, 1);
    GenerationStream after(nullptr, QStringLiteral("home.html"));
    reopened->writeHtml(&after, 1);
    QVERIFY(before.htmlBuffer().contains(QStringLiteral("left")));
    QCOMPARE(after.htmlBuffer(), before.htmlBuffer());
    QCOMPARE(after.loadScript(), before.loadScript());
    QVERIFY(reopened->menuGraphics().isVertical());
    QCOMPARE(reopened->menuData().nodes().at(1).linkData().link().url(), link.url());
    QCOMPARE(labels(reopened->languageData(QStringLiteral("fr"))),
             (QStringList{ "Produits d'été", "Chairs-fr", "Tables-fr", "Contact-fr" }));

    // The save's visits: words of three letters or more per language, and
    // the glyphs of the labels in both levels' fonts.
    const QStringList words = back.searchIndex().words(QStringLiteral("fr"));
    QVERIFY2(words.contains(QStringLiteral("produits:1")), qPrintable(words.join(QLatin1Char(' '))));
    QVERIFY(words.contains(QStringLiteral("été:1")));
    QVERIFY(back.searchIndex().words(QStringLiteral("en")).contains(QStringLiteral("chairs:1")));
    QDomDocument document;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(document.setContent(&file));
    // Both levels use Arial by default, bold: one family collects them all.
    const QDomElement item = document.documentElement()
                                 .firstChildElement(QStringLiteral("fonts_glyphs"))
                                 .firstChildElement(QStringLiteral("items"))
                                 .firstChildElement();
    QCOMPARE(item.firstChildElement(QStringLiteral("family")).attribute(QStringLiteral("val")), QStringLiteral("arial"));
    const QString glyphs = item.firstChildElement(QStringLiteral("glyphs")).attribute(QStringLiteral("val"));
    for (const QChar c : QStringLiteral("ChairsProduitdété"))
        QVERIFY2(glyphs.contains(c), qPrintable(glyphs));
}

QTEST_MAIN(TestDynMenuPage)
#include "test_dynmenu_page.moc"
