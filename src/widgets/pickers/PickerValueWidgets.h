#pragma once

#include "widgets/pickers/PickerBinding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// Combo box, line edit and spin box pickers bound to one field of a record.
//
// bindValue shows the field's value, then watches user changes; the notice,
// when given with its receiver, runs after each change. The receiver owns the
// field: once it is destroyed the field is no longer written. Binding again
// replaces the previous binding.

class PickerComboListIntWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit PickerComboListIntWidget(QWidget *parent = nullptr);
    // Selects the item whose user data is the value; user choices write the
    // chosen item's user data.
    void bindValue(int *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onChanged(int index);
private:
    PickerBinding<int> m_binding;
};

class PickerComboListStringWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit PickerComboListStringWidget(QWidget *parent = nullptr);
    void bindValue(QString *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onChanged(int index);
private:
    PickerBinding<QString> m_binding;
};

class PickerEditStringWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit PickerEditStringWidget(QWidget *parent = nullptr);
    void bindValue(QString *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onTextChanged(const QString &text);
private:
    PickerBinding<QString> m_binding;
};

class PickerSpinBoxIntWidget : public QSpinBox
{
    Q_OBJECT
public:
    explicit PickerSpinBoxIntWidget(QWidget *parent = nullptr);
    void bindValue(int *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onValueChanged(int value);
private:
    PickerBinding<int> m_binding;
};

// A combo box listing first, first + step, ... below end.
class ComboBoxInteger : public QComboBox
{
    Q_OBJECT
public:
    ComboBoxInteger(QWidget *parent, const char *name, int value, int first, int end, int step);
    int value() const;
};
