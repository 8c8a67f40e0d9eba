/*
 * Shows a clickable header above one detail widget and lets the window follow when it opens or
 * closes. The button's checked state is the single record of being expanded: a press on the
 * caption, a click on the arrow or a call to setDetailled() changes it, and its toggled signal
 * leads to updateView(). That shows or hides the detail and marks a geometry change as pending.
 * The next resize consumes the mark and, once control is back in the event loop, the window is
 * fitted or its owner is asked to do it.
 */
#include "widgets/misc/DetailledView.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

DetailledView::DetailledView(QWidget *parent) : QFrame(parent), m_timeLine(300)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    policy.setVerticalStretch(99);
    setSizePolicy(policy);
    m_collapsedIcon = iconAtEveryScale(QStringLiteral(":/images/right_arrow.png"));
    m_expandedIcon = iconAtEveryScale(QStringLiteral(":/images/down_arrow.png"));

    m_button = new QToolButton(this);
    m_button->setCheckable(true);
    m_button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_button->setIcon(m_collapsedIcon);
    // The arrow's own size: drawn at it for the screen's scale, never
    // enlarged from a smaller drawing.
    m_button->setIconSize(QSize(12, 12));
    m_button->installEventFilter(this);

    m_label = new QLabel(this);
    m_label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // A label has no click signal, so presses on it are caught in eventFilter().
    m_label->installEventFilter(this);
    m_label->setText(tr("Details"));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_button);
    header->addWidget(m_label);
    m_layout->addLayout(header);

    m_timeLine.setFrameRange(0, 100);
    connect(m_button, &QToolButton::toggled, this, &DetailledView::manualUpdateView);
    connect(&m_timeLine, &QTimeLine::frameChanged, this, &DetailledView::setTimeLineValue);
}

DetailledView::~DetailledView()
{
    // The guarded pointer is null when the widget was already destroyed elsewhere, so nothing is
    // deleted twice.
    delete m_detail.data();
}

void DetailledView::setText(const QString &text) { m_label->setText(text); }
QString DetailledView::text() const { return m_label->text(); }
bool DetailledView::isDetailled() const { return m_button->isChecked(); }
// The button signals only a real change, so setting the present state again does nothing.
void DetailledView::setDetailled(bool expanded) { m_button->setChecked(expanded); }

bool DetailledView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonPress)
        m_button->setChecked(!m_button->isChecked());
    // The arrow is painted here, centred, and the event is swallowed, so the button's own style
    // drawing does not run.
    if (watched == m_button && event->type() == QEvent::Paint) {
        QPainter painter(m_button);
        const QIcon &icon = m_button->isChecked() ? m_expandedIcon : m_collapsedIcon;
        QRect place(QPoint(0, 0), m_button->iconSize());
        place.moveCenter(m_button->rect().center());
        icon.paint(&painter, place, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void DetailledView::manualUpdateView(bool expanded)
{
    updateView(expanded);
}

void DetailledView::updateView(bool expanded)
{
    m_geometryPending = false;
    m_button->setIcon(expanded ? m_expandedIcon : m_collapsedIcon);
    if (expanded)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    if (!m_detail)
        return;
    // In a window not yet shown the detail is left alone; showEvent() runs this again later.
    if (window()->isVisible()) {
        // Set before the visibility changes, so that a resize set off by it already finds the
        // mark.
        m_geometryPending = true;
        m_detail->setVisible(expanded);
    }
    emit detailledChanged(expanded);
}

void DetailledView::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    updateView(m_button->isChecked());
}

void DetailledView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_geometryPending)
        updateGeometry();
    // Cleared on the first resize, so the window fit that follows does not start another one.
    m_geometryPending = false;
}

void DetailledView::updateGeometry()
{
    // The zero timer lets the current resize finish before the window is measured; with this view
    // as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_resizeWindow)
            internalUpdateGeometry();
        else
            emit updateGeometryRequested();
    });
}

void DetailledView::internalUpdateGeometry()
{
    QWidget *top = window();
    // The width is kept; a minimum height of 200 gives a window 215 high.
    top->resize(top->width(), top->minimumSizeHint().height() + 15);
}

void DetailledView::setTimeLineValue(int value)
{
    QWidget *top = window();
    top->resize(top->width(), value);
}

void DetailledView::setDetailWidget(QWidget *widget)
{
    // This only takes the old widget out of the layout; it is not deleted here.
    if (m_detail)
        m_layout->removeWidget(m_detail);
    m_detail = widget;
    if (m_detail)
        m_layout->addWidget(m_detail);
    if (isVisible())
        updateView(m_button->isChecked());
}

#include "moc_DetailledView.cpp"
