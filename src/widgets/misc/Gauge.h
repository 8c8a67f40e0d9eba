#pragma once

#include <QWidget>

class QLabel;

// A horizontal fill bar (value against maximum, in bytes) over a scale of
// byte sizes: 0, half the maximum and the maximum.
class Gauge : public QWidget
{
    Q_OBJECT

public:
    explicit Gauge(QWidget *parent = nullptr);

    void setLabelsVisible(bool visible);
    void setBackgroundPixmap(const QPixmap &pixmap);
    void setForegroundPixmap(const QPixmap &pixmap);
    QLabel *scaleLabel(int index) const;   // 0 left, 1 centre, 2 right
    QLabel *foreground() const { return m_foreground; }
    QLabel *background() const { return m_background; }

public slots:
    void update();
    void setMax(quint64 max);
    void setValue(quint64 value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_left = nullptr;
    QLabel *m_center = nullptr;
    QLabel *m_right = nullptr;
    QLabel *m_background = nullptr;
    QLabel *m_foreground = nullptr;
    quint64 m_max = 0;
    quint64 m_value = 0;
};
