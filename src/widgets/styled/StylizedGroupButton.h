#pragma once

#include <QList>
#include <QWidget>

class StylizedButton;

// A strip of StylizedButton segments side by side (or stacked): the first
// segment gets the rounded start, the last the rounded end, and the strip sits
// inside the group by the group's alignment.
class StylizedGroupButton : public QWidget
{
    Q_OBJECT

public:
    explicit StylizedGroupButton(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);
    ~StylizedGroupButton() override;

    void addButton(StylizedButton *button);
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    void updateLayout();
    const QList<StylizedButton *> &buttons() const { return m_buttons; }
    QSize sizeHint() const override;
    // The strip is never narrower than its segments: none is cut off.
    QSize minimumSizeHint() const override { return sizeHint(); }

    Qt::Alignment m_alignment;

public slots:
    void removeButton(QObject *object);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<StylizedButton *> m_buttons;
    Qt::Orientation m_orientation;
};
