/*
 * Runs the shop options dialog on a private copy of the settings. Loading fills m_settings, the
 * init steps rebuild the lists, and the refresh steps put the stored values into the widgets.
 * Payment options, promotional codes and payment form options wait in members of their own, which
 * the sub-dialogs replace when accepted. Saving checks the input first, then gathers widgets and
 * members into m_settings and writes that to the site's file or to the defaults file. The link to
 * the conditions of sale is the exception: it goes into m_settings as soon as it is edited.
 */
#include "market_settings/UIMarketOptions.h"

#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "market_settings/MarketLinkEditing.h"
#include "market_settings/ProgressiveValuesEditor.h"
#include "market_settings/UIMarketPaymentFormEditor.h"
#include "market_settings/UIMarketPaymentOptions.h"
#include "market_settings/UIPromotionalCodesOptions.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/help/HelpService.h"
#include "widgets/help/HelpTopics.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/lists/Validators.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// One payment method: text is the untranslated label, code is what the settings store and what the
// list item carries under Qt::UserRole.
struct PaymentEntry
{
    const char *text;
    const char *code;
};

// The position in this table is the numeric type given to the payment dialogs, so "paypal" is type
// 2; reordering the rows changes those types. QT_TRANSLATE_NOOP only marks the labels, and
// initGeneral() translates them when it builds the list.
const PaymentEntry paymentEntries[] = {
    {QT_TRANSLATE_NOOP("UIMarketOptions", "Check"), "check"},
    {QT_TRANSLATE_NOOP("UIMarketOptions", "Transfert"), "wire"},
    {QT_TRANSLATE_NOOP("UIMarketOptions", "Creditcard via Paypal"), "paypal"},
    {QT_TRANSLATE_NOOP("UIMarketOptions", "Creditcard"), "custom"},
};

// Turns a code into its table index, for example "custom" into 3, or -1 for an unknown code.
// Callers treat -1 differently: saveSettings() skips the method, the edit handler falls back to
// type 0.
int paymentTypeOf(const QString &code)
{
    // The bound must match the number of rows in paymentEntries.
    for (int i = 0; i < 4; ++i) {
        if (code == QLatin1String(paymentEntries[i].code))
            return i;
    }
    return -1;
}

// Collects the used slots of a fixed array of attachedFileSlots links. Gaps close up: with only
// slots 0 and 2 in use the list has two entries, which storeLinks() later puts into slots 0 and 1.
QList<HyperLink> definedLinks(const HyperLink *slotLinks)
{
    QList<HyperLink> links;
    for (int i = 0; i < MarketSettings::attachedFileSlots; ++i) {
        if (slotLinks[i].isDefined())
            links.append(slotLinks[i]);
    }
    return links;
}

// Writes a list back into the fixed slots. Slots past the end of the list are cleared, so that
// removed attachments do not linger; links beyond attachedFileSlots are dropped.
void storeLinks(const QList<HyperLink> &links, HyperLink *slotLinks)
{
    for (int i = 0; i < MarketSettings::attachedFileSlots; ++i) {
        if (i < links.size() && links.at(i).isDefined())
            slotLinks[i] = links.at(i);
        else
            slotLinks[i].clear();
    }
}

} // namespace

// The order matters: the site is lent first, the widgets are built before they are configured and
// connected, the currencies are filled in before the settings are loaded, and loading comes last
// because it selects entries in those lists.
UIMarketOptions::UIMarketOptions(QWidget *parent, WebProject *site)
    : QDialog(parent)
    , m_language(currentLanguage())
{
    // loadSettings() and writeFile() find the site again through WidgetSite::of(this).
    WidgetSite::lend(this, site);
    buildForm();
    connectForm();
    fixDialogSize(this);

    // Starting from the editor's present options keeps the fields not set here, such as the units.
    ProgressiveValuesOptions price = m_pveShippingPrice->options();
    price.defaultToolTips = false;
    price.addToolTip = tr("Add a new shipping price");
    price.editToolTip = tr("Edit selected element");
    price.removeToolTip = tr("Remove selected element");
    price.dialogTitle.clear();
    price.standardLabels = true;
    price.thresholdLabel = tr("price");
    price.thresholdDecimals = 2;
    m_pveShippingPrice->setOptions(price);
    // A copy of the price options, so only the tool tip for adding and the threshold label differ
    // at this point.
    ProgressiveValuesOptions weight = price;
    weight.addToolTip = tr("Add a new shipping weight");
    weight.thresholdLabel = tr("weight");
    m_pveShippingWeight->setOptions(weight);

    connect(m_bgShipping, &QButtonGroup::idClicked, this, &UIMarketOptions::bgGroupShipping_buttonClicked);
    connect(m_lwTVACountries, &QListWidget::itemDoubleClicked, this, [this] { on_pbEditTVA_clicked(); });
    connect(m_lwShippingCountries, &QListWidget::itemDoubleClicked, this, [this] { on_pbEditShipping_clicked(); });
    // currentIndexChanged also fires for changes made by code, so these refreshes already run
    // while fillCurrencies() fills the box, before any settings are loaded. They have to cope with
    // that state.
    connect(m_cbUsedCurrency, &QComboBox::currentIndexChanged, this, [this] {
        refreshShipping();
        refreshShippingPrice();
        refreshShippingWeight();
    });
    // The price steps are left out, as they do not depend on the unit of weight.
    connect(m_cbWeightType, &QComboBox::currentIndexChanged, this, [this] {
        refreshShipping();
        refreshShippingWeight();
    });
    // Fires for check marks set by code too, so refreshGeneral() passes through here for each
    // method it ticks.
    connect(m_lwAcceptedPayment, &QListWidget::itemChanged, this, &UIMarketOptions::onTypePaymentChanged);

    fillCurrencies();
    // activated fires only for a choice by the user. Changes by code do not reach this handler,
    // which is why refreshGeneral() updates the PayPal warning itself.
    connect(m_cbUsedCurrency, &QComboBox::activated, this, &UIMarketOptions::onCurrencyChange);

    // Qt::WidgetShortcut limits the key to the list that has the focus; otherwise the same key on
    // two lists would be ambiguous.
    installDeleteShortcuts(m_lwPCPriority, this, [this] { onPCPriorityRemove(); }, nullptr, Qt::WidgetShortcut);
    installDeleteShortcuts(m_lwPCPreferred, this, [this] { onPCPreferredRemove(); }, nullptr, Qt::WidgetShortcut);

    // Nothing can be loaded until defaults have been saved once; on_pbSaveDefault_clicked()
    // enables the button later.
    m_pbLoadDefault->setEnabled(QFileInfo::exists(defaultsFilePath()));
    loadSettings(QString());
}

UIMarketOptions::~UIMarketOptions() = default;

// The two parts are joined without adding a separator, so one of them has to bring it.
QString UIMarketOptions::defaultsFilePath()
{
    return ApplicationSettings::dataFolder() + MarketSettings::fileName();
}

void UIMarketOptions::fillCurrencies()
{
    const QStringList translated = {QStringLiteral("AUD"), QStringLiteral("CAD"), QStringLiteral("GBP"),
                                    QStringLiteral("JPY"), QStringLiteral("USD"), QStringLiteral("CHF")};
    m_currencyNames.insert(QStringLiteral("AUD"), tr("Australian Dollar"));
    m_currencyNames.insert(QStringLiteral("CAD"), tr("Canadian Dollar"));
    m_currencyNames.insert(QStringLiteral("EUR"), tr("Euro"));
    m_currencyNames.insert(QStringLiteral("GBP"), tr("Pound Sterling"));
    m_currencyNames.insert(QStringLiteral("JPY"), tr("Japan Yen"));
    m_currencyNames.insert(QStringLiteral("USD"), tr("US Dollar"));
    m_currencyNames.insert(QStringLiteral("CHF"), tr("Franc Suisse"));
    m_currencyNames.insert(QStringLiteral("BRL"), tr("Reais $"));
    m_currencyNames.insert(QStringLiteral("XPF"), tr("Franc Pacifique"));
    m_currencyNames.insert(QStringLiteral("DZD"), tr("Dinar algerien"));
    m_currencyNames.insert(QStringLiteral("TND"), tr("Dinar tunisien"));
    // PayPal currencies without a name in the table above are listed under their code, so that
    // they can still be chosen.
    for (const QString &code : MarketSettings::paypalCurrencies()) {
        if (!m_currencyNames.contains(code))
            m_currencyNames.insert(code, code);
    }
    QList<std::pair<QString, QString>> entries; // (name, code), in code order
    for (auto it = m_currencyNames.cbegin(); it != m_currencyNames.cend(); ++it)
        entries.append({it.value(), it.key()});
    // Sorts by the rules of the interface language, so that accented names land where its readers
    // expect them.
    QCollator collator{QLocale(m_language)};
    // The stable sort keeps names that compare equal in code order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
    m_cbUsedCurrency->clear();
    // The code travels as item data; selecting and saving use it, not the translated name.
    for (const auto &entry : std::as_const(entries))
        m_cbUsedCurrency->addItem(entry.first, entry.second);
}

// ---- Loading ------------------------------------------------------------------

bool UIMarketOptions::loadSettings(const QString &path)
{
    // An empty path stands for the open site, any other path for a settings file such as the
    // personal defaults.
    if (!path.isEmpty()) {
        // Merged into the copy: fields the file lacks keep their values.
        if (!m_settings.loadFile(path, MarketSettings::rootName())) {
            StylizedMessageBox::showMessage(this, tr("No default options..."),
                                            tr("It seem you never save some default options."),
                                            tr("You need at least call one time 'Save as default' button to be "
                                               "able to use this feature."),
                                            QString(), QDialogButtonBox::Ok);
            // Leaves before the init and refresh steps, so the widgets keep what the user has
            // entered.
            return false;
        }
    } else {
        // Without a site m_settings stays as it is, which on the first call means its default
        // values.
        WebProject *project = WidgetSite::of(this);
        if (project) {
            MarketSettings::load(project);
            // Copied by value: edits stay in this dialog, and the shared record changes only when
            // writeFile() reloads it.
            m_settings = *MarketSettings::instance(project);
        }
    }
    // Init has to come before refresh: it empties the lists and creates unticked items, which
    // would wipe out values already shown.
    initGlobal();
    refreshGlobal();
    return true;
}

void UIMarketOptions::initGlobal()
{
    initGeneral();
    initTVA();
    initShipping();
    initShippingPrice();
    initShippingWeight();
    initPCAll();
    initForm();
}

void UIMarketOptions::refreshGlobal()
{
    refreshGeneral();
    refreshTVA();
    refreshShipping();
    refreshShippingPrice();
    refreshShippingWeight();
    refreshPCAll();
    refreshPCPriority();
    refreshPCPreferred();
    refreshForm();
    refreshExtra();
    // Has to come last, because refresh steps can switch buttons on; refreshGeneral(), for one,
    // ends in the selection handler of the payment list.
    disableSelectionButtons();
}

void UIMarketOptions::disableSelectionButtons()
{
    // The buttons are of different classes, and a braced list in a range-based for needs one
    // common element type, hence the casts.
    for (QWidget *widget : {static_cast<QWidget *>(m_paymentEdit), static_cast<QWidget *>(m_paymentUp),
                            static_cast<QWidget *>(m_paymentDown), static_cast<QWidget *>(m_pbEditTVA),
                            static_cast<QWidget *>(m_pbEditShipping), static_cast<QWidget *>(m_pbDefaultCountry),
                            static_cast<QWidget *>(m_priorityAdd), static_cast<QWidget *>(m_priorityRemove),
                            static_cast<QWidget *>(m_priorityUp), static_cast<QWidget *>(m_priorityDown),
                            static_cast<QWidget *>(m_preferredAdd), static_cast<QWidget *>(m_preferredRemove),
                            static_cast<QWidget *>(m_formAdd), static_cast<QWidget *>(m_formRemove)})
        widget->setEnabled(false);
}

void UIMarketOptions::initGeneral()
{
    m_cbWeightType->clear();
    // The item data, 0 or 1, is the stored weightType, found again with findData().
    m_cbWeightType->addItem(tr("Kilogram"), 0);
    m_cbWeightType->addItem(tr("Pound"), 1);
    m_lSaleConditionLinkInfos->clear();
    m_lwAcceptedPayment->clear();
    for (const PaymentEntry &entry : paymentEntries) {
        // Created without a parent; addItem() hands the item to the list, which deletes it on the
        // next clear().
        auto *item = new QListWidgetItem(tr(entry.text));
        item->setData(Qt::UserRole, QString::fromLatin1(entry.code));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_lwAcceptedPayment->addItem(item);
    }
}

void UIMarketOptions::refreshGeneral()
{
    // Rebuilt from m_settings on each load, so payment edits not yet saved are lost when the
    // defaults are loaded.
    m_paymentOptions.clear();
    m_paymentOptions[MarketPaymentKeys::SellerAddress] = m_settings.sellerAddress;
    m_paymentOptions[MarketPaymentKeys::BankAccount] = m_settings.bankAccountInformations;
    m_paymentOptions[MarketPaymentKeys::PaypalEmail] = m_settings.emailPaypalAccount;
    m_paymentOptions[MarketPaymentKeys::NativePaypalCart] = m_settings.useNativePaypalCart;
    m_paymentOptions[MarketPaymentKeys::BankScript] = m_settings.bankScript;
    m_paymentOptions[MarketPaymentKeys::BankScriptFiles] =
        QVariant::fromValue(definedLinks(m_settings.bankScriptAttachedFiles));

    m_leEmailMarketNotification->setText(m_settings.emailMarketNotification);
    m_cbCopyToBuyer->setChecked(m_settings.sendCopyEmailToBuyer);

    const QString currency = m_settings.currencyCode();
    // An unknown or empty code gives index -1 and so no selection; saving in that state stores an
    // empty currency code.
    m_cbUsedCurrency->setCurrentIndex(m_cbUsedCurrency->findData(currency, Qt::UserRole, Qt::MatchExactly
                                                                                           | Qt::MatchCaseSensitive));
    m_cbWeightType->setCurrentIndex(m_cbWeightType->findData(m_settings.weightType));

    const QStringList stored = m_settings.listTypePayment;
    // Ticks the stored methods and moves them to their stored places. With {"paypal", "check"} and
    // the table order, PayPal moves from row 2 to row 0, which pushes Check to row 1, where it
    // belongs already; Transfer and Creditcard follow unticked.
    for (const QString &code : stored) {
        int row = -1;
        for (int r = 0; r < m_lwAcceptedPayment->count(); ++r) {
            if (m_lwAcceptedPayment->item(r)->data(Qt::UserRole).toString() == code) {
                row = r;
                break;
            }
        }
        // Codes without an item are passed over. They drop out of the settings on the next save,
        // which lists only ticked items.
        if (row < 0)
            continue;
        m_lwAcceptedPayment->item(row)->setCheckState(Qt::Checked);
        // A duplicate code yields its first position again, so it causes no second move.
        const int position = int(stored.indexOf(code));
        // Positions count unknown and duplicate codes too, so a position can lie past the last
        // row; such an item stays where it is.
        if (row != position && position < m_lwAcceptedPayment->count()) {
            // takeItem() removes the item without deleting it, so its tick and code survive the
            // move.
            QListWidgetItem *item = m_lwAcceptedPayment->takeItem(row);
            m_lwAcceptedPayment->insertItem(position, item);
        }
    }
    refreshSaleConditionText();
    refreshPaypalWarning(currency);
}

void UIMarketOptions::refreshSaleConditionText()
{
    m_lSaleConditionLinkInfos->setText(m_settings.linkSaleCondition.displayText(WidgetSite::of(this), true));
}

void UIMarketOptions::refreshExtra()
{
    m_gbPromoCodes->setChecked(m_settings.usePromoCodes);
    // A working copy: the codes dialog replaces it on OK, and it returns to m_settings only on
    // saving.
    m_promoCodes = m_settings.listPromotionalCodes;
    m_gbUseCustomPaymentForm->setChecked(m_settings.useCustomPaymentFormScript);
    m_paymentFormOptions.clear();
    m_paymentFormOptions[MarketPaymentFormKeys::Script] = m_settings.customPaymentFormScript;
    m_paymentFormOptions[MarketPaymentFormKeys::Files] =
        QVariant::fromValue(definedLinks(m_settings.customPaymentFormScriptAttachedFiles));
}

// ---- General tab ----------------------------------------------------------------

QStringList UIMarketOptions::acceptedPaymentTypes() const
{
    // Lists the ticked codes from top to bottom, so the user's row order becomes the stored order.
    QStringList codes;
    for (int row = 0; row < m_lwAcceptedPayment->count(); ++row) {
        QListWidgetItem *item = m_lwAcceptedPayment->item(row);
        if (item->checkState() == Qt::Checked)
            codes.append(item->data(Qt::UserRole).toString());
    }
    return codes;
}

QString UIMarketOptions::currentCurrencySymbol() const
{
    return MarketSettings::currencyFormatOf(m_cbUsedCurrency->currentData().toString());
}

void UIMarketOptions::refreshPaypalWarning(const QString &currencyCode)
{
    // Hidden first, so that the warning goes away once the currency or the ticks no longer call
    // for it.
    m_paypalWarning->hide();
    // Needs a currency, a ticked PayPal entry and a code missing from PayPal's list. With no
    // currency chosen there is nothing to warn about.
    if (!currencyCode.isEmpty() && acceptedPaymentTypes().contains(QStringLiteral("paypal"))
        && !MarketSettings::paypalCurrencies().contains(currencyCode)) {
        m_paypalWarning->setText(tr("Paypal Payment is not available for currency %1")
                                     .arg(MarketSettings::currencyFormatOf(currencyCode)));
        m_paypalWarning->show();
    }
    on_lwAcceptedPayment_itemSelectionChanged();
}

void UIMarketOptions::onCurrencyChange(int index)
{
    refreshPaypalWarning(m_cbUsedCurrency->itemData(index).toString());
}

// The changed item is not needed, since the ticks of the whole list are read again.
void UIMarketOptions::onTypePaymentChanged(QListWidgetItem *)
{
    refreshPaypalWarning(m_cbUsedCurrency->currentData().toString());
}

void UIMarketOptions::on_lwAcceptedPayment_itemSelectionChanged()
{
    // The lowest and highest selected rows decide the arrows; -1 means nothing is selected. With
    // rows 1 and 3 of four selected, low is 1 and Up is on, while high is 3, the last row, and
    // Down is off.
    int low = -1;
    int high = -1;
    for (QListWidgetItem *item : m_lwAcceptedPayment->selectedItems()) {
        const int row = m_lwAcceptedPayment->row(item);
        low = low < 0 ? row : qMin(low, row);
        high = qMax(high, row);
    }
    const bool any = low >= 0;
    m_paymentEdit->setEnabled(any);
    m_paymentUp->setEnabled(any && low > 0);
    m_paymentDown->setEnabled(any && high < m_lwAcceptedPayment->count() - 1);
}

void UIMarketOptions::onAcceptedPaymentUp()
{
    if (m_lwAcceptedPayment->selectedItems().isEmpty())
        return;
    moveSelectedItemsUp(m_lwAcceptedPayment);
    // The move changes the rows of the selection, so the arrows are worked out again: an item that
    // has reached row 0 cannot go further up.
    on_lwAcceptedPayment_itemSelectionChanged();
}

void UIMarketOptions::onAcceptedPaymentDown()
{
    if (m_lwAcceptedPayment->selectedItems().isEmpty())
        return;
    moveSelectedItemsDown(m_lwAcceptedPayment);
    on_lwAcceptedPayment_itemSelectionChanged();
}

void UIMarketOptions::onAcceptedPaymentEdit()
{
    const QList<QListWidgetItem *> selected = m_lwAcceptedPayment->selectedItems();
    // With several methods selected, just one of them is opened.
    if (!selected.isEmpty())
        on_lwAcceptedPayment_itemActivated(selected.first());
}

void UIMarketOptions::on_lwAcceptedPayment_itemActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    // A code missing from the table gives -1, which is raised to 0, so the dialog gets a valid
    // type.
    const int type = qMax(0, paymentTypeOf(item->data(Qt::UserRole).toString()));
    UIMarketPaymentOptions dialog(item->text(), type, &m_paymentOptions, &m_settings, this);
    // The dialog's result is taken over only on OK, and even then it stays in m_paymentOptions
    // until the settings are saved.
    if (ModalSeam::exec(&dialog, QStringLiteral("UIMarketPaymentOptions")) != QDialog::Accepted)
        return;
    if (dialog.paymentOptions() != m_paymentOptions)
        m_paymentOptions = dialog.paymentOptions();
}

void UIMarketOptions::on_pbEditSaleConditionLink_clicked()
{
    // Page, file and web links, with the page-link options; "No link" offered.
    HyperLink link = m_settings.linkSaleCondition;
    // 45 is 32 + 8 + 4 + 1. By the bits SimpleLinkDialog tests, 8 is web, 4 page and 1 file; 16 is
    // not set, so "No link" stays on offer, and 2 is not set, so e-mail is left out.
    if (!MarketLinkEditing::edit(this, link, 45))
        return;
    // Goes straight into m_settings, as no widget holds the link itself. It still reaches the file
    // only through saveSettings().
    m_settings.linkSaleCondition = link;
    refreshSaleConditionText();
}

// ---- Extra tab ----------------------------------------------------------------

void UIMarketOptions::on_sbPromotionOptions_clicked()
{
    UIPromotionalCodesOptions dialog(m_promoCodes, this);
    if (ModalSeam::exec(&dialog, QStringLiteral("UIPromotionalCodesOptions")) == QDialog::Accepted)
        m_promoCodes = dialog.codes();
}

void UIMarketOptions::on_pbEditCustomPaymentForm_clicked()
{
    UIMarketPaymentFormEditor dialog(tr("Edit payment form"), &m_paymentFormOptions, &m_settings, this);
    if (ModalSeam::exec(&dialog, QStringLiteral("UIMarketPaymentFormEditor")) != QDialog::Accepted)
        return;
    if (dialog.paymentFormOptions() != m_paymentFormOptions)
        m_paymentFormOptions = dialog.paymentFormOptions();
}

void UIMarketOptions::on_dbbButtons_helpRequested()
{
    Help::showTopic(HelpTopics::shopSettings());
}

// ---- Defaults -----------------------------------------------------------------

void UIMarketOptions::on_pbSaveDefault_clicked()
{
    // Runs the same checks as accepting and gathers the form into m_settings, but writes only the
    // defaults file; the site's file stays as it was.
    if (!saveSettings(defaultsFilePath()))
        return;
    StylizedMessageBox::showMessage(this, tr("Save as default") + QStringLiteral("..."),
                                    tr("You succesfully save your default settings."),
                                    tr("You will be able to import them from others web sites using the 'Load "
                                       "from default' button."),
                                    QString(), QDialogButtonBox::Ok);
    m_pbLoadDefault->setEnabled(true);
}

void UIMarketOptions::on_pbLoadDefault_clicked()
{
    // The file is merged into m_settings and the widgets are refilled from there, so entries not
    // yet gathered are replaced. The site's file changes only when the dialog is accepted.
    loadSettings(defaultsFilePath());
}

// ---- Accepting ----------------------------------------------------------------

void UIMarketOptions::accept()
{
    // A failed check or write leaves the dialog open with its contents, so the user can correct
    // them and try again.
    if (saveSettings(QString()))
        QDialog::accept();
}

bool UIMarketOptions::saveSettings(const QString &path)
{
    const QString notification = m_leEmailMarketNotification->text();
    const QStringList payments = acceptedPaymentTypes();
    QList<int> types;
    for (const QString &code : payments) {
        const int type = paymentTypeOf(code);
        if (type >= 0)
            types.append(type);
    }
    // Both this check and the address check come before the write steps, so a refusal leaves
    // m_settings untouched.
    if (!UIMarketPaymentOptions::checkPaymentOptions(m_paymentOptions, types))
        return false;

    // PayPal's own cart sends its own notifications: only then may the
    // address stay empty. Any address given reaches the print form, so it is
    // always checked.
    const bool paypalOnly = payments == QStringList{QStringLiteral("paypal")}
                            && m_paymentOptions.value(MarketPaymentKeys::NativePaypalCart).toBool();
    // validate() takes its arguments by reference and may change them, so it works on a copy; the
    // text as typed is what gets stored.
    QString address = notification;
    int position = 0;
    // Only Acceptable passes: an address the validator calls Intermediate, meaning one that could
    // still be completed, is refused as well.
    if (!(paypalOnly && notification.isEmpty())
        && emailValidator()->validate(address, position) != QValidator::Acceptable) {
        StylizedMessageBox::showMessage(this, tr("Notification Email..."),
                                        tr("The notification email address is not valid."),
                                        tr("Please fill correctly the notification email address."), QString(),
                                        QDialogButtonBox::Ok);
        m_leEmailMarketNotification->setFocus();
        return false;
    }

    // All the write steps have to finish before writeFile(), which saves m_settings as it stands.
    writeGeneralAndExtra(notification, payments);
    writeTaxes();
    writeShipping();
    writeForm();
    return writeFile(path);
}

void UIMarketOptions::writeGeneralAndExtra(const QString &notification, const QStringList &payments)
{
    m_settings.listTypePayment = payments;
    m_settings.sellerAddress = m_paymentOptions.value(MarketPaymentKeys::SellerAddress).toString();
    m_settings.bankAccountInformations = m_paymentOptions.value(MarketPaymentKeys::BankAccount).toString();
    m_settings.emailPaypalAccount = m_paymentOptions.value(MarketPaymentKeys::PaypalEmail).toString();
    m_settings.bankScript = m_paymentOptions.value(MarketPaymentKeys::BankScript).toString();
    m_settings.useNativePaypalCart = m_paymentOptions.value(MarketPaymentKeys::NativePaypalCart).toBool();
    storeLinks(m_paymentOptions.value(MarketPaymentKeys::BankScriptFiles).value<QList<HyperLink>>(),
               m_settings.bankScriptAttachedFiles);
    m_settings.emailMarketNotification = notification;
    m_settings.sendCopyEmailToBuyer = m_cbCopyToBuyer->isChecked();
    // No selection is stored as an empty code, which refreshGeneral() shows again as no selection.
    m_settings.setCurrencyCode(m_cbUsedCurrency->currentIndex() >= 0 ? m_cbUsedCurrency->currentData().toString()
                                                                     : QString());
    // Without a selection the unit falls back to 0, kilogram.
    m_settings.weightType = m_cbWeightType->currentIndex() >= 0 ? m_cbWeightType->currentData().toInt() : 0;

    // The switch and the codes are stored separately, so turning the promotion off does not lose
    // its codes. The custom payment form below works the same way.
    m_settings.usePromoCodes = m_gbPromoCodes->isChecked();
    m_settings.listPromotionalCodes = m_promoCodes;
    m_settings.useCustomPaymentFormScript = m_gbUseCustomPaymentForm->isChecked();
    m_settings.customPaymentFormScript = m_paymentFormOptions.value(MarketPaymentFormKeys::Script).toString();
    storeLinks(m_paymentFormOptions.value(MarketPaymentFormKeys::Files).value<QList<HyperLink>>(),
               m_settings.customPaymentFormScriptAttachedFiles);
}

bool UIMarketOptions::writeFile(const QString &path)
{
    if (!path.isEmpty()) {
        QString error;
        // No reload here: the shared record belongs to the site, and this file does not.
        if (m_settings.saveFile(path, MarketSettings::rootName(), &error))
            return true;
        reportWriteFailure(path, error);
        return false;
    }
    WebProject *project = WidgetSite::of(this);
    // There is no file to write to without a site, so accept() does not close the dialog.
    if (!project)
        return false;
    const QString sitePath = MarketSettings::filePath(project);
    QString error;
    if (!m_settings.saveFile(sitePath, MarketSettings::rootName(), &error)) {
        reportWriteFailure(sitePath, error);
        return false;
    }
    // Reads the file just written back into the shared record, so that other users of
    // MarketSettings::instance() see the new settings.
    MarketSettings::load(project);
    return true;
}

void UIMarketOptions::reportWriteFailure(const QString &path, const QString &reason)
{
    // Where, then the system's reason.
    StylizedMessageBox::showMessage(this, tr("Market Options..."), tr("The shop settings could not be written."),
                                    tr("The file %1 could not be written. Check that the folder exists and that "
                                       "you may write in it.")
                                        .arg(reason.isEmpty() ? path : path + QStringLiteral(": ") + reason),
                                    QString(), QDialogButtonBox::Ok);
}

#include "moc_UIMarketOptions.cpp"
