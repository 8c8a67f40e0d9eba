// An album's pictures in the site's search index: their words point at the
// album and the picture, and each picture found gets an information entry
// with its name after the page title, type 2 and its published file; only
// while image indexation is on, and without adding language entries.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "generation/sitefiles/SearchIndexWriter.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QTemporaryDir>
#include <QtTest>

class TestAlbumSearch : public QObject
{
    Q_OBJECT
private slots:
    void pictureEntries_data();
    void pictureEntries();
};

void TestAlbumSearch::pictureEntries_data()
{
    QTest::addColumn<bool>("indexImages");
    QTest::addColumn<bool>("indexNames");
    QTest::newRow("images and names") << true << true;
    QTest::newRow("images only") << true << false;
    QTest::newRow("off") << false << false;
}

void TestAlbumSearch::pictureEntries()
{
    QFETCH(bool, indexImages);
    QFETCH(bool, indexNames);
    QTemporaryDir folder;
    WebProject project;
    project.context().setFolder(folder.path() + QLatin1Char('/'));
    project.languages().setLanguageCodes({ QStringLiteral("en"), QStringLiteral("fr") });
    project.languages().setMultilanguage(true);
    project.generalSettings().searchIndexation().setIndexImages(indexImages);
    project.generalSettings().searchIndexation().setIndexImageFileNames(indexNames);
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("home.wpml")));
    page->multilanguageSupport().setEnabled(true);
    auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
    TmsrlDataPhotoAlbum *album = owned.get();
    album->fromXml(QStringLiteral("<dump><unid val=\"k3\"/></dump>"), QStringLiteral("dump"));
    page->addComponent(std::move(owned));
    album->setPage(page);
    album->img_collection.addImage(QStringLiteral("harbour.jpg"));
    album->img_collection.addImage(QStringLiteral("bay.png"));
    album->languageData(QStringLiteral("en"))
        ->setImageTexts({ PhotoAlbumImageTexts(QStringLiteral("Boats"), QString()),
                          PhotoAlbumImageTexts(QStringLiteral("Sunset over the bay"), QStringLiteral("evening")) });
    ProjectVisitor publish(ProjectVisitor::PublishImages);
    album->visit(&publish);
    page->setModified();
    QString error;
    QVERIFY2(page->save(&error), qPrintable(error));

    const QString xml = SearchIndexWriter::xmlText(project);
    if (!indexImages) {
        QVERIFY2(!xml.contains(QStringLiteral("sunset")), qPrintable(xml));
        QVERIFY(!xml.contains(QStringLiteral("k3-1")));
        return;
    }
    // French has no captions of its own: its page shows the English ones,
    // and a French search finds them on it too.
    QVERIFY2(xml.contains(QStringLiteral("<i w=\"sunset\" r=\"home|en@k3-1:1,home|fr@k3-1:1\"/>")), qPrintable(xml));
    QCOMPARE(xml.contains(QStringLiteral("<i w=\"harbour\" r=\"home|all@k3-0:1\"/>")), indexNames);
    for (const QString language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        QString entry;
        for (const QString &line : xml.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("<i ref=\"home@k3-1\""))
                && line.contains(QStringLiteral("lng=\"%1\"").arg(language)))
                entry = line;
        }
        QVERIFY2(!entry.isEmpty(), qPrintable(language + QLatin1Char('\n') + xml));
        QVERIFY2(entry.contains(QStringLiteral("?tmsrl_info=k3-1\" type=\"2\" img=\"tmsrl_pa_home_p_k3/bay.png.jpg\" "
                                               "lng=\"%1\" title=\"bay.png\"")
                                    .arg(language)),
                 qPrintable(entry));
    }
    // The index reads the album without giving it new language entries.
    QVERIFY(!album->findLanguageData(QStringLiteral("fr")));
    QVERIFY(!album->findLanguageData(QStringLiteral("all")));
}

QTEST_MAIN(TestAlbumSearch)
#include "test_album_search.moc"
