// The shop in a real browser: the fixture pages (tests/market_runtime/site)
// with the installed runtime, served by PHP on 127.0.0.1 and driven in
// headless Chromium by the runtime tests' DevTools driver. Grid, product
// view, counts, the cart across pages, the order form and its print page
// with the seller's mail; a 1,000-product grid and a 100-line cart timed by
// the page's own clock. Screenshots are left in the build's
// tests/bin/market-shots/ for looking at.
#include "core/web/PhpMailFunction.h"
#include "core/web/PhpText.h"
#include "generation/sitefiles/MarketPrintFormWriter.h"
#include "generation/sitefiles/ShopSettingsText.h"

#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Only looked up by initTestCase, so that the tests do not start without a browser; the two paths
// below are fixed at compile time from the source folder.
const char *chromium = "chromium";
const QString fixture = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../site");
const QString driver = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../runtime/browser/cdp_driver.js");

// The outcome of one browser run. Results are read by their position in the list of steps, so a
// step added in the middle shifts every index after it. An index past the end gives an undefined
// value, which reads as an empty string, 0 or false.
struct Run
{
    QJsonArray steps;
    QJsonArray console;
    // Empty when the run got through; the tests check it first, because the step values mean
    // nothing after a broken run.
    QString fatal;
    QJsonValue value(int i) const { return steps.at(i).toObject().value("value"); }
    bool ok(int i) const { return steps.at(i).toObject().value("ok").toBool(); }
    // Errors and warnings of the pages, but the browser's favicon request.
    QStringList problems() const
    {
        // Each entry keeps its level in front, so the joined list is readable as a failure
        // message. Other console levels, such as plain log output, do not count as problems.
        QStringList out;
        for (const QJsonValue &v : console) {
            const QJsonObject o = v.toObject();
            const QString level = o.value("level").toString();
            if ((level == "error" || level == "exception" || level == "warning")
                && !o.value("text").toString().contains("favicon.ico"))
                out << level + ": " + o.value("text").toString();
        }
        return out;
    }
};

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        // QFile::copy does not create folders, so the target's folder has to be there first.
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Draws a white disc centred on a plain 320 by 240 ground. The format is given explicitly and does
// not follow from the file name.
void writePicture(const QString &path, const QColor &colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(80, 40, 160, 160);
    p.end();
    image.save(path, "JPG");
}

// The definition of a shop of n products, in the program's form.
QByteArray manyProducts(int n)
{
    // The shop's id, folder and stamp are repeated in the cart lines of manyProductsAndLines;
    // changing one here without the other would make those lines stale or unknown.
    QByteArray text = "pv_global_market.markets[\"pv-id-p1\"].info = {critical_id_modif:'p1stamp',\n"
                      "folder:'tmsrl_market_perf_p1',\nproducts:[\n";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += ',';
        // Prices run from 1.50 to 50.50 and start again every 50 products: product 49 costs 50.50,
        // and products 50 and 350 cost 1.50. The total check at the end of the file relies on
        // this.
        text += "{title:'Product " + QByteArray::number(i) + "',sub_title:'',description:'Item &lsquo;" + QByteArray::number(i)
                + "&lsquo;<br>second line',price:" + QByteArray::number(1 + i % 50) + ".5,unavail:false,weight:0.5,"
                "img_thumb:'',more_info:false,size_thumb:new Size(0,0),img_big:'',options:[false,false,false],"
                "custom_prices:[],code_product:'C" + QByteArray::number(i) + "'}\n";
    }
    // The number of rows is rounded up so that a last, partly filled row still counts: 1000
    // products give 200 rows, 1001 give 201.
    text += "],design:{r_client:new Rect(0,25,960,675),r_prod:new Rect(0,0,190,110),r_prod_inner:new Rect(1,1,188,108),"
            "cols:5,rows:" + QByteArray::number((n + 4) / 5) + ",lay_has_scrollbar:true,lay_lx_scrollbar:18,prod_global_corner:0,"
            "prod_global_gradient:'#ffffff',prod_global_border_col:'#8090a0',prod_global_separator_col:'#c0c0c0',"
            "prod_global_separator_pt1:new Point(0,0),prod_global_separator_pt2:new Point(0,0),"
            "lay_rect_desc:new Rect(4,4,182,74),lay_rect_desc_inner:new Rect(6,6,178,70),prod_desc_font_family:'Arial',"
            "prod_desc_font_size:11,prod_desc_col:'#202020',prod_desc_corner:0,prod_desc_gradient:'#ffffff',"
            "prod_desc_border_col:'#d0d0d0',lay_rect_price:new Rect(1,87,188,22),prod_price_font_size:12,"
            "prod_price_col:'#a02020',prod_price_corner:0,prod_price_gradient:'#fff2af',prod_price_border_col:'#c0a040',"
            "lay_rect_link_card:new Rect(0,0,950,25),col_link_goto_card:'#204080',size_link_goto_card:12,"
            "lay_rect_img:new Rect(2,2,-4,-4),img_has_shadow:false,crop_thumb:false}}";
    return text;
}

} // namespace

// One site, one PHP server and one mail file serve all the tests. The pages' state lives in the
// browser, so each test fills its own cart, while the mail file keeps growing from test to test.
class TestMarketBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before each test function and again before each data row, so the orders
    // sent by one row do not use up the request limits of the next.
    void init() { RuntimeSite::clearRequestLimits(m_site.path()); }
    void gridProductViewAndCounts();
    void cartFollowsTheVisitorAcrossPages();
    void promotionCodeLowersTheTotal();
    // Qt Test pairs the functions by name: the one ending in _data fills the table, and its
    // partner then runs once for each row.
    void untrustedCartIsCleaned_data();
    void untrustedCartIsCleaned();
    void orderFormLeadsToThePrintPage_data();
    void orderFormLeadsToThePrintPage();
    void manyProductsAndLines();

private:
    Run drive(const QJsonArray &steps);
    // Needs the server, so it can be used only once initTestCase has started it.
    QString page(const QString &name) const { return m_server->url(name); }
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }
    // Steps that fill the cart on the shop page with two large mugs and a poster.
    QJsonArray fillCart() const;

    QTemporaryDir m_site;
    QTemporaryDir m_work;
    QString m_shots;
    QString m_mailFile;
    // Declared after the two folders, so it is destroyed before they are removed.
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
};

// Copies the shared driver's result into the local type, which adds the access by index and the
// list of problems.
Run TestMarketBrowser::drive(const QJsonArray &steps)
{
    const BrowserRun::Run shared = BrowserRun::driveWith(driver, steps);
    Run run;
    run.steps = shared.steps;
    run.console = shared.console;
    run.fatal = shared.fatal;
    return run;
}

QJsonArray TestMarketBrowser::fillCart() const
{
    // Seven steps, so a caller's own steps begin at index 7. The change event is sent by hand
    // because setting a value from script does not fire it, and without it the page would not
    // learn of the chosen size. The cart then holds 2 x 15.00 + 7.25 = 37.25 before shipping and
    // tax.
    return {QJsonObject{{"goto", page("index.html")}},
            QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===3"}, {"timeout", 5000}},
            QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
            QJsonObject{{"eval", "(function(){var s=document.querySelector('.pv-market-option');s.value='1';"
                                 "s.dispatchEvent(new Event('change'));document.querySelector('.pv-market-quantity').value='2';})()"}},
            QJsonObject{{"click", ".pv-market-add"}},
            QJsonObject{{"click", ".pv-market-cell[data-index='2']"}},
            QJsonObject{{"click", ".pv-market-add"}}};
}

// Builds the site once for all the tests, in an order that matters: the runtime is published, the
// fixture pages go on top, then the generated files are written, and the server starts last, when
// the sendmail script it is told to use exists.
void TestMarketBrowser::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(chromium);
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(m_site.path(), settings, &error), qPrintable(error));
    // As the copy never overwrites, the fixture must not hold a file that the runtime has already
    // put there.
    QVERIFY(copyTree(fixture, m_site.path()));
    writePicture(m_site.filePath("mug.jpg"), QColor(40, 110, 200));
    // QFile creates a file but not its folder, so the folder comes first.
    QDir().mkpath(m_site.filePath("tmsrl_market_perf_p1"));
    QFile perfDefinition(m_site.filePath("tmsrl_market_perf_p1/market-definition.js"));
    QVERIFY(perfDefinition.open(QIODevice::WriteOnly));
    perfDefinition.write(manyProducts(1000));
    // Closing writes out what is still buffered; the server must find the whole definition.
    perfDefinition.close();
    QVERIFY(QFile::copy(m_site.filePath("perf_page.txt"), m_site.filePath("perf.html")));

    PrintFormValues values;
    values.paypalEmail = "pay@example.com";
    values.notificationEmail = "shop@example.com";
    values.paymentTypes = {"check", "wire", "paypal", "custom"};
    // The PHP echo shows that this text is run as part of the page: the custom payment row expects
    // the computed total in its place.
    values.bankScript = "<div id=\"bank\">pay <?php echo $pv_market_total_price; ?></div>";
    // The code is kept in capitals here, while promotionCodeLowersTheTotal types it in small
    // letters and still expects the 10 %.
    values.promoCodeTable = ShopSettingsText::promoCodeTable({"SUMMER=10%"});
    bool pageOk = false, formOk = false;
    const QString folder = RuntimeSite::installationFolder() + "../market_print_form/";
    const QString pageText = MarketPrintFormWriter::readTemplate(folder + "tmsrl_market_print_form.php", &pageOk);
    const QString formText = MarketPrintFormWriter::readTemplate(folder + "templates/market_global_form.html", &formOk);
    // Both templates must have been read before either text is used to make the page.
    QVERIFY(pageOk && formOk);
    QFile out(m_site.filePath("tmsrl_market_print_form.php"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(MarketPrintFormWriter::pageText(pageText, formText, values).toUtf8());
    out.close();
    // The addresses and the codes, as the build keeps them in the private folder.
    QFile kept(m_site.filePath("tamsorel_private/tmsrl_market_print_form.values.php"));
    // The private folder must exist by now, as opening the file does not create it.
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write(phpValuesFileText(MarketPrintFormWriter::privateValues(values)).toUtf8());
    kept.close();

    // The path is written into the script below, so it has to be set before the script is.
    m_mailFile = m_work.filePath("mail.txt");
    QFile stub(m_work.filePath("sendmail"));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // Stands in for the mail program: PHP pipes each message to it and it appends the text to one
    // file. Nothing leaves the machine, and messages of earlier tests stay in the file.
    stub.write("#!/bin/sh\ncat >> '" + m_mailFile.toUtf8() + "'\n");
    // Closed before the server can run it, since Linux refuses to execute a file that is still
    // open for writing.
    stub.close();
    // A newly written file is not executable, and PHP could not start it without this.
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/market-shots");
    QDir().mkpath(m_shots);
    // With display_errors on, PHP's messages end up in the page itself, where the screenshots and
    // the printed text of a failed check show them.
    m_server = std::make_unique<RuntimeSite::PhpServer>(
        m_site.path(), QStringList{"-d", "sendmail_path=" + stub.fileName(), "-d", "display_errors=1"});
    QVERIFY(m_server->isRunning());
}

// Walks through the shop in a single visit and compares afterwards. The numbers given to value()
// count the steps from 0, with the clicks, waits and screenshots included.
void TestMarketBrowser::gridProductViewAndCounts()
{
    // An expression that is evaluated three times: before the size is chosen, after it, and for
    // the unavailable product.
    const QString price = "document.querySelector('.pv-market-view-price').textContent";
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===3"}, {"timeout", 5000}},
                           QJsonObject{{"eval", "Array.from(document.querySelectorAll('.pv-market-price')).map(function(e){return e.textContent}).join('|')"}},
                           QJsonObject{{"eval", "document.getElementById('market-cart-link-pv-id-s1').textContent"}},
                           QJsonObject{{"eval", "document.querySelectorAll('#market-main-pv-id-s1 script').length+' '+"
                                                "document.querySelector('.pv-market-cell[data-index=\"2\"] .pv-market-desc').textContent"}},
                           QJsonObject{{"screenshot", shot("grid")}},
                           QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
                           QJsonObject{{"eval", price}},
                           QJsonObject{{"eval", "(function(){var s=document.querySelector('.pv-market-option');s.value='1';"
                                                "s.dispatchEvent(new Event('change'));})()"}},
                           QJsonObject{{"eval", price}},
                           QJsonObject{{"eval", "document.querySelector('.pv-market-more').getAttribute('href')+' '+"
                                                "document.querySelector('.pv-market-description').innerHTML"}},
                           QJsonObject{{"screenshot", shot("product")}},
                           QJsonObject{{"click", ".pv-market-add"}},
                           QJsonObject{{"eval", "document.getElementById('market-cart-link-pv-id-s1').textContent"}},
                           QJsonObject{{"click", ".pv-market-cell[data-index='1']"}},
                           QJsonObject{{"eval", "document.querySelectorAll('.pv-market-add').length+' '+" + price}}});
    // A broken run or a console message is reported first, since either explains a wrong value
    // better than the comparisons that follow.
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join('\n')));
    // The middle product shows a word in place of its price, and the order is that of the cells on
    // the page.
    QCOMPARE(run.value(2).toString(), QString::fromUtf8("12.50 \u20ac|Unavailable|7.25 \u20ac"));
    QCOMPARE(run.value(3).toString(), QString("My cart (0) article(s)"));
    // A product title holding mark-up is shown as text.
    QCOMPARE(run.value(4).toString(), QString("0 <script>alert(1)</script> posterPaper & ink"));
    // The price before a size is chosen, to compare with the one read after the change event.
    QCOMPARE(run.value(7).toString(), QString::fromUtf8("Price: 12.50 \u20ac"));
    // The large mug has a price of its own.
    QCOMPARE(run.value(9).toString(), QString::fromUtf8("Price: 15.00 \u20ac"));
    // Unlike a title, a description keeps its mark-up. The browser writes innerHTML back in its
    // own form: the no-break space returns as an entity, the quotation marks as plain characters.
    QCOMPARE(run.value(10).toString(), QString::fromUtf8("https://example.com/mug A mug \u2018for tea\u2018<br>holds 30&nbsp;cl"));
    // The product was added without touching the quantity, so it counts once.
    QCOMPARE(run.value(13).toString(), QString("My cart (1) article(s)"));
    // An unavailable product cannot be added.
    QCOMPARE(run.value(15).toString(), QString("0 Price: Unavailable"));
}

// Shows that the cart outlives a change of page, then that each edit in the dialog reaches both
// the total and the page's own cart button.
void TestMarketBrowser::cartFollowsTheVisitorAcrossPages()
{
    QJsonArray steps = fillCart();
    // The expected values are addressed from here, so fillCart can gain or lose steps without
    // renumbering them.
    const int first = steps.size();
    steps.append(QJsonObject{{"eval", "document.getElementById('market-cart-link-pv-id-s1').textContent"}});
    steps.append(QJsonObject{{"click", "#to-page2"}});
    // The second page's cart button shows the count once its script has read the cart.
    steps.append(QJsonObject{{"waitFor", "document.title==='Second page'&&document.getElementById('button-b9-div0')"
                                         "&&document.getElementById('button-b9-div0').textContent.indexOf('%')<0"},
                             {"timeout", 5000}});
    // Read before the dialog is opened, so the count can only come from the cart stored by the
    // first page.
    steps.append(QJsonObject{{"eval", "document.getElementById('button-b9-div0').textContent"}});
    steps.append(QJsonObject{{"click", "#cart-button"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-line').length===2"}, {"timeout", 5000}});
    // Takes the first four cells of the first line. The quantity cell holds an input and has no
    // text of its own, so the value of its first child is read in its place.
    steps.append(QJsonObject{{"eval", "Array.from(document.querySelectorAll('.pv-market-line td')).slice(0,4)"
                                      ".map(function(e){return e.textContent||e.firstChild.value}).join('|')"}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-total').textContent"}});
    steps.append(QJsonObject{{"screenshot", shot("cart")}});
    // A quantity changed in the cart changes the counts and totals.
    steps.append(QJsonObject{{"eval", "(function(){var q=document.querySelector('.pv-market-line-quantity');q.value='3';"
                                      "q.dispatchEvent(new Event('input',{bubbles:true}));return document.querySelector('.pv-market-total').textContent+' '+"
                                      "document.getElementById('button-b9-div0').textContent})()"}});
    // The selector matches a button on each line and the first one is used, so the mugs go and the
    // poster stays.
    steps.append(QJsonObject{{"click", ".pv-market-remove"}});
    steps.append(QJsonObject{{"eval", "document.querySelectorAll('.pv-market-line').length+' '+document.getElementById('button-b9-div0').textContent"}});
    steps.append(QJsonObject{{"click", ".pv-market-clear"}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-empty').textContent+' '+document.getElementById('button-b9-div0').textContent"}});
    const Run run = drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join('\n')));
    // Quantities are counted, not lines: two mugs and one poster make 3 from two lines.
    QCOMPARE(run.value(first).toString(), QString("My cart (3) article(s)"));
    QCOMPARE(run.value(first + 3).toString(), QString("Cart: 3 items"));
    QCOMPARE(run.value(first + 6).toString(), QString::fromUtf8("Blue mug (Size: Large)|15.00 \u20ac|2|30.00 \u20ac"));
    // 37.25 + 5.00 shipping + 20 % tax of France, the shop's default country.
    QCOMPARE(run.value(first + 7).toString(), QString::fromUtf8("Total50.70 \u20ac"));
    // Three mugs: 52.25, the 2.50 step above 50 and its tax.
    QCOMPARE(run.value(first + 9).toString(), QString::fromUtf8("Total65.70 \u20ac Cart: 4 items"));
    // One line and one item are left, the poster; the three mugs are gone from the button's count
    // too.
    QCOMPARE(run.value(first + 11).toString(), QString("1 Cart: 1 items"));
    QCOMPARE(run.value(first + 13).toString(), QString("Your cart is empty. Cart: 0 items"));
}

void TestMarketBrowser::promotionCodeLowersTheTotal()
{
    // A shop that takes codes: "SUMMER" for 10 %, known to the order script
    // only, which the cart asks about the code typed.
    const QString codes = "CONST_PV_GLOBAL_SETTINGS.list_promo_codes=true;typeof PV_md5Hex";
    // The lines are the same as in the other cart tests, so the discounted total can be set
    // against their 50.70.
    QJsonArray steps = fillCart();
    const int first = steps.size();
    // The setting is changed before the dialog opens, so that the dialog offers the code field.
    // The value of the second expression is the result of the step.
    steps.append(QJsonObject{{"eval", codes}});
    steps.append(QJsonObject{{"eval", "PV_showMarketCart()"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelector('.pv-market-promo')"}, {"timeout", 5000}});
    // The text is typed into whichever element has the focus, so the field must take it first.
    steps.append(QJsonObject{{"focus", ".pv-market-promo"}});
    steps.append(QJsonObject{{"type", "summer"}});
    // The answer comes back from the server some time after the typing. The page's own performance
    // entry tells when it has been dealt with; reading the total at once could still give the one
    // without discount.
    steps.append(QJsonObject{{"waitFor", "performance.getEntriesByName('pv-market-promo').length>0"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-discount').textContent+' '+"
                                      "document.querySelector('.pv-market-total').textContent"}});
    steps.append(QJsonObject{{"screenshot", shot("cart-promotion")}});
    const Run run = drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join('\n')));
    // The page has no PV_md5Hex function.
    QCOMPARE(run.value(first).toString(), QString("undefined"));
    // 37.25 less 3.73 (10 %, half up), 5.00 shipping, 20 % tax: 46.22.
    QCOMPARE(run.value(first + 6).toString(), QString::fromUtf8("Promotion-3.73 \u20ac Total46.22 \u20ac"));
}

// Each row gives the raw text found in the browser's storage, how many lines may survive its
// reading, and whether the visitor is told. The number is a string because the page returns it as
// one.
void TestMarketBrowser::untrustedCartIsCleaned_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("notice");
    // A line that the shop accepts as it stands. The rows below put it next to bad ones, to show
    // that a bad line does not take the good one with it.
    const QString good = "{\"shop\":\"pv-id-s1\",\"folder\":\"tmsrl_market_index_s1\",\"crit\":\"k1mq3a2b\",\"idx\":2,\"o\":[-1,-1,-1],\"q\":1}";
    QTest::newRow("not JSON") << "{lines:" << "0" << false;
    // An object with a key "0" looks like a list when indexed, but must not be taken for one.
    QTest::newRow("lines not a list") << "{\"lines\":{\"0\":" + good + "}}" << "0" << false;
    // Four bad lines follow the good one: a folder leading upwards, a quantity of 1000, a shop id
    // holding mark-up and a product index of 0.5. They are dropped without a message.
    QTest::newRow("forged lines skipped") << "{\"lines\":[" + good + ",{\"shop\":\"pv-id-s1\",\"folder\":\"../x\",\"crit\":\"k1mq3a2b\",\"idx\":2,\"o\":[-1,-1,-1],\"q\":1},"
                                             "{\"shop\":\"pv-id-s1\",\"folder\":\"tmsrl_market_index_s1\",\"crit\":\"k1mq3a2b\",\"idx\":2,\"o\":[-1,-1,-1],\"q\":1000},"
                                             "{\"shop\":\"<img src=x onerror=alert(1)>\",\"folder\":\"f\",\"crit\":\"\",\"idx\":0,\"o\":[-1,-1,-1],\"q\":1},"
                                             "{\"shop\":\"pv-id-s1\",\"folder\":\"tmsrl_market_index_s1\",\"crit\":\"k1mq3a2b\",\"idx\":0.5,\"o\":[-1,-1,-1],\"q\":1}]}"
                                          << "1" << false;
    // This line is well formed but carries another stamp than the shop's present one. It is
    // dropped as well, and here the visitor does get a message.
    QTest::newRow("stale product list") << "{\"lines\":[" + good + ",{\"shop\":\"pv-id-s1\",\"folder\":\"tmsrl_market_index_s1\",\"crit\":\"old\",\"idx\":0,\"o\":[1,-1,-1],\"q\":4}]}"
                                        << "1" << true;
    QString many = "{\"lines\":[";
    // 250 equal lines, of which 200 are expected back: reading neither merges equal lines nor
    // rejects the whole cart for being too long.
    for (int i = 0; i < 250; ++i)
        many += (i ? "," : "") + good;
    QTest::newRow("capped at 200 lines") << many + "]}" << "200" << false;
}

void TestMarketBrowser::untrustedCartIsCleaned()
{
    QFETCH(QString, stored);
    QFETCH(QString, lines);
    QFETCH(bool, notice);
    // Turns the text into a JavaScript string literal. QJsonDocument writes whole arrays, so the
    // text is wrapped in one and the brackets are cut off again: {lines: becomes ["{lines:"] and
    // then "{lines:", with quotes inside the text escaped on the way.
    const QByteArray json = QJsonDocument(QJsonArray{stored}).toJson(QJsonDocument::Compact);
    // Storage belongs to an origin, so a page of the site must be open before it can be written.
    // The shop page is loaded afterwards and therefore meets the prepared cart from its start.
    const Run run = drive({QJsonObject{{"goto", page("page2.html")}},
                           QJsonObject{{"eval", "localStorage.setItem('pv_market_cart'," + QString::fromUtf8(json).mid(1).chopped(1) + ")"}},
                           QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===3"}, {"timeout", 5000}},
                           QJsonObject{{"eval", "String(PV_market.readCart().length)"}},
                           QJsonObject{{"eval", "!!document.getElementById('pv-message-box')"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join('\n')));
    QCOMPARE(run.value(4).toString(), lines);
    // The message box exists in the page only if a notice was given.
    QCOMPARE(run.value(5).toBool(), notice);
}

// Each row names a payment type and a text that its print page must contain.
void TestMarketBrowser::orderFormLeadsToThePrintPage_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("check") << "check" << "Please send your check to:";
    QTest::newRow("wire") << "wire" << "IBAN: FR76 0000";
    // The form carries the price of one large mug, 15.00, and not the 30.00 of the line.
    QTest::newRow("paypal") << "paypal" << "name=\"amount_1\" value=\"15.00\"";
    // The total stands where the bank text of initTestCase had its PHP echo, so that text was run
    // and not just copied.
    QTest::newRow("custom") << "custom" << "<div id=\"bank\">pay 50.70</div>";
}

// Follows an order from the cart to the printed page and on to the mails. It first tries to order
// with an empty form, then fills the form in and orders again.
void TestMarketBrowser::orderFormLeadsToThePrintPage()
{
    QFETCH(QString, payment);
    QFETCH(QString, expected);
    // Remembers where this row's mail will begin. The size is 0 while the file does not exist yet,
    // which suits the first order.
    const qint64 mailBefore = QFileInfo(m_mailFile).size();
    QJsonArray steps = fillCart();
    // The last name holds mark-up on purpose, to see how the print page writes it. The payment
    // type goes into a selector, so it must be the value of one of the form's radio buttons.
    const QString fill = "(function(){function f(n,v){document.querySelector('[name=f_'+n+']').value=v}"
                         "f('firstname','Ann');f('lastname','<b>Lee</b>');f('address1','1 Road');f('zip','75001');"
                         "f('city','Paris');f('email','ann@example.net');document.querySelector('.pv-market-terms').checked=true;"
                         "document.querySelector('.pv-market-payment[value=" + payment + "]').checked=true;})()";
    const int first = steps.size();
    steps.append(QJsonObject{{"eval", "PV_showMarketCart()"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-line').length===2"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"click", ".pv-market-checkout"}});
    // Read before anything is filled in, so it gives the country the form proposes by itself; the
    // tax in the expected total depends on it.
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-country').value"}});
    // Order refused while a mandatory field is empty.
    steps.append(QJsonObject{{"click", ".pv-market-order"}});
    // Checks two things in one value: a message appeared, and the browser is still on the shop
    // page.
    steps.append(QJsonObject{{"eval", "!!document.getElementById('pv-message-box')+' '+location.pathname"}});
    steps.append(QJsonObject{{"eval", fill}});
    steps.append(QJsonObject{{"screenshot", shot("order-form-" + payment)}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-order').click()"}});
    // The address changes before the page has fully arrived, so the ready state is waited for too;
    // otherwise the text read next could be cut short.
    steps.append(QJsonObject{{"waitFor", "location.pathname.indexOf('tmsrl_market_print_form.php')>=0&&document.readyState==='complete'"}, {"timeout", 10000}});
    steps.append(QJsonObject{{"eval", "document.documentElement.outerHTML"}});
    steps.append(QJsonObject{{"eval", "document.querySelector('.pv-market-total td[data-cents]').getAttribute('data-cents')"}});
    steps.append(QJsonObject{{"screenshot", shot("print-page-" + payment)}});
    const Run run = drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join('\n')));
    QCOMPARE(run.value(first + 3).toString(), QString("FR"));
    QCOMPARE(run.value(first + 5).toString(), QString("true /index.html"));
    const QString printed = run.value(first + 10).toString();
    QVERIFY2(printed.contains(expected), qPrintable(printed));
    // The name typed with mark-up appears escaped, so the browser shows it as text.
    QVERIFY(printed.contains("&lt;b&gt;Lee&lt;/b&gt;"));
    // The server's own total, in whole cents, agrees with the 50.70 that the cart showed.
    QCOMPARE(run.value(first + 11).toString(), QString("5070"));
    // The seller's mail and the buyer's copy.
    QFile mail(m_mailFile);
    QVERIFY(mail.open(QIODevice::ReadOnly));
    // Skips the messages of the earlier rows; without this the counts below would grow with every
    // row.
    const QByteArray sent = mail.readAll().mid(mailBefore);
    // Exactly one message each: a count of 2 would mean that an order was mailed twice.
    QCOMPARE(int(sent.count("To: shop@example.com")), 1);
    QCOMPARE(int(sent.count("To: ann@example.net")), 1);
    QVERIFY(sent.contains("Total: 50.70"));
}

// Loads the large shop, opens a long cart several times and changes one quantity. The number of
// lines and the change in the total are checked; the durations are only reported.
void TestMarketBrowser::manyProductsAndLines()
{
    // 100 lines of the 1,000-product shop, put in the cart as the shop does.
    QString lines;
    for (int i = 0; i < 100; ++i)
        lines += QStringLiteral("%1{shop:'pv-id-p1',folder:'tmsrl_market_perf_p1',crit:'p1stamp',idx:%2,o:[-1,-1,-1],q:1}")
                     .arg(i ? "," : "").arg(i * 7);
    // The difference between the page's own mark and the start of its load event. It is negative
    // when the grid is drawn before that event.
    const QString gridTime = "(function(){var nav=performance.getEntriesByType('navigation')[0];"
                             "var m=performance.getEntriesByName('pv-market-grid-pv-id-p1')[0];return m.startTime-nav.loadEventStart;})()";
    // The best of three openings: a busy machine's pause is not the cart's.
    const QString openTime = "function(){return new Promise(function(done){var t0=performance.now();PV_showMarketCart();"
                             "(function wait(){var m=performance.getEntriesByName('pv-market-cart');"
                             "if(m.length&&m[m.length-1].startTime>=t0)done(m[m.length-1].startTime-t0);else setTimeout(wait,0);})();});}";
    // The timed step closes the dialog after the first two openings but not after the third, so
    // the later steps still find its lines and total. Each opening waits for a mark no older than
    // its own start, which keeps the mark of an earlier opening from ending it at once.
    const Run run = drive({QJsonObject{{"goto", page("perf.html")}},
                           QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===1000"}, {"timeout", 10000}},
                           QJsonObject{{"eval", gridTime}},
                           QJsonObject{{"screenshot", shot("grid-1000")}},
                           QJsonObject{{"eval", "localStorage.setItem('pv_market_cart',JSON.stringify({lines:[" + lines + "]}))"}},
                           // The first opening loads the dialog's script; the timed ones do not.
                           QJsonObject{{"eval", "(" + openTime + ")()"}},
                           QJsonObject{{"eval", "PV_emarketCloseDialog()"}},
                           QJsonObject{{"eval", "(" + openTime + ")().then(function(a){PV_emarketCloseDialog();return (" + openTime
                                                    + ")().then(function(b){PV_emarketCloseDialog();return (" + openTime
                                                    + ")().then(function(c){return Math.min(a,b,c);});});})"}},
                           QJsonObject{{"eval", "document.querySelectorAll('.pv-market-line').length"}},
                           QJsonObject{{"eval", "document.querySelector('.pv-market-total').textContent"}},
                           QJsonObject{{"eval", "(function(){var q=document.querySelectorAll('.pv-market-line-quantity')[50];var t0=performance.now();"
                                                "q.value='5';q.dispatchEvent(new Event('input',{bubbles:true}));return performance.now()-t0;})()"}},
                           QJsonObject{{"eval", "document.querySelector('.pv-market-total').textContent"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join('\n')));
    // A step that returned no number reads as 0 here and would show up in the printed line as 0.0
    // ms.
    const double grid = run.value(2).toDouble(), open = run.value(7).toDouble(), change = run.value(10).toDouble();
    qInfo("1,000-product grid drawn %.1f ms after load; 100-line cart opened in %.1f ms; quantity changed in %.1f ms",
          grid, open, change);
    QCOMPARE(run.value(8).toInt(), 100);
    // The times are printed, not judged: a busy machine's pauses are not the
    // shop's.
    // The changed line (product 350, priced 1.50, now 5 of it) is in the
    // total: four more at 1.50 and their 20 % tax; shipping stays 2.50.
    const auto cents = [](const QJsonValue &v) {
        // Cuts the five letters of "Total" and keeps what stands before the space: "Total50.70 €"
        // gives 50.70 and then 5070. Rounding is needed because such amounts are not exact in
        // binary, and a plain conversion could lose a cent.
        return qRound(v.toString().mid(5).section(' ', 0, 0).toDouble() * 100);
    };
    // 4 x 1.50 = 6.00, plus 20 % makes 7.20, or 720 cents. Comparing the difference spares the
    // test from working out the whole total.
    QCOMPARE(cents(run.value(11)) - cents(run.value(9)), 720);
}

// Starts without a GUI application, which is enough for painting shapes into a QImage as
// writePicture does. Drawing text there would need fonts and with them a QGuiApplication.
QTEST_GUILESS_MAIN(TestMarketBrowser)
#include "test_market_browser.moc"
