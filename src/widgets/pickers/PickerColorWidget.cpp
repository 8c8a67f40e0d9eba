/*
 * Routes each colour, whether picked or set by code, through the two-argument setColor overloads,
 * which write the bound fields, update the base picker and then emit changed(). The plain and the
 * theme-aware binding are independent: binding one leaves the other in place.
 */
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
    m_colorBinding.write(color);
    if (TmsrlColor *dynamic = m_dynamicBinding.field())
        dynamic->setColor(color);
    // The base class must be named: an unqualified call would find the one-argument overload of
    // this class, which calls back here without end.
    ColorControlPicker::setColor(color);
    if (!initialising)
        emit changed();
}

void PickerColorWidget::setColor(const QColor &color)
{
    setColor(color, false);
}

// Writes only the theme-aware field; a bound plain field keeps its value.
void PickerColorWidget::setColor(const TmsrlColor &color, bool initialising)
{
    m_dynamicBinding.write(color);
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

void PickerColorWidget::bindColor(QColor *field, QObject *receiver, PickerNotice notice)
{
    setText(QString());
    // The reset comes before setColor, which writes as well as shows; otherwise the colour would
    // go into the previously bound field. Passing true for initialising keeps changed() silent. No
    // watch is needed, since the constructor connected the picker's signals for good.
    m_colorBinding.reset(field, receiver);
    if (field)
        setColor(*field, true);
    update();
    m_colorBinding.notify(this, receiver, std::move(notice));
}

void PickerColorWidget::bindDynamicColor(TmsrlColor *field, QObject *receiver, PickerNotice notice)
{
    enableDynamicColorManagement(true);
    setText(QString());
    m_dynamicBinding.reset(field, receiver);
    if (field)
        setColor(TmsrlColor(*field), true);
    update();
    m_dynamicBinding.notify(this, receiver, std::move(notice));
}

// Reads the fields, not the picker: the plain field wins when both are bound, and without a live
// field the result is a default TmsrlColor whatever is shown.
TmsrlColor PickerColorWidget::color() const
{
    if (const QColor *plain = m_colorBinding.field())
        return TmsrlColor(*plain);
    if (const TmsrlColor *dynamic = m_dynamicBinding.field())
        return *dynamic;
    return TmsrlColor();
}

#include "moc_PickerColorWidget.cpp"
