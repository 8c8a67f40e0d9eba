/*
 * Edits a list of promotional codes given as "name=value" texts, where a "%" in the value marks a
 * percentage. Each list item carries its own PairPromoCode in Qt::UserRole, and that pair is the
 * real data: the item's text and the fields under the list are views of it. Selecting an item
 * loads the fields, and editing a field writes straight back to the selected item. codes()
 * rebuilds the texts from the pairs, and accept() closes the dialog once the names pass its
 * checks.
 */
#include "market_settings/UIPromotionalCodesOptions.h"

#include "core/modal/ModalSeam.h"
#include "project/market/MarketSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"

#include <QCheckBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>

namespace {

// New code names count on across every opening while the program runs.
int promoCodeCounter = 0;

// Upper limit of the value box for plain amounts; percentages use 100 instead.
constexpr double maximumAmount = 6400000;

double numberOf(const QString &valueText)
{
    QString digits = valueText;
    digits.remove(QLatin1Char('%'));
    return digits.toDouble();
}

} // namespace

UIPromotionalCodesOptions::UIPromotionalCodesOptions(const QStringList &codes, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIPromotionalCodesOptions"));
    auto *grid = new QGridLayout(this);
    m_sgbEdit = new StylizedGroupButton(this, Qt::Horizontal);
    m_sgbEdit->setObjectName(QStringLiteral("sgbEdit"));
    m_lwCodes = new QListWidget(this);
    m_lwCodes->setObjectName(QStringLiteral("lwCodes"));
    m_lCode = new QLabel(tr("Code"), this);
    m_lCode->setObjectName(QStringLiteral("lCode"));
    m_leCode = new QLineEdit(this);
    m_leCode->setObjectName(QStringLiteral("leCode"));
    m_leCode->setEnabled(false);
    m_lValue = new QLabel(tr("Value"), this);
    m_lValue->setObjectName(QStringLiteral("lValue"));
    m_dsbValue = new QDoubleSpinBox(this);
    m_dsbValue->setObjectName(QStringLiteral("dsbValue"));
    m_dsbValue->setEnabled(false);
    m_dsbValue->setRange(0, maximumAmount);
    m_dsbValue->setDecimals(2);
    m_cbPercent = new QCheckBox(tr("Global Percentage"), this);
    m_cbPercent->setObjectName(QStringLiteral("cbPercent"));
    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    grid->addWidget(m_sgbEdit, 0, 0, 1, 2);
    grid->addWidget(m_lwCodes, 1, 0, 1, 2);
    grid->addWidget(m_lCode, 2, 0);
    grid->addWidget(m_leCode, 2, 1);
    grid->addWidget(m_lValue, 3, 0);
    grid->addWidget(m_dsbValue, 3, 1);
    grid->addWidget(m_cbPercent, 4, 1);
    grid->addWidget(m_dbbButtons, 5, 0, 1, 2);
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &UIPromotionalCodesOptions::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_lCode->setText(m_lCode->text() + QLatin1Char(':'));
    m_lValue->setText(m_lValue->text() + QLatin1Char(':'));
    m_add = new StylizedButton(this);
    m_add->setObjectName(QStringLiteral("sbAddCode"));
    m_add->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_remove = new StylizedButton(this);
    m_remove->setObjectName(QStringLiteral("sbRemoveCode"));
    m_remove->setPicture(QStringLiteral(":/normal_mac_icones/remove.png"));
    m_remove->setEnabled(false);
    m_sgbEdit->addButton(m_add);
    m_sgbEdit->addButton(m_remove);
    // Keeps "=" and "%" out of typed names, because "=" separates name from value in the stored
    // text. An empty field can still occur while typing, so accept() checks for it. Names loaded
    // from the caller do not pass through this validator.
    m_leCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+"))), m_leCode));
    connect(m_add, &StylizedButton::clicked, this, &UIPromotionalCodesOptions::addEntry);
    connect(m_remove, &StylizedButton::clicked, this, &UIPromotionalCodesOptions::removeEntry);
    connect(m_lwCodes, &QListWidget::itemSelectionChanged, this,
            &UIPromotionalCodesOptions::on_lwCodes_itemSelectionChanged);
    connect(m_leCode, &QLineEdit::textChanged, this, &UIPromotionalCodesOptions::on_leCode_textChanged);
    connect(m_dsbValue, &QDoubleSpinBox::valueChanged, this, &UIPromotionalCodesOptions::on_dsbValue_valueChanged);
    connect(m_cbPercent, &QCheckBox::toggled, this, &UIPromotionalCodesOptions::on_cbPercent_toggled);

    for (const QString &entry : codes) {
        // "SALE=10%" gives the name "SALE" and the value "10%". Empty parts are dropped, so
        // "SALE=" has one part and gets the default value, and an entry of "=" alone is skipped.
        const QStringList parts = entry.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            qDebug() << "UIPromotionalCodesOptions: empty promotional code entry skipped";
            continue;
        }
        // A code stored without a value reads as an amount of zero.
        const QString value = parts.size() > 1 ? parts.at(1) : QStringLiteral("0.00");
        auto *item = new QListWidgetItem(m_lwCodes);
        setEntry(item, PairPromoCode(parts.at(0), value));
    }
}

// Formats for display only: "5" shows as "5.00", and "150%" shows as "100.00%" although the stored
// pair keeps 150.
QString UIPromotionalCodesOptions::entryText(const PairPromoCode &pair)
{
    QString shown;
    if (!pair.second.contains(QLatin1Char('%')))
        shown = QString::number(pair.second.toDouble(), 'f', 2);
    else
        shown = QString::number(qMin(numberOf(pair.second), 100.0), 'f', 2) + QLatin1Char('%');
    // Passing both texts to one arg() call replaces the markers in a single pass, so a name
    // containing "%2" is not expanded again.
    return QStringLiteral("%1 (%2)").arg(pair.first, shown);
}

// Changes pair and text together so that the list never shows something other than what codes()
// returns. Go through here instead of calling setText() or setData() alone.
void UIPromotionalCodesOptions::setEntry(QListWidgetItem *item, const PairPromoCode &pair)
{
    if (!item)
        return;
    item->setText(entryText(pair));
    item->setData(Qt::UserRole, QVariant::fromValue(pair));
}

// Reads the stored pairs, not the displayed text, so a loaded "150%" that was not edited keeps its
// 150.
QStringList UIPromotionalCodesOptions::codes() const
{
    QStringList result;
    for (int row = 0; row < m_lwCodes->count(); ++row) {
        const auto pair = m_lwCodes->item(row)->data(Qt::UserRole).value<PairPromoCode>();
        result.append(QStringLiteral("%1=%2").arg(pair.first, pair.second));
    }
    return result;
}

// Returns null when nothing is selected; the field slots rely on that to ignore changes that
// belong to no item.
QListWidgetItem *UIPromotionalCodesOptions::selectedItem() const
{
    const QList<QListWidgetItem *> selected = m_lwCodes->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Loads the selected item into the fields, or resets and disables them when there is none. It also
// runs after the percent box is toggled, to switch the value box's limit and suffix.
void UIPromotionalCodesOptions::on_lwCodes_itemSelectionChanged()
{
    QListWidgetItem *item = selectedItem();
    const bool any = item != nullptr;
    m_remove->setEnabled(any);
    m_leCode->setEnabled(any);
    m_dsbValue->setEnabled(any);
    m_cbPercent->setEnabled(any);

    // Without blocking, filling the fields would write into the newly selected item. Going from an
    // amount of 250 to a "10%" code, setMaximum(100) would clamp the old 250 to 100 and the value
    // slot would store that 100 in the new code.
    m_leCode->blockSignals(true);
    m_dsbValue->blockSignals(true);
    bool percent = false;
    if (item) {
        const auto pair = item->data(Qt::UserRole).value<PairPromoCode>();
        m_leCode->setText(pair.first);
        percent = pair.second.contains(QLatin1Char('%'));
        // A percentage stops at 100 while it is edited; a larger stored value
        // is kept until the user changes it.
        m_dsbValue->setMaximum(percent ? 100 : maximumAmount);
        m_dsbValue->setSuffix(percent ? QStringLiteral("%") : QString());
        // Set after the maximum: an amount of 500 would be cut to 100 if the limit of a previous
        // percentage still applied.
        m_dsbValue->setValue(numberOf(pair.second));
    } else {
        m_leCode->clear();
        m_dsbValue->setMaximum(maximumAmount);
        m_dsbValue->setSuffix(QString());
        m_dsbValue->setValue(0);
    }
    m_leCode->blockSignals(false);
    m_dsbValue->blockSignals(false);
    // The percent box is not blocked, so setChecked() may run on_cbPercent_toggled(); the flag
    // tells that slot not to cap the value at 100. The slot reads the flag before calling back
    // here, and the nested call finds the box already in the right state, so the recursion ends.
    m_showingSelection = true;
    m_cbPercent->setChecked(percent);
    m_showingSelection = false;
}

// Stores the name at each change of the text. It may be empty or a duplicate for the moment;
// accept() is where that is refused.
void UIPromotionalCodesOptions::on_leCode_textChanged(const QString &text)
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    auto pair = item->data(Qt::UserRole).value<PairPromoCode>();
    pair.first = text;
    setEntry(item, pair);
}

// Runs for changes by the user, as loading a selection blocks the box's signals. The box yields a
// bare number, so the percent sign is added again from the check box.
void UIPromotionalCodesOptions::on_dsbValue_valueChanged(double value)
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    auto pair = item->data(Qt::UserRole).value<PairPromoCode>();
    pair.second = MarketSettings::numberText(value);
    if (m_cbPercent->isChecked())
        pair.second += QLatin1Char('%');
    setEntry(item, pair);
}

// Keeps the number and switches its kind. Ticking the box on an amount of 250 stores 100 as a
// percentage; unticking it afterwards leaves an amount of 100, not 250.
void UIPromotionalCodesOptions::on_cbPercent_toggled(bool checked)
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    auto pair = item->data(Qt::UserRole).value<PairPromoCode>();
    double value = numberOf(pair.second);
    // The user's tick makes a percentage, which cannot exceed 100; a stored
    // value shown by the selection is left as it is.
    if (checked && !m_showingSelection)
        value = qMin(value, 100.0);
    pair.second = MarketSettings::numberText(value);
    if (checked)
        pair.second += QLatin1Char('%');
    setEntry(item, pair);
    // Refreshes the value box, whose maximum and suffix depend on the kind just stored.
    on_lwCodes_itemSelectionChanged();
}

void UIPromotionalCodesOptions::addEntry()
{
    QSet<QString> taken;
    for (int row = 0; row < m_lwCodes->count(); ++row)
        taken.insert(m_lwCodes->item(row)->data(Qt::UserRole).value<PairPromoCode>().first.toLower());
    // Each try uses up a number, even when the name is taken. With the counter at 0 and "promo_0"
    // in the list, the new code is PROMO_1 and the counter ends at 2. Case is ignored as in
    // accept(), so a generated name does not collide there.
    QString name = QStringLiteral("PROMO_%1").arg(promoCodeCounter++);
    while (taken.contains(name.toLower()))
        name = QStringLiteral("PROMO_%1").arg(promoCodeCounter++);
    auto *item = new QListWidgetItem(m_lwCodes);
    setEntry(item, PairPromoCode(name, QStringLiteral("0.00")));
    // Making the item current selects it, which loads and enables the fields for editing.
    m_lwCodes->setCurrentItem(item);
    m_lwCodes->scrollToItem(item);
}

void UIPromotionalCodesOptions::removeEntry()
{
    // Destroying a QListWidgetItem also takes it out of its list, and deleting null does nothing
    // when no item is selected.
    delete selectedItem();
}

// Selects the offending item first, so that its name is in the edit field when the message closes.
void UIPromotionalCodesOptions::refuse(QListWidgetItem *item, const QString &text)
{
    m_lwCodes->setCurrentItem(item);
    m_lwCodes->scrollToItem(item);
    StylizedMessageBox::showMessage(this, QStringLiteral("Informations..."), text, QString(), QString(),
                                    QDialogButtonBox::Ok);
}

// Closes the dialog only if the names are present and distinct. The first bad row stops the check
// and leaves the dialog open; with "Sale" above "SALE", the second one is selected.
void UIPromotionalCodesOptions::accept()
{
    QSet<QString> names;
    for (int row = 0; row < m_lwCodes->count(); ++row) {
        QListWidgetItem *item = m_lwCodes->item(row);
        const QString name = item->data(Qt::UserRole).value<PairPromoCode>().first;
        // "=5" would read back as a code named "5" without value.
        if (name.isEmpty()) {
            refuse(item, tr("A code can't have an empty name."));
            return;
        }
        if (names.contains(name.toLower())) {
            refuse(item, tr("The codes can't have the same name."));
            return;
        }
        names.insert(name.toLower());
    }
    QDialog::accept();
}

#include "moc_UIPromotionalCodesOptions.cpp"
