/*
 * Supplies the defaults of an old album's settings, maps them to and from XML, and copies the
 * layout part into the current layout record. The constructor sets the button style and the three
 * zones, and map() then works over those values. When reading, map() also lays the loose colour
 * keys over the button style, using the table and the helper in the anonymous namespace to find
 * the colour each key belongs to. toLayoutSettings() leaves the colours out, so a caller that
 * needs them takes them from the public fields.
 */
#include "legacy/album/LegacyPhotoAlbumConfig.h"

#include "core/xml/XmlRangedFields.h"

namespace {

// The loose colour keys of the oldest files and the colour of the button
// style each of them stands for.
struct LegacyAlbumButtonColorKey
{
    // XML key in plain Latin-1, since map() turns it into a QString with fromLatin1().
    const char *key;
    // A ButtonProperties state, passed as it is to ButtonProperties::state().
    int state;
    enum Part { Background, Gloss, Font } part;
};

// Keys ending in 1 belong to the normal state and keys ending in 2 to the mouse-over state, each
// with a background, a gloss and a font colour. Supporting another key of these kinds takes only a
// new row, as map() walks the whole table.
const LegacyAlbumButtonColorKey legacyAlbumButtonColorKeys[] = {
    {"button_bg_color1", ButtonProperties::NormalState, LegacyAlbumButtonColorKey::Background},
    {"button_gloss_color1", ButtonProperties::NormalState, LegacyAlbumButtonColorKey::Gloss},
    {"button_text_color1", ButtonProperties::NormalState, LegacyAlbumButtonColorKey::Font},
    {"button_bg_color2", ButtonProperties::OverState, LegacyAlbumButtonColorKey::Background},
    {"button_gloss_color2", ButtonProperties::OverState, LegacyAlbumButtonColorKey::Gloss},
    {"button_text_color2", ButtonProperties::OverState, LegacyAlbumButtonColorKey::Font},
};

// Gives a reference into the button itself, so that setting the colour through it changes the
// style in place; it must not outlive the button. For "button_gloss_color2" the row holds
// OverState and Gloss, and the result is the glow colour of the mouse-over state.
TmsrlColor &legacyAlbumButtonColor(ButtonProperties &button, const LegacyAlbumButtonColorKey &key)
{
    ButtonStateStyle &state = button.state(key.state);
    switch (key.part) {
    case LegacyAlbumButtonColorKey::Background: return state.background().color();
    case LegacyAlbumButtonColorKey::Gloss: return state.glowColor();
    // Font leaves the switch for the return below, which gives the function a result on every
    // path.
    case LegacyAlbumButtonColorKey::Font: break;
    }
    return state.fontColor();
}

} // namespace

LegacyPhotoAlbumConfig::LegacyPhotoAlbumConfig()
    : conf_rect_selector(QStringLiteral("x:0;y:0;lx:90%;ly:30%;align:1;"))
    , conf_rect_img(QStringLiteral("x:0;y:0;lx:80%;ly:65%;align:7;"))
    , conf_rect_text(QStringLiteral("x:0;y:0;lx:30%;ly:30%;align:7;"))
{
    // Both states get a full set of colours here, so the button has a defined look even when no
    // file is read into it. The text is white in both states; only background and glow change
    // under the mouse.
    button_apparence.setShape(ButtonProperties::Circle);
    ButtonStateStyle &normal = button_apparence.state(ButtonProperties::NormalState);
    normal.background().color().setColor(QColor(0x00, 0x00, 0x66));
    normal.glowColor().setColor(QColor(0x00, 0x33, 0x99));
    normal.fontColor().setColor(QColor(0xff, 0xff, 0xff));
    ButtonStateStyle &over = button_apparence.state(ButtonProperties::OverState);
    over.background().color().setColor(QColor(0x33, 0x33, 0xff));
    over.glowColor().setColor(QColor(0x99, 0x99, 0xff));
    over.fontColor().setColor(QColor(0xff, 0xff, 0xff));
}

// Starts from a default layout record, so a layout field that is not assigned below keeps its own
// default. This record is left unchanged, and the caller gets an independent value.
PhotoAlbumLayoutSettings LegacyPhotoAlbumConfig::toLayoutSettings() const
{
    PhotoAlbumLayoutSettings layout;
    layout.thumbnail_size = thumbnail_size;
    layout.thumbnail_size_is_percent = thumbnail_size_is_percent;
    // Only the name differs: the percentage is copied without scaling, so the default of 10 stays
    // 10.
    layout.selector_images_spacing = selector_images_spacing_percent;
    layout.selector_has_increase_button = selector_has_increase_button;
    layout.selector_has_diaporama_button = selector_has_diaporama_button;
    layout.selector_has_navigation_buttons = selector_has_navigation_buttons;
    layout.selector_keep_size_when_window_resizing = selector_keep_size_when_window_resizing;
    layout.comment_is_included = comment_is_included;
    layout.comment_included_align = comment_included_align;
    layout.has_zone_selector = has_zone_selector;
    layout.has_zone_preview = has_zone_preview;
    layout.has_zone_comment = has_zone_comment;
    layout.orientation_nav_buttons = orientation_nav_buttons;
    layout.nav_has_horizontal_flow = nav_has_horizontal_flow;
    layout.conf_rect_selector = conf_rect_selector;
    layout.conf_rect_img = conf_rect_img;
    layout.conf_rect_text = conf_rect_text;
    return layout;
}

void LegacyPhotoAlbumConfig::map(XmlMappingContext &ctx)
{
    // Comes first because the loose colour keys below are to win over the colours read here. The
    // two forced settings that follow also run when writing, after this call, and so change the
    // record in memory.
    mapObject(ctx, QStringLiteral("button_apparence"), button_apparence);
    // The album's buttons were always round with a mouse-over look, whatever
    // the file says.
    button_apparence.setEnabledOver(true);
    button_apparence.setShape(ButtonProperties::Circle);
    if (ctx.isReading()) {
        for (const LegacyAlbumButtonColorKey &key : legacyAlbumButtonColorKeys) {
            // Declared inside the loop so that it starts invalid for each key and no colour
            // carries over from the key before. A key that yields no valid colour leaves the style
            // alone: if only "button_bg_color1" gives one, just the normal background changes.
            QColor color;
            mapColor(ctx, QString::fromLatin1(key.key), color);
            if (color.isValid())
                legacyAlbumButtonColor(button_apparence, key).setColor(color);
        }
    }
    mapInt(ctx, QStringLiteral("selector_images_spacing_percent"), selector_images_spacing_percent, 0, 100);
    mapColor(ctx, QStringLiteral("selector_bg_color"), selector_bg_color);
    mapColor(ctx, QStringLiteral("selector_images_border_color"), selector_images_border_color);
    mapBool(ctx, QStringLiteral("selector_has_increase_button"), selector_has_increase_button);
    mapBool(ctx, QStringLiteral("selector_has_diaporama_button"), selector_has_diaporama_button);
    mapBool(ctx, QStringLiteral("selector_has_navigation_buttons"), selector_has_navigation_buttons);
    mapColor(ctx, QStringLiteral("selector_border_color"), selector_border_color);
    mapBool(ctx, QStringLiteral("selector_keep_size_when_window_resizing"),
            selector_keep_size_when_window_resizing);
    mapColor(ctx, QStringLiteral("selector_selection_color"), selector_selection_color);
    mapColor(ctx, QStringLiteral("comment_bg_color"), comment_bg_color);
    mapString(ctx, QStringLiteral("comment_font_family"), comment_font_family);
    mapInt(ctx, QStringLiteral("comment_font_size"), comment_font_size, 0, 1000);
    mapString(ctx, QStringLiteral("comment_text_align"), comment_text_align);
    mapColor(ctx, QStringLiteral("comment_font_color"), comment_font_color);
    mapBool(ctx, QStringLiteral("comment_display_comment_by_default"), comment_display_comment_by_default);
    mapBool(ctx, QStringLiteral("comment_is_included"), comment_is_included);
    mapInt(ctx, QStringLiteral("comment_included_align"), comment_included_align, 0, 511);
    mapColor(ctx, QStringLiteral("comment_border_color"), comment_border_color);
    mapColor(ctx, QStringLiteral("preview_bg_color"), preview_bg_color);
    mapInt(ctx, QStringLiteral("preview_border_size"), preview_border_size, 0, 25);
    mapBool(ctx, QStringLiteral("preview_has_increase_button"), preview_has_increase_button);
    mapBool(ctx, QStringLiteral("preview_has_diaporama_button"), preview_has_diaporama_button);
    mapBool(ctx, QStringLiteral("preview_has_zoom_button"), preview_has_zoom_button);
    mapBool(ctx, QStringLiteral("action_increase_in_fullpage"), action_increase_in_fullpage);
    mapBool(ctx, QStringLiteral("action_increase_when_launching_diaporama"),
            action_increase_when_launching_diaporama);
    mapBool(ctx, QStringLiteral("has_zone_selector"), has_zone_selector);
    mapBool(ctx, QStringLiteral("has_zone_preview"), has_zone_preview);
    mapBool(ctx, QStringLiteral("has_zone_comment"), has_zone_comment);
    mapInt(ctx, QStringLiteral("thumbnail_size"), thumbnail_size, 0, 3000);
    mapBool(ctx, QStringLiteral("thumbnail_size_is_percent"), thumbnail_size_is_percent);
    mapInt(ctx, QStringLiteral("orientation_nav_buttons"), orientation_nav_buttons, 0, 511);
    mapString(ctx, QStringLiteral("align_nav_buttons"), align_nav_buttons);
    // Held as an int although the choice is between 0 and 1. The last argument equals the member's
    // initial value, 1.
    XmlRanged::mapChoice(ctx, QStringLiteral("nav_has_horizontal_flow"), nav_has_horizontal_flow, 0, 1, 1);
    // The three zones are mapped over the values the constructor built from text.
    mapObject(ctx, QStringLiteral("conf_rect_selector"), conf_rect_selector);
    mapObject(ctx, QStringLiteral("conf_rect_img"), conf_rect_img);
    mapObject(ctx, QStringLiteral("conf_rect_text"), conf_rect_text);
}
