/*
 * Runs small XSLT fragments that call the swft extension functions and compares the text they
 * print. A row of functions_data is a transformation of its own, so ids, depths and maps start
 * afresh and the expected string reads from left to right. The other tests look at the font
 * import, at the conversion to Latin-1 and at a stylesheet that asks to write a file, which has to
 * fail as a whole.
 */
#include "swf/compiler/SwfConverter.h"
#include "swf/compiler/SwftModule.h"
#include "SwftTemplateRun.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtTest>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>


namespace {
// The text of the result, or "FAILED" when the transformation fails.
QByteArray run(const QByteArray &body)
{
    return runSwftTemplate("<xsl:output method=\"text\"/>", body);
}

// The comma closes the value, so a call that returns nothing still shows as an empty item, as in
// "1,,5,". The expression lands inside a double-quoted attribute and must quote its own strings
// with single quotes.
QByteArray value(const char *expression)
{
    return QByteArray("<xsl:value-of select=\"") + expression + "\"/>,";
}
} // namespace

class TestSwfSwft : public QObject
{
    Q_OBJECT
private slots:
    void functions_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ids, then a mapped id")
            << value("swft:next-id()") + value("swft:next-id()") + value("swft:map-id('a')") + value("swft:map-id('a')")
            << QByteArray("1,2,3,3,");
        // 65535 comes back unchanged and uses up no id, so the next one is still 1.
        QTest::newRow("65535 passes through") << value("swft:map-id('65535')") + value("swft:next-id()") << QByteArray("65535,1,");
        QTest::newRow("a number is a key") << value("swft:map-id('5')") + value("swft:map-id(5)") << QByteArray("1,1,");
        // bump-id sets the last id used: after 10 comes 11, and a bump to 2 is below that and
        // changes nothing.
        QTest::newRow("bump-id raises only") << value("swft:next-id()") + value("swft:next-id()") + value("swft:bump-id(10)")
                                                    + value("swft:next-id()") + value("swft:bump-id(2)") + value("swft:next-id()")
                                             << QByteArray("1,2,,11,,12,");
        // The fraction is cut off: 4.9 counts as 4 and the next depth is 5.
        QTest::newRow("depths") << value("swft:next-depth()") + value("swft:bump-depth(4.9)") + value("swft:next-depth()")
                                << QByteArray("1,,5,");
        // Popping brings back the old entry for x, but the id counter is shared by the maps and
        // goes on to 3.
        QTest::newRow("maps are stacked")
            << value("swft:map-id('x')") + QByteArray("<swft:push-map/>") + value("swft:map-id('x')")
                   + QByteArray("<swft:pop-map/>") + value("swft:map-id('x')") + value("swft:next-id()")
            << QByteArray("1,2,1,3,");
        QTest::newRow("set-map 0 leaves unmapped") << value("swft:set-map('x', 7)") + value("swft:map-id('x')")
                                                          + value("swft:set-map('x', 0)") + value("swft:map-id('x')")
                                                   << QByteArray(",7,,1,");
        QTest::newRow("empty node set is a key") << value("swft:map-id(/nothing)") + value("swft:map-id('')") << QByteArray("1,1,");
        QTest::newRow("a pop without push keeps the map") << QByteArray("<swft:pop-map/>") + value("swft:map-id('x')")
                                                          << QByteArray("1,");
        QTest::newRow("arity of bump-id") << value("swft:bump-id()") << QByteArray("FAILED");
        QTest::newRow("arity of set-map") << value("swft:set-map('x')") << QByteArray("FAILED");
        QTest::newRow("arity of import-ttf") << value("swft:import-ttf('', 'a', 'x', 0, 1)") << QByteArray("FAILED");
        QTest::newRow("counters restart per transformation") << value("swft:next-id()") << QByteArray("1,");
    }
    void functions()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QCOMPARE(run(body), expected);
    }

    // The import stores the font's ascent under "<name>_ascent" in the top map.
    void importStoresTheAscent()
    {
        // map-id returns the stored ascent here; without the entry it would hand out a fresh id
        // instead. The key keeps the %20 of the import argument.
        const QByteArray text = run("<xsl:variable name=\"f\" select=\"swft:import-ttf('', 'a', 'DejaVu%20Sans', 0)\"/>"
                                    + value("count($f/ttf/DefineFont2)")
                                    + value("swft:map-id('DejaVu%20Sans_ascent')"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(1024);
        // The expected value is cut to a whole number, measured at 1024 pixels.
        const int ascent = int(QFontMetricsF(font).ascent());
        QCOMPARE(text, "1," + QByteArray::number(ascent) + ",");
    }

    void toLatin1StopsAtTheFirstWideCharacter()
    {
        QCOMPARE(SwftModule::toLatin1("@bi"), QByteArray("@bi"));
        QCOMPARE(SwftModule::toLatin1("\xc3\xa9t\xc3\xa9"), QByteArray("\xe9t\xe9"));
        // The euro sign has no Latin-1 byte, so the text after it is lost too. The literal is
        // split because c and d would otherwise be read as more hex digits of \xac.
        QCOMPARE(SwftModule::toLatin1("ab\xe2\x82\xac" "cd"), QByteArray("ab"));
    }

    void stylesheetCannotWriteFiles()
    {
        QTemporaryDir dir;
        const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("written.txt")));
        const QByteArray xsl = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
                               " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                               "<xsl:template match=\"/\"><exsl:document href=\"" + target
                               + "\" method=\"text\">x</exsl:document><done/></xsl:template></xsl:stylesheet>";
        SwfConverter::instance();
        xsltStylesheetPtr sheet = SwfConverter::loadStylesheet(xsl);
        QVERIFY(sheet);
        xmlDocPtr doc = xmlReadMemory("<r/>", 4, nullptr, nullptr, 0);
        // Loading the sheet succeeds; the refusal comes while it runs, and the null result shows
        // that the done element is dropped as well.
        xmlDocPtr result = SwfConverter::transform(sheet, doc, true);
        QVERIFY(!result);
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(target)));
        xmlFreeDoc(doc);
        xsltFreeStylesheet(sheet);
    }
};

int main(int argc, char *argv[])
{
    // Font metrics need a GUI application object before the first test runs.
    QGuiApplication app(argc, argv);
    TestSwfSwft test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_swf_swft.moc"
