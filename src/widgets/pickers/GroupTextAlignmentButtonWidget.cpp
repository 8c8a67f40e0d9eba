/*
 * Builds three checkable buttons whose toggled signals feed one handler each. Each handler ignores
 * the button being released, so moving the choice from one button to another reports one
 * valueChanged, not two. Both clicks and setValue reach m_value through these handlers.
 */
#include "widgets/pickers/GroupTextAlignmentButtonWidget.h"

#include "widgets/styled/StylizedButton.h"

GroupTextAlignmentButtonWidget::GroupTextAlignmentButtonWidget(QWidget *parent)
    : StylizedGroupButton(parent, Qt::Horizontal)
{
    auto make = [this](const char *icon) {
        auto *button = new StylizedButton(this);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setPicture(QString::fromLatin1(icon));
        return button;
    };
    m_left = make(":/images/standard_icon_textleft.png");
    m_center = make(":/images/standard_icon_textcenter.png");
    m_right = make(":/images/standard_icon_textright.png");
    connect(m_left, &QAbstractButton::toggled, this, &GroupTextAlignmentButtonWidget::onLeft);
    connect(m_center, &QAbstractButton::toggled, this, &GroupTextAlignmentButtonWidget::onCenter);
    connect(m_right, &QAbstractButton::toggled, this, &GroupTextAlignmentButtonWidget::onRight);
    addButton(m_left);
    addButton(m_center);
    addButton(m_right);
}

// The value is tested as bit flags, centre first. Qt::AlignCenter (132) contains bit 4, so it
// checks the centre button; if that button was not yet checked, its handler then reduces m_value
// to 4 and emits valueChanged. A value without a horizontal flag is stored but leaves the buttons
// as they are.
void GroupTextAlignmentButtonWidget::setValue(int value)
{
    m_value = value;
    if (value & Qt::AlignHCenter)
        m_center->setChecked(true);
    else if (value & Qt::AlignRight)
        m_right->setChecked(true);
    else if (value & Qt::AlignLeft)
        m_left->setChecked(true);
}

void GroupTextAlignmentButtonWidget::onLeft(bool checked)
{
    if (!checked)
        return;
    m_value = Qt::AlignLeft;
    emit valueChanged(m_value);
}

void GroupTextAlignmentButtonWidget::onCenter(bool checked)
{
    if (!checked)
        return;
    m_value = Qt::AlignHCenter;
    emit valueChanged(m_value);
}

void GroupTextAlignmentButtonWidget::onRight(bool checked)
{
    if (!checked)
        return;
    m_value = Qt::AlignRight;
    emit valueChanged(m_value);
}

#include "moc_GroupTextAlignmentButtonWidget.cpp"
