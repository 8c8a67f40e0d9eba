/*
 * Shows or hides a detail widget under a caption, with the toggle button's checked flag as the
 * only record of the state. A click and a call of setExpanded() both end in that method, which
 * matches the arrow and the widget to the flag.
 */
#include "filecopy/backup/BackupDetailsView.h"

#include <QToolButton>
#include <QVBoxLayout>

BackupDetailsView::BackupDetailsView(QWidget *parent)
    : QFrame(parent)
    , m_toggle(new QToolButton(this))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_toggle->setObjectName(QStringLiteral("detailsToggle"));
    m_toggle->setCheckable(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::RightArrow);
    m_toggle->setAutoRaise(true);
    m_layout->addWidget(m_toggle);
    connect(m_toggle, &QToolButton::toggled, this, &BackupDetailsView::setExpanded);
}

void BackupDetailsView::setText(const QString &text)
{
    m_toggle->setText(text);
}

QString BackupDetailsView::text() const
{
    return m_toggle->text();
}

void BackupDetailsView::setDetailWidget(QWidget *widget)
{
    m_detail = widget;
    if (!widget)
        return;
    m_layout->addWidget(widget);
    // A widget given while the view is open shows at once.
    widget->setVisible(isExpanded());
}

bool BackupDetailsView::isExpanded() const
{
    return m_toggle->isChecked();
}

void BackupDetailsView::setExpanded(bool expanded)
{
    // setChecked() emits toggled, which calls this method again; the flag then matches, so it goes
    // no deeper.
    if (m_toggle->isChecked() != expanded)
        m_toggle->setChecked(expanded);
    m_toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    if (m_detail)
        m_detail->setVisible(expanded);
}

#include "moc_BackupDetailsView.cpp"
