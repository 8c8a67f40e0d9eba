// The Preferred Countries and Payment Form tabs of the shop options dialog:
// the countries the shop serves, its default country, and the fields of the
// buyer's order form.
#include "market_settings/UIMarketOptions.h"

#include "core/locale/CountryNames.h"
#include "core/locale/LanguageNames.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/styled/StylizedButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Qt::UserRole holds the field key on these items, so the mandatory flag takes the next role up.
constexpr int mandatoryRole = Qt::UserRole + 1;

// The position in this list is the display rank of a field. initForm() copies it to m_formKeys,
// and refreshForm() and moveFormItem() both order entries by it.
QStringList formFieldOrder()
{
    return {QStringLiteral("firstname"), QStringLiteral("lastname"), QStringLiteral("company"),
            QStringLiteral("tva"),       QStringLiteral("fiscal_code"), QStringLiteral("address"),
            QStringLiteral("phone"),     QStringLiteral("fax"),      QStringLiteral("email"),
            QStringLiteral("comment")};
}

// Replaces the whole content of a list: visible text is the country name, Qt::UserRole keeps the
// code that the other methods read back. All earlier item pointers and the selection are gone
// afterwards. Signals are blocked throughout, so the list's itemSelectionChanged handler does not
// run and a caller that depends on button states must call it.
void fillCodes(QListWidget *list, const QStringList &codes, const QString &language)
{
    list->blockSignals(true);
    const bool sorted = list->isSortingEnabled();
    // With sorting off, items go in by the order of codes. The sortItems() call below then orders
    // them once, and lists that never sort keep the given order.
    list->setSortingEnabled(false);
    list->clear();
    for (const QString &code : codes) {
        auto *item = new QListWidgetItem(shopCountryName(code, language), list);
        item->setData(Qt::UserRole, code);
    }
    list->setSortingEnabled(sorted);
    if (sorted)
        list->sortItems();
    list->blockSignals(false);
}

} // namespace

// Reads the two widgets, not m_settings, so it reflects what the lists show at the time of the
// call. Priority countries come first and a code found in both lists counts once: priority FR, BE
// with preferred BE, DE gives FR, BE, DE.
QStringList UIMarketOptions::shopCountries() const
{
    QStringList codes;
    QSet<QString> seen;
    for (QListWidget *list : {m_lwPCPriority, m_lwPCPreferred}) {
        for (int row = 0; row < list->count(); ++row) {
            const QString code = list->item(row)->data(Qt::UserRole).toString();
            if (!seen.contains(code)) {
                seen.insert(code);
                codes.append(code);
            }
        }
    }
    return codes;
}

// ---- Countries ----------------------------------------------------------------

void UIMarketOptions::initPCAll()
{
    fillCodes(m_lwPCAll, countryCodes(), m_language);
}

// Leaves m_lwPCAll untouched and updates only the default country label and its reset button. An
// empty code means that no default is set.
void UIMarketOptions::refreshPCAll()
{
    const QString code = m_settings.defaultSelectedCountry;
    const QString shown = code.isEmpty() ? tr("None") : QStringLiteral("<b>") + countryText(code) + QStringLiteral("</b>");
    m_lDefaultCountry->setText(tr("Default selected country: %1").arg(shown));
    m_pbResetDefaultCountry->setEnabled(!code.isEmpty());
}

// The list is refilled before the two refreshes run, so shopCountries() already returns the new
// codes if they ask for it.
void UIMarketOptions::refreshPCPriority()
{
    fillCodes(m_lwPCPriority, m_settings.priorityCountries(), m_language);
    refreshShipping();
    refreshTVA();
}

void UIMarketOptions::refreshPCPreferred()
{
    fillCodes(m_lwPCPreferred, m_settings.preferredCountries(), m_language);
    refreshShipping();
    refreshTVA();
}

void UIMarketOptions::on_lwPCAll_itemSelectionChanged()
{
    const bool any = !m_lwPCAll->selectedItems().isEmpty();
    m_pbDefaultCountry->setEnabled(any);
    m_priorityAdd->setEnabled(any);
    m_preferredAdd->setEnabled(any);
}

// Moving depends on where the selected rows stand, so canMoveSelectedItems() decides the two
// arrows separately from the remove button.
void UIMarketOptions::on_lwPCPriority_itemSelectionChanged()
{
    bool canUp = false;
    bool canDown = false;
    canMoveSelectedItems(m_lwPCPriority, &canUp, &canDown);
    m_priorityRemove->setEnabled(!m_lwPCPriority->selectedItems().isEmpty());
    m_priorityUp->setEnabled(canUp);
    m_priorityDown->setEnabled(canDown);
}

void UIMarketOptions::on_lwPCPreferred_itemSelectionChanged()
{
    m_preferredRemove->setEnabled(!m_lwPCPreferred->selectedItems().isEmpty());
}

// Takes the current codes by value, appends the selected ones and stores the result through the
// setter that matches priority. New codes go to the end: FR, BE plus a selection of BE, DE becomes
// FR, BE, DE. Nothing is taken out of the other list, so a country may stand in both.
void UIMarketOptions::addCountries(QStringList list, QListWidget *from, bool priority)
{
    const QList<QListWidgetItem *> selected = from->selectedItems();
    if (selected.isEmpty())
        return;
    QSet<QString> present(list.cbegin(), list.cend());
    for (QListWidgetItem *item : selected) {
        const QString code = item->data(Qt::UserRole).toString();
        if (!present.contains(code)) {
            present.insert(code);
            list.append(code);
        }
    }
    if (priority) {
        m_settings.setPriorityCountries(list);
        refreshPCPriority();
    } else {
        m_settings.setPreferredCountries(list);
        refreshPCPreferred();
    }
}

// Edits a copy of the stored codes, then stores it and rebuilds the list.
void UIMarketOptions::removeCountries(QListWidget *from, bool priority)
{
    const QList<QListWidgetItem *> selected = from->selectedItems();
    if (selected.isEmpty())
        return;
    QStringList list = priority ? m_settings.priorityCountries() : m_settings.preferredCountries();
    // The codes must be read before the refresh below, which clears the list and deletes the items
    // that selected points to.
    for (QListWidgetItem *item : selected)
        list.removeAll(item->data(Qt::UserRole).toString());
    if (priority) {
        m_settings.setPriorityCountries(list);
        refreshPCPriority();
        // The refill ran with signals blocked and dropped the selection, so the buttons are
        // updated by hand.
        on_lwPCPriority_itemSelectionChanged();
    } else {
        m_settings.setPreferredCountries(list);
        refreshPCPreferred();
        on_lwPCPreferred_itemSelectionChanged();
    }
}

void UIMarketOptions::onPCPriorityAdd()
{
    addCountries(m_settings.priorityCountries(), m_lwPCAll, true);
}

void UIMarketOptions::onPCPreferredAdd()
{
    addCountries(m_settings.preferredCountries(), m_lwPCAll, false);
}

void UIMarketOptions::onPCPriorityRemove()
{
    removeCountries(m_lwPCPriority, true);
}

void UIMarketOptions::onPCPreferredRemove()
{
    removeCountries(m_lwPCPreferred, false);
}

void UIMarketOptions::onPCPriorityUp()
{
    movePriority(true);
}

void UIMarketOptions::onPCPriorityDown()
{
    movePriority(false);
}

// The move happens in the widget first. The new row order is then read back as the stored order,
// which works only because this list is not sorted.
void UIMarketOptions::movePriority(bool up)
{
    if (m_lwPCPriority->selectedItems().isEmpty())
        return;
    if (up)
        moveSelectedItemsUp(m_lwPCPriority);
    else
        moveSelectedItemsDown(m_lwPCPriority);
    // Codes and selected rows are noted after the move, since refreshPCPriority() replaces the
    // items. Row numbers stay valid because the refill keeps the same order, while item pointers
    // would not.
    QStringList codes;
    QList<int> rows;
    for (int row = 0; row < m_lwPCPriority->count(); ++row) {
        codes.append(m_lwPCPriority->item(row)->data(Qt::UserRole).toString());
        if (m_lwPCPriority->item(row)->isSelected())
            rows.append(row);
    }
    m_settings.setPriorityCountries(codes);
    refreshPCPriority();
    for (int row : std::as_const(rows))
        m_lwPCPriority->item(row)->setSelected(true);
    // NoUpdate moves the current row without touching the selection just restored, so several
    // selected countries can be moved again with the next click.
    if (!rows.isEmpty())
        m_lwPCPriority->setCurrentRow(rows.first(), QItemSelectionModel::NoUpdate);
    on_lwPCPriority_itemSelectionChanged();
}

// The list allows a multiple selection but there is one default, so only the first selected item
// returned by Qt is used.
void UIMarketOptions::on_pbDefaultCountry_clicked()
{
    const QList<QListWidgetItem *> selected = m_lwPCAll->selectedItems();
    if (selected.isEmpty())
        return;
    m_settings.defaultSelectedCountry = selected.first()->data(Qt::UserRole).toString();
    refreshPCAll();
}

void UIMarketOptions::on_pbResetDefaultCountry_clicked()
{
    m_settings.defaultSelectedCountry.clear();
    refreshPCAll();
}

// ---- Buyer form ---------------------------------------------------------------

void UIMarketOptions::initForm()
{
    m_formKeys = formFieldOrder();
    // refreshForm() puts these keys in the form even when the settings do not list them.
    m_formAlways = {QStringLiteral("firstname"), QStringLiteral("lastname")};
    // These keys cannot be taken out by onFormEntryRemove(). Address and email are fixed without
    // being in m_formAlways, so they can start among the optional fields but stay once added.
    m_formFixed = {QStringLiteral("firstname"), QStringLiteral("lastname"), QStringLiteral("address"),
                   QStringLiteral("email")};
    // The map goes first because clearing the lists deletes the items it points to.
    m_formItems.clear();
    m_lwFormEntries->clear();
    m_lwOptionalFormEntries->clear();
    // The items are parked in the optional list until they are placed.
    for (const QString &key : std::as_const(m_formKeys)) {
        // The key itself is the source text for the translation, while Qt::UserRole keeps the
        // untranslated key for lookups.
        auto *item = new QListWidgetItem(tr(key.toUtf8().constData()), m_lwOptionalFormEntries);
        item->setData(Qt::UserRole, key);
        item->setData(mandatoryRole, m_settings.listMandatoryFormFields.contains(key));
        if (m_formFixed.contains(key))
            item->setForeground(QBrush(Qt::gray));
        m_formItems.insert(key, item);
    }
}

// Places each item according to the settings, and must follow initForm(), which leaves them all in
// the optional list. Each key is taken out and appended in turn, so both lists end up in
// m_formKeys order. The mandatory flags on the items are not reloaded here.
void UIMarketOptions::refreshForm()
{
    for (const QString &key : std::as_const(m_formKeys)) {
        QListWidgetItem *item = m_formItems.value(key);
        QListWidget *owner = item->listWidget();
        // takeItem() detaches the item without deleting it; an item has to leave its list before
        // it can join another.
        if (owner)
            owner->takeItem(owner->row(item));
        const bool inForm = m_settings.listFormFields.contains(key) || m_formAlways.contains(key);
        (inForm ? m_lwFormEntries : m_lwOptionalFormEntries)->addItem(item);
    }
    on_lwFormEntries_itemSelectionChanged();
}

// Moves one item and keeps the target in m_formKeys order. With firstname (0) and email (8) in the
// target, phone (6) passes firstname, stops at email and lands on row 1.
void UIMarketOptions::moveFormItem(QListWidgetItem *item, QListWidget *to)
{
    QListWidget *from = item->listWidget();
    if (from)
        from->takeItem(from->row(item));
    const int order = int(m_formKeys.indexOf(item->data(Qt::UserRole).toString()));
    int row = 0;
    while (row < to->count()
           && m_formKeys.indexOf(to->item(row)->data(Qt::UserRole).toString()) < order)
        ++row;
    to->insertItem(row, item);
}

void UIMarketOptions::onFormEntryAdd()
{
    const QList<QListWidgetItem *> selected = m_lwOptionalFormEntries->selectedItems();
    for (QListWidgetItem *item : selected)
        moveFormItem(item, m_lwFormEntries);
    on_lwOptionalFormEntries_itemSelectionChanged();
    on_lwFormEntries_itemSelectionChanged();
}

// Skips fixed fields even if the button was enabled. The flag is cleared on the way out, so a
// field added again later starts as not mandatory.
void UIMarketOptions::onFormEntryRemove()
{
    const QList<QListWidgetItem *> selected = m_lwFormEntries->selectedItems();
    for (QListWidgetItem *item : selected) {
        if (m_formFixed.contains(item->data(Qt::UserRole).toString()))
            continue;
        item->setData(mandatoryRole, false);
        moveFormItem(item, m_lwOptionalFormEntries);
    }
    on_lwOptionalFormEntries_itemSelectionChanged();
    on_lwFormEntries_itemSelectionChanged();
}

void UIMarketOptions::on_lwFormEntries_itemSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_lwFormEntries->selectedItems();
    const QString key = selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
    const bool mandatory = !selected.isEmpty() && selected.first()->data(mandatoryRole).toBool();
    m_formRemove->setEnabled(!selected.isEmpty() && !m_formFixed.contains(key));
    // setChecked() does not emit clicked, so showing the flag of another field never writes it
    // back through on_cbMandatoryFormEntry_clicked().
    m_cbMandatoryFormEntry->setChecked(mandatory);
    m_cbMandatoryFormEntry->setEnabled(!(m_formFixed.contains(key) && !m_formAlways.contains(key)));
}

void UIMarketOptions::on_lwOptionalFormEntries_itemSelectionChanged()
{
    m_formAdd->setEnabled(!m_lwOptionalFormEntries->selectedItems().isEmpty());
}

void UIMarketOptions::on_cbMandatoryFormEntry_clicked(bool checked)
{
    const QList<QListWidgetItem *> selected = m_lwFormEntries->selectedItems();
    if (!selected.isEmpty())
        selected.first()->setData(mandatoryRole, checked);
}

// Moves and ticks live only in the list items until this runs. It rebuilds both settings lists
// from the form entries in row order, so optional fields are dropped and every mandatory key is
// also a form key.
void UIMarketOptions::writeForm()
{
    m_settings.listFormFields.clear();
    m_settings.listMandatoryFormFields.clear();
    for (int row = 0; row < m_lwFormEntries->count(); ++row) {
        QListWidgetItem *item = m_lwFormEntries->item(row);
        const QString key = item->data(Qt::UserRole).toString();
        m_settings.listFormFields.append(key);
        if (item->data(mandatoryRole).toBool())
            m_settings.listMandatoryFormFields.append(key);
    }
}
