#pragma once

#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"

#include <QDialog>
#include <QPixmap>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The album's layout assistant: every ready-made layout of the installation's
// template folder as a preview, main layouts ("0...") and full-page layouts
// ("1...") in two lists. On OK the ticked groups' layouts replace the album's
// and the design switches follow; the slideshow button turns the album into
// a slideshow in one step. Until then the album's records are not touched.
class PhotoAlbumLayoutChooser : public QDialog
{
    Q_OBJECT
public:
    PhotoAlbumLayoutChooser(QWidget *parent, PhotoAlbumLayoutSettings *mainLayout,
                            PhotoAlbumLayoutSettings *fullPageLayout, PhotoAlbumDesign *design);
    ~PhotoAlbumLayoutChooser() override;

    QPixmap previewPixmap(const PhotoAlbumLayoutSettings &layout) const;

    QLabel *label = nullptr;
    QPushButton *bt_slideshow_mode = nullptr;
    QGroupBox *groupBox_main_layout = nullptr;
    QListWidget *main_layout = nullptr;
    QGroupBox *groupBox_secondary_layout = nullptr;
    QListWidget *secondary_layout = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void onClickSlideshowMode();
    void accept() override;
    void refreshLayouts();

private:
    void addLayoutItem(QListWidget *list, PhotoAlbumLayoutSettings &layout);
    bool applyGroup(QGroupBox *group, QListWidget *list, PhotoAlbumLayoutSettings &copy,
                    PhotoAlbumLayoutSettings *album);

    PhotoAlbumLayoutSettings *m_albumMain;
    PhotoAlbumLayoutSettings *m_albumFullPage;
    PhotoAlbumDesign *m_albumDesign;
    PhotoAlbumLayoutSettings m_main;
    PhotoAlbumLayoutSettings m_fullPage;
    PhotoAlbumDesign m_design;
};
