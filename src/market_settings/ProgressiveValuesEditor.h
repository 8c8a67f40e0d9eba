#pragma once

#include "market_settings/ProgressiveValuePair.h"
#include "market_settings/ProgressiveValuesOptions.h"

#include <QWidget>

class QListWidget;
class StylizedButton;
class StylizedGroupButton;

// Lists shipping steps and lets the user add, edit and remove them. Only a
// user's change emits valuesChanged (both forms, the plain one first);
// setValues and setOptions never do.
class ProgressiveValuesEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressiveValuesEditor(QWidget *parent = nullptr);

    ProgressiveValuesOptions options() const { return m_options; }
    void setOptions(const ProgressiveValuesOptions &options);
    // In the list's order: ascending threshold, then amount.
    ProgressiveValuePairList values() const { return m_values; }
    void setValues(const ProgressiveValuePairList &values);

    void updateToolTips();
    void refresh(bool emitChanges);

    // The text of a step in the list.
    static QString stepText(const ProgressiveValuePair &pair, const ProgressiveValuesOptions &options);

    QListWidget *list() const { return m_lwValues; }
    StylizedButton *addButton() const { return m_sbAdd; }
    StylizedButton *editButton() const { return m_sbEdit; }
    StylizedButton *removeButton() const { return m_sbRemove; }

signals:
    void valuesChanged();
    void valuesChanged(const ProgressiveValuePairList &values);

public slots:
    void on_sbAdd_clicked();
    void on_sbEdit_clicked();
    void on_sbRemove_clicked();
    void on_lwValues_itemSelectionChanged();

private:
    bool thresholdTaken(double threshold, int except) const;
    void refuseDuplicate();

    ProgressiveValuesOptions m_options;
    ProgressiveValuePairList m_values;
    StylizedGroupButton *m_sgbValues = nullptr;
    StylizedButton *m_sbAdd = nullptr;
    StylizedButton *m_sbEdit = nullptr;
    StylizedButton *m_sbRemove = nullptr;
    QListWidget *m_lwValues = nullptr;
};
