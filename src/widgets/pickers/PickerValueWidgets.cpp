/*
 * Ties combo boxes, a line edit and a spin box to a field: the value is shown while no handler is
 * connected, and later changes are written before changed() is emitted. The combo boxes work with
 * the user data of their items, not the visible text, so items must be added before binding.
 * ComboBoxInteger stands apart and has no binding.
 */
#include "widgets/pickers/PickerValueWidgets.h"

PickerComboListIntWidget::PickerComboListIntWidget(QWidget *parent) : QComboBox(parent) {}

void PickerComboListIntWidget::bindValue(int *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field) {
        const int index = findData(*field, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A value that no item carries leaves the selection alone, and the field keeps it until
        // the user picks an item.
        if (index >= 0)
            setCurrentIndex(index);
    }
    // activated is emitted for user choices only, even when the current item is chosen again;
    // setCurrentIndex from code writes nothing.
    m_binding.watch(this, &QComboBox::activated, &PickerComboListIntWidget::onChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerComboListIntWidget::onChanged(int index)
{
    if (index == -1)
        return;
    m_binding.write(itemData(index, Qt::UserRole).toInt());
    emit changed();
}

PickerComboListStringWidget::PickerComboListStringWidget(QWidget *parent) : QComboBox(parent) {}

void PickerComboListStringWidget::bindValue(QString *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field) {
        const int index = findData(*field, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setCurrentIndex(index);
    }
    m_binding.watch(this, &QComboBox::activated, &PickerComboListStringWidget::onChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerComboListStringWidget::onChanged(int index)
{
    if (index == -1)
        return;
    m_binding.write(itemData(index, Qt::UserRole).toString());
    emit changed();
}

PickerEditStringWidget::PickerEditStringWidget(QWidget *parent) : QLineEdit(parent) {}

void PickerEditStringWidget::bindValue(QString *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field)
        setText(*field);
    m_binding.watch(this, &QLineEdit::textChanged, &PickerEditStringWidget::onTextChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerEditStringWidget::onTextChanged(const QString &text)
{
    // Unlike the other pickers here, changed() is held back when there is no field or its owner is
    // gone.
    if (!m_binding.write(text))
        return;
    emit changed();
}

PickerSpinBoxIntWidget::PickerSpinBoxIntWidget(QWidget *parent) : QSpinBox(parent) {}

void PickerSpinBoxIntWidget::bindValue(int *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    // QSpinBox clamps to its range, so set the range before binding. With the default 0 to 99, a
    // field of 150 shows 99 but stays 150 until the next change, because the handler is not
    // connected yet.
    if (field)
        setValue(*field);
    m_binding.watch(this, &QSpinBox::valueChanged, &PickerSpinBoxIntWidget::onValueChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerSpinBoxIntWidget::onValueChanged(int value)
{
    m_binding.write(value);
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
    // Text that is not a number, or no text, gives 0.
    return currentText().toInt();
}

#include "moc_PickerValueWidgets.cpp"
