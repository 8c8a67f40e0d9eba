// A site built by the program with the media kinds on its home page, served
// by python3's web server on 127.0.0.1 and opened in headless Chromium
// (tests/runtime/browser/cdp_driver.js): the player calls become <video>,
// <audio> and links, a pasted Flash player becomes a link to its watch page,
// pasted <iframe> code works, a Flash movie becomes a link to its file, and
// the console stays clean. The WebM clip is
// recorded by Chromium itself, the WAV made by python3. The screenshot is
// left in the build's tests/bin/player-shots/ for looking at.
#include "RuntimeSite.h"
#include "TestTools.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/TmsrlDataVideo.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

const char *const chromium = "chromium";

struct Run
{
    QJsonArray steps;
    QJsonArray console;
    QString fatal;
    QJsonValue value(int i) const { return steps.at(i).toObject().value(QStringLiteral("value")); }
    bool ok(int i) const { return steps.at(i).toObject().value(QStringLiteral("ok")).toBool(); }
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

Run drive(const QJsonArray &steps, const QString &work)
{
    Run run;
    QTemporaryDir profile;
    QFile file(work + QStringLiteral("/steps.json"));
    if (!file.open(QIODevice::WriteOnly))
        return run;
    file.write(QJsonDocument(steps).toJson());
    file.close();
    const TestTools::RunResult r = TestTools::run(
        QStringLiteral("node"),
        {QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../runtime/browser/cdp_driver.js"), QString::fromLatin1(chromium),
         profile.path(), file.fileName()},
        {}, 180000);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    run.steps = o.value(QStringLiteral("steps")).toArray();
    run.console = o.value(QStringLiteral("console")).toArray();
    run.fatal = o.value(QStringLiteral("fatal")).toString();
    if (run.steps.size() != steps.size())
        qWarning() << "driver:" << r.out << r.err;
    for (int i = 0; i < 50 && !profile.remove(); ++i)
        QThread::msleep(100);
    return run;
}

// python3's web server on a free port of 127.0.0.1, stopped when destroyed.
class PythonServer
{
public:
    explicit PythonServer(const QString &root)
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(TestTools::python3(), {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_port),
                                               QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                               QStringLiteral("--directory"), root});
        m_process.waitForStarted(10000);
        for (int i = 0; i < 100; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(100))
                return;
            QThread::msleep(100);
        }
    }
    ~PythonServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
    }

private:
    QProcess m_process;
    int m_port = 0;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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

const char *const makeWav = R"(import math, struct, sys, wave
w = wave.open(sys.argv[1], 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * 440 * i / 8000))) for i in range(8000)))
w.close()
)";

} // namespace

class TestPlayerSite : public QObject
{
    Q_OBJECT
private slots:
    void siteInBrowser();
};

void TestPlayerSite::siteInBrowser()
{
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(chromium);
    REQUIRE_TOOL(TestTools::python3());
    QTemporaryDir work;
    QTemporaryDir siteFolder;

    // The media files a user would add to the site's files.
    const QString recordRoot = work.path() + QStringLiteral("/record");
    QVERIFY(writeFile(recordRoot + QStringLiteral("/record.html"), "<!DOCTYPE html><title>r</title>"));
    QString webm;
    {
        PythonServer server(recordRoot);
        const Run run = drive({QJsonObject{{"goto", server.url(QStringLiteral("record.html"))}},
                               QJsonObject{{"eval", QString::fromLatin1(recordWebm)}}},
                              work.path());
        QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
        QVERIFY(run.ok(1));
        webm = run.value(1).toString();
    }
    const QByteArray clip = QByteArray::fromBase64(webm.toLatin1());
    QVERIFY2(clip.startsWith("\x1a\x45\xdf\xa3"), "not a WebM recording");

    installSiteBuild();
    WebProject project;
    project.open(siteFolder.path() + QLatin1Char('/'), true);
    project.generalSettings().hasWebRenderingFlash = false;
    project.generalSettings().compressXmlDatas = false;
    project.webLibraries()->updateFileList();
    project.webLibraries()->resolveVersions(nullptr);
    QDir().mkpath(project.context().pagesFolder());
    const QString files = project.filesFolder();
    QVERIFY(writeFile(files + QStringLiteral("clip.webm"), clip));
    QVERIFY(TestTools::run(TestTools::python3(), {QStringLiteral("-c"), QString::fromLatin1(makeWav),
                                                  files + QStringLiteral("tune.wav")}).exitCode == 0);
    QVERIFY(writeFile(files + QStringLiteral("old.flv"), QByteArray("FLV\x01\x05\0\0\0\x09\0\0\0\0", 13)));
    // A Flash movie: the site player's own, made at build time.
    QVERIFY(QFile::copy(RuntimeSite::installationFolder() + QStringLiteral("flash/swf/tmsrl_tamsorel.swf"),
                        files + QStringLiteral("game.swf")));
    QVERIFY(writeFile(files + QStringLiteral("inner.html"),
                      "<!DOCTYPE html><body style='background:#9c6'>Pasted frame</body>"));

    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("home.wpml")));
    const auto place = [page](std::unique_ptr<TmsrlDataGeneric> c, int x, int y, int w, int h) {
        c->geometry().pos = QPoint(x, y);
        c->geometry().size = QSize(w, h);
        page->addComponent(std::move(c));
    };
    auto webmVideo = std::make_unique<TmsrlDataVideo>();
    webmVideo->settings().type = VideoSettings::FlashVideo;
    webmVideo->settings().file.setType(HyperLink::FileLink);
    webmVideo->settings().file.setUrl(QStringLiteral("clip.webm"));
    webmVideo->settings().option_loop = true;
    place(std::move(webmVideo), 20, 20, 320, 240);
    auto flvVideo = std::make_unique<TmsrlDataVideo>();
    flvVideo->settings().type = VideoSettings::FlashVideo;
    flvVideo->settings().file.setType(HyperLink::FileLink);
    flvVideo->settings().file.setUrl(QStringLiteral("old.flv"));
    place(std::move(flvVideo), 360, 20, 200, 150);
    auto watch = std::make_unique<TmsrlDataVideo>();
    watch->settings().online_code = QStringLiteral("http://www.youtube.com/watch?v=dQw4w9WgXcQ&feature=share");
    place(std::move(watch), 20, 280, 320, 180);
    auto frame = std::make_unique<TmsrlDataVideo>();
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
    movie->flash_vars.append(FlashVariable(QStringLiteral("level"), QStringLiteral("a \"b\" </script>\\")));
    place(std::move(movie), 360, 480, 200, 100);
    page->setModified();
    QVERIFY(page->save());
    project.context().setHomePage(QStringLiteral("home.wpml"));

    const QString output = work.path() + QStringLiteral("/site/");
    QDir().mkpath(output);
    WebSiteSynchronizationStatus state;
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());
    const QString html = readText(output + QStringLiteral("index.html"));
    QVERIFY2(html.contains(QStringLiteral("pv_swfobject.js")), qPrintable(html.left(2000)));
    // The user's files go up beside the pages, as a publication lays them out.
    for (const QString &name : QDir(files).entryList(QDir::Files))
        QVERIFY(writeFile(output + QStringLiteral("tamsorel_files/") + name, [&] {
            QFile f(files + name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }()));

    PythonServer server(output);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/player-shots");
    QDir().mkpath(shots);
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
         QJsonObject{{"screenshot", shots + QStringLiteral("/site.png")}}},
        work.path());
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int i = 0; i < run.steps.size(); ++i)
        QVERIFY2(run.ok(i), qPrintable(QStringLiteral("step %1: ").arg(i)
                                       + QString::fromUtf8(QJsonDocument(run.steps.at(i).toObject()).toJson())));
    QCOMPARE(run.errors(), QStringList());
    const QJsonArray media = QJsonDocument::fromJson(run.value(2).toString().toUtf8()).array();
    QCOMPARE(media, QJsonArray({QJsonArray{"VIDEO", "tamsorel_files/clip.webm", true, true, false, 320, 240, true},
                                QJsonArray{"AUDIO", "tamsorel_files/tune.wav", true, false, true, 290, 25, true}}));
    const QJsonArray links = QJsonDocument::fromJson(run.value(3).toString().toUtf8()).array();
    QCOMPARE(links, QJsonArray({QJsonArray{"tamsorel_files/old.flv", "old.flv"},
                                QJsonArray{"http://www.youtube.com/watch?v=dQw4w9WgXcQ",
                                           "http://www.youtube.com/watch?v=dQw4w9WgXcQ"},
                                QJsonArray{"tamsorel_files/game.swf", "game.swf"}}));
    QCOMPARE(run.value(4).toInt(), 0);
}

QTEST_MAIN(TestPlayerSite)
#include "test_player_site.moc"
