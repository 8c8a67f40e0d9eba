#pragma once

#include "widgets/pickers/PickerBinding.h"

#include <QWidget>

class QSlider;
class QSpinBox;

// An opacity percentage (0..100) shown by a slider and a spin box under the
// caption "Opacity". -1 shows the mixed state of a selection ("#100").
class TransparencySlider : public QWidget
{
    Q_OBJECT

public:
    explicit TransparencySlider(QWidget *parent = nullptr);

    // Sets the attribute on the widget and on its slider.
    void setAttribute(Qt::WidgetAttribute attribute, bool on = true);

    QSlider *slider() const { return m_slider; }
    QSpinBox *spinBox() const { return m_spinBox; }

signals:
    void valueChanged(int value);

public slots:
    void setValue(int n);

protected slots:
    void onOpacityChanged(int n);

private:
    QSpinBox *m_spinBox = nullptr;
    QSlider *m_slider = nullptr;
};

// A transparency slider that writes every change into a bound int field.
// The receiver given at binding owns the field and hears each change through
// the notice; binding again replaces the previous binding.
class PickerTransparencySliderWidget : public TransparencySlider
{
    Q_OBJECT

public:
    explicit PickerTransparencySliderWidget(QWidget *parent = nullptr);

    void bindValue(int *field, QObject *receiver = nullptr, PickerNotice notice = {});

signals:
    void changed();

protected slots:
    void onChanged(int n);

private:
    PickerBinding<int> m_binding;
};
