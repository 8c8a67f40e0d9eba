#pragma once

#include <QPixmap>
#include <QTimer>
#include <QToolButton>

class PickerImageWidget;

// The image picker's large button: shows the chosen image, loaded in the
// background at the size the button needs, or a slowly pulsing dotted frame
// around the explorer icon while there is none.
// The pulse is a timer ten times a second, and each of its steps repaints
// the button with whatever lies under it in its window: it runs only while
// the frame is seen (shown, enabled, no image), and holds still while a
// modal box keeps the button from being clicked (a long save's progress),
// so that a window left open costs the interface nothing while it waits.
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
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Starts or stops the pulse as the frame is seen or not.
    void updatePulse();
    // Whether a modal box other than the button's own window takes the
    // clicks away from it.
    bool isBlockedByModalBox() const;
    // The explorer icon at the size the frame needs, scaled once per size.
    const QPixmap &explorerIconFor(const QSize &size);

    QPixmap m_image;
    QTimer m_blinkTimer;
    bool m_rising = true;
    int m_level = 0;
    QPixmap m_explorerIcon;
    QPixmap m_scaledExplorerIcon;
    QSize m_scaledExplorerIconSize;
    PickerImageWidget *m_owner = nullptr;
    // The file of the latest key: a load of an earlier key that ends later is
    // dropped, so it never replaces a newer choice.
    QString m_wantedPath;
};
