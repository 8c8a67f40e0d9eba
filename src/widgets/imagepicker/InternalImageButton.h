#pragma once

#include <QPixmap>
#include <QTimer>
#include <QToolButton>

class PickerImageWidget;

// The image picker's large button: shows the chosen image, loaded in the
// background at the size the button needs, or a slowly pulsing dotted frame
// around the explorer icon while there is none.
class InternalImageButton : public QToolButton
{
    Q_OBJECT

public:
    explicit InternalImageButton(PickerImageWidget *owner);

    void setImage(const QString &key);
    QPixmap image() const { return m_image; }
    int level() const { return m_level; }

signals:
    void image_loaded();

protected slots:
    void updateImage();
    void blinkElement();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    QTimer m_blinkTimer;
    bool m_rising = true;
    int m_level = 0;
    QPixmap m_explorerIcon;
    PickerImageWidget *m_owner = nullptr;
    // The file of the latest key: a load of an earlier key that ends later is
    // dropped, so it never replaces a newer choice.
    QString m_wantedPath;
};
