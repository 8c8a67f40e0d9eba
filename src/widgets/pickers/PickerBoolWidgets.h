#pragma once

#include "widgets/pickers/PickerBinding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

// Boolean pickers bound to a bool field: every user change is written into
// the field, then changed() is emitted (also when no field is bound).
//
// bindValue shows the field's value, then watches user changes; the notice,
// when given with its receiver, runs after each change. The receiver owns the
// field: once it is destroyed the field is no longer written. Binding again
// replaces the previous binding.

class PickerBoolButtonWidget : public QToolButton
{
    Q_OBJECT
public:
    explicit PickerBoolButtonWidget(QWidget *parent = nullptr);
    void bindValue(bool *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onCheckChanged(bool checked);
private:
    PickerBinding<bool> m_binding;
};

class PickerBoolCheckWidget : public QCheckBox
{
    Q_OBJECT
public:
    explicit PickerBoolCheckWidget(QWidget *parent = nullptr);
    void bindValue(bool *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onCheckChanged(bool checked);
private:
    PickerBinding<bool> m_binding;
};

class PickerBoolGroupWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit PickerBoolGroupWidget(QWidget *parent = nullptr);
    void bindValue(bool *field, QObject *receiver = nullptr, PickerNotice notice = {});
signals:
    void changed();
protected slots:
    void onCheckChanged(bool checked);
private:
    PickerBinding<bool> m_binding;
};
