#pragma once

#include "market_settings/TaxOption.h"

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

// Chooses the tax of one or more countries: no tax or a rate of their own.
// No row chosen means the countries keep the shop's default tax.
class UITVAOptions : public QDialog
{
    Q_OBJECT

public:
    UITVAOptions(const TaxOption &option, QWidget *parent);

    // The chosen row: 0 no tax, 1 own rate; 2 when no row is current.
    int taxType() const;
    double taxRate() const;

    QListWidget *typesList() const { return m_lwTypes; }
    QDoubleSpinBox *rateBox() const { return m_dsbPersoTVA; }

public slots:
    void on_lwTypes_itemSelectionChanged();

private:
    QListWidget *m_lwTypes = nullptr;
    QWidget *m_wTVA = nullptr;
    QLabel *m_lPersoTVA = nullptr;
    QDoubleSpinBox *m_dsbPersoTVA = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
