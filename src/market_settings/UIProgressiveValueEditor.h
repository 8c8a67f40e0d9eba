/*
 * Declares a dialog that takes a step and its display options at construction and gives the typed
 * numbers back through two getters.
 */
#pragma once

#include "market_settings/ProgressiveValuePair.h"
#include "market_settings/ProgressiveValuesOptions.h"

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

// Types one shipping step: the threshold and the amount that applies above it.
class UIProgressiveValueEditor : public QDialog
{
    Q_OBJECT

public:
    // Both references are read during construction and not kept, so they need not outlive the
    // call.
    UIProgressiveValueEditor(const ProgressiveValuePair &step, const ProgressiveValuesOptions &options,
                             QWidget *parent);

    double threshold() const;
    double amount() const;

    // The widgets stay owned by the dialog; these pointers die with it.
    QDoubleSpinBox *thresholdBox() const { return m_dsbMore; }
    QDoubleSpinBox *amountBox() const { return m_dsbValue; }
    QLabel *thresholdLabel() const { return m_lMore; }

private:
    QLabel *m_lMore = nullptr;
    QDoubleSpinBox *m_dsbMore = nullptr;
    QLabel *m_lValue = nullptr;
    QDoubleSpinBox *m_dsbValue = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
