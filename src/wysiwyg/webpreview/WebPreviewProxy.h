#pragma once

#include <QGraphicsProxyWidget>
#include <QImage>

class QLabel;

// The item inside a component that shows the picture of its HTML. It is a
// child of the canvas item over the component's rectangle; it takes no mouse
// button, so pressing, dragging and double-clicking stay the canvas item's.
class WebPreviewProxy : public QGraphicsProxyWidget
{
public:
    explicit WebPreviewProxy(QGraphicsItem *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }

protected:
    bool sceneEvent(QEvent *event) override;

private:
    QLabel *m_label;
    QImage m_image;
};
