/*
 * Edits the details of one payment type in a dialog with a page per type, and checks that they are
 * filled in. buildForm() creates the widgets, then the constructor copies the caller's options
 * into m_options and fills every page from it, while only the page of the given type is shown.
 * accept() collects all pages back into m_options and closes the dialog only if
 * checkPaymentOptions() passes the visible one. The page index doubles as the payment type, so the
 * order in which pages are created has to agree with the type values.
 */
#include "market_settings/UIMarketPaymentOptions.h"

#include "core/modal/ModalSeam.h"
#include "market_settings/MarketAttachedFilesList.h"
#include "market_settings/UIMarketBankScriptEditor.h"
#include "model/link/HyperLink.h"
#include "widgets/lists/Validators.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Always returns false, so that a check can show its message and fail in a single return
// statement.
bool refusePayment(const QString &title, const QString &text, const QString &informative)
{
    StylizedMessageBox::showMessage(QApplication::activeWindow(), title, text, informative, QString(),
                                    QDialogButtonBox::Ok);
    return false;
}

// Pages are numbered in the order they are added, so the sequence of these calls in buildForm()
// decides which page a payment type opens.
QWidget *newPage(QStackedWidget *pages, const char *name)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    pages->addWidget(page);
    return page;
}

QLabel *sampleLabel(const QString &text, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: rgb(93,93,93)"));
    return label;
}

} // namespace

QString UIMarketPaymentOptions::checkSample()
{
    return QStringLiteral("FIRST_NAME NAME\nXX STREET\nApartment XX\nZIPCODE TOWN\nCOUNTRY");
}

QString UIMarketPaymentOptions::wireSample()
{
    return QStringLiteral("BIC: ZZZZZZZZ\nIBAN: ZZXX XXXX XXXX XXXX XXXX XXXX XXX");
}

UIMarketPaymentOptions::UIMarketPaymentOptions(const QString &title, int paymentType,
                                               const MarketOptionsMap *options, const MarketSettings *settings,
                                               QWidget *parent)
    : QDialog(parent)
    , m_callerOptions(options)
    , m_settings(settings)
{
    // Must come first: everything below works on widgets and on m_files, which buildForm()
    // creates.
    buildForm();
    setWindowTitle(title);
    // The labels were created empty in buildForm(). The same sample text also serves as the
    // placeholder, so both come from one function.
    m_checkSample->setText(checkSample());
    m_wireSample->setText(wireSample());
    // The samples show the expected form only: an empty field stays empty,
    // so the check refuses it instead of publishing a fake address or IBAN.
    m_pteSellerAddress->setPlaceholderText(checkSample());
    m_pteBankAccountInformations->setPlaceholderText(wireSample());
    m_sgbBankScript->addButton(m_sbAdd);
    m_sgbBankScript->addButton(m_sbRemove);
    m_sgbBankScript->addButton(m_sbEdit);
    fixDialogSize(this);

    // With a null pointer the options stay empty and the pages open blank. The copy is what gets
    // edited; accept() does not write to the caller's map.
    if (m_callerOptions)
        m_options = *m_callerOptions;
    // The type is used directly as page index. A value without a page is ignored by the stacked
    // widget, which then stays on the first page.
    m_swPages->setCurrentIndex(paymentType);
    // All pages are filled, including the hidden ones, because accept() reads them all back; a
    // page left blank here would wipe its stored value on OK. Keys that are missing give empty
    // text, an unchecked box and no files.
    m_pteSellerAddress->setPlainText(m_options.value(MarketPaymentKeys::SellerAddress).toString());
    m_pteBankAccountInformations->setPlainText(m_options.value(MarketPaymentKeys::BankAccount).toString());
    m_leEmailPaypalAccount->setText(m_options.value(MarketPaymentKeys::PaypalEmail).toString());
    m_cbNativeCart->setChecked(m_options.value(MarketPaymentKeys::NativePaypalCart).toBool());
    m_files->setLinks(m_options.value(MarketPaymentKeys::BankScriptFiles).value<QList<HyperLink>>());
}

void UIMarketPaymentOptions::buildForm()
{
    setObjectName(QStringLiteral("UIMarketPaymentOptions"));
    auto *column = new QVBoxLayout(this);
    m_swPages = new QStackedWidget(this);
    m_swPages->setObjectName(QStringLiteral("swPages"));
    column->addWidget(m_swPages);

    // Page 0, for check payments.
    QWidget *check = newPage(m_swPages, "wCheck");
    auto *checkLayout = new QVBoxLayout(check);
    auto *lSeller = new QLabel(tr("Seller Address (used for check payments)"), check);
    lSeller->setObjectName(QStringLiteral("lSellerAddress"));
    m_checkSample = sampleLabel(QString(), check, "label_check_sample");
    m_pteSellerAddress = new QPlainTextEdit(check);
    m_pteSellerAddress->setObjectName(QStringLiteral("pteSellerAddress"));
    checkLayout->addWidget(lSeller);
    checkLayout->addWidget(m_checkSample);
    checkLayout->addWidget(m_pteSellerAddress);

    // Page 1, for wire transfers. A page inserted before this one would shift the indexes that the
    // constructor and accept() use as types.
    QWidget *wire = newPage(m_swPages, "wTransfert");
    auto *wireLayout = new QVBoxLayout(wire);
    auto *lBank = new QLabel(tr("Your bank account information (used for wire transfert payment)"), wire);
    lBank->setObjectName(QStringLiteral("lBankAccountInformations"));
    m_wireSample = sampleLabel(QString(), wire, "label_wire_sample");
    m_pteBankAccountInformations = new QPlainTextEdit(wire);
    m_pteBankAccountInformations->setObjectName(QStringLiteral("pteBankAccountInformations"));
    wireLayout->addWidget(lBank);
    wireLayout->addWidget(m_wireSample);
    wireLayout->addWidget(m_pteBankAccountInformations);

    // Page 2, for Paypal. The field takes free text; the address is validated only when the dialog
    // is accepted.
    QWidget *paypal = newPage(m_swPages, "wPaypal");
    auto *paypalLayout = new QVBoxLayout(paypal);
    auto *lPaypal = new QLabel(tr("Paypal email account"), paypal);
    lPaypal->setObjectName(QStringLiteral("lEmailMarket"));
    m_leEmailPaypalAccount = new QLineEdit(paypal);
    m_leEmailPaypalAccount->setObjectName(QStringLiteral("leEmailPaypalAccount"));
    m_cbNativeCart = new QCheckBox(tr("Use native paypal cart"), paypal);
    m_cbNativeCart->setObjectName(QStringLiteral("cb_use_native_paypal_cart"));
    paypalLayout->addWidget(lPaypal);
    paypalLayout->addWidget(m_leEmailPaypalAccount);
    paypalLayout->addWidget(m_cbNativeCart);
    paypalLayout->addStretch();

    // Page 3, for the bank script: script button on the left, attached files on the right. The
    // script itself has no widget on this page, so it lives in m_options alone.
    QWidget *script = newPage(m_swPages, "wBankScript");
    auto *grid = new QGridLayout(script);
    auto *lScript = new QLabel(tr("You can define a custom bank script"), script);
    lScript->setObjectName(QStringLiteral("lBankScript"));
    m_pbEditBankScript = new QPushButton(tr("Edit the script"), script);
    m_pbEditBankScript->setObjectName(QStringLiteral("pbEditBankScript"));
    auto *lFiles = new QLabel(tr("You can add  php file to include in your bank scripts"), script);
    lFiles->setObjectName(QStringLiteral("label_3"));
    lScript->setWordWrap(true);
    lFiles->setWordWrap(true);
    m_sgbBankScript = new StylizedGroupButton(script, Qt::Horizontal);
    m_sgbBankScript->setObjectName(QStringLiteral("sgbBankScript"));
    m_sbAdd = new StylizedButton(script);
    m_sbAdd->setObjectName(QStringLiteral("sbAddBankScriptLink"));
    m_sbAdd->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_sbRemove = new StylizedButton(script);
    m_sbRemove->setObjectName(QStringLiteral("sbRemoveBankScriptLink"));
    m_sbRemove->setPicture(QStringLiteral(":/normal_mac_icones/minus.png"));
    m_sbEdit = new StylizedButton(script);
    m_sbEdit->setObjectName(QStringLiteral("sbEditBankScriptLink"));
    m_sbEdit->setPicture(QStringLiteral(":/normal_mac_icones/edit.png"));
    m_lwBankScriptLinks = new QListWidget(script);
    m_lwBankScriptLinks->setObjectName(QStringLiteral("lwBankScriptLinks"));
    grid->addWidget(lScript, 0, 0);
    grid->addWidget(m_pbEditBankScript, 1, 0, Qt::AlignTop);
    grid->addWidget(lFiles, 0, 1);
    grid->addWidget(m_sgbBankScript, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_lwBankScriptLinks, 2, 1);

    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    column->addWidget(m_dbbButtons);
    // OK runs the checks in this class's accept(), while Cancel closes without collecting the
    // fields.
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &UIMarketPaymentOptions::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Needs the list and its three buttons, so it comes after the script page; the constructor
    // then gives it the stored links.
    m_files = new MarketAttachedFilesList(m_lwBankScriptLinks, m_sbAdd, m_sbRemove, m_sbEdit, this);
    connect(m_pbEditBankScript, &QPushButton::clicked, this, &UIMarketPaymentOptions::on_pbEditBankScript_clicked);
    connect(m_sbAdd, &StylizedButton::clicked, this, &UIMarketPaymentOptions::on_sbAddBankScriptLink_clicked);
    connect(m_sbRemove, &StylizedButton::clicked, this, &UIMarketPaymentOptions::on_sbRemoveBankScriptLink_clicked);
    connect(m_sbEdit, &StylizedButton::clicked, this, &UIMarketPaymentOptions::on_sbEditBankScriptLink_clicked);
    resize(560, 360);
}

void UIMarketPaymentOptions::on_lwBankScriptLinks_itemSelectionChanged()
{
    // The file slots hold no logic of their own: m_files carries out the selection, add, remove
    // and edit steps on the list.
    m_files->selectionChanged();
}

void UIMarketPaymentOptions::on_sbAddBankScriptLink_clicked()
{
    m_files->add();
}

void UIMarketPaymentOptions::on_sbRemoveBankScriptLink_clicked()
{
    m_files->remove();
}

void UIMarketPaymentOptions::on_sbEditBankScriptLink_clicked()
{
    m_files->edit();
}

void UIMarketPaymentOptions::on_pbEditBankScript_clicked()
{
    // The help lists the files of the list as it is now, stored or not.
    UIMarketBankScriptEditor editor(m_options.value(MarketPaymentKeys::BankScript).toString(), m_files->links(),
                                    this);
    // The script reaches m_options right here, not in accept(), as no field on the page holds it.
    // Cancelling the editor keeps the former script.
    if (ModalSeam::exec(&editor, QStringLiteral("UIMarketBankScriptEditor")) == QDialog::Accepted)
        m_options[MarketPaymentKeys::BankScript] = editor.script().trimmed();
}

void UIMarketPaymentOptions::accept()
{
    // The address and bank details keep their lines: buyers read them as
    // written. Only the ends are trimmed.
    m_options[MarketPaymentKeys::SellerAddress] = m_pteSellerAddress->toPlainText().trimmed();
    m_options[MarketPaymentKeys::BankAccount] = m_pteBankAccountInformations->toPlainText().trimmed();
    // An address is a single line, so simplified() also folds blanks inside it: "  a  b " becomes
    // "a b". Only blanks at the ends vanish entirely; one left in the middle is for the validator
    // to judge.
    m_options[MarketPaymentKeys::PaypalEmail] = m_leEmailPaypalAccount->text().simplified();
    m_options[MarketPaymentKeys::NativePaypalCart] = m_cbNativeCart->isChecked();
    // Taken from m_files, which holds the links as edited since the dialog opened.
    m_options[MarketPaymentKeys::BankScriptFiles] = QVariant::fromValue(m_files->links());
    // Only the visible page is checked, so an empty field on another page does not block OK. On
    // refusal the dialog stays open; m_options already holds the new values and is filled again at
    // the next OK.
    if (checkPaymentOptions(m_options, {m_swPages->currentIndex()}))
        QDialog::accept();
}

// Checks the types in list order and stops at the first failure, so the user gets one message at a
// time. An empty list passes. Values are read from the given map and not from the widgets, which
// is why accept() stores the fields before it calls this.
bool UIMarketPaymentOptions::checkPaymentOptions(const MarketOptionsMap &options, const QList<int> &paymentTypes)
{
    const QString title = tr("Payment type...");
    for (int type : paymentTypes) {
        switch (type) {
        case MarketPaymentType::Check:
            // Tests for empty text without trimming; accept() has trimmed already, so an address
            // of blanks only arrives here as empty. A missing key counts as empty too.
            if (options.value(MarketPaymentKeys::SellerAddress).toString().isEmpty())
                return refusePayment(title, tr("The seller address is invalid for 'Check' payment."),
                                     tr("Please fill the seller address."));
            break;
        case MarketPaymentType::Wire:
            // Asks only that something was entered; the form of the bank details is not examined.
            if (options.value(MarketPaymentKeys::BankAccount).toString().isEmpty())
                return refusePayment(title,
                                     tr("The bank account informations is invalid for 'Transfert' payment."),
                                     tr("Please fill the bank account informations."));
            break;
        case MarketPaymentType::Paypal: {
            // A local copy, because validate() takes its text by non-const reference and may
            // change it.
            QString email = options.value(MarketPaymentKeys::PaypalEmail).toString();
            // Handled apart from the validator so that a missing address gets its own message,
            // different from that of a malformed one.
            if (email.isEmpty())
                return refusePayment(title,
                                     tr("The paypal email address can't be empty when using 'Paypal' payment."),
                                     tr("Please fill the paypal email address."));
            int position = 0;
            // Anything short of Acceptable is refused, which includes Intermediate, the state a
            // validator gives to input that is only the beginning of a valid value.
            if (emailValidator()->validate(email, position) != QValidator::Acceptable)
                return refusePayment(tr("Paypal Email..."), tr("The paypal email address is not valid."),
                                     tr("Please fill correctly the paypal email address."));
            break;
        }
        // Types without a required field pass, so the bank script page can be accepted with no
        // script.
        default:
            break;
        }
    }
    return true;
}

#include "moc_UIMarketPaymentOptions.cpp"
