// The site's SWFObject script under node, with a small stand-in document:
// what write() puts into the element for the player's video and sound calls
// and for other movies, that a refused autoplay stays quiet, that runtimes
// answering first are asked first (and those loaded later offered what
// was written before them), and the way back from a service's player
// address to its watch page.
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Each slot here builds a piece of JavaScript, hands it to runScript and compares the JSON that
// comes back. Every run starts its own node process, so handlers and written movies do not carry
// over from one row or slot to the next.
class TestSwfObjectRuntime : public QObject
{
    Q_OBJECT
private slots:
    void written_data();
    void written();
    void handlersComeFirst();
    void watchPages_data();
    void watchPages();
};

namespace {

// Just enough of a document for the runtime to run against. The host "box" starts with a span
// inside, so a test can tell whether write() emptied it, and played records play() calls as well
// as redirects. describe() reads controls, autoplay, loop and volume as properties of the element,
// not as attributes, so a runtime that only called setAttribute for them would fail the checks; a
// volume never set comes back as null.
const char *const standInDocument = R"(
var played = [];
function El(tag) { this.tagName = tag.toUpperCase(); this.attrs = {}; this.children = []; this.style = {};
  this.textContent = ""; this.parentNode = null; }
El.prototype.setAttribute = function (n, v) { this.attrs[n] = String(v); };
El.prototype.getAttribute = function (n) { return n in this.attrs ? this.attrs[n] : null; };
El.prototype.appendChild = function (c) { c.parentNode = this; this.children.push(c); return c; };
El.prototype.removeChild = function (c) { this.children.splice(this.children.indexOf(c), 1); c.parentNode = null; return c; };
Object.defineProperty(El.prototype, "firstChild", { get: function () { return this.children[0] || null; } });
// Browsers refuse to start sound the visitor did not ask for.
El.prototype.play = function () { played.push(this.tagName); return Promise.reject(new Error("NotAllowedError")); };
var hosts = { box: new El("div") };
hosts.box.appendChild(new El("span"));
var window = { location: { replace: function (u) { played.push("redirect " + u); } } };
var document = { getElementById: function (id) { return hosts[id] || null; },
                 createElement: function (t) { return new El(t); } };
function describe(e) {
  return { tag: e.tagName.toLowerCase(), attrs: e.attrs, style: e.style, text: e.textContent,
           controls: !!e.controls, autoplay: !!e.autoplay, loop: !!e.loop,
           volume: e.volume === undefined ? null : e.volume };
}
)";

// Runs the calls against the runtime and returns the host's children, the played list and the
// script's result variable. When the runtime file cannot be opened or node fails, the object holds
// only "error", so callers that look for that key can show the reason.
QJsonObject runScript(const QString &calls)
{
    // The folder and the relative path are joined as they are, so installationFolder() has to end
    // with a slash.
    QFile runtime(RuntimeSite::installationFolder() + QStringLiteral("lite/swfobject/pv_swfobject.js"));
    if (!runtime.open(QIODevice::ReadOnly))
        return {{QStringLiteral("error"), QStringLiteral("no runtime file")}};
    // The order matters: window and document must exist before the runtime's own top level runs,
    // and the runtime before the calls. All of it is one script, so a "var result" in the calls is
    // visible to the last part, and typeof keeps calls without one from throwing. The 20 ms wait
    // lets rejected play() promises settle before the state is printed.
    const QString program = QString::fromLatin1(standInDocument) + QString::fromUtf8(runtime.readAll())
                            + calls
                            + QStringLiteral("\nsetTimeout(function () { process.stdout.write(JSON.stringify("
                                             "{children: hosts.box.children.map(describe), played: played, "
                                             "result: typeof result === 'undefined' ? null : result})); }, 20);\n");
    // The single dash makes node read the program from standard input, so no script file has to be
    // written.
    const TestTools::RunResult r = TestTools::run(QStringLiteral("node"), {QStringLiteral("-")}, program.toUtf8());
    // An exception nobody catches ends node with a code other than 0, and its message is then
    // passed on from the error output.
    if (r.exitCode != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(r.err)}};
    return QJsonDocument::fromJson(r.out).object();
}

// Builds the script a page holds for a single video or sound. The fixed values reappear in
// written(): lx 300 and ly 200 as the size in pixels, default_volume 35 as 0.35. Only bar, through
// is_visible, and the options differ between rows. All four texts are filled in by one arg() call,
// so a "%20" inside the address is not taken for a place marker.
QString playerCall(const QString &kind, const QString &url, const QString &options, const QString &bar)
{
    return QStringLiteral("var so = new SWFObject(\"tmsrl_tamsorel.swf?t=3\", \"\", \"100%\", \"100%\", \"8\", \"\");\n"
                          "so.addVariable(\"pv_single_obj\",\"%1\");\n"
                          "so.addVariable(\"lx\",\"300\");\nso.addVariable(\"ly\",\"200\");\n"
                          "so.addVariable(\"tmsrl_url\",\"%2\");\n"
                          "so.addVariable(\"tmsrl_options\",\"%3\");\n"
                          "so.addVariable(\"default_volume\",\"35\");\n"
                          "so.addVariable(\"tmsrl_graphic_options\",\"col_icon1=ffffff,is_visible=%4,navbar_height=30,\");\n"
                          "so.addParam(\"wmode\", \"transparent\");\n"
                          "var result = so.write(\"box\");\n")
        .arg(kind, url, options, bar);
}

} // namespace

// The source column is the expected src of a video or audio element, or the href of a link. For
// rows whose tag is "a" the last three columns are not compared, because written() returns before
// them.
void TestSwfObjectRuntime::written_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("controls");
    QTest::addColumn<bool>("autoplay");
    QTest::addColumn<bool>("loop");

    QTest::newRow("video file browsers play")
        << playerCall("video", "tamsorel_files/clip.webm", "", "1") << "video" << "tamsorel_files/clip.webm" << ""
        << true << false << false;
    // The extension is in capitals and followed by a query, and the file must still be recognised
    // as playable. The address itself has to arrive unchanged, with "?v=2".
    QTest::newRow("sound, autoplay and loop, bar hidden")
        << playerCall("sound", "tamsorel_files/tune.WAV?v=2", "auto_startup=1,loop_play=1,", "0") << "audio"
        << "tamsorel_files/tune.WAV?v=2" << "" << false << true << true;
    QTest::newRow("mp4 from the web")
        << playerCall("video", "http://example.org/a%20b.mp4", "loop_play=1,", "1") << "video"
        << "http://example.org/a%20b.mp4" << "" << true << false << true;
    // The link keeps the encoded address, while its text is the last part of the path decoded:
    // "tamsorel_files/my%20clip.flv" gives "my clip.flv". The auto_startup option must not turn
    // the link into a player.
    QTest::newRow("flv: a link named after the file")
        << playerCall("video", "tamsorel_files/my%20clip.flv", "auto_startup=1,", "1") << "a"
        << "tamsorel_files/my%20clip.flv" << "my clip.flv" << false << false << false;
    // The address ends in ".mp3" but has a script scheme. An attribute that was never set reads as
    // an empty string in written(), so the empty source here means that no href reached the link.
    QTest::newRow("script address: no source, no link target")
        << playerCall("sound", "javascript:alert(1)//x.mp3", "", "1") << "a" << "" << "" << false << false << false;
    // No pv_single_obj or tmsrl_url is given, so the movie's own address becomes the link and its
    // file name the text.
    QTest::newRow("another movie: a link to it")
        << QStringLiteral("var so = new SWFObject(\"tamsorel_files/game.swf\", \"\", \"100%\", \"100%\", \"8\", \"\");\n"
                          "so.addVariable(\"level\",\"2\");\nvar result = so.write(\"box\");\n")
        << "a" << "tamsorel_files/game.swf" << "game.swf" << false << false << false;
}

// Runs one row's calls and checks the element left in the host. Checks on the result, the number
// of children, the address and the text hold for all rows; the playback checks follow only for
// video and audio.
void TestSwfObjectRuntime::written()
{
    QFETCH(QString, calls);
    QFETCH(QString, tag);
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(bool, controls);
    QFETCH(bool, autoplay);
    QFETCH(bool, loop);
    REQUIRE_TOOL("node");
    const QJsonObject out = runScript(calls);
    QVERIFY2(!out.contains(QStringLiteral("error")), qPrintable(out.value(QStringLiteral("error")).toString()));
    QCOMPARE(out.value(QStringLiteral("result")).toBool(), true);
    const QJsonArray children = out.value(QStringLiteral("children")).toArray();
    // What the element held before is gone.
    QCOMPARE(children.size(), 1);
    const QJsonObject element = children.at(0).toObject();
    QCOMPARE(element.value(QStringLiteral("tag")).toString(), tag);
    const QJsonObject attrs = element.value(QStringLiteral("attrs")).toObject();
    // A link carries its address in href, a media element in src. Looking under the wrong name
    // would give an empty string and fail every row that expects an address.
    QCOMPARE(attrs.value(tag == QLatin1String("a") ? QStringLiteral("href") : QStringLiteral("src")).toString(), source);
    QCOMPARE(element.value(QStringLiteral("text")).toString(), text);
    if (tag == QLatin1String("a"))
        return;
    QCOMPARE(element.value(QStringLiteral("controls")).toBool(), controls);
    QCOMPARE(element.value(QStringLiteral("autoplay")).toBool(), autoplay);
    QCOMPARE(element.value(QStringLiteral("loop")).toBool(), loop);
    // The default_volume of 35 is a percentage, while a media element takes 0 to 1: 35 / 100 =
    // 0.35.
    QCOMPARE(element.value(QStringLiteral("volume")).toDouble(), 0.35);
    const QJsonObject style = element.value(QStringLiteral("style")).toObject();
    // The size comes from the lx and ly variables, not from the "100%" given to the constructor.
    QCOMPARE(style.value(QStringLiteral("width")).toString(), QStringLiteral("300px"));
    QCOMPARE(style.value(QStringLiteral("height")).toString(), QStringLiteral("200px"));
    // An autoplay the browser refuses is caught: node ends normally.
    QCOMPARE(out.value(QStringLiteral("played")).toArray().size(), autoplay ? 1 : 0);
}

// Three separate runs: a handler registered before write(), a write() to an element that does not
// exist, and a handler added after write().
void TestSwfObjectRuntime::handlersComeFirst()
{
    REQUIRE_TOOL("node");
    const QJsonObject out = runScript(
        QStringLiteral("SWFObject.handlers.push(function (so, element) {\n"
                       "  if (so.getVariable('gallery') !== 'yes') return false;\n"
                       "  element.appendChild(document.createElement('canvas')); return true; });\n"
                       "var a = new SWFObject('viewer.swf', '', '100%', '100%', '8', '');\n"
                       "a.addVariable('gallery', 'yes');\n"
                       "var result = a.write('box');\n"));
    QVERIFY2(!out.contains(QStringLiteral("error")), qPrintable(out.value(QStringLiteral("error")).toString()));
    const QJsonArray children = out.value(QStringLiteral("children")).toArray();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(1).toObject().value(QStringLiteral("tag")).toString(), QStringLiteral("canvas"));

    const QJsonObject missing = runScript(QStringLiteral("var result = new SWFObject('m.swf').write('nothing');\n"));
    // The default is true, so a result that is missing altogether fails the check and does not
    // pass for false.
    QCOMPARE(missing.value(QStringLiteral("result")).toBool(true), false);

    // A runtime loaded after the page's movies were written (the album's, at
    // the end of the page) is offered them: it takes the one it knows and
    // leaves the others.
    const QJsonObject late = runScript(
        QStringLiteral("var a = new SWFObject('viewer.swf', '', '100%', '100%', '8', '');\n"
                       "a.addVariable('gallery', 'yes');\n"
                       "a.write('box');\n"
                       "var offered = [];\n"
                       "SWFObject.addHandler(function (so, element) {\n"
                       "  offered.push(so.movie); if (so.getVariable('gallery') !== 'yes') return false;\n"
                       "  while (element.firstChild) element.removeChild(element.firstChild);\n"
                       "  element.appendChild(document.createElement('canvas')); return true; });\n"
                       "SWFObject.addHandler(function (so) { offered.push('again ' + so.movie); return false; });\n"
                       "var result = offered.join('|') + '|' + SWFObject.unclaimed.length;\n"));
    const QJsonArray replaced = late.value(QStringLiteral("children")).toArray();
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.at(0).toObject().value(QStringLiteral("tag")).toString(), QStringLiteral("canvas"));
    // The first handler saw "viewer.swf" and claimed it. The second would have added "again
    // viewer.swf", but by then the movie was off the unclaimed list, whose length is the closing
    // 0.
    QCOMPARE(late.value(QStringLiteral("result")).toString(), QStringLiteral("viewer.swf|0"));
}

// Whatever follows the video's id is dropped: "&hl=en" for the first row, ",t=1" for the one with
// m=42. An https player address still gives an http watch page. An empty watch column stands for a
// movie with no watch page.
void TestSwfObjectRuntime::watchPages_data()
{
    QTest::addColumn<QString>("movie");
    QTest::addColumn<QString>("watch");
    QTest::newRow("youtube") << "http://www.youtube.com/v/dQw4w9WgXcQ&hl=en" << "http://www.youtube.com/watch?v=dQw4w9WgXcQ";
    QTest::newRow("youtube over https") << "https://www.youtube.com/v/abc" << "http://www.youtube.com/watch?v=abc";
    QTest::newRow("dailymotion") << "http://www.dailymotion.com/swf/x7tgad0" << "http://www.dailymotion.com/video/x7tgad0";
    QTest::newRow("myspace") << "http://vids.myspace.com/services/media/embed.aspx/m=42,t=1"
                             << "http://vids.myspace.com/index.cfm?fuseaction=vids.individual&videoid=42";
    QTest::newRow("other movie") << "http://example.org/v/abc.swf" << "";
    // The known host name is only the beginning of this one, so comparing the start of the host
    // would wrongly accept it.
    QTest::newRow("look-alike host") << "http://www.youtube.com.example.org/v/abc" << "";
}

void TestSwfObjectRuntime::watchPages()
{
    QFETCH(QString, movie);
    QFETCH(QString, watch);
    REQUIRE_TOOL("node");
    // The address has to be a quoted JavaScript string. QJsonDocument writes arrays and objects,
    // so it is wrapped in an array and the brackets are cut off again: ["a"] becomes "a", with any
    // quotes inside already escaped.
    const QJsonObject out = runScript(QStringLiteral("var result = SWFObject.watchPageOf(%1);\n")
                                          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{movie}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    // A result that is no string, such as null, also reads as an empty string here and so matches
    // an empty watch column.
    QCOMPARE(out.value(QStringLiteral("result")).toString(), watch);
}

QTEST_MAIN(TestSwfObjectRuntime)
#include "test_swfobject_runtime.moc"
