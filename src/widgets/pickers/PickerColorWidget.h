#pragma once

#include "model/color/TmsrlColor.h"
#include "widgets/colors/ColorControlPicker.h"

// A colour picker bound to a plain colour field or to a theme-aware one.
class PickerColorWidget : public ColorControlPicker
{
    Q_OBJECT

public:
    explicit PickerColorWidget(QWidget *parent = nullptr);

    void bindColor(QColor *field, QObject *receiver = nullptr, const char *slot = nullptr);
    void bindDynamicColor(TmsrlColor *field, QObject *receiver = nullptr, const char *slot = nullptr);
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
    QColor *m_colorField = nullptr;
    TmsrlColor *m_dynamicField = nullptr;
};
