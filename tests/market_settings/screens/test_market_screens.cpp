// Pictures of the shop dialogs for a person to look at: each one is shown on
// a fixture shop and grabbed into PAVOLINE_SCREENSHOT_DIR (skipped when unset).

#include "../../dialogs/DialogTestHome.h"
#include "ScriptedAnswerer.h"
#include "core/locale/Translators.h"
#include "market_settings/UIExtraShippingEdit.h"
#include "market_settings/UIMarketBankScriptEditor.h"
#include "market_settings/UIMarketOptions.h"
#include "market_settings/UIMarketPaymentFormEditor.h"
#include "market_settings/UIMarketPaymentFormScriptEditor.h"
#include "market_settings/UIMarketPaymentOptions.h"
#include "market_settings/UIProgressiveValueEditor.h"
#include "market_settings/UIPromotionalCodesOptions.h"
#include "market_settings/UITVAOptions.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"

#include <QListWidget>
#include <QTabWidget>

namespace {

// Gives an empty string when the variable is not set, which init() takes as the sign to skip.
QString screenshotFolder()
{
    return qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
}

// The wait lets the event loop lay out and paint the window before it is grabbed. The folder must
// already exist, since saving a picture does not create it. A failed save returns from this helper
// only: the failure is recorded, the calling test goes on to its next picture and the widget is
// not hidden here.
void shoot(QWidget *widget, const QString &name)
{
    widget->show();
    QTest::qWait(300);
    QVERIFY(widget->grab().save(screenshotFolder() + "/" + name + ".png"));
    widget->hide();
}

HyperLink fileLink(const QString &name)
{
    HyperLink link;
    link.setType(HyperLink::FileLink);
    link.setUrl(name);
    return link;
}

} // namespace

// One fixture shop is written to a temporary site folder, then each test builds its dialogs and
// passes them to shoot(). Apart from the saving of the pictures nothing is checked, so the result
// has to be judged by eye.
class TestMarketScreens : public QObject
{
    Q_OBJECT

private:
    // Declared before the project so that it is destroyed after it, and the folder is still there
    // while the project goes away.
    QTemporaryDir m_dir;
    WebProject m_project;

private slots:
    // Runs before each test, and a skip here skips that test. initTestCase() comes earlier and
    // prepares the shop even when no pictures are wanted.
    void init()
    {
        if (screenshotFolder().isEmpty())
            QSKIP("PAVOLINE_SCREENSHOT_DIR is not set");
    }

    // The data folder is redirected before the project opens, to keep the settings of the person
    // running the test out of it. The record is then filled as a local object and written as the
    // site's own settings file.
    void initTestCase()
    {
        setCurrentLanguage(QStringLiteral("en"));
        ApplicationSettings::setCustomDataFolder(m_dir.path() + QStringLiteral("/data"));
        m_project.open(m_dir.path() + QLatin1Char('/'), true);
        MarketSettings settings;
        // Countries that share a setting are joined by a bar, and the same DE|FR group is the key
        // of its rate in the next list.
        settings.tvaType = {QStringLiteral("DE|FR=1"), QStringLiteral("US=2")};
        settings.tva = {QStringLiteral("DE|FR=19.6")};
        settings.globalTvaType = 2;
        settings.setPreferredCountries({QStringLiteral("DE"), QStringLiteral("BE")});
        settings.shippingMode = 1;
        settings.useProgressiveShipping = true;
        settings.useExtraShipping = true;
        // After the country come its steps, separated by colons, each a threshold and an amount:
        // FR=0=5:50=3 means 5 from 0 on and 3 from 50 on. The extra shipping picture below uses
        // the same two steps.
        settings.shippingExtraCountries = {QStringLiteral("FR=0=5:50=3"), QStringLiteral("US=0=1:10=2:20=3")};
        // The steps are deliberately simple strings here, with the higher threshold listed first.
        settings.shippingPrice = {QStringLiteral("100=2"), QStringLiteral("50=4.5")};
        settings.listTypePayment = {QStringLiteral("paypal"), QStringLiteral("check")};
        settings.emailPaypalAccount = QStringLiteral("seller@example.com");
        settings.sellerAddress = QStringLiteral("Shop\n1 Main Street");
        settings.emailMarketNotification = QStringLiteral("orders@example.com");
        settings.setCurrencyCode(QStringLiteral("BRL"));
        settings.defaultSelectedCountry = QStringLiteral("FR");
        settings.usePromoCodes = true;
        settings.listFormFields = {QStringLiteral("address"), QStringLiteral("email"), QStringLiteral("phone")};
        settings.saveFile(m_dir.path() + QStringLiteral("/market_settings.xml"), MarketSettings::rootName());
    }

    void cleanupTestCase()
    {
    }

    void shopOptionsTabs()
    {
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &m_project);
        // Must follow the order of the tabs. A tab beyond this list would get an empty name, and
        // several such tabs would overwrite each other's picture.
        const QStringList names{"general", "countries", "shipping", "taxes", "payment_form", "extra"};
        for (int tab = 0; tab < dialog.tabs()->count(); ++tab) {
            dialog.tabs()->setCurrentIndex(tab);
            shoot(&dialog, QStringLiteral("market_options_%1").arg(names.value(tab)));
        }
    }

    void smallDialogs()
    {
        UITVAOptions tax(TaxOption{1, 19.6}, nullptr);
        shoot(&tax, QStringLiteral("tax_options"));
        ProgressiveValuesOptions options;
        options.thresholdLabel = QStringLiteral("price");
        options.thresholdUnit = QStringLiteral("$");
        options.amountUnit = QStringLiteral("$");
        UIProgressiveValueEditor step({50, 4.5}, options, nullptr);
        shoot(&step, QStringLiteral("shipping_step"));
        UIExtraShippingEdit extra(1, {QStringLiteral("$"), QStringLiteral("$")}, {{0, 5}, {50, 3}}, nullptr);
        shoot(&extra, QStringLiteral("extra_shipping"));
        // A percentage, a fixed amount and a percentage above 100, so the picture shows how the
        // list presents each of them.
        UIPromotionalCodesOptions codes({QStringLiteral("SUMMER=10%"), QStringLiteral("WELCOME=5"),
                                         QStringLiteral("OLD=150%")},
                                        nullptr);
        // Makes a row current, so the picture shows the dialog as it looks with a code selected.
        codes.list()->setCurrentRow(0);
        shoot(&codes, QStringLiteral("promotional_codes"));
    }

    void paymentDialogs()
    {
        MarketOptionsMap options;
        options[MarketPaymentKeys::PaypalEmail] = QStringLiteral("seller@example.com");
        options[MarketPaymentKeys::BankScriptFiles] =
            QVariant::fromValue(QList<HyperLink>{fileLink(QStringLiteral("gateway.php"))});
        const QStringList titles{"Check", "Transfert", "Creditcard via Paypal", "Creditcard"};
        // The page number is also the index of its title, so the two must stay in step. The same
        // options serve the four pages.
        for (int page = 0; page < 4; ++page) {
            UIMarketPaymentOptions dialog(titles.at(page), page, &options, nullptr, nullptr);
            shoot(&dialog, QStringLiteral("payment_page_%1").arg(page));
        }
        UIMarketBankScriptEditor bank(QStringLiteral("<?php\n// pay\n?>"),
                                      {fileLink(QStringLiteral("gateway.php"))}, nullptr);
        shoot(&bank, QStringLiteral("bank_script_editor"));
        // An image and a PHP file, the two kinds of file that the form help has a line for.
        UIMarketPaymentFormScriptEditor form(QStringLiteral("<form>\n  <input name=\"x\">\n</form>"),
                                             {fileLink(QStringLiteral("logo.png")), fileLink(QStringLiteral("lib.php"))},
                                             nullptr);
        shoot(&form, QStringLiteral("payment_form_script_editor"));
        MarketOptionsMap formOptions;
        formOptions[MarketPaymentFormKeys::Files] = QVariant::fromValue(QList<HyperLink>{fileLink("logo.png")});
        UIMarketPaymentFormEditor editor(QStringLiteral("Edit payment form"), &formOptions, nullptr, nullptr);
        shoot(&editor, QStringLiteral("payment_form_editor"));
    }
};

// The start-up is left to DialogTestHome. QTEST_MAIN must not be added here, as it would define
// main a second time.
int main(int argc, char **argv)
{
    return DialogTestHome::run<TestMarketScreens>(argc, argv);
}

#include "test_market_screens.moc"
