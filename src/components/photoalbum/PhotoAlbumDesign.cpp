/*
 * Holds the look of a photo album: the defaults of its colours, the ways to recolour it, and its
 * export and storage. Recolouring starts in applyPaletteChoice(), which takes the defaults, the
 * theme or a palette read from XML; the three methods behind it walk the same themeSlots table of
 * member pointers. writeDataXml() sends the values to a generation stream, while map() ties the
 * members to their stored names. A new colour therefore needs a default, a table row and a line in
 * both of those lists.
 */
#include "components/photoalbum/PhotoAlbumDesign.h"

#include "core/xml/XmlRangedFields.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationStream.h"

#include <QUrl>

namespace {

// Full opacity leaves the colour as parsed from its name; only a lower value, such as 0.8, goes
// through setAlphaF.
TmsrlColor designColor(const char *name, double opacity = 1.0)
{
    TmsrlColor color{QColor(QLatin1String(name))};
    if (opacity < 1.0)
        color.setAlphaF(opacity);
    return color;
}

} // namespace

// Theme entry and palette role of each colour (17: the theme colour itself).
const PhotoAlbumDesign::ThemeSlot PhotoAlbumDesign::themeSlots[13] = {
    {&PhotoAlbumDesign::selector_bg_color, 3, 17},
    {&PhotoAlbumDesign::selector_border_color, 2, 17},
    {&PhotoAlbumDesign::selector_selection_color, 1, 17},
    {&PhotoAlbumDesign::selector_images_border_color, 0, 17},
    {&PhotoAlbumDesign::preview_bg_color, 3, 17},
    {&PhotoAlbumDesign::comment_bg_color, 0, 4},
    {&PhotoAlbumDesign::comment_border_color, 0, 17},
    {&PhotoAlbumDesign::comment_font_color, 0, 2},
    {&PhotoAlbumDesign::selector_navbar_col_bg1, 0, 2},
    {&PhotoAlbumDesign::selector_navbar_col_bg2, 0, 17},
    {&PhotoAlbumDesign::selector_navbar_col_border, 0, 17},
    {&PhotoAlbumDesign::selector_navbar_col_button_normal, 4, 2},
    {&PhotoAlbumDesign::selector_navbar_col_button_over, 2, 2},
};

// Also the source of the default palette: applyPaletteChoice copies the colours out of a fresh
// object, so a default changed here changes what that choice gives to existing albums too.
PhotoAlbumDesign::PhotoAlbumDesign()
    : selector_bg_color(designColor("#646464", 0.8))
    , selector_border_color(designColor("#333333"))
    , selector_images_border_color(designColor("#ffffff"))
    , preview_bg_color(designColor("#ffffff"))
    , comment_bg_color(designColor("#cccccc", 0.9))
    , comment_border_color(designColor("#333333"))
    , comment_font_color(designColor("#000000"))
    , selector_navbar_col_bg1(designColor("#bbbbbb"))
    , selector_navbar_col_bg2(designColor("#333333"))
    , selector_navbar_col_border(designColor("#000000"))
    , selector_navbar_col_button_normal(designColor("#ffffff"))
    , selector_navbar_col_button_over(designColor("#bbbbaa"))
{
    // Translucent, yet its opacity percent stays 100.
    selector_selection_color = designColor("#ffffff");
    // The alpha is 200 of 255, about 78 percent, but useColorPalette goes by the opacity percent
    // and not by this alpha. Applying a palette therefore makes the selection colour opaque.
    selector_selection_color.setColor(QColor(255, 255, 255, 200));
    // The two points differ only in y, so the gradient's line is vertical. It starts switched off,
    // with black at 0.9 opacity as its first colour.
    bg_gradient_fullpage.pt1 = QPointF(0, 0);
    bg_gradient_fullpage.pt2 = QPointF(0, 99);
    bg_gradient_fullpage.col1 = designColor("#000000", 0.9);
    bg_gradient_fullpage.has_gradient = false;
}

// Takes over the 13 colours of the table and the full-page background; fonts, sizes, shadows and
// the other options stay as they are.
void PhotoAlbumDesign::copyColors(const PhotoAlbumDesign &other)
{
    for (const ThemeSlot &slot : themeSlots)
        this->*slot.field = other.*slot.field;
    // Not a row of the table, as it is a gradient and not a single colour. It is copied whole, so
    // going back to the defaults also switches a gradient off. The theme and palette methods leave
    // it alone.
    bg_gradient_fullpage = other.bg_gradient_fullpage;
}

// Gives each field its theme entry and role and looks up no colour here, unlike useColorPalette,
// which works out fixed colours from the palette passed in. The last argument is 100 for each
// slot, whatever opacity the field had.
void PhotoAlbumDesign::useThemeColors()
{
    for (const ThemeSlot &slot : themeSlots)
        (this->*slot.field).setDynamicColor(slot.index, slot.role, 100);
}

// Replaces the 13 colours with ones from the palette while keeping the opacity percent of each
// field.
void PhotoAlbumDesign::useColorPalette(const ColorPalette &palette)
{
    for (const ThemeSlot &slot : themeSlots) {
        TmsrlColor &field = this->*slot.field;
        // The special role has to be caught before the cast, as it asks for the palette entry
        // itself and not for a shade of it. selector_bg_color, with entry 3, takes
        // palette.color(3); comment_bg_color, with entry 0 and role 4, takes the QPalette::Dark
        // variant of entry 0.
        QColor color = slot.role == TmsrlColor::paletteColorRole
                           ? palette.color(slot.index)
                           : palette.dynamicColor(slot.index, QPalette::ColorRole(slot.role));
        // The palette's own alpha is overwritten: a field at 80 percent gets 0.8. The percent is
        // read before setColor replaces the field's colour.
        color.setAlphaF(float(field.alphaPercent() / 100.0));
        field.setColor(color);
    }
}

// Accepts one of two fixed keys or the XML text of a palette. Returns false only when that text
// cannot be read, and the design is then unchanged.
bool PhotoAlbumDesign::applyPaletteChoice(const QString &choice)
{
    if (choice == defaultPaletteKey()) {
        copyColors(PhotoAlbumDesign());
        return true;
    }
    if (choice == themePaletteKey()) {
        useThemeColors();
        return true;
    }
    // The keys have been dealt with by now, so whatever is left is taken as XML. It is read into a
    // local palette first, so a failed read cannot leave the album half recoloured.
    ColorPalette palette;
    if (!palette.fromXml(choice, QStringLiteral("dump")))
        return false;
    useColorPalette(palette);
    return true;
}

// Spaces and non-ASCII letters become percent codes of their UTF-8 bytes: "My Font" gives
// "My%20Font" and "é" gives "%C3%A9". The result is pure ASCII, so the Latin-1 conversion loses
// nothing.
QString PhotoAlbumDesign::encodedFontFamily(const QString &family)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(family));
}

// Writes the members as they stand, without checking ranges; a null stream writes nothing.
void PhotoAlbumDesign::writeDataXml(GenerationStream *stream) const
{
    if (!stream)
        return;
    GenerationStream &s = *stream;
    s.writeBool(QStringLiteral("enabled_diaporama"), enabled_diaporama);
    s.writeColor(QStringLiteral("selector_bg_color"), selector_bg_color);
    s.writeColor(QStringLiteral("selector_border_color"), selector_border_color);
    s.writeColor(QStringLiteral("selector_selection_color"), selector_selection_color);
    s.writeColor(QStringLiteral("selector_images_border_color"), selector_images_border_color);
    s.writeBool(QStringLiteral("selector_bg_shadow"), selector_bg_shadow);
    s.writeBool(QStringLiteral("selector_button_shadow"), selector_button_shadow);
    s.writeColor(QStringLiteral("preview_bg_color"), preview_bg_color);
    s.writeInt(QStringLiteral("preview_border_size"), preview_border_size);
    s.writeBool(QStringLiteral("preview_has_shadow"), preview_has_shadow);
    s.writeBool(QStringLiteral("display_comment_zone"), display_comment_zone);
    s.writeBool(QStringLiteral("comment_display_ImageNumber"), comment_display_ImageNumber);
    s.writeBool(QStringLiteral("comment_display_ImageFileName"), comment_display_ImageFileName);
    s.writeBool(QStringLiteral("display_tooltip_on_selector"), display_tooltip_on_selector);
    s.writeBool(QStringLiteral("tooltip_display_ImageNumber"), tooltip_display_ImageNumber);
    s.writeBool(QStringLiteral("tooltip_display_ImageFileName"), tooltip_display_ImageFileName);
    s.writeBool(QStringLiteral("tooltip_display_comment_by_default"), tooltip_display_comment_by_default);
    s.writeBool(QStringLiteral("enabled_comment_zone_closing"), enabled_comment_zone_closing);
    // Percent-encoded only in this output: map() handles the plain family name, so the two forms
    // must not be mixed up.
    s.writeString(QStringLiteral("comment_font_family"), encodedFontFamily(comment_font_family));
    s.writeInt(QStringLiteral("comment_font_size"), comment_font_size);
    s.writeInt(QStringLiteral("comment_text_align"), comment_text_align);
    s.writeColor(QStringLiteral("comment_bg_color"), comment_bg_color);
    s.writeColor(QStringLiteral("comment_border_color"), comment_border_color);
    s.writeColor(QStringLiteral("comment_font_color"), comment_font_color);
    s.writeColor(QStringLiteral("selector_navbar_col_bg1"), selector_navbar_col_bg1);
    s.writeColor(QStringLiteral("selector_navbar_col_bg2"), selector_navbar_col_bg2);
    s.writeColor(QStringLiteral("selector_navbar_col_border"), selector_navbar_col_border);
    s.writeColor(QStringLiteral("selector_navbar_col_button_normal"), selector_navbar_col_button_normal);
    s.writeColor(QStringLiteral("selector_navbar_col_button_over"), selector_navbar_col_button_over);
    s.writeBool(QStringLiteral("b_diapo_at_startup"), b_diapo_at_startup);
    s.writeBool(QStringLiteral("b_has_fullpage_config"), b_has_fullpage_config);
    s.writeGradient(QStringLiteral("bg_gradient_fullpage"), bg_gradient_fullpage);
    // The name differs from the member's and from the one in map(), which is bg_img_full_page.
    // Each name belongs to its own format, so renaming one does not call for renaming the other.
    s.writeResourceUrl(QStringLiteral("bg_img_fullpage"), bg_img_full_page);
    s.writeInt(QStringLiteral("type_bg_img_full_page"), type_bg_img_full_page);
}

// Members are passed by reference, so mapping can change them. The names are those of the stored
// project: renaming one would cut it off from values saved under the old name.
void PhotoAlbumDesign::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("enabled_diaporama"), enabled_diaporama);
    mapObject(ctx, QStringLiteral("selector_bg_color"), selector_bg_color);
    mapObject(ctx, QStringLiteral("selector_border_color"), selector_border_color);
    mapObject(ctx, QStringLiteral("selector_selection_color"), selector_selection_color);
    mapObject(ctx, QStringLiteral("selector_images_border_color"), selector_images_border_color);
    mapBool(ctx, QStringLiteral("selector_bg_shadow"), selector_bg_shadow);
    mapBool(ctx, QStringLiteral("selector_button_shadow"), selector_button_shadow);
    mapObject(ctx, QStringLiteral("preview_bg_color"), preview_bg_color);
    // The bounds 0 and 25 are given here only; writeDataXml and the album script's border_size
    // print whatever the member holds.
    mapInt(ctx, QStringLiteral("preview_border_size"), preview_border_size, 0, 25);
    mapBool(ctx, QStringLiteral("preview_has_shadow"), preview_has_shadow);
    mapString(ctx, QStringLiteral("comment_font_family"), comment_font_family);
    mapInt(ctx, QStringLiteral("comment_font_size"), comment_font_size, 0, 1000);
    mapInt(ctx, QStringLiteral("comment_text_align"), comment_text_align, 0, 511);
    mapObject(ctx, QStringLiteral("comment_bg_color"), comment_bg_color);
    mapObject(ctx, QStringLiteral("comment_border_color"), comment_border_color);
    mapObject(ctx, QStringLiteral("comment_font_color"), comment_font_color);
    mapBool(ctx, QStringLiteral("display_comment_zone"), display_comment_zone);
    mapBool(ctx, QStringLiteral("enabled_comment_zone_closing"), enabled_comment_zone_closing);
    mapBool(ctx, QStringLiteral("comment_display_ImageNumber"), comment_display_ImageNumber);
    mapBool(ctx, QStringLiteral("comment_display_ImageFileName"), comment_display_ImageFileName);
    mapBool(ctx, QStringLiteral("display_tooltip_on_selector"), display_tooltip_on_selector);
    mapBool(ctx, QStringLiteral("tooltip_display_ImageNumber"), tooltip_display_ImageNumber);
    mapBool(ctx, QStringLiteral("tooltip_display_ImageFileName"), tooltip_display_ImageFileName);
    mapBool(ctx, QStringLiteral("tooltip_display_comment_by_default"), tooltip_display_comment_by_default);
    mapObject(ctx, QStringLiteral("selector_navbar_col_bg1"), selector_navbar_col_bg1);
    mapObject(ctx, QStringLiteral("selector_navbar_col_bg2"), selector_navbar_col_bg2);
    mapObject(ctx, QStringLiteral("selector_navbar_col_border"), selector_navbar_col_border);
    mapObject(ctx, QStringLiteral("selector_navbar_col_button_normal"), selector_navbar_col_button_normal);
    mapObject(ctx, QStringLiteral("selector_navbar_col_button_over"), selector_navbar_col_button_over);
    mapBool(ctx, QStringLiteral("b_diapo_at_startup"), b_diapo_at_startup);
    // Reaches the site as the random member of the slide show in
    // PhotoAlbumDefinitionFile::content, which is written only while enabled_diaporama is on.
    mapBool(ctx, QStringLiteral("random_diaporama_startup"), random_diaporama_startup);
    mapBool(ctx, QStringLiteral("b_has_fullpage_config"), b_has_fullpage_config);
    mapObject(ctx, QStringLiteral("bg_gradient_fullpage"), bg_gradient_fullpage);
    mapObject(ctx, QStringLiteral("bg_img_full_page"), bg_img_full_page);
    // The album script receives this number as bg_fullpage_img_type even when no background
    // picture is set.
    XmlRanged::mapChoice(ctx, QStringLiteral("type_bg_img_full_page"), type_bg_img_full_page, 0, 10, 1);
}
