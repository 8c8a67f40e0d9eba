/*
 * Runs the XSLT extension functions swft:transform, swft:css and swft:unit through small templates
 * and compares the serialised XML as exact text, so attribute order and the six decimals count.
 * functions_data pairs an expression with its expected output, and functions sends each pair
 * through run. Coordinates and stroke widths come out multiplied by 20, while swft:unit results do
 * not. The locale test also calls SvgFunctions::parseStyle directly; it changes process-wide state
 * and has to put it back.
 */
#include "swf/compiler/SvgFunctions.h"
#include "swf/compiler/SwfConverter.h"
#include "swf/compiler/SwftModule.h"
#include "../compiler/SwftTemplateRun.h"

#include <QtTest>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace {
// The serialised result without declaration, or "FAILED" when the
// transformation fails.
QByteArray run(const QByteArray &body)
{
    return runSwftTemplate("<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>", "<r>" + body + "</r>").trimmed();
}

// The expression lands inside a double-quoted attribute, so string arguments in it must use single
// quotes. copy-of keeps returned nodes as elements; a plain number becomes text.
QByteArray copy(const char *expression)
{
    return QByteArray("<xsl:copy-of select=\"") + expression + "\"/>";
}

// The colour arguments are attribute text, pasted unchanged. Both styles are present in every
// expected result, so a property that was not given shows up as zeros.
QByteArray solidAndLine(const char *fill, const char *width, const char *line)
{
    return QByteArray("<r><tmp><fillStyles><Solid><color><Color ") + fill + "/></color></Solid></fillStyles><lineStyles><LineStyle width=\""
           + width + "\"><color><Color " + line + "/></color></LineStyle></lineStyles></tmp></r>";
}
} // namespace

class TestSwfSvg : public QObject
{
    Q_OBJECT
private slots:
    void functions_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("translate") << copy("swft:transform('translate(10,20)')")
                                   << QByteArray(R"(<r><Transform generated="true" transX="200.000000" transY="400.000000"/></r>)");
        // The offset is added before scaling: (10 + 1) * 20 = 220 and (20 + 2) * 20 = 440.
        QTest::newRow("translate with an offset") << copy("swft:transform('translate(10, 20)', 1, 2)")
                                                  << QByteArray(R"(<r><Transform generated="true" transX="220.000000" transY="440.000000"/></r>)");
        // Only the translation is multiplied by 20, 5 to 100 and 6 to 120; scale and skew stay
        // plain factors.
        QTest::newRow("matrix") << copy("swft:transform('matrix(1,0,0,1,5,6)')")
                                << QByteArray(R"(<r><Transform generated="true" skewX="0.000000" skewY="0.000000" scaleX="1.000000" scaleY="1.000000" transX="100.000000" transY="120.000000"/></r>)");
        // The offset does not pass through the scale: 1 * 20 gives 20, not 40.
        QTest::newRow("scale") << copy("swft:transform('scale(2,0.5)', 1, 0)")
                               << QByteArray(R"(<r><Transform generated="true" scaleX="2.000000" scaleY="0.500000" transX="20.000000" transY="0.000000"/></r>)");
        QTest::newRow("rotate is not available") << copy("swft:transform('rotate(45)')") << QByteArray("FAILED");
        QTest::newRow("one-value translate is not available") << copy("swft:transform('translate(5)')") << QByteArray("FAILED");
        // One or three arguments are accepted; two make the whole transformation fail.
        QTest::newRow("transform arity") << copy("swft:transform('translate(1,2)', 1)") << QByteArray("FAILED");

        QTest::newRow("css fill, no stroke, width")
            << copy("swft:css('fill:#ff0000;stroke:none;stroke-width:2')")
            << solidAndLine(R"(red="255" green="0" blue="0" alpha="255")", "40.000000", R"(red="0" green="0" blue="0" alpha="0")");
        // Alpha is opacity * 255 cut to an integer, 127.5 to 127, and a colour that follows keeps
        // it.
        QTest::newRow("css opacity before the colour")
            << copy("swft:css('fill-opacity:0.5;fill:#00ff00')")
            << solidAndLine(R"(red="0" green="255" blue="0" alpha="127")", "0.000000", R"(red="0" green="0" blue="0" alpha="0")");
        QTest::newRow("css opacity 0 after the colour")
            << copy("swft:css('fill:#00ff00;fill-opacity:0')")
            << solidAndLine(R"(red="0" green="255" blue="0" alpha="0")", "0.000000", R"(red="0" green="0" blue="0" alpha="0")");
        // A zero opacity cannot be told from a missing one when the colour arrives, so alpha
        // becomes 255. Placed after the colour, as in the previous row, zero does take effect.
        QTest::newRow("css opacity 0 before the colour counts as unset")
            << copy("swft:css('fill-opacity:0;fill:#0000ff')")
            << solidAndLine(R"(red="0" green="0" blue="255" alpha="255")", "0.000000", R"(red="0" green="0" blue="0" alpha="0")");
        // Hex digits may mix cases, and 0.25 * 255 = 63.75 becomes 63. The width stays 0 because a
        // stroke colour brings no default width.
        QTest::newRow("css stroke with opacity and blanks")
            << copy("swft:css(' stroke:#0A0b0C ; stroke-opacity:0.25')")
            << solidAndLine(R"(red="0" green="0" blue="0" alpha="0")", "0.000000", R"(red="10" green="11" blue="12" alpha="63")");
        // Each short digit is doubled: f, 8, 0 become ff, 88, 00, that is 255, 136, 0.
        QTest::newRow("css short colour")
            << copy("swft:css('fill:#f80')")
            << solidAndLine(R"(red="255" green="136" blue="0" alpha="255")", "0.000000", R"(red="0" green="0" blue="0" alpha="0")");
        // The stroke after the unreadable fill is never applied and keeps its zeros, although it
        // is well formed by itself.
        QTest::newRow("css stops at what it cannot read")
            << copy("swft:css('fill:rgb(1,2,3);stroke:#ffffff')")
            << solidAndLine(R"(red="0" green="11" blue="0" alpha="255")", "0.000000", R"(red="0" green="0" blue="0" alpha="0")");
        QTest::newRow("css of nothing") << copy("swft:css(/nothing)")
                                        << solidAndLine(R"(red="0" green="0" blue="0" alpha="0")", "0.000000", R"(red="0" green="0" blue="0" alpha="0")");

        // Points are multiplied by 1.25, so 12pt gives 15; px, no unit and unknown units leave the
        // number as it is.
        QTest::newRow("unit pt") << copy("swft:unit('12pt')") << QByteArray("<r>15.000000</r>");
        QTest::newRow("unit px") << copy("swft:unit('12px')") << QByteArray("<r>12.000000</r>");
        QTest::newRow("unit none") << copy("swft:unit('12')") << QByteArray("<r>12.000000</r>");
        QTest::newRow("unit unknown") << copy("swft:unit('1.5em')") << QByteArray("<r>1.500000</r>");
        QTest::newRow("unit sign hides the unit") << copy("swft:unit('-12pt')") << QByteArray("<r>-12.000000</r>");
        QTest::newRow("unit without number") << copy("swft:unit('abc')") << QByteArray("FAILED");
    }
    void functions()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QCOMPARE(run(body), expected);
    }

    // Numbers keep their decimal point whatever the process's locale says.
    void numbersIgnoreTheLocale()
    {
        // setlocale returns storage that a later call may overwrite, so the name is copied before
        // the loop switches locales.
        const char *previous = setlocale(LC_NUMERIC, nullptr);
        const QByteArray saved(previous ? previous : "C");
        bool switched = false;
        // Locale names differ between systems; the first one that is installed is enough.
        for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8"}) {
            if (setlocale(LC_NUMERIC, name)) {
                switched = true;
                break;
            }
        }
        const QByteArray result = run(copy("swft:unit('1.5pt')"));
        const SvgFunctions::Style style = SvgFunctions::parseStyle("stroke-width:0.5");
        // Restored before any check, because QSKIP and a failing QCOMPARE return from the function
        // and would leave the locale changed for later tests.
        setlocale(LC_NUMERIC, saved.constData());
        if (!switched)
            QSKIP("no locale with a decimal comma on this machine");
        // 1.5 * 1.25 = 1.875 covers both reading and printing; the width below, 0.5 * 20 = 10,
        // covers reading in the style parser.
        QCOMPARE(result, QByteArray("<r>1.875000</r>"));
        QCOMPARE(style.lineWidth, 10.0);
    }
};

// Provides main without needing a display. The moc include below is required because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSwfSvg)
#include "test_swf_svg.moc"
