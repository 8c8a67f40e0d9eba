/*
 * Ties the checked state of three kinds of Qt widget to a bool through the same sequence: take the
 * new field, show its value, then connect the handlers. From then on each toggle goes to
 * onCheckChanged, which writes the field before it emits changed(), so the notice already reads
 * the new value.
 */
#include "widgets/pickers/PickerBoolWidgets.h"

PickerBoolButtonWidget::PickerBoolButtonWidget(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
}

void PickerBoolButtonWidget::bindValue(bool *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field)
        setChecked(*field);
    // Connected only after setChecked, so showing the field is not taken for a change. A later
    // setChecked from code that alters the state does count as one.
    m_binding.watch(this, &QToolButton::toggled, &PickerBoolButtonWidget::onCheckChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerBoolButtonWidget::onCheckChanged(bool checked)
{
    m_binding.write(checked);
    emit changed();
}

PickerBoolCheckWidget::PickerBoolCheckWidget(QWidget *parent) : QCheckBox(parent) {}

void PickerBoolCheckWidget::bindValue(bool *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field) {
        setChecked(*field);
        setDown(*field);
    }
    m_binding.watch(this, &QCheckBox::toggled, &PickerBoolCheckWidget::onCheckChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerBoolCheckWidget::onCheckChanged(bool checked)
{
    m_binding.write(checked);
    emit changed();
}

PickerBoolGroupWidget::PickerBoolGroupWidget(QWidget *parent) : QGroupBox(parent) {}

// QGroupBox has a checked state only while it is checkable, which is not set here, so the caller
// must do that before binding.
void PickerBoolGroupWidget::bindValue(bool *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field)
        setChecked(*field);
    m_binding.watch(this, &QGroupBox::toggled, &PickerBoolGroupWidget::onCheckChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerBoolGroupWidget::onCheckChanged(bool checked)
{
    m_binding.write(checked);
    emit changed();
}

#include "moc_PickerBoolWidgets.cpp"
