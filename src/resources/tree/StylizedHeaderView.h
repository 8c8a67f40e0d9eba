#pragma once

#include <QHeaderView>
#include <QList>
#include <QPixmap>

class QAction;

// A one-section header with the application's look: a shaded background, a
// title and a row of small action buttons at its right end (the action added
// last at the far right). Clicking the header never changes the sort order.
// The actions are not owned and must outlive the header.
class StylizedHeaderView : public QHeaderView
{
public:
    StylizedHeaderView(const QString &title, QWidget *parent);

    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    void addAction(QAction *action, const QString &iconPath);
    // The square of action index (0 = the most recently added).
    QRect actionRect(int index) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void paintBackground(QPainter *painter, const QRect &rect) const;
    int actionAt(const QPoint &position) const;

    QString m_title;
    QList<QAction *> m_actions;
    QList<QPixmap> m_pixmaps;
};
