// From the shop's settings button to the generated site: a seller's choices
// accepted in the shop options dialog of a real site reach the next build's
// site global settings script (run by node) and order print form (php -l).

#include "FileFixture.h"
#include "ScriptedAnswerer.h"
#include "SiteFixture.h"
#include "TestTools.h"
#include "components/market/MarketSettingsOpener.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "project/core/WebPageData.h"
#include "core/locale/Translators.h"
#include "market_settings/MarketOptionsRegistration.h"
#include "market_settings/UIMarketOptions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTest>

namespace {

MarketSettings sellersShop()
{
    MarketSettings settings;
    settings.setCurrencyCode(QStringLiteral("EUR"));
    settings.listTypePayment = {QStringLiteral("check"), QStringLiteral("paypal")};
    settings.sellerAddress = QStringLiteral("Shop\n1 Main Street");
    settings.emailPaypalAccount = QStringLiteral("seller@example.com");
    settings.emailMarketNotification = QStringLiteral("orders@example.com");
    settings.tvaType = {QStringLiteral("FR=1")};
    settings.tva = {QStringLiteral("FR=5.5")};
    settings.globalTvaType = 2;
    settings.shippingMode = 1;
    settings.useProgressiveShipping = true;
    settings.shippingPrice = {QStringLiteral("0=5"), QStringLiteral("100=0")};
    settings.useExtraShipping = true;
    settings.shippingExtraCountries = {QStringLiteral("US=0=12")};
    settings.usePromoCodes = true;
    settings.listPromotionalCodes = {QStringLiteral("WELCOME=10%")};
    settings.listFormFields = {QStringLiteral("address"), QStringLiteral("email"), QStringLiteral("phone")};
    settings.listMandatoryFormFields = {QStringLiteral("firstname"), QStringLiteral("lastname"),
                                        QStringLiteral("address"), QStringLiteral("email"), QStringLiteral("phone")};
    return settings;
}

} // namespace

class TestMarketBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setCurrentLanguage(QStringLiteral("en"));
        MarketOptionsRegistration::install();
    }

    void acceptedSettingsReachTheNextBuild()
    {
        REQUIRE_TOOL("node");
        REQUIRE_TOOL("php");
        SiteFixture site({});
        site.build();
        MarketSettings shop = sellersShop();
        QVERIFY(shop.saveFile(site.folder() + MarketSettings::fileName(), MarketSettings::rootName()));

        // The seller switches to Swiss francs in the dialog and accepts.
        ScriptedAnswerer answers;
        answers.push([](const ModalQuestion &question) {
            auto *dialog = qobject_cast<UIMarketOptions *>(question.dialog);
            ModalAnswer answer;
            if (!dialog)
                return answer;
            auto *currency = dialog->findChild<QComboBox *>(QStringLiteral("cbUsedCurrency"));
            currency->setCurrentIndex(currency->findData(QStringLiteral("CHF")));
            dialog->accept();
            answer.code = dialog->result();
            return answer;
        });
        QVERIFY(MarketSettingsOpener::openSettings(&site.project, nullptr));
        QVERIFY(answers.asked().size() == 1);

        const BuildRun run = site.build();
        QVERIFY2(run.rebuilt().contains(QStringLiteral("pv_site_global_settings.js")), qPrintable(run.rebuilt().join(", ")));
        QVERIFY(run.console.contains(QStringLiteral("tmsrl_market_print_form.php updated")));
        QVERIFY(run.console.filter(QStringLiteral("cannot take orders")).isEmpty());

        const TestTools::RunResult eval = TestTools::run(
            QStringLiteral("node"),
            {QStringLiteral("-e"),
             QStringLiteral("const c={};require('vm').runInNewContext(require('fs').readFileSync(process.argv[1],'utf8'),c);"
                            "const s=c.CONST_PV_GLOBAL_SETTINGS;"
                            "console.log(JSON.stringify([s.currency_code,s.list_type_payment,s.shipping_type,"
                            "s.tva_type,s.list_form_fields,s.list_mandatory_form_fields,s.seller_address,"
                            "s.list_tva_by_country_code.length,s.list_extra_shipping_by_country_code.length,"
                            "s.shipping_intervals.length]))"),
             site.output() + QStringLiteral("pv_site_global_settings.js")});
        QVERIFY2(eval.exitCode == 0, eval.err.constData());
        QCOMPARE(eval.out.trimmed(),
                 QByteArray("[\"CHF\",[\"check\",\"paypal\"],1,2,[\"firstname\",\"lastname\",\"address\",\"phone\","
                            "\"email\"],[\"firstname\",\"lastname\",\"address\",\"phone\",\"email\"],"
                            "\"Shop<br>1 Main Street\",1,1,2]"));

        // The seller's address never stands in the script a static host would
        // show: it goes to the private folder, and only for a site with a shop.
        const QString form = site.output() + QStringLiteral("tmsrl_market_print_form.php");
        QVERIFY(!FileFixture::readFile(form).contains("orders@example.com"));
        const TestTools::RunResult lint = TestTools::run(QStringLiteral("php"), {QStringLiteral("-l"), form});
        QVERIFY2(lint.exitCode == 0, lint.out.constData());
    }

    // A shop whose options give no address to send orders to: the seller
    // reads it in the build's log, at every build until one is given.
    void shopWithoutAddressIsToldAtEveryBuild()
    {
        SiteFixture site({});
        MarketSettings shop = sellersShop();
        shop.emailMarketNotification.clear();
        shop.emailPaypalAccount.clear();
        QVERIFY(shop.saveFile(site.folder() + MarketSettings::fileName(), MarketSettings::rootName()));
        site.project.updateSiteFiles();
        // No shop on any page yet: nothing to say.
        const BuildRun without = site.build();
        QVERIFY(without.console.filter(QStringLiteral("cannot take orders")).isEmpty());
        auto placed = std::make_unique<TmsrlDataMarketPlace>();
        placed->geometry().size = QSize(400, 300);
        site.page(0)->addComponent(std::move(placed));
        site.page(0)->setModified();
        QVERIFY(site.project.savePage(site.pageId(0)));
        const BuildRun first = site.build();
        const BuildRun second = site.build();
        for (const BuildRun &run : {first, second})
            QVERIFY2(run.console.filter(QStringLiteral("The shop cannot take orders yet")).size() == 1,
                     qPrintable(run.console.join('\n')));
    }
};

QTEST_MAIN(TestMarketBuild)
#include "test_market_build.moc"
