#pragma once

#include "model/color/TmsrlColor.h"
#include "model/gradient/QvGradient.h"
#include "model/reference/ImageReference.h"

class ColorPalette;
class GenerationStream;

// The colours and display options of one album: selector, navigation bar,
// preview and comment zone colours, comment font, comment and tool-tip
// options, slide show and the full-page background. A plain value owned by
// the album data (key "design").
class PhotoAlbumDesign : public XmlMapping
{
public:
    PhotoAlbumDesign();
    PhotoAlbumDesign(const PhotoAlbumDesign &) = default;
    PhotoAlbumDesign &operator=(const PhotoAlbumDesign &) = default;
    ~PhotoAlbumDesign() override = default;

    bool enabled_diaporama = true;
    TmsrlColor selector_bg_color;
    TmsrlColor selector_border_color;
    TmsrlColor selector_selection_color;
    TmsrlColor selector_images_border_color;
    bool selector_bg_shadow = true;
    bool selector_button_shadow = true;
    TmsrlColor preview_bg_color;
    int preview_border_size = 3;
    bool preview_has_shadow = true;
    QString comment_font_family = QStringLiteral("Arial");
    int comment_font_size = 12;
    // Qt alignment flags: centred both ways.
    int comment_text_align = 132;
    TmsrlColor comment_bg_color;
    TmsrlColor comment_border_color;
    TmsrlColor comment_font_color;
    bool display_comment_zone = true;
    bool enabled_comment_zone_closing = true;
    bool comment_display_ImageNumber = false;
    bool comment_display_ImageFileName = false;
    bool display_tooltip_on_selector = true;
    bool tooltip_display_ImageNumber = true;
    bool tooltip_display_ImageFileName = false;
    bool tooltip_display_comment_by_default = false;
    TmsrlColor selector_navbar_col_bg1;
    TmsrlColor selector_navbar_col_bg2;
    TmsrlColor selector_navbar_col_border;
    TmsrlColor selector_navbar_col_button_normal;
    TmsrlColor selector_navbar_col_button_over;
    bool b_diapo_at_startup = false;
    bool random_diaporama_startup = false;
    bool b_has_fullpage_config = true;
    QvGradient bg_gradient_fullpage;
    ImageReference bg_img_full_page;
    // 0 tiled, 1 stretched.
    int type_bg_img_full_page = 1;

    // Item data of the palette choices.
    static QString defaultPaletteKey() { return QStringLiteral("$default"); }
    static QString themePaletteKey() { return QStringLiteral("$theme"); }

    // The thirteen colours and the whole full-page gradient of another record.
    void copyColors(const PhotoAlbumDesign &other);
    // The thirteen colours as references to the site's colour theme.
    void useThemeColors();
    // The thirteen colours as plain colours of a palette.
    void useColorPalette(const ColorPalette &palette);
    // A palette choice: "$default", "$theme" or a palette's XML under "dump";
    // false, nothing changed, for a text that is no palette.
    bool applyPaletteChoice(const QString &choice);

    // The record's lines of the generated page data.
    void writeDataXml(GenerationStream *stream) const;
    // A font family as the site's player reads it (percent-encoded UTF-8).
    static QString encodedFontFamily(const QString &family);

    bool operator==(const PhotoAlbumDesign &other) const { return isEqual(other); }
    bool operator!=(const PhotoAlbumDesign &other) const { return !isEqual(other); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    struct ThemeSlot
    {
        TmsrlColor PhotoAlbumDesign::*field;
        int index;
        int role;
    };
    static const ThemeSlot themeSlots[13];
};
