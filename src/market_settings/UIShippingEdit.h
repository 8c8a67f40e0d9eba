#pragma once

#include <QDialog>

class QDoubleSpinBox;

// Edits one shipping amount shown with its unit.
class UIShippingEdit : public QDialog
{
    Q_OBJECT

public:
    UIShippingEdit(double amount, const QString &unit, QWidget *parent);

    double amount() const;
    QDoubleSpinBox *amountBox() const { return m_dsbShipping; }

private:
    QDoubleSpinBox *m_dsbShipping = nullptr;
};
