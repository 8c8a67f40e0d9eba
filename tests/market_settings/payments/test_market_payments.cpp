// The payment options dialog, the two script editors and the payment form
// editor: the check of each method, what accepting stores, the help texts,
// the attached files list and the template reset.

#include "FileFixture.h"
#include "ScriptedAnswerer.h"
#include "core/installation/InstallationData.h"
#include "market_settings/MarketLinkEditing.h"
#include "market_settings/MarketScriptHelp.h"
#include "market_settings/UIMarketBankScriptEditor.h"
#include "market_settings/UIMarketPaymentFormEditor.h"
#include "market_settings/UIMarketPaymentFormScriptEditor.h"
#include "market_settings/UIMarketPaymentOptions.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/styled/StylizedButton.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sets just the type and the url. The help texts and the list checks below look at nothing else,
// so the url doubles as the file name.
HyperLink fileLink(const QString &name)
{
    HyperLink link;
    link.setType(HyperLink::FileLink);
    link.setUrl(name);
    return link;
}

// Carries its own line break, so the expected help texts can be built by plain concatenation.
const QString stars = QStringLiteral("*************************************\n");

// Ends both help texts or comes right before the form variables. The closing blank line belongs to
// it, because the comparisons are made on the whole text, character by character.
const QString commonVariables = QStringLiteral(
    "PHP VARIABLES:\n\n$pv_market_total_price;\n$pv_market_currency;\n$pv_market_id_order;\n\n"
    "$pv_market_lang;\n$pv_market_email_notification;\n$pv_market_email_buyer;\n\n");

// Expected in the bank script help only. The payment form help stops after the common variables.
const QString formVariables = QStringLiteral(
    "Following php variables match payment form information\n\n"
    "$pv_market_first_name;\n$pv_market_last_name;\n$pv_market_company;\n$pv_market_address1;\n"
    "$pv_market_address2;\n$pv_market_city;\n$pv_market_zip;\n$pv_market_state;\n$pv_market_country;\n"
    "$pv_market_fiscal_code;\n$pv_market_tva\n$pv_market_phone;\n$pv_market_fax;\n");

// Fills the address, the bank account and the Paypal address, so that a data row has to spoil only
// the value it is about.
MarketOptionsMap completeOptions()
{
    MarketOptionsMap options;
    options[MarketPaymentKeys::SellerAddress] = QStringLiteral("Shop\n1 Main Street");
    options[MarketPaymentKeys::BankAccount] = QStringLiteral("IBAN FR76");
    options[MarketPaymentKeys::PaypalEmail] = QStringLiteral("seller@example.com");
    return options;
}

} // namespace

// The tests drive the dialogs without a user. Answers are queued in a ScriptedAnswerer before the
// call that opens a modal window, and asked() then tells which questions came up and in what
// order. The link editor is replaced through MarketLinkEditing::setEditor, and templates are read
// from a temporary data root. Both of these are static settings, so a test that changes one puts
// it back before it ends.
class TestMarketPayments : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The attached files travel through the options maps as a
    // QVariant holding this list type.
    void initTestCase()
    {
        qRegisterMetaType<QList<HyperLink>>("QList<HyperLink>");
    }

    // The numbers in types are the payment methods: 0 is the cheque, 1 the wire, 2 Paypal and 3
    // the custom script. The column emptied is the key of the option to blank, or -1 to blank
    // none, and paypal replaces the address of the complete options in each row. An empty title
    // means that the check must pass without a question.
    void checkPaymentOptions_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("paypal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("cheque without address") << QList<int>{0} << 0 << "a@b.fr" << "Payment type..."
                                                 << "The seller address is invalid for 'Check' payment.";
        QTest::newRow("wire without bank details") << QList<int>{1} << 1 << "a@b.fr" << "Payment type..."
                                                    << "The bank account informations is invalid for 'Transfert' payment.";
        QTest::newRow("paypal without address") << QList<int>{2} << -1 << "" << "Payment type..."
                                                 << "The paypal email address can't be empty when using 'Paypal' payment.";
        QTest::newRow("paypal with a bad address") << QList<int>{2} << -1 << "seller.example.com" << "Paypal Email..."
                                                    << "The paypal email address is not valid.";
        // The address and the bank account are both blank here, see the second blanking in the
        // test. Going through 3, 1, 0, the custom method passes and the wire is reported before
        // the cheque is reached, so the order of the list decides and not the order of the
        // numbers.
        QTest::newRow("first failure in list order") << QList<int>{3, 1, 0} << 0 << "a@b.fr" << "Payment type..."
                                                      << "The bank account informations is invalid for 'Transfert' payment.";
        QTest::newRow("all complete") << QList<int>{0, 1, 2, 3} << -1 << "a@b.fr" << "" << "";
        // The address and the Paypal address are both blank, yet the check passes because neither
        // method is in the list.
        QTest::newRow("custom needs nothing") << QList<int>{3} << 0 << "" << "" << "";
        // With no method to look at there is nothing to fail, so an empty list passes even over
        // blank options.
        QTest::newRow("nothing accepted") << QList<int>{} << 0 << "" << "" << "";
    }
    void checkPaymentOptions()
    {
        QFETCH(QList<int>, types);
        QFETCH(int, emptied);
        QFETCH(QString, paypal);
        QFETCH(QString, title);
        QFETCH(QString, text);
        MarketOptionsMap options = completeOptions();
        options[MarketPaymentKeys::PaypalEmail] = paypal;
        // The value is used directly as a map key. The guard keeps -1 from adding a stray entry to
        // the options.
        if (emptied >= 0)
            options[emptied] = QString();
        // Gives the row with types 3, 1, 0 its second fault. The cheque row does not contain 1 and
        // keeps its bank account.
        if (emptied == 0 && types.contains(1))
            options[1] = QString();
        ScriptedAnswerer answers;
        // Queued ahead of the call, because a failing check opens its message and waits for an
        // answer. Rows that pass leave it unused.
        answers.pushCode(QDialogButtonBox::Ok);
        QCOMPARE(UIMarketPaymentOptions::checkPaymentOptions(options, types), title.isEmpty());
        // One question at most: the check stops at the first method that fails instead of listing
        // the others.
        QCOMPARE(answers.asked().size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(answers.asked().first().title, title);
            QCOMPARE(answers.asked().first().text, text);
        }
    }

    // A sample must never be taken for what the seller typed. Placeholder text is not part of
    // toPlainText(), so an untouched field still counts as empty when the dialog is accepted.
    void samplesArePlaceholdersOnly()
    {
        ScriptedAnswerer answers;
        MarketOptionsMap caller;
        UIMarketPaymentOptions dialog(QStringLiteral("Check"), 0, &caller, nullptr, nullptr);
        QCOMPARE(dialog.pages()->currentIndex(), 0);
        QVERIFY(dialog.sellerAddressEdit()->toPlainText().isEmpty());
        QCOMPARE(dialog.sellerAddressEdit()->placeholderText(), UIMarketPaymentOptions::checkSample());
        QCOMPARE(dialog.bankAccountEdit()->placeholderText(), UIMarketPaymentOptions::wireSample());
        answers.pushCode(QDialogButtonBox::Ok);
        dialog.accept();
        // A new QDialog already has the result Rejected, so this holds only if the refused
        // accept() did not reach the base class with Accepted.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(answers.asked().first().text, QStringLiteral("The seller address is invalid for 'Check' payment."));
        // The bank account is on another page than the one refused, and its sample must not leak
        // into the options either.
        QVERIFY(dialog.paymentOptions().value(MarketPaymentKeys::BankAccount).toString().isEmpty());
    }

    // The dialog opens on page 2, but accepting gathers the fields of the other pages too. Outer
    // white space is trimmed and inner line breaks stay: "  Shop\n1 Main Street\n\n" is stored as
    // "Shop\n1 Main Street".
    void acceptStoresEveryPageKeepingLines()
    {
        MarketOptionsMap caller;
        // Nothing in this test edits the script. It has to come out unchanged, which shows that
        // the dialog starts from the caller's values and not from an empty map.
        caller[MarketPaymentKeys::BankScript] = QStringLiteral("<?php ?>");
        UIMarketPaymentOptions dialog(QStringLiteral("Creditcard via Paypal"), 2, &caller, nullptr, nullptr);
        QCOMPARE(dialog.pages()->currentIndex(), 2);
        dialog.sellerAddressEdit()->setPlainText(QStringLiteral("  Shop\n1 Main Street\n\n"));
        dialog.bankAccountEdit()->setPlainText(QStringLiteral("BIC X\nIBAN Y"));
        dialog.paypalEdit()->setText(QStringLiteral("  seller@example.com "));
        dialog.nativeCartBox()->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const MarketOptionsMap stored = dialog.paymentOptions();
        QCOMPARE(stored.value(MarketPaymentKeys::SellerAddress).toString(), QStringLiteral("Shop\n1 Main Street"));
        QCOMPARE(stored.value(MarketPaymentKeys::BankAccount).toString(), QStringLiteral("BIC X\nIBAN Y"));
        QCOMPARE(stored.value(MarketPaymentKeys::PaypalEmail).toString(), QStringLiteral("seller@example.com"));
        QCOMPARE(stored.value(MarketPaymentKeys::NativePaypalCart).toBool(), true);
        QCOMPARE(stored.value(MarketPaymentKeys::BankScript).toString(), QStringLiteral("<?php ?>"));
        // The caller's map is never written.
        QVERIFY(!caller.contains(MarketPaymentKeys::SellerAddress));
    }

    // The field is not empty as typed, but trimming " \n\t " leaves nothing. The check must
    // therefore see the trimmed text, or blank bank details would be accepted.
    void whiteSpaceAddressIsRefusedOnItsPage()
    {
        ScriptedAnswerer answers;
        MarketOptionsMap caller;
        UIMarketPaymentOptions dialog(QStringLiteral("Transfert"), 1, &caller, nullptr, nullptr);
        dialog.bankAccountEdit()->setPlainText(QStringLiteral(" \n\t "));
        answers.pushCode(QDialogButtonBox::Ok);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.paymentOptions().value(MarketPaymentKeys::BankAccount).toString(), QString());
        QCOMPARE(answers.asked().size(), 1);
    }

    // Starts with f0 to f4, removes f1 and adds new.php, so the list ends as f0, f2, f3, f4,
    // new.php. Adding is possible below five files only, and removing needs a current row.
    void attachedFilesStopAtFive()
    {
        MarketOptionsMap caller;
        QList<HyperLink> links;
        for (int i = 0; i < 5; ++i)
            links.append(fileLink(QStringLiteral("f%1.php").arg(i)));
        // The dialog and the test must use exactly this list type. Asking a QVariant for a type it
        // cannot convert to gives an empty list and no error.
        caller[MarketPaymentKeys::BankScriptFiles] = QVariant::fromValue(links);
        UIMarketPaymentOptions dialog(QStringLiteral("Creditcard"), 3, &caller, nullptr, nullptr);
        QCOMPARE(dialog.linksList()->count(), 5);
        QVERIFY(!dialog.addLinkButton()->isEnabled());
        // The list is full, but no row is current yet, so there is nothing to remove.
        QVERIFY(!dialog.removeLinkButton()->isEnabled());
        dialog.linksList()->setCurrentRow(1);
        QVERIFY(dialog.removeLinkButton()->isEnabled());
        dialog.removeLinkButton()->click();
        QCOMPARE(dialog.linksList()->count(), 4);
        QVERIFY(dialog.addLinkButton()->isEnabled());

        // A new link is edited with file links only and goes to the end.
        int allowed = 0;
        // Stands in for the link editor window. It records the kinds of link it was asked to
        // allow, fills the link and returns true, which counts as OK and lets the link into the
        // list.
        MarketLinkEditing::setEditor([&allowed](QWidget *, HyperLink &link, int types) {
            allowed = types;
            link = fileLink(QStringLiteral("new.php"));
            return true;
        });
        dialog.addLinkButton()->click();
        // The lambda holds a reference to a local variable of this test, so it must not stay
        // installed after the test returns.
        MarketLinkEditing::setEditor(nullptr);
        QCOMPARE(allowed, 17);
        QCOMPARE(dialog.linksList()->count(), 5);
        // The added link becomes the current row: index 4 is the last of five.
        QCOMPARE(dialog.linksList()->currentRow(), 4);
        QVERIFY(!dialog.addLinkButton()->isEnabled());
        dialog.accept();
        const auto stored = dialog.paymentOptions().value(MarketPaymentKeys::BankScriptFiles).value<QList<HyperLink>>();
        QCOMPARE(stored.size(), 5);
        // The two ends are enough to show that the removal kept the first file in place and that
        // the new one was appended.
        QCOMPARE(stored.at(0).url(), QStringLiteral("f0.php"));
        QCOMPARE(stored.at(4).url(), QStringLiteral("new.php"));
    }

    // Without files the include block and its second row of stars are left out. With files, a link
    // without a name gives no line, so three links give two includes. Names are escaped for a PHP
    // string in double quotes: a"b\c.php is written as a\"b\\c.php.
    void bankHelpIsExact()
    {
        QCOMPARE(MarketScriptHelp::bankScriptHelp({}),
                 QStringLiteral("PAVOLINE PHP SCRIPT HELP\n") + stars + commonVariables + formVariables);
        QCOMPARE(MarketScriptHelp::bankScriptHelp({fileLink(QStringLiteral("pay.php")), HyperLink(),
                                                   fileLink(QStringLiteral("a\"b\\c.php"))}),
                 QStringLiteral("PAVOLINE PHP SCRIPT HELP\n") + stars
                     + QStringLiteral("You can include this file(s) in your payment script : \n\n"
                                      "include(\"tamsorel_files/pay.php\");\n"
                                      "include(\"tamsorel_files/a\\\"b\\\\c.php\");\n\n")
                     + stars + commonVariables + formVariables);
    }

    // The column line is what a single attached file adds to the form help. It is empty for a file
    // that is neither PHP nor an image.
    void formHelpLinesFollowTheSuffix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("php in capitals") << "X.PHP" << "include(\"tamsorel_files/X.PHP\");\n";
        // The suffix is compared without regard to case, but the name is written as it stands.
        QTest::newRow("png in capitals") << "a.PNG" << "<IMG SRC=\"tamsorel_files/a.PNG\" width='100px' height='100px'>\n";
        QTest::newRow("text file") << "notes.txt" << "";
        QTest::newRow("no suffix") << "README" << "";
    }
    void formHelpLinesFollowTheSuffix()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        // The second argument lists the suffixes that count as images, so the result does not
        // depend on the formats this machine can read.
        const QString help = MarketScriptHelp::paymentFormHelp({fileLink(file)}, {QStringLiteral("png")});
        // The heading appears even when the file adds no line. Only a list without files could do
        // without it, and that case is not covered here.
        QCOMPARE(help, QStringLiteral("PAVOLINE PHP SCRIPT HELP\n") + stars
                           + QStringLiteral("You can use this resource(s) in your form code : \n\n") + line
                           + QStringLiteral("\n") + stars + commonVariables);
    }

    // The link is added in the open dialog and never reaches the caller's map, which stays empty.
    // The help must still name it, so the script editor has to be given the list on screen.
    void editorsShowTheHelpOfTheListBeingEdited()
    {
        ScriptedAnswerer answers;
        MarketOptionsMap caller;
        UIMarketPaymentOptions dialog(QStringLiteral("Creditcard"), 3, &caller, nullptr, nullptr);
        MarketLinkEditing::setEditor([](QWidget *, HyperLink &link, int) {
            link = fileLink(QStringLiteral("gateway.php"));
            return true;
        });
        dialog.addLinkButton()->click();
        MarketLinkEditing::setEditor(nullptr);
        QString help;
        // Runs while the script editor is open, which is the only time its widgets can be read. If
        // another window turns up, the default answer is returned, help stays empty and the check
        // after the call fails.
        answers.push([&help](const ModalQuestion &question) {
            auto *editor = qobject_cast<UIMarketBankScriptEditor *>(question.dialog);
            ModalAnswer answer;
            if (!editor)
                return answer;
            help = editor->helpPane()->toPlainText();
            // A script of white space only is accepted by this editor, and the dialog must then
            // store it as no script at all.
            editor->scriptEdit()->setPlainText(QStringLiteral("  \n\t "));
            answer.code = QDialog::Accepted;
            return answer;
        });
        // The slot is found by its name at run time. Renaming it still compiles, but then no
        // editor opens and the help check fails.
        QMetaObject::invokeMethod(&dialog, "on_pbEditBankScript_clicked");
        QVERIFY(help.contains(QStringLiteral("include(\"tamsorel_files/gateway.php\");")));
        dialog.accept();
        QCOMPARE(dialog.paymentOptions().value(MarketPaymentKeys::BankScript).toString(), QString());
    }

    // Accepting is refused while there is no code, then allowed once the script editor has filled
    // it from the template. The result stays in paymentFormOptions() and the caller's map is left
    // empty.
    void paymentFormNeedsCode()
    {
        ScriptedAnswerer answers;
        QTemporaryDir root;
        // The reset looks for the template at this path below the data root, so the file must be
        // in place before the reset runs.
        FileFixture::writeFile(root.path() + "/resources_project/market_print_form/templates/market_global_form.html",
                               "<form>caf\xc3\xa9</form>");
        InstallationData::setDataRoot(root.path());
        MarketOptionsMap caller;
        UIMarketPaymentFormEditor editor(QStringLiteral("Edit payment form"), &caller, nullptr, nullptr);
        answers.pushCode(QDialogButtonBox::Ok);
        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(answers.asked().last().text, QStringLiteral("The script can't be empty."));

        // Reset an empty editor from the template (no question), then OK.
        answers.push([](const ModalQuestion &question) {
            auto *script = qobject_cast<UIMarketPaymentFormScriptEditor *>(question.dialog);
            ModalAnswer answer;
            if (!script)
                return answer;
            // Called on the editor while it is open. It holds no code at this point, so the reset
            // must not ask for a confirmation, which would need a further queued answer.
            script->onResetFormCode();
            answer.code = QDialog::Accepted;
            return answer;
        });
        QMetaObject::invokeMethod(&editor, "on_pbEditPaymentFormScript_clicked");
        // The two are the refusal above and the script editor itself. A confirmation of the reset
        // would have made three.
        QCOMPARE(answers.asked().size(), 2);
        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.paymentFormOptions().value(MarketPaymentFormKeys::Script).toString(),
                 QString::fromUtf8("<form>caf\xc3\xa9</form>"));
        QVERIFY(caller.isEmpty());
        // The root is a static setting and would otherwise go on naming a folder that is deleted
        // when this test returns.
        InstallationData::setDataRoot(QString());
    }

    // The reset asks only when there is code to lose. White space counts as an empty editor, so
    // the first row is replaced at once and its answer column is not used.
    void resetAsksOnlyOverCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("empty editor") << "  \n" << 0 << false << true;
        QTest::newRow("confirmed") << "<p>mine</p>" << int(ModalQuestion::Ok) << true << true;
        QTest::newRow("refused") << "<p>mine</p>" << int(ModalQuestion::Cancel) << true << false;
    }
    void resetAsksOnlyOverCode()
    {
        QFETCH(QString, code);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        QTemporaryDir root;
        FileFixture::writeFile(root.path() + "/resources_project/market_print_form/templates/market_global_form.html",
                               "<form/>");
        InstallationData::setDataRoot(root.path());
        ScriptedAnswerer answers;
        // Queued only for the rows that expect the question.
        if (asked)
            answers.pushCode(answer);
        UIMarketPaymentFormScriptEditor editor(code, {}, nullptr);
        editor.onResetFormCode();
        QCOMPARE(answers.asked().size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(answers.asked().first().text, QStringLiteral("Do you confirm reset form code ?"));
        // A refusal must give back the very text the editor was opened with.
        QCOMPARE(editor.script(), replaced ? QStringLiteral("<form/>") : code);
        InstallationData::setDataRoot(QString());
    }

    void templateDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
        // A lone 0xE9 is not valid UTF-8, so the reader has to fall back to Latin-1, where that
        // byte is the same accented letter as in the row above.
        QTest::newRow("latin-1") << QByteArray("caf\xe9") << QString::fromUtf8("caf\xc3\xa9");
        // The length is given because the literal would otherwise end at its zero byte: 3
        // characters, the zero and 3 more make 7. The reader must drop the zero and what follows.
        QTest::newRow("cut at a zero byte") << QByteArray("<a>\0<b>", 7) << QStringLiteral("<a>");
    }
    void templateDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        FileFixture::writeFile(dir.path() + "/t.html", bytes);
        // Starts as false so that the first read has to set it. The same variable is then used for
        // the missing file, where the read has to clear it again.
        bool ok = false;
        QCOMPARE(UIMarketPaymentFormScriptEditor::readTemplate(dir.path() + "/t.html", &ok), text);
        QVERIFY(ok);
        UIMarketPaymentFormScriptEditor::readTemplate(dir.path() + "/missing.html", &ok);
        QVERIFY(!ok);
    }
};

// Builds a full QApplication, which the dialogs need. The moc file is included below because the
// class is declared in this source file and not in a header.
QTEST_MAIN(TestMarketPayments)
#include "test_market_payments.moc"
