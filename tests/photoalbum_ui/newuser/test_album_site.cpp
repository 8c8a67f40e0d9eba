// Two photo albums made through the album's own data classes on two pages of
// a two-language site (the site of every kind, whose home page has the
// search box), with pictures the test draws, per-language comments holding
// "'", line feeds, "<", "&" and a script, a layout of our own and slide
// shows; built by the program's site build, served by PHP on 127.0.0.1 and
// visited in headless Chromium as a visitor would. The same pages on the
// canvas are drawn beside the browser's pictures in
// tests/bin/album-site-shots/ ("canvas-<page>.png" beside "<page>.png").
// A third page holds an album of a 20000 x 20000 photograph, a picture too
// large to be read and a new album's full page; a fourth an album shown
// through a gallery plug-in.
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
#include <QImageReader>
#include <QUrl>
#include <QtTest>

#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

using BrowserRun::Run;

namespace {

// These ids name the pages inside the project. The browser needs the generated file name of a
// language instead, which url() looks up from the id.
const char *const summerPage = "summer.wpml";
const char *const winterPage = "winter.wpml";
const char *const giantPage = "giant.wpml";
const char *const pluginPage = "plugin.wpml";

// Both notices are dropped, so saving a page or a project warning cannot stop an unattended run
// with a window. canvasShowsTheSamePages() hands it to the project's signals.
class QuietMainWindow : public QObject, public ProjectMainWindow
{
public:
    void onPageSaved(const QString &) override {}
    void displayWarning(const QString &, const QString &) override {}
};

// A picture of one colour with a white band whose height tells its number.
QString writePicture(const QString &folder, const QString &name, int number)
{
    // The folder and the name are joined without a separator, so the folder must end in a slash.
    // The hue steps by 53 degrees and wraps at 360: number 7 gives 371, so hue 11. The band starts
    // at 40 * number, which for number 8 is row 320, still inside the 480 rows.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 53) % 360, 190, 210));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 40 * number, 640, 30), Qt::white);
    painter.end();
    image.save(folder + name, "JPG", 85);
    return name;
}

// A colour photograph of w x h pixels written row by row, so that the test
// never holds it in memory: a blue sky over green grass.
bool writeLargeJpeg(const QString &path, int w, int h)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    // The standard error manager ends the process on a fatal libjpeg error, so the return value
    // covers only the opening and the closing of the file.
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from the input colour space, so that is set first; the quality
    // comes after them because the defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 50, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row of each colour is enough, as every row of a half is alike. At w = 20000 each takes
    // 60000 bytes, where the whole picture would take 1.2 GB.
    QByteArray sky(w * 3, 0), grass(w * 3, 0);
    for (int x = 0; x < w; ++x) {
        sky[3 * x] = char(60), sky[3 * x + 1] = char(120), sky[3 * x + 2] = char(220);
        grass[3 * x] = char(40), grass[3 * x + 1] = char(160), grass[3 * x + 2] = char(60);
    }
    // jpeg_write_scanlines moves next_scanline on by itself, so the loop keeps no counter. With h
    // = 20000 rows 0 to 9999 are sky and the rest grass.
    while (int(info.next_scanline) < h) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>((int(info.next_scanline) < h / 2 ? sky : grass).data());
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing writes what the compressor still holds, so it has to come before fclose. The
    // result of fclose counts too, since buffered bytes may fail to reach the disk only then.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

// A grey RGB PNG of w x h pixels, deflated row by row.
bool writeLargePng(const QString &path, int w, int h)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Writes one PNG chunk. The length counts the data alone, while the checksum covers the four
    // letters of the type and the data; both are stored with the highest byte first. A length of
    // 13 becomes 0, 0, 0, 13.
    const auto chunk = [&file](const char *type, const QByteArray &data) {
        QByteArray head(4, 0);
        const quint32 n = quint32(data.size());
        head[0] = char(n >> 24), head[1] = char(n >> 16), head[2] = char(n >> 8), head[3] = char(n);
        const QByteArray body = QByteArray(type, 4) + data;
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size())));
        QByteArray tail(4, 0);
        tail[0] = char(crc >> 24), tail[1] = char(crc >> 16), tail[2] = char(crc >> 8), tail[3] = char(crc);
        file.write(head + body + tail);
    };
    file.write("\x89PNG\r\n\x1a\n", 8);
    // The last three bytes stay zero: the standard compression, the standard filtering and no
    // interlacing.
    QByteArray header(13, 0);
    header[0] = char(w >> 24), header[1] = char(w >> 16), header[2] = char(w >> 8), header[3] = char(w);
    header[4] = char(h >> 24), header[5] = char(h >> 16), header[6] = char(h >> 8), header[7] = char(h);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    chunk("IHDR", header);
    // The braces clear the structure, which makes zlib use its own allocator; deflateInit reads
    // those fields.
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    // Each PNG row begins with one filter byte, so a row of 12000 pixels takes 36001 bytes. The
    // same buffer is fed h times.
    QByteArray row(1 + 3 * w, char(128));
    row[0] = 0; // no filter
    QByteArray out(1 << 16, 0);
    // The loop runs once more than there are rows. The extra turn, y == h, brings no input and
    // asks deflate to finish, which pushes out the data it still holds and closes the stream.
    for (int y = 0; y <= h; ++y) {
        const bool last = y == h;
        z.next_in = last ? nullptr : reinterpret_cast<Bytef *>(row.data());
        z.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer means that more may be waiting, so deflate is called again until it
        // leaves room. Most rows may yield nothing yet, and the test on made keeps empty IDAT
        // chunks out of the file.
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            const int made = int(out.size()) - int(z.avail_out);
            if (made > 0)
                chunk("IDAT", out.left(made));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IEND", QByteArray());
    return file.error() == QFileDevice::NoError;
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
    // JSON can only be relied on here for a whole array, so the text is wrapped in one and the
    // brackets are cut off again: ["a"] becomes "a". Quotes, backslashes and line feeds inside the
    // text come out escaped.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

// initTestCase() builds the site once and the other tests only visit it, each in a browser run of
// its own that starts with a page load. They depend on the pictures, texts and layouts set there,
// so a change in one album usually means changing the values expected here. If initTestCase()
// fails, Qt runs none of the others.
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
    void largePicturesArePublishedOrNamed();
    void fullPageClosesWithoutAKeyboard();
    void pluginAlbumShowsItsPictures();
    void canvasShowsTheSamePages();

private:
    // Gives an empty string for an id the project does not know. Needs the server, so it can be
    // used only after initTestCase() has started it.
    QString url(const char *pageId, const QString &language = QStringLiteral("en")) const;
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }
    // A CSS selector for the album's viewer in the page. The tests put it before class names to
    // stay inside one album.
    QString main(const QString &unid) const { return QStringLiteral("#photo-album-main-pv-id-") + unid; }
    // The file name of the picture a viewer shows, without its stamp.
    QString shownPicture(const QString &unid, const QString &within = QString()) const;

    // Members are destroyed in reverse order, so the server, declared below, goes before the site
    // whose output folder it serves.
    std::unique_ptr<EveryKindSite> m_site;
    QString m_shots;
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
    QString m_summer; // album unids
    QString m_winter;
    QString m_giant;
    // Folder of the giant album's files, relative to the site's output folder.
    QString m_giantFolder;
    // Sides asked for by the giant album's first picture, taken from the data classes so that the
    // test on the published files carries no sizes of its own.
    int m_thumbnailSide = 0;
    int m_largeSide = 0;
    QString m_plugin;
    // File names in album order. The list counts from 0 and the names from 1, so at(1) is "summer
    // 2.jpg".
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
    // By default the album's viewer in the page is searched; a test passes the full page layer to
    // read the picture shown there instead.
    const QString scope = within.isEmpty() ? main(unid) : within;
    // The result is a JavaScript expression, not a statement, so callers can join it to a
    // comparison. The query is cut first, then the folders, and decoding comes last so that an
    // encoded "?" or "/" in a name is not taken for a separator: "x/summer%203.jpg?5" gives
    // "summer 3.jpg". Without a picture it gives an empty string, which lets a wait go on.
    return "(function(){var i=document.querySelector(" + js(scope + " .pv-album-picture")
           + ");return i?decodeURIComponent(i.getAttribute('src').replace(/\\?.*/,'').replace(/^.*\\//,'')):'';})()";
}

// Each page goes through the same order: add the page, place the album, add pictures, set layout
// and texts, update the image formats, save. The references, the build and the server follow once
// all four pages are saved, because the server shows what the build has written.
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

    // The project takes ownership of the page and the pointer returned is only borrowed. Several
    // languages are switched on here, without which the French visits would have no page of their
    // own to open.
    const auto addAlbumPage = [&project](const char *id) {
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QString::fromLatin1(id)));
        page->multilanguageSupport().setEnabled(true);
        page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
        return page;
    };
    const auto placeAlbum = [](WebPageData *page, const QRect &box) {
        auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
        // The plain pointer is taken before the move, since owned is empty afterwards. The page
        // owns the album from addComponent on, and the pointer returned stays usable for the
        // set-up that follows.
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
        // The names hold a space, so the published addresses need encoding and the tests have to
        // decode them before comparing.
        m_summerNames << writePicture(images, QStringLiteral("summer %1.jpg").arg(i), i);
        a->img_collection.addImage(m_summerNames.last());
    }
    PhotoAlbumLayoutSettings &custom = a->config;
    // Of the 600 pixels of width the preview takes 72 %, which is 432, and the thumbnails 26 %,
    // which is 156. The 12 pixels left between them are the gap that the layout test relies on.
    custom.conf_rect_img.fromString(QStringLiteral("x:0;y:0;lx:72%;ly:100%;align:3;"));
    custom.conf_rect_selector.fromString(QStringLiteral("x:0;y:0;lx:26%;ly:100%;align:5;"));
    custom.orientation_nav_buttons = 7;
    // The size is a fixed 100 and not a share of the box. Eight thumbnails of that size would need
    // 800 in a column 420 high, so they cannot all be seen at once and the paging test has a
    // second page to go to.
    custom.thumbnail_size_is_percent = false;
    custom.thumbnail_size = 100;
    custom.selector_images_spacing = 10;
    // One second for each picture keeps the waits for the slide show short; the timeout of 3000 ms
    // in the viewer test is chosen against it.
    a->default_diaporama_time = 1;
    // Index 1 is "summer 2.jpg". The winter page does not exist yet at this point; the link holds
    // only its id.
    a->img_collection[1].img_link = pageLink(QString::fromLatin1(winterPage));
    // Texts belong to pictures by position, so both lists need the order in which the pictures
    // were added.
    QList<PhotoAlbumImageTexts> en, fr;
    for (int i = 1; i <= 8; ++i) {
        en << PhotoAlbumImageTexts(QStringLiteral("Beach number %1").arg(i), QStringLiteral("Summer %1").arg(i));
        fr << PhotoAlbumImageTexts(QStringLiteral("Plage num\u00e9ro %1").arg(i), QStringLiteral("\u00c9t\u00e9 %1").arg(i));
    }
    // Replaces the third entry of each list with the hard cases. The English text carries the
    // apostrophe, line feed, "<" and "&" that the viewer test reads back; "crépuscule" in the
    // French one is what the search must find when it is typed without its accent.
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
        // Only the second file name has the "&". The slide show and search tests count on that
        // place in the order, index 1.
        m_winterNames << writePicture(images, i == 2 ? QStringLiteral("snow & ice.jpg") : QStringLiteral("winter %1.jpg").arg(i),
                                      i + 3);
        b->img_collection.addImage(m_winterNames.last());
    }
    // This layout puts the thumbnails above the preview, which
    // pagesLoadTheirPicturesWithoutErrors() checks for the winter album.
    QVERIFY(b->config.loadTemplate(QStringLiteral("0_config_top_00.xml")));
    b->design.b_diapo_at_startup = true;
    b->default_diaporama_time = 1;
    // Two texts are given for four pictures, so the last two have none. Should the script in the
    // second comment ever run, it leaves window.pvAlbumRan behind, and two tests look for that.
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
    // Giant: a photograph of 20000 x 20000 pixels (1.6 GB once decoded), a
    // 3:2 picture whose square thumbnail must stay square, a PNG too large
    // to be decoded at all; a new album's layouts (its full page shows the
    // picture only).
    WebPageData *giant = addAlbumPage(giantPage);
    TmsrlDataPhotoAlbum *g = placeAlbum(giant, QRect(20, 130, 400, 320));
    QVERIFY(writeLargeJpeg(images + QStringLiteral("giant.jpg"), 20000, 20000));
    // At 900 x 600 a thumbnail that only kept the proportions would be 3:2, so a square one shows
    // that the shape is enforced.
    QImage wide(900, 600, QImage::Format_RGB32);
    wide.fill(QColor(200, 90, 40));
    QVERIFY(wide.save(images + QStringLiteral("wide.jpg"), "JPG", 90));
    // 12000 x 12000 pixels at four bytes each come to 576 MB. A JPEG can be decoded at a reduced
    // size, but a PNG has to be decoded in full first.
    QVERIFY(writeLargePng(images + QStringLiteral("huge.png"), 12000, 12000));
    // The unreadable picture stands between the two others on purpose of the test: leaving it out
    // must not disturb the one after it. "giant.jpg" has to stay first, as the sides are read from
    // index 0 below.
    for (const char *name : {"giant.jpg", "huge.png", "wide.jpg"})
        g->img_collection.addImage(QString::fromLatin1(name));
    QVERIFY(g->config.loadTemplate(QStringLiteral("config_top_00.xml")));
    QVERIFY(g->config_fullpage.loadTemplate(QStringLiteral("config_preview_only.xml")));
    // Checks a default: nothing here has switched on the separate full page layout, yet the full
    // page test needs it.
    QVERIFY(g->design.b_has_fullpage_config);
    g->updateImageFormats(images);
    m_giant = g->unid();
    m_giantFolder = g->albumFolder();
    m_thumbnailSide = g->img_collection.at(0).ref_img_thumb.transformation().size().width();
    // The thumbnails are square, so the width alone serves as their side. The lower limit makes
    // sure that the later comparison is made with a size worth testing.
    QVERIFY(m_thumbnailSide >= 120);
    m_largeSide = g->img_collection.at(0).ref_img.transformation().size().width();
    giant->setModified();
    QVERIFY2(giant->save(&error), qPrintable(error));

    // Plug-in: Simple Viewer picked, a movie named, shown in the page.
    WebPageData *pluginPageData = addAlbumPage(pluginPage);
    TmsrlDataPhotoAlbum *p = placeAlbum(pluginPageData, QRect(20, 130, 480, 360));
    // Takes "summer 2.jpg" to "summer 4.jpg", which the summer album has already written to the
    // images folder; this block therefore has to come after that one.
    for (int i = 1; i <= 3; ++i)
        p->img_collection.addImage(m_summerNames.at(i));
    QVERIFY(p->config.loadTemplate(QStringLiteral("config_top_00.xml")));
    p->plugin.plugin_gallery_type = PhotoAlbumPluginSettings::simpleViewerType();
    p->plugin.plugin_gallery_swf.setExternalUrl(QStringLiteral("https://example.org/viewer.swf"));
    // Shown in the page and not full screen, so that the album's pictures can be looked for in the
    // page itself.
    p->plugin.plugin_gallery_open_in_fullscreen = false;
    QVERIFY(p->hasLiveContent());
    p->refreshPluginFiles();
    p->updateImageFormats(images);
    m_plugin = p->unid();
    pluginPageData->setModified();
    QVERIFY2(pluginPageData->save(&error), qPrintable(error));
    // Comes after all the pages are saved. The summer page was saved with a link to the winter
    // page before that page had been added.
    project.updateReferences(false);

    QStringList generated;
    QVERIFY2(m_site->build(RuntimeSite::PrivateSettings(), &generated, &error), qPrintable(error));
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/album-site-shots");
    QDir().mkpath(m_shots);
    // Started only after the build, on the folder the build has filled. url() works from here on.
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
    // The number of steps added for each visit, used again to find the results. Visit 2 begins at
    // step 10: load 10, wait 11, facts 12, script check 13, picture 14. A step added to the loop
    // needs this number raised and the offsets below checked.
    const int perVisit = 5;
    for (const Visit &v : visits) {
        const QString m = main(v.unid);
        // The preview is added to the thumbnails as the last element. If it is not there yet the
        // element is null, and the "i &&" in the wait below turns that into "not ready" instead of
        // an error.
        const QString images = "Array.from(document.querySelectorAll(" + js(m + " .pv-album-cell img") + "))"
                               ".concat([document.querySelector(" + js(m + " .pv-album-picture") + ")])";
        // A JavaScript function giving "left,top,width,height" in whole pixels, which rect() takes
        // apart again.
        const QString box = "(function(s){var r=document.querySelector(s).getBoundingClientRect();"
                            "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),Math.round(r.height)].join(',')})";
        steps.append(QJsonObject{{"goto", url(v.page, v.language)}});
        // The first thumbnails and the preview arrive; the slide show of the
        // winter album may already have moved on.
        steps.append(QJsonObject{{"waitFor", "document.querySelector(" + js(m + " .pv-album-cell") + ") && " + images
                                                 + ".every(function(i){return i && i.complete && i.naturalWidth>0})"},
                                 {"timeout", 10000}});
        // All facts are collected in one evaluation and come back as one JSON string, so they
        // describe the same moment. The comments are read from the album's data and not from the
        // page, because the winter slide show may already show another picture.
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
        // Exactly one definition may be loaded. A French page that also fetched the English file
        // would give two entries and fail here.
        QCOMPARE(o.value("definitions").toArray(), QJsonArray{v.definition});
        QVERIFY2(o.value("comments").toArray().at(0).toString().contains(v.comment),
                 qPrintable(where + ": " + run.value(at + 2).toString()));
        const auto rect = [&o](const char *name) {
            const QStringList n = o.value(QLatin1String(name)).toString().split(QLatin1Char(','));
            return QRect(n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt(), n.value(3).toInt());
        };
        const QRect album = rect("album"), selector = rect("selector"), preview = rect("preview");
        // Left edge and width are rounded separately, so a box that fits exactly can seem to stick
        // out by one pixel; the album is widened by one on each side to allow for it.
        const QRect around = album.adjusted(-1, -1, 1, 1);
        QVERIFY2(around.contains(selector) && around.contains(preview), qPrintable(where + ": " + run.value(at + 2).toString()));
        if (v.unid == m_summer) {
            // Our own layout: the preview on the left, the thumbnails' column
            // on the right, a quarter of the album wide.
            QVERIFY2(preview.right() < selector.left() && selector.right() >= album.right() - 2,
                     qPrintable(where + ": " + run.value(at + 2).toString()));
            // For an album 600 wide the column should be 156, and 152 to 160 is accepted.
            QVERIFY2(qAbs(selector.width() - album.width() * 26 / 100) <= 4, qPrintable(run.value(at + 2).toString()));
        } else {
            QVERIFY2(selector.bottom() < preview.top(), qPrintable(where + ": " + run.value(at + 2).toString()));
        }
        QCOMPARE(run.value(at + 3).toBool(), false);
    }
    // Gathered over the whole run, so a message from any of the four visits fails the test,
    // warnings included.
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestAlbumSite::viewerPagesKeysSlideshowAndFullPage()
{
    const QString m = main(m_summer);
    // A JavaScript expression listing the thumbnails on the current page of the selector, such as
    // "th_summer 1.jpg|th_summer 2.jpg". It is evaluated before and after paging.
    const QString cells = "Array.from(document.querySelectorAll(" + js(m + " .pv-album-cell img")
                          + ")).map(function(i){return decodeURIComponent(i.getAttribute('src').replace(/\\?.*/,'')"
                            ".replace(/^.*\\//,''))}).join('|')";
    const QString comment = "document.querySelector(" + js(m + " .pv-album-comment") + ")";
    const QString shown = shownPicture(m_summer);
    const QString layer = "#pv-album-fullpage-pv-id-" + m_summer;
    // The steps share one page, and each starts from the state the one before has left. Results
    // are fetched by position, which the numbers at the side give, so a step put in between shifts
    // all the later ones. The previous button is pressed before a cell is picked by number, since
    // nth-child counts within the page shown.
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
    // Fewer than eight proves that there is something to page. With three cells on the first page,
    // the second must begin with "th_summer 4.jpg", so no picture is skipped or repeated.
    QVERIFY2(first.size() >= 2 && first.size() < 8, qPrintable(run.value(2).toString()));
    QCOMPARE(first.first(), QStringLiteral("th_summer 1.jpg"));
    QCOMPARE(second.first(), QStringLiteral("th_summer %1.jpg").arg(first.size() + 1));
    // The third picture's comment: characters as they were typed (the
    // apostrophe in the site's typographic form), the line feed a break.
    QCOMPARE(run.value(7).toString(),
             QString::fromUtf8("summer 3.jpg|Tom\u2018s lighthouse<at dusk> & calm|1"));
    // From the third picture one step right leads to the fourth, and two steps left from there
    // lead to the second.
    QCOMPARE(run.value(9).toString(), QStringLiteral("summer 4.jpg"));
    QCOMPARE(run.value(12).toString(), QStringLiteral("summer 2.jpg"));
    // The slide show started on the second picture, so the third has to appear within the timeout.
    QVERIFY2(run.ok(14), qPrintable(run.error(14)));
    QVERIFY2(run.ok(17), qPrintable(run.error(17)));
    // The value has three parts, for example "fixed true 3": how the layer is placed, whether it
    // covers the whole window, and how many thumbnails it holds.
    const QStringList full = run.value(18).toString().split(' ');
    QCOMPARE(full.value(0), QStringLiteral("fixed"));
    QCOMPARE(full.value(1), QStringLiteral("true"));
    QVERIFY(full.value(2).toInt() >= 1);
    // Only the start of the name is checked. The slide show may move on between the moment "summer
    // 3.jpg" is seen and the click that stops it.
    QVERIFY2(run.value(19).toString().startsWith(QStringLiteral("summer ")), qPrintable(run.value(19).toString()));
    QCOMPARE(run.value(22).toBool(), false);
    QCOMPARE(run.value(25).toString(), QStringLiteral("summer 2.jpg"));
    // A click on the picture with the link must end on the winter page in the language of the page
    // it came from, here English.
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
    // The tags appear as text, the comment has no child elements and the script has not run.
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
    // Counted from 0, as in the address of a result: 2 is the third picture.
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("heading"); // in the page's language
    QTest::newRow("comment word") << "en" << "lighthouse" << summerPage << true << 2 << "Photos results";
    QTest::newRow("second language, accents left out")
        << "fr" << "crepuscule" << summerPage << true << 2 << QString::fromUtf8("Résultats dans les photos");
    QTest::newRow("other album") << "en" << "snowman" << winterPage << false << 1 << "Photos results";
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
    QFETCH(QString, heading);
    // The search box is made by the site of every kind, which keeps its id.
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
    // The address a result must have, ending in the album's id and the picture's index. This leads
    // to the one picture and not just to its page.
    const QString entry = file + QStringLiteral("?tmsrl_info=") + (summer ? m_summer : m_winter) + QLatin1Char('-')
                          + QString::number(picture);
    const QStringList results = run.value(5).toString().split('\n');
    // The address is escaped because "." and "?" have a meaning in a pattern. The space at the
    // end, put between address and text by the script above, closes the number: an entry ending in
    // 1 does not match one ending in 12.
    const QStringList found = results.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(entry) + " "));
    // Exactly one result is asked for, so a picture listed twice fails as well as one not found.
    QVERIFY2(found.size() == 1, qPrintable(entry + " in:\n" + results.join('\n')));
    QVERIFY2(found.first().contains(heading), qPrintable(found.first()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The 20000 x 20000 photograph is published, its copies decoded at the
// size they need; the picture that cannot be read is neither published nor
// listed, and the build's log names it; square thumbnails are squares of
// the full side.
void TestAlbumSite::largePicturesArePublishedOrNamed()
{
    const QString folder = m_site->output() + m_giantFolder;
    // size() asks for the dimensions without decoding the picture.
    const QSize giantThumb = QImageReader(folder + QStringLiteral("th_giant.jpg")).size();
    const QSize giantLarge = QImageReader(folder + QStringLiteral("giant.jpg")).size();
    const int side = m_thumbnailSide;
    QCOMPARE(giantThumb, QSize(side, side));
    // The photograph is square, so its copy must be too. Its side may be smaller than the one
    // asked for, but not larger, and not below 100.
    QVERIFY2(giantLarge.isValid() && giantLarge.width() == giantLarge.height() && giantLarge.width() >= 100
                 && giantLarge.width() <= m_largeSide,
             qPrintable(QStringLiteral("%1 x %2").arg(giantLarge.width()).arg(giantLarge.height())));
    QCOMPARE(QImageReader(folder + QStringLiteral("th_wide.jpg")).size(), giantThumb);
    // A published copy of the PNG would carry ".jpg" after its full name; neither the large copy
    // nor the thumbnail may exist.
    QVERIFY(!QFile::exists(folder + QStringLiteral("huge.png.jpg")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("th_huge.png.jpg")));
    const QStringList refused = m_site->buildLog.filter(QStringLiteral("not published"));
    // One line and no more may speak of a picture left out, and it has to name this one.
    QVERIFY2(refused.size() == 1 && refused.first().contains(QStringLiteral("\"huge.png\"")), qPrintable(refused.join('\n')));
    const QRegularExpression failed(QStringLiteral("error building|could not"), QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(m_site->buildLog.filter(failed).isEmpty(), qPrintable(m_site->buildLog.join('\n')));

    const QString m = main(m_giant);
    // "every" is true for an empty list, so the wait also asks for two thumbnails; without that it
    // could end before the viewer has been drawn.
    const Run run = BrowserRun::drive({
        QJsonObject{{"goto", url(giantPage)}},
        QJsonObject{{"waitFor", "Array.from(document.querySelectorAll(" + js(m + " .pv-album-cell img, " + m + " .pv-album-picture")
                                    + ")).every(function(i){return i.complete&&i.naturalWidth>0})&&document.querySelectorAll("
                                    + js(m + " .pv-album-cell img") + ").length===2"},
                    {"timeout", 10000}},
        QJsonObject{{"eval", "PV_photoAlbum.albums['pv-id-" + m_giant + "'].pictures.map(function(p){return p.fn}).join('|')"}},
        QJsonObject{{"screenshot", shot("giant")}},
    });
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // The picture left out is missing from the viewer's list too, and the other two keep their
    // order.
    QCOMPARE(run.value(2).toString(), QStringLiteral("giant.jpg|wide.jpg"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// A new album's full page shows the picture only: it closes with its own
// control and with a click on the backdrop, as on a phone.
void TestAlbumSite::fullPageClosesWithoutAKeyboard()
{
    const QString m = main(m_giant);
    const QString layer = "#pv-album-fullpage-pv-id-" + m_giant;
    // Gives the layer's element or null, so the same expression serves as a wait and, with "!!"
    // before it, as a yes or no.
    const QString open = "document.querySelector(" + js(layer) + ")";
    const QString picture = "document.querySelector(" + js(layer + " .pv-album-picture") + ")";
    // The picture is clicked by script and the layer looked at in the same evaluation, so nothing
    // comes between them. For the backdrop the event is sent to the layer itself, which makes the
    // layer and not the picture its target. The layer is opened a second time because the close
    // control has removed it by then.
    const Run run = BrowserRun::drive({
        QJsonObject{{"goto", url(giantPage)}},
        QJsonObject{{"waitFor", "document.querySelector(" + js(m + " .pv-album-fullpage") + ")"}},
        QJsonObject{{"click", m + " .pv-album-fullpage"}},
        QJsonObject{{"waitFor", picture + "&&" + picture + ".complete&&" + picture + ".naturalWidth>0"}, {"timeout", 10000}},
        QJsonObject{{"screenshot", shot("giant-fullpage")}},
        QJsonObject{{"eval", picture + ".click();!!" + open}},                                       // 5
        QJsonObject{{"click", layer + " .pv-album-close"}},
        QJsonObject{{"eval", "!!" + open}},                                                          // 7
        QJsonObject{{"click", m + " .pv-album-fullpage"}},
        QJsonObject{{"waitFor", open}},
        QJsonObject{{"eval", open + ".dispatchEvent(new MouseEvent('click',{bubbles:true}));!!" + open}}, // 10
    });
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(3), qPrintable(run.error(3)));
    // A click on the picture itself leaves the page open.
    QCOMPARE(run.value(5).toBool(), true);
    QVERIFY2(run.ok(6), qPrintable(run.error(6)));
    QCOMPARE(run.value(7).toBool(), false);
    // Shows that the layer was open again; otherwise its absence in the next check would prove
    // nothing about the backdrop.
    QVERIFY2(run.ok(9), qPrintable(run.error(9)));
    QCOMPARE(run.value(10).toBool(), false);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The album whose gallery plug-in is shown in the page: its pictures in
// the album's own viewer where the plug-in's movie would be, no link to a
// movie no browser plays.
void TestAlbumSite::pluginAlbumShowsItsPictures()
{
    const QString host = "#flash-comp-" + m_plugin;
    // Three thumbnails and the preview make the four pictures the wait asks for. They come in
    // document order, thumbnails first.
    const QString pictures = "Array.from(document.querySelectorAll(" + js(host + " .pv-album-cell img, " + host + " .pv-album-picture") + "))";
    const Run run = BrowserRun::drive({
        QJsonObject{{"goto", url(pluginPage)}},
        QJsonObject{{"waitFor", pictures + ".length===4&&" + pictures + ".every(function(i){return i.complete&&i.naturalWidth>0})"},
                    {"timeout", 10000}},
        QJsonObject{{"eval", "document.querySelectorAll(" + js(host + " a") + ").length+'|'+" + pictures
                                 + ".map(function(i){return decodeURIComponent(i.getAttribute('src').replace(/\\?.*/,'').replace(/^.*\\//,''))}).join('|')"}},
        QJsonObject{{"screenshot", shot("plugin-album")}},
    });
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // The leading 0 is the number of links inside the plug-in's place. Then come the thumbnails of
    // "summer 2.jpg" to "summer 4.jpg" and the first of these as the preview.
    QCOMPARE(run.value(2).toString(), "0|th_" + m_summerNames.at(1) + "|th_" + m_summerNames.at(2) + "|th_"
                                           + m_summerNames.at(3) + "|" + m_summerNames.at(1));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The album pages on the editor's canvas, for looking at beside the
// browser's pictures.
void TestAlbumSite::canvasShowsTheSamePages()
{
    // Installed before the view exists, so that the loader is in place when the first page is
    // drawn.
    PhotoAlbumPreviewLoader::install();
    QuietMainWindow mainWindow;
    QWidget window;
    window.resize(1040, 700);
    // The window is the parent and deletes the view, so there is no delete here.
    auto *view = new WysiwygTamsorelView(&window);
    view->resize(1040, 700);
    QString language = QStringLiteral("en");
    view->init(&window);
    // The view is given the address of the variable, so the loop below changes the language by
    // assigning to it.
    view->setCurrentLanguageSource(&language);
    connectWebProjectSignals(&m_site->project, &mainWindow, view);
    window.show();
    for (const char *page : {summerPage, winterPage}) {
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
            language = code;
            // For the second language the page is already open, and only the reload that follows
            // is needed to draw it anew.
            if (m_site->project.currentPageId() != QLatin1String(page))
                QVERIFY(m_site->project.openPage(QString::fromLatin1(page), false));
            view->reloadCurrentPage();
            QVERIFY(view->currentPage());
            // Pictures arrive from the loader's thread.
            QTest::qWait(1500);
            // The same base name as in the browser's picture of that page and language, so the two
            // files can be paired.
            const QString name = QFileInfo(m_site->project.page(QString::fromLatin1(page), true)->htmlFileName(code)).baseName();
            QVERIFY(window.grab().save(shot("canvas-" + name)));
        }
    }
}

// The caller must have created the application object, as the canvas test opens widgets. The
// result is 0 when no test has failed.
int runAlbumSiteTests(int argc, char **argv)
{
    TestAlbumSite test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_album_site.moc"
