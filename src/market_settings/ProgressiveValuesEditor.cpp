/*
 * Shows a sorted list of shipping steps and edits it through a modal dialog. m_values is the real
 * data; the list items are rebuilt from it by refresh(), and each carries the index of its step so
 * that the edit and remove slots can find it. A user's change therefore runs in a fixed order:
 * alter m_values, then call refresh(true), which sorts, rebuilds, restores the selected row and
 * emits the signals. The add and edit slots refuse a threshold that another step already has.
 */
#include "market_settings/ProgressiveValuesEditor.h"

#include "core/modal/ModalSeam.h"
#include "market_settings/UIProgressiveValueEditor.h"
#include "project/market/MarketSettings.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"

#include <QGridLayout>
#include <QListWidget>
#include <QSpacerItem>

#include <algorithm>

ProgressiveValuesEditor::ProgressiveValuesEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgressiveValuesEditor"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(3);
    grid->setContentsMargins(0, 0, 0, 0);

    m_sgbValues = new StylizedGroupButton(this, Qt::Horizontal);
    m_sgbValues->setObjectName(QStringLiteral("sgbValues"));
    m_sbAdd = new StylizedButton(this);
    m_sbAdd->setObjectName(QStringLiteral("sbAdd"));
    m_sbAdd->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_sbEdit = new StylizedButton(this);
    m_sbEdit->setObjectName(QStringLiteral("sbEdit"));
    m_sbEdit->setPicture(QStringLiteral(":/normal_mac_icones/edit.png"));
    m_sbRemove = new StylizedButton(this);
    m_sbRemove->setObjectName(QStringLiteral("sbRemove"));
    m_sbRemove->setPicture(QStringLiteral(":/normal_mac_icones/remove.png"));
    grid->addWidget(m_sgbValues, 0, 0);
    // The expanding spacer in column 4 takes the spare width and keeps the buttons at the left;
    // the list below spans all five columns.
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);

    m_lwValues = new QListWidget(this);
    m_lwValues->setObjectName(QStringLiteral("lwValues"));
    m_lwValues->setAlternatingRowColors(true);
    m_lwValues->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lwValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->addWidget(m_lwValues, 1, 0, 1, 5);

    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}"));
    for (QWidget *widget : {static_cast<QWidget *>(m_sbAdd), static_cast<QWidget *>(m_sbEdit),
                            static_cast<QWidget *>(m_sbRemove), static_cast<QWidget *>(m_lwValues)})
        widget->setStyleSheet(small);

    m_sgbValues->addButton(m_sbAdd);
    m_sgbValues->addButton(m_sbEdit);
    m_sgbValues->addButton(m_sbRemove);

    connect(m_sbAdd, &StylizedButton::clicked, this, &ProgressiveValuesEditor::on_sbAdd_clicked);
    connect(m_sbEdit, &StylizedButton::clicked, this, &ProgressiveValuesEditor::on_sbEdit_clicked);
    connect(m_sbRemove, &StylizedButton::clicked, this, &ProgressiveValuesEditor::on_sbRemove_clicked);
    connect(m_lwValues, &QListWidget::itemSelectionChanged, this,
            &ProgressiveValuesEditor::on_lwValues_itemSelectionChanged);
    // Nothing is selected yet and no signal has been sent, so the slot is called by hand to switch
    // off edit and remove.
    on_lwValues_itemSelectionChanged();
    // Qt::WidgetShortcut limits the key to the time the list has the focus, so deleting text in
    // another field does not remove a step.
    installDeleteShortcuts(m_lwValues, this, [this] { on_sbRemove_clicked(); }, nullptr, Qt::WidgetShortcut);
    connect(m_lwValues, &QListWidget::itemDoubleClicked, this, [this] { on_sbEdit_clicked(); });
}

void ProgressiveValuesEditor::setOptions(const ProgressiveValuesOptions &options)
{
    m_options = options;
    updateToolTips();
    // The units are part of each item's text, so new options need the items rebuilt even though
    // the steps are the same.
    refresh(false);
}

void ProgressiveValuesEditor::setValues(const ProgressiveValuePairList &values)
{
    m_values = values;
    refresh(false);
}

void ProgressiveValuesEditor::updateToolTips()
{
    if (m_options.defaultToolTips) {
        m_sbAdd->setToolTip(tr("Add a new value..."));
        m_sbEdit->setToolTip(tr("Edit the current value..."));
        m_sbRemove->setToolTip(tr("Remove the current value..."));
    } else {
        m_sbAdd->setToolTip(m_options.addToolTip);
        m_sbEdit->setToolTip(m_options.editToolTip);
        m_sbRemove->setToolTip(m_options.removeToolTip);
    }
}

QString ProgressiveValuesEditor::stepText(const ProgressiveValuePair &pair, const ProgressiveValuesOptions &options)
{
    // The four texts go in through one arg() call, so a "%1" inside a unit is not taken for a
    // place marker. A threshold of 10 in kg with an amount of 5 in EUR reads "> 10 kg (5 EUR)",
    // given that numberText() writes them as 10 and 5.
    return QStringLiteral("> %1 %2 (%3 %4)")
        .arg(MarketSettings::numberText(pair.threshold), options.thresholdUnit,
             MarketSettings::numberText(pair.amount), options.amountUnit);
}

void ProgressiveValuesEditor::refresh(bool emitChanges)
{
    const QList<QListWidgetItem *> selected = m_lwValues->selectedItems();
    // The row number is remembered, not the step: after a change that reorders the steps, the same
    // row may show a different one.
    const int row = selected.isEmpty() ? -1 : m_lwValues->row(selected.first());
    // Must come before the items are built, as they store positions in the sorted list. (10, 5),
    // (5, 9), (10, 2) becomes (5, 9), (10, 2), (10, 5).
    std::stable_sort(m_values.begin(), m_values.end());

    // Keeps the list's own selection signals quiet while the items are being replaced.
    m_lwValues->blockSignals(true);
    m_lwValues->clear();
    for (const ProgressiveValuePair &pair : std::as_const(m_values)) {
        auto *item = new QListWidgetItem(stepText(pair, m_options), m_lwValues);
        // indexOf() finds the first equal step, so two identical steps carry the same index; as
        // their values are the same, it does not matter which one is changed or removed.
        item->setData(Qt::UserRole, int(m_values.indexOf(pair)));
    }
    m_lwValues->blockSignals(false);
    if (row >= 0 && row < m_lwValues->count())
        m_lwValues->setCurrentRow(row);
    else
        m_lwValues->setCurrentRow(-1);
    // Called directly because setting row -1 on a list without a selection changes nothing and so
    // sends no signal, which would leave the buttons in their former state.
    on_lwValues_itemSelectionChanged();

    if (emitChanges) {
        // Sent last, when m_values is sorted and the list shows it, so a receiver that calls
        // values() gets the new state.
        emit valuesChanged();
        emit valuesChanged(m_values);
    }
}

void ProgressiveValuesEditor::on_lwValues_itemSelectionChanged()
{
    const bool selected = !m_lwValues->selectedItems().isEmpty();
    m_sbAdd->setEnabled(true);
    m_sbEdit->setEnabled(selected);
    m_sbRemove->setEnabled(selected);
}

// By now the value dialog has closed with its entry, so the user has to start the add or edit
// again after this message.
void ProgressiveValuesEditor::refuseDuplicate()
{
    StylizedMessageBox::showMessage(this, tr("Information..."), tr("An entry with the same value already exists."),
                                    tr("Please use another value entry."), QString(), QDialogButtonBox::Ok);
}

void ProgressiveValuesEditor::on_sbAdd_clicked()
{
    // The pair (-1, -1) opens the dialog for a step not typed yet.
    UIProgressiveValueEditor dialog(ProgressiveValuePair(-1, -1), m_options, this);
    if (ModalSeam::exec(&dialog, QStringLiteral("UIProgressiveValueEditor")) != QDialog::Accepted)
        return;
    const double threshold = dialog.threshold();
    for (const ProgressiveValuePair &pair : std::as_const(m_values)) {
        // Only thresholds are compared, and exactly: with (10, 5) in the list, (10, 7) is refused,
        // while a threshold of 10.5 is accepted.
        if (pair.threshold == threshold) {
            refuseDuplicate();
            return;
        }
    }
    m_values.append(ProgressiveValuePair(threshold, dialog.amount()));
    // The new step was appended at the end; the sort in refresh() moves it to its place.
    refresh(true);
}

void ProgressiveValuesEditor::on_sbEdit_clicked()
{
    const QList<QListWidgetItem *> selected = m_lwValues->selectedItems();
    if (selected.isEmpty())
        return;
    // The index leads from the item to its step in m_values, and the range test below guards the
    // at() call.
    const int index = selected.first()->data(Qt::UserRole).toInt();
    if (index < 0 || index >= m_values.size())
        return;
    const ProgressiveValuePair old = m_values.at(index);
    UIProgressiveValueEditor dialog(old, m_options, this);
    if (ModalSeam::exec(&dialog, QStringLiteral("UIProgressiveValueEditor")) != QDialog::Accepted)
        return;
    const double threshold = dialog.threshold();
    for (const ProgressiveValuePair &pair : std::as_const(m_values)) {
        // The step being edited is passed over, so it may keep its threshold: (10, 5) can become
        // (10, 7). Changing it to (20, 5) is refused if another step starts at 20.
        if (pair != old && pair.threshold == threshold) {
            refuseDuplicate();
            return;
        }
    }
    m_values[index] = ProgressiveValuePair(threshold, dialog.amount());
    refresh(true);
}

// Removes the selected step from m_values and its item from the list, then chooses the row that
// refresh() is to restore. Without a selection it does nothing, which matters as the delete
// shortcut can also call it.
void ProgressiveValuesEditor::on_sbRemove_clicked()
{
    const QList<QListWidgetItem *> selected = m_lwValues->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *item = selected.first();
    // Read before the item is deleted; afterwards neither its row nor its index could be asked
    // for.
    const int row = m_lwValues->row(item);
    const int index = item->data(Qt::UserRole).toInt();
    if (index >= 0 && index < m_values.size())
        m_values.removeAt(index);
    // The same row is current again when the list still has it; the list
    // must not pick a neighbour of its own meanwhile.
    m_lwValues->blockSignals(true);
    delete item;
    m_lwValues->clearSelection();
    // With three steps, removing row 1 selects the former row 2, now at row 1. Removing row 2, the
    // last, leaves a count of 2, so nothing is selected and edit and remove go off.
    if (row < m_lwValues->count())
        m_lwValues->item(row)->setSelected(true);
    m_lwValues->blockSignals(false);
    // Reads the selection just made, rebuilds the items so that their stored indexes match the
    // shortened m_values, and reports the change.
    refresh(true);
}

#include "moc_ProgressiveValuesEditor.cpp"
