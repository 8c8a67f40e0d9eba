/*
 * Checks the functions that turn text, colours and numbers into pieces of CSS, JavaScript, HTML
 * and PHP source. In the table-driven tests a slot whose name ends in _data fills the rows and the
 * slot of the same name compares each row's result with the exact text expected. Other tests hand
 * the generated source to node, Python or php, so that an independent parser confirms what the
 * tables spell out. The round trips through node, Python and the HTML decoder share one list of
 * difficult texts, and the test object itself has no fields, so no slot depends on an earlier one.
 */
#include "core/web/CssText.h"
#include "core/web/HtmlNesting.h"
#include "core/web/HtmlText.h"
#include "core/web/JsQuoted.h"
#include "core/web/JsText.h"
#include "core/web/PhpMailFunction.h"
#include "core/web/ShortNumberText.h"
#include "core/web/TextLists.h"

#include "RuntimeSite.h"
#include "TestTools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Texts that break naive escaping.
QStringList trickyTexts()
{
    // The null string has to stay first: jsMembersParseBackInNode leaves it out of its list by
    // position, with mid(1). Additions also have to survive an HTML encode and decode unchanged,
    // so a control character that htmlEntities drops cannot be listed here.
    return {QString(),
            "plain",
            "quote \" and 'apostrophe'",
            "back\\slash at the end\\",
            "line\nfeed\r\nand\rreturn\ttab",
            "</script><script>alert(1)</script>",
            "<!-- comment -->",
            QString::fromUtf8("café € \xf0\x9f\x98\x80 \u2028 \u2029 end"),
            "~&<>",
            "  two  blanks   three "};
}

// Returns what the program printed, parsed as JSON. A failed run is only logged; if it printed
// nothing, the document is null and its array() and object() are empty, so the callers notice
// through their own comparisons.
QJsonDocument runNode(const QString &program)
{
    // The program travels as one argument of -e, without a shell in its text, so its quotes and
    // backslashes need no further layer of escaping here.
    const TestTools::RunResult r = TestTools::run("node", {"-e", program});
    if (r.exitCode != 0)
        qWarning() << "node:" << r.err;
    return QJsonDocument::fromJson(r.out);
}

} // namespace

class TestWebText : public QObject
{
    Q_OBJECT
private slots:
    void cssColors_data();
    void cssColors();
    void boxShadow();
    void jsStringEscapes_data();
    void jsStringEscapes();
    void jsStringsParseBackInNode();
    void jsSingleQuotedEscapes_data();
    void jsSingleQuotedEscapes();
    void shortNumbers_data();
    void shortNumbers();
    void jsMembers_data();
    void jsMembers();
    void jsMembersParseBackInNode();
    void entities_data();
    void entities();
    void entitiesReadBackByPython();
    void decodingEntities_data();
    void decodingEntities();
    void decodingReversesEncoding();
    void mailFunctionForms_data();
    void mailFunctionForms();
    void mailFunctionIsValidPhp();
    void mailFunctionRefusesInjection_data();
    void mailFunctionRefusesInjection();
    void appendUniqueText();
    void htmlNesting_data();
    void htmlNesting();
};

// The alpha is expected as a fraction with two significant digits: 128/255 = 0.50196 becomes 0.5,
// 191/255 = 0.749 becomes 0.75 and 1/255 = 0.00392 becomes 0.0039. An opaque colour takes the
// short # form instead.
void TestWebText::cssColors_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");
    QTest::newRow("opaque") << QColor(255, 128, 0) << "#ff8000";
    // Six different digits show a swapped channel or a swapped pair of digits, which a colour such
    // as white would hide.
    QTest::newRow("every digit in its place") << QColor(0x12, 0x3a, 0xbf) << "#123abf";
    QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
    QTest::newRow("white") << QColor(255, 255, 255) << "#ffffff";
    // A colour stored as hue, saturation and value has to be converted before its channels are
    // written; hue 120 at full strength is pure green.
    QTest::newRow("given as hue") << QColor::fromHsv(120, 255, 255) << "#00ff00";
    QTest::newRow("given as hue, half") << QColor::fromHsv(240, 255, 255, 128) << "rgba(0,0,255,0.5)";
    QTest::newRow("half") << QColor(255, 128, 0, 128) << "rgba(255,128,0,0.5)";
    QTest::newRow("three quarters") << QColor(1, 2, 3, 191) << "rgba(1,2,3,0.75)";
    QTest::newRow("transparent") << QColor(10, 20, 30, 0) << "rgba(10,20,30,0)";
    QTest::newRow("almost transparent") << QColor(0, 0, 0, 1) << "rgba(0,0,0,0.0039)";
    // QColor keeps 16 bits a channel, so this alpha is stored as 1/65535, about 0.000015. The
    // general number format would write that with an exponent; the expected text is a plain 0.
    QTest::newRow("tiny alpha has no exponent") << QColor::fromRgbF(0, 0, 0, 0.00002f) << "rgba(0,0,0,0)";
    // An invalid colour yields the bare sign with no digits after it, not black.
    QTest::newRow("invalid") << QColor() << "#";
}

void TestWebText::cssColors()
{
    QFETCH(QColor, color);
    QFETCH(QString, expected);
    QCOMPARE(cssColor(color), expected);
}

void TestWebText::boxShadow()
{
    QCOMPARE(boxShadowCss(), QString("-webkit-box-shadow:2px 2px 3px rgba(0,0,0,0.7);"
                                     "-moz-box-shadow:2px 2px 3px rgba(0,0,0,0.7);"));
}

void TestWebText::jsStringEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("double quote") << "a\"b" << "a\\u0022b";
    QTest::newRow("accent") << QString::fromUtf8("é") << "\\u00e9";
    QTest::newRow("line feed") << "a\nb" << "a\\nb";
    QTest::newRow("single quote and tab kept") << "it's\t" << "it's\t";
    QTest::newRow("backslash") << "a\\b" << "a\\\\b";
    QTest::newRow("carriage return") << "a\rb" << "a\\rb";
    QTest::newRow("closing script") << "</script>" << "\\u003c/script>";
    // JavaScript's four-digit escapes hold 16 bits, so U+1F600 is written as its two UTF-16
    // halves: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits give d83d and lower ten bits de00.
    QTest::newRow("astral pair") << QString::fromUtf8("\xf0\x9f\x98\x80") << "\\ud83d\\ude00";
    QTest::newRow("plain text kept") << "Menu item 12, 'quoted' & more" << "Menu item 12, 'quoted' & more";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("escapes at both ends, runs between") << QString::fromUtf8("<a href=\"x\">\u20ac 5\n")
                                                        << "\\u003ca href=\\u0022x\\u0022>\\u20ac 5\\n";
    QTest::newRow("each digit of a code") << QString(QChar(0xfedc)) + QString(QChar(0x0abc)) << "\\ufedc\\u0abc";
}

void TestWebText::jsStringEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(escapeJsString(text), expected);
}

// The form for single quotes escapes with a backslash where the other one uses codes. Here the
// double quote is escaped as well, and the less-than sign is kept, with the slash after it escaped
// instead.
void TestWebText::jsSingleQuotedEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("id kept") << "market-main-1a2b" << "market-main-1a2b";
    QTest::newRow("slash without a tag kept") << "shop/products/" << "shop/products/";
    QTest::newRow("apostrophe") << "it's" << "it\\'s";
    QTest::newRow("double quote") << "a\"b" << "a\\\"b";
    // A trailing backslash left single would escape the closing quote and let the literal run on
    // into the code behind it.
    QTest::newRow("backslash at the end") << "folder\\" << "folder\\\\";
    QTest::newRow("line ends") << "a\r\nb" << "a\\r\\nb";
    QTest::newRow("closing tag") << "</script>" << "<\\/script>";
    // U+2028 and U+2029 count as line ends in older JavaScript and would break a literal that
    // holds them raw.
    QTest::newRow("separators") << QString(QChar(0x2028)) + QChar(0x2029) << "\\u2028\\u2029";
    // Neither the lone slash nor the less-than sign without a slash behind it is touched; the
    // plain run before the apostrophe must be copied whole.
    QTest::newRow("escape after a plain run") << "abc/def<'" << "abc/def<\\'";
    QTest::newRow("empty") << "" << "";
}

void TestWebText::jsSingleQuotedEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString escaped = escapeJsSingleQuoted(text);
    QCOMPARE(escaped, expected);
    // QCOMPARE takes a null and an empty QString as equal, so the promise that the result is never
    // null needs its own check, for an empty row as well as for a null argument.
    QVERIFY(!escaped.isNull());
    QVERIFY(!escapeJsSingleQuoted(QString()).isNull());
}

// Whole numbers are written without the general format's conversion: each
// must still read as that format writes it, at the edges where it changes.
void TestWebText::shortNumbers_data()
{
    // The format has six significant digits, so the notation changes at a million: 999999 stays as
    // it is, 1000000 turns into 1e+06 and -1234567 into -1.23457e+06.
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << 0.0;
    // Negative zero compares equal to zero and loses its sign when converted to an integer, so a
    // shortcut for whole numbers can easily write it differently from the general format.
    QTest::newRow("negative zero") << -0.0;
    QTest::newRow("one") << 1.0;
    QTest::newRow("negative") << -42.0;
    QTest::newRow("six digits") << 999999.0;
    QTest::newRow("a million") << 1000000.0;
    QTest::newRow("minus a million") << -1000000.0;
    QTest::newRow("below minus a million") << -1234567.0;
    QTest::newRow("six digits rounded") << 123456.0;
    QTest::newRow("half") << 0.5;
    // Not a whole number, yet six digits round it to 3.
    QTest::newRow("just below a whole") << 2.9999999;
    QTest::newRow("long fraction") << 3.14159265;
    QTest::newRow("tiny") << 0.00001;
    // 3e9 is whole but above 2147483647, the largest 32-bit int. Converting it, an infinity or a
    // NaN to int without a range check is undefined behaviour.
    QTest::newRow("past int") << 3e9;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestWebText::shortNumbers()
{
    QFETCH(double, value);
    // Qt's own conversion supplies the expected text, which is why the table has no second column.
    QCOMPARE(shortNumberText(value), QString::number(value, 'g', 6));
}

void TestWebText::jsStringsParseBackInNode()
{
    REQUIRE_TOOL("node");
    const QStringList texts = trickyTexts();
    QString program = "process.stdout.write(JSON.stringify([";
    for (const QString &t : texts) {
        const QString escaped = escapeJsString(t);
        // Nothing can close the script element the literal sits in.
        QVERIFY(!escaped.contains("</", Qt::CaseInsensitive));
        // The last element leaves a comma before the closing bracket. JavaScript ignores one
        // trailing comma in an array literal, so the number of elements still matches.
        program += "\"" + escaped + "\",";
    }
    program += "]));";
    const QJsonArray back = runNode(program).array();
    // Comparing the sizes first ends the test when node failed and gave an empty array, before any
    // element is looked up.
    QCOMPARE(back.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(back.at(i).toString(), texts.at(i));
}

// The members are built while the table is filled, so the test slot merely compares finished
// strings. A string value is turned into HTML text first and escaped for JavaScript second: the
// apostrophe in l'eau is already an entity when the quotes are put around it.
void TestWebText::jsMembers_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string") << jsStringMember("t", "l'eau") << "t:'l&lsquo;eau'";
    QTest::newRow("string with backslash")
        << jsStringMember("p", "C:\\dir\\") << "p:'C:\\\\dir\\\\'";
    // The two steps split a CR LF between them: the line feed becomes <br> as HTML, and the
    // carriage return that remains is escaped for the literal.
    QTest::newRow("string with CR LF") << jsStringMember("s", "a\r\nb") << "s:'a\\r<br>b'";
    QTest::newRow("bool") << jsBoolMember("on", true) << "on:true";
    QTest::newRow("bool false") << jsBoolMember("on", false) << "on:false";
    QTest::newRow("int") << jsIntMember("n", -42) << "n:-42";
    QTest::newRow("colour") << jsColorMember("c", QColor(255, 128, 0, 128)) << "c:'rgba(255,128,0,0.5)'";
    QTest::newRow("array") << jsStringArrayMember("a", {"x", "it's"}) << "a:['x','it&lsquo;s']";
    QTest::newRow("empty array") << jsStringArrayMember("a", {}) << "a:[]";
    // A list with a single empty text is written like an empty list, so the two cannot be told
    // apart afterwards. From two texts on, the empty ones are kept.
    QTest::newRow("one empty text") << jsStringArrayMember("a", {""}) << "a:[]";
    QTest::newRow("two empty texts") << jsStringArrayMember("a", {"", ""}) << "a:['','']";
}

void TestWebText::jsMembers()
{
    QFETCH(QString, member);
    QFETCH(QString, expected);
    QCOMPARE(member, expected);
}

void TestWebText::jsMembersParseBackInNode()
{
    REQUIRE_TOOL("node");
    const QStringList texts = trickyTexts();
    QStringList members;
    for (int i = 0; i < texts.size(); ++i)
        members << jsStringMember(QString("s%1").arg(i), texts.at(i));
    // mid(1) drops the null text, so element i of the list belongs to texts.at(i + 1) in the
    // comparison further down.
    members << jsStringArrayMember("list", texts.mid(1)) << jsBoolMember("b", true)
            << jsIntMember("n", 7) << jsColorMember("c", QColor(1, 2, 3));
    // The members form the body of an object literal. One wrongly escaped text would make the
    // whole program a syntax error, so a single run covers their combination too.
    const QJsonObject back =
        runNode("const o = {" + members.join(',') + "}; process.stdout.write(JSON.stringify(o));")
            .object();
    // The string read back is exactly the HTML text written.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(back.value(QString("s%1").arg(i)).toString(), htmlText(texts.at(i)));
    const QJsonArray list = back.value("list").toArray();
    QCOMPARE(list.size(), texts.size() - 1);
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i).toString(), htmlText(texts.at(i + 1)));
    QCOMPARE(back.value("b").toBool(), true);
    QCOMPARE(back.value("n").toInt(), 7);
    QCOMPARE(back.value("c").toString(), QString("#010203"));
}

// htmlEntities writes numeric references and keeps apostrophes, while htmlText is the display form
// with <br>, &lsquo; and &nbsp;. The rows call the functions directly, because the second argument
// differs between them.
void TestWebText::entities_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tilde") << htmlEntities("a~b") << "a&#126;b";
    QTest::newRow("less and line feed") << htmlEntities("a<b\n") << "a&#60;b&#10;";
    QTest::newRow("markup characters") << htmlEntities("&\"'>") << "&#38;&#34;'&#62;";
    QTest::newRow("blank kept") << htmlEntities("a b") << "a b";
    QTest::newRow("blank as nbsp") << htmlEntities("a b", true) << "a&nbsp;b";
    QTest::newRow("accent") << htmlEntities(QString::fromUtf8("é")) << "&#233;";
    QTest::newRow("astral character as one entity")
        << htmlEntities(QString::fromUtf8("\xf0\x9f\x98\x80")) << "&#128512;";
    // Half of a surrogate pair is no character of its own; it becomes U+FFFD, the replacement
    // character, which is 65533 in decimal. The text behind it has to survive.
    QTest::newRow("lone half") << htmlEntities(QString(QChar(0xD800)) + "x") << "&#65533;x";
    // What neither HTML nor XML can hold, not even as a reference, is left out.
    QTest::newRow("control characters dropped")
        << htmlEntities(QString::fromUtf8("a\x01" "b\x1b" "c\x7f" "d\xc2\x80" "e\xc2\x9f" "f")) << "abcdef";
    QTest::newRow("tab and carriage return kept") << htmlEntities("a\tb\rc") << "a\tb\rc";
    // U+FFFE, U+FFFF and U+FDD0 are noncharacters, dropped entirely instead of being replaced like
    // the lone half.
    QTest::newRow("non-characters dropped")
        << htmlEntities(QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFDD0) + "x") << "x";
    QTest::newRow("text drops them too") << htmlText(QString::fromUtf8("a\x08" "b")) << "ab";
    QTest::newRow("text apostrophe") << htmlText("it's") << "it&lsquo;s";
    QTest::newRow("text lines") << htmlText("one\ntwo") << "one<br>two";
    // HTML shows a run of ordinary blanks as one. Turning every second blank into &nbsp; keeps the
    // width and still leaves places where the line may break: three blanks become blank, &nbsp;,
    // blank.
    QTest::newRow("text three blanks") << htmlText("a   b") << "a &nbsp; b";
    QTest::newRow("text four blanks") << htmlText("    ") << " &nbsp; &nbsp;";
    // The column holds a string, so four calls of a yes-or-no function are folded into one word.
    QTest::newRow("needs entity") << QString(needsHtmlEntity('~') && needsHtmlEntity('"')
                                             && !needsHtmlEntity('}') && !needsHtmlEntity('\'')
                                                 ? "yes" : "no")
                                  << "yes";
}

void TestWebText::entities()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

// Uses the form that keeps blanks: Python would turn &nbsp; into U+00A0, which is not the blank
// the text started with.
void TestWebText::entitiesReadBackByPython()
{
    QStringList encoded;
    QJsonArray expected;
    for (const QString &t : trickyTexts()) {
        encoded << htmlEntities(t);
        expected << t;
    }
    // The texts go through standard input as one JSON array, so a single process handles the whole
    // list and nothing depends on how arguments are quoted.
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(),
        {"-c", "import sys, json, html\n"
               "items = json.loads(sys.stdin.read())\n"
               "sys.stdout.write(json.dumps([html.unescape(s) for s in items]))\n"},
        QJsonDocument(QJsonArray::fromStringList(encoded)).toJson());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out).array(), expected);
}

// The decoder understands decimal references and &nbsp; and leaves other names alone. The rows fix
// what it does with malformed input, which it neither rejects nor reports.
void TestWebText::decodingEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accent") << "&#233;" << QString::fromUtf8("é");
    QTest::newRow("non-digit kept") << "&#65x" << "Ax";
    // The second ampersand ends the first number and is kept as text, so it no longer starts a
    // reference of its own.
    QTest::newRow("no second entity") << "&#65&#66;" << "A&#66;";
    QTest::newRow("nbsp") << "a&nbsp;b" << "a b";
    QTest::newRow("named kept") << "a&amp;b" << "a&amp;b";
    QTest::newRow("ending in &#") << "ab&#" << "ab&#";
    QTest::newRow("short tail kept") << "x&#6" << "x&#6";
    // The match fails at the x: the four characters &nbx are gone, no blank is written, and
    // decoding goes on with p;b.
    QTest::newRow("broken nbsp dropped") << "a&nbxp;b" << "ap;b";
    QTest::newRow("nbsp cut by the end") << "a&nbs" << "a";
    // A number without digits counts as 0 and yields a NUL character, not an empty text.
    QTest::newRow("no digits give code 0") << "&#;ab" << QString(QChar(0)) + "ab";
    QTest::newRow("astral code point") << "&#128512;" << QString::fromUtf8("\xf0\x9f\x98\x80");
    // 4294967361 is 2^32 + 65. The lower 16 bits are 65, so the expected text is the letter A.
    QTest::newRow("beyond code points: 16 bits") << "&#4294967361;" << QString(QChar(char16_t(4294967361ULL & 0xFFFF)));
}

void TestWebText::decodingEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(decodeHtmlEntities(text), expected);
}

// Encoding loses control characters and lone surrogates, so the round trip holds for texts without
// them. With blanks written as &nbsp; the text must come back too, which means the decoder gives
// ordinary blanks.
void TestWebText::decodingReversesEncoding()
{
    for (const QString &t : trickyTexts()) {
        QCOMPARE(decodeHtmlEntities(htmlEntities(t)), t);
        QCOMPARE(decodeHtmlEntities(htmlEntities(t, true)), t);
    }
}

// The columns are the custom body, the Latin flag, how often the UTF-8 charset is named, and
// whether utf8_decode appears. In the last row the Latin flag is set and still no conversion is
// expected: a custom body replaces the built-in one altogether.
void TestWebText::mailFunctionForms_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("latin");
    QTest::addColumn<int>("utf8Charsets");
    QTest::addColumn<bool>("converts");
    QTest::newRow("standard") << "" << false << 2 << false;
    QTest::newRow("latin") << "" << true << 0 << true;
    QTest::newRow("custom") << "return mail($to,$title,$content);" << true << 0 << false;
}

void TestWebText::mailFunctionForms()
{
    QFETCH(QString, custom);
    QFETCH(bool, latin);
    QFETCH(int, utf8Charsets);
    QFETCH(bool, converts);
    const QString php = phpMailFunctionText(custom, latin);
    QVERIFY(php.startsWith("function is_pv_mail($sender, $to, $title, $content)\n{\n"));
    QVERIFY(php.endsWith("return false;\n}\n"));
    QVERIFY(!php.contains('\r'));
    QCOMPARE(php.count("charset=UTF-8"), utf8Charsets);
    QCOMPARE(php.contains("utf8_decode"), converts);
    if (!custom.isEmpty()) {
        // The closing return false stays behind a custom body, so a body that ends without
        // returning still reports failure.
        QVERIFY(php.contains("\n" + custom + "\nreturn false;\n}\n"));
        QVERIFY(!php.contains("pv_send_mail"));
    } else {
        QCOMPARE(php.count("pv_send_mail("), 3);
        QVERIFY(!php.contains("@mail("));
        // The escape is resolved by C++, so a real line feed stands between the PHP quotes.
        // Written as backslash and n it would stay two characters, because PHP does not interpret
        // that escape in single quotes.
        QVERIFY(php.contains("$headers.='From:'.$sender.'\n';\n"));
    }
}

// php -l parses the file without running it, so no mail is sent and undefined functions go
// unnoticed.
void TestWebText::mailFunctionIsValidPhp()
{
    REQUIRE_TOOL("php");
    QTemporaryDir dir;
    const struct
    {
        const char *custom;
        bool latin;
    } forms[] = {{"", false}, {"", true}, {"if (mail($to,$title,$content)) return true;", false}};
    for (const auto &f : forms) {
        QFile file(dir.filePath("connexion.inc.php"));
        // The forms share one file name; Truncate removes the rest of a longer form written
        // before.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?php\n" + phpMailFunctionText(f.custom, f.latin).toUtf8() + "?>\n");
        // Closing flushes the buffer. Without it php could read an incomplete file.
        file.close();
        const TestTools::RunResult r = TestTools::run("php", {"-l", file.fileName()});
        QVERIFY2(r.exitCode == 0, r.out + r.err);
    }
}

// The envelope column is the whole list of arguments that the mail program should receive. An
// empty one means that no -f argument is passed for that sender.
void TestWebText::mailFunctionRefusesInjection_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("envelope");
    QTest::newRow("plain address") << "shop@example.com" << "Order" << "-fshop@example.com";
    QTest::newRow("header injection")
        << "shop@example.com\r\nBcc: victim@example.org" << "Order\nBcc: other@example.org" << "";
    QTest::newRow("sendmail argument injection") << "a -X/tmp/log b@example.com" << "Order" << "";
    // Quotes around the local part are allowed in mail addresses, but such a sender gets no -f
    // argument either.
    QTest::newRow("quoted local part") << "\"a -X/tmp/x\"@example.com" << "Order" << "";
    // mail() throws on a NUL: the site's own subject or a visitor's value
    // with one is still sent.
    QTest::newRow("NUL in the title") << "shop@example.com" << QString::fromUtf8("Or\0der", 6) << "-fshop@example.com";
    // The explicit length carries the NUL along: sixteen characters of address plus one. Without
    // it fromUtf8 would stop at the NUL and the row would test nothing new.
    QTest::newRow("NUL in the sender") << QString::fromUtf8("shop@example.com\0", 17) << "Order" << "-fshop@example.com";
}

void TestWebText::mailFunctionRefusesInjection()
{
    QFETCH(QString, sender);
    QFETCH(QString, title);
    QFETCH(QString, envelope);
    REQUIRE_TOOL("php");
    // A stand-in sendmail records its arguments and the message.
    QTemporaryDir dir;
    const QString sendmail = dir.filePath("sendmail");
    QFile script(sendmail);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Both files land beside the script, found through $0, because the directory's name changes
    // with each run. Each argument gets a line of its own.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
                 "cat > \"$(dirname \"$0\")/message\"\n");
    // The script must be closed before php starts it: Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The function as the site has it: in its private settings, beside the
    // helpers it calls.
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QFile settingsFile(dir.filePath("connexion.inc.php"));
    QVERIFY(settingsFile.open(QIODevice::WriteOnly));
    settingsFile.write(RuntimeSite::privateSettingsFile(settings));
    settingsFile.close();
    QFile program(dir.filePath("send.php"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // Sender and title arrive as JSON on standard input, which can carry the line breaks and the
    // NUL that a command line argument could not.
    program.write("<?php\ninclude __DIR__ . '/connexion.inc.php';\n"
                  "$a = json_decode(file_get_contents('php://stdin'), true);\n"
                    "echo is_pv_mail($a[0], 'to@example.net', $a[1], \"Hello\\n\") ? 'sent' : 'failed';\n");
    program.close();
    const QByteArray input = QJsonDocument(QJsonArray{sender, title}).toJson();
    const TestTools::RunResult r =
        TestTools::run("php", {"-d", "sendmail_path=" + sendmail, program.fileName()}, input);
    // Each row expects success: a doubtful sender costs the envelope argument, not the mail.
    // Comparing the complete output also catches a warning printed into it.
    QCOMPARE(r.out, QByteArray("sent"));

    QFile args(dir.filePath("args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(), envelope);
    QFile message(dir.filePath("message"));
    QVERIFY(message.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(message.readAll());
    // The headers end at the first blank line. The body is left out, so its lines cannot be
    // mistaken for headers.
    const QStringList headers = text.left(text.indexOf("\n\n")).split('\n');
    // The word may remain inside another header's value; what must not happen is that it begins a
    // line and becomes a header itself.
    for (const QString &h : headers)
        QVERIFY2(!h.startsWith("Bcc", Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(headers.filter(QRegularExpression("^From:")).size() == 1, qPrintable(text));
    QVERIFY(!text.contains(QChar(0)));
}

void TestWebText::appendUniqueText()
{
    QStringList list{"a"};
    // The result tells whether the text was added. The comparison is case-sensitive, so "A" joins
    // "a".
    QVERIFY(!appendUnique(list, "a"));
    QVERIFY(appendUnique(list, "A"));
    QCOMPARE(list, QStringList({"a", "A"}));
}

// How deep the HTML of a manual page nests, as a lenient reader follows it.
void TestWebText::htmlNesting_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("refusedAtLine"); // 0: read
    const auto nested = [](const char *open, const char *close, int depth) {
        return QString::fromLatin1(open).repeated(depth) + QStringLiteral("x") + QString::fromLatin1(close).repeated(depth);
    };
    QTest::newRow("a plain page") << "<html><body><p>Some <b>bold</b> text.<br>Next line.</p></body></html>" << 0;
    QTest::newRow("at the bound") << nested("<div>", "</div>", HtmlNesting::maximumDepth) << 0;
    QTest::newRow("one beyond") << "<p>\n" + nested("<div>", "</div>", HtmlNesting::maximumDepth) << 2;
    QTest::newRow("far beyond") << nested("<b>", "</b>", 200000) << 1;
    QTest::newRow("end tags in capitals close") << QStringLiteral("<DIV>x</DIV>").repeated(5000) << 0;
    // A new <li> closes the open one together with the paragraph inside it, so the depth stays at
    // three: ul, li, p.
    QTest::newRow("paragraphs and items left open") << QStringLiteral("<ul>") + QStringLiteral("<li><p>x").repeated(5000) << 0;
    QTest::newRow("void and self-closed elements") << QStringLiteral("<br><img src=\"a.png\"><span/>").repeated(5000) << 0;
    QTest::newRow("comments and declarations") << "<!DOCTYPE html><!-- " + QStringLiteral("<div>").repeated(5000) + " --><p>x</p>"
                                               << 0;
    QTest::newRow("a quoted > inside a tag") << QStringLiteral("<a title=\"1 > 0\">x</a>").repeated(5000) << 0;
    // </div> also closes the span and the i left open in it, so each repetition starts again from
    // depth zero.
    QTest::newRow("an end tag closes what opened after it") << QStringLiteral("<div><span><i>x</div>").repeated(5000) << 0;
    QTest::newRow("elements never closed") << QStringLiteral("<font>x").repeated(HtmlNesting::maximumDepth + 1) << 1;
    QTest::newRow("an item of a nested list leaves the outer item open")
        << QStringLiteral("<ul><li>").repeated(HtmlNesting::maximumDepth / 2) + QStringLiteral("\n<ul><li>") << 2;
    QTest::newRow("end tags of nothing open close nothing")
        << QStringLiteral("<div>").repeated(HtmlNesting::maximumDepth) + QStringLiteral("</b></li>").repeated(100)
               + QStringLiteral("\n<i>x</i>")
        << 2;
}

void TestWebText::htmlNesting()
{
    QFETCH(QString, html);
    QFETCH(int, refusedAtLine);
    // Starts at 0, the value expected for an accepted page, so the second comparison also proves
    // that the line is left alone on success.
    int line = 0;
    QCOMPARE(HtmlNesting::withinBound(html, &line), refusedAtLine == 0);
    QCOMPARE(line, refusedAtLine);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include is
// required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWebText)
#include "test_webtext.moc"
