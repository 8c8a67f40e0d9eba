// The shop options dialog on a real site in a temporary folder: what it
// shows after loading, the refusals of accepting and their order, the file
// an accepted run writes, the personal defaults, and the settings button's
// interface that opens it.

#include "../../dialogs/DialogTestHome.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "TopicRecorder.h"
#include "components/market/MarketSettingsOpener.h"
#include "core/locale/CountryNames.h"
#include "core/locale/Translators.h"
#include "market_settings/MarketLinkEditing.h"
#include "market_settings/MarketOptionsRegistration.h"
#include "market_settings/ProgressiveValuesEditor.h"
#include "market_settings/UIExtraShippingEdit.h"
#include "market_settings/UIMarketOptions.h"
#include "market_settings/UIMarketPaymentOptions.h"
#include "market_settings/UIPromotionalCodesOptions.h"
#include "market_settings/UITVAOptions.h"
#include "model/sitedata/SiteGlobalSettings.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/help/HelpService.h"
#include "widgets/styled/StylizedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// Looks the country up in the current language, which initTestCase sets to English, so expected
// labels come from the country table instead of being typed into the tests.
QString name(const char *code)
{
    return countryName(QString::fromLatin1(code), currentLanguage());
}

// Finds a widget by both type and object name, so a widget renamed or given another class in the
// dialog comes back as null. The warning then names it, which matters because the tests use the
// returned pointer directly.
template <typename T>
T *child(QObject *dialog, const char *objectName)
{
    T *found = dialog->findChild<T *>(QString::fromLatin1(objectName));
    if (!found)
        qWarning() << "no child" << objectName;
    return found;
}

// Keeps the row order of the list. Tests sort the result first when the order would depend on how
// country names compare, and leave it alone when the order itself is being checked.
QStringList texts(QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// Matches the code kept under Qt::UserRole and not the text, because the text is a translated name
// that can also carry a rate or shipping steps. Null means no row has the code, and several tests
// rely on that to check that a country or field is present or gone.
QListWidgetItem *itemOf(QListWidget *list, const QString &code)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == code)
            return list->item(row);
    }
    return nullptr;
}

// Replaces the selection instead of adding to it, so nothing selected by an earlier step leaks
// into the next slot call. A code without a row is skipped silently, so a mistyped code selects
// nothing.
void selectCodes(QListWidget *list, const QStringList &codes)
{
    list->clearSelection();
    for (const QString &code : codes) {
        if (QListWidgetItem *item = itemOf(list, code))
            item->setSelected(true);
    }
}

// The fixture shop: two countries with their own rate, one with the default
// tax, extra shipping by price for two countries, PayPal and cheque.
MarketSettings fixtureSettings()
{
    MarketSettings settings;
    // Each entry is a group of country codes joined by "|", then "=" and a tax type. Type 1 is
    // shown with the country's own rate from tva, type 2 as the default tax. CA is a shop country
    // below but has no entry here, so its row shows the bare name.
    settings.tvaType = {QStringLiteral("DE|FR=1"), QStringLiteral("US=2")};
    settings.tva = {QStringLiteral("DE|FR=19.6")};
    // This value makes the dialog check rbTVAInFinalPrice and comes back unchanged after an
    // accepted run.
    settings.globalTvaType = 2;
    // The shop's countries are the priority ones followed by the preferred ones, so the tax and
    // shipping lists show four rows: FR, US, CA and DE.
    settings.setPriorityCountries({QStringLiteral("FR"), QStringLiteral("US"), QStringLiteral("CA")});
    settings.setPreferredCountries({QStringLiteral("DE")});
    settings.shippingMode = 1;
    settings.useProgressiveShipping = true;
    settings.useExtraShipping = true;
    // After the country come its steps, separated by ":", each a threshold and a price.
    // "FR=0=5:50=3" therefore means 5 above 0 and 3 above 50.
    settings.shippingExtraCountries = {QStringLiteral("FR=0=5:50=3"), QStringLiteral("US=0=1:10=2:20=3")};
    // The steps are stored with 100 before 50, while the dialog shows and writes 50 first. That
    // order has to be numeric, since comparing the texts would put "100" ahead of "50".
    settings.shippingPrice = {QStringLiteral("100=2"), QStringLiteral("50=4.5")};
    settings.listTypePayment = {QStringLiteral("paypal"), QStringLiteral("check")};
    settings.emailPaypalAccount = QStringLiteral("seller@example.com");
    settings.sellerAddress = QStringLiteral("Shop\n1 Main Street");
    settings.emailMarketNotification = QStringLiteral("orders@example.com");
    settings.setCurrencyCode(QStringLiteral("EUR"));
    settings.usePromoCodes = true;
    settings.listPromotionalCodes = {QStringLiteral("SUMMER=10%")};
    // The names are absent here and phone comes after email. The dialog still shows and writes
    // five fields, adding firstname and lastname and putting phone before email.
    settings.listFormFields = {QStringLiteral("address"), QStringLiteral("email"), QStringLiteral("phone")};
    return settings;
}

// A project opened in its own temporary folder, with a settings file written from a given record.
// Tests build the dialog on the project, then compare the file on disk with what they expect, so
// no two tests share a site.
class Site
{
public:
    // The settings file is written here, before a test can build a dialog on the project, so the
    // dialog loads exactly the values passed in. Without an argument the site gets the fixture
    // shop.
    explicit Site(const MarketSettings &settings = fixtureSettings())
    {
        project.open(m_dir.path() + QLatin1Char('/'), true);
        // Saving works on a copy, so the caller's record stays as it was passed.
        MarketSettings copy = settings;
        copy.saveFile(filePath(), MarketSettings::rootName());
    }

    QString filePath() const { return m_dir.path() + QStringLiteral("/market_settings.xml"); }
    // The raw content, for tests that must show a refused or cancelled run left the file untouched
    // byte for byte.
    QByteArray bytes() const { return FileFixture::readFile(filePath()); }
    // Loads the file into a new record each time, so a check sees what was really written and not
    // the values held in the dialog or in the shared record of MarketSettings::instance.
    MarketSettings reread() const
    {
        MarketSettings settings;
        settings.loadFile(filePath(), MarketSettings::rootName());
        return settings;
    }

    // Public because the dialog and the opener take its address. The Site must therefore outlive
    // each dialog built on it, which holds when it is declared first in the same scope.
    WebProject project;

private:
    // QTemporaryDir deletes the folder with its content when the Site is destroyed.
    QTemporaryDir m_dir;
};

// Carries only the result code. The changes a handler made are still in the sub-dialog's widgets,
// where the calling slot picks them up. A handler that needs the sub-dialog's own accept to run
// calls it itself, as the bank account one does.
ModalAnswer accepted()
{
    ModalAnswer answer;
    answer.code = QDialog::Accepted;
    return answer;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A test makes its own site and
// answers, queues an answer before the call that opens a modal dialog, and then checks the widgets
// or the file. The language, the data folder and the personal defaults in it are shared by the
// whole run. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is required.
class TestMarketOptions : public QObject
{
    Q_OBJECT

private:
    // Holds the personal defaults for the whole run, away from the user's own data folder. A test
    // that points the data folder elsewhere must set it back to this one.
    QTemporaryDir m_data;

private slots:
    // Runs once before the first test. The expected messages are English texts, so the language is
    // fixed here, and the registration is installed before the tests that go through
    // MarketSettingsOpener.
    void initTestCase()
    {
        setCurrentLanguage(QStringLiteral("en"));
        ApplicationSettings::setCustomDataFolder(m_data.path());
        MarketOptionsRegistration::install();
    }

    // Runs before each test and also before each row of a data-driven one. Removing the defaults
    // file means a test starts with nothing saved, whatever ran before it. Removing a file that
    // does not exist just returns false, which is ignored.
    void init()
    {
        QFile::remove(UIMarketOptions::defaultsFilePath());
    }

    void loadShowsTheStoredShop()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        QCOMPARE(child<QComboBox>(&dialog, "cbUsedCurrency")->currentData().toString(), QStringLiteral("EUR"));
        // The number of currencies offered, to be updated whenever one is added or removed.
        QCOMPARE(child<QComboBox>(&dialog, "cbUsedCurrency")->count(), 22);
        auto *payments = child<QListWidget>(&dialog, "lwAcceptedPayment");
        QStringList codes;
        QList<Qt::CheckState> ticks;
        for (int row = 0; row < payments->count(); ++row) {
            codes << payments->item(row)->data(Qt::UserRole).toString();
            ticks << payments->item(row)->checkState();
        }
        // The stored methods come ticked, and those the shop does not use are still listed,
        // unticked, so that they can be switched on.
        QCOMPARE(codes, (QStringList{"paypal", "check", "wire", "custom"}));
        QCOMPARE(ticks, (QList<Qt::CheckState>{Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));

        // Both lists are sorted the same way before comparing, so the test checks the labels and
        // not the order of the rows.
        QStringList taxes = texts(child<QListWidget>(&dialog, "lwTVACountries"));
        taxes.sort();
        // One label for each case: CA without a tax entry, DE and FR sharing the rate of one
        // stored group, and US with the default tax.
        QStringList expectedTaxes{name("CA"), name("DE") + " (19.6%)", name("FR") + " (19.6%)",
                                  name("US") + " (Default Taxe)"};
        expectedTaxes.sort();
        QCOMPARE(taxes, expectedTaxes);
        QVERIFY(child<QRadioButton>(&dialog, "rbTVAInFinalPrice")->isChecked());

        QStringList shipping = texts(child<QListWidget>(&dialog, "lwShippingCountries"));
        shipping.sort();
        // One call to arg with this sign fills all the "%1" marks of a text, since arg replaces
        // each occurrence of the lowest numbered mark.
        const QString euro(QChar(0x20AC));
        // The two steps of FR are spelled out in the label, the three of US are shortened to "
        // (*)", and countries without steps show only their name.
        QStringList expectedShipping{name("CA"), name("DE"),
                                     name("FR") + QStringLiteral(" (>0 %1 = 5 %1 ; >50 %1 = 3 %1)").arg(euro),
                                     name("US") + " (*)"};
        expectedShipping.sort();
        QCOMPARE(shipping, expectedShipping);
        QCOMPARE(texts(child<ProgressiveValuesEditor>(&dialog, "pveShippingPrice")->list()),
                 (QStringList{QStringLiteral("> 50 %1 (4.5 %1)").arg(euro), QStringLiteral("> 100 %1 (2 %1)").arg(euro)}));
        // Five and not the three stored fields, because firstname and lastname are in the form as
        // well.
        QCOMPARE(texts(child<QListWidget>(&dialog, "lwFormEntries")).size(), 5);
        QVERIFY(child<QLabel>(&dialog, "lDefaultCountry")->text().endsWith(QStringLiteral(": None")));
        QVERIFY(!child<QWidget>(&dialog, "pbResetDefaultCountry")->isEnabled());
        // Loading must not open any message, since nothing was queued to answer one.
        QVERIFY(answers.asked().isEmpty());
    }

    // Accepts without touching a widget, so each difference from the fixture is the dialog's own
    // normalising: steps in numeric order, form fields completed and put in order.
    void acceptWritesTheGoldenValues()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The fixture gives a seller address for the cheque and a valid notification address, so
        // no refusal applies.
        QVERIFY(answers.asked().isEmpty());
        const MarketSettings written = site.reread();
        QCOMPARE(written.tvaType, (QStringList{"DE|FR=1", "US=2"}));
        QCOMPARE(written.tva, (QStringList{"DE|FR=19.6"}));
        QCOMPARE(written.globalTvaType, 2);
        // The same two groups as stored, but written with US ahead of FR.
        QCOMPARE(written.shippingExtraCountries, (QStringList{"US=0=1:10=2:20=3", "FR=0=5:50=3"}));
        QCOMPARE(written.shippingPrice, (QStringList{"50=4.5", "100=2"}));
        QCOMPARE(written.shippingMode, 1);
        QCOMPARE(written.listTypePayment, (QStringList{"paypal", "check"}));
        QCOMPARE(written.listFormFields, (QStringList{"firstname", "lastname", "address", "phone", "email"}));
        // Phone is in the form but not here: a field is optional until its box is ticked.
        QCOMPARE(written.listMandatoryFormFields, (QStringList{"firstname", "lastname", "address", "email"}));
        QCOMPARE(written.sellerAddress, QStringLiteral("Shop\n1 Main Street"));
        QCOMPARE(written.listPromotionalCodes, QStringList{"SUMMER=10%"});
        // The shared record was read again from the file.
        QCOMPARE(MarketSettings::instance(&site.project)->tva, written.tva);
    }

    void editsAreGroupedWhenWritten()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        auto *taxes = child<QListWidget>(&dialog, "lwTVACountries");
        // Canada gets France's rate: one "tva" group of three.
        selectCodes(taxes, {"CA"});
        answers.push([](const ModalQuestion &question) {
            auto *tax = qobject_cast<UITVAOptions *>(question.dialog);
            // Row 1 gives the country a rate of its own, which is written as type 1. With 19.6,
            // the rate of DE and FR, Canada can join their group in both lists.
            tax->typesList()->setCurrentRow(1);
            tax->rateBox()->setValue(19.6);
            return accepted();
        });
        // The slot is called by name. Within one thread the call is direct, so it returns only
        // after the queued answer has closed the sub-dialog, and the result can be checked on the
        // next line. A misspelt slot name compiles and only prints a warning at run time.
        QMetaObject::invokeMethod(&dialog, "on_pbEditTVA_clicked");
        QVERIFY(texts(taxes).contains(name("CA") + " (19.6%)"));
        // Canada gets France's steps: one group for both, the United States
        // and France differing, so the edit of both asks first.
        auto *shipping = child<QListWidget>(&dialog, "lwShippingCountries");
        selectCodes(shipping, {"CA"});
        answers.push([](const ModalQuestion &question) {
            auto *edit = qobject_cast<UIExtraShippingEdit *>(question.dialog);
            // These pairs are written as "0=5:50=3", the same text as France's steps, which is
            // what puts CA and FR in one group.
            edit->editor()->setValues({{0, 5}, {50, 3}});
            return accepted();
        });
        QMetaObject::invokeMethod(&dialog, "on_pbEditShipping_clicked");
        selectCodes(shipping, {"US", "FR"});
        // The confirmation is answered with No, so the edit dialog never opens and a single queued
        // answer is enough.
        answers.pushCode(QDialogButtonBox::No);
        QMetaObject::invokeMethod(&dialog, "on_pbEditShipping_clicked");
        QCOMPARE(answers.asked().last().title, QStringLiteral("Need Confirmation..."));
        // Each queued answer has been used: the tax edit, the shipping edit and the confirmation
        // all did ask.
        QCOMPARE(answers.pending(), 0);
        dialog.accept();
        const MarketSettings written = site.reread();
        QCOMPARE(written.tvaType, (QStringList{"CA|DE|FR=1", "US=2"}));
        QCOMPARE(written.tva, (QStringList{"CA|DE|FR=19.6"}));
        QCOMPARE(written.shippingExtraCountries, (QStringList{"US=0=1:10=2:20=3", "CA|FR=0=5:50=3"}));
    }

    // Qt formats a double with six significant digits unless told otherwise, which would turn
    // 12.3456789 into 12.3457 and 1234567 into 1.23457e+06. Accepting an unchanged dialog must
    // write the stored digits back exactly.
    void largeNumbersKeepEveryDigit()
    {
        MarketSettings settings = fixtureSettings();
        settings.tva = {QStringLiteral("DE|FR=12.3456789")};
        settings.shippingPrice = {QStringLiteral("1234567=12345.67")};
        settings.shippingExtraCountries = {QStringLiteral("FR=1234567=0.125")};
        Site site(settings);
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        dialog.accept();
        const MarketSettings written = site.reread();
        QCOMPARE(written.tva, QStringList{"DE|FR=12.3456789"});
        QCOMPARE(written.shippingPrice, QStringList{"1234567=12345.67"});
        QCOMPARE(written.shippingExtraCountries, QStringList{"FR=1234567=0.125"});
    }

    // An empty refusal column means that accepting succeeds. The PayPal account is not a column:
    // it keeps the fixture's address, so it plays no part in the differences between rows.
    void refusalsComeInOrder_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("nativeCart");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<QString>("sellerAddress");
        QTest::addColumn<QString>("refusal");
        // Both the seller address and the notification address are unusable here, so the message
        // that appears shows which check runs first.
        QTest::newRow("payment check first") << QStringList{"check"} << true << "bad" << ""
                                             << "The seller address is invalid for 'Check' payment.";
        // The only case where the notification address may be left empty: PayPal is the single
        // method and its native cart is used.
        QTest::newRow("paypal alone with its cart: empty address allowed")
            << QStringList{"paypal"} << true << "" << "x" << "";
        QTest::newRow("paypal alone with its cart: a given address is checked")
            << QStringList{"paypal"} << true << "not an address" << "x"
            << "The notification email address is not valid.";
        QTest::newRow("paypal without its cart needs the address")
            << QStringList{"paypal"} << false << "" << "x" << "The notification email address is not valid.";
        // Differs from the allowed case only by the cheque, which is enough to make the address
        // required again.
        QTest::newRow("two methods need the address")
            << QStringList{"paypal", "check"} << true << "" << "x" << "The notification email address is not valid.";
        QTest::newRow("nothing ticked still needs the address")
            << QStringList{} << true << "" << "x" << "The notification email address is not valid.";
        QTest::newRow("nothing ticked with an address") << QStringList{} << true << "a@b.fr" << "x" << "";
    }
    void refusalsComeInOrder()
    {
        QFETCH(QStringList, ticked);
        QFETCH(bool, nativeCart);
        QFETCH(QString, notification);
        QFETCH(QString, sellerAddress);
        QFETCH(QString, refusal);
        MarketSettings settings = fixtureSettings();
        settings.listTypePayment = ticked;
        settings.useNativePaypalCart = nativeCart;
        settings.sellerAddress = sellerAddress;
        settings.emailMarketNotification = notification;
        Site site(settings);
        const QByteArray before = site.bytes();
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        // The dialog has to be shown first, otherwise the later check that it is still visible
        // after a refusal could not pass.
        dialog.show();
        // Queued for the rows with a refusal. In the accepted rows it stays unused, and the empty
        // list of questions shows that no message appeared.
        answers.pushCode(QDialogButtonBox::Ok);
        dialog.accept();
        if (refusal.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(answers.asked().isEmpty());
            QCOMPARE(site.reread().listTypePayment, ticked);
            QCOMPARE(site.reread().emailMarketNotification, notification);
            return;
        }
        // Exactly one message: accepting stops at the first failed check and does not report the
        // next one.
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().text, refusal);
        QVERIFY(dialog.isVisible());
        // A refusal comes before any writing, so the file is the same byte for byte.
        QCOMPARE(site.bytes(), before);
        // Only the notification refusals check the focus. focusWidget gives the child that last
        // asked for it, so the test does not depend on the window being active on the desktop.
        if (refusal.contains(QLatin1String("notification")))
            QCOMPARE(dialog.focusWidget(), child<QWidget>(&dialog, "leEmailMarketNotification"));
    }

    void paypalWarningFollowsCurrencyAndTick()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        auto *warning = child<QLabel>(&dialog, "label_paypal_not_available_wit_currency");
        auto *currency = child<QComboBox>(&dialog, "cbUsedCurrency");
        // The dialog is never shown in this test, so isVisible would be false for each child.
        // isHidden tells whether the label itself was hidden.
        QVERIFY(warning->isHidden());
        const int reais = currency->findData(QStringLiteral("BRL"));
        currency->setCurrentIndex(reais);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand to run the dialog's reaction.
        emit currency->activated(reais);
        QVERIFY(!warning->isHidden());
        QCOMPARE(warning->text(), QStringLiteral("Paypal Payment is not available for currency R$"));
        // The units of the shipping tab follow at once.
        QVERIFY(texts(child<ProgressiveValuesEditor>(&dialog, "pveShippingPrice")->list()).first().contains("R$"));
        // The warning needs both an unsupported currency and PayPal ticked. With the currency
        // still BRL, removing the tick hides it and restoring the tick brings it back.
        itemOf(child<QListWidget>(&dialog, "lwAcceptedPayment"), "paypal")->setCheckState(Qt::Unchecked);
        QVERIFY(warning->isHidden());
        itemOf(child<QListWidget>(&dialog, "lwAcceptedPayment"), "paypal")->setCheckState(Qt::Checked);
        QVERIFY(!warning->isHidden());
        const int euro = currency->findData(QStringLiteral("EUR"));
        currency->setCurrentIndex(euro);
        emit currency->activated(euro);
        QVERIFY(warning->isHidden());
    }

    // Stores values the dialog has no choice for. They must load without a message and be written
    // as neutral values, while the valid entries beside them survive.
    void unknownStoredValuesFallBack()
    {
        MarketSettings settings = fixtureSettings();
        settings.setCurrencyCode(QStringLiteral("ZZZ"));
        settings.weightType = 7;
        settings.globalTvaType = 9;
        // An entry without "=" cannot be split into countries and a type. It is dropped, and the
        // two good entries are still written.
        settings.tvaType.append(QStringLiteral("broken"));
        Site site(settings);
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        // An index of -1 means that no row is selected, so the unknown currency is not replaced by
        // the first one in the list. On accepting, it is written as an empty code.
        QCOMPARE(child<QComboBox>(&dialog, "cbUsedCurrency")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&dialog, "cbWeightType")->currentIndex(), -1);
        QVERIFY(child<QRadioButton>(&dialog, "rbNoTVA")->isChecked());
        dialog.accept();
        const MarketSettings written = site.reread();
        QCOMPARE(written.storedCurrencyCode(), QString());
        QCOMPARE(written.weightType, 0);
        QCOMPARE(written.globalTvaType, 0);
        QCOMPARE(written.tvaType, (QStringList{"DE|FR=1", "US=2"}));
    }

    void countriesAndDefaultCountry()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        auto *all = child<QListWidget>(&dialog, "lwPCAll");
        auto *priority = child<QListWidget>(&dialog, "lwPCPriority");
        QCOMPARE(all->count(), countryCodes().size());
        // FR is already a priority country and BE is not. Adding both must leave FR once, in its
        // place, and append BE.
        selectCodes(all, {"FR", "BE"});
        QMetaObject::invokeMethod(&dialog, "onPCPriorityAdd");
        QCOMPARE(dialog.settingsCopy().priorityCountries(), (QStringList{"FR", "US", "CA", "BE"}));
        // The tax list follows a change of countries at once, without accepting or reopening the
        // dialog.
        QVERIFY(itemOf(child<QListWidget>(&dialog, "lwTVACountries"), "BE"));
        // Moving the first down makes it second and keeps it selected.
        selectCodes(priority, {"FR"});
        QMetaObject::invokeMethod(&dialog, "onPCPriorityDown");
        QCOMPARE(dialog.settingsCopy().priorityCountries(), (QStringList{"US", "FR", "CA", "BE"}));
        QVERIFY(itemOf(priority, "FR")->isSelected());
        selectCodes(priority, {"BE"});
        // BE is the last entry, so moving it down changes nothing.
        QMetaObject::invokeMethod(&dialog, "onPCPriorityDown");
        QCOMPARE(dialog.settingsCopy().priorityCountries(), (QStringList{"US", "FR", "CA", "BE"}));
        // Removing a priority country also in the preferred list keeps it shown.
        selectCodes(all, {"US"});
        QMetaObject::invokeMethod(&dialog, "onPCPreferredAdd");
        selectCodes(priority, {"US", "CA"});
        // US was just added to the preferred list too, so only CA leaves the shop altogether. What
        // remains is FR and BE from the priority list, then DE and US from the preferred one.
        QMetaObject::invokeMethod(&dialog, "onPCPriorityRemove");
        QVERIFY(itemOf(child<QListWidget>(&dialog, "lwShippingCountries"), "US"));
        QVERIFY(!itemOf(child<QListWidget>(&dialog, "lwShippingCountries"), "CA"));
        QCOMPARE(dialog.shopCountries(), (QStringList{"FR", "BE", "DE", "US"}));

        selectCodes(all, {"DE"});
        QMetaObject::invokeMethod(&dialog, "on_pbDefaultCountry_clicked");
        QCOMPARE(child<QLabel>(&dialog, "lDefaultCountry")->text(),
                 QStringLiteral("Default selected country: <b>%1</b>").arg(name("DE")));
        QVERIFY(child<QWidget>(&dialog, "pbResetDefaultCountry")->isEnabled());
        // The reset is stored as an empty code, the state in which the label reads "None".
        QMetaObject::invokeMethod(&dialog, "on_pbResetDefaultCountry_clicked");
        QCOMPARE(dialog.settingsCopy().defaultSelectedCountry, QString());
    }

    void formFieldsKeepTheirOrderAndStates()
    {
        MarketSettings settings = fixtureSettings();
        // Starts from the fields of a newly made record, firstname, lastname, address and email,
        // so that phone is still among the optional entries.
        settings.listFormFields = MarketSettings().listFormFields;
        Site site(settings);
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        auto *optional = child<QListWidget>(&dialog, "lwOptionalFormEntries");
        auto *form = child<QListWidget>(&dialog, "lwFormEntries");
        auto *mandatory = child<QCheckBox>(&dialog, "cbMandatoryFormEntry");
        // Compares the field keys stored in the rows, since the visible texts are translated.
        const auto keys = [](QListWidget *list) {
            QStringList result;
            for (int row = 0; row < list->count(); ++row)
                result << list->item(row)->data(Qt::UserRole).toString();
            return result;
        };
        QCOMPARE(keys(form), (QStringList{"firstname", "lastname", "address", "email"}));
        // phone in, made mandatory, out again (flag cleared), in again.
        itemOf(optional, "phone")->setSelected(true);
        QMetaObject::invokeMethod(&dialog, "onFormEntryAdd");
        // Phone takes its fixed place between address and email instead of going to the end.
        QCOMPARE(keys(form), (QStringList{"firstname", "lastname", "address", "phone", "email"}));
        // The mandatory box describes the selected entry, so the selection is reduced to one row
        // before the box is read or clicked.
        form->clearSelection();
        itemOf(form, "phone")->setSelected(true);
        QVERIFY(mandatory->isEnabled());
        // click acts like the user and emits clicked as well as toggling the box, so the dialog
        // reacts whichever signal it listens to.
        mandatory->click();
        QMetaObject::invokeMethod(&dialog, "onFormEntryRemove");
        QCOMPARE(keys(optional), (QStringList{"company", "tva", "fiscal_code", "phone", "fax", "comment"}));
        optional->clearSelection();
        itemOf(optional, "phone")->setSelected(true);
        QMetaObject::invokeMethod(&dialog, "onFormEntryAdd");
        form->clearSelection();
        itemOf(form, "phone")->setSelected(true);
        // The entry was mandatory before it was removed. Coming back unticked shows that removal
        // cleared the flag and did not just hide it.
        QVERIFY(!mandatory->isChecked());
        mandatory->click();
        // Address and e-mail stay, their mandatory box disabled; the names can be optional.
        form->clearSelection();
        itemOf(form, "email")->setSelected(true);
        QVERIFY(!mandatory->isEnabled());
        // The slot is called although the entry must stay, and email is still in the form
        // afterwards.
        QMetaObject::invokeMethod(&dialog, "onFormEntryRemove");
        QVERIFY(itemOf(form, "email"));
        form->clearSelection();
        itemOf(form, "lastname")->setSelected(true);
        QVERIFY(mandatory->isEnabled());
        // This click takes the tick away, which is why lastname is missing from the mandatory list
        // below while it stays in the form.
        mandatory->click();
        dialog.accept();
        const MarketSettings written = site.reread();
        QCOMPARE(written.listFormFields, (QStringList{"firstname", "lastname", "address", "phone", "email"}));
        QCOMPARE(written.listMandatoryFormFields, (QStringList{"firstname", "address", "phone", "email"}));
    }

    void subDialogResultsReachTheFile()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        // A wire transfer prepared in advance, then ticked.
        auto *payments = child<QListWidget>(&dialog, "lwAcceptedPayment");
        answers.push([](const ModalQuestion &question) {
            auto *options = qobject_cast<UIMarketPaymentOptions *>(question.dialog);
            options->bankAccountEdit()->setPlainText(QStringLiteral("BIC X\nIBAN Y"));
            // Runs the sub-dialog's own accept, as its OK button would, before the code is
            // returned to the dialog that opened it.
            options->accept();
            return accepted();
        });
        QMetaObject::invokeMethod(&dialog, "on_lwAcceptedPayment_itemActivated",
                                  Q_ARG(QListWidgetItem *, itemOf(payments, "wire")));
        QCOMPARE(answers.asked().first().title, QStringLiteral("Transfert"));
        itemOf(payments, "wire")->setCheckState(Qt::Checked);
        // A promotional code, cancelled then accepted.
        answers.push([](const ModalQuestion &question) {
            // The handler adds a code and then returns a default answer, which counts as a cancel,
            // so the added row must not reach the shop dialog.
            auto *codes = qobject_cast<UIPromotionalCodesOptions *>(question.dialog);
            codes->addButton()->click();
            return ModalAnswer();
        });
        QMetaObject::invokeMethod(&dialog, "on_sbPromotionOptions_clicked");
        QCOMPARE(dialog.promotionalCodes(), QStringList{"SUMMER=10%"});
        answers.push([](const ModalQuestion &question) {
            auto *codes = qobject_cast<UIPromotionalCodesOptions *>(question.dialog);
            // Only the code's name is edited. The 10% of the existing row has to be kept, so
            // SUMMER=10% becomes WINTER=10%.
            codes->list()->setCurrentRow(0);
            codes->codeEdit()->setText(QStringLiteral("WINTER"));
            return accepted();
        });
        QMetaObject::invokeMethod(&dialog, "on_sbPromotionOptions_clicked");
        // The conditions of sale: page, file and web links.
        int allowed = 0;
        MarketLinkEditing::setEditor([&allowed](QWidget *, HyperLink &link, int types) {
            // Records which link types the dialog offers for the conditions of sale, so they can
            // be checked once the call has returned.
            allowed = types;
            link.setExternalUrl(QStringLiteral("https://example.com/cgv"));
            return true;
        });
        QMetaObject::invokeMethod(&dialog, "on_pbEditSaleConditionLink_clicked");
        // The editor holds a reference to the local variable above, so it is removed before the
        // function can end, and before a failing check could leave it early.
        MarketLinkEditing::setEditor(nullptr);
        QCOMPARE(allowed, 45);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const MarketSettings written = site.reread();
        QCOMPARE(written.listTypePayment, (QStringList{"paypal", "check", "wire"}));
        QCOMPARE(written.bankAccountInformations, QStringLiteral("BIC X\nIBAN Y"));
        QCOMPARE(written.listPromotionalCodes, QStringList{"WINTER=10%"});
        QVERIFY(written.linkSaleCondition.url().contains(QStringLiteral("example.com/cgv")));
    }

    void fileIsValidXmlInFieldOrder()
    {
        REQUIRE_TOOL(QStringLiteral("xmllint"));
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        dialog.accept();
        // With --noout xmllint prints no document, and an exit code of 0 means the file parsed
        // without error.
        const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {"--noout", site.filePath()});
        QCOMPARE(lint.exitCode, 0);
        // Prints three lines: the root tag, the child tags in file order, and the value of
        // tva_type. If that element is missing the script raises an error, and the exit code is no
        // longer 0.
        const QByteArray script =
            "import sys, xml.etree.ElementTree as ET\n"
            "root = ET.parse(sys.argv[1]).getroot()\n"
            "print(root.tag)\n"
            "print(' '.join(child.tag for child in root))\n"
            "print(root.find('tva_type').get('val'))\n";
        const TestTools::RunResult order =
            TestTools::run(TestTools::python3(), {"-c", QString::fromLatin1(script), site.filePath()});
        QCOMPARE(order.exitCode, 0);
        // The order counts as well as the names, because the tags are joined into one line and
        // compared as a whole. A new field has to be added here at the position where it is
        // written.
        QStringList expected{"tva_type", "tva", "global_tva_type", "shipping_extra_countries",
                             "shipping_extra_weight_countries", "shipping_price", "shipping_weight",
                             "shipping_mode", "priority_countries", "preferred_countries", "currency_code",
                             "list_type_payment", "link_sale_condition", "weight_type",
                             "use_progressive_shipping", "use_extra_shipping", "email_paypal_account",
                             "use_native_paypal_cart", "email_market_notification", "seller_address",
                             "bank_account_informations", "default_selected_country", "list_form_fields",
                             "list_mandatory_form_fields", "use_promo_codes", "list_promotional_codes",
                             "bank_script", "send_copy_email_to_buyer"};
        // Attached files are written as five numbered elements, 0 to 4, even when the shop has
        // none.
        for (int i = 0; i < 5; ++i)
            expected << QStringLiteral("bank_script_attached_files_%1").arg(i);
        expected << "use_custom_payment_form_script" << "custom_ayment_form_script";
        for (int i = 0; i < 5; ++i)
            expected << QStringLiteral("custom_payment_form_script_attached_files_%1").arg(i);
        // value gives an empty string when a line is missing, so short output fails the comparison
        // instead of stopping the program.
        const QStringList lines = QString::fromUtf8(order.out).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("MarketOptions"));
        QCOMPARE(lines.value(1), expected.join(QLatin1Char(' ')));
        // A list is written into one attribute with ";" between its entries.
        QCOMPARE(lines.value(2), QStringLiteral("DE|FR=1;US=2"));
    }

    void defaultsTravelBetweenSites()
    {
        ScriptedAnswerer answers;
        QByteArray secondBefore;
        {
            // The first site lives only in this block. Its folder is gone before the second one is
            // made, so the values can travel only through the defaults file.
            Site first;
            UIMarketOptions dialog(nullptr, &first.project);
            QVERIFY(!child<QPushButton>(&dialog, "pbLoadDefault")->isEnabled());
            answers.pushCode(QDialogButtonBox::Ok);
            QMetaObject::invokeMethod(&dialog, "on_pbSaveDefault_clicked");
            QCOMPARE(answers.asked().last().title, QStringLiteral("Save as default..."));
            // Saving enables the load button at once, in the same dialog.
            QVERIFY(child<QPushButton>(&dialog, "pbLoadDefault")->isEnabled());
            QVERIFY(QFile::exists(UIMarketOptions::defaultsFilePath()));
        }
        MarketSettings plain;
        plain.setCurrencyCode(QStringLiteral("USD"));
        plain.emailMarketNotification = QStringLiteral("other@example.com");
        Site second(plain);
        // Taken before the dialog opens, to show later that loading defaults and then cancelling
        // writes nothing to the site.
        secondBefore = second.bytes();
        {
            UIMarketOptions dialog(nullptr, &second.project);
            QCOMPARE(child<QComboBox>(&dialog, "cbUsedCurrency")->currentData().toString(), QStringLiteral("USD"));
            // Loading replaces the values shown, here USD by the first shop's EUR along with its
            // countries, but only inside the dialog.
            QMetaObject::invokeMethod(&dialog, "on_pbLoadDefault_clicked");
            QCOMPARE(child<QComboBox>(&dialog, "cbUsedCurrency")->currentData().toString(), QStringLiteral("EUR"));
            QVERIFY(itemOf(child<QListWidget>(&dialog, "lwTVACountries"), "DE"));
            dialog.reject();
        }
        QCOMPARE(second.bytes(), secondBefore);

        // A defaults file lacking elements changes only what it holds.
        FileFixture::writeFile(UIMarketOptions::defaultsFilePath(),
                               "<MarketOptions><currency_code val=\"GBP\"/></MarketOptions>");
        // A new dialog reads the second site again, still with USD and its own notification
        // address. The small defaults file replaces the currency alone, and the address stays
        // because the file has no element for it.
        UIMarketOptions dialog(nullptr, &second.project);
        QMetaObject::invokeMethod(&dialog, "on_pbLoadDefault_clicked");
        QCOMPARE(dialog.settingsCopy().storedCurrencyCode(), QStringLiteral("GBP"));
        QCOMPARE(dialog.settingsCopy().emailMarketNotification, QStringLiteral("other@example.com"));
    }

    void loadWithoutDefaultsShowsItsMessage()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        auto *currency = child<QComboBox>(&dialog, "cbUsedCurrency");
        // An unsaved choice, different from the stored EUR, so the last check can tell whether the
        // failed load reset the widgets.
        currency->setCurrentIndex(currency->findData(QStringLiteral("JPY")));
        answers.pushCode(QDialogButtonBox::Ok);
        // The slot is called directly because the load button is disabled while there is no
        // defaults file.
        QMetaObject::invokeMethod(&dialog, "on_pbLoadDefault_clicked");
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().title, QStringLiteral("No default options..."));
        QCOMPARE(answers.asked().first().text, QStringLiteral("It seem you never save some default options."));
        QCOMPARE(currency->currentData().toString(), QStringLiteral("JPY"));
    }

    void failedWritesAreReported()
    {
        Site site;
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &site.project);
        // The defaults' folder is a file: nothing can be written there.
        QTemporaryDir blocked;
        // A plain file takes the place of the data folder, so no file can be created below that
        // path.
        FileFixture::writeFile(blocked.path() + "/data", "not a folder");
        ApplicationSettings::setCustomDataFolder(blocked.path() + "/data");
        answers.pushCode(QDialogButtonBox::Ok);
        QMetaObject::invokeMethod(&dialog, "on_pbSaveDefault_clicked");
        // The folder is set back before the checks, because a failing check returns from the
        // function at once and would leave the following tests with the blocked path.
        ApplicationSettings::setCustomDataFolder(m_data.path());
        QCOMPARE(answers.asked().size(), 1);
        QVERIFY(answers.asked().first().informativeText.contains(blocked.path() + "/data/market_settings.xml"));
        // The failed save leaves no defaults to load, so the button must stay disabled.
        QVERIFY(!child<QPushButton>(&dialog, "pbLoadDefault")->isEnabled());

        // The site's file cannot replace a folder of its name: the dialog
        // says where and stays open.
        QVERIFY(QFile::remove(site.filePath()));
        // A folder now bears the name of the settings file, and the folder inside keeps it from
        // being empty, so it cannot simply be replaced by the new file.
        QVERIFY(QDir().mkpath(site.filePath() + "/inside"));
        answers.pushCode(QDialogButtonBox::Ok);
        dialog.accept();
        // A dialog that has not been closed still has the result 0, which equals Rejected, so
        // accepting did not go through.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Two messages in all, one for the defaults and one for the site's file.
        QCOMPARE(answers.asked().size(), 2);
        QVERIFY(answers.asked().last().informativeText.contains(site.filePath()));
        QVERIFY(QFileInfo(site.filePath()).isDir());
    }

    void settingsButtonOpensTheDialog()
    {
        Site site;
        // Saves once before the spy exists, so this save is not counted, and before the stamps and
        // the file content are read for comparison.
        site.project.save();
        ScriptedAnswerer answers;
        const QString stampBefore = site.project.siteGlobalSettings()->synchroModification();
        SiteDataFile *printForm = site.project.element(QStringLiteral("market_print_form_php"));
        QVERIFY(printForm);
        const QString printFormBefore = printForm->synchroModification();
        // Counts the project's saves from here on: none after the cancelled opening, exactly one
        // after the accepted one.
        QSignalSpy saved(&site.project, &WebProject::sig_project_saved);
        // Cancelled: nothing happens.
        answers.push([](const ModalQuestion &question) {
            ModalAnswer answer;
            answer.code = qobject_cast<UIMarketOptions *>(question.dialog) ? int(QDialog::Rejected) : -1;
            return answer;
        });
        const QByteArray before = site.bytes();
        QVERIFY(!MarketSettingsOpener::openSettings(&site.project, nullptr));
        QCOMPARE(site.bytes(), before);
        QCOMPARE(site.project.siteGlobalSettings()->synchroModification(), stampBefore);
        QCOMPARE(saved.count(), 0);
        // Accepted with a new currency: written, record reloaded, marked, saved.
        answers.push([](const ModalQuestion &question) {
            auto *dialog = qobject_cast<UIMarketOptions *>(question.dialog);
            auto *currency = dialog->findChild<QComboBox *>(QStringLiteral("cbUsedCurrency"));
            currency->setCurrentIndex(currency->findData(QStringLiteral("CHF")));
            // The handler runs the real accept, so the file is written, and passes on the dialog's
            // own result. Had accepting been refused, the opener would get a rejected code and the
            // test would fail.
            dialog->accept();
            ModalAnswer answer;
            answer.code = dialog->result();
            return answer;
        });
        // Lets the clock move on a little, so a stamp taken from the time would differ from the
        // earlier one.
        QTest::qWait(5);
        QVERIFY(MarketSettingsOpener::openSettings(&site.project, nullptr));
        QCOMPARE(site.reread().storedCurrencyCode(), QStringLiteral("CHF"));
        // The shared record has to be reloaded too, or code using it would go on with EUR while
        // the file says CHF.
        QCOMPARE(MarketSettings::instance(&site.project)->storedCurrencyCode(), QStringLiteral("CHF"));
        QVERIFY(site.project.siteGlobalSettings()->synchroModification() != stampBefore);
        // The print form is marked as changed along with the site's global settings, although only
        // the currency was edited.
        QVERIFY(printForm->synchroModification() != printFormBefore);
        QCOMPARE(saved.count(), 1);
    }

    void helpOpensTheShopTopic()
    {
        Site site;
        ScriptedAnswerer answers;
        TopicRecorder help;
        Help::setService(&help);
        UIMarketOptions dialog(nullptr, &site.project);
        child<QDialogButtonBox>(&dialog, "dbbButtons")->button(QDialogButtonBox::Help)->click();
        // The recorder is a local object, so the service is cleared before it is destroyed, and
        // before a failing comparison could leave the function early.
        Help::setService(nullptr);
        QCOMPARE(help.topics, QStringList{"ebusiness"});
    }

    // Without a project the opener returns false and asks nothing, so a caller need not check for
    // a site first.
    void settingsButtonWithoutSiteDoesNothing()
    {
        ScriptedAnswerer answers;
        QVERIFY(!MarketSettingsOpener::openSettings(nullptr, nullptr));
        QVERIFY(answers.asked().isEmpty());
    }
};

int main(int argc, char **argv)
{
    return DialogTestHome::run<TestMarketOptions>(argc, argv);
}

#include "test_market_options.moc"
