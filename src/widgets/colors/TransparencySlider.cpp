/*
 * Keeps a slider and a spin box on the same opacity and reports it through valueChanged. Both
 * controls feed onOpacityChanged, which writes the value to both; the loop ends because Qt's
 * setters signal only when the value really changes. Code enters through setValue, which also
 * knows the mixed state. The derived class ties the value to an int field through its binding.
 */
#include "widgets/colors/TransparencySlider.h"
#include "widgets/styled/WidgetUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

TransparencySlider::TransparencySlider(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Opacity"), this);
    QFont font = label->font();
    font.setPointSizeF(pointsBesideSystemFont(11));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft);
    layout->addWidget(label);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, 100);
    m_slider->setPageStep(10);
    m_slider->setValue(0);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setTickInterval(10);
    m_spinBox = new QSpinBox(this);
    // A typed number is reported once editing is finished, so typing 45 does not first report 4.
    m_spinBox->setKeyboardTracking(false);
    m_spinBox->setSuffix(QStringLiteral("%"));
    m_spinBox->setRange(0, 100);
    row->addWidget(m_slider, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_spinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    setCursor(Qt::ArrowCursor);

    connect(m_slider, &QSlider::valueChanged, this, &TransparencySlider::onOpacityChanged);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &TransparencySlider::onOpacityChanged);
    onOpacityChanged(0);
}

void TransparencySlider::setAttribute(Qt::WidgetAttribute attribute, bool on)
{
    // QWidget::setAttribute is not virtual, so a call through a QWidget pointer bypasses this
    // method and leaves the slider untouched.
    QWidget::setAttribute(attribute, on);
    m_slider->setAttribute(attribute, on);
}

void TransparencySlider::onOpacityChanged(int n)
{
    if (n == -1)
        return;
    // Clears the mixed look when the user moves a control, so "#100" turns into, say, "40%".
    m_spinBox->setPrefix(QString());
    m_spinBox->setSuffix(QStringLiteral("%"));
    m_spinBox->setValue(n);
    m_slider->setValue(n);
    // The nested calls made by the two setters emit as well, so listeners can hear the same value
    // more than once for one change.
    emit valueChanged(n);
}

void TransparencySlider::setValue(int n)
{
    if (n == -1) {
        // Blocked because the 100 is only for show here; unblocked, it would go out through
        // valueChanged as if it had been chosen.
        const QSignalBlocker blockSlider(m_slider);
        const QSignalBlocker blockSpin(m_spinBox);
        m_spinBox->setPrefix(QStringLiteral("#"));
        m_spinBox->setSuffix(QString());
        m_spinBox->setValue(100);
        m_slider->setValue(100);
        return;
    }
    m_spinBox->setPrefix(QString());
    m_spinBox->setSuffix(QStringLiteral("%"));
    onOpacityChanged(n);
}

PickerTransparencySliderWidget::PickerTransparencySliderWidget(QWidget *parent)
    : TransparencySlider(parent)
{
}

void PickerTransparencySliderWidget::bindValue(int *field, QObject *receiver, PickerNotice notice)
{
    m_binding.reset(field, receiver);
    if (field)
        setValue(*field);
    m_binding.watch(this, &TransparencySlider::valueChanged, &PickerTransparencySliderWidget::onChanged);
    m_binding.notify(this, receiver, std::move(notice));
}

void PickerTransparencySliderWidget::onChanged(int n)
{
    // The write comes before the signal, so slots on changed() can read the new value from the
    // field.
    m_binding.write(n);
    emit changed();
}

#include "moc_TransparencySlider.cpp"
