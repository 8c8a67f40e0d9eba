#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QWidget>

// A strip of the theme palette of the site the widget works on: each theme colour in an upper band,
// its four derived shades (light, midlight, dark, mid) in quarters below.
class ThemeColorWidget : public QWidget
{
    Q_OBJECT

public:
    struct Cell
    {
        QRect rect;
        QColor color;
        int index = -1;
        QPalette::ColorRole role = QPalette::NoRole;
    };

    explicit ThemeColorWidget(QWidget *parent = nullptr);

    void setSelectedColor(int index, QPalette::ColorRole role);
    const QList<Cell> &cells() const { return m_cells; }
    QRect currentRect() const { return m_current.rect; }

signals:
    void colorChanged(int n_col, QPalette::ColorRole role);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const Cell *cellAt(const QPoint &p) const;

    QList<Cell> m_cells;
    Cell m_current;
    int m_selectedIndex = -1;
    QPalette::ColorRole m_selectedRole = QPalette::NoRole;
};
