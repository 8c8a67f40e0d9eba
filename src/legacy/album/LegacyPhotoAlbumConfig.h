#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "core/xml/XmlMapping.h"

#include <QColor>
#include <QString>

// The layout and look of an album of the previous page format, as one record
// ("config" for the album in the page, "config_fullpage" for its full-page
// view). Read from old pages only; toLayoutSettings() gives the current
// album's layout record, and the album conversion takes a few colours from
// it for the current design.
//
// Still older files kept the navigation buttons' colours as six loose
// "button_*_color*" keys: they are read over the button style and never
// written back.
class LegacyPhotoAlbumConfig : public XmlMapping
{
public:
    LegacyPhotoAlbumConfig();
    LegacyPhotoAlbumConfig(const LegacyPhotoAlbumConfig &) = default;
    LegacyPhotoAlbumConfig &operator=(const LegacyPhotoAlbumConfig &) = default;
    ~LegacyPhotoAlbumConfig() override = default;

    ButtonProperties button_apparence;
    int selector_images_spacing_percent = 10;
    QColor selector_bg_color{100, 100, 100, 191};
    QColor selector_images_border_color{255, 255, 255};
    bool selector_has_increase_button = true;
    bool selector_has_diaporama_button = true;
    bool selector_has_navigation_buttons = true;
    QColor selector_border_color{0x33, 0x33, 0x33};
    bool selector_keep_size_when_window_resizing = true;
    QColor selector_selection_color{255, 255, 255, 200};
    QColor comment_bg_color{150, 150, 150};
    QString comment_font_family = QStringLiteral("Arial");
    int comment_font_size = 12;
    QString comment_text_align = QStringLiteral("left");
    QColor comment_font_color{255, 255, 255};
    bool comment_display_comment_by_default = true;
    bool comment_is_included = true;
    int comment_included_align = 1;
    QColor comment_border_color{100, 100, 100, 120};
    QColor preview_bg_color{255, 255, 255};
    int preview_border_size = 10;
    bool preview_has_increase_button = false;
    bool preview_has_diaporama_button = false;
    bool preview_has_zoom_button = true;
    bool action_increase_in_fullpage = true;
    bool action_increase_when_launching_diaporama = false;
    bool has_zone_selector = true;
    bool has_zone_preview = true;
    bool has_zone_comment = true;
    int thumbnail_size = 90;
    bool thumbnail_size_is_percent = true;
    int orientation_nav_buttons = 1;
    QString align_nav_buttons = QStringLiteral("center");
    int nav_has_horizontal_flow = 1;
    PhotoAlbumLayoutZone conf_rect_selector;
    PhotoAlbumLayoutZone conf_rect_img;
    PhotoAlbumLayoutZone conf_rect_text;

    // A current layout record with the defaults, the layout fields of this
    // record copied in (thumbnails, selector switches, comment placement,
    // zones shown, navigation orientation and flow, the three zones).
    PhotoAlbumLayoutSettings toLayoutSettings() const;

    void map(XmlMappingContext &ctx) override;
};
