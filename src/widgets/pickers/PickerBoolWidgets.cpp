#include "widgets/pickers/PickerBoolWidgets.h"

namespace {
void connectChanged(QObject *picker, QObject *receiver, const char *slot)
{
    if (receiver && slot)
        QObject::connect(picker, SIGNAL(changed()), receiver, slot);
}
} // namespace

PickerBoolButtonWidget::PickerBoolButtonWidget(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
}

void PickerBoolButtonWidget::bindValue(bool *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field)
        setChecked(*m_field);
    connect(this, &QToolButton::toggled, this, &PickerBoolButtonWidget::onCheckChanged);
    connectChanged(this, receiver, slot);
}

void PickerBoolButtonWidget::onCheckChanged(bool checked)
{
    if (m_field)
        *m_field = checked;
    emit changed();
}

PickerBoolCheckWidget::PickerBoolCheckWidget(QWidget *parent) : QCheckBox(parent) {}

void PickerBoolCheckWidget::bindValue(bool *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field) {
        setChecked(*m_field);
        setDown(*m_field);
    }
    connect(this, &QCheckBox::toggled, this, &PickerBoolCheckWidget::onCheckChanged);
    connectChanged(this, receiver, slot);
}

void PickerBoolCheckWidget::onCheckChanged(bool checked)
{
    if (m_field)
        *m_field = checked;
    emit changed();
}

PickerBoolGroupWidget::PickerBoolGroupWidget(QWidget *parent) : QGroupBox(parent) {}

void PickerBoolGroupWidget::bindValue(bool *field, QObject *receiver, const char *slot)
{
    m_field = field;
    if (m_field)
        setChecked(*m_field);
    connect(this, &QGroupBox::toggled, this, &PickerBoolGroupWidget::onCheckChanged);
    connectChanged(this, receiver, slot);
}

void PickerBoolGroupWidget::onCheckChanged(bool checked)
{
    if (m_field)
        *m_field = checked;
    emit changed();
}
