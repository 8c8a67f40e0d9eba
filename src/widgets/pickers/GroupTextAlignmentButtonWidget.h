/*
 * Declares a one-of-three alignment choice whose current value follows whichever button was
 * checked last.
 */
#pragma once

#include "widgets/styled/StylizedGroupButton.h"

class StylizedButton;

// Three exclusive buttons for a horizontal text alignment: Qt::AlignLeft (1),
// Qt::AlignHCenter (4) or Qt::AlignRight (2).
class GroupTextAlignmentButtonWidget : public StylizedGroupButton
{
    Q_OBJECT

public:
    explicit GroupTextAlignmentButtonWidget(QWidget *parent = nullptr);

    int value() const { return m_value; }
    StylizedButton *leftButton() const { return m_left; }
    StylizedButton *centerButton() const { return m_center; }
    StylizedButton *rightButton() const { return m_right; }

signals:
    // Emitted when a button becomes checked, also through setValue; setting the alignment already
    // shown stays silent.
    void valueChanged(int value);

public slots:
    void setValue(int value);

protected slots:
    void onLeft(bool checked);
    void onCenter(bool checked);
    void onRight(bool checked);

private:
    // Stays -1 until setValue is called or a button is checked.
    int m_value = -1;
    StylizedButton *m_left = nullptr;
    StylizedButton *m_center = nullptr;
    StylizedButton *m_right = nullptr;
};
