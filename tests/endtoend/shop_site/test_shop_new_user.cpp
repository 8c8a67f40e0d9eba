// A new seller's road through the main window: a shop inserted through
// "&Insertion", products added on its sheet and filled in the product dialog
// (picture, price, an option whose value has a price of its own), the shop
// settings opened from the sheet (cheque with an address, the notification
// address, a copy to the buyer), the page saved and read back, the site
// built by the program, and an order placed in headless Chromium that
// reaches the stand-in sendmail. Pictures in tests/bin/shop-site-shots/.
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "ShopCheckout.h"
#include "TestTools.h"
#include "TestWaits.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "NewcomerDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketItemEditDlg.h"
#include "components/market/MarketListView.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "core/locale/Translators.h"
#include "core/web/PhpMailFunction.h"
#include "generation/build/SiteBuild.h"
#include "market_settings/MarketOptionsRegistration.h"
#include "market_settings/UIMarketOptions.h"
#include "market_settings/UIMarketPaymentOptions.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/market/MarketSettings.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Plays a seller's whole first session in one long test, from an empty page to a paid order's
// mails. Modal dialogs are answered by handlers queued in a ScriptedAnswerer, and each must be
// queued before the click that opens its dialog, because that click returns once the dialog is
// closed. ProductEntry carries what is typed for a product, and the same values are looked for
// again in the saved page, the browser and the mail. The stages build on each other: the page is
// saved before it is read back, and the site is built before its private settings are filled and
// PHP serves it.
struct ProductEntry
{
    QString title;
    double price = 0;
    QString code;
    QString picture;          // a picture of the site's images, or none
    QString option;           // an option's name, or none
    QStringList values;
    // An index into values, counted from 0; -1 leaves the values at the product's price, and
    // valuePrice is then not used.
    int pricedValue = -1;     // the value with a price of its own
    double valuePrice = 0;
};

// Fills the product dialog as a seller would, then presses OK.
ScriptedAnswerer::Handler fillProduct(const ProductEntry &p)
{
    // The entry is captured by copy because the handler runs later, when the product dialog opens,
    // and not during this call.
    return [p](const ModalQuestion &question) {
        ModalAnswer answer;
        auto *d = qobject_cast<MarketItemEditDlg *>(question.dialog);
        // A dialog of another type gets the default answer and is left unfilled.
        if (!d)
            return answer;
        // A new product may already have a title; with the text selected, the typed one replaces
        // it instead of being added to it.
        d->edit_title->selectAll();
        QTest::keyClicks(d->edit_title, p.title);
        d->edit_price->setValue(p.price);
        QTest::keyClicks(d->edit_code_product, p.code);
        if (!p.picture.isEmpty()) {
            // What the image chooser hands back; the dialog takes it once loaded.
            d->bt_image_0->setImagePath(p.picture, false);
            // The result of the wait is not looked at here: if the picture does not load in time,
            // the test fails later, when the saved product's picture is compared.
            QTest::qWaitFor([d, &p] { return d->workingItem().img.ref() == p.picture; }, PAVOLINE_TEST_WAIT_MS);
        }
        if (!p.option.isEmpty()) {
            d->tabWidget->setCurrentIndex(1);
            QTest::keyClicks(d->leOption[0], p.option);
            // Row v is renamed right after the click that adds it, so this relies on an empty list
            // at the start and one new row per click. For the mug, row 0 becomes Small and row 1
            // Large.
            for (int v = 0; v < p.values.size(); ++v) {
                d->addButtons[0]->click();
                d->lwOption[0]->item(v)->setText(p.values.at(v));
            }
            if (p.pricedValue >= 0) {
                // The custom price belongs to the current row, so the value is selected before the
                // box is ticked and the price entered.
                d->lwOption[0]->setCurrentRow(p.pricedValue);
                d->cbCustomPrice->setChecked(true);
                d->leCustomPrice->setValue(p.valuePrice);
                // setValue does not emit editingFinished, which comes when a user leaves the field
                // or presses Enter, so the dialog's slot is called by name to take over the price.
                QMetaObject::invokeMethod(d, "on_leCustomPrice_editingFinished");
            }
        }
        d->buttonBox->button(QDialogButtonBox::Ok)->click();
        // Read after the click on OK, so the answer tells how the dialog really closed; a dialog
        // that refused to close would not report acceptance.
        answer.code = d->result();
        return answer;
    };
}

} // namespace

// A single test function holds the whole session, since each stage needs what the one before it
// left in the window or on the disk.
class TestShopNewUser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertFillSaveBuildAndOrder();

private:
    // The program's data folder for this test, so that the settings and sites of the user running
    // it are left alone.
    QTemporaryDir m_data;
    // Holds the sendmail script and the mail file it writes, apart from the program's data.
    QTemporaryDir m_work;
};

void TestShopNewUser::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Comes before the installations and the main window, so that what they read or write goes to
    // the temporary folder.
    ApplicationSettings::setCustomDataFolder(m_data.path());
    CanvasPageViewArea::install();
    installSiteBuild();
    // What the program installs at start-up for the pickers and the shop.
    ResourcesManagerDialog::registerServices();
    MarketOptionsRegistration::install();
    // English is fixed here because later checks compare English words whatever the machine's
    // language is.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

void TestShopNewUser::cleanupTestCase()
{
    // Drops the dialogs that the test installed, so they do not outlive it in the program-wide
    // setting.
    ShellDialogs::install(nullptr);
}

void TestShopNewUser::insertFillSaveBuildAndOrder()
{
    // Installed before the window exists, so that questions asked while it starts already reach
    // these answers.
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("seller")));
    // Declared before the window and therefore destroyed after it, which keeps the handlers
    // available as long as the window can open a dialog.
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1280, 860);
    window.show();
    // Nothing here opens a site directly: the window's start does it while the event loop runs, so
    // the test waits for both a site and a current page.
    QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(), PAVOLINE_TEST_WAIT_MS);
    WebProject *project = window.project();
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTmsrlScene *scene = area->canvas()->pageScene();

    // The shop from the menu, placed and sized.
    QAction *insert = nullptr;
    // The action is found by the class name in its data, not by its label, so a change of wording
    // or language does not matter.
    for (QAction *a : window.form().menuInsertion->actions()) {
        if (a->data().toString() == QLatin1String("TmsrlDataMarketPlace"))
            insert = a;
    }
    QVERIFY(insert);
    QVERIFY2(!insert->text().startsWith('*'), qPrintable(insert->text()));
    insert->trigger();
    // Inserting leaves the new component selected. With nothing selected, value(0) is null and the
    // next check stops the test.
    WysiwygComponent *item = scene->selectedComponents().value(0);
    QVERIFY(item);
    QCOMPARE(item->componentData()->className(), QStringLiteral("TmsrlDataMarketPlace"));
    WysiwygGeometry geometry = item->geometry();
    geometry.pos = QPoint(20, 20);
    geometry.size = QSize(600, 360);
    scene->pushResize(item, geometry, true);

    // Its product list, two rows.
    InspectorMarketPlace_general *sheet = nullptr;
    // The window can hold several sheets of this type; the one with a working copy is the one
    // editing the inserted shop. It is looked for repeatedly because the sheet may appear only
    // after some events have run.
    const auto findSheet = [&window, &sheet] {
        for (InspectorMarketPlace_general *s : window.findChildren<InspectorMarketPlace_general *>()) {
            if (s->workingCopy())
                sheet = s;
        }
        return sheet != nullptr;
    };
    QTRY_VERIFY(findSheet());
    MarketListView *list = sheet->listView();
    // This loop and the next bring the list to two rows whatever number a new shop starts with:
    // from three, one is removed; from none, two are added. The selection is cleared first so that
    // the button removes just the last row.
    while (list->topLevelItemCount() > 2) {
        list->clearSelection();
        list->topLevelItem(list->topLevelItemCount() - 1)->setSelected(true);
        sheet->removeButton()->click();
    }
    while (list->topLevelItemCount() < 2)
        sheet->addButton()->click();

    // A picture in the site's images, as the resource library imports it.
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(40, 110, 200));
    // The file name must equal the mug's picture below and the file must exist before the product
    // dialog opens, since the dialog loads the picture by that name.
    QVERIFY(picture.save(project->context().imagesFolder() + QStringLiteral("mug.jpg")));

    // The 1 marks the second value, Large, which costs 15 instead of 12.5. The poster has neither
    // picture nor option, so it covers the plain case.
    ProductEntry mug{QStringLiteral("Blue mug"), 12.5, QStringLiteral("MUG-1"), QStringLiteral("mug.jpg"),
                     QStringLiteral("Size"), {QStringLiteral("Small"), QStringLiteral("Large")}, 1, 15};
    ProductEntry poster{QStringLiteral("Harbour poster"), 7.25, QStringLiteral("POS-2"), QString(), QString(), {}, -1, 0};
    int row = 0;
    for (const ProductEntry &p : {mug, poster}) {
        list->clearSelection();
        list->topLevelItem(row)->setSelected(true);
        answers.push(fillProduct(p));
        sheet->propertiesButton()->click();
        ++row;
    }
    // Nothing left in the queue shows that both product dialogs opened and were answered.
    QCOMPARE(answers.pending(), 0);
    // The list shows each price as the shop writes it, in the currency's
    // decimals, as the product's window does.
    for (const auto &[index, price] : {std::pair{0, "12.50 "}, std::pair{1, "7.25 "}}) {
        const QString shown = list->topLevelItem(index)->text(1);
        // The space after the amount is part of the check: "12.500 " would not start with "12.50
        // ".
        QVERIFY2(shown.startsWith(QLatin1String(price)), qPrintable(shown));
    }

    // The shop settings from the sheet: cheques sent to the seller's
    // address, orders mailed to the seller with a copy to the buyer.
    answers.push([](const ModalQuestion &question) {
        ModalAnswer answer;
        auto *dialog = qobject_cast<UIMarketOptions *>(question.dialog);
        if (!dialog)
            return answer;
        auto *currency = dialog->findChild<QComboBox *>(QStringLiteral("cbUsedCurrency"));
        currency->setCurrentIndex(currency->findData(QStringLiteral("EUR")));
        auto *payments = dialog->findChild<QListWidget *>(QStringLiteral("lwAcceptedPayment"));
        for (int r = 0; r < payments->count(); ++r) {
            QListWidgetItem *entry = payments->item(r);
            if (entry->data(Qt::UserRole).toString() == QLatin1String("check")) {
                // Activating the entry opens the payment's own dialog while this handler is still
                // running. The handler queued second answers it, so the order of the two pushes
                // matters.
                QMetaObject::invokeMethod(dialog, "on_lwAcceptedPayment_itemActivated", Q_ARG(QListWidgetItem *, entry));
                // Just the cheque entry is ticked. The check of the saved settings expects it
                // alone, so a new shop must start with no other payment accepted.
                entry->setCheckState(Qt::Checked);
            }
        }
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("leEmailMarketNotification")),
                         QStringLiteral("shop@example.com"));
        dialog->findChild<QCheckBox *>(QStringLiteral("cbCopyToBuyer"))->setChecked(true);
        dialog->accept();
        answer.code = dialog->result();
        return answer;
    });
    answers.push([](const ModalQuestion &question) {
        ModalAnswer answer;
        auto *options = qobject_cast<UIMarketPaymentOptions *>(question.dialog);
        if (!options)
            return answer;
        // The first line of this address is looked for again on the printed order page, where the
        // buyer reads where to send the cheque.
        options->sellerAddressEdit()->setPlainText(QStringLiteral("Harbour Shop\n1 Quay street"));
        options->accept();
        answer.code = QDialog::Accepted;
        return answer;
    });
    sheet->settingsButton()->click();
    QCOMPARE(answers.pending(), 0);

    // Lets the event loop run for 0.8 seconds so that pending repaints are done before the
    // window's picture is taken.
    QTest::qWait(800);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop-site-shots");
    QDir().mkpath(shots);
    window.grab().save(shots + QStringLiteral("/new-seller-window.png"));

    window.form().actionSave_page->trigger();
    // Save writes the page's file in the background; what follows reads it.
    window.project()->waitForPageWrites();
    QVERIFY(!window.form().actionSave_page->isEnabled());
    QCOMPARE(answers.unanswered(), 0);

    // Read back: the products, their texts, picture, option and its price;
    // the settings from the site's file.
    std::unique_ptr<WebPageData> saved = project->readPage(project->currentPageId());
    QVERIFY(saved);
    const TmsrlDataMarketPlace *shop = nullptr;
    for (const TmsrlDataGeneric *data : saved->components()) {
        if (const auto *s = dynamic_cast<const TmsrlDataMarketPlace *>(data))
            shop = s;
    }
    QVERIFY(shop);
    QCOMPARE(shop->market_items.count(), 2);
    const TmsrlDataMarketPlaceItem first = shop->itemAt(0);
    QCOMPARE(first.price, 12.5);
    QCOMPARE(first.img.ref(), QStringLiteral("mug.jpg"));
    QCOMPARE(first.code_product, QStringLiteral("MUG-1"));
    QCOMPARE(first.nb_option_0_vals, 2);
    // The leading 1 is the row of Large in the first option and 15 is its price; the other two
    // places are -1 because the mug has one option.
    QCOMPARE(first.option_custom_prices, QStringList{QStringLiteral("1/-1/-1=15")});
    QCOMPARE(shop->itemAt(1).price, 7.25);
    const QString language = project->languages().languageCodes().value(0);
    const TmsrlLanguageDataMarketPlace *texts = shop->findLanguageData(language);
    QVERIFY(texts);
    QCOMPARE(texts->itemTextsAt(0).title, QStringLiteral("Blue mug"));
    QCOMPARE(texts->itemTextsAt(0).options_0, (QStringList{QStringLiteral("Small"), QStringLiteral("Large")}));
    QCOMPARE(texts->itemTextsAt(1).title, QStringLiteral("Harbour poster"));
    // A fresh object loaded from the file, not the project's own settings in memory, proves that
    // the dialog's choices reached the disk.
    MarketSettings reread;
    QVERIFY(reread.loadFile(MarketSettings::filePath(project), MarketSettings::rootName()));
    QCOMPARE(reread.listTypePayment, QStringList{QStringLiteral("check")});
    QCOMPARE(reread.emailMarketNotification, QStringLiteral("shop@example.com"));
    QVERIFY(reread.sendCopyEmailToBuyer);

    // Built as the publisher builds it.
    const QString output = project->context().folder() + QStringLiteral("$preview/");
    QDir().mkpath(output);
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(project->modificationId());
    GenerationTarget target;
    target.project = project;
    target.outputFolder = output;
    // The folder is the preview one, but the build is the published kind, which the order script
    // needs to be tested as a visitor meets it.
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    // The generation keeps a pointer to the state, which is declared before it and so outlives it.
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());
    QFile privateFile(output + project->webLibraries()->privateFolderName() + QStringLiteral("/connexion.inc.php"));
    QVERIFY(privateFile.open(QIODevice::ReadOnly));
    RuntimeSite::PrivateSettings privateSettings;
    privateSettings.mailFunction = phpMailFunctionText(QString(), false);
    // Filled in after the build, which writes this file; building again would need the filling
    // again.
    const QByteArray filled = RuntimeSite::fillPrivateSettings(privateFile.readAll(), privateSettings);
    privateFile.close();
    // The file was closed before because an open QFile cannot be opened again. Truncating matters
    // when the filled text is shorter than the old one, whose end would otherwise remain.
    QVERIFY(privateFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    privateFile.write(filled);
    privateFile.close();

    // Checked this late because the window, the saving and the build above need none of these
    // tools.
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    const QString mailFile = m_work.filePath(QStringLiteral("mail.txt"));
    QFile stub(m_work.filePath(QStringLiteral("sendmail")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // Collects the mails for the seller and the buyer in one file, each followed by byte 036.
    stub.write("#!/bin/sh\n{ cat; printf '\\n\\036'; } >> '" + mailFile.toUtf8() + "'\n");
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RuntimeSite::PhpServer server(output, {"-d", "sendmail_path=" + stub.fileName()});
    QVERIFY(server.isRunning());

    const WebPageData *page = project->page(project->currentPageId(), true);
    QVERIFY(page);
    // Steps 0 to 4 are written here and appendCheckout adds 5 to 10, so the page text is step 11
    // and the screenshot step 12. The checks below use these numbers and must follow if the
    // checkout gains or loses a step.
    QJsonArray steps{QJsonObject{{"goto", server.url(page->htmlFileName(language))}},
         QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===2"}, {"timeout", 5000}},
         QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
         // The product view opens once the click's handlers have run, and its
         // buttons stay in place once its pictures have come.
         QJsonObject{{"eval", "new Promise(function(done){(function wait(){var s=document.querySelector('.pv-market-option');"
                              "if(!s||!" + ShopCheckout::productViewSettled() + ")return setTimeout(wait,20);"
                              "s.value='1';s.dispatchEvent(new Event('change'));"
                              "done(document.querySelector('.pv-market-view-price').textContent);})();})"}},
         QJsonObject{{"click", ".pv-market-add"}}};
    ShopCheckout::appendCheckout(steps, ShopCheckout::fillOrderForm(QStringLiteral("check"), QStringLiteral("FR")));
    steps.append(QJsonObject{{"eval", "document.body.innerText"}});
    steps.append(QJsonObject{{"screenshot", shots + QStringLiteral("/new-seller-print-page.png")}});
    const BrowserRun::Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // 15.00 is the price of Large; 12.50 here would mean that choosing the option did not change
    // the price shown.
    QVERIFY2(run.value(3).toString().contains("15.00"), qPrintable(run.value(3).toString()));
    // Step 10 ends the checkout. On failure the message adds the page's text and the server's log,
    // since the cause may lie on either side.
    QVERIFY2(run.ok(10), qPrintable(run.error(10) + '\n' + run.value(11).toString() + '\n' + server.log()));
    const QString printed = run.value(11).toString();
    QVERIFY2(printed.contains("Harbour Shop") && printed.contains("15.00"), qPrintable(printed));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));

    QFile mail(mailFile);
    // The file exists only if PHP ran the script, so a failure to open it means no mail was sent
    // and the server's log is shown.
    QVERIFY2(mail.open(QIODevice::ReadOnly), qPrintable(server.log()));
    const QString sent = QString::fromUtf8(mail.readAll());
    QVERIFY2(sent.contains("To: shop@example.com") && sent.contains("To: ann@example.net"), qPrintable(sent));
    // The order line joins quantity, title, option with value and product code. One large mug
    // makes a total of 15.00, so the new shop's settings add no tax or shipping.
    QVERIFY2(sent.contains("1 x Blue mug (Size: Large) [MUG-1]") && sent.contains("Total: 15.00"), qPrintable(sent));
}

// Returns QtTest's result, zero when no check failed, for the caller to pass on.
int runShopNewUser(int argc, char **argv)
{
    TestShopNewUser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shop_new_user.moc"
