#include "widgets/pickers/PickerValueWidgets.h"

namespace {
void connectValueChanged(QObject *picker, QObject *receiver, const char *slot)
{
    if (receiver && slot)
        QObject::connect(picker, SIGNAL(changed()), receiver, slot);
}
} // namespace

PickerComboListIntWidget::PickerComboListIntWidget(QWidget *parent) : QComboBox(parent) {}

void PickerComboListIntWidget::bindValue(int *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field) {
        const int index = findData(*m_field, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setCurrentIndex(index);
    }
    connect(this, &QComboBox::activated, this, &PickerComboListIntWidget::onChanged);
    connectValueChanged(this, receiver, slot);
}

void PickerComboListIntWidget::onChanged(int index)
{
    if (index == -1)
        return;
    if (m_field)
        *m_field = itemData(index, Qt::UserRole).toInt();
    emit changed();
}

PickerComboListStringWidget::PickerComboListStringWidget(QWidget *parent) : QComboBox(parent) {}

void PickerComboListStringWidget::bindValue(QString *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field) {
        const int index = findData(*m_field, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setCurrentIndex(index);
    }
    connect(this, &QComboBox::activated, this, &PickerComboListStringWidget::onChanged);
    connectValueChanged(this, receiver, slot);
}

void PickerComboListStringWidget::onChanged(int index)
{
    if (index == -1)
        return;
    if (m_field)
        *m_field = itemData(index, Qt::UserRole).toString();
    emit changed();
}

PickerEditStringWidget::PickerEditStringWidget(QWidget *parent) : QLineEdit(parent) {}

void PickerEditStringWidget::bindValue(QString *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field)
        setText(*m_field);
    connect(this, &QLineEdit::textChanged, this, &PickerEditStringWidget::onTextChanged);
    connectValueChanged(this, receiver, slot);
}

void PickerEditStringWidget::onTextChanged(const QString &text)
{
    if (!m_field)
        return;
    *m_field = text;
    emit changed();
}

PickerSpinBoxIntWidget::PickerSpinBoxIntWidget(QWidget *parent) : QSpinBox(parent) {}

void PickerSpinBoxIntWidget::bindValue(int *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field)
        setValue(*m_field);
    connect(this, &QSpinBox::valueChanged, this, &PickerSpinBoxIntWidget::onValueChanged);
    connectValueChanged(this, receiver, slot);
}

void PickerSpinBoxIntWidget::onValueChanged(int value)
{
    if (m_field)
        *m_field = value;
    emit changed();
}

ComboBoxInteger::ComboBoxInteger(QWidget *parent, const char *name, int value, int first, int end,
                                 int step)
    : QComboBox(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QString());
    if (step > 0)
        for (qint64 i = first; i < end; i += step)
            addItem(QString::number(i));
    setEditText(QString::number(value));
    setVisible(true);
}

int ComboBoxInteger::value() const
{
    return currentText().toInt();
}
