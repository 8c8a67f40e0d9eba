#pragma once

#include <QSize>
#include <QToolButton>

#include <functional>
#include <memory>

class AsynchronousImage;
class ImageTransformation;

// A tool button showing a thumbnail of an image file inside its frame. The
// image loads in the shared background loader, so setting it never blocks.
class ImagePreview : public QToolButton
{
    Q_OBJECT
public:
    // onClick, when given, runs on every click (the owner's command).
    ImagePreview(QWidget *parent, const char *name, std::function<void()> onClick = {});
    ~ImagePreview() override;

    void setImage(const QString &path, const ImageTransformation &transformation);
    void clear();
    QSize sourceSize() const { return m_sourceSize; }
    QSize sizeHint() const override;
    // The rectangle the thumbnail of that size is drawn in, on a button of
    // buttonSize.
    static QRect thumbnailRect(const QSize &pixmapSize, const QSize &buttonSize);

    QSize preferredSize{-1, -1};

public slots:
    void onImageLoaded(int status);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<AsynchronousImage> m_image;
    QSize m_sourceSize{-1, -1};
};
