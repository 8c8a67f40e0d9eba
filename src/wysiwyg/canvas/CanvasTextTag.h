#pragma once

#include <QFont>
#include <QGraphicsRectItem>

// A rounded label with centred red text that stands above everything on the
// canvas (the page view's "Under Construction" tag).
class CanvasTextTag : public QGraphicsRectItem
{
public:
    explicit CanvasTextTag(const QString &text = QString(), QGraphicsItem *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QFont m_font;
    QString m_text;
};
