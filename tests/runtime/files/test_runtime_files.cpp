// The site runtime as installed: every file of the site list is there and is
// what its name says, scripts and PHP files parse, the private connection
// file survives what the build and the publication do to it, and the search
// and password scripts agree with the program's own accent table and MD5.
#include "core/crypto/Md5.h"
#include "core/crypto/PasswordSeal.h"
#include "core/general/TextFunctions.h"
#include "core/web/PhpMailFunction.h"
#include "swf/compiler/SwfFile.h"

#include "RuntimeSite.h"
#include "TestTools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell a missing file apart has to test for emptiness itself.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs 'program' in node after loading the given runtime scripts; returns
// what it prints. The bound only stops a hang: the packaged cipher derives its
// keys in plain script, which takes minutes on a loaded machine.
QByteArray runNodeWith(const QStringList &scripts, const QString &program)
{
    // All scripts go into one source, in list order, because node gives each file a scope of its
    // own: only inside a single file can the program appended below see the functions that the
    // scripts declare. The line feed after each script keeps a closing line comment from
    // swallowing the start of the next one.
    QString source;
    for (const QString &s : scripts)
        source += QString::fromUtf8(readFile(RuntimeSite::installationFolder() + s)) + QLatin1Char('\n');
    // The folder is deleted when this function returns, so node has to finish before that; the run
    // below is waited for.
    QTemporaryDir dir;
    QFile file(dir.filePath("run.js"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The runtime scripts are browser scripts: a window object is all they
    // need to load.
    file.write("var window = globalThis; window.addEventListener = function () {};\n"
               "var document = { addEventListener: function () {} };\n");
    file.write(source.toUtf8());
    file.write(program.toUtf8());
    // Closing flushes the buffered text to disk; without it node could read a truncated run.js.
    file.close();
    const TestTools::RunResult r = TestTools::run("node", {file.fileName()}, QByteArray(), 600000);
    // A failing exit code is only logged, with node's error text, and whatever was printed is
    // still returned; the verdict is left to the caller's comparison.
    if (r.exitCode != 0)
        qWarning() << r.exitCode << r.err;
    return r.out;
}

// Returns standard output only and drops the exit code. Options go before the script name because
// php hands everything after it to the script as arguments.
QByteArray runPhp(const QString &script, const QStringList &options = {})
{
    const TestTools::RunResult r = TestTools::run("php", options + QStringList{script});
    return r.out;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills a table, and the slot of the same name without that ending runs once per row,
// reading its columns with QFETCH. Column names and types must therefore match between the two.
// Each test builds its own input, so none depends on another having run.
class TestRuntimeFiles : public QObject
{
    Q_OBJECT
private slots:
    void everyFileIsInstalled_data();
    void everyFileIsInstalled();
    void scriptsAndPhpParse();
    void scriptsStaySmall();
    void everyCalledFunctionIsDefined();
    void moviesAreSmallValidSwf_data();
    void moviesAreSmallValidSwf();
    void privateSettingsSurviveBuildAndPublication_data();
    void privateSettingsSurviveBuildAndPublication();
    void searchFoldsAccentsAsTheProgram();
    void passwordDigests_data();
    void passwordDigests();
    void pageScriptOpensWhatTheProgramSealed();
    void addressesAreCheckedForTheirScheme_data();
    void addressesAreCheckedForTheirScheme();
    void formAnswersAreRead_data();
    void formAnswersAreRead();
};

void TestRuntimeFiles::everyFileIsInstalled_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("head");
    // One row per listed file, so a failure names the file and the others are still tested. A type
    // without a branch below keeps an empty head, which every content starts with; for those files
    // the test only asks that they are not empty.
    for (const QString &f : RuntimeSite::runtimeFiles()) {
        QByteArray head;
        // The hex escape ends at the P, which is no hex digit, so the array holds four bytes: 0x89
        // and the letters PNG. Of the two GIF signatures only GIF89a is accepted.
        if (f.endsWith(".png"))
            head = QByteArray("\x89PNG", 4);
        else if (f.endsWith(".gif"))
            head = "GIF89a";
        else if (f.endsWith(".php"))
            head = "<?php";
        QTest::newRow(qPrintable(f)) << f << head;
    }
}

void TestRuntimeFiles::everyFileIsInstalled()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, head);
    const QByteArray bytes = readFile(RuntimeSite::installationFolder() + file);
    // This has to be tested apart from the head: an unreadable file arrives as an empty array, and
    // an empty array does start with an empty head.
    QVERIFY2(!bytes.isEmpty(), qPrintable(file));
    QVERIFY(bytes.startsWith(head));
}

void TestRuntimeFiles::scriptsAndPhpParse()
{
    REQUIRE_TOOL("node");
    REQUIRE_TOOL("php");
    for (const QString &f : RuntimeSite::runtimeFiles()) {
        const QString path = RuntimeSite::installationFolder() + f;
        if (f.endsWith(".js")) {
            // With --check node parses the file without running it, so the browser objects that a
            // script uses need not exist here.
            const TestTools::RunResult r = TestTools::run("node", {"--check", path});
            QVERIFY2(r.exitCode == 0, qPrintable(f + ": " + QString::fromUtf8(r.err)));
            // Plain modern script in strict mode, one file per entry.
            QVERIFY2(readFile(path).contains("\"use strict\";"), qPrintable(f));
        } else if (f.endsWith(".php")) {
            // With -l php checks the syntax and executes nothing. Its verdict goes to standard
            // output, which is why the message quotes r.out here and r.err for node.
            const TestTools::RunResult r = TestTools::run("php", {"-l", path});
            QVERIFY2(r.exitCode == 0, qPrintable(f + ": " + QString::fromUtf8(r.out)));
        }
    }
}

void TestRuntimeFiles::scriptsStaySmall()
{
    // The budget holds for what every page may load; the album's and the
    // shop's scripts are loaded only by pages that hold those kinds, and the
    // packaged cipher only by a protected page in a browser without Web
    // Crypto: they are counted apart.
    qint64 total = 0;
    // This sum is printed for information and has no limit of its own.
    qint64 kinds = 0;
    for (const QString &f : RuntimeSite::runtimeFiles()) {
        if (!f.endsWith(".js"))
            continue;
        const qint64 size = readFile(RuntimeSite::installationFolder() + f).size();
        // The slashes make the first two tests match a folder and not a part of a file name. A new
        // script outside these folders counts towards the limit by default.
        if (f.contains("/photo_album/") || f.contains("/emarket/") || f.endsWith("/pv_page_cipher.js"))
            kinds += size;
        else
            total += size;
    }
    qInfo("runtime scripts together: %lld bytes; album and shop scripts: %lld bytes", total, kinds);
    // An unreadable script counts as zero bytes, so without this line a wrong installation folder
    // would pass the size limit with a total of 0.
    QVERIFY(total > 0);
    // The limit is 102400 bytes and is exclusive: 102399 passes, 102400 does not.
    QVERIFY2(total < 100 * 1024, qPrintable(QString::number(total)));
}

void TestRuntimeFiles::everyCalledFunctionIsDefined()
{
    REQUIRE_TOOL("node");
    // The functions that generated pages call, and the names they read.
    const QStringList called{
        "QV_onload", "QV_onload_PV", "PV_openSealedPage", "PV_submitSealedPage",
        "QV_blockRightClick", "PV_loadMessages", "PV_declare", "PV_div_offset", "PV_canvas", "PV_bg", "PV_img",
        "PV_over_img", "PV_over_img_html", "PV_but", "PV_but_over", "PV_but_out", "PV_button_market_declare",
        "PV_addFormDeclaration", "PV_form_action", "PV_form_submit", "PV_form_reset", "PV_form_bg",
        "PV_declare_menu", "PV_dynmenu_onmouseover", "PV_dynmenu_onmouseover_off", "PV_dynmenu_onmouseout",
        "PV_addSearchHandler", "PV_onSearch", "Pv_search_input", "PV_declareSearchIndex", "PV_blog",
        "PV_blog_declare", "PV_refreshBlogs", "PV_loadPhotoAlbums", "PV_loadPhotoAlbum", "Rect", "PV_loadMarket",
        "PV_declareMarket", "PV_showMarketCart", "PV_ondblclick", "PV_onkeydown", "PV_onkeypress", "qv_onresize",
        "qv_onscroll", "qv_ondblclick", "qv_onkeydown", "qv_onkeypress", "getElementByKey",
        "flashPlayerIsAvailable", "BrowserDetect_browser", "isMobileWithoutFlash", "isMSIE", "isMSIE8",
        "urlSuffixe", "redirectWhenFlashPlayerNoAvailable", "SWFObject", "PV_md5Hex"};
    // A compact JSON array is also a valid JavaScript literal, so the list can be pasted into the
    // program as it is.
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(called)).toJson(QJsonDocument::Compact);
    // The program prints the names that fail. Its eval runs inside the same file as the scripts
    // and so sees their declarations; an undeclared name throws, and the catch counts it as
    // failing too. If only PV_blog were absent, the output would be ["PV_blog"]. Translator is
    // handled apart because it has to be an object, not a function.
    const QByteArray out = runNodeWith(
        {"lite/core/quorvel_m.js", "lite/pageseal/pv_page_seal.js", "lite/md5/pv_md5.js", "lite/dynmenu/pv_dynmenu.js", "lite/search/pv_search.js",
         "lite/blog/pv_blog.js", "lite/photo_album/pv_photo_album.js", "lite/emarket/pv_emarket.js",
         "lite/emarket/dialog/pv_dlg_emarket.js", "lite/swfobject/pv_swfobject.js", "lite/excanvas/excanvas.js"},
        "var names = " + QString::fromUtf8(json) + ";\n"
        "process.stdout.write(JSON.stringify(names.filter(function (n) {\n"
        "  try { return typeof eval(n) !== 'function'; } catch (e) { return true; } })\n"
        "  .concat(typeof Translator === 'object' ? [] : ['Translator'])));\n");
    QCOMPARE(QJsonDocument::fromJson(out).array(), QJsonArray());
    // The Flash page's script answers its own questions.
    const QByteArray flash = runNodeWith({"common/js/quorvel.js"},
        "process.stdout.write(JSON.stringify([typeof getElementByKey, flashPlayerIsAvailable(),\n"
        "  typeof redirectWhenFlashPlayerNoAvailable, typeof qv_onresize, typeof qv_onkeypress]));\n");
    // The second value is the result of a call, not a type: in node, where there is no Flash
    // player, the function has to answer false without throwing.
    QCOMPARE(QJsonDocument::fromJson(flash).array(),
             QJsonArray({"function", false, "function", "function", "function"}));
}

void TestRuntimeFiles::moviesAreSmallValidSwf_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("player") << "flash/swf/tmsrl_tamsorel.swf";
    QTest::newRow("resources") << "flash/video/tmsrl_resources.swf";
}

void TestRuntimeFiles::moviesAreSmallValidSwf()
{
    QFETCH(QString, file);
    const QByteArray bytes = readFile(RuntimeSite::installationFolder() + file);
    // Both signatures of an SWF file are accepted here: FWS for a plain body, CWS for a
    // zlib-compressed one.
    QVERIFY(bytes.startsWith("FWS") || bytes.startsWith("CWS"));
    // The size is that of the file as stored, so for a CWS movie it is the compressed size.
    QVERIFY(bytes.size() < 4096);
    SwfFile swf;
    QVERIFY(swf.load(bytes) > 0);
    QTemporaryDir dir;
    QVERIFY(swf.saveXML(dir.filePath("movie.xml")));
    const QByteArray xml = readFile(dir.filePath("movie.xml"));
    // The texts are looked for in the XML dump and not in the raw bytes, because in a compressed
    // movie they would not be readable. On failure the whole dump is printed.
    QVERIFY2(xml.contains("HTML version"), xml.constData());
    QVERIFY(xml.contains("SetBackgroundColor"));
}

void TestRuntimeFiles::privateSettingsSurviveBuildAndPublication_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("withMail");
    // The host "@not_set" stands for a site without a database: the test then leaves the database
    // name empty and expects pv_private_setting_is_set to answer false.
    QTest::newRow("no database, mail function") << "@not_set" << "" << true;
    QTest::newRow("database, hostile password") << "db.example.net" << "p'a\"s$s{$x}\\" << true;
    QTest::newRow("mail marker left") << "@not_set" << "" << false;
}

void TestRuntimeFiles::privateSettingsSurviveBuildAndPublication()
{
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(bool, withMail);
    REQUIRE_TOOL("php");
    // The identifier is not assigned here; the checks below compare the filled file with whatever
    // value the structure holds.
    RuntimeSite::PrivateSettings settings;
    settings.sqlHost = host;
    settings.sqlDatabase = host == "@not_set" ? QString() : QStringLiteral("site_db");
    settings.sqlPassword = password;
    settings.mailFunction = withMail ? phpMailFunctionText(QString(), false) : QString();
    // The installed file is only read; the filled copy goes to a temporary folder, so the
    // installation stays unchanged for the other tests.
    const QByteArray installed =
        readFile(RuntimeSite::installationFolder() + "tamsorel_private/php/connexion.inc.php");
    QTemporaryDir dir;
    QFile out(dir.filePath("connexion.inc.php"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(RuntimeSite::fillPrivateSettings(installed, settings));
    out.close();
    // The syntax is checked before the file is included, so a badly quoted value fails here and
    // not as an unexplained missing result further down.
    QCOMPARE(TestTools::run("php", {"-l", out.fileName()}).exitCode, 0);

    // The identifier line reads as the comments manager expects it.
    const QByteArray text = readFile(out.fileName());
    // This compares text, not PHP meaning: single quotes or a blank around the equals sign would
    // give PHP the same value and still fail.
    QVERIFY(text.contains("$reserved_sql_special_identifier=\"" + settings.identifier.toUtf8() + "\";"));

    // The probe lies next to the filled file, so its include by bare name finds it.
    QFile probe(dir.filePath("probe.php"));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    // The probe lets PHP itself evaluate the file and report the values as JSON, which shows that
    // quoting and unquoting cancel out. The order of the array is the order of the indexes checked
    // below.
    probe.write("<?php include 'connexion.inc.php';\n"
                "echo json_encode(array($reserved_sql_special_identifier, $pv_sql_host, $pv_sql_password,\n"
                "  function_exists('is_pv_mail'), function_exists('qv_pv_mail'), pv_private_setting_is_set($pv_sql_host)));\n");
    probe.close();
    const QJsonArray values = QJsonDocument::fromJson(runPhp(probe.fileName())).array();
    // A PHP error, or anything the included file prints ahead of the JSON, makes the parse fail
    // and leaves an empty array, so this line stops the test before single values are compared.
    QCOMPARE(values.size(), 6);
    QCOMPARE(values.at(0).toString(), settings.identifier);
    QCOMPARE(values.at(1).toString(), host);
    QCOMPARE(values.at(2).toString(), password);
    // Both mail functions must appear together or not at all, depending on whether a mail function
    // text was filled in.
    QCOMPARE(values.at(3).toBool(), withMail);
    QCOMPARE(values.at(4).toBool(), withMail);
    QCOMPARE(values.at(5).toBool(), host != "@not_set");
}

void TestRuntimeFiles::searchFoldsAccentsAsTheProgram()
{
    REQUIRE_TOOL("node");
    // Every Latin-1 and Latin Extended-A letter, and a few beyond.
    QString all;
    // The range runs from the space to U+024F, 560 code units, and so takes in Latin Extended-B
    // and the control characters from U+007F to U+009F as well.
    for (char16_t c = 0x20; c < 0x250; ++c)
        all += QChar(c);
    all += QString::fromUtf8("ĞİŞ ΑΒΓ Ёё ﬁ");
    QStringList chars;
    // Each character becomes a string of its own, so a difference can be pinned to one code point.
    // Splitting by QChar is enough because no character here needs a surrogate pair.
    for (const QChar c : all)
        chars << QString(c);
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(chars)).toJson(QJsonDocument::Compact);
    // The var line keeps a PV_searchSetup that the scripts have defined and otherwise supplies an
    // empty one. The mapped array has one result per input character, in the same order.
    const QByteArray out = runNodeWith({"lite/core/quorvel_m.js", "lite/search/pv_search.js"},
        "var PV_searchSetup = PV_searchSetup || {};\n"
        "process.stdout.write(JSON.stringify(" + QString::fromUtf8(json) + ".map(PV_removeAccents)));\n");
    const QJsonArray folded = QJsonDocument::fromJson(out).array();
    // Checked first, so that a failed run is reported as a wrong count and not as a wrong letter.
    QCOMPARE(folded.size(), chars.size());
    // The expected value comes from the program's own removeAccents, so a change to either table
    // alone fails here. The message gives the code point in four hex digits, U+00e9 for é.
    for (int i = 0; i < chars.size(); ++i)
        QVERIFY2(folded.at(i).toString() == removeAccents(chars.at(i)),
                 qPrintable(QStringLiteral("U+%1").arg(chars.at(i).at(0).unicode(), 4, 16, QLatin1Char('0'))));
}

// Digests from Python's hashlib: Latin-1 passwords keep the digest sites
// already carry; others hash their UTF-8 bytes and no longer meet "??????".
void TestRuntimeFiles::passwordDigests_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    // In Latin-1 this password is the three bytes E9 74 E9; in UTF-8 it would be five bytes and
    // give another digest.
    QTest::newRow("latin-1 keeps its digest") << QString::fromUtf8("été") << "70b06e3087350c8c4fc3f13e741879f3";
    QTest::newRow("cyrillic") << QString::fromUtf8("пароль") << "e242f36f4f95f12966da8fa2efd59992";
    // Six letters, like the row above and the question marks below: if letters outside Latin-1
    // were replaced by question marks, all three rows would give one digest.
    QTest::newRow("same length, other letters") << QString::fromUtf8("абвгде") << "3ec17932dfac40319ec077df5b943f89";
    QTest::newRow("question marks") << "??????" << "df64dc2eb4a0b85091dd31eb4923eaac";
    // The key sign takes two QChars but is one character of four UTF-8 bytes, so converting each
    // half by itself would give a wrong digest.
    QTest::newRow("beyond the first plane") << QString::fromUtf8("🔑x") << "337de0fa398c1dca7d3a462600711a41";
}

void TestRuntimeFiles::passwordDigests()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    QCOMPARE(md5HexOfPassword(password), digest);
}

// The page's script opens what the program sealed, through Web Crypto (node
// has it) and through the packaged cipher alike, and refuses the passwords
// that a digest of Latin-1 letters would have let in.
void TestRuntimeFiles::pageScriptOpensWhatTheProgramSealed()
{
    REQUIRE_TOOL("node");
    // The accents and the key sign make the comparison at the end cover UTF-8 sequences of two and
    // four bytes.
    const QString page = QString::fromUtf8("<p>Members only: crème brûlée 🔑</p>");
    SealedText sealed;
    QString error;
    QVERIFY2(PasswordSeal::seal(QString::fromUtf8("пароль"), page.toUtf8(), &sealed, &error), qPrintable(error));
    // Salt, iv and ciphertext are raw bytes, which JSON cannot carry, so they travel as base64;
    // that is plain ASCII, hence fromLatin1.
    const QString seal = QString::fromUtf8(QJsonDocument(QJsonObject{
        {"iterations", sealed.iterations}, {"salt", QString::fromLatin1(sealed.salt.toBase64())},
        {"iv", QString::fromLatin1(sealed.iv.toBase64())}, {"data", QString::fromLatin1(sealed.ciphertext.toBase64())}})
                                                .toJson(QJsonDocument::Compact));
    // Three passwords are tried in both ways: the right one, six question marks, and six other
    // Cyrillic letters. The packaged cipher returns its result directly, and nothing becomes null;
    // Web Crypto returns a promise, and a rejection becomes null. Promise.all keeps the order, so
    // index 0 is the right password in both lists. The question marks are split over two literals
    // because two of them before a quote form a trigraph in older C++ standards.
    const QByteArray out = runNodeWith({"lite/pageseal/pv_page_seal.js", "lite/pageseal/pv_page_cipher.js"},
        "var s = " + seal + ";\n"
        "var seal = {iterations: s.iterations, salt: PV_pageSeal.bytesOfBase64(s.salt),\n"
        "  iv: PV_pageSeal.bytesOfBase64(s.iv), data: PV_pageSeal.bytesOfBase64(s.data)};\n"
        "var typed = ['\u043f\u0430\u0440\u043e\u043b\u044c', '??????" "', '\u0430\u0431\u0432\u0433\u0434\u0435'];\n"
        "var packaged = typed.map(function (p) {\n"
        "  var b = PV_pageCipher.open(PV_pageSeal.utf8(p), seal.salt, seal.iterations, seal.iv, seal.data);\n"
        "  return b ? PV_pageSeal.text(b) : null; });\n"
        "Promise.all(typed.map(function (p) {\n"
        "  return PV_pageSeal.openWithWebCrypto(crypto.subtle, p, seal).then(function (o) {\n"
        "    return PV_pageSeal.text(o.bytes); }, function () { return null; });\n"
        "})).then(function (web) { process.stdout.write(JSON.stringify({web: web, packaged: packaged})); });\n");
    const QJsonObject result = QJsonDocument::fromJson(out).object();
    for (const QString &path : {QStringLiteral("web"), QStringLiteral("packaged")}) {
        const QJsonArray opened = result.value(path).toArray();
        // Without this count, a run that printed nothing would reach the comparisons with an empty
        // list.
        QCOMPARE(opened.size(), 3);
        QCOMPARE(opened.at(0).toString(), page);
        // A refusal must be an explicit JSON null; an entry absent from the list would be
        // undefined and not pass.
        QVERIFY2(opened.at(1).isNull() && opened.at(2).isNull(), qPrintable(path));
    }
}

void TestRuntimeFiles::addressesAreCheckedForTheirScheme_data()
{
    QTest::addColumn<QString>("address");
    // What safeUrl has to return: the address unchanged when it may be followed, an empty string
    // when it is refused.
    QTest::addColumn<QString>("followed");
    QTest::newRow("page") << "index_fr.html" << "index_fr.html";
    QTest::newRow("anchor") << "#anchor-top" << "#anchor-top";
    QTest::newRow("web") << "https://example.org/a?b=1" << "https://example.org/a?b=1";
    QTest::newRow("mail") << "mailto:a@example.org" << "mailto:a@example.org";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("script, capitals") << "JaVaScRiPt:alert(1)" << "";
    // Browsers drop leading blanks and remove tabs and line feeds inside an address before reading
    // its scheme, so this row and the next still mean javascript: to them.
    QTest::newRow("script, blanks and tabs") << " java\tscript:alert(1)" << "";
    QTest::newRow("script, line feed") << "java\nscript:alert(1)" << "";
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << "";
    QTest::newRow("vbscript") << "vbscript:msgbox(1)" << "";
    // A colon after a slash belongs to the path and ends no scheme, so this relative address must
    // pass.
    QTest::newRow("colon after a slash") << "dir/a:b.html" << "dir/a:b.html";
}

void TestRuntimeFiles::addressesAreCheckedForTheirScheme()
{
    QFETCH(QString, address);
    QFETCH(QString, followed);
    REQUIRE_TOOL("node");
    // The address is wrapped in an array because QJsonDocument holds only an array or an object at
    // its top level; the [0] in the program takes it out again. JSON also escapes quotes, tabs and
    // line feeds, so each address arrives in the script unaltered.
    const QByteArray json = QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact);
    const QByteArray out = runNodeWith({"lite/core/quorvel_m.js"},
        "process.stdout.write(JSON.stringify([PV_runtime.safeUrl(" + QString::fromUtf8(json) + "[0])]));\n");
    QCOMPARE(QJsonDocument::fromJson(out).array().at(0).toString(), followed);
}

void TestRuntimeFiles::formAnswersAreRead_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // the key of what the visitor reads
    QTest::newRow("sent") << "BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP" << "sent" << "" << "Success:Mail sended";
    QTest::newRow("error") << "BEGIN_QV_PHP=1\nerror_string=[2]mail(): <b>failed</b>\nEND_QV_PHP" << "error"
                           << "[2]mail(): <b>failed</b>" << "Error:Mail not sent";
    // The script ran, since its opening marker is there, but it reported neither success nor an
    // error text: this counts as an error with empty text.
    QTest::newRow("no recipients") << "BEGIN_QV_PHP=1\nEND_QV_PHP" << "error" << "" << "Error:Mail not sent";
    // Here the server delivered the PHP source instead of running it. The marker's name does
    // occur, but it is followed by a quote and not by 1, so finding the name alone must not count
    // as an answer.
    QTest::newRow("script shown as text") << "<?php include('x'); echo \"BEGIN_QV_PHP=\".\"1\";" << "none" << ""
                                          << "Error:No php on server";
    QTest::newRow("not the script") << "<html>404</html>" << "none" << "" << "Error:No php on server";
    QTest::newRow("windows line ends") << "BEGIN_QV_PHP=1\r\nmail_sended=1\r\nEND_QV_PHP" << "sent" << ""
                                       << "Success:Mail sended";
}

void TestRuntimeFiles::formAnswersAreRead()
{
    QFETCH(QString, answer);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    REQUIRE_TOOL("node");
    const QByteArray json = QJsonDocument(QJsonArray{answer}).toJson(QJsonDocument::Compact);
    // A kind without a text may leave that property out; the || '' turns it into the empty string
    // the table expects.
    const QByteArray out = runNodeWith({"lite/core/quorvel_m.js"},
        "var a = PV_readFormAnswer(" + QString::fromUtf8(json) + "[0]);\n"
        "process.stdout.write(JSON.stringify([a.kind, a.text || '', PV_formAnswerMessage(a)]));\n");
    const QJsonArray result = QJsonDocument::fromJson(out).array();
    QCOMPARE(result.at(0).toString(), kind);
    QCOMPARE(result.at(1).toString(), text);
    QCOMPARE(result.at(2).toString(), message);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRuntimeFiles)
#include "test_runtime_files.moc"
