#pragma once

#include <QImage>
#include <QToolButton>

// A tool button drawn from small images: a start cap, a tiled middle and an
// end cap, in a normal and a pressed look, with a 16 x 16 icon in the middle.
// Used alone or as a segment of a StylizedGroupButton.
//
// Its picture is given a light shadow below it. setPicture takes the picture's
// file with the drawings for larger scales, or the vector drawing, beside it
// (see ScaledIcon.h), so that each scale shows one drawn for it; setPixmap
// takes one picture.
class StylizedButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int Thickness = 23;
    enum PositionFlag { First = 0x1, Last = 0x2 };
    // A picture shown as drawn, or mirrored left to right (one drawing of a
    // turn serves both directions).
    enum PictureSide { AsDrawn, Mirrored };

    explicit StylizedButton(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    void setPicture(const QString &path, PictureSide side = AsDrawn);
    // The size the picture takes on the button, shadow included.
    QSize pictureSize() const { return m_pictureSize; }
    bool firstSegment() const { return m_position & First; }
    bool lastSegment() const { return m_position & Last; }
    void setPositionFlags(int flags) { m_position = flags; }
    int positionFlags() const { return m_position; }
    void updateSize();
    void loadImages(int look);
    void reloadImages();
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    QSize buttonSize() const { return QSize(m_width, m_height); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_position = First | Last;
    QImage m_start[2];
    QImage m_middle[2];
    QImage m_end[2];
    int m_width = -1;
    int m_height = -1;
    bool m_hovered = false;
    QSize m_pictureSize{ 16, 16 };
};
