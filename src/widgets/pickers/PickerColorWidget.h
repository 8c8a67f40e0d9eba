#pragma once

#include "model/color/TmsrlColor.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/pickers/PickerBinding.h"

// A colour picker bound to a plain colour field or to a theme-aware one.
// The receiver given at binding owns the field and hears each change through
// the notice; binding a field again replaces its previous binding.
class PickerColorWidget : public ColorControlPicker
{
    Q_OBJECT

public:
    explicit PickerColorWidget(QWidget *parent = nullptr);

    void bindColor(QColor *field, QObject *receiver = nullptr, PickerNotice notice = {});
    void bindDynamicColor(TmsrlColor *field, QObject *receiver = nullptr,
                          PickerNotice notice = {});
    TmsrlColor color() const;

signals:
    void changed();

public slots:
    void setColor(const QColor &color, bool initialising);
    void setColor(const QColor &color);
    void setColor(const TmsrlColor &color, bool initialising);
    void setColor(const TmsrlColor &color);

protected slots:
    void onPickerColorChanged(const QColor &color);
    void onPickerColorChanged(int index, QPalette::ColorRole role, int alpha);

private:
    PickerBinding<QColor> m_colorBinding;
    PickerBinding<TmsrlColor> m_dynamicBinding;
};
