/*
 * Maps a previous-format album and builds the current album from it. convert() creates the target,
 * then fills in the common data, the two layouts, the design, the pictures with their limits and
 * the slide-show delay; a preview-only album then has part of this replaced, and the texts of each
 * language come last. The gallery conversion also ends here, with an album it filled in memory.
 */
#include "legacy/album/WebCompPhotoAlbumData.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "core/xml/XmlRangedFields.h"
#include "legacy/album/LanguageDependantDataPhotoAlbum.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

#include <QDebug>

XML_MAPPING_REGISTER(WebCompPhotoAlbumData);

WebCompPhotoAlbumData::WebCompPhotoAlbumData()
{
    // Both points have x = 0, so the gradient runs vertically. Both colours are black, the first
    // opaque and the second fully transparent.
    bg_gradient_fullpage.pt1 = QPointF(0, 0);
    bg_gradient_fullpage.pt2 = QPointF(0, 99);
    bg_gradient_fullpage.col1.setColor(QColor(0, 0, 0));
    bg_gradient_fullpage.col2.setColor(QColor(0, 0, 0, 0));
    bg_gradient_fullpage.has_gradient = true;
}

QString WebCompPhotoAlbumData::languageDataClassName() const
{
    return LanguageDependantDataPhotoAlbum::staticClassName;
}

void WebCompPhotoAlbumData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("config"), config);
    mapObject(ctx, QStringLiteral("config_fullpage"), config_fullpage);
    mapObject(ctx, QStringLiteral("img_collection"), img_collection);
    XmlRanged::mapChoice(ctx, QStringLiteral("album_photo_mode"), album_photo_mode, 0, 10, 0);
    mapObject(ctx, QStringLiteral("bg_gradient_fullpage"), bg_gradient_fullpage);
    mapObject(ctx, QStringLiteral("bg_img_full_page"), bg_img_full_page);
    XmlRanged::mapChoice(ctx, QStringLiteral("type_bg_img_full_page"), type_bg_img_full_page, 0, 10, 0);
    // The lower bound of -1 lets in the values of zero and below that convert() passes on
    // unchanged.
    mapInt(ctx, QStringLiteral("images_max_resolution"), images_max_resolution, -1, 10000);
    mapBool(ctx, QStringLiteral("has_custom_fullpage_button_design"), has_custom_fullpage_button_design);
    mapInt(ctx, QStringLiteral("custom_image_compression"), custom_image_compression, -1, 100);
    mapObject(ctx, QStringLiteral("return_link_from_fullpage"), return_link_from_fullpage);
    mapBool(ctx, QStringLiteral("random_diaporama_startup"), random_diaporama_startup);
    mapBool(ctx, QStringLiteral("b_add_img_number_to_comments"), b_add_img_number_to_comments);
    mapBool(ctx, QStringLiteral("b_fill_img_name_to_comments"), b_fill_img_name_to_comments);
}

// Gives null when createCurrent() supplies no target for this version; the caller owns the album
// otherwise. This record's fields are read and not altered by the steps written out here, the
// delay included.
std::unique_ptr<XmlMapping> WebCompPhotoAlbumData::convert(double sourceVersion)
{
    std::unique_ptr<TmsrlDataPhotoAlbum> target = LegacyConversion::createCurrent<TmsrlDataPhotoAlbum>(
        sourceVersion, TmsrlDataPhotoAlbum::staticClassName);
    if (!target)
        return nullptr;

    // One object serves both the base data and the picture resolution below.
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *target, bounds, LegacyConversion::KeepRatioSize::SizeLessBorder,
                               LegacyConversion::Background::Copy);

    // The layout records carry no colours, so fillDesign() takes those from config. The full-page
    // record contributes its layout only: its colours and button style are not used.
    target->config = config.toLayoutSettings();
    target->config_fullpage = config_fullpage.toLayoutSettings();
    fillDesign(*target);

    target->img_collection = img_collection;
    // Zero and below ask for each picture's own size: only an absurd bound
    // is brought down.
    target->images_max_resolution = images_max_resolution > LegacyBounds::maxResolution
                                        ? bounds.resolution(images_max_resolution, "images_max_resolution")
                                        : images_max_resolution;
    target->custom_image_compression = custom_image_compression;
    // Works on a copy, so that the warning can show the stored delay next to the corrected one. A
    // delay already in range passes without a message.
    int delay = m_diaporamaTime;
    if (delay < minDiaporamaTime || delay > maxDiaporamaTime) {
        delay = qBound(minDiaporamaTime, delay, maxDiaporamaTime);
        qWarning().noquote() << "Previous-format album on page" << pageId() << ": slide-show delay"
                             << m_diaporamaTime << "s brought to" << delay << "s";
    }
    target->default_diaporama_time = delay;

    // The template is loaded only in mode 1, as the test on the left is made first; if loading
    // fails, the design changes below are skipped. The block has to follow toLayoutSettings() and
    // fillDesign(), which would otherwise overwrite the template's layout and the border size,
    // full-page switch and preview background set here.
    if (album_photo_mode == 1 && target->config.loadTemplate(QStringLiteral("config_preview_only.xml"))) {
        PhotoAlbumDesign &design = target->design;
        design.preview_border_size = 0;
        design.display_comment_zone = false;
        design.b_has_fullpage_config = false;
        design.b_diapo_at_startup = true;
        // Alpha 0 makes the preview background fully transparent.
        design.preview_bg_color.setColor(QColor(0, 0, 0, 0));
    }

    appendLanguageTexts(*target);
    return target;
}

// Carries the look over from config, the record of the album in the page, and the full-page
// background from this object's own fields. The shadow switch, the first navigation bar background
// and the bar's border have fixed values that do not depend on the old album.
void WebCompPhotoAlbumData::fillDesign(TmsrlDataPhotoAlbum &target) const
{
    PhotoAlbumDesign &design = target.design;
    design.selector_bg_color.setColor(config.selector_bg_color);
    design.selector_border_color.setColor(config.selector_border_color);
    design.selector_selection_color.setColor(config.selector_selection_color);
    design.selector_images_border_color.setColor(config.selector_images_border_color);
    design.preview_bg_color.setColor(config.preview_bg_color);
    design.preview_border_size = config.preview_border_size;
    design.preview_has_shadow = false;
    design.comment_font_color.setColor(config.comment_font_color);
    design.selector_navbar_col_bg1.setColor(QColor(0xff, 0xff, 0xff));

    const ButtonStateStyle &normal = config.button_apparence.state(ButtonProperties::NormalState);
    const ButtonStateStyle &over = config.button_apparence.state(ButtonProperties::OverState);
    // The style already holds a colour object, which is assigned whole; the plain QColor fields
    // above go through setColor().
    design.selector_navbar_col_bg2 = normal.background().color();
    design.selector_navbar_col_border.setColor(QColor(100, 100, 100, 100));
    design.selector_navbar_col_button_normal = normal.fontColor();
    // The mouse-over font colour counts only when that state has its own text style. Without one,
    // the button keeps the normal font colour under the mouse.
    design.selector_navbar_col_button_over = over.ownText() ? over.fontColor() : normal.fontColor();

    design.b_has_fullpage_config = config.action_increase_in_fullpage;
    design.bg_img_full_page = bg_img_full_page;
    design.type_bg_img_full_page = type_bg_img_full_page;
    design.bg_gradient_fullpage = bg_gradient_fullpage;
    design.random_diaporama_startup = random_diaporama_startup;
}

// Adds the picture texts language by language. Entries of another class are skipped, and so is a
// language for which the target gives no text record.
void WebCompPhotoAlbumData::appendLanguageTexts(TmsrlDataPhotoAlbum &target)
{
    for (const LanguageDependantData *data : std::as_const(languageDataList().list())) {
        const auto *entry = dynamic_cast<const LanguageDependantDataPhotoAlbum *>(data);
        if (!entry)
            continue;
        TmsrlLanguageDataPhotoAlbum *texts = target.languageData(entry->language());
        if (!texts)
            continue;
        // Appending in list order keeps entry i with picture i, so no entry may be left out, not
        // even an empty one. Only the comment and the tool tip are taken over from each item.
        for (const PhotoAlbumImageTexts &item : entry->items())
            texts->appendImageTexts(PhotoAlbumImageTexts(item.description(), item.tooltip()));
    }
}
