// The shop settings record: its file's reading rules for the previous
// layout, the number form of list entries, display forms and payment
// readiness, and the shared record following the site it is asked for.

#include "FileFixture.h"
#include "core/locale/Translators.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"

#include <QTemporaryDir>
#include <QTest>

// The first tests work on records held in memory, read from short XML texts or filled by hand.
// eachSiteOwnsItsRecord goes through real site folders, where instance() gives the record of the
// project it is passed and save() writes it back to that site's market_settings.xml.
class TestMarketRecord : public QObject
{
    Q_OBJECT

private slots:
    // The elements of a row are placed inside one MarketOptions root. The other columns are the
    // whole expected state of the three settings, so a row also checks that its elements leave the
    // other two alone.
    void legacyLayoutReads_data()
    {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QStringList>("extraShipping");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QStringList>("promoCodes");
        // FR=5 becomes FR=0=5, an amount of 5 from the threshold 0 on. DE has a zero amount and IT
        // has none, so both are dropped rather than turned into empty steps.
        QTest::newRow("flat amounts become one step")
            << QByteArray("<shipping_countries val=\"FR=5;DE=0;IT;ES=5.5\"/>") << QStringList{"FR=0=5", "ES=0=5.5"}
            << false << QStringList{};
        // The older element is ignored when both are present. The lists are not merged, so FR does
        // not show up beside US.
        QTest::newRow("the new element wins")
            << QByteArray("<shipping_countries val=\"FR=5\"/><shipping_extra_countries val=\"US=0=1\"/>")
            << QStringList{"US=0=1"} << false << QStringList{};
        QTest::newRow("a shipping mode turns progressive shipping on")
            << QByteArray("<shipping_mode val=\"2\"/>") << QStringList{} << true << QStringList{};
        // The same mode as in the row above, but the flag in the file has the last word over what
        // the mode implies.
        QTest::newRow("an explicit progressive flag applies")
            << QByteArray("<shipping_mode val=\"2\"/><use_progressive_shipping val=\"false\"/>") << QStringList{}
            << false << QStringList{};
        // A=10 gains its percent sign. B has no value and leaves an empty entry behind, so the
        // list keeps its length of two.
        QTest::newRow("old codes are percentages")
            << QByteArray("<list_promo_codes val=\"A=10;B\"/>") << QStringList{} << false << QStringList{"A=10%", ""};
    }
    void legacyLayoutReads()
    {
        QFETCH(QByteArray, elements);
        QFETCH(QStringList, extraShipping);
        QFETCH(bool, progressive);
        QFETCH(QStringList, promoCodes);
        MarketSettings settings;
        QVERIFY(settings.fromXml(QString::fromUtf8("<MarketOptions>" + elements + "</MarketOptions>"),
                                 MarketSettings::rootName()));
        QCOMPARE(settings.shippingExtraCountries, extraShipping);
        QCOMPARE(settings.useProgressiveShipping, progressive);
        QCOMPARE(settings.listPromotionalCodes, promoCodes);
        // No row sets these countries, so the record must keep its defaults, in this order.
        QCOMPARE(settings.priorityCountries(), (QStringList{"FR", "US", "CA"}));
    }

    // The text is as short as possible while still reading back as the same number. Six
    // significant digits are used when they are enough, and more are written only when they would
    // lose something.
    void numbersKeepTheirValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("rate") << 19.6 << "19.6";
        QTest::newRow("six digits as before") << 123456.0 << "123456";
        // Six digits would give 1.23457e+06, which reads back as 1234570.
        QTest::newRow("seven digits") << 1234567.0 << "1234567";
        // Six digits would round this to 12345.7 and lose a cent digit.
        QTest::newRow("cents of a large price") << 12345.67 << "12345.67";
        // The exponent form is exact here, so it stays as it is.
        QTest::newRow("short scientific form kept") << 2500000.0 << "2.5e+06";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void numbersKeepTheirValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(MarketSettings::numberText(value), text);
        // Checks the row itself: the expected text must stand for the very same double.
        QCOMPARE(text.toDouble(), value);
    }

    // Prices shown in the editor are written as the published shop writes
    // them: the currency's decimals, halves up, decimal noise ignored.
    void amountsFollowTheCurrency_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("dollars show their cents") << "USD" << 1.2 << "1.20";
        // The nearest double to 1.005 lies slightly below it, so plain rounding to two decimals
        // would give 1.00.
        QTest::newRow("half a cent up, through decimal noise") << "EUR" << 1.005 << "1.01";
        QTest::newRow("yen are whole") << "JPY" << 1500.5 << "1501";
        QTest::newRow("forints are whole for PayPal") << "HUF" << 999.4 << "999";
        QTest::newRow("Pacific francs are whole") << "XPF" << 120.0 << "120";
        QTest::newRow("dinars of Tunisia have three decimals") << "TND" << 1.2345 << "1.235";
        QTest::newRow("three decimals keep their zeros") << "TND" << 7.0 << "7.000";
        QTest::newRow("an unknown code has two") << "ZZZ" << 3.0 << "3.00";
        // Amounts are written out in full at any size, unlike numberText(), which may use an
        // exponent.
        QTest::newRow("large price") << "EUR" << 1000000000.0 << "1000000000.00";
    }
    void amountsFollowTheCurrency()
    {
        QFETCH(QString, code);
        QFETCH(double, amount);
        QFETCH(QString, text);
        // The number of decimals comes from the code alone: 0 for JPY, 2 for USD and 3 for TND.
        QCOMPARE(MarketSettings::moneyText(amount, MarketSettings::currencyDecimalsOf(code)), text);
    }

    void displayFormsAndReadiness()
    {
        QCOMPARE(MarketSettings::currencyFormatOf(QStringLiteral("CAD")), QStringLiteral("$ CA"));
        // A currency without a sign of its own is shown by its code.
        QCOMPARE(MarketSettings::currencyFormatOf(QStringLiteral("CHF")), QStringLiteral("CHF"));
        QCOMPARE(MarketSettings::currencyFormatOf(QStringLiteral("EUR")), QString(QChar(0x20AC)));
        QCOMPARE(MarketSettings::paypalCurrencies().size(), 20);
        QCOMPARE(MarketSettings::weightUnitName(7), QStringLiteral("Kg"));
        MarketSettings settings;
        // No payment method is chosen yet, and an empty list does not count as ready.
        QVERIFY(!settings.isPaymentConfigured());
        settings.listTypePayment = {QStringLiteral("custom")};
        QVERIFY(settings.isPaymentConfigured());
        // The custom method was ready by itself. Paypal has no account here, and one unready
        // method is enough to make the whole shop unready.
        settings.listTypePayment = {QStringLiteral("custom"), QStringLiteral("paypal")};
        QVERIFY(!settings.isPaymentConfigured());
        // A new record without a stored currency takes it from the language that is current, so
        // the language is set before each record is built.
        setCurrentLanguage(QStringLiteral("fr"));
        QCOMPARE(MarketSettings().currencyCode(), QStringLiteral("EUR"));
        setCurrentLanguage(QStringLiteral("en"));
        QCOMPARE(MarketSettings().currencyCode(), QStringLiteral("USD"));
    }

    void eachSiteOwnsItsRecord()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        FileFixture::writeFile(first.path() + "/market_settings.xml",
                               "<MarketOptions><currency_code val=\"GBP\"/><email_paypal_account val=\" a@b.fr \"/>"
                               "</MarketOptions>");
        FileFixture::writeFile(second.path() + "/market_settings.xml",
                               "<MarketOptions><weight_type val=\"1\"/></MarketOptions>");
        WebProject a;
        a.open(first.path() + "/", true);
        WebProject b;
        b.open(second.path() + "/", true);
        // Asking for a, then b, then a again shows that switching sites does not carry values
        // over.
        QCOMPARE(MarketSettings::instance(&a)->storedCurrencyCode(), QStringLiteral("GBP"));
        // The stored code stays empty when the file names no currency. The default by language is
        // given by currencyCode() only.
        QCOMPARE(MarketSettings::instance(&b)->storedCurrencyCode(), QString());
        QCOMPARE(MarketSettings::instance(&b)->weightUnit(), QStringLiteral("Lb"));
        QCOMPARE(MarketSettings::instance(&a)->storedCurrencyCode(), QStringLiteral("GBP"));
        QVERIFY(!MarketSettings::instance(nullptr));

        // The file replaced on disk (a restore, an import) is read when the
        // site opens again, even from the same folder.
        FileFixture::writeFile(first.path() + "/market_settings.xml",
                               "<MarketOptions><currency_code val=\"JPY\"/></MarketOptions>");
        QVERIFY(a.closeProject(0));
        QVERIFY(a.open(first.path() + "/", true));
        QCOMPARE(MarketSettings::instance(&a)->storedCurrencyCode(), QStringLiteral("JPY"));
        // The new file has no Paypal element. The address read earlier must be gone, so the
        // reopened site starts from a fresh record and does not read over the old one.
        QCOMPARE(MarketSettings::instance(&a)->emailPaypalAccount, QString());

        // Saving trims the addresses, in the record too.
        MarketSettings *shop = MarketSettings::instance(&a);
        // The pointer is kept across the save on purpose: the trimmed address must appear in this
        // same record and not only in the file.
        shop->emailPaypalAccount = QStringLiteral("  x@y.fr ");
        QVERIFY(MarketSettings::save(&a));
        QCOMPARE(shop->emailPaypalAccount, QStringLiteral("x@y.fr"));
        QVERIFY(FileFixture::readFile(first.path() + "/market_settings.xml").contains("val=\"x@y.fr\""));
        QVERIFY(!FileFixture::readFile(second.path() + "/market_settings.xml").contains("x@y.fr"));
    }

    // The semicolon separates the entries of a list in the file, so an entry that contains one
    // comes back as two, and an empty entry does not come back at all. Code that fills these lists
    // must keep semicolons out of single entries.
    void listEntriesWithSemicolonsSplit()
    {
        MarketSettings settings;
        settings.tva = {QStringLiteral("FR=5;DE=7"), QString()};
        MarketSettings back;
        QVERIFY(back.fromXml(settings.toXml(MarketSettings::rootName()), MarketSettings::rootName()));
        QCOMPARE(back.tva, (QStringList{"FR=5", "DE=7"}));
    }
};

QTEST_MAIN(TestMarketRecord)
#include "test_market_record.moc"
