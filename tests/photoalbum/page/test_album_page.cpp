// An album in two languages saved and reopened through the page's own save:
// the page file reads with xmllint, the album comes back whole with texts
// holding apostrophes, line feeds, "<" and "&", and the save's visits index
// the pictures' words.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "model/collect/SearchWords.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "TestTools.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

// Builds a project in a temporary folder, fills an album on its page with values that are hard to
// store, saves the page and loads the file into a second page object. The two albums are compared
// first as whole XML dumps, then value by value against literals. The steps depend on each other:
// the file must be saved before it is linted or loaded, and a failed check ends the test there.
class TestAlbumPage : public QObject
{
    Q_OBJECT
private slots:
    void savedAndReopened();
};

void TestAlbumPage::savedAndReopened()
{
    QTemporaryDir folder;
    WebProject project;
    // QTemporaryDir::path() has no trailing separator, so one is added to make it a folder prefix.
    project.context().setFolder(folder.path() + QLatin1Char('/'));
    project.languages().setLanguageCodes({ QStringLiteral("fr"), QStringLiteral("en") });
    project.generalSettings().searchIndexation().setIndexImages(true);
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("home.wpml")));
    auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
    // Ownership moves to the page on the next line; this plain pointer keeps the album reachable
    // for the edits and the comparison.
    TmsrlDataPhotoAlbum *album = owned.get();
    page->addComponent(std::move(owned));
    album->img_collection.addImage(QStringLiteral("beach.JPEG"));
    album->img_collection.addImage(QStringLiteral("sunset & sea.png"));
    album->img_collection[1].rotate(90);
    album->img_collection[1].img_link.setExternalUrl(QStringLiteral("https://example.org/?a=1&b=2"));
    // Texts go with pictures by position: entry 0 belongs to beach.JPEG, entry 1 to the sunset
    // picture, whose French tool-tip stays empty.
    album->languageData(QStringLiteral("fr"))
        ->setImageTexts({ PhotoAlbumImageTexts(QStringLiteral("L'été <chaud>\n& sec"), QStringLiteral("plage")),
                          PhotoAlbumImageTexts(QStringLiteral("Coucher du soleil"), QString()) });
    album->languageData(QStringLiteral("en"))
        ->setImageTexts({ PhotoAlbumImageTexts(QStringLiteral("Sunset over the bay"), QStringLiteral("it's <b>")) });
    album->config.conf_rect_img.fromString(QStringLiteral("x:-10;y:5;lx:33.3333%;ly:50%(100|400);align:8;"));
    album->design.comment_font_family = QStringLiteral("Times New Roman");
    album->design.random_diaporama_startup = true;
    album->plugin.plugin_gallery_type = PhotoAlbumPluginSettings::tiltViewerType();
    album->plugin.plugin_gallery_swfobject_vars.append(FlashVariable(QStringLiteral("a&b"), QStringLiteral("\"q\"")));
    album->images_max_resolution = -1;
    album->refreshDefinition();
    page->setModified();
    QString error;
    QVERIFY2(page->save(&error), qPrintable(error));

    REQUIRE_TOOL(QStringLiteral("xmllint"));
    const TestTools::RunResult lint =
        TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), page->filePath() });
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    // A separate page object under the same name, so what it holds comes from load() and not from
    // the album edited above.
    WebPageData back(&project, QStringLiteral("home.wpml"));
    QVERIFY2(back.load(QString(), &error), qPrintable(error));
    QCOMPARE(back.components().size(), 1);
    auto *reopened = dynamic_cast<TmsrlDataPhotoAlbum *>(back.components().first());
    QVERIFY(reopened);
    // Equal dumps can't reveal a value that toXml() leaves out on both sides, hence the literal
    // checks that follow.
    QCOMPARE(reopened->toXml(QStringLiteral("dump")), album->toXml(QStringLiteral("dump")));
    QCOMPARE(reopened->findLanguageData(QStringLiteral("fr"))->imageTextsAt(0).description(),
             QStringLiteral("L'été <chaud>\n& sec"));
    QCOMPARE(reopened->findLanguageData(QStringLiteral("en"))->imageTextsAt(0).tooltip(), QStringLiteral("it's <b>"));
    // The rotate(90) made before saving reads back as 270, which is -90 brought into 0..359.
    QCOMPARE(reopened->img_collection.at(1).rotation(), 270);
    QCOMPARE(reopened->config.conf_rect_img.toString(),
             QStringLiteral("x:-10;y:5;lx:33.3333%;ly:50%(100|400);align:8;"));
    QVERIFY(reopened->design.random_diaporama_startup);
    QCOMPARE(reopened->images_max_resolution, -1);
    QCOMPARE(reopened->plugin.plugin_gallery_swfobject_vars.at(0).value, QStringLiteral("\"q\""));

    // The save's visit: description and tool-tip words per language, marked
    // with the album and the picture's position.
    const QStringList en = back.searchIndex().words(QStringLiteral("en"));
    // With a unid of 42 the entry sought is "sunset@42-0:1": the word in lower case, then album
    // and position. Position 0 ties it to the English description, since the file named sunset is
    // at position 1.
    const QString where = QLatin1Char('@') + album->unid() + QStringLiteral("-0");
    QVERIFY2(en.contains(QStringLiteral("sunset") + where + QStringLiteral(":1")), qPrintable(en.join(' ')));
    QVERIFY(en.contains(QStringLiteral("bay") + where + QStringLiteral(":1")));
    const QStringList fr = back.searchIndex().words(QStringLiteral("fr"));
    QVERIFY2(fr.contains(QStringLiteral("soleil@") + album->unid() + QStringLiteral("-1:1")),
             qPrintable(fr.join(' ')));
}

QTEST_MAIN(TestAlbumPage)
#include "test_album_page.moc"
