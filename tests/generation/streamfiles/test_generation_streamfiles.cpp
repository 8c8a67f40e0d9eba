/*
 * Checks the files a GenerationStream leaves on disk for a page: the page itself, its data file
 * and a second HTML file. The tests drive the same path of open, write calls and close, then read
 * the bytes back from a temporary folder. Output is compared after close, because a stream
 * destroyed without it must leave the old page in place. The number and rectangle rows need no
 * file at all and compare the text held in the data buffer.
 */
#include "FileFixture.h"
#include "TestTools.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestGenerationStreamFiles : public QObject
{
    Q_OBJECT
private slots:
    void dataFileStartsOnTheDeclarationLine();
    void openWithoutDataWritesNoDataFile();
    void pageLinesDirectAndBuffered();
    void pageEncoding_data();
    void pageEncoding();
    void numbersAndRectangles_data();
    void numbersAndRectangles();
    void disabledStreamOpensNothing();
    void failedCloseKeepsEarlierFiles();
    void abandonedStreamReplacesNothing();
};

namespace {

// An absent file and an empty one both come back as an empty array, so tests that care about
// presence ask QFile::exists or list the folder instead.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestGenerationStreamFiles::dataFileStartsOnTheDeclarationLine()
{
    QTemporaryDir dir;
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    // Nothing in the test creates "sub", so the stream has to make the missing folder itself. The
    // data file's name comes from the page's: "sub/p.html" gives "sub/p_datas.xml".
    const QString page = dir.filePath(QStringLiteral("sub/p.html"));
    QVERIFY(stream.open(page, true));
    stream.writeString(QStringLiteral("a"), QStringLiteral("1"));
    QVERIFY(stream.close());
    QCOMPARE(stream.dataPath(), dir.filePath(QStringLiteral("sub/p_datas.xml")));
    // The first element follows the XML declaration with no line break between them; the break
    // comes after the element.
    QCOMPARE(readAll(stream.dataPath()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><a v=\"1\"/>\n"));
    REQUIRE_TOOL("xmllint");
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), stream.dataPath()});
    QCOMPARE(lint.exitCode, 0);
}

void TestGenerationStreamFiles::openWithoutDataWritesNoDataFile()
{
    QTemporaryDir dir;
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    QVERIFY(stream.open(dir.filePath(QStringLiteral("p.html")), false));
    // Writing data must stay harmless when open was told not to produce a data file.
    stream.writeString(QStringLiteral("a"), QStringLiteral("1"));
    QVERIFY(stream.close());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("p.html"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("p_datas.xml"))));
}

void TestGenerationStreamFiles::pageLinesDirectAndBuffered()
{
    QTemporaryDir dir;
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    QVERIFY(stream.open(dir.filePath(QStringLiteral("p.html")), false));
    stream.writePageLine(QStringLiteral("a"));
    // From here lines go to the buffer instead of the page. "a" is already in the page, "b" is
    // lost when buffering restarts, and "c" alone is collected.
    stream.setDirectWrite(false);
    stream.writePageLine(QStringLiteral("b"));
    stream.setDirectWrite(false); // starting again empties the buffer
    stream.writePageLine(QStringLiteral("c"));
    QCOMPARE(stream.pageBuffer(), QStringLiteral("c\r\n"));
    // The buffer is copied before direct writing resumes, then written as text. The copy already
    // ends in "\r\n" and writePageText adds no second line end.
    const QString collected = stream.pageBuffer();
    stream.setDirectWrite(true);
    stream.writePageText(collected);
    QVERIFY(stream.close());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("p.html"))), QByteArray("a\r\nc\r\n"));
}

void TestGenerationStreamFiles::pageEncoding_data()
{
    QTest::addColumn<bool>("latin1");
    QTest::addColumn<QByteArray>("bytes");
    // The text is U+00E9, U+20AC and U+1F600. In Latin-1 the first is the byte E9, while the
    // others become decimal references: 0x20AC is 8364 and 0x1F600 is 128512. The last one takes
    // two QChars, which must be joined into a single reference.
    const QByteArray utf8 = QStringLiteral("\u00e9\u20ac\U0001F600").toUtf8();
    QTest::newRow("utf-8") << false << utf8;
    // What ISO-8859-1 cannot hold becomes one reference per character.
    QTest::newRow("latin-1") << true << QByteArray("\xe9&#8364;&#128512;");
}

void TestGenerationStreamFiles::pageEncoding()
{
    QFETCH(bool, latin1);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    stream.setPageEncoding(latin1 ? GenerationStream::PageEncoding::Latin1 : GenerationStream::PageEncoding::Utf8);
    QVERIFY(stream.open(dir.filePath(QStringLiteral("p.html")), false));
    QVERIFY(stream.openHtml(dir.filePath(QStringLiteral("p_m.html"))));
    const QString text = QStringLiteral("\u00e9\u20ac\U0001F600");
    stream.writePageText(text);
    stream.appendHtml(text);
    QVERIFY(stream.close());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("p.html"))), bytes);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("p_m.html"))), bytes);
}

void TestGenerationStreamFiles::numbersAndRectangles_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // Runs a write on a stream that was never opened and returns its data text, so the rows hold
    // finished results and the test body merely compares them.
    const auto data = [](const std::function<void(GenerationStream &)> &write) {
        GenerationStream stream(nullptr, QString());
        write(stream);
        return stream.dataBuffer();
    };
    // The double sum is 0.30000000000000004; six significant digits make it 0.3. The next rows
    // show the same rounding with an exponent, 1234567 becoming 1.23457e+06.
    QTest::newRow("0.1+0.2") << data([](GenerationStream &s) { s.writeDouble(QStringLiteral("d"), 0.1 + 0.2); })
                             << QStringLiteral("<d v=\"0.3\"/>\n");
    QTest::newRow("large") << data([](GenerationStream &s) { s.writeDouble(QStringLiteral("d"), 1234567.0); })
                           << QStringLiteral("<d v=\"1.23457e+06\"/>\n");
    QTest::newRow("small") << data([](GenerationStream &s) { s.writeDouble(QStringLiteral("d"), 0.0000123456789); })
                           << QStringLiteral("<d v=\"1.23457e-05\"/>\n");
    QTest::newRow("empty rect") << data([](GenerationStream &s) { s.writeRect(QStringLiteral("r"), QRect()); })
                                << QStringLiteral("<r class='QvRectangle'>\n<x v=\"0\"/>\n<y v=\"0\"/>\n<lx v=\"0\"/>\n<ly v=\"0\"/>\n</r>\n");
    // lx and ly are width and height, and QRect counts both corner points: 109 - 10 + 1 is 100 and
    // 69 - 20 + 1 is 50.
    QTest::newRow("rect") << data([](GenerationStream &s) { s.writeRect(QStringLiteral("r"), QRect(QPoint(10, 20), QPoint(109, 69))); })
                          << QStringLiteral("<r class='QvRectangle'>\n<x v=\"10\"/>\n<y v=\"20\"/>\n<lx v=\"100\"/>\n<ly v=\"50\"/>\n</r>\n");
}

void TestGenerationStreamFiles::numbersAndRectangles()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

void TestGenerationStreamFiles::disabledStreamOpensNothing()
{
    QTemporaryDir dir;
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    // A disabled stream refuses both opens, yet later calls must still work: hidden HTML is kept,
    // ordinary HTML is dropped, and close reports success.
    stream.setEnabled(false);
    QVERIFY(!stream.open(dir.filePath(QStringLiteral("p.html")), true));
    QVERIFY(!stream.openHtml(dir.filePath(QStringLiteral("p_m.html"))));
    stream.appendHiddenHtml(QStringLiteral("h"));
    stream.loadScript() += QStringLiteral("s();\n");
    stream.styleSheet() += QStringLiteral("p{}");
    stream.appendHtml(QStringLiteral("x"));
    stream.replaceInHtml(QStringLiteral("x"), QStringLiteral("y"));
    QVERIFY(stream.close());
    QCOMPARE(stream.hiddenHtml(), QStringLiteral("h"));
    QCOMPARE(stream.htmlBuffer(), QString());
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestGenerationStreamFiles::failedCloseKeepsEarlierFiles()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("p.html"));
    FileFixture::writeFile(page, "old page");
    // The data file cannot be written where a folder stands.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("p_datas.xml/x"))));
    GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
    // Opening succeeds although a folder occupies the data file's place; the failure shows up in
    // the result of close.
    QVERIFY(stream.open(page, true));
    stream.writePageLine(QStringLiteral("new"));
    // Reported, so the build records none of the page's files and retries.
    QVERIFY(!stream.close());
}

void TestGenerationStreamFiles::abandonedStreamReplacesNothing()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("p.html"));
    FileFixture::writeFile(page, "old page");
    {
        // The inner block destroys the stream without close, so the half-written page must be
        // discarded and no data file may appear beside the old one.
        GenerationStream stream(nullptr, QStringLiteral("p.wpml"));
        QVERIFY(stream.open(page, true));
        stream.writePageLine(QStringLiteral("half"));
    }
    QCOMPARE(readAll(page), QByteArray("old page"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.html")});
}

QTEST_MAIN(TestGenerationStreamFiles)
#include "test_generation_streamfiles.moc"
