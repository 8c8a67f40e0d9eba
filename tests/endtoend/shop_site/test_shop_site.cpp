// Shops made through the shop kind's records and the site's shop settings,
// built by the program's own site build, served by PHP on 127.0.0.1 with a
// stand-in sendmail and visited in headless Chromium: what a buyer meets,
// what the seller receives, and what a forged order cannot do. Screenshots
// are left in the build's tests/bin/shop-site-shots/, the canvas's beside
// the browser's.
#include "AxeCheck.h"
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "ShopCheckout.h"
#include "ShopSite.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "TestTools.h"

#include "core/web/PhpMailFunction.h"
#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProjectSignals.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using BrowserRun::Run;

namespace {

// Looks for the words PHP puts in front of its own messages. The server of these tests runs with
// display_errors=1, so such a message lands in the page itself. The search is case-sensitive and
// takes the whole text, so a page that printed "Notice:" as its own wording would count too.
bool hasPhpDiagnostic(const QByteArray &text)
{
    for (const char *word : {"Warning:", "Notice:", "Deprecated:", "Fatal error", "Parse error", "Uncaught"}) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// The charged total of a print page in cents; -1 without one.
int chargedCents(const QByteArray &page)
{
    // Compiled once and kept. It needs the class attribute to be followed directly by a label cell
    // and then a cell with data-cents, so a row like class="pv-market-total"><td>Total</td><td
    // data-cents="5070" gives 5070. Reading the attribute keeps the check free of currency signs
    // and decimal separators. A change to that markup makes the total read as -1.
    static const QRegularExpression total(
        QStringLiteral("class=\"pv-market-total\"><td[^>]*>[^<]*</td><td data-cents=\"(-?[0-9]+)\""));
    const QRegularExpressionMatch m = total.match(QString::fromUtf8(page));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Gives back JavaScript source, not a result: the text runs later as an "eval" step. The selector
// is set between single quotes, so it may use only double quotes inside.
QString texts(const QString &selector)
{
    // Non-breaking spaces become plain ones so that a price can be compared with "12.50 €" typed
    // with an ordinary space. No match gives an empty string, and several matches are joined with
    // a bar.
    return "Array.from(document.querySelectorAll('" + selector
           + "')).map(function(e){return e.textContent.replace(/\\u00a0/g,' ')}).join('|')";
}

QString textOf(const QString &id)
{
    return "(document.getElementById('" + id + "')||{textContent:'<none>'}).textContent.replace(/\\u00a0/g,' ')";
}

// An expression evaluated once the product view is open (it opens after
// the click's handlers have run) and its pictures have come.
QString inView(const QString &expression)
{
    // The expression is put inside a function, so it is evaluated only after the wait, against the
    // finished view. The check repeats every 20 ms without a limit of its own: if the view never
    // settles, the promise never resolves.
    return "new Promise(function(done){(function wait(){if(!" + ShopCheckout::productViewSettled() + ")"
           "return setTimeout(wait,20);done((function(){return " + expression + "})());})();})";
}

// Takes the project's notices of saved pages and warnings and does nothing with them, so
// canvasShowsTheSamePages() can connect a project to a view without a real main window or a
// message box that would wait for a click.
class QuietMainWindow : public QObject, public ProjectMainWindow
{
public:
    void onPageSaved(const QString &) override {}
    void displayWarning(const QString &, const QString &) override {}
};

} // namespace

// One site is built and one PHP server started in initTestCase(), and the tests share both. Most
// browser tests make a list of JSON steps, hand it to BrowserRun::drive() and read the results by
// the step's position, so adding or removing a step shifts the indexes checked after it. The mail
// file is shared as well and only grows, so a test that looks at mails first notes its size.
class TestShopSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before each test function and each data row. The limits are kept with the
    // built site and so outlive a row; cleared here, the orders of earlier rows do not count
    // against the next one.
    void init()
    {
        if (m_site)
            RuntimeSite::clearRequestLimits(m_site->output());
    }
    void cleanupTestCase();
    void builtFilesAreSound();
    void shopPagesLoadInBothLanguages();
    void pagesReadInTheirLanguage();
    void productViewAndCounts();
    void cartFollowsTheBuyerAcrossPagesAndShops();
    void keyboardAloneBuysAndWindowsGiveFocusBack();
    void searchFindsProducts_data();
    void searchFindsProducts();
    void orderLeadsToThePrintPageAndTheMails_data();
    void orderLeadsToThePrintPageAndTheMails();
    void forgedOrdersNeverChangeTheCharge_data();
    void forgedOrdersNeverChangeTheCharge();
    void bigShopAndLongCart();
    void canvasShowsTheSamePages();
    // Last: in a whole run, the orders' walk to the print page that came
    // after these visits waited for the page past its limit (twice, never
    // when run on its own).
    void assistiveTechnologyMeetsNoSeriousFault_data();
    void assistiveTechnologyMeetsNoSeriousFault();

private:
    // Goes from a page's id and language to the file name the build gave it, then to the address
    // on the running server. It needs both m_site and m_server, so it works only after
    // initTestCase().
    QString url(const char *page, const QString &language = QStringLiteral("en")) const
    {
        return m_server->url(m_site->pageFile(page, language));
    }
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }
    QByteArray mails() const
    {
        QFile f(m_mailFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Steps filling the cart on the shop page: two large mugs and a poster.
    QJsonArray fillCart() const;
    // An order as the cart dialog posts it, with fields replaced.
    QByteArray order(const QMap<QString, QString> &changes, const QByteArray &extra = QByteArray()) const;

    // Holds the project, its output folder and the ids the tests need to build selectors and
    // orders: shops, buttons, folders and stamps.
    std::unique_ptr<ShopSite> m_site;
    // Keeps the sendmail script and the mail file, and is deleted with the test object. The server
    // runs that script, so the folder has to last as long as the server does.
    QTemporaryDir m_work;
    QString m_shots;
    QString m_mailFile;
    // Declared last, so it is destroyed first, before the folders it serves from and writes to.
    // cleanupTestCase() resets it earlier in a normal run.
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
};

// The order matters: the site has to be built before the server can serve its output folder, and
// the sendmail script has to exist before the server is started with its path.
void TestShopSite::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    m_site = std::make_unique<ShopSite>();
    QString error;
    QVERIFY2(m_site->makeSite(&error), qPrintable(error));
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QVERIFY2(m_site->build(settings, &error), qPrintable(error));

    // A stand-in sendmail keeps each mail, ended by a separator.
    m_mailFile = m_work.filePath(QStringLiteral("mail.txt"));
    QFile stub(m_work.filePath(QStringLiteral("sendmail")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // The braces send both the mail and its end mark through one appending redirect. Each mail is
    // followed by a line "----END----" and the byte with octal code 036, which is 0x1e. The tests
    // count the first to know how many mails were sent and split the file at the second. The path
    // stands in single quotes for the shell.
    stub.write("#!/bin/sh\n{ cat; printf '\\n----END----\\n\\036'; } >> '" + m_mailFile.toUtf8() + "'\n");
    // Closed before the server starts, so that the script is complete on disk when PHP first runs
    // it.
    stub.close();
    // PHP starts the script as a program, so it needs the owner's execute right, which a newly
    // written file does not have.
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop-site-shots");
    // Does nothing when the folder is already there; pictures of an earlier run stay until one of
    // the same name replaces them.
    QDir().mkpath(m_shots);
    // display_errors puts PHP's messages into the page and error_reporting=-1 turns on every
    // level, down to notices and deprecations. Without these two settings hasPhpDiagnostic() could
    // pass simply because PHP kept quiet.
    m_server = std::make_unique<RuntimeSite::PhpServer>(
        m_site->output(), QStringList{"-d", "sendmail_path=" + stub.fileName(), "-d", "display_errors=1", "-d",
                                      "error_reporting=-1"});
    QVERIFY(m_server->isRunning());
}

void TestShopSite::cleanupTestCase()
{
    // The server goes first, since it serves files out of the site's output folder.
    m_server.reset();
    m_site.reset();
}

// Gives eleven steps, from opening the shop page to the product view closing after the second
// product. Callers append their own and take steps.size() as the index of their first result. The
// counts they expect, such as "Cart (3)", hold only if the cart was empty before.
QJsonArray TestShopSite::fillCart() const
{
    const QString cells = "document.querySelectorAll('#market-main-" + m_site->mugShop + " .pv-market-cell').length===3";
    // The product view covers the grid: each click waits for what it needs.
    const QString viewOpen = "!!document.querySelector('.pv-market-add')";
    // The same button tells both states apart: it is in the page while the view of a product that
    // can be bought is open, and gone once the view has closed.
    const QString viewClosed = "!document.querySelector('.pv-market-add')";
    // Product 0 is the mug and product 2 the poster; product 1 between them is the teapot that
    // cannot be bought. Setting a list's value from a script fires no event, so the change event
    // is sent by hand to let the page take up the Large option and its price. The poster is added
    // with its quantity left as the view shows it.
    return {QJsonObject{{"goto", url(ShopSite::shopPage)}},
            QJsonObject{{"waitFor", cells}, {"timeout", 5000}},
            QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
            QJsonObject{{"waitFor", viewOpen}, {"timeout", 5000}},
            QJsonObject{{"eval", "(function(){var s=document.querySelector('.pv-market-option');s.value='1';"
                                 "s.dispatchEvent(new Event('change'));document.querySelector('.pv-market-quantity').value='2';})()"}},
            QJsonObject{{"eval", "document.querySelector('.pv-market-add').click()"}},
            QJsonObject{{"waitFor", viewClosed}, {"timeout", 5000}},
            QJsonObject{{"click", ".pv-market-cell[data-index='2']"}},
            QJsonObject{{"waitFor", viewOpen}, {"timeout", 5000}},
            QJsonObject{{"eval", "document.querySelector('.pv-market-add').click()"}},
            QJsonObject{{"waitFor", viewClosed}, {"timeout", 5000}}};
}

// Starts from a valid order worth 50.70 and changes only what a row asks for, so a refusal can be
// put down to that one change.
QByteArray TestShopSite::order(const QMap<QString, QString> &changes, const QByteArray &extra) const
{
    // The part that opens an order line: shop, definition folder and stamp. What follows is
    // product index, chosen options and quantity. So "0|1/-1/-1|2" means product 0 with value 1
    // for its first option, nothing for the other two, twice; "2|-1/-1/-1|1" is one poster.
    const QString line = m_site->mugShop + '|' + m_site->mugFolder + '|' + m_site->mugStamp + '|';
    QList<QPair<QString, QString>> fields{
        {"lang", "en"}, {"lang_file", ""}, {"payment", "check"}, {"country", "FR"}, {"promo", ""},
        {"f_firstname", "Ann"}, {"f_lastname", "Lee"}, {"f_address1", "1 Road"}, {"f_zip", "75001"},
        {"f_city", "Paris"}, {"f_email", "ann@example.net"}, {"nb_lines", "2"},
        {"l0", line + "0|1/-1/-1|2"}, {"l1", line + "2|-1/-1/-1|1"}};
    // A change whose name is already among the fields replaces that value in place; a name not
    // found is added at the end.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        bool found = false;
        for (auto &f : fields) {
            if (f.first == it.key()) {
                // "<line>" stands for the shop, folder and stamp, so a data row can write
                // "<line>0|1/-1/-1|0" and change only the quantity. The value is copied first
                // because replace() alters the string it is called on. Added fields do not get
                // this treatment.
                f.second = QString(it.value()).replace("<line>", line);
                found = true;
            }
        }
        if (!found)
            fields.append({it.key(), it.value()});
    }
    QByteArray out;
    for (const auto &f : fields) {
        if (!out.isEmpty())
            out += '&';
        // Names and values are both encoded, so bars, slashes and line breaks arrive as data. The
        // break in a forged address travels as %0D%0A and reaches PHP as a real line break.
        out += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    // Added as it stands, unencoded and after the regular fields. That lets a row send "l0[]=x":
    // PHP reads the later entry as an array in place of the l0 sent before it.
    if (!extra.isEmpty())
        out += '&' + extra;
    return out;
}

// What the build wrote for the shops: the print form PHP accepts, one
// definition per shop and language, the shop settings the runtime reads.
void TestShopSite::builtFilesAreSound()
{
    const QString form = m_site->output() + QStringLiteral("tmsrl_market_print_form.php");
    QVERIFY(QFile::exists(form));
    // php -l only parses the script and runs nothing, so this catches broken syntax in the
    // generated form before a browser test depends on it.
    const TestTools::RunResult lint = TestTools::run("php", {"-l", form});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());
    QFile formFile(form);
    QVERIFY(formFile.open(QIODevice::ReadOnly));
    const QByteArray formText = formFile.readAll();
    QVERIFY(!formText.contains("$$"));
    // The seller's address is kept in the private folder, not in the script.
    QVERIFY(!formText.contains("shop@example.com"));
    // The name of the private values file is worked out by the same code the build uses, so the
    // check follows if the naming changes.
    QFile kept(m_site->output() + ServerScriptValues::fileName(m_site->project, QStringLiteral("tmsrl_market_print_form.php")));
    QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
    QVERIFY(kept.readAll().contains("'notification' => 'shop@example.com'"));
    // Each shop has one definition without a suffix and one with "_fr" for the second language; a
    // missing one would leave that language's page without its products.
    for (const QString &folder : {m_site->mugFolder, m_site->breadFolder, m_site->bigFolder}) {
        for (const char *name : {"market-definition.js", "market-definition_fr.js"})
            QVERIFY2(QFile::exists(m_site->output() + folder + '/' + name), qPrintable(folder + '/' + name));
    }
    QVERIFY(QFileInfo::exists(m_site->output() + m_site->mugFolder));
    // The settings the runtime reads, as node sees them.
    const QString check = QStringLiteral(
        "const c={};require('vm').runInNewContext(require('fs').readFileSync(process.argv[1],'utf8'),c);"
        "const S=c.CONST_PV_GLOBAL_SETTINGS;console.log(JSON.stringify([S.currency_code,S.list_type_payment.join(','),S.tva_type,S.default_selected_country,"
        "S.shipping_intervals.length,S.send_copy_email_to_buyer]))");
    const TestTools::RunResult settings =
        TestTools::run("node", {"-e", check, m_site->output() + QStringLiteral("pv_site_global_settings.js")});
    // The expected line in words: prices in EUR, four ways to pay in this order, France chosen
    // first, two shipping intervals, and a copy of the mail for the buyer. The output is trimmed
    // because console.log ends it with a line break.
    QCOMPARE(QString::fromUtf8(settings.out.trimmed()), QStringLiteral("[\"EUR\",\"check,wire,paypal,custom\",2,\"FR\",2,true]"));
}

// Both shop pages in both languages: the grid of each shop with its titles
// and prices in the page's language, the cart's link in that language with
// its count at 0, and not one console error or warning.
void TestShopSite::shopPagesLoadInBothLanguages()
{
    // The expected texts of one page in one language, with several titles or prices joined by bars
    // as texts() joins them. Empty prices mean that they are not compared.
    struct Visit
    {
        const char *page;
        QString language, shop, button, titles, prices, cart;
    };
    const QString euro = QString::fromUtf8(" \u20ac");
    const QList<Visit> visits{
        {ShopSite::shopPage, "en", m_site->mugShop, m_site->shopButton, "Blue mug|Old teapot|Harbour poster",
         "12.50" + euro + "|Unavailable|7.25" + euro, "My cart (0)"},
        {ShopSite::shopPage, "fr", m_site->mugShop, m_site->shopButton,
         QString::fromUtf8("Tasse bleue|Vieille théière|Affiche du port"), "", "Mon panier (0)"},
        {ShopSite::breadPage, "en", m_site->breadShop, m_site->breadButton, "Rye loaf|Sourdough",
         "4.20" + euro + "|5.00" + euro, "My cart (0)"},
        {ShopSite::breadPage, "fr", m_site->breadShop, m_site->breadButton, "Pain de seigle|Pain au levain", "",
         "Mon panier (0)"},
    };
    QJsonArray steps;
    // Has to equal the number of steps appended for a visit below. Result i of visit k is at k * 6
    // + i: the French bread page, visit 3, starts at 18 and its titles are at 20.
    const int perVisit = 6;
    for (const Visit &v : visits) {
        const QString grid = "#market-main-" + v.shop;
        steps.append(QJsonObject{{"goto", url(v.page, v.language)}});
        steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('" + grid + " .pv-market-cell').length>0"}, {"timeout", 5000}});
        // Takes just the first text node of a product's description, which is the title; the rest
        // of the cell's text would get mixed in otherwise.
        steps.append(QJsonObject{{"eval", "Array.from(document.querySelectorAll('" + grid + " .pv-market-cell')).map(function(c){"
                                          "return c.querySelector('.pv-market-desc').firstChild.textContent}).join('|')"}});
        steps.append(QJsonObject{{"eval", texts(grid + " .pv-market-price")}});
        // Two texts in one result, parted by a bar: first the shop's own cart link, then the
        // separate cart button on the page. They are split again below.
        steps.append(QJsonObject{{"eval", textOf("market-cart-link-" + v.shop) + "+'|'+" + textOf(v.button + "-div0")}});
        // The picture is named after the page's file, which differs by language, so the two
        // languages do not overwrite each other.
        steps.append(QJsonObject{{"screenshot", shot(QFileInfo(m_site->pageFile(v.page, v.language)).baseName())}});
    }
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int k = 0; k < visits.size(); ++k) {
        const Visit &v = visits.at(k);
        const int at = k * perVisit;
        const QString where = QString::fromLatin1(v.page) + ' ' + v.language;
        QVERIFY2(run.ok(at + 1), qPrintable(where + ": " + run.error(at + 1)));
        // The first product must also come first; for the others it is enough that they are there.
        QVERIFY2(run.value(at + 2).toString().startsWith(v.titles.section('|', 0, 0)), qPrintable(where + ": " + run.value(at + 2).toString()));
        for (const QString &title : v.titles.split('|'))
            QVERIFY2(run.value(at + 2).toString().contains(title), qPrintable(where + ": " + run.value(at + 2).toString()));
        if (!v.prices.isEmpty())
            QCOMPARE(run.value(at + 3).toString(), v.prices);
        const QStringList counts = run.value(at + 4).toString().split('|');
        // The link and the button are filled separately, so both are checked. The button's wording
        // differs between the pages, so it is only asked to show a 0 and no percent sign.
        QVERIFY2(counts.value(0).contains("(0)") && counts.value(1).contains('0') && !counts.value(1).contains('%'),
                 qPrintable(where + ": " + counts.join('|')));
        // simplified() folds line breaks and runs of spaces from the markup into single spaces, so
        // only the wording is compared.
        QCOMPARE(counts.value(0).simplified(), v.cart);
    }
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// Each page in each language as its visitor reads it: the browser's title
// bar shows the page's title in that language (the site's when the page has
// none of its own, as the page that is not multilingual), the heading and the
// search button speak that language, and nothing of the other language's
// heading shows.
void TestShopSite::pagesReadInTheirLanguage()
{
    // An empty searchBox means the page has none. When there is one, the second entry of "shown"
    // must be its button's label, because the last check of the loop compares the button with
    // exactly that entry.
    struct Visit
    {
        const char *page;
        QString language, title, searchBox;
        QStringList shown, notShown;
    };
    const QString siteEn = QString::fromLatin1(ShopSite::siteTitleEn);
    const QString siteFr = QString::fromLatin1(ShopSite::siteTitleFr);
    const QString about = QStringLiteral("Harbour Shop, 1 Quay street");
    const QList<Visit> visits{
        {ShopSite::shopPage, "en", "Mugs and posters", m_site->searchId, {"From the harbour", "Search"}, {"Du port"}},
        {ShopSite::shopPage, "fr", "Tasses et affiches", m_site->searchId, {"Du port", "Chercher"}, {"From the harbour"}},
        {ShopSite::breadPage, "en", "Bread", "", {}, {}},
        {ShopSite::breadPage, "fr", "Pain", "", {}, {}},
        {ShopSite::aboutPage, "en", siteEn, m_site->aboutSearchId, {about, "Find"}, {}},
        {ShopSite::aboutPage, "fr", siteFr, m_site->aboutSearchId, {about, "Find"}, {}},
    };
    QJsonArray steps;
    // Four steps for each visit, whether or not the page has a search box; the indexes below are
    // worked out from this number.
    const int perVisit = 4;
    for (const Visit &v : visits) {
        steps.append(QJsonObject{{"goto", url(v.page, v.language)}});
        steps.append(QJsonObject{{"eval", "document.title"}});
        // innerText gives only what is displayed, unlike textContent. A heading of the other
        // language that is in the markup but hidden therefore does not count as shown.
        steps.append(QJsonObject{{"eval", "document.body.innerText.replace(/\\u00a0/g,' ')"}});
        // A page without a search box still gets a step, one that gives an empty string, so that
        // each visit keeps the same length.
        steps.append(QJsonObject{{"eval", v.searchBox.isEmpty() ? QStringLiteral("''") : textOf("button-" + v.searchBox + "-div0")}});
    }
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int k = 0; k < visits.size(); ++k) {
        const Visit &v = visits.at(k);
        const int at = k * perVisit;
        const QString where = QString::fromLatin1(v.page) + ' ' + v.language;
        QVERIFY2(run.ok(at), qPrintable(where + ": " + run.error(at)));
        QCOMPARE(run.value(at + 1).toString(), v.title);
        const QString text = run.value(at + 2).toString();
        for (const QString &word : v.shown)
            QVERIFY2(text.contains(word), qPrintable(where + ": no \"" + word + "\" in " + text));
        for (const QString &word : v.notShown)
            QVERIFY2(!text.contains(word), qPrintable(where + ": \"" + word + "\" in " + text));
        if (!v.searchBox.isEmpty())
            QCOMPARE(run.value(at + 3).toString().simplified(), v.shown.value(1));
    }
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestShopSite::productViewAndCounts()
{
    const QString price = "document.querySelector('.pv-market-view-price').textContent";
    // The shop's cart link and the page's cart button together, parted by a bar. The same
    // expression is run on the English and the French page.
    const QString counts = textOf("market-cart-link-" + m_site->mugShop) + "+'|'+" + textOf(m_site->shopButton + "-div0");
    // Eighteen steps, read below by position from 0: the mug's view is steps 2 to 9, the count
    // after adding it is 10, the teapot is 11 and 12, and the French page starts at 13. The option
    // and price are read through inView() when the view has just been opened, and directly once it
    // is known to be open.
    const Run run = BrowserRun::drive(
        {QJsonObject{{"goto", url(ShopSite::shopPage)}},
         QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===3"}, {"timeout", 5000}},
         QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
         QJsonObject{{"eval", inView(price)}},
         QJsonObject{{"eval", "Array.from(document.querySelector('.pv-market-option').options).map(function(o){return o.textContent}).join('|')"}},
         QJsonObject{{"eval", "(function(){var s=document.querySelector('.pv-market-option');s.value='1';"
                              "s.dispatchEvent(new Event('change'));})()"}},
         QJsonObject{{"eval", price}},
         QJsonObject{{"eval", inView("(function(){var i=document.querySelector('.pv-market-big');return i?i.naturalWidth:-1})()")}},
         QJsonObject{{"screenshot", shot("product-view")}},
         QJsonObject{{"click", ".pv-market-add"}},
         QJsonObject{{"eval", counts}},
         QJsonObject{{"click", ".pv-market-cell[data-index='1']"}},
         QJsonObject{{"eval", inView("document.querySelectorAll('.pv-market-add').length+' '+" + price)}},
         QJsonObject{{"goto", url(ShopSite::shopPage, "fr")}},
         QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===3"}, {"timeout", 5000}},
         QJsonObject{{"eval", counts}},
         QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
         QJsonObject{{"eval", inView("Array.from(document.querySelector('.pv-market-option').options).map(function(o){return o.textContent}).join('|')")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    QVERIFY2(run.value(3).toString().contains(QString::fromUtf8("12.50 \u20ac")), qPrintable(run.value(3).toString()));
    QVERIFY2(run.value(4).toString().contains("Small|Large"), qPrintable(run.value(4).toString()));
    // The large mug has a price of its own.
    QVERIFY2(run.value(6).toString().contains(QString::fromUtf8("15.00 \u20ac")), qPrintable(run.value(6).toString()));
    // The big picture was published and loads.
    QVERIFY2(run.value(7).toInt() > 0, qPrintable(run.value(7).toString()));
    // One mug was added, so both counters have to read 1. The link is checked for "(1)" and the
    // end of the joined text for the button's full wording.
    QVERIFY2(run.value(10).toString().contains("(1)") && run.value(10).toString().endsWith("Cart (1)"),
             qPrintable(run.value(10).toString()));
    // An unavailable product cannot be added.
    QVERIFY2(run.value(12).toString().startsWith("0 ") && run.value(12).toString().contains("Unavailable"),
             qPrintable(run.value(12).toString()));
    // The other language's page counts the same cart and names the options in French.
    QVERIFY2(run.value(15).toString().contains("(1)") && run.value(15).toString().endsWith("Panier (1)"),
             qPrintable(run.value(15).toString()));
    QVERIFY2(run.value(17).toString().contains("Petite|Grande"), qPrintable(run.value(17).toString()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// Fills the cart in the mug shop, goes on to the bread shop's page and adds a sliced loaf there.
// The cart opened from that page must hold the lines of both shops and charge them as one order.
void TestShopSite::cartFollowsTheBuyerAcrossPagesAndShops()
{
    QJsonArray steps = fillCart();
    const int first = steps.size();
    // For each cart line gives title and quantity, as in "Rye loaf (Slicing: Sliced)/1". The third
    // cell holds either an input, whose value is taken, or plain text, which is used when there is
    // no value.
    const QString lines = "Array.from(document.querySelectorAll('.pv-market-line')).map(function(l){var c=l.querySelectorAll('td');"
                          "return c[0].textContent+'/'+(c[2].firstChild&&c[2].firstChild.value||c[2].textContent)}).join('|')";
    // The count may follow the cart a moment later: its text once it shows
    // the count looked for (or, failing that, as it stands after a while).
    const auto countShowing = [](const QString &button, const QString &count) {
        // Tries up to 250 times at 20 ms, about five seconds, and then gives the text as it is.
        // The promise resolves either way, so a wrong count shows up as a readable comparison
        // below and not as a step that never ends.
        return QJsonObject{{"eval", "new Promise(function(done){var n=0;(function wait(){var t=" + textOf(button + "-div0")
                                        + ";if(t.indexOf('" + count + "')<0&&++n<250)return setTimeout(wait,20);done(t);})();})"}};
    };
    steps.append(countShowing(m_site->shopButton, "(3)"));
    steps.append(QJsonObject{{"goto", url(ShopSite::breadPage)}});
    steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===2"}, {"timeout", 5000}});
    // Read before anything is added here: the button must already count the three items put into
    // the cart on the other shop's page.
    steps.append(QJsonObject{{"eval", textOf(m_site->breadButton + "-div0")}});
    steps.append(QJsonObject{{"click", ".pv-market-cell[data-index='0']"}});
    steps.append(QJsonObject{{"eval", inView("(function(){var s=document.querySelector('.pv-market-option');s.value='1';"
                                             "s.dispatchEvent(new Event('change'));return true})()")}});
    steps.append(QJsonObject{{"click", ".pv-market-add"}});
    // The spaces around the 4 are wanted: this shop's button says "Cart: 4 items", and a bare
    // digit could also be found inside a larger number.
    steps.append(countShowing(m_site->breadButton, " 4 "));
    steps.append(QJsonObject{{"click", "#" + m_site->breadButton + "-div0"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-line').length===3"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"eval", lines}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-total').textContent"}});
    steps.append(QJsonObject{{"screenshot", shot("cart")}});
    steps.append(QJsonObject{{"click", ".pv-market-checkout"}});
    // Gives two codes: the country chosen, and the first entry of the list that has a value.
    // Entries with an empty value are passed over.
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-country').value+' '+Array.from("
                                      "document.querySelector('.pv-market-country').options).filter(function(o){return o.value})[0].value"}});
    steps.append(QJsonObject{{"screenshot", shot("order-form")}});
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QCOMPARE(run.value(first).toString(), QStringLiteral("Cart (3)"));
    QCOMPARE(run.value(first + 3).toString(), QStringLiteral("Cart: 3 items"));
    QCOMPARE(run.value(first + 7).toString(), QStringLiteral("Cart: 4 items"));
    QVERIFY2(run.ok(first + 9), qPrintable(run.error(first + 9)));
    QCOMPARE(run.value(first + 10).toString(),
             QStringLiteral("Blue mug (Size: Large)/2|Harbour poster/1|Rye loaf (Slicing: Sliced)/1"));
    // 30.00 + 7.25 + 4.50 = 41.75, shipping 5.00, French tax of 20 % added: 56.10.
    QCOMPARE(run.value(first + 11).toString(), QString::fromUtf8("Total56.10 \u20ac"));
    // France first and chosen.
    QCOMPARE(run.value(first + 14).toString(), QStringLiteral("FR FR"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// A visitor without a mouse: Tab from the top of the page reaches a product,
// Enter opens it in a named window holding the focus, the option and the
// "add" button are reached by keys, and each window (product, cart) closes
// with Escape, giving the focus back to what opened it.
void TestShopSite::keyboardAloneBuysAndWindowsGiveFocusBack()
{
    const QString cells = "document.querySelectorAll('#market-main-" + m_site->mugShop + " .pv-market-cell').length===3";
    // Names the focused element in a form that can be compared: "body" when nothing has the focus,
    // "cell0" for the first product, and otherwise the id, the class or, failing both, the tag.
    const QString active = "(function(){var e=document.activeElement;if(!e||e===document.body)return 'body';"
                           "if(e.classList.contains('pv-market-cell'))return 'cell'+e.getAttribute('data-index');"
                           "return e.id||e.className||e.tagName;})()";
    // Gives the tag of the focused element if it is inside the window, and "outside" if there is
    // no window or the focus is elsewhere.
    const QString inDialog = "(function(){var d=document.getElementById('pv-emarket-dialog');"
                             "return d&&d.contains(document.activeElement)?document.activeElement.tagName:'outside';})()";

    // How many Tabs from the top of the page reach the first product.
    constexpr int most = 40;
    // A first run only counts. Nothing is pressed but Tab, so the number found can be used in a
    // second run on a freshly loaded page.
    QJsonArray walk{QJsonObject{{"goto", url(ShopSite::shopPage)}}, QJsonObject{{"waitFor", cells}, {"timeout", 5000}}};
    for (int i = 0; i < most; ++i) {
        walk.append(QJsonObject{{"key", "Tab"}});
        walk.append(QJsonObject{{"eval", active}});
    }
    const Run tabs = BrowserRun::drive(walk);
    QVERIFY2(tabs.fatal.isEmpty(), qPrintable(tabs.fatal));
    int presses = 0;
    for (int i = 1; i <= most && presses == 0; ++i) {
        // Steps 0 and 1 load the page; after that, press i is step 2 * i and the focus read after
        // it is step 1 + 2 * i. The first press is step 2 and its result step 3. The loop ends at
        // the first hit, which leaves the smallest number of presses.
        if (tabs.value(1 + 2 * i).toString() == QLatin1String("cell0"))
            presses = i;
    }
    QVERIFY2(presses > 0, "Tab never reaches a product");

    const QString cartLink = "#market-cart-link-" + m_site->mugShop;
    QJsonArray steps{QJsonObject{{"goto", url(ShopSite::shopPage)}}, QJsonObject{{"waitFor", cells}, {"timeout", 5000}}};
    for (int i = 0; i < presses; ++i)
        steps.append(QJsonObject{{"key", "Tab"}});
    steps.append(QJsonObject{{"accessible", ".pv-market-cell[data-index='0']"}}); // 2 + presses
    // Index of the Enter that opens the product, 3 + presses. The remarks beside the steps and the
    // checks below count from here, so they move together if the number of Tabs changes.
    const int at = steps.size();
    steps.append(QJsonObject{{"key", "Enter"}});
    steps.append(QJsonObject{{"waitFor", "!!document.querySelector('.pv-market-add')"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"accessible", "#pv-emarket-dialog"}});                                      // at + 2
    steps.append(QJsonObject{{"eval", inDialog}});                                                        // at + 3
    // The option list has the focus: the arrow takes the second size.
    steps.append(QJsonObject{{"key", "ArrowDown"}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-option').value"}});            // at + 5
    steps.append(QJsonObject{{"key", "Escape"}});
    steps.append(QJsonObject{{"eval", "!!document.getElementById('pv-emarket-dialog')+' '+" + active}}); // at + 7
    // Again, then Tab on to "add" and Enter.
    steps.append(QJsonObject{{"key", "Enter"}});
    steps.append(QJsonObject{{"waitFor", "!!document.querySelector('.pv-market-add')"}, {"timeout", 5000}});
    // The focus starts on the option list, as the first opening showed; two Tabs from there lead
    // to the add button, which the next step confirms.
    steps.append(QJsonObject{{"key", "Tab"}});
    steps.append(QJsonObject{{"key", "Tab"}});
    steps.append(QJsonObject{{"eval", active}});                                                          // at + 12
    steps.append(QJsonObject{{"key", "Enter"}});
    steps.append(QJsonObject{{"waitFor", "!document.getElementById('pv-emarket-dialog')"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"eval", active}});                                                          // at + 15
    // The cart from its link.
    steps.append(QJsonObject{{"focus", cartLink}});
    steps.append(QJsonObject{{"key", "Enter"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-line').length===1"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"accessible", "#pv-emarket-dialog"}});                                      // at + 19
    steps.append(QJsonObject{{"eval", inDialog}});                                                        // at + 20
    steps.append(QJsonObject{{"key", "Escape"}});
    steps.append(QJsonObject{{"eval", "!!document.getElementById('pv-emarket-dialog')+' '+" + active}}); // at + 22
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.value(at - 1).toString().startsWith(QStringLiteral("button|Blue mug")), qPrintable(run.value(at - 1).toString()));
    QVERIFY2(run.ok(at + 1), qPrintable(run.error(at + 1)));
    QCOMPARE(run.value(at + 2).toString(), QStringLiteral("dialog|Blue mug"));
    QCOMPARE(run.value(at + 3).toString(), QStringLiteral("SELECT"));
    QCOMPARE(run.value(at + 5).toString(), QStringLiteral("1"));
    // Two facts in one string: "false" says that the window is gone, "cell0" that the focus is
    // back on the product that opened it.
    QCOMPARE(run.value(at + 7).toString(), QStringLiteral("false cell0"));
    // The focused element is known here by its class, which is what the expression gives for an
    // element without an id.
    QCOMPARE(run.value(at + 12).toString(), QStringLiteral("pv-dialog-button pv-market-add"));
    QVERIFY2(run.ok(at + 14), qPrintable(run.error(at + 14)));
    QCOMPARE(run.value(at + 15).toString(), QStringLiteral("cell0"));
    QVERIFY2(run.ok(at + 18), qPrintable(run.error(at + 18)));
    QCOMPARE(run.value(at + 19).toString(), QStringLiteral("dialog|My cart"));
    QVERIFY(run.value(at + 20).toString() != QLatin1String("outside"));
    // The selector begins with "#", while the expression gives the bare id, so the first character
    // is cut off.
    QCOMPARE(run.value(at + 22).toString(), "false " + cartLink.mid(1));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// What axe-core finds serious or critical on the shop pages in both
// languages, with the product window and the cart open.
void TestShopSite::assistiveTechnologyMeetsNoSeriousFault_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opened");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const auto row = [&language](const char *name) { return qPrintable(QLatin1String(name) + QLatin1Char(' ') + language); };
        for (const char *page : {ShopSite::shopPage, ShopSite::breadPage, ShopSite::aboutPage})
            QTest::newRow(row(page)) << url(page, language) << QString();
        QTest::newRow(row("product window")) << url(ShopSite::shopPage, language) << "product";
        QTest::newRow(row("cart")) << url(ShopSite::shopPage, language) << "cart";
    }
}

void TestShopSite::assistiveTechnologyMeetsNoSeriousFault()
{
    QFETCH(QString, page);
    QFETCH(QString, opened);
    const QString axe = AxeCheck::script();
    REQUIRE_AXE(axe);
    const QString grid = "#market-main-" + m_site->mugShop;
    QJsonArray steps{QJsonObject{{"goto", page}}};
    if (!opened.isEmpty())
        steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('" + grid + " .pv-market-cell').length===3"}, {"timeout", 5000}});
    if (opened == QLatin1String("product")) {
        steps.append(QJsonObject{{"focus", grid + " .pv-market-cell[data-index='0']"}});
        steps.append(QJsonObject{{"key", "Enter"}});
        steps.append(QJsonObject{{"waitFor", inView("true")}, {"timeout", 5000}});
    } else if (opened == QLatin1String("cart")) {
        steps.append(QJsonObject{{"focus", "#market-cart-link-" + m_site->mugShop}});
        steps.append(QJsonObject{{"key", "Enter"}});
        steps.append(QJsonObject{{"waitFor", "document.getElementById('pv-emarket-dialog')"}, {"timeout", 5000}});
    }
    // Index of the last step before the examination: the page load itself when nothing is opened,
    // otherwise the wait for the window. Checking it keeps a window that never opened from passing
    // as one without faults.
    const int opening = int(steps.size()) - 1;
    for (const QJsonValue &step : AxeCheck::steps(axe))
        steps.append(step);
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(opening), qPrintable(run.error(opening)));
    // The examination's last step gives its findings as text, and an empty text means none. That
    // the step succeeded is checked first, since a step that failed could leave an empty value
    // too.
    const int last = int(steps.size()) - 1;
    QVERIFY2(run.ok(last), qPrintable(run.error(last)));
    QVERIFY2(run.value(last).toString().isEmpty(), qPrintable(run.value(last).toString()));
}

// The page column is the page that must be among the results, and empty means that nothing may be
// found. The search always starts from the mug shop's page, so the bread rows also show that it
// reaches products of another shop, in the language of the page searched from.
void TestShopSite::searchFindsProducts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("page");
    QTest::newRow("product title") << "en" << "mug" << ShopSite::shopPage;
    QTest::newRow("other shop's product") << "en" << "sourdough" << ShopSite::breadPage;
    QTest::newRow("title in the second language") << "fr" << "seigle" << ShopSite::breadPage;
    QTest::newRow("nowhere") << "en" << "zebra" << "";
}

void TestShopSite::searchFindsProducts()
{
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(QString, page);
    // The id of the input is built from the id of the search box, as the runtime names it in the
    // page.
    const QString input = "#pv-id-" + m_site->searchId + "-search-input";
    // The query is typed and sent with Enter like a visitor's. Step 4 waits for the results'
    // container, which must appear even when nothing matches; only then does an empty list of
    // links in step 5 mean "not found".
    const Run run = BrowserRun::drive(
        {QJsonObject{{"goto", url(ShopSite::shopPage, language)}},
         QJsonObject{{"focus", input}},
         QJsonObject{{"type", query}},
         QJsonObject{{"key", "Enter"}},
         QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}},
         QJsonObject{{"eval", "Array.from(document.querySelectorAll('#pv-search-results a'))"
                              ".map(function(a){return a.getAttribute('href')+' '+a.textContent}).join('|')"}},
         QJsonObject{{"screenshot", shot("search-" + query)}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    const QString found = run.value(5).toString();
    if (page.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.contains(m_site->pageFile(page.toLatin1().constData(), language)), qPrintable(found));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestShopSite::orderLeadsToThePrintPageAndTheMails_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("cents");
    QTest::addColumn<QStringList>("shown");
    // Two large mugs and a poster: 37.25, shipping 5.00; France adds its
    // 20 % (8.45); the United States pay 10.00 more shipping and no tax.
    QTest::newRow("check") << "check" << "FR" << 5070
                           << QStringList{"send it to us with your cheque", "Harbour Shop &amp; Co"};
    QTest::newRow("wire") << "wire" << "FR" << 5070 << QStringList{"IBAN: FR76 1234"};
    // The amounts PayPal is given have to add up to the charge: 2 x 15.00 + 7.25 + 5.00 + 8.45 =
    // 50.70. They are listed one by one because the total itself is not among these fields.
    QTest::newRow("paypal") << "paypal" << "FR" << 5070
                            << QStringList{"action=\"https://www.paypal.com/cgi-bin/webscr\"",
                                           "name=\"business\" value=\"pay@example.com\"",
                                           "name=\"amount_1\" value=\"15.00\"", "name=\"quantity_1\" value=\"2\"",
                                           "name=\"amount_2\" value=\"7.25\"", "name=\"handling_cart\" value=\"5.00\"",
                                           "name=\"tax_cart\" value=\"8.45\"", "name=\"currency_code\" value=\"EUR\""};
    // The text is expected as real markup with the amount and currency filled in, 37.25 + 5.00 +
    // 10.00 = 52.25, unlike the buyer's fields, which must come out escaped.
    QTest::newRow("custom, abroad") << "custom" << "US" << 5225 << QStringList{"<div id=\"bank\">pay 52.25 EUR</div>"};
}

void TestShopSite::orderLeadsToThePrintPageAndTheMails()
{
    QFETCH(QString, payment);
    QFETCH(QString, country);
    QFETCH(int, cents);
    QFETCH(QStringList, shown);
    // Remembered in bytes, because the file still holds the mails of earlier rows; what lies after
    // this position belongs to this order.
    const qsizetype mailBefore = mails().size();
    QJsonArray steps = fillCart();
    // The country first: choosing it recomputes the totals.
    const QString fill = "(function(){var c=document.querySelector('.pv-market-country');c.value='" + country + "';"
                         "c.dispatchEvent(new Event('change',{bubbles:true}));"
                         "function f(n,v){document.querySelector('[name=f_'+n+']').value=v}"
                         "f('firstname','Ann');f('lastname','<b>Lee</b>');f('address1','1 Road');f('zip','75001');"
                         "f('city','Paris');f('email','ann@example.net');"
                         "var t=document.querySelector('.pv-market-terms');if(t)t.checked=true;"
                         "document.querySelector('.pv-market-payment[value=" + payment + "]').checked=true;"
                         "return document.querySelector('.pv-market-total').textContent;})()";
    const int first = steps.size();
    steps.append(QJsonObject{{"click", "#" + m_site->shopButton + "-div0"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-line').length===2"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"click", ".pv-market-checkout"}});
    steps.append(QJsonObject{{"eval", fill}});
    steps.append(QJsonObject{{"screenshot", shot("order-form-" + payment)}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-order').click()"}});
    // Asks for the address as well as the finished load: the shop page is already complete when
    // the order is sent, so readyState alone would be true too early.
    steps.append(QJsonObject{{"waitFor", "location.pathname.indexOf('tmsrl_market_print_form.php')>=0&&document.readyState==='complete'"},
                             {"timeout", 10000}});
    // Time for a form that would send itself: it must not.
    steps.append(QJsonObject{{"sleep", 300}});
    // The path and the markup are taken together after the pause, so both describe the page the
    // buyer ends up on.
    steps.append(QJsonObject{{"eval", "location.pathname+'|'+document.documentElement.outerHTML"}});
    steps.append(QJsonObject{{"screenshot", shot("print-page-" + payment)}});
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // The cart's own total for that country is the one the server charges.
    const QString amount = QString::number(cents / 100.0, 'f', 2);
    // The cart works its total out in the browser and the server works it out again. This compares
    // the first with the expected amount and the check of chargedCents() below compares the
    // second, so neither can drift unnoticed.
    QVERIFY2(run.value(first + 3).toString().contains(amount), qPrintable(run.value(first + 3).toString()));
    QVERIFY2(run.ok(first + 6), qPrintable(run.error(first + 6) + '\n' + m_server->log()));
    const QString printed = run.value(first + 8).toString();
    // Had the payment form sent itself during the pause, the path would no longer be that of the
    // print page.
    QVERIFY2(printed.startsWith("/tmsrl_market_print_form.php|"), qPrintable(printed.left(200)));
    QCOMPARE(chargedCents(printed.toUtf8()), cents);
    for (const QString &s : shown)
        QVERIFY2(printed.contains(s), qPrintable(s + " not in\n" + printed));
    // The last name has to show up as text. Left unescaped, it would have become a b element, and
    // the markup read from the page would contain the tag itself.
    QVERIFY(printed.contains("&lt;b&gt;Lee&lt;/b&gt;"));
    QVERIFY(!hasPhpDiagnostic(printed.toUtf8()));
    QVERIFY(!hasPhpDiagnostic(m_server->log()));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));

    // The seller's mail, then the buyer's copy.
    QStringList messages;
    for (const QString &m : QString::fromUtf8(mails().mid(mailBefore)).split(QChar(0x1e))) {
        if (m.contains("To: "))
            messages.append(m);
    }
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).contains("To: shop@example.com"), qPrintable(messages.at(0)));
    QVERIFY2(messages.at(1).contains("To: ann@example.net"), qPrintable(messages.at(1)));
    // Built from whole cents without rounding: 5070 gives "Total: 50.70". The cents are padded to
    // two digits, so 5 cents would read "05".
    const QString total = QStringLiteral("Total: %1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    for (const QString &m : messages) {
        QVERIFY2(m.contains("2 x Blue mug (Size: Large) [MUG-1]"), qPrintable(m));
        QVERIFY2(m.contains(total), qPrintable(m));
    }
}

// Posts made by hand against the print form the build wrote: the charge
// stays the server's, no header is added, PHP says nothing.
void TestShopSite::forgedOrdersNeverChangeTheCharge_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status"); // 200: taken at the true charge
    QTest::addColumn<int>("mailsSent");
    // The extra fields carry prices and totals of the sender's own. The order must be accepted and
    // still cost 50.70, which shows that they have no effect.
    QTest::newRow("forged prices and totals") << order({}, "price=0.01&total=1&amount_1=0.01&l0_price=0") << 200 << 2;
    // The rows from here differ in why they are refused. 400 is for a value that is not acceptable
    // in itself, such as a quantity of 0, 1.5 or 1000; 409 is for a well-formed line that does not
    // fit the shop's current products. No refused order may send a mail.
    QTest::newRow("quantity 0") << order({{"l0", "<line>0|1/-1/-1|0"}}) << 400 << 0;
    QTest::newRow("fractional quantity") << order({{"l0", "<line>0|1/-1/-1|1.5"}}) << 400 << 0;
    QTest::newRow("quantity over 999") << order({{"l0", "<line>0|1/-1/-1|1000"}}) << 400 << 0;
    QTest::newRow("unavailable product") << order({{"l0", "<line>1|-1/-1/-1|1"}}) << 409 << 0;
    // The mug has two sizes, with values 0 and 1, so 2 is the first value that does not exist.
    QTest::newRow("option value not offered") << order({{"l0", "<line>0|2/-1/-1|1"}}) << 409 << 0;
    // The shop and folder are right and only the stamp differs, as in a cart kept from before the
    // product list changed.
    QTest::newRow("stale product list")
        << order({{"l0", m_site->mugShop + '|' + m_site->mugFolder + "|old|0|1/-1/-1|2"}}) << 409 << 0;
    QTest::newRow("other shop's folder")
        << order({{"l0", m_site->mugShop + '|' + m_site->breadFolder + '|' + m_site->mugStamp + "|0|1/-1/-1|2"}}) << 404 << 0;
    QTest::newRow("folder outside the site")
        << order({{"l0", m_site->mugShop + "|../" + m_site->mugFolder + '|' + m_site->mugStamp + "|0|1/-1/-1|2"}}) << 400 << 0;
    // A path in the message language does not stop the order: it is taken at the usual charge with
    // both mails. The language of the definition, in the next row, is refused instead.
    QTest::newRow("messages from another folder") << order({{"lang", "../tamsorel_private/connexion.inc"}}) << 200 << 2;
    QTest::newRow("definition language path") << order({{"lang_file", "../../x"}}) << 400 << 0;
    QTest::newRow("country not served") << order({{"country", "JP"}}) << 400 << 0;
    QTest::newRow("array for a line") << order({}, "l0[]=x") << 400 << 0;
    // The order is accepted but only one mail goes out: the seller's. The address with the line
    // break gets no copy, and its second line must not turn up among the headers.
    QTest::newRow("header in the buyer's address") << order({{"f_email", "ann@example.net\r\nBcc: spy@example.org"}}) << 200 << 1;
    QByteArray large;
    // Seventy fields of about 995 bytes make 69,639 bytes once the first "&" is cut off, which is
    // over 65,536 even before the order's own fields. order() puts in an "&" of its own, hence
    // mid(1).
    for (int i = 0; i < 70; ++i)
        large += "&x" + QByteArray::number(i) + '=' + QByteArray(990, 'y');
    QTest::newRow("post over 64 KB") << order({}, large.mid(1)) << 413 << 0;
}

void TestShopSite::forgedOrdersNeverChangeTheCharge()
{
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    QFETCH(int, mailsSent);
    const qsizetype before = mails().size();
    // Posted without a browser, so nothing the cart's script checks stands between the data and
    // the print form.
    const RuntimeSite::Reply r = RuntimeSite::httpPost(m_server->url("tmsrl_market_print_form.php"), data);
    QCOMPARE(r.status, status);
    QVERIFY2(!hasPhpDiagnostic(r.body), r.body.left(2000).constData());
    // An accepted order is the default one in each of these rows, so its charge is the same 50.70;
    // a refused one has no total to compare.
    if (status == 200)
        QCOMPARE(chargedCents(r.body), 5070);
    const QByteArray sent = mails().mid(before);
    // Counts the end marks, not the recipients, so a mail sent to anyone is noticed.
    QCOMPARE(int(sent.count("----END----")), mailsSent);
    // Only the part before the first blank line is searched. The forged address may be quoted in
    // the seller's mail as text, where it adds no recipient.
    for (const QByteArray &mail : sent.split('\x1e')) {
        const QByteArray headers = mail.left(mail.indexOf("\n\n"));
        QVERIFY2(!headers.contains("spy@example.org"), headers.constData());
    }
    QVERIFY(!hasPhpDiagnostic(m_server->log()));
}

// The 1,000-product shop the program built: the grid drawn after the
// page's load, and a cart of 100 of its lines opened and changed, each
// timed by the page's own clock and printed (best of three openings).
void TestShopSite::bigShopAndLongCart()
{
    QString lines;
    // Writes the cart as the runtime stores it, one object a line, with a comma before all but the
    // first. The product indexes run from 0 to 693 in steps of 7, so they are all different and
    // lie within the 1,000 products. Each line has no options and a quantity of 1.
    for (int i = 0; i < 100; ++i)
        lines += QStringLiteral("%1{shop:'%2',folder:'%3',crit:'%4',idx:%5,o:[-1,-1,-1],q:1}")
                     .arg(i ? "," : "", m_site->bigShop, m_site->bigFolder, m_site->bigStamp)
                     .arg(i * 7);
    // Time from the start of the page's load event to the mark set when the grid was drawn, both
    // on the page's clock. Without the mark it gives -1, which the check at the end turns into a
    // failure.
    const QString gridTime = "(function(){var nav=performance.getEntriesByType('navigation')[0];"
                             "var m=performance.getEntriesByName('pv-market-grid-" + m_site->bigShop + "')[0];"
                             "return m?m.startTime-nav.loadEventStart:-1;})()";
    // The source of a function that opens the cart and resolves with the time until it was drawn.
    // Each opening leaves another mark of the same name, so it waits for the newest one to be no
    // older than its own start; an earlier opening's mark would otherwise end the wait at once.
    const QString openTime = "function(){return new Promise(function(done){var t0=performance.now();PV_showMarketCart();"
                             "(function wait(){var m=performance.getEntriesByName('pv-market-cart');"
                             "if(m.length&&m[m.length-1].startTime>=t0)done(m[m.length-1].startTime-t0);else setTimeout(wait,0);})();});}";
    // Step 4 puts the cart straight into the browser's storage, and step 5 opens it once without
    // counting the time. Step 7 opens it three times and keeps the shortest. It closes the cart
    // after the first two openings but not after the third, because steps 8 and 9 count the lines
    // and change a quantity in the open cart.
    const Run run = BrowserRun::drive(
        {QJsonObject{{"goto", url(ShopSite::bigPage)}},
         QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===1000"}, {"timeout", 10000}},
         QJsonObject{{"eval", gridTime}},
         QJsonObject{{"screenshot", shot("grid-1000")}},
         QJsonObject{{"eval", "localStorage.setItem('pv_market_cart',JSON.stringify({lines:[" + lines + "]}))"}},
         QJsonObject{{"eval", "(" + openTime + ")()"}},
         QJsonObject{{"eval", "PV_emarketCloseDialog()"}},
         QJsonObject{{"eval", "(" + openTime + ")().then(function(a){PV_emarketCloseDialog();return (" + openTime
                                  + ")().then(function(b){PV_emarketCloseDialog();return (" + openTime
                                  + ")().then(function(c){return Math.min(a,b,c);});});})"}},
         QJsonObject{{"eval", "document.querySelectorAll('.pv-market-line').length"}},
         QJsonObject{{"eval", "(function(){var q=document.querySelectorAll('.pv-market-line-quantity')[50];var t0=performance.now();"
                              "q.value='5';q.dispatchEvent(new Event('input',{bubbles:true}));return performance.now()-t0;})()"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // The change is timed around dispatchEvent(), which returns only after the handlers have run,
    // so it covers the recalculation they do at once but nothing they put off.
    const double grid = run.value(2).toDouble(), open = run.value(7).toDouble(), change = run.value(9).toDouble();
    qInfo("built 1,000-product shop: grid drawn %.1f ms after load; 100-line cart opened in %.1f ms; quantity changed in %.1f ms",
          grid, open, change);
    QCOMPARE(run.value(8).toInt(), 100);
    // The times are printed, not judged: a busy machine's pauses are not the
    // shop's. What is judged is that the grid was drawn and marked its time.
    QVERIFY2(grid >= 0, qPrintable(QString::number(grid)));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The shop pages on the editor's canvas, for looking at beside the
// browser's pictures ("canvas-<page>.png" beside "<page>.png").
void TestShopSite::canvasShowsTheSamePages()
{
    QuietMainWindow mainWindow;
    QWidget window;
    window.resize(1000, 700);
    // The window is the view's parent and deletes it, so there is no delete here.
    auto *view = new WysiwygTamsorelView(&window);
    view->resize(1000, 700);
    QString language = QStringLiteral("en");
    view->init(&window);
    // The view is given the address of this variable, not a copy of its value. Assigning to it in
    // the loop is what changes the canvas's language, and it shows at the next reload.
    view->setCurrentLanguageSource(&language);
    // Connected before any page is opened, so that the view and the quiet main window hear of the
    // pages opened in the loop.
    connectWebProjectSignals(&m_site->project, &mainWindow, view);
    window.show();
    for (const char *page : {ShopSite::shopPage, ShopSite::breadPage}) {
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
            language = code;
            // The page is opened once and stays open for its second language; the reload below
            // redraws it in the language just set.
            if (m_site->project.currentPageId() != QLatin1String(page))
                QVERIFY(m_site->project.openPage(QString::fromLatin1(page), false));
            view->reloadCurrentPage();
            QVERIFY(view->currentPage());
            // Pictures arrive from the loader's thread.
            QTest::qWait(1000);
            // Named like the browser's picture with "canvas-" in front, using the same page file
            // name, so the two stand for the same page and language.
            QVERIFY(window.grab().save(shot("canvas-" + QFileInfo(m_site->pageFile(page, code)).baseName())));
        }
    }
}

int runShopNewUser(int argc, char **argv);
int runShopMoney(int argc, char **argv);

// Three suites in one program: the shops built from their records, a new
// seller's road through the main window, the money in three currencies.
int main(int argc, char **argv)
{
    // A full QApplication, made before any suite runs, because the canvas test uses widgets.
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = 0;
    {
        // The inner block ends the test object's life here, with its server and temporary folder,
        // before the next suite starts.
        TestShopSite test;
        // qExec() gives back the number of failed tests. The three numbers are added up, so the
        // program ends with 0 only if no suite failed, and a failure in one does not keep the
        // others from running.
        failed += QTest::qExec(&test, argc, argv);
    }
    failed += runShopNewUser(argc, argv);
    failed += runShopMoney(argc, argv);
    return failed;
}

#include "test_shop_site.moc"
