#pragma once

#include "market_settings/ProgressiveValuePair.h"

#include <QDialog>
#include <QPair>

class ProgressiveValuesEditor;

// Edits the extra shipping steps of the selected countries, by price (mode 1)
// or by weight (mode 2).
class UIExtraShippingEdit : public QDialog
{
    Q_OBJECT

public:
    // units: (threshold unit, amount unit).
    UIExtraShippingEdit(int shippingMode, const QPair<QString, QString> &units,
                        const ProgressiveValuePairList &values, QWidget *parent);

    ProgressiveValuePairList values() const;
    ProgressiveValuesEditor *editor() const { return m_pveValues; }

private:
    ProgressiveValuesEditor *m_pveValues = nullptr;
};
