#pragma once

#include "components/photoalbum/PhotoAlbumImage.h"

#include <QDialog>
#include <QGraphicsRectItem>
#include <QPixmap>
#include <QPointer>

class PhotoAlbumLanguageBox;
class PickerBoolGroupWidget;
class PickerComboListIntWidget;
class QDialogButtonBox;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QTextEdit;
class StylizedGroupButton;

// The crop frame of the thumbnail dialog: a square that can be dragged, not
// resized, inside the preview; it shows the bright picture under it.
class PhotoAlbumCropRectItem : public QGraphicsRectItem
{
public:
    explicit PhotoAlbumCropRectItem(QGraphicsScene *scene);

    void setSceneGeometry(const QRectF &geometry);
    QRectF sceneGeometry() const;
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }
    // The rectangle at the proposed position moved back inside the scene
    // rectangle; the position is corrected in place.
    QRectF constrainedGeometry(QPointF &proposed) const;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QPixmap m_pixmap;
};

// Edits one album picture on a copy: the square part its thumbnail shows,
// quarter turns, its description and tool tip per site language, the
// custom tool tip switch and its link. The caller reads image() after OK.
class PhotoAlbumThumbnailPropertiesDlg : public QDialog
{
    Q_OBJECT
public:
    PhotoAlbumThumbnailPropertiesDlg(QWidget *parent, const QString &languageCode, const PhotoAlbumImage &image);
    ~PhotoAlbumThumbnailPropertiesDlg() override;

    PhotoAlbumImage &image() { return m_image; }
    PhotoAlbumCropRectItem *cropItem() const { return m_crop; }
    QGraphicsPixmapItem *backgroundItem() const { return m_background; }
    QSize pictureSize() const { return m_pictureSize; }

    PhotoAlbumLanguageBox *cb_language = nullptr;
    QGraphicsView *graphicsView = nullptr;
    StylizedGroupButton *grp_button_thumbnail = nullptr;
    PickerComboListIntWidget *cb_crop_size = nullptr;
    QPushButton *bt_reset_crop_size = nullptr;
    QTextEdit *edit_description = nullptr;
    PickerBoolGroupWidget *cb_customize_img_tooltip = nullptr;
    QTextEdit *edit_tooltip = nullptr;
    QPushButton *pbLinkEdit = nullptr;
    QLabel *lLink = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void accept() override;
    void onLangChanged(const QString &code);
    void refreshCroppingZone();
    void updatePreview();
    void onResetCropSize();
    void onPercentCropSizeChanged();
    void rotateClockwise();
    void rotateAntiClockwise();
    void on_pbLinkEdit_clicked();

public:
    void applySquareCrop(int percent);
    void rotate(int step);
    void storeCrop();
    void loadTexts(const QString &code);
    void storeTexts(const QString &code);

private:
    void buildForm();
    void showLinkText();

    PhotoAlbumImage m_image;
    QString m_language;
    QGraphicsScene *m_scene = nullptr;
    int m_cropPercent = -1;
    QGraphicsPixmapItem *m_background = nullptr;
    PhotoAlbumCropRectItem *m_crop = nullptr;
    QPixmap m_source;
    QSize m_pictureSize{-1, -1};
};
