// The Taxes and Shipping tabs of the shop options dialog: per-country taxes
// and the tax mode, progressive shipping by price or weight, and extra
// shipping per country.
#include "market_settings/UIMarketOptions.h"

#include "core/locale/CountryNames.h"
#include "core/locale/LanguageNames.h"
#include "core/modal/ModalSeam.h"
#include "market_settings/ProgressiveValuesEditor.h"
#include "market_settings/UIExtraShippingEdit.h"
#include "market_settings/UITVAOptions.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QListWidget>
#include <QStackedWidget>

#include <map>

namespace {

// "a|b=value": the codes and the value text; false (with a debug line) when
// the entry does not split in two.
bool splitCountryEntry(const QString &entry, QStringList &codes, QString &value, const char *key)
{
    // Empty parts are dropped before the count, so "FR=" gives one part and is refused, and
    // "FR=1=2" gives three and is refused as well. "FR|BE=20" yields the codes FR and BE and the
    // text "20"; turning that text into a number is left to the caller.
    const QStringList parts = entry.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        qDebug() << "UIMarketOptions: entry of" << key << "skipped:" << entry;
        return false;
    }
    codes = parts.at(0).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    value = parts.at(1);
    return true;
}

bool readStep(const QString &text, ProgressiveValuePair &pair, const char *key)
{
    const QStringList parts = text.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        qDebug() << "UIMarketOptions: step of" << key << "skipped:" << text;
        return false;
    }
    pair = ProgressiveValuePair(parts.at(0).toDouble(), parts.at(1).toDouble());
    return true;
}

// The inverse of readStep(). The plain price and weight lists and the per-country lists all go
// through it, so the form written here must stay the one readStep() accepts.
QString stepEntry(const ProgressiveValuePair &pair)
{
    return MarketSettings::numberText(pair.threshold) + QLatin1Char('=') + MarketSettings::numberText(pair.amount);
}

void readExtraShipping(const QStringList &entries, QMap<QString, ProgressiveValuePairList> &table, const char *key)
{
    // The table is rebuilt, not merged: countries from an earlier load do not survive.
    table.clear();
    for (const QString &entry : entries) {
        // Only the first '=' separates countries from steps, because each step holds an '=' of its
        // own. "FR|BE=0=5:50=3" gives the codes FR and BE and the steps text "0=5:50=3", which is
        // why splitCountryEntry() can't be used here.
        const int equal = entry.indexOf(QLatin1Char('='));
        if (equal < 0) {
            qDebug() << "UIMarketOptions: entry of" << key << "skipped:" << entry;
            continue;
        }
        const QStringList codes = entry.left(equal).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        ProgressiveValuePairList steps;
        // A malformed step is skipped on its own and the other steps of the entry are kept. If
        // none is left, the countries get an empty list, which writeExtraShipping() leaves out.
        for (const QString &step : entry.mid(equal + 1).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            ProgressiveValuePair pair;
            if (readStep(step, pair, key))
                steps.append(pair);
        }
        // Each country gets the whole list. A code that appears in a later entry has its earlier
        // list replaced, not extended.
        for (const QString &code : codes)
            table.insert(code, steps);
    }
}

QStringList writeExtraShipping(const QMap<QString, ProgressiveValuePairList> &table)
{
    // Groups of countries with equal step lists, in ascending list order.
    std::map<ProgressiveValuePairList, QStringList> groups;
    // The step list itself is the key, so countries with the same steps end up in one entry.
    // Countries with an empty list are not written at all: clearing the steps of a country in the
    // dialog is how it leaves the settings.
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (!it.value().isEmpty())
            groups[it.value()].append(it.key());
    }
    QStringList entries;
    for (const auto &[steps, codes] : groups) {
        QStringList stepTexts;
        for (const ProgressiveValuePair &pair : steps)
            stepTexts.append(stepEntry(pair));
        // The binding is const, so a copy is sorted. With BE and FR both at 0=5 and 50=3 the entry
        // becomes "BE|FR=0=5:50=3", which readExtraShipping() splits back into the same table.
        QStringList sorted = codes;
        sorted.sort();
        entries.append(sorted.join(QLatin1Char('|')) + QLatin1Char('=') + stepTexts.join(QLatin1Char(':')));
    }
    return entries;
}

// Takes the code from the item's user data, as the visible text is translated and may carry a rate
// or shipping steps. The callers use the first code as the reference for their dialog.
QStringList selectedCodes(QListWidget *list)
{
    QStringList codes;
    for (QListWidgetItem *item : list->selectedItems())
        codes.append(item->data(Qt::UserRole).toString());
    return codes;
}

// Lists are refilled with their sorting switched off, then sorted once.
void refillCountryList(QListWidget *list, const QList<QPair<QString, QString>> &items)
{
    // The row must be read before clear(), which deletes the items these pointers refer to. Only
    // the first selected item is remembered; with no selection the row is -1 and nothing is
    // selected again.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    const int row = selected.isEmpty() ? -1 : list->row(selected.first());
    // Keeps the list from announcing selection changes while it is being emptied and refilled.
    list->blockSignals(true);
    const bool sorted = list->isSortingEnabled();
    list->setSortingEnabled(false);
    list->clear();
    for (const auto &entry : items) {
        auto *item = new QListWidgetItem(entry.first, list);
        item->setData(Qt::UserRole, entry.second);
    }
    list->setSortingEnabled(sorted);
    if (sorted)
        list->sortItems();
    // Signals come back before the row is selected, so that this selection is announced and slots
    // that follow it see the final items. The row is restored by position, and only if the new
    // list is long enough.
    list->blockSignals(false);
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

} // namespace

QString UIMarketOptions::countryText(const QString &code) const
{
    return shopCountryName(code, m_language);
}

bool UIMarketOptions::confirmNonUniformEdit()
{
    // Anything but an explicit Yes counts as a refusal. The tax and shipping edits both ask this
    // before they open their dialog, because accepting that dialog overwrites every selected
    // country with one set of values.
    return StylizedMessageBox::showInfo(
               this, tr("Need Confirmation..."),
               tr("One or more selected countries have not the same properties, continue anyway ?"),
               tr("Clicking no will cancel the edit, else if you validate the next dialog the properties will be "
                  "applyied to all selected countries."),
               QString(), QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No)
           == QDialogButtonBox::Yes;
}

// ---- Taxes ------------------------------------------------------------------

void UIMarketOptions::initTVA()
{
    // Types are read first and rates second, and the order matters: the first pass gives each
    // known type its starting rate, the second overwrites it with the stored one. A country with
    // its own rate of 20 goes from 0 to 20; the other way round it would end at 0.
    m_taxes.clear();
    for (const QString &entry : std::as_const(m_settings.tvaType)) {
        QStringList codes;
        QString value;
        if (!splitCountryEntry(entry, codes, value, "tva_type"))
            continue;
        const int type = value.toInt();
        for (const QString &code : codes) {
            TaxOption &option = m_taxes[code];
            option.type = type;
            // These pairs of type and rate match the ones on_pbEditTVA_clicked() stores: 0 for no
            // tax, -1 for the default tax. A type outside the three leaves the rate untouched.
            if (type == TaxOption::NoTax || type == TaxOption::OwnRate)
                option.rate = 0;
            else if (type == TaxOption::DefaultTax)
                option.rate = -1;
        }
    }
    for (const QString &entry : std::as_const(m_settings.tva)) {
        QStringList codes;
        QString value;
        if (!splitCountryEntry(entry, codes, value, "tva"))
            continue;
        // A code that had no type entry is created here with a default TaxOption and only its rate
        // set.
        const double rate = value.toDouble();
        for (const QString &code : codes)
            m_taxes[code].rate = rate;
    }
    // A mode outside the three buttons falls back to "No taxe".
    QAbstractButton *button = m_bgTVA->button(m_settings.globalTvaType);
    (button ? button : m_bgTVA->button(0))->click();
}

void UIMarketOptions::refreshTVA()
{
    // The list shows shop countries only, in the order of countryCodes() before any sorting by the
    // widget. m_taxes itself is not filtered, so the tax of a country outside the shop is kept and
    // shows again once the country is back.
    const QStringList shop = shopCountries();
    const QSet<QString> members(shop.cbegin(), shop.cend());
    QList<QPair<QString, QString>> items;
    for (const QString &code : countryCodes()) {
        if (!members.contains(code))
            continue;
        QString text = countryText(code);
        // constFind() looks without inserting; a country with no stored option shows its bare name
        // and gains no entry just by being drawn.
        const auto found = m_taxes.constFind(code);
        if (found != m_taxes.cend()) {
            // In the pattern the last '%' is literal: a name and a rate of 20 give "name (20%)".
            // No tax adds nothing to the name.
            if (found->type == TaxOption::OwnRate)
                text = QStringLiteral("%1 (%2%)").arg(text, MarketSettings::numberText(found->rate));
            else if (found->type == TaxOption::DefaultTax)
                text = QStringLiteral("%1 (%2)").arg(text, tr("Default Taxe"));
        }
        items.append({text, code});
    }
    refillCountryList(m_lwTVACountries, items);
}

void UIMarketOptions::on_lwTVACountries_itemSelectionChanged()
{
    m_pbEditTVA->setEnabled(!m_lwTVACountries->selectedItems().isEmpty());
}

void UIMarketOptions::on_pbEditTVA_clicked()
{
    // Edits all selected countries at once: the first one fills the dialog, and the accepted
    // result is copied to each of them. Only m_taxes changes here; the settings follow in
    // writeTaxes().
    const QStringList codes = selectedCodes(m_lwTVACountries);
    if (codes.isEmpty())
        return;
    // value() returns a default TaxOption for a country that has none, so unset countries can be
    // compared and edited like the others.
    const TaxOption reference = m_taxes.value(codes.first());
    bool uniform = true;
    for (const QString &code : codes)
        uniform = uniform && m_taxes.value(code) == reference;
    if (!uniform && !confirmNonUniformEdit())
        return;
    UITVAOptions dialog(reference, this);
    if (ModalSeam::exec(&dialog, QStringLiteral("UITVAOptions")) != QDialog::Accepted)
        return;
    TaxOption option;
    // The rate is derived from the type, and the dialog's rate is read only for a country with its
    // own rate. This keeps a leftover number in the dialog from being stored with a type that has
    // no use for it.
    option.type = dialog.taxType();
    if (option.type == TaxOption::NoTax)
        option.rate = 0;
    else if (option.type == TaxOption::OwnRate)
        option.rate = dialog.taxRate();
    else if (option.type == TaxOption::DefaultTax)
        option.rate = -1;
    else
        option.rate = reference.rate;
    for (const QString &code : codes)
        m_taxes.insert(code, option);
    refreshTVA();
}

void UIMarketOptions::writeTaxes()
{
    QMap<int, QStringList> byType;
    std::map<double, QStringList> byRate;
    // A country without tax goes into neither list, so being absent is how that state is stored.
    // Other types go into the type list, and only own rates go into the rate list too. The -1 of
    // the default tax is never written, as initTVA() derives it from the type.
    for (auto it = m_taxes.cbegin(); it != m_taxes.cend(); ++it) {
        if (it->type != TaxOption::NoTax)
            byType[it->type].append(it.key());
        if (it->type == TaxOption::OwnRate)
            byRate[it->rate].append(it.key());
    }
    // Countries are grouped per value, types and rates ascending. If BE and FR both have their own
    // rate of 20, they share one type entry and one rate entry that ends in "=20". Only rates that
    // are exactly equal share an entry.
    m_settings.tvaType.clear();
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        m_settings.tvaType.append(it.value().join(QLatin1Char('|')) + QLatin1Char('=') + QString::number(it.key()));
    m_settings.tva.clear();
    for (const auto &[rate, codes] : byRate)
        m_settings.tva.append(codes.join(QLatin1Char('|')) + QLatin1Char('=') + MarketSettings::numberText(rate));
    // No checked button must not store -1.
    m_settings.globalTvaType = qMax(0, m_bgTVA->checkedId());
}

// ---- Shipping ---------------------------------------------------------------

void UIMarketOptions::initShipping()
{
    // Both tables are filled before a mode button is clicked below, because
    // bgGroupShipping_buttonClicked() redraws the country list from them.
    readExtraShipping(m_settings.shippingExtraCountries, m_extraPrice, "shipping_extra_countries");
    readExtraShipping(m_settings.shippingExtraWeightCountries, m_extraWeight, "shipping_extra_weight_countries");
    m_gbShipping->setChecked(m_settings.useProgressiveShipping);
    m_gbExtraShipping->setChecked(m_settings.useExtraShipping);
    // Unlike the tax mode, a stored mode without a button has no fallback here: no button is
    // clicked and the group stays as it is.
    if (QAbstractButton *button = m_bgShipping->button(m_settings.shippingMode))
        button->click();
}

void UIMarketOptions::initShippingPrice()
{
    // Steps that readStep() refuses are left out; the rest reach the editor in stored order. An
    // empty setting gives the editor an empty list, which also clears what it showed before.
    ProgressiveValuePairList steps;
    for (const QString &entry : std::as_const(m_settings.shippingPrice)) {
        ProgressiveValuePair pair;
        if (readStep(entry, pair, "shipping_price"))
            steps.append(pair);
    }
    m_pveShippingPrice->setValues(steps);
}

void UIMarketOptions::initShippingWeight()
{
    // Same path as initShippingPrice(), with weights as thresholds. The two lists are loaded
    // whatever the shipping mode is.
    ProgressiveValuePairList steps;
    for (const QString &entry : std::as_const(m_settings.shippingWeight)) {
        ProgressiveValuePair pair;
        if (readStep(entry, pair, "shipping_weight"))
            steps.append(pair);
    }
    m_pveShippingWeight->setValues(steps);
}

void UIMarketOptions::refreshShippingPrice()
{
    // Starts from the editor's current options, so those not set here keep their values. Threshold
    // and amount are both money in this editor, hence the same unit twice.
    ProgressiveValuesOptions options = m_pveShippingPrice->options();
    options.thresholdUnit = currentCurrencySymbol();
    options.amountUnit = currentCurrencySymbol();
    options.thresholdDecimals = 2;
    m_pveShippingPrice->setOptions(options);
}

void UIMarketOptions::refreshShippingWeight()
{
    // Here the threshold is a weight in the unit chosen in m_cbWeightType and the amount is money.
    // Three decimals let a threshold such as 0.125 be entered in full.
    ProgressiveValuesOptions options = m_pveShippingWeight->options();
    options.thresholdUnit = MarketSettings::weightUnitName(m_cbWeightType->currentData().toInt());
    options.amountUnit = currentCurrencySymbol();
    options.thresholdDecimals = 3;
    m_pveShippingWeight->setOptions(options);
}

void UIMarketOptions::bgGroupShipping_buttonClicked(int id)
{
    // Button ids 1 (price) and 2 (weight) map to pages 0 and 1. Another id leaves the page alone,
    // but the country list is redrawn in all cases, since its steps and units depend on the mode.
    if (id == 1)
        m_swShipping->setCurrentIndex(0);
    else if (id == 2)
        m_swShipping->setCurrentIndex(1);
    refreshShipping();
}

void UIMarketOptions::on_gbShipping_toggled(bool on)
{
    // This flag goes straight into the settings. writeShipping() does not write it, so this slot
    // is what keeps it up to date.
    m_settings.useProgressiveShipping = on;
}

void UIMarketOptions::on_gbExtraShipping_toggled(bool on)
{
    // Stored at once, like the flag of on_gbShipping_toggled().
    m_settings.useExtraShipping = on;
}

void UIMarketOptions::refreshShipping()
{
    // The mode picks both the table and the threshold unit. With neither price nor weight checked,
    // the unit and the steps are empty and the countries appear by name only.
    const int mode = m_bgShipping->checkedId();
    const QString currency = currentCurrencySymbol();
    const QString unit = mode == 1   ? currency
                         : mode == 2 ? MarketSettings::weightUnitName(m_cbWeightType->currentData().toInt())
                                     : QString();
    const QStringList shop = shopCountries();
    const QSet<QString> members(shop.cbegin(), shop.cend());
    QList<QPair<QString, QString>> items;
    for (const QString &code : countryCodes()) {
        if (!members.contains(code))
            continue;
        const ProgressiveValuePairList steps = mode == 1   ? m_extraPrice.value(code)
                                               : mode == 2 ? m_extraWeight.value(code)
                                                           : ProgressiveValuePairList();
        QString text = countryText(code);
        // One or two steps are spelled out, three or more shrink to "(*)" to keep the row short.
        // In price mode with € as currency, the steps 0=5 and 50=3 read "(>0 € = 5 € ; >50 € = 3
        // €)".
        if (steps.size() > 2) {
            text += QStringLiteral(" (*)");
        } else if (!steps.isEmpty()) {
            QStringList parts;
            for (const ProgressiveValuePair &pair : steps)
                parts.append(QStringLiteral(">%1 %2 = %3 %4")
                                 .arg(MarketSettings::numberText(pair.threshold), unit,
                                      MarketSettings::numberText(pair.amount), currency));
            text += QStringLiteral(" (") + parts.join(QStringLiteral(" ; ")) + QLatin1Char(')');
        }
        items.append({text, code});
    }
    refillCountryList(m_lwShippingCountries, items);
}

void UIMarketOptions::on_lwShippingCountries_itemSelectionChanged()
{
    // Editing needs at least one country; on_pbEditShipping_clicked() also checks this for itself.
    m_pbEditShipping->setEnabled(!m_lwShippingCountries->selectedItems().isEmpty());
}

void UIMarketOptions::on_pbEditShipping_clicked()
{
    const QStringList codes = selectedCodes(m_lwShippingCountries);
    if (codes.isEmpty())
        return;
    const int mode = m_bgShipping->checkedId();
    // The mode decides which table is edited, so without one there is nothing to open.
    if (mode != 1 && mode != 2) {
        qDebug() << "** ERROR ** : no shipping mode defined";
        return;
    }
    // A reference, not a copy: the insert() calls below change the member table itself. Only the
    // table of the checked mode is touched.
    QMap<QString, ProgressiveValuePairList> &table = mode == 1 ? m_extraPrice : m_extraWeight;
    const QString currency = currentCurrencySymbol();
    const QString thresholdUnit =
        mode == 1 ? currency : MarketSettings::weightUnitName(m_cbWeightType->currentData().toInt());
    // A country without steps counts as an empty list, so a selection that mixes it with one that
    // has steps is not uniform and asks for confirmation.
    const ProgressiveValuePairList reference = table.value(codes.first());
    bool uniform = true;
    for (const QString &code : codes)
        uniform = uniform && table.value(code) == reference;
    if (!uniform && !confirmNonUniformEdit())
        return;
    UIExtraShippingEdit dialog(mode, {thresholdUnit, currency}, reference, this);
    if (ModalSeam::exec(&dialog, QStringLiteral("UIExtraShippingEdit")) != QDialog::Accepted)
        return;
    // An empty result is stored too; the list then shows the bare name, and writeExtraShipping()
    // drops the country when the settings are written.
    const ProgressiveValuePairList values = dialog.values();
    for (const QString &code : codes)
        table.insert(code, values);
    refreshShipping();
}

void UIMarketOptions::writeShipping()
{
    // Both tables and both step lists are written whatever the mode, so values entered under price
    // survive a switch to weight and back.
    m_settings.shippingExtraCountries = writeExtraShipping(m_extraPrice);
    m_settings.shippingExtraWeightCountries = writeExtraShipping(m_extraWeight);
    m_settings.shippingPrice.clear();
    for (const ProgressiveValuePair &pair : m_pveShippingPrice->values())
        m_settings.shippingPrice.append(stepEntry(pair));
    m_settings.shippingWeight.clear();
    for (const ProgressiveValuePair &pair : m_pveShippingWeight->values())
        m_settings.shippingWeight.append(stepEntry(pair));
    // checkedId() is -1 when no button is checked; that is stored as 0.
    m_settings.shippingMode = qMax(0, m_bgShipping->checkedId());
}
