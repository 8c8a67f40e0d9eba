// A site built by the program with the media kinds on its home page, served
// by python3's web server on 127.0.0.1 and opened in headless Chromium
// (tests/runtime/browser/cdp_driver.js): the player calls become <video>,
// <audio> and links, a pasted Flash player becomes a link to its watch page,
// pasted <iframe> code works, a Flash movie becomes a link to its file, and
// the console stays clean. The WebM clip is
// recorded by Chromium itself, the WAV made by python3. A second site, in two
// languages, holds a frame, HTML code, an anchor, a visit counter of the
// hosting provider's counter service (on a local server) and a search box of
// its own look, and is served with its PHP. The screenshots are left in the
// build's tests/bin/player-shots/ for looking at.
#include "BrowserRun.h"
#include "EveryKindSite.h"
#include "OwnProductsFolder.h"
#include "RuntimeSite.h"
#include "TestTools.h"
#include "components/anchor/TmsrlDataAnchor.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/counter/CounterPluginDefinition.h"
#include "components/counter/TmsrlDataCounter.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "core/crypto/Rijndael.h"
#include "core/installation/InstallationData.h"
#include "core/web/PhpMailFunction.h"
#include "generation/build/PublicationRequest.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/TmsrlDataVideo.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Builds whole sites from media and embedded components, serves them locally and asks a headless
// browser what a visitor would get. Each test follows one path: prepare the files, fill and save
// pages, generate the site, start a server, send a JSON list of steps to the browser, then compare
// the values that come back. Results are found by the position of their step, so the step lists
// and the indexes used in the checks must be changed together. Console errors are collected in the
// same run and checked after the steps.
const char *const chromium = "chromium";

// Results of one browser session, read by step index. QJsonArray::at gives an undefined value for
// an index out of range, so a step that did not come back reads as not ok, with an undefined
// value, and does not crash.
struct Run
{
    QJsonArray steps;
    QJsonArray console;
    QString fatal;
    QJsonValue value(int i) const { return steps.at(i).toObject().value(QStringLiteral("value")); }
    bool ok(int i) const { return steps.at(i).toObject().value(QStringLiteral("ok")).toBool(); }
    // Keeps messages of level error or exception and lets the others pass. A browser asks for
    // favicon.ico by itself, so a message about that file says nothing about the pages and is
    // dropped.
    QStringList errors() const
    {
        QStringList out;
        for (const QJsonValue &v : console) {
            const QJsonObject o = v.toObject();
            const QString level = o.value(QStringLiteral("level")).toString();
            const QString text = o.value(QStringLiteral("text")).toString();
            if ((level == QLatin1String("error") || level == QLatin1String("exception")) && !text.contains("favicon.ico"))
                out << level + QStringLiteral(": ") + text;
        }
        return out;
    }
};

// Hands the steps to the shared driver and copies its answer into the local Run, whose errors()
// does the filtering used by the first test.
Run drive(const QJsonArray &steps)
{
    const BrowserRun::Run shared = BrowserRun::drive(steps);
    Run run;
    run.steps = shared.steps;
    run.console = shared.console;
    run.fatal = shared.fatal;
    return run;
}


// Creates missing parent folders and replaces an existing file. It succeeds when the full count
// was accepted, so a short write returns false and an empty array returns true.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives a null string, which callers can't tell from an empty file; a
// contains check on it simply fails.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A second of coloured frames, encoded by the browser's own MediaRecorder.
const char *const recordWebm = R"(new Promise(function (resolve, reject) {
  var c = document.createElement('canvas'); c.width = 64; c.height = 48;
  var g = c.getContext('2d'); var stream = c.captureStream(25);
  var r = new MediaRecorder(stream, {mimeType: 'video/webm'}); var parts = [];
  r.ondataavailable = function (e) { if (e.data.size) parts.push(e.data); };
  r.onstop = function () {
    var fr = new FileReader();
    fr.onload = function () { resolve(String(fr.result).split(',')[1]); };
    fr.readAsDataURL(new Blob(parts, {type: 'video/webm'}));
  };
  var n = 0;
  var t = setInterval(function () { g.fillStyle = 'hsl(' + (n * 25) + ',80%,50%)'; g.fillRect(0, 0, 64, 48); n++; }, 40);
  r.start(200);
  setTimeout(function () { clearInterval(t); r.stop(); }, 1000);
}))";

// Writes to the path in its first argument: 8000 mono samples of 16 bits at 8000 a second, so
// exactly one second. The tone is 440 Hz with a peak of 8000, well under the 32767 that a signed
// 16-bit sample can hold.
const char *const makeWav = R"(import math, struct, sys, wave
w = wave.open(sys.argv[1], 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * 440 * i / 8000))) for i in range(8000)))
w.close()
)";

} // namespace

// The tests share no members: each makes its own project, output folder and server, so they can
// run alone or in any order.
class TestPlayerSite : public QObject
{
    Q_OBJECT
private slots:
    void siteInBrowser();
    void embeddedKindsSiteInBrowser();
    void flashRenderingPageRunsItsMovieScript();
};

// Works in two browser sessions. The first makes the video clip, the second visits the finished
// site. Between them the site is generated and the user's files are copied beside the pages by
// hand.
void TestPlayerSite::siteInBrowser()
{
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(chromium);
    REQUIRE_TOOL(TestTools::python3());
    // Holds the recording page and the generated site, apart from the project's own folder. Both
    // folders are declared before the project, so they are removed after it is gone.
    QTemporaryDir work;
    QTemporaryDir siteFolder;

    // The media files a user would add to the site's files.
    const QString recordRoot = work.path() + QStringLiteral("/record");
    // An empty document is enough, because the recording script makes its own canvas.
    QVERIFY(writeFile(recordRoot + QStringLiteral("/record.html"), "<!DOCTYPE html><title>r</title>"));
    QString webm;
    {
        // This server is needed for the recording alone, so the block ends its life before the
        // site is built.
        RuntimeSite::StaticServer server(recordRoot);
        const Run run = drive({QJsonObject{{"goto", server.url(QStringLiteral("record.html"))}},
                               QJsonObject{{"eval", QString::fromLatin1(recordWebm)}}});
        QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
        // Step 0 opens the page; step 1 waits for the promise, whose value is the clip as base64
        // text without its data URL prefix.
        QVERIFY(run.ok(1));
        webm = run.value(1).toString();
    }
    const QByteArray clip = QByteArray::fromBase64(webm.toLatin1());
    // An empty result decodes to an empty array and fails here too, before it could be taken for a
    // clip.
    QVERIFY2(clip.startsWith("\x1a\x45\xdf\xa3"), "not a WebM recording");

    installSiteBuild();
    WebProject project;
    project.open(siteFolder.path() + QLatin1Char('/'), true);
    // Chosen for the HTML rendering, where Flash content has to turn into video, audio or links.
    // The last test sets the same switch the other way.
    project.generalSettings().hasWebRenderingFlash = false;
    project.generalSettings().compressXmlDatas = false;
    project.webLibraries()->updateFileList();
    project.webLibraries()->resolveVersions(nullptr);
    QDir().mkpath(project.context().pagesFolder());
    const QString files = project.filesFolder();
    QVERIFY(writeFile(files + QStringLiteral("clip.webm"), clip));
    QVERIFY(TestTools::run(TestTools::python3(), {QStringLiteral("-c"), QString::fromLatin1(makeWav),
                                                  files + QStringLiteral("tune.wav")}).exitCode == 0);
    // The length is given because the data has zero bytes: without it QByteArray would stop at the
    // first one and keep 5 of the 13.
    QVERIFY(writeFile(files + QStringLiteral("old.flv"), QByteArray("FLV\x01\x05\0\0\0\x09\0\0\0\0", 13)));
    // A Flash movie: the site player's own, made at build time.
    QVERIFY(QFile::copy(RuntimeSite::installationFolder() + QStringLiteral("flash/swf/tmsrl_tamsorel.swf"),
                        files + QStringLiteral("game.swf")));
    // The body text must stay exactly this, since a later step waits until the frame's text equals
    // it.
    QVERIFY(writeFile(files + QStringLiteral("inner.html"),
                      "<!DOCTYPE html><body style='background:#9c6'>Pasted frame</body>"));

    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("home.wpml")));
    // Sets the geometry first and then gives the component to the page; the caller's pointer is
    // null afterwards, so settings must be made before the call.
    const auto place = [page](std::unique_ptr<TmsrlDataGeneric> c, int x, int y, int w, int h) {
        c->geometry().pos = QPoint(x, y);
        c->geometry().size = QSize(w, h);
        page->addComponent(std::move(c));
    };
    auto webmVideo = std::make_unique<TmsrlDataVideo>();
    webmVideo->settings().type = VideoSettings::FlashVideo;
    webmVideo->settings().file.setType(HyperLink::FileLink);
    webmVideo->settings().file.setUrl(QStringLiteral("clip.webm"));
    // The video loops and the sound further down does not, so the two rows expected from the
    // browser differ in that column.
    webmVideo->settings().option_loop = true;
    place(std::move(webmVideo), 20, 20, 320, 240);
    auto flvVideo = std::make_unique<TmsrlDataVideo>();
    flvVideo->settings().type = VideoSettings::FlashVideo;
    flvVideo->settings().file.setType(HyperLink::FileLink);
    // The same settings as the clip apart from the file: here the page must offer a link in place
    // of a player.
    flvVideo->settings().file.setUrl(QStringLiteral("old.flv"));
    place(std::move(flvVideo), 360, 20, 200, 150);
    auto watch = std::make_unique<TmsrlDataVideo>();
    // The extra parameter after the ampersand is there to be dropped: the link expected later
    // stops after the v value.
    watch->settings().online_code = QStringLiteral("http://www.youtube.com/watch?v=dQw4w9WgXcQ&feature=share");
    place(std::move(watch), 20, 280, 320, 180);
    auto frame = std::make_unique<TmsrlDataVideo>();
    // The address is relative to the generated page, so it resolves to the copy of inner.html in
    // the output. That also keeps the frame on the same origin, which lets the script read its
    // document.
    frame->settings().online_code =
        QStringLiteral("<iframe width=\"560\" height=\"315\" src=\"tamsorel_files/inner.html\" frameborder=\"0\"></iframe>");
    place(std::move(frame), 360, 280, 200, 120);
    auto sound = std::make_unique<TmsrlDataSound>();
    sound->settings().file.setType(HyperLink::FileLink);
    sound->settings().file.setUrl(QStringLiteral("tune.wav"));
    sound->settings().option_autoplay = true; // refused without a visitor's gesture: quietly
    place(std::move(sound), 20, 480, 290, 25);
    auto movie = std::make_unique<TmsrlDataFlash>();
    movie->file.setType(HyperLink::FileLink);
    movie->file.setUrl(QStringLiteral("game.swf"));
    // Quotes, a closing script tag and a final backslash would each end a string or script early
    // if written raw. The value goes through the build, and the console check would show a broken
    // script.
    movie->flash_vars.append(FlashVariable(QStringLiteral("level"), QStringLiteral("a \"b\" </script>\\")));
    place(std::move(movie), 360, 480, 200, 100);
    page->setModified();
    QVERIFY(page->save());
    // The page named here is generated as index.html, the file read and opened below.
    project.context().setHomePage(QStringLiteral("home.wpml"));

    const QString output = work.path() + QStringLiteral("/site/");
    QDir().mkpath(output);
    // The generation is given a pointer to this state, so it has to be declared first and outlive
    // it.
    WebSiteSynchronizationStatus state;
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    // Comes before buildSite here and in the publication test.
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());
    const QString html = readText(output + QStringLiteral("index.html"));
    // Checked before a browser is started. A missing index.html reads as empty and fails here as
    // well, and the message shows the first 2000 characters of the page.
    QVERIFY2(html.contains(QStringLiteral("pv_swfobject.js")), qPrintable(html.left(2000)));
    // The user's files go up beside the pages, as a publication lays them out.
    for (const QString &name : QDir(files).entryList(QDir::Files))
        QVERIFY(writeFile(output + QStringLiteral("tamsorel_files/") + name, [&] {
            QFile f(files + name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }()));

    RuntimeSite::StaticServer server(output);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/player-shots");
    QDir().mkpath(shots);
    // Seven steps: 1 waits for the media, 2 lists them, 3 lists the links, 4 counts the plug-in
    // elements, 5 waits for the pasted frame, 6 takes the picture. A readyState of 1 means the
    // metadata has arrived, so duration and natural size are known. The lists travel as JSON text
    // and are parsed again here.
    const Run run = drive(
        {QJsonObject{{"goto", server.url(QStringLiteral("index.html"))}},
         QJsonObject{{"waitFor", "document.querySelector('video') && document.querySelector('video').readyState >= 1 "
                                 "&& document.querySelector('audio') && document.querySelector('audio').readyState >= 1"},
                     {"timeout", 10000}},
         QJsonObject{{"eval", "JSON.stringify(Array.from(document.querySelectorAll('video,audio')).map(function (m) {"
                              " return [m.tagName, m.getAttribute('src'), m.controls, m.loop, m.autoplay,"
                              " Math.round(m.getBoundingClientRect().width), Math.round(m.getBoundingClientRect().height),"
                              " m.duration > 0]; }))"}},
         QJsonObject{{"eval", "JSON.stringify(Array.from(document.querySelectorAll('a[href]')).map(function (a) {"
                              " return [a.getAttribute('href'), a.textContent]; }).filter(function (l) {"
                              " return /flv|youtube|swf/.test(l[0]); }))"}},
         QJsonObject{{"eval", "document.querySelectorAll('object, embed').length"}},
         QJsonObject{{"waitFor", "document.querySelector('iframe') && document.querySelector('iframe').contentDocument"
                                 " && document.querySelector('iframe').contentDocument.body"
                                 " && document.querySelector('iframe').contentDocument.body.textContent === 'Pasted frame'"},
                     {"timeout", 5000}},
         QJsonObject{{"screenshot", shots + QStringLiteral("/site.png")}}});
    // Looked at before the steps, because after a failure of the whole session their values mean
    // nothing.
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int i = 0; i < run.steps.size(); ++i)
        QVERIFY2(run.ok(i), qPrintable(QStringLiteral("step %1: ").arg(i)
                                       + QString::fromUtf8(QJsonDocument(run.steps.at(i).toObject()).toJson())));
    // Comparing with an empty list, and not testing for emptiness, makes a failure print what was
    // found.
    QCOMPARE(run.errors(), QStringList());
    const QJsonArray media = QJsonDocument::fromJson(run.value(2).toString().toUtf8()).array();
    // Each row is tag, src, controls, loop, autoplay, width, height and whether there is a
    // duration. The sizes are the ones given to place: 320 by 240 for the clip and 290 by 25 for
    // the sound.
    QCOMPARE(media, QJsonArray({QJsonArray{"VIDEO", "tamsorel_files/clip.webm", true, true, false, 320, 240, true},
                                QJsonArray{"AUDIO", "tamsorel_files/tune.wav", true, false, true, 290, 25, true}}));
    // The filter leaves three links in document order. A file link shows the bare file name as its
    // text, the watch page shows its whole address.
    const QJsonArray links = QJsonDocument::fromJson(run.value(3).toString().toUtf8()).array();
    QCOMPARE(links, QJsonArray({QJsonArray{"tamsorel_files/old.flv", "old.flv"},
                                QJsonArray{"http://www.youtube.com/watch?v=dQw4w9WgXcQ",
                                           "http://www.youtube.com/watch?v=dQw4w9WgXcQ"},
                                QJsonArray{"tamsorel_files/game.swf", "game.swf"}}));
    // Neither object nor embed may remain, so nothing on the page still asks for a plug-in.
    QCOMPARE(run.value(4).toInt(), 0);
}

namespace {

// The page of embedded kinds, its components' ids and what the test looks for.
struct EmbedPage
{
    // Serves as the file name of the page, as the target of the button's link and as the key to
    // find the page again after the build.
    static constexpr const char *id = "embedded.wpml";
    // Filled while the page is made, since the components belong to the page afterwards. searchId
    // holds the unid, from which the test builds the element ids itself; the others hold htmlId
    // values.
    QString frameId, codeId, counterId, searchId, buttonId;
    // The value the iframe carries in its name attribute, by which the browser steps find it.
    QString frameElement;
};

// A frame on the news page, HTML code with a picture of the site's files and
// a script, a counter, a search box of its own look, a button to an anchor far
// down the page, and the anchor.
bool addEmbedPage(EveryKindSite &site, EmbedPage *ids, QString *error)
{
    WebProject &project = site.project;
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QString::fromLatin1(EmbedPage::id)));
    // The page is visited in English and French, each with its own HTML file.
    page->multilanguageSupport().setEnabled(true);
    page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));

    auto frame = std::make_unique<TmsrlDataFrame>();
    frame->geometry().pos = QPoint(20, 130);
    frame->geometry().size = QSize(400, 200);
    frame->description = QStringLiteral("News");
    // The link names a page of the project, not an HTML file; the build must turn it into the file
    // of the language being shown.
    frame->link().setType(HyperLink::PageLink);
    frame->link().setUrl(QString::fromLatin1(EveryKindSite::newsPage));
    ids->frameId = frame->htmlId();
    ids->frameElement = frame->elementId();
    page->addComponent(std::move(frame));

    auto code = std::make_unique<TmsrlDataHtml>();
    code->geometry().pos = QPoint(440, 130);
    code->geometry().size = QSize(200, 80);
    // The bracketed form names a file of the site and has to come out as tamsorel_files/dot.png.
    // The script leaves a mark on the first element, which proves that pasted scripts are run and
    // not just copied.
    code->record().setCode(QStringLiteral(
        "<div id=\"made-by-code\" style=\"width:180px;height:40px;background:#c03030;color:#fff\">Made by code</div>"
        "<img id=\"code-picture\" src=\"PV_INTERN_URL[dot.png]\" width=\"20\" height=\"20\">"
        "<script>document.getElementById('made-by-code').setAttribute('data-ran', 'yes');</script>"));
    code->record().rebuildAttachedFiles();
    ids->codeId = code->htmlId();
    page->addComponent(std::move(code));

    auto counter = std::make_unique<TmsrlDataCounter>();
    counter->geometry().pos = QPoint(440, 230);
    counter->geometry().size = QSize(130, 30);
    // This letter ends up in the picture's address, and B.png is the one picture that the test's
    // counter service has.
    counter->aspect().setCode(QStringLiteral("B"));
    counter->html = QStringLiteral("<b>no counter service</b>");
    ids->counterId = counter->htmlId();
    page->addComponent(std::move(counter));

    // Its general settings changed from the defaults.
    auto search = std::make_unique<TmsrlDataSearchEngine>();
    search->geometry().pos = QPoint(440, 280);
    search->geometry().size = QSize(300, 30);
    // Taken from the box's width of 300 when the test works out how wide the field must be.
    search->buttonWidth = 100;
    search->fieldCorner = 6;
    search->fieldFontSize = 14;
    search->fieldBorderColor = TmsrlColor(QColor(200, 20, 20));
    search->languageData(QStringLiteral("en"))->setLabel(QStringLiteral("Find"));
    search->languageData(QStringLiteral("fr"))->setLabel(QStringLiteral("Trouver"));
    ids->searchId = search->unid();
    page->addComponent(std::move(search));

    auto button = std::make_unique<TmsrlDataButton>();
    button->geometry().pos = QPoint(20, 350);
    button->geometry().size = QSize(160, 36);
    // Points to a named anchor on the button's own page, so following it must scroll and not load
    // another page.
    HyperLink toPrices;
    toPrices.setType(HyperLink::PageLink);
    toPrices.setUrl(QString::fromLatin1(EmbedPage::id));
    toPrices.setAnchor(QStringLiteral("prices"));
    button->style().link() = toPrices;
    button->languageData(QStringLiteral("en"), true)->setLabel(QStringLiteral("Our prices"));
    button->languageData(QStringLiteral("fr"), true)->setLabel(QStringLiteral("Nos prix"));
    ids->buttonId = button->htmlId();
    page->addComponent(std::move(button));

    auto anchor = std::make_unique<TmsrlDataAnchor>();
    // Far enough down that it cannot be in view when the page opens at the top; a click that did
    // nothing would be noticed.
    anchor->geometry().pos = QPoint(20, 1800);
    anchor->anchorName = QStringLiteral("prices");
    page->addComponent(std::move(anchor));
    // Content below the anchor makes the page reach past it, so there is something left to scroll
    // into view.
    auto last = std::make_unique<TmsrlDataButton>();
    last->geometry().pos = QPoint(20, 1840);
    last->geometry().size = QSize(160, 36);
    last->languageData(QStringLiteral("en"), true)->setLabel(QStringLiteral("Price list"));
    last->languageData(QStringLiteral("fr"), true)->setLabel(QStringLiteral("Tarifs"));
    page->addComponent(std::move(last));

    page->setModified();
    // On failure the reason is left in error for the caller to print, and the references are not
    // updated.
    if (!page->save(error))
        return false;
    project.updateReferences(false);
    return true;
}

// The counter definitions of the installation, enciphered as shipped, with
// the custom host's counter on a local server.
bool writeCounterDefinitions(const QString &folder, const QString &counterBase)
{
    // QString::arg replaces every %1, so both addresses get the same base. The names in brackets
    // with a dollar sign are filled by the build: aspect B, site1 and baker give
    // count/B.png?site=site1&who=baker. The ampersand is escaped because it stands in an XML
    // attribute, and the fai_code must equal the host code of the publication.
    const QString plain = QStringLiteral("<plugin_definition><counter_plugin_properties><OBJECT>"
                                         "<fai_code val=\"custom\"/><aspect_list val=\"A;B\"/>"
                                         "<url_counter_preview val=\"%1/preview/($counter_aspect).png\"/>"
                                         "<url_counter_publication val=\"%1/count/($counter_aspect).png?site=($key_site)"
                                         "&amp;who=($login)\"/></OBJECT></counter_plugin_properties></plugin_definition>")
                              .arg(counterBase);
    // encryptFile works from one file to another, so the plain text is put on disk first.
    const QString source = folder + QStringLiteral("/plain_counter.xml");
    if (!writeFile(source, plain.toUtf8()))
        return false;
    // The key comes from the class that owns the definitions, so both sides stay in step if it
    // changes.
    Rijndael cipher(CounterPluginDefinition::cipherKey());
    // The target depends on where the definitions are looked for, so the caller switches the data
    // root before this call.
    return cipher.encryptFile(source, CounterPluginDefinition::definitionsPath());
}

} // namespace

// The frame, HTML code, anchor and counter kinds and the search box's own
// look, in a site of two languages built by the program for the custom host
// (whose counter service answers on 127.0.0.1), served with its PHP and
// visited in headless Chromium in both languages.
void TestPlayerSite::embeddedKindsSiteInBrowser()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    REQUIRE_TOOL(TestTools::python3());
    QTemporaryDir work;
    QVERIFY(work.isValid());

    // The counter service: one picture per look.
    const QString served = work.path() + QStringLiteral("/counter");
    // The same size as the counter's box on the page.
    QImage look(130, 30, QImage::Format_RGB32);
    look.fill(QColor(20, 160, 60));
    QDir().mkpath(served + QStringLiteral("/count"));
    QVERIFY(look.save(served + QStringLiteral("/count/B.png")));
    // Serves a folder that holds nothing but count/B.png, so a request with another look or path
    // finds no picture.
    RuntimeSite::StaticServer counterService(served);

    EveryKindSite site;
    // The definitions, in the products folder of an installation-data root
    // of the test's own, beside the installation's runtime.
    const QString installed = InstallationData::dataRoot();
    const QString root = OwnProductsFolder::create(work.path());
    QVERIFY(!root.isEmpty());
    InstallationData::setDataRoot(root);
    // A failed QVERIFY returns from the function at once; the guard puts the former data root back
    // on that path too, so the next test does not start with this one's.
    const auto restoreRoot = qScopeGuard([&] { InstallationData::setDataRoot(installed); });
    // The definitions add their own slash before count, so the one at the end of the server's
    // address is cut off.
    QVERIFY(writeCounterDefinitions(work.path(), counterService.url(QString()).chopped(1)));
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    EmbedPage ids;
    // Needs the pages made just above: it links to the news page and takes its template from the
    // site.
    QVERIFY2(addEmbedPage(site, &ids, &error), qPrintable(error));
    // Its width of 20 is the naturalWidth expected from the browser, which shows that the picture
    // itself was loaded.
    QImage dot(20, 20, QImage::Format_RGB32);
    dot.fill(QColor(30, 30, 200));
    QDir().mkpath(site.project.filesFolder());
    QVERIFY(dot.save(site.project.filesFolder() + QStringLiteral("dot.png")));

    // Built as a publication for the custom host builds it.
    PublicationRequest request;
    request.project = &site.project;
    request.workPath = site.output();
    // Must match the code in the counter definitions, or that counter would not belong to this
    // host.
    request.profile.hostCode() = QStringLiteral("custom");
    // Appears as the who value in the counter's address.
    request.profile.accountLogin() = QStringLiteral("baker");
    request.profile.internetAddress() = QStringLiteral("http://127.0.0.1/");
    QDir().mkpath(site.output());
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(site.project.modificationId());
    {
        // The request, like the state, is passed by pointer and stays alive around this block. The
        // generation ends with the block, before its output is altered below.
        ProjectGeneration generation(nullptr, &request, &state);
        generation.buildModifiedElements();
        QVERIFY(generation.buildSite());
    }
    // What the publication does: the private settings filled, the user's
    // files sent beside the pages.
    QFile privateFile(site.output() + site.project.webLibraries()->privateFolderName() + QStringLiteral("/connexion.inc.php"));
    QVERIFY(privateFile.open(QIODevice::ReadOnly));
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    settings.identifier = site.identifier();
    const QByteArray filled = RuntimeSite::fillPrivateSettings(privateFile.readAll(), settings);
    // Closed before the same path is opened again for writing with the filled text.
    privateFile.close();
    QVERIFY(writeFile(privateFile.fileName(), filled));
    // Takes the plain files at the top of the folder and does not go into subfolders.
    for (const QString &name : QDir(site.project.filesFolder()).entryList(QDir::Files)) {
        QFile file(site.project.filesFolder() + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(site.output() + QStringLiteral("tamsorel_files/") + name, file.readAll()));
    }

    // Started once the private settings and the user's files are in place, so no request can meet
    // a half-finished site.
    RuntimeSite::PhpServer server(site.output());
    QVERIFY(server.isRunning());
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/player-shots");
    QDir().mkpath(shots);
    // Looked up again to ask for their HTML file names, which differ by language.
    const WebPageData *page = site.project.page(QString::fromLatin1(EmbedPage::id), true);
    const WebPageData *news = site.project.page(QString::fromLatin1(EveryKindSite::newsPage), true);
    QVERIFY(page && news);
    const QString searchInput = QStringLiteral("#pv-id-%1-search-input").arg(ids.searchId);

    // A language and the sentence that the framed news page must show in it, which tells the right
    // translation from the other.
    struct Visit
    {
        QString language;
        QString newsText;
    };
    const QList<Visit> visits{{QStringLiteral("en"), QStringLiteral("Sundays at the harbour")},
                              {QStringLiteral("fr"), QStringLiteral("le dimanche au port")}};
    QJsonArray steps;
    // The number of steps added in each round of the loop, from the goto at 0 to the anchor check
    // at 11. Adding or removing a step there means changing this number and the offsets used in
    // the checks.
    const int perVisit = 12;
    for (const Visit &visit : visits) {
        // The sentence is spliced into the script as a JSON array of one string with its brackets
        // cut off: ["text"] becomes "text", already quoted and escaped for JavaScript.
        const QString frameQuery = QStringLiteral("document.querySelector('iframe[name=\"%1\"]')").arg(ids.frameElement);
        steps.append(QJsonObject{{"goto", server.url(page->htmlFileName(visit.language))}});
        // 1: the frame shows the news page of the same language.
        steps.append(QJsonObject{{"waitFor", frameQuery + " && " + frameQuery + ".contentDocument && " + frameQuery
                                                 + ".contentDocument.body && " + frameQuery
                                                 + ".contentDocument.body.textContent.indexOf("
                                                 + QString::fromUtf8(QJsonDocument(QJsonArray{visit.newsText}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)
                                                 + ") >= 0"},
                                 {"timeout", 10000}});
        // 2: where the frame's source points.
        steps.append(QJsonObject{{"eval", frameQuery + ".getAttribute('src')"}});
        // 3: the code's elements, its script run, its picture loaded.
        steps.append(QJsonObject{{"waitFor", "document.getElementById('code-picture') && "
                                             "document.getElementById('code-picture').complete"},
                                 {"timeout", 5000}});
        // Step 4. An image also counts as complete when loading failed, so naturalWidth is fetched
        // too; it would be 0 for a picture that did not load.
        steps.append(QJsonObject{{"eval", "JSON.stringify((function(){var d=document.getElementById('made-by-code'),"
                                          "i=document.getElementById('code-picture');return [d.textContent,"
                                          "d.getAttribute('data-ran'),i.getAttribute('src'),i.naturalWidth];})())"}});
        // 5: the counter's picture, from the counter service.
        steps.append(QJsonObject{{"waitFor", "Array.from(document.images).some(function(i){return /\\/count\\/B\\.png/"
                                             ".test(i.src) && i.complete && i.naturalWidth > 0;})"},
                                 {"timeout", 5000}});
        // Step 6. Reads the address as written in the page. A second counter picture would be
        // joined on after a space and make the comparison fail.
        steps.append(QJsonObject{{"eval", "Array.from(document.images).filter(function(i){return /\\/count\\//"
                                          ".test(i.src);}).map(function(i){return i.getAttribute('src')}).join(' ')"}});
        // 7: the search box's widths.
        steps.append(QJsonObject{{"eval", "JSON.stringify((function(){var f=document.querySelector('" + searchInput
                                              + "').getBoundingClientRect(),b=document.getElementById('button-"
                                              + ids.searchId + "').getBoundingClientRect();"
                                                "return [Math.round(f.width),f.right<=b.left];})())"}});
        // Step 8, taken before the click, while the page still stands at its top.
        steps.append(QJsonObject{{"screenshot", shots + QStringLiteral("/embedded-%1.png").arg(visit.language)}});
        // 9: the button to the anchor, clicked: the page scrolls to it.
        steps.append(QJsonObject{{"click", QLatin1Char('#') + ids.buttonId}});
        // Step 10. Both halves are needed: the hash shows that the link was followed, the scroll
        // position that the page moved.
        steps.append(QJsonObject{{"waitFor", "location.hash === '#anchor-prices' && window.scrollY > 500"},
                                 {"timeout", 5000}});
        // Step 11 asks whether the top of the anchor lies inside the window, which a scroll of
        // more than 500 pixels alone would not prove.
        steps.append(QJsonObject{{"eval", "(function(){var t=document.getElementsByName('anchor-prices')[0]"
                                          ".getBoundingClientRect().top;return t>=0&&t<innerHeight;})()"}});
    }
    // Last: a search from this page's own box finds the news page.
    steps.append(QJsonObject{{"goto", server.url(page->htmlFileName(QStringLiteral("en")))}});
    // The field is focused first because the typing and the Enter key go to the element that has
    // the focus.
    steps.append(QJsonObject{{"focus", searchInput}});
    steps.append(QJsonObject{{"type", "creme"}});
    steps.append(QJsonObject{{"key", "Enter"}});
    steps.append(QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}});
    // The final step, read below as the last index whatever the number of visits.
    steps.append(QJsonObject{{"eval", "Array.from(document.querySelectorAll('#pv-search-results a'))"
                                      ".map(function(a){return a.getAttribute('href')}).join(' ')"}});

    const BrowserRun::Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // Counts the steps that were asked for, not those that came back, so a session that stopped
    // early does not pass.
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(run.ok(i), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(run.error(i))));
    for (int v = 0; v < visits.size(); ++v) {
        // The first visit starts at 0 and the second at 12, so at + 6 is the counter's address in
        // either language.
        const int at = v * perVisit;
        const QString language = visits.at(v).language;
        // The English page must frame the English news file and the French page the French one.
        QCOMPARE(run.value(at + 2).toString(), news->htmlFileName(language));
        const QJsonArray code = QJsonDocument::fromJson(run.value(at + 4).toString().toUtf8()).array();
        QCOMPARE(code, QJsonArray({"Made by code", "yes", "tamsorel_files/dot.png", 20}));
        // The address has its placeholders filled and a plain ampersand, the escaping of the
        // definitions being undone.
        QCOMPARE(run.value(at + 6).toString(), counterService.url(QStringLiteral("count/B.png?site=site1&who=baker")));
        // Two values: the rounded width of the field, 300 - 100 - 13 = 187, and whether its right
        // edge ends at or before the button's left edge.
        const QJsonArray look = QJsonDocument::fromJson(run.value(at + 7).toString().toUtf8()).array();
        // The field takes what the stored button width leaves, beside the button.
        QCOMPARE(look, QJsonArray({300 - 100 - 13, true}));
        QVERIFY2(run.value(at + 11).toBool(), "the anchor is not in sight after its link was followed");
    }
    // Tests for containment because the value is a list of all the links found, and the results
    // may hold more than the news page.
    QVERIFY2(run.value(steps.size() - 1).toString().contains(news->htmlFileName(QStringLiteral("en"))),
             qPrintable(run.value(steps.size() - 1).toString()));
    const QStringList problems = run.errors();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// With the Flash rendering chosen, the player's page embeds a Flash movie
// of the page through SWFObject: the page loads that script itself, and
// nothing is thrown before it sends the visitor to the HTML version.
void TestPlayerSite::flashRenderingPageRunsItsMovieScript()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    EveryKindSite site;
    // Set before the library files are resolved and the pages made, so that both steps work with
    // the Flash rendering.
    site.project.generalSettings().hasWebRenderingFlash = true;
    site.project.generalSettings().hasMobileVersion = true;
    site.project.webLibraries()->updateFileList();
    site.project.webLibraries()->resolveVersions(nullptr);
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    QDir().mkpath(site.project.filesFolder());
    // QFile::copy creates no folders and does not overwrite, so the folder is made just before.
    QVERIFY(QFile::copy(RuntimeSite::installationFolder() + QStringLiteral("flash/swf/tmsrl_tamsorel.swf"),
                        site.project.filesFolder() + QStringLiteral("game.swf")));
    WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, QStringLiteral("movie.wpml")));
    auto movie = std::make_unique<TmsrlDataFlash>();
    movie->geometry().pos = QPoint(20, 130);
    movie->geometry().size = QSize(200, 100);
    movie->file.setType(HyperLink::FileLink);
    movie->file.setUrl(QStringLiteral("game.swf"));
    page->addComponent(std::move(movie));
    page->setModified();
    QVERIFY2(page->save(&error), qPrintable(error));
    site.project.updateReferences(false);
    QStringList generated;
    QVERIFY2(site.build(RuntimeSite::PrivateSettings(), &generated, &error), qPrintable(error));
    const QString flashPage = page->htmlFileName(QStringLiteral("en"));
    // Makes sure the page was really built, as an absent page would throw no script error either;
    // the message lists what was generated.
    QVERIFY2(generated.contains(flashPage), qPrintable(generated.join(' ')));
    RuntimeSite::PhpServer server(site.output());
    QVERIFY(server.isRunning());
    // The half second gives the page's scripts time to run, and to throw if they are going to.
    const BrowserRun::Run run = BrowserRun::drive({QJsonObject{{"goto", server.url(flashPage)}},
                                                   QJsonObject{{"sleep", 500}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    const QStringList errors = run.errors();
    // Looks for messages that name SWFObject, in exactly that spelling; other console errors do
    // not fail this test, though they are printed along with it.
    QVERIFY2(errors.filter(QStringLiteral("SWFObject")).isEmpty(), qPrintable(errors.join('\n')));
}

QTEST_MAIN(TestPlayerSite)
#include "test_player_site.moc"
