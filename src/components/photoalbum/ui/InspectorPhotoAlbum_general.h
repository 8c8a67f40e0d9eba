#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>
#include <QStringList>

class ColorPalette;
class ColorPaletteList;
class PhotoAlbumImagesView;
class PickerComboListIntWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class StylizedButton;
class StylizedGroupButton;
class TmsrlDataPhotoAlbum;

// The photo album's first sheet: its pictures (add from the image library,
// remove, move up and down, edit one picture's crop, turn, texts and link),
// the layout assistant, ready-made colour palettes, the size of the
// published pictures and the size of the list's thumbnails. Every change
// goes into the album's working copy and onto the undo stack as one step.
//
// Pictures and their per-language texts move together: the list rows carry
// each picture with its texts and the album is rebuilt from the rows.
class InspectorPhotoAlbum_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorPhotoAlbum_general(QWidget *parent = nullptr);
    ~InspectorPhotoAlbum_general() override;

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 510; }
    bool handleShortcut(const QKeySequence &keys) override;

    void refreshImages(TmsrlDataPhotoAlbum *album);
    void rebuildData(bool updateFormats);
    void fillPalettes(const ColorPaletteList &palettes);
    void addPaletteEntry(const QList<QColor> &colors, const QString &label, const QString &key);

    QPushButton *but_layout_wizard = nullptr;
    QComboBox *cb_predefined_palettes = nullptr;
    PhotoAlbumImagesView *treeview_images = nullptr;
    StylizedGroupButton *grp_button_images_treview = nullptr;
    QSlider *slider_thumbnail = nullptr;
    QLabel *label = nullptr;
    PickerComboListIntWidget *cb_images_maximum_resolution = nullptr;
    StylizedButton *bt_add = nullptr;
    StylizedButton *bt_remove = nullptr;
    StylizedButton *bt_properties = nullptr;
    StylizedButton *bt_up = nullptr;
    StylizedButton *bt_down = nullptr;

public slots:
    void onPropsChanged();
    void valueSliderThumbnailChanged(int value);
    void onChangePredefinedPalette(int n);
    void onResolutionChanged(int n);
    void addImage();
    void removeImage();
    void upCurrentImage();
    void downCurrentImage();
    void chooseAlbumLayout();
    void editCurrentPhotoProperties();
    void on_treeview_images_itemSelectionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    StylizedButton *addImageButton(const QString &icon, const char *tip, void (InspectorPhotoAlbum_general::*slot)());
    TmsrlDataPhotoAlbum *album() const;

    QString m_languageCode;
    QStringList m_languageCodes;
    QPointer<WysiwygModuleGeneric> m_module;
};
