/*
 * Checks the small services a site build rests on: CSS texts for boxes and opacity, the stream
 * that gathers data lines and page text in two separate buffers, the bookkeeping of files and
 * images, and the counting of search words. The stream and the build are created with null
 * pointers in place of the objects they normally work with, so no site is opened.
 */
#include "model/generation/ProjectGeneration.h"
#include "model/collect/SearchWords.h"
#include "model/generation/GenerationCss.h"
#include "model/generation/GenerationStream.h"
#include "model/color/TmsrlColor.h"

#include <QSignalSpy>
#include <QtTest>

class TestGenerationServices : public QObject
{
    Q_OBJECT
private slots:
    void cssTexts_data();
    void cssTexts();
    void dataLines();
    void disabledStreamWritesNothing();
    void buildBookkeeping();
    void searchWords();
};

void TestGenerationServices::cssTexts_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expected");
    // QRect corners are inclusive: 10 to 109 makes a width of 100, and 20 to 69 a height of 50.
    QTest::newRow("box") << cssBoxGeometry(QRect(QPoint(10, 20), QPoint(109, 69)))
                         << "left:10px;top:20px;width:100px;height:50px;";
    QTest::newRow("empty box") << cssBoxGeometry(QRect()) << "left:0px;top:0px;width:0px;height:0px;";
    QTest::newRow("opacity 50") << cssOpacity(50)
                                << "filter:alpha(opacity=50);-moz-opacity:0.50;opacity:0.50;";
    QTest::newRow("opacity 0") << cssOpacity(0)
                               << "filter:alpha(opacity=0);-moz-opacity:0.00;opacity:0.00;";
    QTest::newRow("opacity 99") << cssOpacity(99)
                                << "filter:alpha(opacity=99);-moz-opacity:0.99;opacity:0.99;";
    // Full opacity needs no CSS, so the result is a null string.
    QTest::newRow("opaque") << cssOpacity(100) << QString();
}

void TestGenerationServices::cssTexts()
{
    QFETCH(QString, css);
    QFETCH(QString, expected);
    QCOMPARE(css, expected);
    // QCOMPARE takes a null and an empty QString as equal, so null is asked for separately.
    if (expected.isNull())
        QVERIFY(css.isNull());
}

void TestGenerationServices::dataLines()
{
    GenerationStream stream(nullptr, "home.wpml");
    QVERIFY(!stream.isPreview());
    QVERIFY(!stream.generation());
    // Markup characters and letters beyond ASCII become decimal references, é for one "&#233;",
    // while the apostrophe stays as it is.
    stream.writeString("t", QString::fromUtf8("a<b & \"\xc3\xa9\" '"));
    stream.writeInt("i", -3);
    stream.writeBool("b", true);
    // A colour never set gives an empty value; a set one gives two hex digits per channel, without
    // a hash sign.
    stream.writeColor("c", TmsrlColor());
    stream.writeColor("d", TmsrlColor(QColor(1, 2, 3)));
    // Halves round upwards, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    stream.writePoint("p", QPointF(2.5, -2.5));
    QCOMPARE(stream.dataBuffer(),
             QStringLiteral("<t v=\"a&#60;b &#38; &#34;&#233;&#34; '\"/>\n<i v=\"-3\"/>\n"
                            "<b v=\"1\"/>\n<c v=\"\"/>\n<d v=\"010203\"/>\n"
                            "<p class='QvPoint'>\n<x v=\"3\"/>\n<y v=\"-2\"/>\n</p>\n"));
    // Page lines end in CR LF, data lines in a bare line feed; writePageText adds no ending.
    stream.writePageLine("<div>");
    stream.writePageText("x");
    QCOMPARE(stream.pageBuffer(), QStringLiteral("<div>\r\nx"));
}

void TestGenerationServices::disabledStreamWritesNothing()
{
    GenerationStream stream(nullptr, "home.wpml");
    stream.setEnabled(false);
    stream.writeString("t", "x");
    stream.writePageLine("x");
    // A point is written as several lines, all of which must be held back too.
    stream.writePoint("p", QPointF());
    QVERIFY(stream.dataBuffer().isEmpty());
    QVERIFY(stream.pageBuffer().isEmpty());
}

void TestGenerationServices::buildBookkeeping()
{
    ProjectGeneration build(nullptr, "/out", false);
    QCOMPARE(build.outputPath("a/b.js"), QStringLiteral("/out/a/b.js"));
    // The spy must exist before the first report, or the message would be missed.
    QSignalSpy console(&build, &ProjectGeneration::consoleInformations);
    // One file reported twice, whatever the flag, is listed, counted and announced once. A file
    // added directly is listed but neither counted nor announced.
    build.reportResource("a.png", false);
    build.reportResource("a.png", true);
    build.addGeneratedFile("b.png");
    QCOMPARE(build.generatedFiles(), QStringList({ "a.png", "b.png" }));
    QCOMPARE(build.resourceCount(), 1);
    QCOMPARE(console.count(), 1);
    QVERIFY(console.first().first().toString().contains("a.png"));

    build.setFtpLogin("jdoe");
    // Both prefixes are replaced, in the string itself.
    QString text = "/$tmsrl.FTP_LOGIN/$tmsrl.LANG/$pv_var.LANG";
    build.expandVariables("de", text);
    QCOMPARE(text, QStringLiteral("/jdoe/de/de"));

    // A reference without an image is refused and not queued.
    ImageReference none;
    QVERIFY(!build.queueImage(nullptr, none));
    ImageReference image("a.jpg");
    // The name listed among the generated files is the publication name.
    image.setSynchroPublication("pub.jpg");
    QVERIFY(build.queueImage(nullptr, image));
    QCOMPARE(build.queuedImages().size(), 1);
    QVERIFY(build.generatedFiles().contains("pub.jpg"));
}

void TestGenerationServices::searchWords()
{
    SearchWords words;
    // The last argument is the shortest length kept: with 3, "de" is dropped, while "mer" and
    // "Mer" count as two of one word.
    SearchWords::addText(&words, "fr", QString::fromUtf8("Été, été! de la mer... Mer"), QString(), 3);
    // A place given with the text is appended to the word, as in "ab@p1".
    SearchWords::addText(&words, QString(), "ab cd", "p1", 2);
    SearchWords::addText(&words, "fr", QString(), QString(), 1);
    // A null target must be tolerated, and the call does nothing.
    SearchWords::addText(nullptr, "fr", "ignored", QString(), 1);
    QCOMPARE(words.words().value("fr").value(QString::fromUtf8("été")), 2);
    QCOMPARE(words.words().value("fr").value("mer"), 2);
    QVERIFY(!words.words().value("fr").contains("de"));
    QCOMPARE(words.words().value("#").value("ab@p1"), 1);
}

QTEST_MAIN(TestGenerationServices)
#include "test_generation_services.moc"
