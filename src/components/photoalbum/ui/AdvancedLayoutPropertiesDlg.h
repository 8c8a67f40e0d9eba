#pragma once

#include "components/photoalbum/PhotoAlbumLayoutSettings.h"

#include <QDialog>

class PhotoAlbumDesign;
class PhotoAlbumLayoutCustomScene;
class PhotoAlbumLayoutCustomWidget;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;

// Lets the user rearrange one album layout by hand: the album's area at its
// real size with the selector, image and comment zones as items to drag and
// resize on a magnetic grid. Only the dialog's own copy of the layout
// changes; the caller reads it back with layoutSettings() after OK.
class AdvancedLayoutPropertiesDlg : public QDialog
{
    Q_OBJECT
public:
    AdvancedLayoutPropertiesDlg(QWidget *parent, bool fullPage, const QSize &albumSize,
                                const PhotoAlbumLayoutSettings &layout, const PhotoAlbumDesign *design);
    ~AdvancedLayoutPropertiesDlg() override;

    PhotoAlbumLayoutSettings layoutSettings() const { return m_layout; }
    PhotoAlbumLayoutCustomScene *scene() const { return m_scene; }

    // The zoom step (10 to 100) at which the album plus 10 pixels fits a view.
    static int fittedZoom(const QSize &viewSize, const QSize &albumSize);

    QComboBox *cb_zoom = nullptr;
    QCheckBox *cb_magnetic_grid = nullptr;
    PhotoAlbumLayoutCustomWidget *graphicsView = nullptr;
    QCheckBox *cb_comment_is_included = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void onCommentIsIncluded(bool included);
    void enabledMagneticGrid(bool on);
    void accept() override;
    void onZoomChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void captureZones();
    void rebuildScene();

    PhotoAlbumLayoutSettings m_layout;
    bool m_fullPage = false;
    const PhotoAlbumDesign *m_design = nullptr;
    PhotoAlbumLayoutCustomScene *m_scene = nullptr;
    QSize m_albumSize{-1, -1};
};
