/*
 * Declares an inspector sheet that is handed a working copy and its module and offers the album's
 * settings on a stack of numbered pages. The controls are public members, while the access to the
 * album record and the shared helpers stay private. Two kinds of reference to outside objects live
 * side by side: the module behind a guarded pointer, and the album as a raw pointer that is good
 * only for the current bindings. Code added here has to respect that difference.
 */
#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QList>
#include <QPointer>

// Only pointers and references to these types appear below, so their names are enough here. A
// source file that uses their members has to include their headers itself.
class ColorControlPicker;
class GroupTextAlignmentButtonWidget;
class PhotoAlbumLayoutSettings;
class PickerBoolCheckWidget;
class PickerComboListIntWidget;
class PickerGradientWidget;
class PickerImageWidget;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TmsrlDataPhotoAlbum;

// The photo album's second sheet: everything but its pictures and texts,
// on six pages: design colours, slideshow, thumbnails of both display
// modes, tool tips and comments, compression with the full-page mode and
// the custom layouts, and the gallery plug-in. Offered for several albums
// at once; every change is one undo step.
class InspectorPhotoAlbum_settings1 : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorPhotoAlbum_settings1(QWidget *parent = nullptr);
    ~InspectorPhotoAlbum_settings1() override;

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 500; }

    // Pages count from 0 to 5, in the order of the field groups below.
    void showPage(int page);
    // The layout comes in by non-const reference, so a caller must expect it to be altered. Taking
    // layout and list as arguments lets one routine serve either of the album's layouts.
    void fillThumbnailSizeList(PhotoAlbumLayoutSettings &layout, QComboBox *list, bool reset);
    int imageQuality() const;
    void updateImageFormats();
    QString importPluginFile(const QString &sourcePath);

    // Starts as null, as do the other control pointers below, so a member may be used only once
    // the form has created it.
    QComboBox *cb_prop_selector = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    // Page 0
    ColorControlPicker *selector_col_bg = nullptr, *selector_col_border = nullptr,
                       *selector_col_selection = nullptr, *selector_col_thumb_border = nullptr;
    QCheckBox *selector_bg_shadow = nullptr;
    ColorControlPicker *comment_col_bg = nullptr, *comment_col_border = nullptr, *comment_col_text = nullptr;
    ColorControlPicker *main_image_col_border = nullptr;
    QComboBox *main_image_border_size = nullptr;
    QCheckBox *main_image_shadow = nullptr;
    ColorControlPicker *selector_navbar_col_bg1 = nullptr, *selector_navbar_col_bg2 = nullptr,
                       *selector_navbar_col_border = nullptr, *selector_navbar_col_button_normal = nullptr,
                       *selector_navbar_col_button_over = nullptr;
    QCheckBox *selector_navbar_button_shadow = nullptr;
    // Page 1
    QGroupBox *cb_diaporama_enabled = nullptr;
    PickerComboListIntWidget *cb_default_diaporama_time = nullptr;
    PickerBoolCheckWidget *cb_diaporama_at_startup = nullptr, *cb_random_diaporama = nullptr;
    // Page 2
    QGroupBox *gb_selector_normal_mode = nullptr, *gb_selector_fullpage_mode = nullptr;
    // The controls of this page come in pairs of the same type, the second with the suffix _2, to
    // go with the two group boxes above. A change to one usually needs the same change to its
    // twin.
    PickerComboListIntWidget *cb_nav_horizontal_flow = nullptr, *cb_nav_horizontal_flow_2 = nullptr;
    PickerBoolCheckWidget *thumbnail_size_is_percent = nullptr, *thumbnail_size_is_percent_2 = nullptr;
    PickerComboListIntWidget *thumbnail_size = nullptr, *thumbnail_size_2 = nullptr;
    PickerComboListIntWidget *selector_images_spacing = nullptr, *selector_images_spacing_2 = nullptr;
    PickerComboListIntWidget *selector_navbar_button_position = nullptr,
                             *selector_navbar_button_position_2 = nullptr;
    // Page 3
    QGroupBox *cb_display_tooltip_on_selector = nullptr, *cb_enabled_comment_zone = nullptr;
    PickerBoolCheckWidget *cb_add_img_number_to_tooltip = nullptr, *cb_fill_img_name_to_tooltip = nullptr,
                          *cb_fill_comment_in_tooltip_by_default = nullptr,
                          *cb_enabled_comment_zone_closing = nullptr, *cb_add_img_number_to_comments = nullptr,
                          *cb_fill_img_name_to_comments = nullptr;
    QFontComboBox *cb_comment_font_family = nullptr;
    QComboBox *cb_comment_font_size = nullptr;
    GroupTextAlignmentButtonWidget *cb_comment_text_align = nullptr;
    QCheckBox *cb_text_vectorization = nullptr;
    // Page 4
    PickerBoolCheckWidget *cb_has_fullpage_mode = nullptr;
    QComboBox *cb_image_compression = nullptr;
    QPushButton *bt_advanced_layout_1 = nullptr, *bt_advanced_layout_2 = nullptr;
    // Held as a plain QWidget in spite of its prefix: it can be shown, hidden or enabled, but has
    // no check mark to ask for.
    QWidget *gb_fullpage_background = nullptr;
    QComboBox *cbBackground = nullptr;
    QStackedWidget *swBackground = nullptr;
    PickerGradientWidget *gradient_bg_fullpage_box = nullptr;
    PickerImageWidget *bt_bg_img_fullpage = nullptr;
    PickerComboListIntWidget *type_bg_img_fullpage = nullptr;
    // Page 5
    QComboBox *cb_plugin_list = nullptr;
    QGroupBox *cb_plugin_groupBox = nullptr;
    QLabel *label_plugin_info = nullptr, *label_file_plugin = nullptr;
    QPushButton *bt_plugin_swf = nullptr;
    QCheckBox *cb_open_plugin_in_fullscreen = nullptr;
    QPushButton *pbEditObjectVariables = nullptr, *pbEditXmlVariables = nullptr;

protected slots:
    // Takes no argument, which lets it be connected to signals of different signatures: Qt drops
    // the values a slot does not ask for.
    void onPropsChanged();
    void updateGalleryPlugin();
    void delayed_updateGalleryPlugin();
    void updateLabelPluginFile();
    void onPluginFileSwfclicked();
    void onPluginOpenFullScreenChanged(bool on);
    // A QComboBox also reports index -1, when its list is emptied or no entry is current, so an
    // index is no proof of an entry.
    void onPluginChanged(int index);
    void onAdvancedLayout1();
    void onAdvancedLayout2();
    void onCheckEnabledFullPage(bool on);
    void onCompressionChanged(int index);
    void onPropChanged(int index);
    void onCheckThumbPercent(bool on);
    void onCheckThumbPercent_2(bool on);
    // The name follows Qt's on_object_signal pattern. If connectSlotsByName() runs on a form with
    // an object of that name, a further explicit connect would make the slot run twice per click.
    void on_pbEditObjectVariables_clicked();
    void on_pbEditXmlVariables_clicked();

private:
    void buildForm();
    void editVariables(bool xmlVariables);
    void runAdvancedLayout(bool fullPage);
    TmsrlDataPhotoAlbum *album() const;

    // Becomes null by itself when the module is destroyed, so it has to be tested before each use.
    QPointer<WysiwygModuleGeneric> m_module;
    // The working copy's pointers go with the bindings.
    void bindingsCleared() override;
    // A raw pointer, which unlike m_module does not notice that its target has gone. It must not
    // be used after the bindings are cleared.
    TmsrlDataPhotoAlbum *m_album = nullptr;
    QList<int> m_percentSizes;
    // The plug-in type the sheet last showed: its file link is reset only
    // when the type changes.
    QString m_shownPluginType;
};
