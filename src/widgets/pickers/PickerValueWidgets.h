#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// Combo box, line edit and spin box pickers bound to one field of a record.

class PickerComboListIntWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit PickerComboListIntWidget(QWidget *parent = nullptr);
    // Selects the item whose user data is the value; user choices write the
    // chosen item's user data.
    void bindValue(int *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onChanged(int index);
private:
    int *m_field = nullptr;
};

class PickerComboListStringWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit PickerComboListStringWidget(QWidget *parent = nullptr);
    void bindValue(QString *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onChanged(int index);
private:
    QString *m_field = nullptr;
};

class PickerEditStringWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit PickerEditStringWidget(QWidget *parent = nullptr);
    void bindValue(QString *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onTextChanged(const QString &text);
private:
    QString *m_field = nullptr;
};

class PickerSpinBoxIntWidget : public QSpinBox
{
    Q_OBJECT
public:
    explicit PickerSpinBoxIntWidget(QWidget *parent = nullptr);
    void bindValue(int *field, QObject *receiver = nullptr, const char *slot = nullptr);
signals:
    void changed();
protected slots:
    void onValueChanged(int value);
private:
    int *m_field = nullptr;
};

// A combo box listing first, first + step, ... below end.
class ComboBoxInteger : public QComboBox
{
    Q_OBJECT
public:
    ComboBoxInteger(QWidget *parent, const char *name, int value, int first, int end, int step);
    int value() const;
};
