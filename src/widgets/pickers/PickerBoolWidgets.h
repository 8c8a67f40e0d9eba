#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

// Boolean pickers bound to a bool field: every user change is written into
// the field, then changed() is emitted (also when no field is bound).

class PickerBoolButtonWidget : public QToolButton
{
    Q_OBJECT
public:
    explicit PickerBoolButtonWidget(QWidget *parent = nullptr);
    void bindValue(bool *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onCheckChanged(bool checked);
private:
    bool *m_field = nullptr;
};

class PickerBoolCheckWidget : public QCheckBox
{
    Q_OBJECT
public:
    explicit PickerBoolCheckWidget(QWidget *parent = nullptr);
    void bindValue(bool *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onCheckChanged(bool checked);
private:
    bool *m_field = nullptr;
};

class PickerBoolGroupWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit PickerBoolGroupWidget(QWidget *parent = nullptr);
    void bindValue(bool *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onCheckChanged(bool checked);
private:
    bool *m_field = nullptr;
};
