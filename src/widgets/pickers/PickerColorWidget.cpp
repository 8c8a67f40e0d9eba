#include "widgets/pickers/PickerColorWidget.h"

PickerColorWidget::PickerColorWidget(QWidget *parent)
    : ColorControlPicker(parent, QColor(), false, nullptr)
{
    connect(this, qOverload<const QColor &>(&ColorControlPicker::colorChanged), this,
            qOverload<const QColor &>(&PickerColorWidget::onPickerColorChanged));
    connect(this, qOverload<int, QPalette::ColorRole, int>(&ColorControlPicker::colorChanged), this,
            qOverload<int, QPalette::ColorRole, int>(&PickerColorWidget::onPickerColorChanged));
}

void PickerColorWidget::setColor(const QColor &color, bool initialising)
{
    if (m_colorField)
        *m_colorField = color;
    if (m_dynamicField)
        m_dynamicField->setColor(color);
    ColorControlPicker::setColor(color);
    if (!initialising)
        emit changed();
}

void PickerColorWidget::setColor(const QColor &color)
{
    setColor(color, false);
}

void PickerColorWidget::setColor(const TmsrlColor &color, bool initialising)
{
    if (m_dynamicField)
        *m_dynamicField = color;
    if (color.isDynamic())
        ColorControlPicker::setDynamicColor(color.paletteIndex(), QPalette::ColorRole(color.role()),
                                            color.alphaPercent());
    else
        ColorControlPicker::setColor(color.toQColor());
    update();
    if (!initialising)
        emit changed();
}

void PickerColorWidget::setColor(const TmsrlColor &color)
{
    setColor(color, false);
}

void PickerColorWidget::onPickerColorChanged(const QColor &color)
{
    setColor(color, false);
}

void PickerColorWidget::onPickerColorChanged(int index, QPalette::ColorRole role, int alpha)
{
    TmsrlColor color;
    color.setDynamicColor(index, role, alpha);
    setColor(color, false);
}

void PickerColorWidget::bindColor(QColor *field, QObject *receiver, const char *slot)
{
    setText(QString());
    m_colorField = field;
    if (m_colorField)
        setColor(*m_colorField, true);
    update();
    if (receiver && slot)
        connect(this, SIGNAL(changed()), receiver, slot);
}

void PickerColorWidget::bindDynamicColor(TmsrlColor *field, QObject *receiver, const char *slot)
{
    enableDynamicColorManagement(true);
    setText(QString());
    m_dynamicField = field;
    if (m_dynamicField)
        setColor(TmsrlColor(*m_dynamicField), true);
    update();
    if (receiver && slot)
        connect(this, SIGNAL(changed()), receiver, slot);
}

TmsrlColor PickerColorWidget::color() const
{
    if (m_colorField)
        return TmsrlColor(*m_colorField);
    if (m_dynamicField)
        return *m_dynamicField;
    return TmsrlColor();
}
