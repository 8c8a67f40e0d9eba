// The widgets of the shop options dialog: its six tabs and the buttons below.
#include "market_settings/UIMarketOptions.h"

#include "market_settings/ProgressiveValuesEditor.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression. The template keeps the concrete type, which spares the callers a cast.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Shared by the country lists of the Preferred Countries, Shipping and Taxes tabs. Pass sorted as
// false where the row order carries meaning, since a sorting list would put inserted items back in
// order of their text. Extended selection lets one click on a button act on several countries.
QListWidget *countryList(QWidget *parent, const char *name, bool sorted)
{
    auto *list = named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSortingEnabled(sorted);
    return list;
}

// With checkable set, the title carries a check box and Qt disables the children of the group
// while it is unchecked. A checkable group starts checked, so a feature that is off has to be
// unchecked when the settings are shown.
QGroupBox *flatGroup(const QString &title, QWidget *parent, const char *name, bool checkable)
{
    auto *group = named(new QGroupBox(title, parent), name);
    group->setFlat(true);
    group->setCheckable(checkable);
    return group;
}

// Paths into the Qt resource system, shared by setPicture() and iconAtEveryScale(). The files have
// to be compiled into the program's resources under these exact names.
const QString editIcon = QStringLiteral(":/normal_mac_icones/edit.png");
const QString upIcon = QStringLiteral(":/normal_mac_icones/up.png");
const QString downIcon = QStringLiteral(":/normal_mac_icones/down.png");
const QString rightIcon = QStringLiteral(":/normal_mac_icones/right.png");
const QString leftIcon = QStringLiteral(":/normal_mac_icones/left.png");
const QString removeIcon = QStringLiteral(":/normal_mac_icones/remove.png");

} // namespace

// Creates a picture button, hands it to the group and connects its click to a member of this
// dialog that takes no arguments. The button is returned because the selection handlers enable and
// disable it later, so the caller should keep it in a member.
StylizedButton *UIMarketOptions::addGroupButton(StylizedGroupButton *group, const QString &icon,
                                                const QString &toolTip, void (UIMarketOptions::*slot)())
{
    auto *button = new StylizedButton(this);
    button->setPicture(icon);
    button->setToolTip(toolTip);
    group->addButton(button);
    connect(button, &StylizedButton::clicked, this, slot);
    return button;
}

// Creates the widgets and layouts but connects nothing. connectForm() has to run afterwards, as it
// uses the members set here and adds the buttons of the button groups.
void UIMarketOptions::buildForm()
{
    setObjectName(QStringLiteral("UIMarketOptions"));
    setWindowTitle(tr("Market Options"));
    auto *column = new QVBoxLayout(this);
    // The tab widget must exist before the build methods run, since each of them parents its page
    // to m_twPages and adds it there. The order of those calls is the order of the tabs.
    m_twPages = named(new QTabWidget(this), "twPages");
    column->addWidget(m_twPages);
    buildGeneralTab();
    buildCountriesTab();
    buildShippingTab();
    buildTaxesTab();
    buildFormTab();
    buildExtraTab();
    m_twPages->setCurrentIndex(0);

    // This layout has no parent until column->addLayout() below takes ownership of it.
    auto *bottom = new QHBoxLayout;
    auto *defaults = named(new QWidget(this), "layoutWidget1");
    auto *defaultsColumn = new QVBoxLayout(defaults);
    // Without this, the inner layout would add its own margins to those of the dialog, and the two
    // buttons would not line up with the edge of the tabs.
    defaultsColumn->setContentsMargins(0, 0, 0, 0);
    m_pbSaveDefault = named(new QPushButton(tr("Save as default"), defaults), "pbSaveDefault");
    m_pbLoadDefault = named(new QPushButton(tr("Load from default"), defaults), "pbLoadDefault");
    defaultsColumn->addWidget(m_pbSaveDefault);
    defaultsColumn->addWidget(m_pbLoadDefault);
    bottom->addWidget(defaults);
    // The stretch takes the spare width, which keeps the default buttons on the left and the
    // dialog buttons on the right.
    bottom->addStretch();
    // The standard buttons bring their own roles: Ok emits accepted, Cancel emits rejected and
    // Help emits helpRequested. connectForm() relies on these three signals.
    m_dbbButtons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                  | QDialogButtonBox::Help,
                                              this),
                         "dbbButtons");
    bottom->addWidget(m_dbbButtons, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    resize(640, 520);
}

// Three columns: the labels, the fields, and a narrow one for the payment buttons. Wide texts and
// fields span the columns they need.
void UIMarketOptions::buildGeneralTab()
{
    auto *tab = named(new QWidget(m_twPages), "wGeneral");
    m_twPages->addTab(tab, tr("General"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(named(new QLabel(tr("Used currency:"), tab), "lUsedCurrency"), 0, 0);
    m_cbUsedCurrency = named(new QComboBox(tab), "cbUsedCurrency");
    grid->addWidget(m_cbUsedCurrency, 0, 1);
    grid->addWidget(named(new QLabel(tr("Define payment list you accept on your site"), tab), "lAcceptedPayment"),
                    1, 0, 1, 3);
    m_lwAcceptedPayment = named(new QListWidget(tab), "lwAcceptedPayment");
    m_lwAcceptedPayment->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lwAcceptedPayment->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The height limit keeps the list to a few rows, so that the settings below it remain in view.
    m_lwAcceptedPayment->setMaximumHeight(90);
    grid->addWidget(m_lwAcceptedPayment, 2, 0, 1, 2);
    m_sgbPaymentList = named(new StylizedGroupButton(tab, Qt::Vertical), "sgbPaymentList");
    grid->addWidget(m_sgbPaymentList, 2, 2, Qt::AlignTop);
    m_paypalWarning = named(new QLabel(tab), "label_paypal_not_available_wit_currency");
    m_paypalWarning->setWordWrap(true);
    m_paypalWarning->setStyleSheet(QStringLiteral("color: rgb(170,0,0)"));
    // Hidden from the start, and a hidden widget takes up no room in the grid, so the rows below
    // close up until the warning is shown.
    m_paypalWarning->hide();
    grid->addWidget(m_paypalWarning, 3, 0, 1, 3);
    grid->addWidget(named(new QLabel(tr("You can define a link to your sale condition"), tab), "label"), 4, 0, 1, 3);
    m_pbEditSaleConditionLink = named(new QPushButton(tr("Edit sale condition link"), tab), "pbEditSaleConditionLink");
    grid->addWidget(m_pbEditSaleConditionLink, 5, 0);
    m_lSaleConditionLinkInfos = named(new QLabel(tab), "lSaleConditionLinkInfos");
    m_lSaleConditionLinkInfos->setWordWrap(true);
    grid->addWidget(m_lSaleConditionLinkInfos, 5, 1, 1, 2);
    grid->addWidget(named(new QLabel(tr("Notification email address"), tab), "lEmailMarketNotification"), 6, 0);
    m_leEmailMarketNotification = named(new QLineEdit(tab), "leEmailMarketNotification");
    grid->addWidget(m_leEmailMarketNotification, 6, 1, 1, 2);
    m_cbCopyToBuyer = named(new QCheckBox(tr("Send copy to buyer"), tab), "cbCopyToBuyer");
    grid->addWidget(m_cbCopyToBuyer, 7, 1, 1, 2);
    // Rows 0 to 7 hold widgets. The empty row 8 takes all the spare height, so the others stay
    // together at the top when the dialog grows.
    grid->setRowStretch(8, 1);
}

// The full list stands on the left and spans rows 1 to 4, beside both target lists: priority in
// row 1 and preferred in row 3, each with its buttons between it and the full list. The reset
// button gets its picture, and the button groups their buttons, in connectForm().
void UIMarketOptions::buildCountriesTab()
{
    auto *tab = named(new QWidget(m_twPages), "wPreferredCountries");
    m_twPages->addTab(tab, tr("Preferred Countries"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(named(new QLabel(tr("Choose countries list for payment"), tab), "lPCAll"), 0, 0);
    m_lwPCAll = countryList(tab, "lwPCAll", true);
    grid->addWidget(m_lwPCAll, 1, 0, 4, 1);
    m_sgbPCPriority = named(new StylizedGroupButton(tab, Qt::Vertical), "sgbPCPriority");
    grid->addWidget(m_sgbPCPriority, 1, 1, Qt::AlignVCenter);
    grid->addWidget(named(new QLabel(tr("Top level list countries"), tab), "lPCPriority"), 0, 2);
    // Not sorted, because the user sets this order: movePriority() reads the rows back as the
    // stored order, and sorting would undo each move.
    m_lwPCPriority = countryList(tab, "lwPCPriority", false);
    grid->addWidget(m_lwPCPriority, 1, 2);
    m_sgbPCPriorityRight = named(new StylizedGroupButton(tab, Qt::Vertical), "sgbPCPriorityRight");
    grid->addWidget(m_sgbPCPriorityRight, 1, 3, Qt::AlignVCenter);
    m_sgbPCPreferred = named(new StylizedGroupButton(tab, Qt::Vertical), "sgbPCPreferred");
    grid->addWidget(m_sgbPCPreferred, 3, 1, Qt::AlignVCenter);
    grid->addWidget(named(new QLabel(tr("Other countries"), tab), "lPCPreferred"), 2, 2);
    // Sorted by country name, so this list has no up and down buttons and the order of the stored
    // codes does not show.
    m_lwPCPreferred = countryList(tab, "lwPCPreferred", true);
    grid->addWidget(m_lwPCPreferred, 3, 2);
    m_lDefaultCountry = named(new QLabel(tab), "lDefaultCountry");
    m_lDefaultCountry->setWordWrap(true);
    grid->addWidget(m_lDefaultCountry, 5, 0, 1, 2);
    m_pbDefaultCountry = named(new QPushButton(tr("Set as default selected country"), tab), "pbDefaultCountry");
    grid->addWidget(m_pbDefaultCountry, 6, 0);
    m_pbResetDefaultCountry = named(new StylizedButton(tab), "pbResetDefaultCountry");
    m_pbResetDefaultCountry->setToolTip(tr("Reset the default country"));
    grid->addWidget(m_pbResetDefaultCountry, 5, 2, Qt::AlignLeft);
}

// The upper row selects price or weight as the basis. Below it, two checkable groups share the
// width, each spanning two of the four columns.
void UIMarketOptions::buildShippingTab()
{
    auto *tab = named(new QWidget(m_twPages), "wShipping");
    m_twPages->addTab(tab, tr("Shipping"));
    auto *grid = new QGridLayout(tab);
    m_rbShippingPrice = named(new QRadioButton(tr("Computation per price"), tab), "rbShippingPrice");
    m_rbShippingWeight = named(new QRadioButton(tr("Computation per weight"), tab), "rbShippingWeight");
    // One mode is checked from the start, so the pair is never without a choice before the
    // settings are shown.
    m_rbShippingPrice->setChecked(true);
    // The radio buttons and the weight unit are children of the tab and not of the group below.
    // Unchecking the progressive computation therefore leaves them usable.
    grid->addWidget(m_rbShippingPrice, 0, 0);
    grid->addWidget(m_rbShippingWeight, 0, 1);
    grid->addWidget(named(new QLabel(tr("Weight unit:"), tab), "lWeightType"), 0, 2, Qt::AlignRight);
    m_cbWeightType = named(new QComboBox(tab), "cbWeightType");
    grid->addWidget(m_cbWeightType, 0, 3);

    m_gbShipping = flatGroup(tr("Progressive shipping computation"), tab, "gbShipping", true);
    auto *progressive = new QVBoxLayout(m_gbShipping);
    m_swShipping = named(new QStackedWidget(m_gbShipping), "swShipping");
    m_pveShippingPrice = named(new ProgressiveValuesEditor(m_swShipping), "pveShippingPrice");
    m_pveShippingWeight = named(new ProgressiveValuesEditor(m_swShipping), "pveShippingWeight");
    // The order of these two calls fixes the page indexes: price is page 0 and weight is page 1.
    m_swShipping->addWidget(m_pveShippingPrice);
    m_swShipping->addWidget(m_pveShippingWeight);
    progressive->addWidget(m_swShipping);
    grid->addWidget(m_gbShipping, 1, 0, 1, 2);

    m_gbExtraShipping = flatGroup(tr("Extra shipping per country"), tab, "gbExtraShipping", true);
    auto *extra = new QGridLayout(m_gbExtraShipping);
    m_pbEditShipping = named(new StylizedButton(m_gbExtraShipping), "pbEditShipping");
    m_pbEditShipping->setToolTip(tr("Edit Shipping"));
    // Nothing is selected yet, so there is nothing to edit. Qt keeps a child that was disabled
    // explicitly in that state when its group is checked again.
    m_pbEditShipping->setEnabled(false);
    m_lwShippingCountries = countryList(m_gbExtraShipping, "lwShippingCountries", true);
    m_lwShippingCountries->setAlternatingRowColors(true);
    extra->addWidget(m_pbEditShipping, 0, 0, Qt::AlignLeft);
    extra->addWidget(m_lwShippingCountries, 1, 0);
    grid->addWidget(m_gbExtraShipping, 1, 2, 1, 2);

    // The ids are given explicitly, since Qt would otherwise assign negative ones. They start at 1
    // while the pages of m_swShipping start at 0, so the page for a button is its id minus 1:
    // weight has id 2 and page 1.
    m_bgShipping = new QButtonGroup(m_gbShipping);
    m_bgShipping->addButton(m_rbShippingPrice, 1);
    m_bgShipping->addButton(m_rbShippingWeight, 2);
}

// The tax modes fill the left column over three rows, next to the label, the edit button and the
// country list.
void UIMarketOptions::buildTaxesTab()
{
    auto *tab = named(new QWidget(m_twPages), "wTaxes");
    m_twPages->addTab(tab, tr("Taxes"));
    auto *grid = new QGridLayout(tab);
    // Not checkable: having no tax is one of the three modes, so the group needs no switch of its
    // own.
    m_wTVAMode = flatGroup(tr("Manage tax"), tab, "wTVAMode", false);
    auto *modes = new QVBoxLayout(m_wTVAMode);
    m_rbNoTVA = named(new QRadioButton(tr("No taxe"), m_wTVAMode), "rbNoTVA");
    m_rbTVAInPrice = named(new QRadioButton(tr("Included taxe"), m_wTVAMode), "rbTVAInPrice");
    m_rbTVAInFinalPrice = named(new QRadioButton(tr("Extra taxe"), m_wTVAMode), "rbTVAInFinalPrice");
    modes->addWidget(m_rbNoTVA);
    modes->addWidget(m_rbTVAInPrice);
    modes->addWidget(m_rbTVAInFinalPrice);
    modes->addStretch();
    grid->addWidget(m_wTVAMode, 0, 0, 3, 1);
    grid->addWidget(named(new QLabel(tr("Customize taxes per countries"), tab), "lTVACountries"), 0, 1);
    m_pbEditTVA = named(new StylizedButton(tab), "pbEditTVA");
    m_pbEditTVA->setToolTip(tr("Edit Taxe"));
    // Disabled until a country is selected; connectForm() ties the list's selection signal to the
    // handler for it.
    m_pbEditTVA->setEnabled(false);
    grid->addWidget(m_pbEditTVA, 1, 1, Qt::AlignLeft);
    m_lwTVACountries = countryList(tab, "lwTVACountries", true);
    m_lwTVACountries->setAlternatingRowColors(true);
    grid->addWidget(m_lwTVACountries, 2, 1);
    // Ids run from 0 to 2 in the order of the buttons. Code that reads checkedId() gets these
    // numbers, or -1 when no button is checked, so a new mode should take a new id and leave these
    // as they are.
    m_bgTVA = new QButtonGroup(m_wTVAMode);
    m_bgTVA->addButton(m_rbNoTVA, 0);
    m_bgTVA->addButton(m_rbTVAInPrice, 1);
    m_bgTVA->addButton(m_rbTVAInFinalPrice, 2);
}

// Optional fields stand on the left and chosen fields on the right, so the arrow that adds a field
// points right.
void UIMarketOptions::buildFormTab()
{
    auto *tab = named(new QWidget(m_twPages), "tab");
    m_twPages->addTab(tab, tr("Payment Form"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(named(new QLabel(tr("Define fields included in your payment form"), tab), "label_2"), 0, 0, 1, 3);
    // Both lists keep Qt's default single selection, which is why the form handlers can look at
    // the first selected item only. They are not sorted either: moveFormItem() works out the row,
    // and sorting would override it.
    m_lwOptionalFormEntries = named(new QListWidget(tab), "lwOptionalFormEntries");
    m_lwFormEntries = named(new QListWidget(tab), "lwFormEntries");
    m_sgbFormEntries = named(new StylizedGroupButton(tab, Qt::Vertical), "sgbFormEntries");
    m_cbMandatoryFormEntry = named(new QCheckBox(tr("Field is mandatory"), tab), "cbMandatoryFormEntry");
    m_cbMandatoryFormEntry->setEnabled(false);
    grid->addWidget(m_lwOptionalFormEntries, 1, 0);
    grid->addWidget(m_sgbFormEntries, 1, 1, Qt::AlignVCenter);
    grid->addWidget(m_lwFormEntries, 1, 2);
    grid->addWidget(m_cbMandatoryFormEntry, 2, 2);
}

// Two independent switches, each a checkable group around its edit button. Unchecking a group also
// disables its button through Qt, with no handler needed for that.
void UIMarketOptions::buildExtraTab()
{
    auto *tab = named(new QWidget(m_twPages), "tab_2");
    m_twPages->addTab(tab, tr("Extra"));
    auto *column = new QVBoxLayout(tab);
    m_gbPromoCodes = flatGroup(tr("Use promotional codes"), tab, "gb_promo_codes", true);
    auto *promo = new QHBoxLayout(m_gbPromoCodes);
    // This is a plain QPushButton, which takes a QIcon, so the picture goes through
    // iconAtEveryScale() and not through setPicture() as on the styled buttons.
    m_sbPromotionOptions = named(new QPushButton(iconAtEveryScale(editIcon), tr("Edit promotional codes"), m_gbPromoCodes),
                                 "sbPromotionOptions");
    m_sbPromotionOptions->setToolTip(tr("Edit promotional codes"));
    promo->addWidget(m_sbPromotionOptions);
    promo->addStretch();
    m_gbUseCustomPaymentForm = flatGroup(tr("Use custom payment form"), tab, "gbUseCustomPaymentForm", true);
    auto *custom = new QHBoxLayout(m_gbUseCustomPaymentForm);
    m_pbEditCustomPaymentForm = named(new QPushButton(iconAtEveryScale(editIcon), tr("Edit payment form"),
                                                      m_gbUseCustomPaymentForm),
                                      "pbEditCustomPaymentForm");
    custom->addWidget(m_pbEditCustomPaymentForm);
    custom->addStretch();
    column->addWidget(m_gbPromoCodes);
    column->addWidget(m_gbUseCustomPaymentForm);
    column->addStretch();
}

// Call it once, after buildForm(): a second call would connect every signal twice and add the
// group buttons again. It must also run before the countries or form handlers do, because they use
// buttons such as m_priorityAdd and m_formRemove without a null check, and those are created here.
void UIMarketOptions::connectForm()
{
    // Ok goes to the dialog's own accept(), while Cancel goes straight to QDialog::reject().
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &UIMarketOptions::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_dbbButtons, &QDialogButtonBox::helpRequested, this, &UIMarketOptions::on_dbbButtons_helpRequested);
    connect(m_lwAcceptedPayment, &QListWidget::itemActivated, this,
            &UIMarketOptions::on_lwAcceptedPayment_itemActivated);
    connect(m_lwAcceptedPayment, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwAcceptedPayment_itemSelectionChanged);
    connect(m_pbEditSaleConditionLink, &QPushButton::clicked, this,
            &UIMarketOptions::on_pbEditSaleConditionLink_clicked);
    connect(m_pbSaveDefault, &QPushButton::clicked, this, &UIMarketOptions::on_pbSaveDefault_clicked);
    connect(m_pbLoadDefault, &QPushButton::clicked, this, &UIMarketOptions::on_pbLoadDefault_clicked);
    connect(m_pbDefaultCountry, &QPushButton::clicked, this, &UIMarketOptions::on_pbDefaultCountry_clicked);
    connect(m_pbResetDefaultCountry, &StylizedButton::clicked, this,
            &UIMarketOptions::on_pbResetDefaultCountry_clicked);
    connect(m_lwTVACountries, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwTVACountries_itemSelectionChanged);
    connect(m_pbEditTVA, &StylizedButton::clicked, this, &UIMarketOptions::on_pbEditTVA_clicked);
    connect(m_pbEditShipping, &StylizedButton::clicked, this, &UIMarketOptions::on_pbEditShipping_clicked);
    // toggled also fires when code changes the check state, so filling the groups from the
    // settings after this point runs these handlers too.
    connect(m_gbShipping, &QGroupBox::toggled, this, &UIMarketOptions::on_gbShipping_toggled);
    connect(m_gbExtraShipping, &QGroupBox::toggled, this, &UIMarketOptions::on_gbExtraShipping_toggled);
    connect(m_lwShippingCountries, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwShippingCountries_itemSelectionChanged);
    // The handlers below follow each change of selection by the user. fillCodes() blocks the
    // signals of the list it fills, so the code that refills a list calls the handler itself where
    // it is needed.
    connect(m_lwPCAll, &QListWidget::itemSelectionChanged, this, &UIMarketOptions::on_lwPCAll_itemSelectionChanged);
    connect(m_lwPCPriority, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwPCPriority_itemSelectionChanged);
    connect(m_lwPCPreferred, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwPCPreferred_itemSelectionChanged);
    connect(m_lwOptionalFormEntries, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwOptionalFormEntries_itemSelectionChanged);
    connect(m_lwFormEntries, &QListWidget::itemSelectionChanged, this,
            &UIMarketOptions::on_lwFormEntries_itemSelectionChanged);
    connect(m_sbPromotionOptions, &QPushButton::clicked, this, &UIMarketOptions::on_sbPromotionOptions_clicked);
    connect(m_pbEditCustomPaymentForm, &QPushButton::clicked, this,
            &UIMarketOptions::on_pbEditCustomPaymentForm_clicked);
    // clicked is used and not toggled, because on_lwFormEntries_itemSelectionChanged() sets the
    // check box from code. With toggled, selecting another field would run the write handler as
    // well.
    connect(m_cbMandatoryFormEntry, &QCheckBox::clicked, this, &UIMarketOptions::on_cbMandatoryFormEntry_clicked);

    m_pbEditShipping->setPicture(editIcon);
    m_pbEditTVA->setPicture(editIcon);
    m_pbResetDefaultCountry->setPicture(removeIcon);

    // The returned pointers are kept because the enabled state of each button is changed
    // separately as the selection in the lists changes.
    m_paymentEdit = addGroupButton(m_sgbPaymentList, editIcon, tr("Edit selected element"),
                                   &UIMarketOptions::onAcceptedPaymentEdit);
    m_paymentUp = addGroupButton(m_sgbPaymentList, upIcon, tr("Move up selected element"),
                                 &UIMarketOptions::onAcceptedPaymentUp);
    m_paymentDown = addGroupButton(m_sgbPaymentList, downIcon, tr("Move down selected element"),
                                   &UIMarketOptions::onAcceptedPaymentDown);
    // The full list is on the left of this group and the priority list on its right, so adding
    // uses the right arrow and removing the left one.
    m_priorityAdd = addGroupButton(m_sgbPCPriority, rightIcon, tr("Add a new element"),
                                   &UIMarketOptions::onPCPriorityAdd);
    m_priorityRemove = addGroupButton(m_sgbPCPriority, leftIcon, tr("Remove selected element"),
                                      &UIMarketOptions::onPCPriorityRemove);
    // The arrows for the order sit in a separate group to the right of the priority list. No such
    // group exists for the preferred list, which sorts itself.
    m_priorityUp = addGroupButton(m_sgbPCPriorityRight, upIcon, tr("Move up selected element"),
                                  &UIMarketOptions::onPCPriorityUp);
    m_priorityDown = addGroupButton(m_sgbPCPriorityRight, downIcon, tr("Move down selected element"),
                                    &UIMarketOptions::onPCPriorityDown);
    m_preferredAdd = addGroupButton(m_sgbPCPreferred, rightIcon, tr("Add a new element"),
                                    &UIMarketOptions::onPCPreferredAdd);
    m_preferredRemove = addGroupButton(m_sgbPCPreferred, leftIcon, tr("Remove selected element"),
                                       &UIMarketOptions::onPCPreferredRemove);
    // These two act on different lists: adding reads the selection of the optional fields,
    // removing that of the form entries, and each button follows its own list.
    m_formAdd = addGroupButton(m_sgbFormEntries, rightIcon, tr("Add a new element"), &UIMarketOptions::onFormEntryAdd);
    m_formRemove = addGroupButton(m_sgbFormEntries, leftIcon, tr("Remove selected element"),
                                  &UIMarketOptions::onFormEntryRemove);
    for (StylizedGroupButton *group : {m_sgbPaymentList, m_sgbPCPriority, m_sgbPCPriorityRight, m_sgbPCPreferred,
                                       m_sgbFormEntries})
        group->setOrientation(Qt::Vertical);
}
