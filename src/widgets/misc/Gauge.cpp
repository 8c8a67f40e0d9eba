/*
 * Draws the fill by laying one stretched picture over another and changing the upper one's width.
 * Changes of value, maximum, label visibility or widget size go through update(), which computes
 * that width from the two stored numbers; setMax() also rewrites the scale texts.
 */
#include "widgets/misc/Gauge.h"

#include "core/files/FileSystemUtil.h"
#include "widgets/styled/WidgetUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Gauge::Gauge(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_background = new QLabel(this);
    m_background->setScaledContents(true);
    m_background->setPixmap(QPixmap(QStringLiteral(":/images/jauge_back.png")));
    // A child of the background and outside any layout: its width can be set freely, and whatever
    // passes the background's edge is clipped.
    m_foreground = new QLabel(m_background);
    m_foreground->setScaledContents(true);
    m_foreground->setPixmap(QPixmap(QStringLiteral(":/images/jauge_fore.png")));
    m_foreground->move(0, 0);
    layout->addWidget(m_background);

    auto *scale = new QHBoxLayout;
    scale->setContentsMargins(0, 0, 0, 0);
    scale->setSpacing(0);
    m_left = new QLabel(this);
    m_center = new QLabel(this);
    m_right = new QLabel(this);
    for (QLabel *label : { m_left, m_center, m_right }) {
        QFont font = label->font();
        font.setPointSizeF(pointsBesideSystemFont(11));
        label->setFont(font);
        scale->addWidget(label);
    }
    m_left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_center->setAlignment(Qt::AlignCenter);
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(scale);
}

QLabel *Gauge::scaleLabel(int index) const
{
    // Any index other than 0 and 1 gives the right label.
    return index == 0 ? m_left : index == 1 ? m_center : m_right;
}

// Hides QWidget::update(): called on a Gauge, this recomputes the fill instead of just asking for
// a repaint.
void Gauge::update()
{
    m_background->resize(width(), m_background->height());
    // A value beyond the maximum shows as a full bar; the fill is kept within
    // twice the bar, so a huge value neither overflows the width nor makes the
    // scaled strip enormous.
    const int full = m_background->width();
    // Computed in doubles, as a product of two byte counts could overflow 64 bits. With a bar of
    // 200 pixels and a maximum of 1000, value 250 gives 50, and value 5000 gives 1000, cut to 400
    // below; a maximum of 0 gives an empty bar.
    const double wanted = m_max == 0 ? 0.0 : double(full) / double(m_max) * double(m_value);
    const int w = int(qMin(wanted, 2.0 * double(full)));
    m_foreground->resize(w, m_background->height());
}

void Gauge::setMax(quint64 max)
{
    m_max = max;
    update();
    m_left->setText(FileSystemUtil::sizeToString(0));
    m_center->setText(FileSystemUtil::sizeToString(qint64(max / 2)));
    m_right->setText(FileSystemUtil::sizeToString(qint64(max)));
}

void Gauge::setValue(quint64 value)
{
    m_value = value;
    update();
}

void Gauge::setLabelsVisible(bool visible)
{
    for (QLabel *label : { m_left, m_center, m_right })
        label->setVisible(visible);
    update();
}

void Gauge::setBackgroundPixmap(const QPixmap &pixmap) { m_background->setPixmap(pixmap); }
void Gauge::setForegroundPixmap(const QPixmap &pixmap) { m_foreground->setPixmap(pixmap); }

void Gauge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

#include "moc_Gauge.cpp"
