// The shop's scripts as installed: they parse, the geometry values the
// program writes read back as written, and the cart's pricing rule and the
// order script's give the same figures, in cents, on one table of cases.
#include "core/web/PhpText.h"
#include "generation/sitefiles/MarketPrintFormWriter.h"
#include "generation/sitefiles/ShopSettingsText.h"

#include "RuntimeSite.h"
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString scriptsFolder = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR);
// The path ends in a slash, so file names are appended to it directly.
const QString pricingFolder = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../pricing/");

// Gives the path of a file in the lite folder; the name is joined on as it stands, so the
// installation folder must end in a slash.
QString lite(const QString &file)
{
    return RuntimeSite::installationFolder() + QStringLiteral("lite/") + file;
}

QString printFormTemplates()
{
    return RuntimeSite::installationFolder() + QStringLiteral("../market_print_form/");
}

// A file that cannot be opened reads as empty, the same as an empty file. Callers that need the
// content have to test for that themselves, as the template and pricing tests do.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs 'program' in node after the given runtime scripts; returns its output.
QByteArray runNode(const QStringList &scripts, const QString &program)
{
    // The folder is deleted when this object goes out of scope, so node has to finish before the
    // function returns.
    QTemporaryDir dir;
    QFile file(dir.filePath("run.js"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Browser scripts: a window object and an inert document let them load.
    file.write("var window = globalThis; window.addEventListener = function () {};\n"
               "var document = { addEventListener: function () {}, querySelector: function () { return {}; } };\n");
    // The scripts and the program go into one file, so the program sees the scripts' top-level
    // names, classes and constants included. The line break after each script keeps a closing line
    // comment from swallowing the start of the next one.
    for (const QString &s : scripts)
        file.write(readFile(RuntimeSite::installationFolder() + s) + '\n');
    file.write(program.toUtf8());
    // Closing writes out what QFile still buffers; without it node could read a cut-off file.
    file.close();
    const TestTools::RunResult r = TestTools::run("node", {file.fileName()});
    // A failed run only warns here. The test then fails on its comparison, with node's own message
    // printed above it.
    if (r.exitCode != 0)
        qWarning() << r.err;
    // console.log ends its output with a line break; it is trimmed so that callers can compare the
    // text exactly.
    return r.out.trimmed();
}

// One JSON object per output line.
QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    // Blank lines are skipped, but a line that is not a JSON object still adds an empty object.
    // The count and positions therefore keep matching the lines printed, and the bad line shows up
    // in the comparison.
    for (const QByteArray &line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            objects.append(QJsonDocument::fromJson(line).object());
    }
    return objects;
}

// The print form as the program builds it from the installed templates.
QString builtPrintForm(const PrintFormValues &values, bool *ok)
{
    // A page is returned even when a template could not be read, so the caller must look at 'ok'
    // before using it.
    bool pageOk = false, formOk = false;
    const QString page = MarketPrintFormWriter::readTemplate(printFormTemplates() + "tmsrl_market_print_form.php", &pageOk);
    const QString form = MarketPrintFormWriter::readTemplate(printFormTemplates() + "templates/market_global_form.html", &formOk);
    *ok = pageOk && formOk;
    return MarketPrintFormWriter::pageText(page, form, values);
}

// The print form built from the values, published beside the site's
// private settings and the script's private values, then 'code' run in PHP
// after them, with $v holding those values; its output.
QByteArray runWithPrivateValues(const PrintFormValues &values, const QByteArray &code, const QStringList &arguments = {})
{
    bool ok = false;
    const QString page = builtPrintForm(values, &ok);
    // Holds the small site until the function returns; both PHP runs below are over by then.
    QTemporaryDir dir;
    // QFile does not create missing folders, so this one must exist before the two private files
    // are opened.
    QDir().mkpath(dir.filePath("tamsorel_private"));
    QFile file(dir.filePath("tmsrl_market_print_form.php"));
    QFile settings(dir.filePath("tamsorel_private/connexion.inc.php"));
    QFile kept(dir.filePath("tamsorel_private/tmsrl_market_print_form.values.php"));
    QFile probe(dir.filePath("probe.php"));
    // A failure comes back as text instead of output: the caller's comparison then fails and shows
    // the reason.
    if (!ok || !file.open(QIODevice::WriteOnly) || !settings.open(QIODevice::WriteOnly) || !kept.open(QIODevice::WriteOnly)
        || !probe.open(QIODevice::WriteOnly))
        return "cannot write the site";
    file.write(page.toUtf8());
    settings.write(RuntimeSite::privateSettingsFile({}));
    kept.write(phpValuesFileText(MarketPrintFormWriter::privateValues(values)).toUtf8());
    // The constant is defined before the page is required, so the page can already see it while it
    // loads. 'code' is appended as it stands: it must be complete PHP statements, and it may use
    // $v and $argv.
    probe.write("<?php define('PV_MARKET_RULE_ONLY', 1); require __DIR__ . '/tmsrl_market_print_form.php';\n"
                "require __DIR__ . '/tamsorel_private/connexion.inc.php';\n"
                "$v = pv_script_values('tmsrl_market_print_form.php');\n" + code);
    // All four files must be closed, and so fully written, before PHP reads them.
    for (QFile *f : {&file, &settings, &kept, &probe})
        f->close();
    // The page is first only parsed. A syntax error is returned in PHP's own words, which tell
    // more than a probe that printed nothing.
    const TestTools::RunResult lint = TestTools::run("php", {"-l", file.fileName()});
    if (lint.exitCode != 0)
        return lint.out + lint.err;
    // The account belongs in the private values, not in the page. The test for an empty address is
    // needed because every string contains the empty string.
    if (page.contains(values.paypalEmail) && !values.paypalEmail.isEmpty())
        return "the page names the PayPal account";
    // The arguments follow the probe's path, so the first one is $argv[1] in 'code'. The exit code
    // is not looked at: a probe that stops early shows as missing or different output.
    return TestTools::run("php", QStringList{probe.fileName()} + arguments).out;
}

} // namespace

// The object keeps no state between tests, so each can be run alone. Qt Test calls a slot ending
// in _data first and then runs the slot of the same name once for each row it added.
class TestMarketScripts : public QObject
{
    Q_OBJECT
private slots:
    void geometryReadsWhatTheProgramWrites_data();
    void geometryReadsWhatTheProgramWrites();
    void scriptsParse_data();
    void scriptsParse();
    void templatesAreAsciiWithEveryPlaceholder();
    void builtPrintFormParses_data();
    void builtPrintFormParses();
    void cartAndServerPriceAlike();
    void promotionCodesReadBackInTheOrderScript_data();
    void promotionCodesReadBackInTheOrderScript();
};

// Each expression is JavaScript source, and the expected text is exactly what JSON.stringify gives
// for it, so the order of the properties counts as well as their values.
void TestMarketScripts::geometryReadsWhatTheProgramWrites_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rect") << "new Rect(1,25,381,275)" << "{\"x\":1,\"y\":25,\"w\":381,\"h\":275}";
    // The far edges are the last pixels inside the box: 1 + 381 - 1 = 381 and 25 + 275 - 1 = 299.
    QTest::newRow("rect-far-edges") << "(function(r){return [r.right(),r.bottom()];})(new Rect(1,25,381,275))"
                                    << "[381,299]";
    // Empty boxes keep their negative sizes and contain nothing.
    QTest::newRow("empty-rect") << "(function(r){return [r.w,r.h,r.isEmpty(),r.contains(2,2)];})(new Rect(2,2,-4,-4))"
                                << "[-4,-4,true,false]";
    // A box 10 wide and 5 high from 0,0 holds x from 0 to 9 and y from 0 to 4: 9,4 is its last
    // point and 10,4 is already outside.
    QTest::newRow("contains-edges") << "(function(r){return [r.contains(0,0),r.contains(9,4),r.contains(10,4)];})"
                                       "(new Rect(0,0,10,5))"
                                    << "[true,true,false]";
    // Only the corner moves; the width and height stay 190 and 110.
    QTest::newRow("translated") << "new Rect(0,0,190,110).translated(190,110)"
                                << "{\"x\":190,\"y\":110,\"w\":190,\"h\":110}";
    // Text that is no number, a missing value and Infinity each become 0, while the numeric text
    // '7' becomes 7. JSON.stringify writes NaN and Infinity as null, so a value let through
    // unchanged would fail the row.
    QTest::newRow("junk-reads-zero") << "new Rect('a',undefined,Infinity,'7')" << "{\"x\":0,\"y\":0,\"w\":0,\"h\":7}";
    QTest::newRow("point") << "new Point(86,1)" << "{\"x\":86,\"y\":1}";
    // One side of zero is enough to make a size empty, whatever the other is.
    QTest::newRow("size") << "(function(s){return [s.w,s.h,s.isEmpty()];})(new Size(396,0))" << "[396,0,true]";
}

void TestMarketScripts::geometryReadsWhatTheProgramWrites()
{
    REQUIRE_TOOL("node");
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    const QByteArray out = runNode({"lite/core/quorvel_m.js"}, "console.log(JSON.stringify(" + expression + "));\n");
    QCOMPARE(QString::fromUtf8(out), expected);
}

void TestMarketScripts::scriptsParse_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("path");
    QTest::newRow("shop script") << "node" << lite("emarket/pv_emarket.js");
    QTest::newRow("cart dialog") << "node" << lite("emarket/dialog/pv_dlg_emarket.js");
    QTest::newRow("core runtime") << "node" << lite("core/quorvel_m.js");
    QTest::newRow("order script template") << "php" << printFormTemplates() + "tmsrl_market_print_form.php";
}

void TestMarketScripts::scriptsParse()
{
    QFETCH(QString, tool);
    QFETCH(QString, path);
    if (!TestTools::requireTool(tool, __FILE__, __LINE__))
        return;
    // Checked first, so that a moved or missing script is reported by its path and not as a parse
    // error.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const TestTools::RunResult r = TestTools::run(tool, {tool == "php" ? "-l" : "--check", path});
    QVERIFY2(r.exitCode == 0, r.out + r.err);
}

// The last loop looks for each variable followed by " = " exactly, so an assignment spaced in
// another way counts as missing.
void TestMarketScripts::templatesAreAsciiWithEveryPlaceholder()
{
    const QByteArray page = readFile(printFormTemplates() + "tmsrl_market_print_form.php");
    const QByteArray form = readFile(printFormTemplates() + "templates/market_global_form.html");
    // An unreadable template reads as empty, and empty text would pass both the ASCII loop and the
    // checks for names that must be absent.
    QVERIFY(!page.isEmpty() && !form.isEmpty());
    for (const QByteArray &text : {page, form}) {
        for (const char c : text)
            QVERIFY2(uchar(c) < 128 && c != 0, "templates are plain ASCII");
    }
    QVERIFY(page.contains("$$TMSRL_MARKET_INCLUDE_FORM_GLOBAL"));
    // The addresses and the codes are read from the private folder.
    for (const char *p : {"$$PV_PAYPAL_EMAIL", "$$TMSRL_MARKET_EMAIL", "$$PV_PROMO_CODES"})
        QVERIFY2(!page.contains(p), p);
    for (const char *p : {"$$MAIN_TITLE", "$$PREFIXE_ORDER", "$$ID_ORDER", "$$CARD_TITLE", "$$LABEL_TYPE_PAYMENT",
                          "$$TYPE_PAYMENT", "$$MESSAGE_CHECK", "$$MESSAGE_WIRE", "$$LABEL_PRINT", "$$MARKET_CARD",
                          "$$MARKET_SELLER_INFO", "$$MARKET_BANK_INFO", "$$MARKET_BUYER_INFO_SHIPPING",
                          "$$MARKET_BUYER_INFO_BILLING", "$$MARKET_CUSTOM_BUTTON_CODE"})
        QVERIFY2(form.contains(p), p);
    // Every variable the form's echo lines name is defined by the page.
    for (const char *v : {"$MAIN_TITLE", "$PREFIXE_ORDER", "$ID_ORDER", "$CARD_TITLE", "$LABEL_TYPE_PAYMENT",
                          "$TYPE_PAYMENT", "$MESSAGE_CHECK", "$MESSAGE_WIRE", "$LABEL_PRINT", "$card_html",
                          "$seller_address", "$bank_account_informations", "$MARKET_BUYER_INFO_SHIPPING",
                          "$MARKET_BUYER_INFO_BILLING"})
        QVERIFY2(page.contains(QByteArray(v) + " = "), v);
}

void TestMarketScripts::builtPrintFormParses_data()
{
    QTest::addColumn<QString>("paypal");
    QTest::addColumn<QString>("notification");
    QTest::addColumn<bool>("customForm");
    QTest::newRow("plain addresses") << "pay@example.com" << "shop@example.com" << false;
    // A stored address is the seller's text: a quote or a backslash in it
    // must not end the PHP literal that holds it.
    QTest::newRow("quote and backslash") << "o'neil@example.com" << "a\\'; phpinfo(); //@x" << false;
    // With no notification address stored, the PayPal address is expected in its place.
    QTest::newRow("seller's own form") << "pay@example.com" << "" << true;
}

void TestMarketScripts::builtPrintFormParses()
{
    REQUIRE_TOOL("php");
    QFETCH(QString, paypal);
    QFETCH(QString, notification);
    QFETCH(bool, customForm);
    PrintFormValues values;
    values.paypalEmail = paypal;
    values.notificationEmail = notification;
    values.paymentTypes = {"check", "paypal", "custom"};
    // The seller's script is PHP that goes into the page, so the syntax check covers it too.
    values.bankScript = "<?php echo 'pay ' . $pv_market_total_price; ?>";
    values.useCustomFormScript = customForm;
    values.customFormScript = "<p>$$MAIN_TITLE <?echo($ID_ORDER);?></p>";
    // The addresses read back in PHP exactly as stored.
    const QByteArray out = runWithPrivateValues(values, "echo $v['paypal'], \"\\n\", $v['notification'];\n");
    QCOMPARE(QString::fromUtf8(out), paypal + "\n" + (notification.isEmpty() ? paypal : notification));
}

void TestMarketScripts::cartAndServerPriceAlike()
{
    REQUIRE_TOOL("node");
    REQUIRE_TOOL("php");
    const QString table = pricingFolder + "pricing_cases.json";
    const QJsonArray cases = QJsonDocument::fromJson(readFile(table)).array();
    // A missing or malformed table gives an empty array, and the loop below would then pass
    // without comparing anything.
    QVERIFY(cases.size() > 10);
    const TestTools::RunResult js = TestTools::run(
        "node", {pricingFolder + "run_pricing.js", lite("md5/pv_md5.js"), lite("core/quorvel_m.js"),
                 lite("emarket/pv_emarket.js"), table});
    // PHP prints its warnings among the results here. Each would add a line, so even a
    // harmless-looking notice breaks the line count checked below.
    const TestTools::RunResult php = TestTools::run(
        "php", {"-d", "error_reporting=-1", "-d", "display_errors=1", pricingFolder + "run_pricing.php",
                printFormTemplates() + "tmsrl_market_print_form.php", table});
    QVERIFY2(js.exitCode == 0, js.err);
    QVERIFY2(php.exitCode == 0, php.out + php.err);
    const QList<QJsonObject> jsLines = jsonLines(js.out), phpLines = jsonLines(php.out);
    // The counts must match before the loop, which indexes both lists by the case number. Each
    // runner has to print one line per case, in the table's order.
    QCOMPARE(jsLines.size(), cases.size());
    QCOMPARE(phpLines.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QJsonObject c = cases.at(i).toObject();
        const QJsonObject expected = c.value("expected").toObject();
        // The cart and the server agree on every figure, asked for or not.
        QVERIFY2(jsLines.at(i) == phpLines.at(i),
                 qPrintable(c.value("name").toString() + ": the cart says " + QJsonDocument(jsLines.at(i)).toJson()
                            + " and the server " + QJsonDocument(phpLines.at(i)).toJson()));
        // Only the figures a case lists are compared with the table, so a case may leave out those
        // it is not about; the comparison above still covers them.
        for (const QString &key : expected.keys()) {
            const QString what = c.value("name").toString() + ": " + key;
            QVERIFY2(jsLines.at(i).value(key) == expected.value(key),
                     qPrintable(what + " in the cart is " + QString::number(jsLines.at(i).value(key).toDouble())));
            QVERIFY2(phpLines.at(i).value(key) == expected.value(key),
                     qPrintable(what + " on the server is " + QString::number(phpLines.at(i).value(key).toDouble())));
        }
    }
}

// The seller's codes go into the order script's private values: whatever
// they hold (quotes, backslashes, PHP's "{$", letters beyond Latin-1,
// blanks, case), the file stays valid and the script finds each code by
// what a buyer types.
void TestMarketScripts::promotionCodesReadBackInTheOrderScript_data()
{
    // An empty 'value' means that the typed text must find no code.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "SUMMER=10%" << "summer" << "10%";
    // After C++ unescaping the stored code holds one quote and one backslash, both of which have a
    // meaning inside a PHP literal.
    QTest::newRow("quote and backslash") << "O'N\\EIL=5" << "o'n\\eil" << "5";
    // In a double-quoted PHP literal both pieces would be replaced by variables, and the code
    // would no longer be found.
    QTest::newRow("PHP interpolation") << "{$x}${y}=5" << "{$x}${y}" << "5";
    // Ignoring case must work beyond ASCII: lower-casing only A to Z would leave these capitals
    // unmatched.
    QTest::newRow("Cyrillic, stored in capitals") << QString::fromUtf8("СКИДКА=30%") << QString::fromUtf8("скидка") << "30%";
    // Six other letters for a six-letter code: they would match if letters beyond Latin-1 were all
    // reduced to one substitute character.
    QTest::newRow("Cyrillic, other letters") << QString::fromUtf8("СКИДКА=30%") << QString::fromUtf8("абвгде") << "";
    // A conversion to Latin-1 that puts "?" for each unknown letter would store the code as six
    // question marks, and this text would then earn the 30%.
    QTest::newRow("question marks") << QString::fromUtf8("СКИДКА=30%") << "??????" << "";
    // The blanks here are in what the buyer types; the row below has them in the stored code.
    QTest::newRow("Chinese") << QString::fromUtf8("中文优惠=5") << QString::fromUtf8(" 中文优惠 ") << "5";
    QTest::newRow("blanks around the stored code") << "  WINTER =7" << "winter" << "7";
    // The tab and the line break are dropped, not turned into blanks: "A\tB\nC" is found as "abc".
    QTest::newRow("tab and line break in a code") << "A\tB\nC=9" << "abc" << "9";
}

void TestMarketScripts::promotionCodesReadBackInTheOrderScript()
{
    REQUIRE_TOOL("php");
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    PrintFormValues values;
    values.paymentTypes = {"check"};
    // A second code makes the lookup choose: returning any entry at hand would give "1" in some
    // row.
    values.promoCodeTable = ShopSettingsText::promoCodeTable({stored, "OTHER=1"});
    const QByteArray out = runWithPrivateValues(
        values, "echo json_encode(pv_market_promo_value(pv_market_promo_table($v['promo_codes']), $argv[1]));\n", {typed});
    // json_encode tells a missing code, null, from a found one, which is quoted because the value
    // stays text: "5" and not 5.
    QCOMPARE(QString::fromUtf8(out), value.isEmpty() ? QString("null") : "\"" + value + "\"");
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestMarketScripts)
#include "test_market_scripts.moc"
