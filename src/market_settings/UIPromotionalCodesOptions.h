#pragma once

#include "market_settings/PairPromoCode.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class StylizedButton;
class StylizedGroupButton;

// Edits the shop's promotional codes: a name made of ASCII letters, digits,
// "_" and "-", and an amount or a percentage. Names must be present and
// distinct, ignoring case.
class UIPromotionalCodesOptions : public QDialog
{
    Q_OBJECT

public:
    UIPromotionalCodesOptions(const QStringList &codes, QWidget *parent);

    // One "name=value" entry per item, in list order.
    QStringList codes() const;
    static void setEntry(QListWidgetItem *item, const PairPromoCode &pair);
    // The text an item shows for a code.
    static QString entryText(const PairPromoCode &pair);

    QListWidget *list() const { return m_lwCodes; }
    QLineEdit *codeEdit() const { return m_leCode; }
    QDoubleSpinBox *valueBox() const { return m_dsbValue; }
    QCheckBox *percentBox() const { return m_cbPercent; }
    StylizedButton *addButton() const { return m_add; }
    StylizedButton *removeButton() const { return m_remove; }

public slots:
    void accept() override;
    void addEntry();
    void removeEntry();
    void on_lwCodes_itemSelectionChanged();
    void on_leCode_textChanged(const QString &text);
    void on_dsbValue_valueChanged(double value);
    void on_cbPercent_toggled(bool checked);

private:
    QListWidgetItem *selectedItem() const;
    void refuse(QListWidgetItem *item, const QString &text);

    StylizedGroupButton *m_sgbEdit = nullptr;
    StylizedButton *m_add = nullptr;
    StylizedButton *m_remove = nullptr;
    QListWidget *m_lwCodes = nullptr;
    QLabel *m_lCode = nullptr;
    QLineEdit *m_leCode = nullptr;
    QLabel *m_lValue = nullptr;
    QDoubleSpinBox *m_dsbValue = nullptr;
    QCheckBox *m_cbPercent = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
    bool m_showingSelection = false;
};
