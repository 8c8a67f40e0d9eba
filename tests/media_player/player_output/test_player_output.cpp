// What the video and sound components write into generated pages: the
// online-video conversion, the player's script in the HTML version (run under
// node against a recording SWFObject) and the page data read by the player.
#include "ImageKindSite.h"
#include "RecordingSwfObject.h"
#include "TestTools.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/TmsrlDataVideo.h"
#include "components/video/VideoHosts.h"

#include <QDomDocument>
#include <QJsonObject>
#include <QtTest>

// Each test builds a video or sound component in memory, lets it write into a generation stream or
// into XML, and compares the text that comes out. Qt Test pairs a slot with the one of the same
// name plus _data, which supplies its rows, so renaming one of the two cuts the test off from its
// rows. Exact markup is compared as strings, while playerScriptsRun executes the generated script
// and looks at the calls it makes. The expected text is shared through the helpers below, so a
// change to the player's output usually has to be made there first.
class TestPlayerOutput : public QObject
{
    Q_OBJECT
private slots:
    void videoId_data();
    void videoId();
    void onlineVideo_data();
    void onlineVideo();
    void flashVideoHtml();
    void playerScriptsRun_data();
    void playerScriptsRun();
    void pageData_data();
    void pageData();
    void onlineVideoInBothRenderings();
    void disabledStreamWritesNothing();
    void flashVideoFixUpOnLoad_data();
    void flashVideoFixUpOnLoad();
};

namespace {

// The player block of an HTML version: from the placeholder to the script's end.
QString playerBlock(const QString &html)
{
    // The placeholder's opening text serves as the start mark, so the single quote and the order
    // of its attributes matter here. With no match the result is a null string, which fails the
    // comparisons made by the callers.
    const int from = html.indexOf(QStringLiteral("<div style='width:"));
    // The line feed belongs to the mark: a closing tag inside a written value that is not followed
    // by a line feed is passed over and stays in the block, where playerScriptsRun can count it.
    const int to = html.indexOf(QStringLiteral("</script>\n"), from);
    // The 10 is the length of the end mark, nine characters of tag and one line feed, so the block
    // includes both.
    return from < 0 || to < 0 ? QString() : html.mid(from, to + 10 - from);
}

// Builds an array of [name, value] arrays rather than an object, because an array keeps the order.
// Comparing with it therefore checks the sequence of the script's calls as well as their values.
QJsonArray pairs(const QList<QPair<QString, QString>> &list)
{
    QJsonArray array;
    for (const auto &[name, value] : list)
        array.append(QJsonArray{name, value});
    return array;
}

// Ends in an open "navbar_height=", and the caller appends the height and a comma. The height is
// that of the component but at most 30: a component 200 high gives "30,", one 20 high gives "20,".
const QString defaultBar = QStringLiteral(
    "col_progress_bar=ffffff,col_progress_bar_cursor=ffffff,auto_show_navbar=0,is_visible=1,col_icon1=ffffff,"
    "col_icon1_over=888ea1,nav_bg_col_1=000000,nav_bg_col_2=cccccc,nav_border_col=333333,"
    "nav_col_separator=33333380,nav_display_button_gradient=1,nav_display_vol_control=1,navbar_height=");

// The expected script for a plain http watch address. The id appears twice, in the movie parameter
// and in the embed source, so the rows for other hosts call replace() on the result to exchange
// both addresses at once.
QString youTubePlayer(const QString &id)
{
    const QString player = QStringLiteral("http://www.youtube.com/v/") + id;
    return QStringLiteral("\n<script>\ndocument.write(\"<object style='width:100%;height:100%'><param name='movie' "
                          "value='")
           + player
           + QStringLiteral("'><param name='allowFullScreen' value='true'><param name='allowscriptaccess' "
                            "value='always'><embed src='")
           + player
           + QStringLiteral("' type='application/x-shockwave-flash' allowscriptaccess='always' "
                            "allowfullscreen='true' width='100%' height='100%'></object>\");\n</script>\n");
}

} // namespace

// The rows describe an id as the run of letters, digits, underscores and dashes right after the
// prefix; the first other character ends it. So "abc%22.x" gives "abc", and "&x" gives an empty id
// that still counts as found. The prefix may stand anywhere in the text but must match in case.
void TestPlayerOutput::videoId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("id");
    const QString p = QStringLiteral("http://www.youtube.com/watch?v=");
    QTest::newRow("further parameters") << p + "abc123&feature=share" << true << "abc123";
    QTest::newRow("underscore and dash kept") << p + "ab_cd-ef" << true << "ab_cd-ef";
    QTest::newRow("cut at ?") << p + "abc?x=1" << true << "abc";
    QTest::newRow("cut at /") << p + "abc/def" << true << "abc";
    QTest::newRow("cut at blank") << p + "abc more" << true << "abc";
    QTest::newRow("empty id") << p + "&x" << true << "";
    QTest::newRow("prefix inside text") << "see " + p + "Q1 now" << true << "Q1";
    QTest::newRow("no prefix") << QStringLiteral("http://example.org/watch?v=abc") << false << "";
    QTest::newRow("other case does not match") << QStringLiteral("HTTP://WWW.YOUTUBE.COM/watch?v=abc") << false << "";
    // Nothing that could leave the generated script's strings stays in an id.
    QTest::newRow("quote") << p + "abc\"+alert(1)+\"" << true << "abc";
    QTest::newRow("backslash") << p + "abc\\x" << true << "abc";
    QTest::newRow("angle bracket") << p + "abc</script>" << true << "abc";
    QTest::newRow("percent and dot") << p + "abc%22.x" << true << "abc";
    QTest::newRow("line feed") << p + "abc\ndef" << true << "abc";
}

void TestPlayerOutput::videoId()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, id);
    // The start value shows whether the function wrote a result. In the row with an empty id, a
    // call that returned true without storing anything would leave "unchanged" here and fail.
    QString extracted = QStringLiteral("unchanged");
    QCOMPARE(TmsrlDataVideo::extractVideoId(QStringLiteral("http://www.youtube.com/watch?v="), text, &extracted), found);
    // The id is compared only after a match, so what a failed call leaves in the variable is not
    // laid down by this test.
    if (found)
        QCOMPARE(extracted, id);
}

// The rows fall into groups by the form of the code: http watch addresses become a script with an
// object, pasted object or iframe markup is kept and stretched, https addresses become an iframe,
// and the rest ends as a link or as escaped text.
void TestPlayerOutput::onlineVideo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("html");
    QTest::newRow("empty") << "" << "";
    // The blanks and the line feed around the address do not reach the output, and the list
    // parameter is cut off with the "&".
    QTest::newRow("youtube watch page") << "  http://www.youtube.com/watch?v=dQw4w9WgXcQ&list=x \n"
                                        << youTubePlayer(QStringLiteral("dQw4w9WgXcQ"));
    // For this http form an empty id still gives a player, with nothing after "/v/". The short
    // https form without an id, further down, becomes a link instead.
    QTest::newRow("watch page ending in &") << "http://www.youtube.com/watch?v=&t=3" << youTubePlayer(QString());
    // The title after the underscore stays, since underscores and dashes are part of an id: all of
    // "x7tgad0_some-title" goes into the address.
    QTest::newRow("dailymotion") << "http://www.dailymotion.com/video/x7tgad0_some-title"
                                 << QString(youTubePlayer(QStringLiteral("x7tgad0_some-title")))
                                        .replace(QStringLiteral("http://www.youtube.com/v/"),
                                                 QStringLiteral("http://www.dailymotion.com/swf/"));
    QTest::newRow("myspace")
        << "http://vids.myspace.com/index.cfm?fuseaction=vids.individual&videoid=42"
        << QString(youTubePlayer(QStringLiteral("42")))
               .replace(QStringLiteral("http://www.youtube.com/v/"),
                        QStringLiteral("http://vids.myspace.com/services/media/embed.aspx/m="));
    // All four size attributes become "100%" in double quotes, whether they were written with
    // double quotes, single quotes, a unit or no quotes at all. Only the text before the object
    // tag goes; what follows it, here "</p>" and the second address, is kept as it was.
    QTest::newRow("object wins over a watch address, text before it dropped")
        << "<p>Watch <object width=\"425\" height='344px'><embed src=\"http://www.youtube.com/v/x\" width=425 "
           "height=\"344\"></embed></object></p> http://www.youtube.com/watch?v=zzz"
        << "<object width=\"100%\" height=\"100%\"><embed src=\"http://www.youtube.com/v/x\" width=\"100%\" "
           "height=\"100%\"></embed></object></p> http://www.youtube.com/watch?v=zzz";
    QTest::newRow("iframe: attributes widened, style left alone")
        << "<iframe style=\"width:300px\" width=\"560\" height=\"315\" src=\"https://www.youtube.com/embed/x\"></iframe>"
        << "<iframe style=\"width:300px\" width=\"100%\" height=\"100%\" src=\"https://www.youtube.com/embed/x\"></iframe>";
    // One expected frame serves the four rows that follow, which shows that the spelling of the
    // address has no influence on the result: only the id "abc" is carried over, into a newly
    // written embed address.
    const QString youTubeFrame = QStringLiteral(
        "<iframe src=\"https://www.youtube.com/embed/abc\" width=\"100%\" height=\"100%\" frameborder=\"0\" "
        "allow=\"fullscreen\" allowfullscreen></iframe>");
    QTest::newRow("https watch address plays") << "https://www.youtube.com/watch?v=abc" << youTubeFrame;
    // The host of an https address is compared without regard to case, unlike the http prefix in
    // the videoId rows, where capitals prevent a match.
    QTest::newRow("without www, host in capitals") << "https://YouTube.com/watch?v=abc&t=2" << youTubeFrame;
    QTest::newRow("short form") << " https://youtu.be/abc?si=x " << youTubeFrame;
    QTest::newRow("markup after the id goes")
        << "https://www.youtube.com/watch?v=abc\"><img src=x onerror=alert(1)>" << youTubeFrame;
    QTest::newRow("dailymotion short form")
        << "https://dai.ly/x7tgad0"
        << "<iframe src=\"https://www.dailymotion.com/embed/video/x7tgad0\" width=\"100%\" height=\"100%\" "
           "frameborder=\"0\" allow=\"fullscreen\" allowfullscreen></iframe>";
    // The address appears twice, as the link's target and as its text, and is escaped in both
    // places with numeric references: & as &#38;, the double quote as &#34;, < as &#60; and > as
    // &#62;.
    QTest::newRow("unknown address: an escaped link")
        << "https://example.org/v?a=1&b=\"><img src=x onerror=alert(1)>"
        << "<a href=\"https://example.org/v?a=1&#38;b=&#34;&#62;&#60;img src=x onerror=alert(1)&#62;\" "
           "target=\"_blank\">https://example.org/v?a=1&#38;b=&#34;&#62;&#60;img src=x onerror=alert(1)&#62;</a>";
    QTest::newRow("a watch address without id is no player")
        << "https://youtu.be/" << "<a href=\"https://youtu.be/\" target=\"_blank\">https://youtu.be/</a>";
    QTest::newRow("markup that embeds nothing is text") << "<b onclick=x()>hi</b>"
                                                      << "&#60;b onclick=x()&#62;hi&#60;/b&#62;";
    // Nothing in this text needs escaping, so it comes out unchanged; the point of the row is that
    // no anchor is put around it.
    QTest::newRow("a script address is text, not a link")
        << "javascript:alert(1)" << "javascript:alert(1)";
}

void TestPlayerOutput::onlineVideo()
{
    QFETCH(QString, code);
    QFETCH(QString, html);
    TmsrlDataVideo video;
    video.settings().online_code = code;
    QCOMPARE(video.onlineVideoHtml(), html);
}

// Compares the whole player block character by character, including the order of the variables,
// which makes it the reference for the layout of the generated script.
void TestPlayerOutput::flashVideoHtml()
{
    ImageKindSite site;
    TmsrlDataVideo video;
    video.geometry().pos = QPoint(10, 20);
    // The placeholder is one larger than the component each way, 301 by 201, while the variables
    // lx and ly carry the plain 300 and 200.
    video.geometry().size = QSize(300, 200);
    video.settings().type = VideoSettings::FlashVideo;
    video.settings().file.setType(HyperLink::FileLink);
    // A file link is written with the site's folder in front, so "clip.flv" is expected as
    // "tamsorel_files/clip.flv".
    video.settings().file.setUrl(QStringLiteral("clip.flv"));
    GenerationStream &stream = site.stream();
    video.writeHtml(&stream, 3);
    // The id comes from the component's own unid, so it is read from the object and not written
    // out. It must be the same in the placeholder and in the so.write call, since that is how the
    // script finds its box.
    const QString id = QStringLiteral("flash-comp-") + video.unid();
    QCOMPARE(playerBlock(stream.htmlBuffer()),
             QStringLiteral("<div style='width:301;height:201' id='") + id + QStringLiteral("'></div>\n"
             "<script type=\"text/javascript\">\n<!--\n"
             "var so = new SWFObject(\"tmsrl_tamsorel.swf?t=\", \"\", \"100%\", \"100%\", \"8\", \"\");\n"
             "so.addVariable(\"pv_single_obj\",\"video\");\n"
             "so.addVariable(\"lx\",\"300\");\n"
             "so.addVariable(\"ly\",\"200\");\n"
             "so.addVariable(\"tmsrl_url\",\"tamsorel_files/clip.flv\");\n"
             "so.addVariable(\"tmsrl_options\",\"\");\n"
             "so.addVariable(\"default_volume\",\"100\");\n"
             "so.addVariable(\"tmsrl_graphic_options\",\"") + defaultBar + QStringLiteral("30,\");\n"
             "so.addVariable(\"library_video\",\"tmsrl_resources.swf?t=\");\n"
             "so.addParam(\"wmode\", \"transparent\");\n"
             "so.write(\"") + id + QStringLiteral("\");\n-->\n</script>\n"));
}

// The heights 20, 25 and 40 lie on both sides of the bar's limit of 30, so the expected bar
// heights are 20, 25 and 30.
void TestPlayerOutput::playerScriptsRun_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("options");
    QTest::addColumn<int>("volume");
    QTest::newRow("video, 20 high") << false << QSize(300, 20) << "http://example.org/clip.webm" << false << 100;
    QTest::newRow("sound, both options") << true << QSize(290, 25) << "http://example.org/a.mp3" << true << 35;
    QTest::newRow("sound, no file") << true << QSize(290, 25) << "" << false << 100;
    // A hostile address ends neither its string nor the script element.
    QTest::newRow("hostile address")
        << true << QSize(100, 40) << "a\"b</script><script>alert(1)</script>\\c'\u00e9.mp3"
        << false << 7;
}

// Runs the generated page and compares what the script passes to SWFObject. A value that was
// escaped for the script must come back exactly as it was set, which a comparison of the written
// text alone would not show.
void TestPlayerOutput::playerScriptsRun()
{
    QFETCH(bool, sound);
    QFETCH(QSize, size);
    QFETCH(QString, url);
    QFETCH(bool, options);
    QFETCH(int, volume);
    REQUIRE_TOOL("node");
    ImageKindSite site;
    TmsrlDataVideo video;
    TmsrlDataSound audio;
    // Both branches must yield one common type, so the cast to the base class is needed on one
    // side; the video then converts by itself. From here on the test can treat either component
    // alike.
    TmsrlDataGeneric &data = sound ? static_cast<TmsrlDataGeneric &>(audio) : video;
    data.geometry().size = size;
    HyperLink &file = sound ? audio.settings().file : video.settings().file;
    // Web addresses as they are; other names are files of the site.
    QString written = url;
    if (url.startsWith(QLatin1String("http"))) {
        file.setExternalUrl(url);
    } else if (!url.isEmpty()) {
        file.setType(HyperLink::FileLink);
        file.setUrl(url);
        written = QStringLiteral("tamsorel_files/") + url;
    }
    video.settings().type = VideoSettings::FlashVideo;
    video.settings().option_autoplay = video.settings().option_loop = options;
    audio.settings().option_autoplay = audio.settings().option_loop = options;
    video.settings().default_volume = audio.settings().default_volume = volume;
    GenerationStream &stream = site.stream();
    data.writeHtml(&stream, 1);
    const QString block = playerBlock(stream.htmlBuffer());
    // One opening and one closing tag mean that the address did not break up the element. Written
    // out unchanged, the address of the last row would give three closing tags and two opening
    // ones.
    QCOMPARE(block.count(QStringLiteral("</script>")), 1);
    QCOMPARE(block.count(QStringLiteral("<script")), 1);

    const QJsonArray made = RecordingSwfObject::run(stream.htmlBuffer());
    QCOMPARE(made.size(), 1);
    const QJsonObject so = made.at(0).toObject();
    // This check comes before the others so that an error raised by the script is reported with
    // its own message and not as a missing value.
    QVERIFY2(!so.contains(QStringLiteral("error")), qPrintable(so.value(QStringLiteral("error")).toString()));
    QCOMPARE(so.value(QStringLiteral("movie")).toString(), QStringLiteral("tmsrl_tamsorel.swf?t="));
    const QString id = QStringLiteral("flash-comp-") + data.unid();
    QCOMPARE(so.value(QStringLiteral("written")).toArray(), QJsonArray{id});
    // The order of this list is part of the check, because the variables are compared as arrays.
    QList<QPair<QString, QString>> expected{
        {"pv_single_obj", sound ? "sound" : "video"},
        {"lx", QString::number(size.width())},
        {"ly", QString::number(size.height())},
        {"tmsrl_url", written},
        {"tmsrl_options", options ? "auto_startup=1,loop_play=1," : ""},
        {"default_volume", QString::number(volume)},
        {"tmsrl_graphic_options", defaultBar + QString::number(qMin(30, size.height())) + ","}};
    // The resource library is passed for video only, and as the last variable.
    if (!sound)
        expected.append(qMakePair(QStringLiteral("library_video"), QStringLiteral("tmsrl_resources.swf?t=")));
    QCOMPARE(so.value(QStringLiteral("variables")).toArray(), pairs(expected));
    QCOMPARE(so.value(QStringLiteral("params")).toArray(), pairs({{"wmode", "transparent"}}));
    if (sound)
        QVERIFY(block.startsWith(QStringLiteral("<div style='width:%1;height:%2' id='")
                                     .arg(size.width() + 1).arg(size.height() + 1)));
}

void TestPlayerOutput::pageData_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("options");
    QTest::newRow("video") << false << false;
    QTest::newRow("video with options") << false << true;
    QTest::newRow("sound") << true << false;
    QTest::newRow("sound with options") << true << true;
}

// Checks the lines that a file player adds to the page data, and that they form well-formed XML
// for two separate parsers.
void TestPlayerOutput::pageData()
{
    QFETCH(bool, sound);
    QFETCH(bool, options);
    ImageKindSite site;
    TmsrlDataVideo video;
    TmsrlDataSound audio;
    TmsrlDataGeneric &data = sound ? static_cast<TmsrlDataGeneric &>(audio) : video;
    data.geometry().size = QSize(200, 20);
    HyperLink &file = sound ? audio.settings().file : video.settings().file;
    // The ampersand and the quote are treated differently in the data: & becomes the reference
    // &#38;, while the quote is percent-encoded as %22, so the expected value ends in
    // "a&#38;b%22.mp3".
    file.setExternalUrl(QStringLiteral("http://example.org/a&b\".mp3"));
    video.settings().type = VideoSettings::FlashVideo;
    video.settings().option_autoplay = audio.settings().option_autoplay = options;
    video.settings().option_loop = audio.settings().option_loop = options;
    video.settings().default_volume = audio.settings().default_volume = 55;
    GenerationStream &stream = site.stream();
    data.writeDataXml(&stream, 2);
    const QString lines = stream.dataBuffer();
    QVERIFY(lines.startsWith(sound ? QStringLiteral("<object class='WebCompFlashSoundData'>")
                                   : QStringLiteral("<object class='WebCompFlashVideoData'>")));
    // The component is 20 high, below the limit of 30, so the bar height is expected as "20,".
    const QStringList own{QStringLiteral("<tmsrl_graphic_options v=\"") + defaultBar + QStringLiteral("20,\"/>"),
                          QStringLiteral("<tmsrl_url v=\"http://example.org/a&#38;b%22.mp3\"/>"),
                          QStringLiteral("<tmsrl_options v=\"") + (options ? QStringLiteral("auto_startup=1,loop_play=1,")
                                                                             : QString())
                              + QStringLiteral("\"/>"),
                          QStringLiteral("<default_volume v=\"55\"/>")};
    // Each search starts where the last line was found, so the four lines must appear in this
    // order. Starting at 0 works for the first one because the text opens with the object tag,
    // which puts every match behind position 0.
    int at = 0;
    for (const QString &line : own) {
        const int found = lines.indexOf(line, at);
        QVERIFY2(found > at, qPrintable(line + QStringLiteral("\n") + lines));
        at = found;
    }
    QVERIFY(!lines.contains(QStringLiteral("<background")));
    QVERIFY(stream.htmlBuffer().isEmpty());
    QDomDocument document;
    // XML allows a single root element, so the wrapper makes the fragment a document however many
    // elements it holds.
    QVERIFY(document.setContent(QStringLiteral("<r>") + lines + QStringLiteral("</r>")));
    // Placed after the QDomDocument check, so that one is carried out before the outside tool is
    // asked for.
    REQUIRE_TOOL("xmllint");
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")},
                                                     (QStringLiteral("<r>") + lines + QStringLiteral("</r>")).toUtf8());
    QCOMPARE(lint.exitCode, 0);
}

// An online video has no data lines of its own: writeHtml puts the player into the HTML buffer,
// and writeDataXml puts the same markup into the page buffer and leaves the data buffer empty.
void TestPlayerOutput::onlineVideoInBothRenderings()
{
    ImageKindSite site;
    TmsrlDataVideo video;
    video.geometry().size = QSize(320, 240);
    video.settings().online_code = QStringLiteral("http://www.youtube.com/watch?v=abc");
    GenerationStream &stream = site.stream();
    video.writeHtml(&stream, 1);
    QVERIFY(stream.htmlBuffer().contains(youTubePlayer(QStringLiteral("abc"))));
    video.writeDataXml(&stream, 1);
    QVERIFY(stream.dataBuffer().isEmpty());
    QVERIFY(stream.pageBuffer().contains(youTubePlayer(QStringLiteral("abc"))));

    // A type the program does not know leaves the box empty and writes no data.
    ImageKindSite other;
    video.settings().type = 5;
    // A second site gives fresh buffers; in the first one the player written above would still be
    // found.
    GenerationStream &empty = other.stream();
    video.writeHtml(&empty, 1);
    video.writeDataXml(&empty, 1);
    QVERIFY(!empty.htmlBuffer().contains(QStringLiteral("<script")));
    QVERIFY(!empty.htmlBuffer().contains(QStringLiteral("object")));
    QVERIFY(empty.dataBuffer().isEmpty());
    // An unknown type still counts as content, although nothing is drawn for it. The row "unknown
    // type kept" expects the same after loading.
    QVERIFY(video.hasContent());
}

// The video gets a code so that it would have something to write; otherwise empty buffers would
// prove little. The stream is switched off before the first call, and both kinds of component go
// through both writers.
void TestPlayerOutput::disabledStreamWritesNothing()
{
    ImageKindSite site;
    TmsrlDataVideo video;
    video.settings().online_code = QStringLiteral("<b>x</b>");
    TmsrlDataSound audio;
    GenerationStream &stream = site.stream();
    stream.setEnabled(false);
    // The elements of the braced list must have one type for the loop to deduce it, hence a cast
    // on both pointers.
    for (TmsrlDataGeneric *data : {static_cast<TmsrlDataGeneric *>(&video), static_cast<TmsrlDataGeneric *>(&audio)}) {
        data->writeHtml(&stream, 1);
        data->writeDataXml(&stream, 1);
    }
    QVERIFY(stream.htmlBuffer().isEmpty());
    QVERIFY(stream.dataBuffer().isEmpty());
    QVERIFY(stream.pageBuffer().isEmpty());
}

// Type 0 is an online video and 1 a Flash video. Loading changes the type in one case only: stored
// as 0, with a file and without a code, it becomes 1. A code keeps it at 0 even when a file is
// set, and other numbers stay as they are.
void TestPlayerOutput::flashVideoFixUpOnLoad_data()
{
    QTest::addColumn<int>("storedType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("content");
    QTest::newRow("file and no code: a Flash video") << 0 << "" << true << 1 << true;
    QTest::newRow("code and file: stays online") << 0 << "<b>x</b>" << true << 0 << true;
    QTest::newRow("neither: online, no content") << 0 << "" << false << 0 << false;
    // Content is judged by the type in force: the code "x" does not count for a Flash video, which
    // needs a file.
    QTest::newRow("Flash video without file: no content") << 1 << "x" << false << 1 << false;
    QTest::newRow("unknown type kept") << 7 << "x" << false << 7 << true;
}

void TestPlayerOutput::flashVideoFixUpOnLoad()
{
    QFETCH(int, storedType);
    QFETCH(QString, code);
    QFETCH(bool, withFile);
    QFETCH(int, type);
    QFETCH(bool, content);
    TmsrlDataVideo stored;
    stored.settings().type = storedType;
    stored.settings().online_code = code;
    if (withFile)
        stored.settings().file.setExternalUrl(QStringLiteral("http://example.org/v.flv"));
    TmsrlDataVideo reread;
    // The component is written and read back under the same name "c", into a second object, so the
    // values compared below come from the XML and not from the object that was set up.
    QVERIFY(reread.fromXml(stored.toXml(QStringLiteral("c")), QStringLiteral("c")));
    QCOMPARE(reread.settings().type, type);
    QCOMPARE(reread.hasContent(), content);
}

// Supplies the main function that runs the private slots. The class is declared in a .cpp file, so
// the moc output has to be included at the end, after the class is known.
QTEST_MAIN(TestPlayerOutput)
#include "test_player_output.moc"
