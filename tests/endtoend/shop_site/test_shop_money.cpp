// The money of a built shop in three currencies (euro with two decimals,
// yen with none, Tunisian dinar with three) and shipping by weight at a
// step's edge: what the cart shows in Chromium is what the order script
// charges, mails and sends to PayPal, written with the currency's decimals.
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "ShopSite.h"
#include "TestTools.h"

#include "core/web/PhpMailFunction.h"
#include "project/market/MarketSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using BrowserRun::Run;

// Orders large mugs from a built shop once per data row and compares the money in the product
// view, the cart, the printed order page with its PayPal fields, and the mails. initTestCase makes
// one site and a shell script that takes sendmail's place; each row then changes the currency in
// that site, rebuilds it, starts its own PHP server and drives Chromium through a list of steps.
// Results are read by step number, so the step list and the checks after it must change together.
// The rows share the site folder and the mail file, so request limits and old mail are cleared
// between them.
class TestShopMoney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init()
    {
        // Each row orders anew: the site's limits on orders and buyer copies
        // per client start afresh.
        if (m_site)
            RuntimeSite::clearRequestLimits(m_site->output());
    }
    void cleanupTestCase();
    void cartAndOrderChargeAlike_data();
    void cartAndOrderChargeAlike();

private:
    // Empty until initTestCase has passed its tool checks, hence the null test in init. The rows
    // share it, so each row must set the settings its expected amounts depend on.
    std::unique_ptr<ShopSite> m_site;
    QTemporaryDir m_work;
    QString m_mailFile;
    QString m_sendmail;
};

void TestShopMoney::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    m_site = std::make_unique<ShopSite>();
    QString error;
    QVERIFY2(m_site->makeSite(&error), qPrintable(error));
    m_mailFile = m_work.filePath(QStringLiteral("mail.txt"));
    QFile stub(m_work.filePath(QStringLiteral("sendmail")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // PHP pipes a message into this script, which appends it to the mail file and ends it with
    // byte 036. Several mails of one order thus stay in one file, where they can be counted.
    stub.write("#!/bin/sh\n{ cat; printf '\\n\\036'; } >> '" + m_mailFile.toUtf8() + "'\n");
    stub.close();
    // PHP runs the script as a program, so it needs the execute bit. It is closed first because
    // Linux refuses to execute a file that is still open for writing.
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_sendmail = stub.fileName();
}

void TestShopMoney::cleanupTestCase()
{
    m_site.reset();
}

void TestShopMoney::cartAndOrderChargeAlike_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("mugs");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("paypal");
    // Large mugs of 0.4 kg at 15; shipping 5 up to 1.2 kg, 9 above; France
    // adds 20 %. Three mugs weigh exactly 1.2 kg: 45 + 5 + 10 = 60.
    // Four: 60 + 9 + 13.8 = 82.8, which a currency without decimals rounds
    // to 69 * 1.2 = 82.8 -> 83.
    const auto fields = [](const QString &amount, const QString &handling, const QString &tax) {
        // amount_1 is the price of one mug, whatever the quantity, while handling and tax are for
        // the whole cart. For three mugs in euro: 3 * 15.00 + 5.00 + 10.00 = 60.00.
        return QStringList{"name=\"amount_1\" value=\"" + amount + "\"", "name=\"handling_cart\" value=\"" + handling + "\"",
                           "name=\"tax_cart\" value=\"" + tax + "\""};
    };
    // The edge is delicate in binary floating point: 3 * 0.4 gives slightly more than 1.2, so a
    // plain comparison of the weights would charge 9 instead of 5.
    QTest::newRow("euro, at the weight step") << "EUR" << 3 << "60.00" << fields("15.00", "5.00", "10.00");
    QTest::newRow("euro, above the weight step") << "EUR" << 4 << "82.80" << fields("15.00", "9.00", "13.80");
    QTest::newRow("yen, at the weight step") << "JPY" << 3 << "60" << fields("15", "5", "10");
    // The tax is rounded by itself, 13.8 to 14, and the parts still add up to the total: 60 + 9 +
    // 14 = 83.
    QTest::newRow("yen, above the weight step") << "JPY" << 4 << "83" << fields("15", "9", "14");
    QTest::newRow("dinar, at the weight step") << "TND" << 3 << "60.000" << fields("15.000", "5.000", "10.000");
    QTest::newRow("dinar, above the weight step") << "TND" << 4 << "82.800" << fields("15.000", "9.000", "13.800");
}

void TestShopMoney::cartAndOrderChargeAlike()
{
    QFETCH(QString, currency);
    QFETCH(int, mugs);
    QFETCH(QString, total);
    QFETCH(QStringList, paypal);

    MarketSettings *settings = MarketSettings::instance(&m_site->project);
    QVERIFY(settings);
    settings->setCurrencyCode(currency);
    settings->shippingMode = 2;
    settings->useProgressiveShipping = true;
    // Each entry is a weight and the charge beyond it. Three mugs at 1.2 kg still pay 5; four at
    // 1.6 kg pay 9.
    settings->shippingWeight = {QStringLiteral("0=5"), QStringLiteral("1.2=9")};
    settings->useExtraShipping = false;
    QVERIFY(MarketSettings::save(&m_site->project));
    RuntimeSite::PrivateSettings privateSettings;
    privateSettings.mailFunction = phpMailFunctionText(QString(), false);
    QString error;
    QVERIFY2(m_site->build(privateSettings, &error), qPrintable(error));
    // With these two options a PHP notice or warning is printed into the page itself, so it shows
    // up in the HTML that a failed check prints.
    RuntimeSite::PhpServer server(m_site->output(), {"-d", "sendmail_path=" + m_sendmail, "-d", "display_errors=1",
                                                     "-d", "error_reporting=-1"});
    QVERIFY(server.isRunning());
    // The script only appends, so mail left by the row before would spoil the count of two below.
    QFile::remove(m_mailFile);

    const QString mnemonic = MarketSettings::currencyFormatOf(currency);
    const QString cells = "document.querySelectorAll('#market-main-" + m_site->mugShop + " .pv-market-cell').length===3";
    // Setting a select's value from script fires no event, so the change is dispatched by hand.
    // The price is read in the same call, so it must be updated synchronously; it stays the price
    // of one mug, not of the quantity.
    const QString pickLarge = "(function(){var s=document.querySelector('.pv-market-option');s.value='1';"
                              "s.dispatchEvent(new Event('change'));document.querySelector('.pv-market-quantity').value='"
                              + QString::number(mugs) + "';return document.querySelector('.pv-market-view-price').textContent;})()";
    // Choosing France brings in the tax, so the totals are read after the country's change event.
    // Their rows are joined with '|' and no-break spaces become plain ones, which lets the check
    // compare the end of the text with the grand total.
    const QString fill = "(function(){var c=document.querySelector('.pv-market-country');c.value='FR';"
                         "c.dispatchEvent(new Event('change',{bubbles:true}));"
                         "function f(n,v){document.querySelector('[name=f_'+n+']').value=v}"
                         "f('firstname','Ann');f('lastname','Lee');f('address1','1 Road');f('zip','75001');"
                         "f('city','Paris');f('email','ann@example.net');"
                         "document.querySelector('.pv-market-payment[value=paypal]').checked=true;"
                         "return Array.from(document.querySelectorAll('.pv-market-totals tr')).map(function(r)"
                         "{return r.textContent.replace(/\\u00a0/g,' ')}).join('|');})()";
    // Counted from 0, the steps read later are 3 (grid price), 6 (price of the large mug), 11
    // (cart totals), 12 (dialog colour) and 15 (printed page). A step added in between shifts
    // these numbers. Storage is cleared after the page is opened because it belongs to the page's
    // origin.
    const QJsonArray steps{
        QJsonObject{{"goto", server.url(m_site->pageFile(ShopSite::shopPage, QStringLiteral("en")))}},
        QJsonObject{{"eval", "localStorage.clear()"}},
        QJsonObject{{"waitFor", cells}, {"timeout", 5000}},
        QJsonObject{{"eval", "document.querySelector('.pv-market-cell[data-index=\"0\"] .pv-market-price').textContent"}},
        QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
        QJsonObject{{"waitFor", "!!document.querySelector('.pv-market-add')"}, {"timeout", 5000}},
        QJsonObject{{"eval", pickLarge}},
        QJsonObject{{"eval", "document.querySelector('.pv-market-add').click()"}},
        QJsonObject{{"click", "#" + m_site->shopButton + "-div0"}},
        QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-line').length===1"}, {"timeout", 5000}},
        QJsonObject{{"click", ".pv-market-checkout"}},
        QJsonObject{{"eval", fill}},
        QJsonObject{{"eval", "getComputedStyle(document.getElementById('pv-emarket-dialog')).backgroundColor"}},
        QJsonObject{{"eval", "document.querySelector('.pv-market-order').click()"}},
        QJsonObject{{"waitFor", "location.pathname.indexOf('tmsrl_market_print_form.php')>=0&&document.readyState==='complete'"},
                    {"timeout", 10000}},
        QJsonObject{{"eval", "document.documentElement.outerHTML"}}};
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));

    // The grid shows the small mug's 12.5 and the product view the large
    // one's 15 with the currency's decimals, as the canvas does.
    const int decimals = MarketSettings::currencyDecimalsOf(currency);
    QCOMPARE(run.value(3).toString(), MarketSettings::moneyText(12.5, decimals) + ' ' + mnemonic);
    QVERIFY2(run.value(6).toString().endsWith(": " + MarketSettings::moneyText(15, decimals) + ' ' + mnemonic),
             qPrintable(run.value(6).toString()));
    const QString cartTotals = run.value(11).toString();
    // The grand total is the last row, so the joined text must end with it.
    QVERIFY2(cartTotals.endsWith(total + ' ' + mnemonic), qPrintable(cartTotals));

    // The order form hides the product grid under it: the theme's
    // translucent tool-tip colour is made opaque for dialogs.
    QVERIFY2(run.value(12).toString().startsWith("rgb("), qPrintable(run.value(12).toString()));
    QVERIFY2(run.ok(15), qPrintable(run.error(15) + '\n' + server.log()));
    const QString printed = run.value(15).toString();
    // The amount is escaped so that its decimal point matches just a point, and the closing "<"
    // rejects further text after the currency.
    QVERIFY2(printed.contains(QRegularExpression("class=\"pv-market-total\"><td[^>]*>[^<]*</td><td data-cents=\"[0-9]+\">"
                                                 + QRegularExpression::escape(total + ' ' + mnemonic) + "<")),
             qPrintable(printed));
    for (const QString &field : paypal)
        QVERIFY2(printed.contains(field), qPrintable(field + " not in\n" + printed));
    QVERIFY2(printed.contains("name=\"currency_code\" value=\"" + currency + "\""), qPrintable(printed));

    QFile mail(m_mailFile);
    QVERIFY(mail.open(QIODevice::ReadOnly));
    const QString mails = QString::fromUtf8(mail.readAll());
    // One mail goes to the seller and one to the buyer. The space after the amount keeps "60" from
    // matching "60.00", so wrong decimals fail here too.
    QCOMPARE(mails.count("Total: " + total + ' '), 2);
}

// Returns QtTest's result, which is zero when no check failed.
int runShopMoney(int argc, char **argv)
{
    TestShopMoney test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shop_money.moc"
