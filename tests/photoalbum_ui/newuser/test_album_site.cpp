// Two photo albums made through the album's own data classes on two pages of
// a two-language site (the site of every kind, whose home page has the
// search box), with pictures the test draws, per-language comments holding
// "'", line feeds, "<", "&" and a script, a layout of our own and slide
// shows; built by the program's site build, served by PHP on 127.0.0.1 and
// visited in headless Chromium as a visitor would. The same pages on the
// canvas are drawn beside the browser's pictures in
// tests/bin/album-site-shots/ ("canvas-<page>.png" beside "<page>.png").
#include "BrowserRun.h"
#include "EveryKindSite.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProjectSignals.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QUrl>
#include <QtTest>

using BrowserRun::Run;

namespace {

const char *const summerPage = "summer.wpml";
const char *const winterPage = "winter.wpml";

class QuietMainWindow : public QObject, public ProjectMainWindow
{
public:
    void onPageSaved(const QString &) override {}
    void displayWarning(const QString &, const QString &) override {}
};

// A picture of one colour with a white band whose height tells its number.
QString writePicture(const QString &folder, const QString &name, int number)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 53) % 360, 190, 210));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 40 * number, 640, 30), Qt::white);
    painter.end();
    image.save(folder + name, "JPG", 85);
    return name;
}

HyperLink pageLink(const QString &page)
{
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl(page);
    return link;
}

// JavaScript of a selector's text as a quoted literal.
QString js(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

class TestAlbumSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesLoadTheirPicturesWithoutErrors();
    void viewerPagesKeysSlideshowAndFullPage();
    void slideshowAtStartupAndScriptInComment();
    void searchFindsAlbumPictures_data();
    void searchFindsAlbumPictures();
    void canvasShowsTheSamePages();

private:
    QString url(const char *pageId, const QString &language = QStringLiteral("en")) const;
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }
    QString main(const QString &unid) const { return QStringLiteral("#photo-album-main-pv-id-") + unid; }
    // The file name of the picture a viewer shows, without its stamp.
    QString shownPicture(const QString &unid, const QString &within = QString()) const;

    std::unique_ptr<EveryKindSite> m_site;
    QString m_shots;
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
    QString m_summer; // album unids
    QString m_winter;
    QStringList m_summerNames;
    QStringList m_winterNames;
};

QString TestAlbumSite::url(const char *pageId, const QString &language) const
{
    const WebPageData *page = m_site->project.page(QString::fromLatin1(pageId), true);
    return page ? m_server->url(page->htmlFileName(language)) : QString();
}

QString TestAlbumSite::shownPicture(const QString &unid, const QString &within) const
{
    const QString scope = within.isEmpty() ? main(unid) : within;
    return "(function(){var i=document.querySelector(" + js(scope + " .pv-album-picture")
           + ");return i?decodeURIComponent(i.getAttribute('src').replace(/\\?.*/,'').replace(/^.*\\//,'')):'';})()";
}

void TestAlbumSite::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    m_site = std::make_unique<EveryKindSite>();
    QString error;
    QVERIFY2(m_site->makePages(&error), qPrintable(error));
    WebProject &project = m_site->project;
    // The search lists pictures only while image indexation is on.
    project.generalSettings().searchIndexation().setIndexImages(true);
    const QString images = project.context().imagesFolder();

    const auto addAlbumPage = [&project](const char *id) {
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QString::fromLatin1(id)));
        page->multilanguageSupport().setEnabled(true);
        page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
        return page;
    };
    const auto placeAlbum = [](WebPageData *page, const QRect &box) {
        auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
        TmsrlDataPhotoAlbum *album = owned.get();
        album->geometry().pos = box.topLeft();
        album->setSize(box.size());
        page->addComponent(std::move(owned));
        album->setPage(page);
        return album;
    };

    // Summer: eight pictures in a layout of our own (the preview on the
    // left, a column of large thumbnails on the right, paged by the band
    // under it), comments in both languages, a picture linking to the other
    // album's page.
    WebPageData *summer = addAlbumPage(summerPage);
    TmsrlDataPhotoAlbum *a = placeAlbum(summer, QRect(20, 130, 600, 420));
    for (int i = 1; i <= 8; ++i) {
        m_summerNames << writePicture(images, QStringLiteral("summer %1.jpg").arg(i), i);
        a->img_collection.addImage(m_summerNames.last());
    }
    PhotoAlbumLayoutSettings &custom = a->config;
    custom.conf_rect_img.fromString(QStringLiteral("x:0;y:0;lx:72%;ly:100%;align:3;"));
    custom.conf_rect_selector.fromString(QStringLiteral("x:0;y:0;lx:26%;ly:100%;align:5;"));
    custom.orientation_nav_buttons = 7;
    custom.thumbnail_size_is_percent = false;
    custom.thumbnail_size = 100;
    custom.selector_images_spacing = 10;
    a->default_diaporama_time = 1;
    a->img_collection[1].img_link = pageLink(QString::fromLatin1(winterPage));
    QList<PhotoAlbumImageTexts> en, fr;
    for (int i = 1; i <= 8; ++i) {
        en << PhotoAlbumImageTexts(QStringLiteral("Beach number %1").arg(i), QStringLiteral("Summer %1").arg(i));
        fr << PhotoAlbumImageTexts(QStringLiteral("Plage num\u00e9ro %1").arg(i), QStringLiteral("\u00c9t\u00e9 %1").arg(i));
    }
    en[2] = PhotoAlbumImageTexts(QStringLiteral("Tom's lighthouse\n<at dusk> & calm"), QStringLiteral("Lighthouse"));
    fr[2] = PhotoAlbumImageTexts(QStringLiteral("Le phare de Tom\nau cr\u00e9puscule"), QStringLiteral("Phare"));
    a->languageData(QStringLiteral("en"))->setImageTexts(en);
    a->languageData(QStringLiteral("fr"))->setImageTexts(fr);
    a->updateImageFormats(images);
    m_summer = a->unid();
    summer->setModified();
    QVERIFY2(summer->save(&error), qPrintable(error));

    // Winter: a ready-made layout, the slide show started with the page, a
    // picture whose name holds "&", and a comment that holds a script.
    WebPageData *winter = addAlbumPage(winterPage);
    TmsrlDataPhotoAlbum *b = placeAlbum(winter, QRect(20, 130, 520, 400));
    for (int i = 1; i <= 4; ++i) {
        m_winterNames << writePicture(images, i == 2 ? QStringLiteral("snow & ice.jpg") : QStringLiteral("winter %1.jpg").arg(i),
                                      i + 3);
        b->img_collection.addImage(m_winterNames.last());
    }
    QVERIFY(b->config.loadTemplate(QStringLiteral("0_config_top_00.xml")));
    b->design.b_diapo_at_startup = true;
    b->default_diaporama_time = 1;
    b->languageData(QStringLiteral("en"))
        ->setImageTexts({PhotoAlbumImageTexts(QStringLiteral("Frozen lake"), QString()),
                         PhotoAlbumImageTexts(QStringLiteral("A snowman <script>window.pvAlbumRan=1</script> here"),
                                              QStringLiteral("Snowman"))});
    b->languageData(QStringLiteral("fr"))
        ->setImageTexts({PhotoAlbumImageTexts(QStringLiteral("Lac gel\u00e9"), QString()),
                         PhotoAlbumImageTexts(QStringLiteral("Un bonhomme de neige"), QString())});
    b->updateImageFormats(images);
    m_winter = b->unid();
    winter->setModified();
    QVERIFY2(winter->save(&error), qPrintable(error));
    project.updateReferences(false);

    QStringList generated;
    QVERIFY2(m_site->build(RuntimeSite::PrivateSettings(), &generated, &error), qPrintable(error));
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/album-site-shots");
    QDir().mkpath(m_shots);
    m_server = std::make_unique<RuntimeSite::PhpServer>(m_site->output());
    QVERIFY(m_server->isRunning());
}

// Both album pages in both languages: every visible thumbnail and the
// preview loaded, the language's own definition and comment, each layout
// where it was put, and not one console error or warning.
void TestAlbumSite::pagesLoadTheirPicturesWithoutErrors()
{
    struct Visit
    {
        const char *page;
        QString language;
        QString unid;
        QString definition;
        QString comment;
    };
    const QList<Visit> visits{
        {summerPage, "en", m_summer, "photo-album-definition.js", "Beach number 1"},
        {summerPage, "fr", m_summer, "photo-album-definition_fr.js", QString::fromUtf8("Plage numéro 1")},
        {winterPage, "en", m_winter, "photo-album-definition.js", "Frozen lake"},
        {winterPage, "fr", m_winter, "photo-album-definition_fr.js", QString::fromUtf8("Lac gelé")},
    };
    QJsonArray steps;
    const int perVisit = 5;
    for (const Visit &v : visits) {
        const QString m = main(v.unid);
        const QString images = "Array.from(document.querySelectorAll(" + js(m + " .pv-album-cell img") + "))"
                               ".concat([document.querySelector(" + js(m + " .pv-album-picture") + ")])";
        const QString box = "(function(s){var r=document.querySelector(s).getBoundingClientRect();"
                            "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),Math.round(r.height)].join(',')})";
        steps.append(QJsonObject{{"goto", url(v.page, v.language)}});
        // The first thumbnails and the preview arrive; the slide show of the
        // winter album may already have moved on.
        steps.append(QJsonObject{{"waitFor", "document.querySelector(" + js(m + " .pv-album-cell") + ") && " + images
                                                 + ".every(function(i){return i && i.complete && i.naturalWidth>0})"},
                                 {"timeout", 10000}});
        steps.append(QJsonObject{
            {"eval", "JSON.stringify({cells:document.querySelectorAll(" + js(m + " .pv-album-cell") + ").length,"
                     "definitions:performance.getEntriesByType('resource').map(function(e){return e.name})"
                     ".filter(function(n){return n.indexOf('photo-album-definition')>=0})"
                     ".map(function(n){return n.replace(/^.*\\//,'').replace(/\\?.*/,'')}),"
                     "comments:[0,1].map(function(i){return PV_photoAlbum.albums['pv-id-" + v.unid + "'].pictures[i].commentLines.join(' ')}),"
                     "album:" + box + "(" + js(m) + "),selector:" + box + "(" + js(m + " .pv-album-selector") + "),"
                     "preview:" + box + "(" + js(m + " .pv-album-preview") + ")})"}});
        steps.append(QJsonObject{{"eval", "!!window.pvAlbumRan"}});
        steps.append(QJsonObject{{"screenshot", shot(QFileInfo(QUrl(url(v.page, v.language)).path()).baseName())}});
    }
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int k = 0; k < visits.size(); ++k) {
        const Visit &v = visits.at(k);
        const int at = k * perVisit;
        const QString where = QString::fromLatin1(v.page) + QLatin1Char(' ') + v.language;
        QVERIFY2(run.ok(at), qPrintable(where + ": " + run.error(at)));
        QVERIFY2(run.ok(at + 1), qPrintable(where + ": " + run.error(at + 1)));
        const QJsonObject o = QJsonDocument::fromJson(run.value(at + 2).toString().toUtf8()).object();
        QVERIFY2(o.value("cells").toInt() >= 1, qPrintable(where));
        QCOMPARE(o.value("definitions").toArray(), QJsonArray{v.definition});
        QVERIFY2(o.value("comments").toArray().at(0).toString().contains(v.comment),
                 qPrintable(where + ": " + run.value(at + 2).toString()));
        const auto rect = [&o](const char *name) {
            const QStringList n = o.value(QLatin1String(name)).toString().split(QLatin1Char(','));
            return QRect(n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt(), n.value(3).toInt());
        };
        const QRect album = rect("album"), selector = rect("selector"), preview = rect("preview");
        const QRect around = album.adjusted(-1, -1, 1, 1);
        QVERIFY2(around.contains(selector) && around.contains(preview), qPrintable(where + ": " + run.value(at + 2).toString()));
        if (v.unid == m_summer) {
            // Our own layout: the preview on the left, the thumbnails' column
            // on the right, a quarter of the album wide.
            QVERIFY2(preview.right() < selector.left() && selector.right() >= album.right() - 2,
                     qPrintable(where + ": " + run.value(at + 2).toString()));
            QVERIFY2(qAbs(selector.width() - album.width() * 26 / 100) <= 4, qPrintable(run.value(at + 2).toString()));
        } else {
            QVERIFY2(selector.bottom() < preview.top(), qPrintable(where + ": " + run.value(at + 2).toString()));
        }
        QCOMPARE(run.value(at + 3).toBool(), false);
    }
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestAlbumSite::viewerPagesKeysSlideshowAndFullPage()
{
    const QString m = main(m_summer);
    const QString cells = "Array.from(document.querySelectorAll(" + js(m + " .pv-album-cell img")
                          + ")).map(function(i){return decodeURIComponent(i.getAttribute('src').replace(/\\?.*/,'')"
                            ".replace(/^.*\\//,''))}).join('|')";
    const QString comment = "document.querySelector(" + js(m + " .pv-album-comment") + ")";
    const QString shown = shownPicture(m_summer);
    const QString layer = "#pv-album-fullpage-pv-id-" + m_summer;
    const Run run = BrowserRun::drive({
        QJsonObject{{"goto", url(summerPage)}},
        QJsonObject{{"waitFor", "document.querySelector(" + js(m + " .pv-album-cell") + ")"}},
        QJsonObject{{"eval", cells}},                                                         // 2
        QJsonObject{{"click", m + " .pv-album-next"}},
        QJsonObject{{"eval", cells}},                                                         // 4
        QJsonObject{{"click", m + " .pv-album-previous"}},
        QJsonObject{{"click", m + " .pv-album-cell:nth-child(3)"}},
        QJsonObject{{"eval", shown + "+'|'+" + comment + ".textContent+'|'+" + comment + ".querySelectorAll('br').length"}}, // 7
        QJsonObject{{"key", "ArrowRight"}},
        QJsonObject{{"eval", shown}},                                                         // 9
        QJsonObject{{"key", "ArrowLeft"}},
        QJsonObject{{"key", "ArrowLeft"}},
        QJsonObject{{"eval", shown}},                                                         // 12
        QJsonObject{{"click", m + " .pv-album-slideshow"}},
        QJsonObject{{"waitFor", shown + "==='summer 3.jpg'"}, {"timeout", 3000}},             // 14
        QJsonObject{{"click", m + " .pv-album-slideshow"}},
        QJsonObject{{"click", m + " .pv-album-fullpage"}},
        QJsonObject{{"waitFor", "document.querySelector(" + js(layer + " .pv-album-picture") + ")"}}, // 17
        QJsonObject{{"eval", "(function(){var l=document.querySelector(" + js(layer) + "),r=l.getBoundingClientRect();"
                             "return getComputedStyle(l).position+' '+(r.width===innerWidth&&r.height===innerHeight)+' '+"
                             "l.querySelectorAll('.pv-album-cell').length})()"}},               // 18
        QJsonObject{{"eval", shownPicture(m_summer, layer)}},                                  // 19
        QJsonObject{{"screenshot", shot("summer-fullpage")}},
        QJsonObject{{"key", "Escape"}},
        QJsonObject{{"eval", "!!document.querySelector(" + js(layer) + ")"}},                  // 22
        // The second picture links to the winter page.
        QJsonObject{{"click", m + " .pv-album-previous"}},
        QJsonObject{{"click", m + " .pv-album-cell:nth-child(2)"}},
        QJsonObject{{"eval", shown}},                                                         // 25
        QJsonObject{{"click", m + " .pv-album-picture"}},
        QJsonObject{{"sleep", 300}},
        QJsonObject{{"eval", "decodeURIComponent(location.pathname)"}},                        // 28
    });
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // A column of large cells: the first page holds fewer than eight, the
    // next page goes on where it stopped.
    const QStringList first = run.value(2).toString().split('|');
    const QStringList second = run.value(4).toString().split('|');
    QVERIFY2(first.size() >= 2 && first.size() < 8, qPrintable(run.value(2).toString()));
    QCOMPARE(first.first(), QStringLiteral("th_summer 1.jpg"));
    QCOMPARE(second.first(), QStringLiteral("th_summer %1.jpg").arg(first.size() + 1));
    // The third picture's comment: characters as they were typed (the
    // apostrophe in the site's typographic form), the line feed a break.
    QCOMPARE(run.value(7).toString(),
             QString::fromUtf8("summer 3.jpg|Tom\u2018s lighthouse<at dusk> & calm|1"));
    QCOMPARE(run.value(9).toString(), QStringLiteral("summer 4.jpg"));
    QCOMPARE(run.value(12).toString(), QStringLiteral("summer 2.jpg"));
    QVERIFY2(run.ok(14), qPrintable(run.error(14)));
    QVERIFY2(run.ok(17), qPrintable(run.error(17)));
    const QStringList full = run.value(18).toString().split(' ');
    QCOMPARE(full.value(0), QStringLiteral("fixed"));
    QCOMPARE(full.value(1), QStringLiteral("true"));
    QVERIFY(full.value(2).toInt() >= 1);
    QVERIFY2(run.value(19).toString().startsWith(QStringLiteral("summer ")), qPrintable(run.value(19).toString()));
    QCOMPARE(run.value(22).toBool(), false);
    QCOMPARE(run.value(25).toString(), QStringLiteral("summer 2.jpg"));
    const QString winterFile = m_site->project.page(QString::fromLatin1(winterPage), true)->htmlFileName("en");
    QVERIFY2(run.value(28).toString().endsWith(QLatin1Char('/') + winterFile), qPrintable(run.value(28).toString()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestAlbumSite::slideshowAtStartupAndScriptInComment()
{
    const QString m = main(m_winter);
    const QString shown = shownPicture(m_winter);
    const QString comment = "document.querySelector(" + js(m + " .pv-album-comment") + ")";
    // The slide show moves on every second: what the second picture shows
    // is read in the same moment it is seen.
    const Run run = BrowserRun::drive({
        QJsonObject{{"goto", url(winterPage)}},
        QJsonObject{{"waitFor", shown + "!==''"}},
        QJsonObject{{"waitFor", "(" + shown + "==='snow & ice.jpg')&&(window.pvSeen=" + comment + ".textContent+'|'+"
                                    + comment + ".children.length+'|'+!!window.pvAlbumRan)"},
                    {"timeout", 6000}},
        QJsonObject{{"eval", "window.pvSeen"}},
        QJsonObject{{"eval", "document.querySelectorAll(" + js(m + " .pv-album-cell img") + ")[1].title"}},
        QJsonObject{{"screenshot", shot("winter-slideshow")}},
    });
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    QVERIFY2(run.ok(2), qPrintable(run.error(2)));
    QCOMPARE(run.value(3).toString(), QStringLiteral("A snowman <script>window.pvAlbumRan=1</script> here|0|false"));
    QVERIFY2(run.value(4).toString().contains(QStringLiteral("Snowman")), qPrintable(run.value(4).toString()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestAlbumSite::searchFindsAlbumPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("summer");
    QTest::addColumn<int>("picture");
    QTest::newRow("comment word") << "en" << "lighthouse" << summerPage << true << 2;
    QTest::newRow("second language, accents left out") << "fr" << "crepuscule" << summerPage << true << 2;
    QTest::newRow("other album") << "en" << "snowman" << winterPage << false << 1;
}

// From the home page's search box: the album page with the picture's own
// entry, shown as a photo result.
void TestAlbumSite::searchFindsAlbumPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(QString, page);
    QFETCH(bool, summer);
    QFETCH(int, picture);
    const QString input = "#pv-id-" + m_site->searchId + "-search-input";
    const Run run = BrowserRun::drive(
        {QJsonObject{{"goto", url(EveryKindSite::homePage, language)}},
         QJsonObject{{"focus", input}},
         QJsonObject{{"type", query}},
         QJsonObject{{"key", "Enter"}},
         QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}},
         QJsonObject{{"eval", "Array.from(document.querySelectorAll('#pv-search-results li')).map(function(li){"
                              "var a=li.querySelector('a');return a.getAttribute('href')+' '+li.textContent}).join('\\n')"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    const QString file = m_site->project.page(page, true)->htmlFileName(language);
    const QString entry = file + QStringLiteral("?tmsrl_info=") + (summer ? m_summer : m_winter) + QLatin1Char('-')
                          + QString::number(picture);
    const QStringList results = run.value(5).toString().split('\n');
    const QStringList found = results.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(entry) + " "));
    QVERIFY2(found.size() == 1, qPrintable(entry + " in:\n" + results.join('\n')));
    QVERIFY2(found.first().contains(QStringLiteral("Photos results")), qPrintable(found.first()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The album pages on the editor's canvas, for looking at beside the
// browser's pictures.
void TestAlbumSite::canvasShowsTheSamePages()
{
    PhotoAlbumPreviewLoader::install();
    QuietMainWindow mainWindow;
    QWidget window;
    window.resize(1040, 700);
    auto *view = new WysiwygTamsorelView(&window);
    view->resize(1040, 700);
    QString language = QStringLiteral("en");
    view->init(&window);
    view->setCurrentLanguageSource(&language);
    connectWebProjectSignals(&m_site->project, &mainWindow, view);
    window.show();
    for (const char *page : {summerPage, winterPage}) {
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
            language = code;
            if (m_site->project.currentPageId() != QLatin1String(page))
                QVERIFY(m_site->project.openPage(QString::fromLatin1(page), false));
            view->reloadCurrentPage();
            QVERIFY(view->currentPage());
            // Pictures arrive from the loader's thread.
            QTest::qWait(1500);
            const QString name = QFileInfo(m_site->project.page(QString::fromLatin1(page), true)->htmlFileName(code)).baseName();
            QVERIFY(window.grab().save(shot("canvas-" + name)));
        }
    }
}

int runAlbumSiteTests(int argc, char **argv)
{
    TestAlbumSite test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_album_site.moc"
