/*
 * Edits one product in a modal form and can step to its neighbours in the list. The caller passes
 * the list and a row index to setContext(), then calls loadCurrentItem(), which copies the row's
 * product and texts into m_item and m_texts. Options, custom prices, image and link change these
 * copies as the user works; the plain fields are read from the form only in storeCurrentItem(),
 * which hands both copies to the row and lets the sheet commit. m_modified tells whether there is
 * anything to store.
 */
#include "components/market/MarketItemEditDlg.h"

#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketCustomPrices.h"
#include "components/market/MarketListView.h"
#include "core/modal/ModalSeam.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct ItemFormTexts
{
    // Gives the struct a tr() of its own with this context. The dialog's own tr() searches under
    // another one, so the two are not interchangeable for a given text.
    Q_DECLARE_TR_FUNCTIONS(MarketItemEditDlgClass)
};

// The lower bound of 0 keeps negative prices and weights out. A value set with more decimals than
// the box has is rounded: with no decimals, 12.6 becomes 13.
QDoubleSpinBox *amountBox(QWidget *parent, int decimals, const QString &suffix)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(0, 1000000000);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    return box;
}

} // namespace

MarketItemEditDlg::MarketItemEditDlg(QWidget *parent, const QString &languageCode)
    : QDialog(parent), m_language(languageCode)
{
    setObjectName(QStringLiteral("MarketItemEditDlgClass"));
    setWindowTitle(ItemFormTexts::tr("MarketItemEditDlg"));
    resize(703, 461);

    // Without settings the form still works: prices get two decimals and no currency name, weights
    // are shown in Kg. The leading space in both suffixes separates the number from its unit.
    MarketSettings *settings = MarketSettings::instance(WidgetSite::of(this));
    const QString currency = QLatin1Char(' ') + (settings ? settings->currencyFormat() : QString());
    // Prices are typed with as many decimals as the currency has: a price in
    // yen is whole, one in dinars of Tunisia has three.
    const int priceDecimals = settings ? settings->currencyDecimals() : 2;
    const QString weightUnit = QLatin1Char(' ') + (settings ? settings->weightUnit()
                                                            : QStringLiteral("Kg"));

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("tab_general"));
    general->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
    auto *options = new QWidget;
    options->setObjectName(QStringLiteral("tab_options"));
    options->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    tabWidget->addTab(general, ItemFormTexts::tr("General"));
    tabWidget->addTab(options, ItemFormTexts::tr("Options"));

    bt_image_0 = new PickerImageWidget(general);
    bt_image_0->setObjectName(QStringLiteral("bt_image_0"));
    bt_image_0->setFixedSize(140, 140);
    edit_title = new QLineEdit(general);
    edit_title->setObjectName(QStringLiteral("edit_title"));
    edit_title_2 = new QLineEdit(general);
    edit_title_2->setObjectName(QStringLiteral("edit_title_2"));
    pteDescription = new QPlainTextEdit(general);
    pteDescription->setObjectName(QStringLiteral("pteDescription"));
    edit_price = amountBox(general, priceDecimals, currency);
    edit_price->setObjectName(QStringLiteral("edit_price"));
    leWeight = amountBox(general, 3, weightUnit);
    leWeight->setObjectName(QStringLiteral("leWeight"));
    cbUnavailableItem = new QCheckBox(ItemFormTexts::tr("Unavailable article"), general);
    cbUnavailableItem->setObjectName(QStringLiteral("cbUnavailableItem"));
    pbEditMoreInfoLink = new QPushButton(ItemFormTexts::tr("Edit details article link"), general);
    pbEditMoreInfoLink->setObjectName(QStringLiteral("pbEditMoreInfoLink"));
    pbEditMoreInfoLink->setMaximumHeight(32);
    lMoreInfoLinkInfos = new QLabel(general);
    lMoreInfoLinkInfos->setObjectName(QStringLiteral("lMoreInfoLinkInfos"));
    edit_code_product = new QLineEdit(general);
    edit_code_product->setObjectName(QStringLiteral("edit_code_product"));
    // The limit holds for text set by the program too: QLineEdit cuts a longer code to 15
    // characters when it is loaded.
    edit_code_product->setMaxLength(15);

    auto *generalLayout = new QHBoxLayout(general);
    generalLayout->addWidget(bt_image_0, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *fields = new QFormLayout;
    fields->addRow(ItemFormTexts::tr("Title"), edit_title);
    fields->addRow(ItemFormTexts::tr("Sub Title"), edit_title_2);
    fields->addRow(ItemFormTexts::tr("Description"), pteDescription);
    fields->addRow(ItemFormTexts::tr("Price"), edit_price);
    fields->addRow(ItemFormTexts::tr("Weight"), leWeight);
    fields->addRow(QString(), cbUnavailableItem);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(pbEditMoreInfoLink);
    linkRow->addWidget(lMoreInfoLinkInfos, 1);
    fields->addRow(linkRow);
    fields->addRow(ItemFormTexts::tr("Code product"), edit_code_product);
    generalLayout->addLayout(fields, 1);

    auto *optionsLayout = new QVBoxLayout(options);
    auto *intro = new QLabel(ItemFormTexts::tr("You can define option list for yours articles like color/size choice"), options);
    intro->setObjectName(QStringLiteral("label"));
    intro->setWordWrap(true);
    optionsLayout->addWidget(intro);
    auto *groups = new QHBoxLayout;
    for (int o = 0; o < 3; ++o) {
        // Object names count from 1, the arrays and the option parameters from 0: "lwOption1" is
        // lwOption[0].
        const QString n = QString::number(o + 1);
        sgbOption[o] = new StylizedGroupButton(options, Qt::Horizontal);
        sgbOption[o]->setObjectName(QStringLiteral("sgbOption") + n);
        sgbOption[o]->setMinimumSize(90, 25);
        leOption[o] = new QLineEdit(options);
        leOption[o]->setObjectName(QStringLiteral("leOption") + n);
        lwOption[o] = new QListWidget(options);
        lwOption[o]->setObjectName(QStringLiteral("lwOption") + n);
        lwOption[o]->setSelectionMode(QAbstractItemView::SingleSelection);
        auto *grid = new QGridLayout;
        grid->addWidget(sgbOption[o], 0, 0);
        grid->addWidget(leOption[o], 0, 1);
        grid->addWidget(lwOption[o], 1, 0, 1, 2);
        groups->addLayout(grid);
    }
    optionsLayout->addLayout(groups, 1);
    cbCustomPrice = new QCheckBox(ItemFormTexts::tr("Custom Price:"), options);
    cbCustomPrice->setObjectName(QStringLiteral("cbCustomPrice"));
    leCustomPrice = amountBox(options, priceDecimals, currency);
    leCustomPrice->setObjectName(QStringLiteral("leCustomPrice"));
    // The value 0 stands for "no price": the box then shows nothing.
    leCustomPrice->setSpecialValueText(QStringLiteral(" "));
    leCustomPrice->setEnabled(false);
    // Follows the check box only when its signal gets out; onItemSelectionChanged() blocks that
    // signal and sets the enabled state itself.
    connect(cbCustomPrice, &QCheckBox::toggled, leCustomPrice, &QWidget::setEnabled);
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(cbCustomPrice);
    priceRow->addWidget(leCustomPrice);
    priceRow->addStretch();
    optionsLayout->addLayout(priceRow);
    // Never shown by this code: the list mirrors m_item.option_custom_prices and is refilled
    // whenever updateCustomPrices() runs.
    lwCustomPrices = new QListWidget(options);
    lwCustomPrices->setObjectName(QStringLiteral("lwCustomPrices"));
    lwCustomPrices->hide();

    bt_previous = new QPushButton(ItemFormTexts::tr("Previous article"), this);
    bt_previous->setObjectName(QStringLiteral("bt_previous"));
    bt_previous->setMaximumHeight(33);
    bt_next = new QPushButton(ItemFormTexts::tr("Next article"), this);
    bt_next->setObjectName(QStringLiteral("bt_next"));
    bt_next->setMaximumHeight(33);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(tabWidget, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(bt_previous);
    bottom->addWidget(bt_next);
    bottom->addStretch();
    bottom->addWidget(buttonBox);
    outer->addLayout(bottom);
    // Connects the slots named on_<object>_<signal>, such as on_cbCustomPrice_toggled(), by object
    // name. It must come after the widgets have been created and named, and renaming an object
    // silently cuts its slot off.
    QMetaObject::connectSlotsByName(this);

    connect(bt_previous, &QPushButton::clicked, this, &MarketItemEditDlg::onPreviousItem);
    connect(bt_next, &QPushButton::clicked, this, &MarketItemEditDlg::onNextItem);
    // The picker is given m_pickerImage to work on, and onImageChanged() takes the chosen
    // reference from there into the product.
    bt_image_0->bindValue(&m_pickerImage);
    connect(bt_image_0, &PickerImageWidget::new_image_has_been_loaded, this, &MarketItemEditDlg::onImageChanged);
    for (QWidget *w : {static_cast<QWidget *>(bt_previous), static_cast<QWidget *>(bt_next),
                       static_cast<QWidget *>(lwOption[0]), static_cast<QWidget *>(lwOption[1]),
                       static_cast<QWidget *>(lwOption[2])})
        setWidgetFont(w, 11, false);
    for (int o = 0; o < 3; ++o) {
        const auto makeButton = [this, o](const char *icon, const QString &tip) {
            auto *button = new StylizedButton(sgbOption[o]);
            button->setPicture(QString::fromLatin1(icon));
            button->setToolTip(tip);
            sgbOption[o]->addButton(button);
            return button;
        };
        addButtons[o] = makeButton(":/normal_mac_icones/add.png", tr("Add a new option"));
        removeButtons[o] = makeButton(":/normal_mac_icones/remove.png", tr("Remove the selected option"));
        editButtons[o] = makeButton(":/normal_mac_icones/edit.png", tr("Edit the selected option"));
        removeButtons[o]->setEnabled(false);
        editButtons[o]->setEnabled(false);
        // The three options share one slot for each button; the slot finds its option by comparing
        // sender() with the button array.
        connect(addButtons[o], &QAbstractButton::clicked, this, &MarketItemEditDlg::onCustomOptionAdd);
        connect(removeButtons[o], &QAbstractButton::clicked, this, &MarketItemEditDlg::onCustomOptionRemove);
        connect(editButtons[o], &QAbstractButton::clicked, this, &MarketItemEditDlg::onCustomOptionEdit);
        connect(leOption[o], &QLineEdit::textChanged, this, &MarketItemEditDlg::onOptionNameChanged);
        connect(lwOption[o], &QListWidget::itemChanged, this, &MarketItemEditDlg::onItemChanged);
        connect(lwOption[o], &QListWidget::itemSelectionChanged, this, &MarketItemEditDlg::onItemSelectionChanged);
    }
    // Stays disabled until a selection change yields a complete combination of option values.
    cbCustomPrice->setEnabled(false);
    // These signals also fire when loadCurrentItem() fills the fields, which is why it resets
    // m_modified at its end.
    for (QLineEdit *edit : {edit_title, edit_title_2, edit_code_product})
        connect(edit, &QLineEdit::textChanged, this, &MarketItemEditDlg::onChange);
    for (QDoubleSpinBox *box : {edit_price, leWeight})
        connect(box, &QDoubleSpinBox::textChanged, this, &MarketItemEditDlg::onChange);
    connect(pteDescription, &QPlainTextEdit::textChanged, this, &MarketItemEditDlg::onChange);
    connect(cbUnavailableItem, &QCheckBox::toggled, this, &MarketItemEditDlg::onChange);
    m_modified = false;
}

MarketItemEditDlg::~MarketItemEditDlg() = default;

// To be called before loadCurrentItem(), which does nothing without a list. The sheet may be null:
// then a stored product reaches its row but is not committed.
void MarketItemEditDlg::setContext(InspectorMarketPlace_general *sheet, MarketListView *list, int index)
{
    m_sheet = sheet;
    m_list = list;
    m_index = index;
}

// Looks up the row at m_index and, on the way, sets the two step buttons for that position: at
// index 0 of three articles previous is disabled and next is enabled. Without a list the buttons
// are left as they are.
MarketListViewItem *MarketItemEditDlg::currentListItem()
{
    if (!m_list)
        return nullptr;
    bt_previous->setEnabled(m_index > 0);
    bt_next->setEnabled(m_index + 1 < m_list->topLevelItemCount());
    return m_list->row(m_index);
}

void MarketItemEditDlg::showLinkText()
{
    lMoreInfoLinkInfos->setText(m_item.link_more_info.displayText(WidgetSite::of(this), true));
}

void MarketItemEditDlg::loadCurrentItem()
{
    if (!m_list)
        return;
    MarketListViewItem *row = currentListItem();
    if (!row)
        return;
    // The form works on copies, so the row keeps its old state until storeCurrentItem() writes to
    // it. Leaving the dialog with Cancel therefore needs no undoing.
    m_item = row->item;
    m_texts = row->currentTexts();
    bt_image_0->setImageReference(m_item.img, true);
    edit_title->setText(m_texts.title);
    edit_title_2->setText(m_texts.sub_title);
    pteDescription->setPlainText(m_texts.description);
    edit_price->setValue(m_item.price);
    cbUnavailableItem->setChecked(m_item.item_unavailable);
    leWeight->setValue(m_item.weight);
    edit_code_product->setText(m_item.code_product);
    showLinkText();
    for (int o = 0; o < 3; ++o) {
        leOption[o]->setText(m_texts.optionTitle(o));
        lwOption[o]->clear();
        QStringList &names = m_texts.optionValues(o);
        // The product's value count decides how many rows appear, and missing names are filled in
        // to match. With three values and the names "S" and "M", the third row gets "Option 2"
        // before translation, as r counts from 0. The filled-in name also goes into m_texts, so
        // that later edits find an entry for each row.
        for (int r = 0; r < m_item.optionValueCount(o); ++r) {
            if (r >= names.size())
                names.append(tr("Option %1").arg(r));
            lwOption[o]->addItem(names.at(r));
        }
    }
    // Rows of a QListWidget are not editable by default, so the flag has to be set after each
    // filling.
    makeOptionValuesEditable();
    lwCustomPrices->clear();
    lwCustomPrices->addItems(m_item.option_custom_prices);
    // Has to come last: the setters above raise the flag through their change signals, and an
    // untouched article would otherwise ask to be saved.
    m_modified = false;
}

// Collects the plain fields and passes product and texts to the row. Option names, values, custom
// prices, image and link are already in the copies, put there by their slots.
void MarketItemEditDlg::storeCurrentItem()
{
    if (!m_modified)
        return;
    m_texts.title = edit_title->text();
    m_texts.sub_title = edit_title_2->text();
    m_texts.description = pteDescription->toPlainText();
    m_item.price = edit_price->value();
    m_item.item_unavailable = cbUnavailableItem->isChecked();
    m_item.weight = leWeight->value();
    m_item.code_product = edit_code_product->text().trimmed();
    MarketListViewItem *row = currentListItem();
    if (!row)
        return;
    // The row must be updated before the commit, because commitItemList() rebuilds the shop's data
    // from the rows.
    row->setItem(m_item, m_language, m_texts);
    if (m_sheet)
        m_sheet->commitItemList();
    m_modified = false;
}

// Answers true also when nothing has changed; the storeCurrentItem() that follows then returns
// without doing anything. After "No" the caller loads another row, which overwrites the copies and
// so discards the changes.
bool MarketItemEditDlg::confirmSave()
{
    if (!m_modified)
        return true;
    return StylizedMessageBox::showInfo(this, tr("Save datas..."), tr("Datas have changed, do you want to save them ?"),
                                        tr("If you click 'No' the changes will be lost."), QString(),
                                        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes)
           == QDialogButtonBox::Yes;
}

void MarketItemEditDlg::onChange()
{
    m_modified = true;
}

void MarketItemEditDlg::onImageChanged()
{
    m_item.img.setRef(m_pickerImage.reference());
    m_modified = true;
}

void MarketItemEditDlg::onNextItem()
{
    // The buttons are disabled at the ends of the list, and this test keeps the index in range
    // even if the slot is called in another way.
    if (!m_list || m_index >= m_list->topLevelItemCount() - 1)
        return;
    // Saving has to happen before the index moves, since storeCurrentItem() writes to the row at
    // m_index.
    if (confirmSave())
        storeCurrentItem();
    ++m_index;
    loadCurrentItem();
}

void MarketItemEditDlg::onPreviousItem()
{
    if (!m_list || m_index <= 0)
        return;
    if (confirmSave())
        storeCurrentItem();
    --m_index;
    loadCurrentItem();
}

// Works only inside a slot started by a signal: on a direct call sender() is null, the result is
// -1 and the calling slot returns without a change.
int MarketItemEditDlg::optionOfSender(const std::array<StylizedButton *, 3> &buttons) const
{
    for (int o = 0; o < 3; ++o) {
        if (sender() && sender() == buttons[o])
            return o;
    }
    return -1;
}

int MarketItemEditDlg::optionOfList(QObject *list) const
{
    for (int o = 0; o < 3; ++o) {
        if (list && list == lwOption[o])
            return o;
    }
    return -1;
}

void MarketItemEditDlg::onOptionNameChanged(const QString &text)
{
    for (int o = 0; o < 3; ++o) {
        // The sender tells which of the three name fields changed; the title goes straight into
        // m_texts and is not read from the field again when storing.
        if (sender() == leOption[o])
            m_texts.optionTitle(o) = text;
    }
    m_modified = true;
}

void MarketItemEditDlg::onCustomOptionAdd()
{
    const int o = optionOfSender(addButtons);
    if (o < 0)
        return;
    // The count is taken before it grows, so an option with two values gets a third one named "New
    // option value 3" before translation.
    const int c = m_item.optionValueCount(o);
    m_item.setOptionValueCount(o, c + 1);
    QStringList &names = m_texts.optionValues(o);
    names.append(tr("New option value %1").arg(c + 1));
    auto *row = new QListWidgetItem(names.last());
    // Adding and selecting the row would emit the list's change signals halfway through. They are
    // held back, and onItemSelectionChanged() is called by hand once the row is in place.
    const QSignalBlocker blocker(lwOption[o]);
    lwOption[o]->addItem(row);
    lwOption[o]->scrollToItem(row);
    lwOption[o]->setCurrentItem(row);
    onItemSelectionChanged();
    makeOptionValuesEditable();
    // Runs after the row was added, because the row counts are read from the lists. When an option
    // gets its first value, entries with -1 in its place no longer fit and are dropped.
    updateCustomPrices(-1, -1);
    m_modified = true;
}

void MarketItemEditDlg::onCustomOptionRemove()
{
    const int o = optionOfSender(removeButtons);
    if (o < 0)
        return;
    // A list can have a current row that is not selected; only a selected one is removed.
    QListWidgetItem *selected = lwOption[o]->currentItem();
    if (!selected || !selected->isSelected())
        return;
    const int r = lwOption[o]->row(selected);
    QStringList &names = m_texts.optionValues(o);
    if (r >= 0 && r < names.size())
        names.removeAt(r);
    m_item.setOptionValueCount(o, qMax(0, m_item.optionValueCount(o) - 1));
    // Comes before the row is deleted, as updated() expects the counts from before the removal.
    // With row 1 of three removed, prices naming row 1 go and those naming row 2 now name row 1.
    updateCustomPrices(o, r);
    delete selected;
    m_modified = true;
}

void MarketItemEditDlg::onCustomOptionEdit()
{
    const int o = optionOfSender(editButtons);
    if (o < 0)
        return;
    QListWidgetItem *selected = lwOption[o]->currentItem();
    // Opens the editor in the row itself; the typed name arrives later through onItemChanged().
    if (selected && selected->isSelected())
        lwOption[o]->editItem(selected);
}

void MarketItemEditDlg::onItemChanged(QListWidgetItem *item)
{
    const int o = item ? optionOfList(item->listWidget()) : -1;
    if (o >= 0) {
        const int r = lwOption[o]->row(item);
        // Names are stored joined by ";", and an empty name would be
        // dropped: either would move the values the custom prices name.
        const QString name = MarketPlaceItemTexts::storableValueName(item->text(), r);
        if (name != item->text()) {
            // Setting the text emits itemChanged again; the blocker keeps this slot from being
            // entered a second time for the corrected name.
            const QSignalBlocker blocker(lwOption[o]);
            item->setText(name);
        }
        QStringList &names = m_texts.optionValues(o);
        // Pads the names up to this row, so the assignment below stays within the list.
        while (names.size() <= r)
            names.append(QString());
        names[r] = name;
    }
    m_modified = true;
}

// Reads counts and selected rows from the three lists. With values in the first two options only,
// and rows 0 and 1 selected, the key is "0/1/-1"; as long as an option with values has no
// selection it is empty, and the callers take that as no combination.
QString MarketItemEditDlg::currentCombinationKey() const
{
    MarketCustomPrices::RowCounts counts{};
    std::array<int, 3> selected{};
    for (int o = 0; o < 3; ++o) {
        counts[o] = lwOption[o]->count();
        QListWidgetItem *current = lwOption[o]->currentItem();
        selected[o] = current && current->isSelected() ? lwOption[o]->row(current) : -1;
    }
    return MarketCustomPrices::combinationKey(counts, selected);
}

// Tidies the product's price entries against the present row counts and refills the hidden list.
// Pass -1 for both arguments unless a row is being removed.
void MarketItemEditDlg::updateCustomPrices(int option, int removedRow)
{
    MarketCustomPrices::RowCounts counts{};
    for (int o = 0; o < 3; ++o)
        counts[o] = lwOption[o]->count();
    m_item.option_custom_prices = MarketCustomPrices::updated(m_item.option_custom_prices, counts, option, removedRow);
    lwCustomPrices->clear();
    lwCustomPrices->addItems(m_item.option_custom_prices);
}

void MarketItemEditDlg::makeOptionValuesEditable()
{
    for (QListWidget *list : findChildren<QListWidget *>()) {
        // Changing the flags emits itemChanged, which would run onItemChanged() and mark the
        // article as modified although the user did nothing.
        const QSignalBlocker blocker(list);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *row = list->item(i);
            if (!(row->flags() & Qt::ItemIsEditable))
                row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
    }
}

// Shows the custom price of the combination now selected, or an empty box if it has none, and
// enables the controls to suit. It changes the form only, not the product's entries.
void MarketItemEditDlg::onItemSelectionChanged()
{
    const QString key = currentCombinationKey();
    const int entry = key.isEmpty() ? -1 : MarketCustomPrices::findEntry(m_item.option_custom_prices, key);
    {
        // The check box is set by the program here, so on_cbCustomPrice_toggled(), which can
        // delete a price, must not run. The blocker also silences the connection that enables the
        // price box, hence the explicit call below.
        const QSignalBlocker blocker(cbCustomPrice);
        cbCustomPrice->setChecked(entry >= 0);
        leCustomPrice->setEnabled(entry >= 0);
    }
    // Setting the value does not emit editingFinished, so showing a price does not store it again.
    leCustomPrice->setValue(entry >= 0 ? MarketCustomPrices::priceTextOf(m_item.option_custom_prices.at(entry)).toDouble() : 0);
    for (int o = 0; o < 3; ++o) {
        QListWidgetItem *current = lwOption[o]->currentItem();
        const bool selected = current && current->isSelected();
        removeButtons[o]->setEnabled(selected);
        editButtons[o]->setEnabled(selected);
    }
    // Without a complete combination there is no key to store a price under, so the check box
    // cannot be used.
    cbCustomPrice->setEnabled(!key.isEmpty());
}

// Switching the box off deletes the price of the selected combination. Switching it on stores
// nothing: an entry appears only when a price has been typed and
// on_leCustomPrice_editingFinished() runs.
void MarketItemEditDlg::on_cbCustomPrice_toggled(bool toggled)
{
    const QString key = currentCombinationKey();
    // The value 0 is the box's empty state.
    if (toggled || key.isEmpty() || leCustomPrice->value() == 0)
        return;
    const int entry = MarketCustomPrices::findEntry(m_item.option_custom_prices, key);
    if (entry < 0)
        return;
    m_item.option_custom_prices.removeAt(entry);
    // The box is emptied with the entry, so that switching custom prices on again for this
    // combination starts without the deleted amount.
    leCustomPrice->setValue(0);
    m_modified = true;
    updateCustomPrices(-1, -1);
}

// Stores the typed price when the box is left or Enter is pressed. For the selected combination a
// nonzero price replaces the existing entry or adds a new one, and 0 removes an existing entry.
void MarketItemEditDlg::on_leCustomPrice_editingFinished()
{
    const QString key = currentCombinationKey();
    const double price = leCustomPrice->value();
    if (key.isEmpty()) {
        // Only a price typed in the box is worth a word: the box always
        // shows its currency suffix.
        if (price != 0)
            StylizedMessageBox::showMessage(this, tr("Options without a value"),
                                            tr("This price is not kept: it belongs to a combination of options, "
                                               "and not every option has a value."),
                                            tr("Choose a value for each option, then type the price again."), QString(),
                                            QDialogButtonBox::Ok);
        return;
    }
    const int entry = MarketCustomPrices::findEntry(m_item.option_custom_prices, key);
    if (entry >= 0 && price != 0) {
        m_item.option_custom_prices[entry] = MarketCustomPrices::entryText(key, price);
        m_modified = true;
    } else if (entry >= 0) {
        m_item.option_custom_prices.removeAt(entry);
        m_modified = true;
    } else if (price != 0) {
        m_item.option_custom_prices.append(MarketCustomPrices::entryText(key, price));
        m_modified = true;
    }
    // An added entry stands at the end of the list; this call sorts it in and brings the hidden
    // list up to date.
    updateCustomPrices(-1, -1);
}

void MarketItemEditDlg::on_pbEditMoreInfoLink_clicked()
{
    TmsrlLinkDialog dialog(this, m_item.link_more_info, 45, nullptr);
    dialog.setWindowTitle(tr("Edit hyperlink"));
    if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) != QDialog::Accepted)
        return;
    // The link is taken over only after the dialog was accepted, so a cancelled dialog changes
    // neither the product nor m_modified.
    m_item.link_more_info = dialog.link;
    showLinkText();
    m_modified = true;
}

#include "moc_MarketItemEditDlg.cpp"
