// What an album writes at a build: its definition script (run by node and
// compared as JSON), the gallery plug-in's embedding script (run by node
// against a recording SWFObject) and gallery XML (xmllint), its element and
// loading call in the page's HTML, its page-data record, and which picture
// files it queues.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "generation/build/ImageJob.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/collect/GlyphCollector.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "TestTools.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks an album's build output by setting up a small site in temporary folders, letting the
// album write through a generation stream, and reading back the stream buffers, image jobs and
// files. Site owns the project and its folders; Build points into it, so a Build has to be
// declared after its Site and go first. Tests mostly adjust the album, then create a Build, then
// call one writer. Scripts go through node as well as text comparison; a failing run only logs a
// warning here, and output that is not JSON turns into an empty object or array, which the
// callers' comparisons then meet.
QByteArray nodeRun(const char *harness, const QByteArray &input)
{
    const TestTools::RunResult r = TestTools::run(
        QStringLiteral("node"), { QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/") + QLatin1String(harness) }, input);
    if (r.exitCode != 0)
        qWarning() << r.err;
    return r.out;
}

// Id and script travel as one JSON object, so quotes, backslashes and line breaks in the script
// reach the harness unchanged. The tests read the result under "layout" and "def".
QJsonObject evaluateDefinition(const QString &id, const QString &script)
{
    const QJsonObject input{ { "id", id }, { "script", script } };
    return QJsonDocument::fromJson(nodeRun("run_definition.js", QJsonDocument(input).toJson())).object();
}

// The script is sent as plain text, so it must be bare JavaScript without tags. The tests expect
// one array element for each SWFObject the script creates.
QJsonArray evaluateEmbed(const QString &script)
{
    return QJsonDocument::fromJson(nodeRun("run_embed.js", script.toUtf8())).array();
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// No format is passed, so QImage takes it from the suffix: "a.png" becomes a PNG, "c.jpg" a JPEG.
// The folder must exist already.
bool savePicture(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path);
}

// A two-language site with an album of three pictures on "index.wpml"; the
// second picture's file is missing, the third is turned a quarter.
struct Site
{
    // Sources and output are kept apart. Both folders are declared before the project and so are
    // removed after it is destroyed.
    QTemporaryDir dir;
    QTemporaryDir out;
    WebProject project;
    WebPageData *page = nullptr;
    // Not owned here: the page owns the album, as the project owns the page.
    TmsrlDataPhotoAlbum *album = nullptr;

    Site()
    {
        project.context().setFolder(dir.path() + QLatin1Char('/'));
        project.languages().setLanguageCodes({ QStringLiteral("en"), QStringLiteral("fr") });
        // QImage::save makes no folders, so this has to come before the pictures are saved.
        QDir().mkpath(project.context().imagesFolder());
        savePicture(project.context().imagesFolder() + "a.png", QSize(40, 30));
        savePicture(project.context().imagesFolder() + "c.jpg", QSize(20, 10));
        page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("index.wpml")));
        auto owned = std::make_unique<TmsrlDataPhotoAlbum>();
        album = owned.get();
        // Loading a fixed id makes the names in the output predictable: "pv-id-k3",
        // "flash-comp-k3" and the folder "tmsrl_pa_index_p_k3" all end in it.
        album->fromXml(QStringLiteral("<dump><unid val=\"k3\"/></dump>"), QStringLiteral("dump"));
        page->addComponent(std::move(owned));
        album->setPage(page);
        album->geometry().pos = QPoint(10, 20);
        album->setSize(QSize(400, 300));
        // No file was saved for "b.png", which gives the tests their missing picture at index 1.
        for (const char *name : { "a.png", "b.png", "c.jpg" })
            album->img_collection.addImage(QString::fromLatin1(name));
        album->img_collection[2].rotate(-90);
        // Link and texts carry what output formats treat specially: ampersand, both kinds of
        // quotes, backslash, line break, double blank and a closing script tag.
        album->img_collection[0].img_link.setExternalUrl(QStringLiteral("https://example.org/x?a=1&b=\"2\""));
        // Texts are set for English only, one entry per picture in the order the pictures were
        // added.
        album->languageData(QStringLiteral("en"))
            ->setImageTexts({ PhotoAlbumImageTexts(QStringLiteral("it's a\nb  c </script><script>x()"),
                                                   QStringLiteral("tip \\ \"q\"")),
                              PhotoAlbumImageTexts(QStringLiteral("second"), QString()),
                              PhotoAlbumImageTexts(QStringLiteral("third"), QStringLiteral("t3")) });
        // Runs once pictures, rotation and texts are in place. A test that replaces pictures later
        // and needs publication names for them has to visit again, as
        // unsafeNamesAreKeptButNotBuilt does.
        album->updateImageFormats(project.context().imagesFolder());
        ProjectVisitor publish(ProjectVisitor::PublishImages);
        album->visit(&publish);
    }
};

struct Build
{
    // The declaration order matters: members are initialized in this order, the context from the
    // generation and the stream from the context.
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    Build(Site &site, const QString &language = QStringLiteral("en"))
        : generation(&site.project, site.out.path() + QLatin1Char('/'), false)
        , context(&generation)
        , stream(&context, QStringLiteral("index.wpml"))
    {
        // The language argument sets both stream languages, while messages stay English whatever
        // the build's language.
        stream.setLanguages(language, language);
        stream.setMessageLanguage(QStringLiteral("en"));
    }
};

} // namespace

// QtTest runs initTestCase first and then the slots in the order declared here. Apart from the
// thumbnail test, which needs no project, each test makes its own Site, so changes to an album do
// not reach the next test.
class TestAlbumOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void definitionScript();
    void definitionVariants();
    void languageFileNames_data();
    void languageFileNames();
    void embedScript();
    void galleryXml();
    void pluginFilesWrittenAtomically();
    void pageHtml();
    void pageData();
    void queuedFiles_data();
    void queuedFiles();
    void unsafeNamesAreKeptButNotBuilt();
    void thumbnailsAreSquaresOfTheFullSide_data();
    void thumbnailsAreSquaresOfTheFullSide();
    void commentGlyphs();
};

void TestAlbumOutput::initTestCase()
{
    // node evaluates the definition and embedding scripts; xmllint is used by galleryXml.
    REQUIRE_TOOL(QStringLiteral("node"));
    REQUIRE_TOOL(QStringLiteral("xmllint"));
}

// The script is checked in two ways: its raw text at the start, at one joint and at the end, where
// exact punctuation counts, and its values after node has evaluated it, where layout no longer
// matters.
void TestAlbumOutput::definitionScript()
{
    Site site;
    Build build(site);
    const QString script = PhotoAlbumDefinitionFile::content(&build.stream, *site.album);
    QVERIFY(script.startsWith(QStringLiteral("pv_global_photo_album[\"pv-id-k3\"].layout = {selector:{rect:{x:'0',y:'0',lx:'90%',ly:'30%',align:1},\n")));
    QVERIFY(script.contains(QStringLiteral("diaporama:{time:3,\nstartup:false,\nrandom:false}\n}\n")));
    QVERIFY(script.endsWith(QStringLiteral("}\n];")));
    const QJsonObject album = evaluateDefinition(QStringLiteral("pv-id-k3"), script);
    const QJsonObject layout = album.value("layout").toObject();
    QCOMPARE(layout.value("selector").toObject().value("rect").toObject(),
             QJsonObject({ { "x", "0" }, { "y", "0" }, { "lx", "90%" }, { "ly", "30%" }, { "align", 1 } }));
    QCOMPARE(layout.value("selector").toObject().value("th_size").toObject(),
             QJsonObject({ { "size", 90 }, { "percent", true } }));
    QVERIFY(!layout.value("selector").toObject().value("bg_col").toString().isEmpty());
    QCOMPARE(layout.value("preview").toObject().value("border_size").toInt(), 3);
    QCOMPARE(layout.value("has_full_page_config").toBool(), true);
    QVERIFY(layout.contains("selector_fullpage"));
    QCOMPARE(layout.value("max_img_resolution").toInt(), 800);
    // No gallery plug-in is chosen in Site, so there is no full-screen page to point to.
    QCOMPARE(layout.value("plugin_fullscreen_url").toString(), QString());
    QCOMPARE(layout.value("diaporama").toObject(),
             QJsonObject({ { "time", 3 }, { "startup", false }, { "random", false } }));

    // The missing picture is left out; the third keeps its own texts and has
    // its sides exchanged.
    const QJsonArray pictures = album.value("def").toArray();
    QCOMPARE(pictures.size(), 2);
    const QJsonObject first = pictures.at(0).toObject();
    // A PNG source is published under a JPEG name by adding the suffix, "a.png" to "a.png.jpg";
    // "c.jpg" below keeps its name. Large picture and thumbnail share the entry's file name here.
    QCOMPARE(first.value("fn").toString(), QStringLiteral("a.png.jpg"));
    QCOMPARE(first.value("th").toString(), QStringLiteral("a.png.jpg"));
    QCOMPARE(first.value("size").toObject(), QJsonObject({ { "w", 40 }, { "h", 30 } }));
    // Traced from "it's a\nb  c </script>...": the apostrophe becomes &lsquo;, the line break
    // <br>, the second of two blanks &nbsp;, and angle brackets numeric references. The text
    // therefore holds no literal closing tag that could end a script element.
    QCOMPARE(first.value("comment").toString(),
             QStringLiteral("it&lsquo;s a<br>b &nbsp;c &#60;/script&#62;&#60;script&#62;x()"));
    // The backslash comes back single after evaluation, so the script must have escaped it; the
    // double quotes are numeric references instead.
    QCOMPARE(first.value("tooltip").toString(), QStringLiteral("tip \\ &#34;q&#34;"));
    QCOMPARE(first.value("url").toString(), site.album->imageAt(0).img_link.htmlUrl(&build.stream, &site.project));
    QCOMPARE(first.value("mod").toString(), site.album->imageAt(0).ref_img.synchroModification());
    const QJsonObject third = pictures.at(1).toObject();
    QCOMPARE(third.value("fn").toString(), QStringLiteral("c.jpg"));
    // The file is 20 x 10 and turned by -90 degrees, so the entry gives 10 x 20.
    QCOMPARE(third.value("size").toObject(), QJsonObject({ { "w", 10 }, { "h", 20 } }));
    QCOMPARE(third.value("comment").toString(), QStringLiteral("third"));

    // No entry is made for a language the album lacks.
    Build french(site, QStringLiteral("de"));
    // This stream's language is "de", which is neither of the site's two codes.
    const QJsonObject german = evaluateDefinition(QStringLiteral("pv-id-k3"),
                                                  PhotoAlbumDefinitionFile::content(&french.stream, *site.album));
    // The entry is still written, with an empty comment; the English text is not used in its
    // place.
    QCOMPARE(german.value("def").toArray().at(0).toObject().value("comment").toString(), QString());
    QVERIFY(!site.album->findLanguageData(QStringLiteral("de")));
}

// A zone that is switched off is written as false, while a switched-off full-page configuration
// leaves its entries out altogether. Both forms have to keep the commas between entries valid.
void TestAlbumOutput::definitionVariants()
{
    Site site;
    site.album->config_fullpage.has_zone_selector = false;
    site.album->config.has_zone_preview = false;
    site.album->design.enabled_diaporama = false;
    // With no pictures the list has to close as "[]" on the same line, which the endsWith check
    // below pins.
    site.album->img_collection.clear();
    Build build(site);
    const QString script = PhotoAlbumDefinitionFile::content(&build.stream, *site.album);
    QVERIFY(script.contains(QStringLiteral("selector_fullpage:false\n,preview_fullpage:")));
    QVERIFY(script.contains(QStringLiteral(",preview:false\n,")));
    QVERIFY(script.contains(QStringLiteral("diaporama:false\n}\n")));
    QVERIFY(script.endsWith(QStringLiteral(".def = [];")));
    const QJsonObject album = evaluateDefinition(QStringLiteral("pv-id-k3"), script);
    QCOMPARE(album.value("layout").toObject().value("selector_fullpage"), QJsonValue(false));
    QCOMPARE(album.value("def").toArray().size(), 0);

    // The same Build serves again: content returns the script as a string and reads the album's
    // present settings at each call.
    site.album->design.b_has_fullpage_config = false;
    const QString without = PhotoAlbumDefinitionFile::content(&build.stream, *site.album);
    QVERIFY(!without.contains(QStringLiteral("selector_fullpage")));
    // A non-empty object shows that the script still evaluates after the full-page entries have
    // dropped out.
    QVERIFY(!evaluateDefinition(QStringLiteral("pv-id-k3"), without).isEmpty());
}

void TestAlbumOutput::languageFileNames_data()
{
    QTest::addColumn<QString>("publication");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    // The language goes before the first dot of the file name, not the last: "plugin-gallery.xml"
    // gives "plugin-gallery_en.xml", and "a.b.xml" below gives "a_fr.b.xml".
    QTest::newRow("in a folder") << "tmsrl_pa_index_p_7cq2x1/plugin-gallery.xml" << "en"
                                 << "tmsrl_pa_index_p_7cq2x1/plugin-gallery_en.xml";
    // An empty language adds no underscore and leaves the name as it was.
    QTest::newRow("no language") << "f/plugin-gallery.html" << "" << "f/plugin-gallery.html";
    // A name without a folder gets "./" in front.
    QTest::newRow("no folder") << "plugin-gallery.xml" << "fr" << "./plugin-gallery_fr.xml";
    QTest::newRow("double suffix") << "f/a.b.xml" << "fr" << "f/a_fr.b.xml";
}

void TestAlbumOutput::languageFileNames()
{
    QFETCH(QString, publication);
    QFETCH(QString, language);
    Site site;
    Build build(site, language);
    ResourceReference reference;
    reference.setSynchroPublication(publication);
    QTEST(PhotoAlbumPluginSettings::languageFileUrl(&build.stream, reference), "expected");
}

void TestAlbumOutput::embedScript()
{
    Site site;
    PhotoAlbumPluginSettings &plugin = site.album->plugin;
    plugin.plugin_gallery_type = PhotoAlbumPluginSettings::tiltViewerType();
    plugin.plugin_gallery_swf.setExternalUrl(QStringLiteral("https://example.org/TiltViewer.swf"));
    plugin.plugin_gallery_open_in_fullscreen = false;
    // Four cases in one list: "a" twice with different values, a capital "B" to show the order, a
    // value full of markup, and maxJPGSize, which the album sets itself.
    for (const auto &pair : QList<QPair<QString, QString>>{ { "a", "1" },
                                                            { "B", "x\"y\\z</script>" },
                                                            { "maxJPGSize", "500" },
                                                            { "a", "2" } })
        plugin.plugin_gallery_swfobject_vars.append(FlashVariable(pair.first, pair.second));
    site.album->images_max_resolution = 1024;
    // Done after the plug-in settings are complete and before the markup is written, as the xmlURL
    // variable expected below names the gallery file.
    site.album->refreshPluginFiles();
    Build build(site);
    const QString markup = plugin.embedMarkup(&build.stream, *site.album);
    QVERIFY(markup.startsWith(QStringLiteral("<div style='width:100%;height:100%' id='flash-comp-k3'></div>\n"
                                             "<script type=\"text/javascript\">\n<!--\nvar so = new SWFObject(\"")));
    QVERIFY(markup.endsWith(QStringLiteral("so.write(\"flash-comp-k3\");\n-->\n</script>\n")));
    // The album's value takes the place of the listed one; it is not added as a second variable.
    QCOMPARE(markup.count(QStringLiteral("maxJPGSize")), 1);
    QVERIFY(!markup.mid(10).contains(QStringLiteral("</script><")));

    // Cuts from "var so" up to the closing HTML comment mark, so that node gets the JavaScript
    // without the div, the script tags and the comment marks.
    const int open = markup.indexOf(QStringLiteral("var so"));
    const QString script = markup.mid(open, markup.indexOf(QStringLiteral("-->")) - open);
    const QJsonArray made = evaluateEmbed(script);
    QCOMPARE(made.size(), 1);
    const QJsonObject record = made.at(0).toObject();
    QCOMPARE(record.value("movie").toString(), QStringLiteral("https://example.org/TiltViewer.swf"));
    QCOMPARE(record.value("w").toString(), QStringLiteral("100%"));
    QCOMPARE(record.value("version").toString(), QStringLiteral("8"));
    QCOMPARE(record.value("target").toString(), QStringLiteral("flash-comp-k3"));
    // Names come in character-code order, capitals before small letters, so "B" precedes "a". Of
    // a=1 and a=2 the later one stays, and the listed maxJPGSize of 500 gives way to
    // images_max_resolution, 1024.
    const QJsonArray expected{ QJsonArray{ "B", "x&#34;y\\z&#60;/script&#62;" },
                               QJsonArray{ "a", "2" },
                               QJsonArray{ "maxJPGSize", "1024" },
                               QJsonArray{ "useFlickr", "false" },
                               QJsonArray{ "useReloadButton", "false" },
                               QJsonArray{ "xmlURL", site.album->albumFolder() + "plugin-gallery_en.xml" } };
    QCOMPARE(record.value("variables").toArray(), expected);
    QCOMPARE(record.value("params").toArray(), QJsonArray({ QJsonArray{ "wmode", "transparent" } }));

    // Full screen: the page lies in the album folder, the movie one level up.
    plugin.plugin_gallery_type = PhotoAlbumPluginSettings::simpleViewerType();
    // embedScript returns the bare JavaScript, so unlike the markup above it goes to node uncut.
    const QJsonObject full = evaluateEmbed(plugin.embedScript(&build.stream, *site.album, true,
                                                              QStringLiteral("flashcontent"), {}))
                                 .at(0)
                                 .toObject();
    QCOMPARE(full.value("movie").toString(), QStringLiteral("../https://example.org/TiltViewer.swf"));
    // The gallery file lies in the same folder as the full-screen page, so its name stands without
    // the album folder. The variable's name also differs between the viewers: xmlURL above,
    // xmlDataPath here.
    QVERIFY(full.value("variables").toArray().contains(QJsonArray{ "xmlDataPath", "plugin-gallery_en.xml" }));
    // The wmode parameter belongs to embedding in the page; the full-screen script sets none.
    QCOMPARE(full.value("params").toArray().size(), 0);

    // A stream that does not write embeds nothing.
    build.stream.setEnabled(false);
    QCOMPARE(plugin.embedMarkup(&build.stream, *site.album), QString());
}

void TestAlbumOutput::galleryXml()
{
    Site site;
    PhotoAlbumPluginSettings &plugin = site.album->plugin;
    plugin.plugin_gallery_swf.setExternalUrl(QStringLiteral("https://example.org/v.swf"));
    // Differs from the gallery's own enableRightClickOpen in the first letter's case only. XML
    // names are case-sensitive, so a plain comparison would let both attributes through.
    plugin.plugin_gallery_xml_vars.append(FlashVariable(QStringLiteral("EnableRightClickOpen"), QStringLiteral("x")));
    plugin.plugin_gallery_xml_vars.append(FlashVariable(QStringLiteral("title"), QStringLiteral("A & \"B\" <c>")));
    // A blank, a quote and an equals sign cannot stand in an attribute name; the file has to stay
    // well-formed even so, which xmllint checks.
    plugin.plugin_gallery_xml_vars.append(FlashVariable(QStringLiteral("bad name\"=x"), QStringLiteral("1")));
    // Gives the first picture a published name with an ampersand, so that escaping is tested for
    // file names as well as texts.
    site.album->img_collection[0].imageReference().setSynchroPublication(site.album->albumFolder() + "a&b.jpg");
    Build build(site);
    const QString folder = site.out.path() + QLatin1Char('/');
    // Two viewers, each in full screen and in the page, make four files, with the type and mode in
    // their names so that none overwrites another.
    for (const QString &type : { PhotoAlbumPluginSettings::simpleViewerType(), PhotoAlbumPluginSettings::tiltViewerType() }) {
        for (const bool fullscreen : { true, false }) {
            plugin.plugin_gallery_type = type;
            plugin.plugin_gallery_open_in_fullscreen = fullscreen;
            const QString path = folder + type + (fullscreen ? "-full.xml" : "-page.xml");
            QVERIFY(plugin.writeGalleryXml(path, &build.stream, *site.album));
            const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
            QVERIFY2(lint.exitCode == 0, lint.err.constData());
            QDomDocument document;
            QVERIFY(document.setContent(readText(path)));
            const QDomElement root = document.documentElement();
            // In full screen the viewer's page lies in the album folder and bare names are enough;
            // embedded in the site's page, names need the folder in front.
            const QString prefix = fullscreen ? QString() : site.album->albumFolder();
            if (type == PhotoAlbumPluginSettings::simpleViewerType()) {
                QCOMPARE(root.tagName(), QStringLiteral("simpleviewergallery"));
                QCOMPARE(root.attribute("EnableRightClickOpen"), QStringLiteral("x"));
                // The listed variable replaces the default despite the different case, and its own
                // spelling is the one written.
                QVERIFY(!root.hasAttribute("enableRightClickOpen"));
                QCOMPARE(root.attribute("title"), QStringLiteral("A & \"B\" <c>"));
                // Unlike the other viewer's picture names, this path always contains the album
                // folder; full screen first goes up one level to reach it.
                QCOMPARE(root.attribute("imagePath"), (fullscreen ? "../" : "") + site.album->albumFolder());
                // The path ends in the thumbnail prefix, not in a slash: put before the file name
                // "a&b.jpg" it gives "th_a&b.jpg" in the album folder.
                QCOMPARE(root.attribute("thumbPath"), (fullscreen ? "../" : "") + site.album->albumFolder() + "th_");
                const QDomElement image = root.firstChildElement("image");
                QCOMPARE(image.firstChildElement("filename").text(), QStringLiteral("a&b.jpg"));
                // The caption is the stored text, line break and double blank included, and not
                // the HTML form used in the definition script. Escaping is for XML only and is
                // undone by the parser.
                QCOMPARE(image.firstChildElement("caption").text(), QStringLiteral("it's a\nb  c </script><script>x()"));
                // The picture whose file is missing is listed here too, so there are three images
                // where the definition script has two entries.
                QCOMPARE(root.elementsByTagName("image").size(), 3);
            } else {
                QCOMPARE(root.tagName(), QStringLiteral("tiltviewergallery"));
                const QDomElement photo = root.firstChildElement("photos").firstChildElement("photo");
                QCOMPARE(photo.attribute("imageurl"), prefix + "a&b.jpg");
                // The link is asked for in its Flash rendering, not through htmlUrl as in the
                // definition script.
                QCOMPARE(photo.attribute("linkurl"),
                         site.album->imageAt(0).img_link.urlForPage(&build.stream, nullptr, HyperLink::FlashRendering));
                QCOMPARE(photo.firstChildElement("description").text(), QStringLiteral("it's a\nb  c </script><script>x()"));
            }
        }
    }
}

void TestAlbumOutput::pluginFilesWrittenAtomically()
{
    Site site;
    PhotoAlbumPluginSettings &plugin = site.album->plugin;
    plugin.plugin_gallery_type = PhotoAlbumPluginSettings::simpleViewerType();
    plugin.plugin_gallery_swf.setExternalUrl(QStringLiteral("https://example.org/v.swf"));
    site.album->refreshPluginFiles();
    Build build(site);
    const QString gallery = site.album->albumFolder() + "plugin-gallery_en.xml";
    const QString page = site.album->albumFolder() + "plugin-gallery_en.html";
    // The page's place is taken by a folder: it cannot be written.
    QVERIFY(QDir().mkpath(build.generation.outputPath(page) + "/blocker"));
    // One file that cannot be written makes the whole call return false, but the gallery XML is
    // still written and listed among the generated files.
    QVERIFY(!plugin.writeFiles(&build.stream, *site.album));
    QVERIFY(QFile::exists(build.generation.outputPath(gallery)));
    // What stood in the page's place is left alone: the folder is neither removed nor replaced.
    QVERIFY(QFileInfo(build.generation.outputPath(page)).isDir());
    QVERIFY(build.generation.generatedFiles().contains(gallery));
    // Names and stamps are those of before the build.
    QCOMPARE(plugin.plugin_gallery_file.synchroPublication(), site.album->albumFolder() + "plugin-gallery.xml");

    // With the obstacle gone the same Build can write again, so a failed call leaves nothing
    // behind that blocks the next one.
    QDir(build.generation.outputPath(page)).removeRecursively();
    QVERIFY(plugin.writeFiles(&build.stream, *site.album));
    const QString html = readText(build.generation.outputPath(page));
    // The full-screen page uses the fixed element id "flashcontent", whereas embedding in a page
    // uses an id made from the album's.
    QVERIFY(html.contains(QStringLiteral("so.write(\"flashcontent\");")));
    QVERIFY(html.contains(QStringLiteral("../pv_swfobject.js?t=")));
    // Text with this marker in the finished page would be a placeholder that was not filled in.
    QVERIFY(!html.contains(QStringLiteral("$$TMSRL")));
}

void TestAlbumOutput::pageHtml()
{
    Site site;
    site.album->background().setShadow(true);
    Build build(site);
    site.album->writeHtml(&build.stream, 5);
    // The expected size is taken from contentRect, not from the 400 x 300 given in Site, so the
    // check follows whatever the shadow and frame settings leave for the content.
    const QRect box = site.album->contentRect();
    QVERIFY2(build.stream.htmlBuffer().contains(
                 QStringLiteral("<div id=\"photo-album-main-pv-id-k3\" style=\"position:absolute;z-index:1000;"
                                "left:6px;top:6px;width:%1px;height:%2px;\"></div>")
                     .arg(box.width())
                     .arg(box.height())),
             qPrintable(build.stream.htmlBuffer()));
    // The call goes to the stream's load script, not its HTML. Its last argument is the definition
    // file's modification stamp, read after writeHtml so that it is compared with the stamp as the
    // build left it.
    QVERIFY(build.stream.loadScript().contains(
        QStringLiteral("PV_loadPhotoAlbum('pv-id-k3','tmsrl_pa_index_p_k3',new Rect(%1,%2,%3,%4),'%5')\n")
            .arg(box.left())
            .arg(box.top())
            .arg(box.width())
            .arg(box.height())
            .arg(site.album->xml_definition.reference().synchroModification())));
    const QString definition = build.generation.outputPath(QStringLiteral("tmsrl_pa_index_p_k3/photo-album-definition.js"));
    // On failure the message lists the files that were generated, which shows a wrong name at
    // once.
    QVERIFY2(QFile::exists(definition), qPrintable(build.generation.generatedFiles().join(' ')));
    QVERIFY(build.generation.generatedFiles().contains(QStringLiteral("tmsrl_pa_index_p_k3/photo-album-definition.js")));

    // An unchanged page: the script and the pictures still, no HTML.
    Site other;
    Build quiet(other, QStringLiteral("fr"));
    quiet.stream.setEnabled(false);
    other.album->writeHtml(&quiet.stream, 5);
    QCOMPARE(quiet.stream.htmlBuffer(), QString());
    QCOMPARE(quiet.stream.loadScript(), QString());
    // The English definition above has no language suffix while the French one ends in "_fr". This
    // differs from the plug-in files, where English is marked "_en".
    QVERIFY(QFile::exists(quiet.generation.outputPath(QStringLiteral("tmsrl_pa_index_p_k3/photo-album-definition_fr.js"))));
    QVERIFY(!quiet.generation.imageJobs().isEmpty());
}

void TestAlbumOutput::pageData()
{
    Site site;
    // Random order alone is not enough: the record says 0 as long as the slide show does not start
    // by itself. Once b_diapo_at_startup is set as well, further down, it says 1.
    site.album->design.random_diaporama_startup = true;
    Build build(site);
    site.album->writeDataXml(&build.stream, 3);
    const QString data = build.stream.dataBuffer();
    QVERIFY(data.contains(QStringLiteral("WebCompPhotoAlbumData")));
    // The time is in milliseconds here: the 3 written in the definition script appears as 3000.
    QVERIFY(data.contains(QStringLiteral("<random_diaporama_startup v=\"0\"/>\n<default_diaporama_time v=\"3000\"/>\n")));
    QVERIFY(data.contains(QStringLiteral("<gallery id=\"gallery_props\">\n<config_normal_mode>\n")));
    QVERIFY(data.contains(QStringLiteral("</config_fullpage_mode>\n\n<images id=\"images\">\n<img>\n")));
    // Without a plug-in the record has no plug-in lines at all, not lines with empty values.
    QVERIFY(!data.contains(QStringLiteral("plugin_open_fullscreen")));
    // Only the data language's texts.
    QVERIFY(data.contains(QStringLiteral("<desc lang=\"en\" v=\"second\" />")));
    QVERIFY(!data.contains(QStringLiteral("lang=\"fr\"")));
    QDomDocument document;
    // The buffer is a fragment that does not begin with the object. It is cut at the first
    // "<object" and wrapped in one root element, since an XML document must have exactly one.
    const QString wrapped = data.mid(data.indexOf(QStringLiteral("<object")));
    QVERIFY2(document.setContent(QStringLiteral("<r>") + wrapped + QStringLiteral("</r>")), qPrintable(wrapped));

    site.album->design.b_diapo_at_startup = true;
    // A new Build starts with empty buffers, so the checks that follow cannot be met by the
    // earlier record.
    Build second(site);
    site.album->writeDataXml(&second.stream, 3);
    QVERIFY(second.stream.dataBuffer().contains(QStringLiteral("<random_diaporama_startup v=\"1\"/>")));

    // A plug-in shown in the page: its markup in an HTML box, no album record.
    site.album->plugin.plugin_gallery_type = PhotoAlbumPluginSettings::simpleViewerType();
    site.album->plugin.plugin_gallery_swf.setExternalUrl(QStringLiteral("https://example.org/v.swf"));
    site.album->plugin.plugin_gallery_open_in_fullscreen = false;
    // The plug-in type, its movie and showing it in the page together make the content live; the
    // last part below sets full screen again and gets the album record back.
    QVERIFY(site.album->hasLiveContent());
    Build live(site);
    site.album->writeDataXml(&live.stream, 3);
    QVERIFY(!live.stream.dataBuffer().contains(QStringLiteral("WebCompPhotoAlbumData")));
    // The markup is in the page buffer, not in the data buffer where the album's record would be.
    QVERIFY(live.stream.pageBuffer().contains(QStringLiteral("so.write(\"flash-comp-k3\")")));

    // Opening in full screen: the album's own record with the plug-in's lines.
    site.album->plugin.plugin_gallery_open_in_fullscreen = true;
    // Comes before the build because the record has to name the full-screen page; that name is
    // stored without language, and "_en" is added on writing.
    site.album->refreshPluginFiles();
    Build full(site);
    site.album->writeDataXml(&full.stream, 3);
    QVERIFY(full.stream.dataBuffer().contains(
        QStringLiteral("<plugin_open_fullscreen v=\"1\"/>\n<plugin_fullscreen_url v=\"tmsrl_pa_index_p_k3/plugin-gallery_en.html\"/>\n")));
}

void TestAlbumOutput::queuedFiles_data()
{
    QTest::addColumn<bool>("selector");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("fullpage");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<int>("large");
    // Large pictures are needed by a preview and thumbnails by a selector; a full-page
    // configuration or a plug-in needs both. The counts are 3 or 0 because Site has three
    // pictures, and the one without a file is queued like the others.
    QTest::addColumn<int>("thumbnails");
    QTest::newRow("both zones") << true << true << false << false << 3 << 3;
    QTest::newRow("no zones, no full page") << false << false << false << false << 0 << 0;
    QTest::newRow("full page shows both") << false << false << true << false << 3 << 3;
    QTest::newRow("plug-in") << false << false << false << true << 3 << 3;
    QTest::newRow("selector only") << true << false << false << false << 0 << 3;
}

void TestAlbumOutput::queuedFiles()
{
    QFETCH(bool, selector);
    QFETCH(bool, preview);
    QFETCH(bool, fullpage);
    QFETCH(bool, plugin);
    Site site;
    // These two flags concern the normal mode only. The full-page mode keeps its default zones,
    // which is why the "full page shows both" row expects pictures with both flags off.
    site.album->config.has_zone_selector = selector;
    site.album->config.has_zone_preview = preview;
    site.album->design.b_has_fullpage_config = fullpage;
    if (plugin) {
        site.album->plugin.plugin_gallery_type = PhotoAlbumPluginSettings::tiltViewerType();
        site.album->plugin.plugin_gallery_swf.setExternalUrl(QStringLiteral("https://example.org/t.swf"));
    }
    Build build(site);
    site.album->queueImages(&build.stream);
    int large = 0;
    int thumbnails = 0;
    for (const ImageReference &job : build.generation.imageJobs()) {
        // The file prefix "th_" in the publication name tells a thumbnail from a large picture.
        if (job.synchroPublication().contains(QStringLiteral("/th_")))
            ++thumbnails;
        else
            ++large;
    }
    QTEST(large, "large");
    QTEST(thumbnails, "thumbnails");
}

void TestAlbumOutput::unsafeNamesAreKeptButNotBuilt()
{
    Site site;
    // A page file naming a picture outside the images folder.
    PhotoAlbumImage stored = site.album->imageAt(0);
    // Changes a copy; the album's own picture is untouched. The name climbs two levels above the
    // images folder.
    stored.img_name = QStringLiteral("../../secret.png");
    const QString xml = stored.toXml(QStringLiteral("OBJECT"));
    PhotoAlbumImage read;
    // Reading the name has to log a warning that mentions it: QtTest fails the test if the
    // announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("secret.png")));
    QVERIFY(read.fromXml(xml, QStringLiteral("OBJECT")));
    // The copy was made from a published picture, so its names went through the XML as well. They
    // are emptied so that the visit below has to decide anew whether to give any.
    read.imageReference().setSynchroPublication(QString());
    read.thumbnailReference().setSynchroPublication(QString());
    site.album->img_collection.clear();
    site.album->img_collection.append(read);
    site.album->img_collection.addImage(QStringLiteral("a.png"));
    ProjectVisitor publish(ProjectVisitor::PublishImages);
    site.album->visit(&publish);
    QCOMPARE(site.album->img_collection.count(), 2);
    // The picture stays in the album, and so is not lost from the project, but gets no publication
    // name. The outputs below leave it out.
    QCOMPARE(site.album->imageAt(0).imageReference().synchroPublication(), QString());

    Build build(site);
    site.album->writeDataXml(&build.stream, 1);
    QVERIFY(!build.stream.dataBuffer().contains(QStringLiteral("secret")));
    // The one record is that of "a.png", added as an ordinary picture beside the other to show
    // that the rest of the album is still written.
    QCOMPARE(build.stream.dataBuffer().count(QStringLiteral("<img>")), 1);
    for (const ImageReference &job : build.generation.imageJobs())
        QVERIFY(!job.ref().contains(QStringLiteral("secret")));
    const QString script = PhotoAlbumDefinitionFile::content(&build.stream, *site.album);
    QVERIFY(!script.contains(QStringLiteral("secret")));
    QCOMPARE(evaluateDefinition(QStringLiteral("pv-id-k3"), script).value("def").toArray().size(), 1);
}

void TestAlbumOutput::commentGlyphs()
{
    Site site;
    site.album->setTextVector(true);
    ProjectVisitor fonts;
    // The visitor has to be switched to collecting fonts and given the project before it visits
    // the album.
    fonts.setupCollectFonts();
    fonts.setProject(&site.project);
    site.album->visit(&fonts);
    const QString bold = fonts.glyphs()->glyphs(GlyphCollector::Bold).value(QStringLiteral("arial"));
    // No text in Site contains a 7, so finding it among the bold glyphs shows that these do not
    // come from the pictures' texts alone.
    QVERIFY2(bold.contains(QLatin1Char('7')) && bold.contains(QLatin1Char('/')), qPrintable(bold));
    const QString regular = fonts.glyphs()->glyphs(GlyphCollector::Regular).value(QStringLiteral("arial"));
    // Descriptions and the pictures' names, not the tool tips.
    QVERIFY2(regular.contains(QLatin1Char('<')) && regular.contains(QLatin1Char('(')), qPrintable(regular));
    // In Site's texts a double quote occurs in the first tool tip and in no description, so its
    // absence shows that tool tips were not collected.
    QVERIFY(!regular.contains(QLatin1Char('"')));

    // A second visitor, since the first already holds glyphs. With vector text off the album must
    // contribute no bold ones.
    ProjectVisitor none;
    none.setupCollectFonts();
    site.album->setTextVector(false);
    site.album->visit(&none);
    QVERIFY(none.glyphs()->glyphs(GlyphCollector::Bold).isEmpty());
}

// The macro needs only the class declaration, so the two thumbnail functions defined after it are
// still run, in the order of the class.
QTEST_MAIN(TestAlbumOutput)
// A picture's thumbnail, its crop the centred square the album gives it (in
// whole percents), published at the album's side: a square of that side
// whatever the picture's proportions, turned or not, large or small.
void TestAlbumOutput::thumbnailsAreSquaresOfTheFullSide_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("side");
    // The centred square of 400 x 300 is 300 x 300, exactly 75% of the width, so whole percents
    // lose nothing here.
    QTest::newRow("4:3") << QSize(400, 300) << 0 << 120;
    // Here 600 of 900 is 66.67%, which no whole percent meets: 66% is 594 pixels and 67% is 603.
    // The crop is thus not quite square, yet the thumbnail must be 120 x 120.
    QTest::newRow("3:2") << QSize(900, 600) << 0 << 120;
    // The same proportions at a size where one percent is 30 pixels, which makes the rounding
    // error larger in pixels.
    QTest::newRow("3:2, large") << QSize(3000, 2000) << 0 << 120;
    QTest::newRow("portrait") << QSize(600, 900) << 0 << 120;
    QTest::newRow("turned") << QSize(900, 600) << 90 << 120;
    // 667 of 1001 is about 66.6%, so the rounding case meets odd sides and a smaller thumbnail.
    QTest::newRow("odd sides") << QSize(1001, 667) << 0 << 60;
    QTest::newRow("square") << QSize(500, 500) << 0 << 150;
}

void TestAlbumOutput::thumbnailsAreSquaresOfTheFullSide()
{
    QFETCH(QSize, picture);
    QFETCH(int, rotation);
    QFETCH(int, side);
    // Works on a single picture record with its own folders; no project, page or album is
    // involved.
    QTemporaryDir images;
    QTemporaryDir out;
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(images.filePath(QStringLiteral("p.jpg")), "JPG", 90));
    PhotoAlbumImage record;
    record.setImageName(QStringLiteral("p.jpg"));
    if (rotation)
        record.rotate(rotation);
    // The side is passed as a square whatever the picture's shape. The images folder needs its
    // closing slash here, as the record is given the path in that form.
    record.applyThumbnailSettings(QSize(side, side), 90, images.path() + QLatin1Char('/'));
    record.assignPublicationNames(QStringLiteral("album/"), QStringLiteral("p.jpg"));
    // Takes the size of the picture as saved, before any rotation, also in the "turned" row.
    const ImageReference thumbnail = record.publishedThumbnail(picture);
    // The job must create the "album" folder itself, as the test makes none, and has to succeed
    // before the file's size can be read.
    QCOMPARE(buildImageJob(thumbnail, images.path(), out.path(), 90), ImageJobResult::Built);
    // The size is read from the written file, so the check covers the finished JPEG and not just
    // the job's settings.
    QCOMPARE(QImageReader(out.filePath(QStringLiteral("album/th_p.jpg"))).size(), QSize(side, side));
}

#include "test_album_output.moc"
