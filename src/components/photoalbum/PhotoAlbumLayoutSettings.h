#pragma once

#include "components/photoalbum/PhotoAlbumLayoutZone.h"

#include <QImage>
#include <QMap>
#include <QStringList>

class PhotoAlbumDesign;
class QPainter;

// Where an album's thumbnail selector, preview and comment zone lie for one
// display mode, and how the thumbnail cells and the navigation band look.
// An album holds two: "config" (in the page) and "config_fullpage".
//
// A plain value: copies carry every field, the zones included. Rectangles
// are integer rectangles whose right and bottom edges are inclusive.
class PhotoAlbumLayoutSettings : public XmlMapping
{
public:
    PhotoAlbumLayoutSettings();
    PhotoAlbumLayoutSettings(const PhotoAlbumLayoutSettings &) = default;
    PhotoAlbumLayoutSettings &operator=(const PhotoAlbumLayoutSettings &) = default;
    ~PhotoAlbumLayoutSettings() override = default;

    // Zone indexes.
    enum Zone { SelectorZone = 0, PreviewZone = 1, TextZone = 2 };

    int thumbnail_size = 90;
    bool thumbnail_size_is_percent = true;
    int selector_images_spacing = 10;
    bool selector_has_increase_button = true;
    bool selector_has_diaporama_button = true;
    bool selector_has_navigation_buttons = true;
    bool selector_keep_size_when_window_resizing = true;
    bool comment_is_included = true;
    // Side of the preview that holds an included comment: 1 top, 5 right,
    // 7 bottom, anything else left.
    int comment_included_align = 1;
    bool has_zone_selector = true;
    bool has_zone_preview = true;
    bool has_zone_comment = true;
    int nav_has_horizontal_flow = 1;
    // Side of the selector that holds the navigation band: 1 top, 3 left,
    // 5 right, 7 bottom, anything else none.
    int orientation_nav_buttons = 1;
    PhotoAlbumLayoutZone conf_rect_selector;
    PhotoAlbumLayoutZone conf_rect_img;
    PhotoAlbumLayoutZone conf_rect_text;
    // Not stored: the site's player always gets 35.
    int size_nav_buttons = 35;

    // The zone of an index, null for any other index.
    PhotoAlbumLayoutZone *zone(int index);
    const PhotoAlbumLayoutZone *zone(int index) const;

    // The layout block of the site's page data, named tag.
    QString configXml(const QString &tag) const;

    // Replaces every field by the first predefined layout of the
    // installation whose file name ends with suffix; false, nothing
    // changed, when none can be read.
    bool loadTemplate(const QString &suffix);
    // The same from a given folder (ending with "/").
    bool loadTemplateFrom(const QString &folder, const QString &suffix);
    // Whether a file is a layout template (an XML file whose root is
    // "config"); into layout when given.
    static bool readTemplateFile(const QString &path, PhotoAlbumLayoutSettings *layout = nullptr);
    // The folder of the predefined layouts, ending with "/".
    static QString templatesFolder();

    // The selector zone less its navigation band.
    QRect thumbnailArea(const QRect &selector) const;
    // The side of a thumbnail cell in pixels.
    double thumbnailPixelSize(const QRect &selector) const;
    static int navButtonSize() { return 25; }
    // The strip of count glyphs in the navigation band.
    QRect navButtonsRect(const QRect &selector, int count, bool *horizontal = nullptr) const;
    // The thumbnail cells that fit; at least 1 with a selector zone (also
    // when the thumbnail side is 0), -1 without. A stored layout may ask for
    // more cells than an int holds (1-pixel cells at -99 % spacing): the
    // count stops at the largest int.
    int visibleThumbnailCount(const QRect &selector) const;
    // Columns and rows of cells at that pitch in the area, at least 1 each;
    // reals, so that no layout overflows them.
    static void cellGrid(const QRect &area, double pitch, double *columns, double *rows);
    static int cellCount(double columns, double rows);

    // Whether a preview with no picture to show names itself "IMG". An album
    // with no picture at all shows its hint over the page instead; a label
    // half hidden under that hint only looks like a stray mark.
    enum class EmptyPreviewLabel { Shown, Hidden };

    // Canvas previews (thumbnail maps: image name -> loaded thumbnail, the
    // key "$first_image" for the picture the preview shows).
    void paintSelector(QPainter &painter, const PhotoAlbumDesign &design, const QRect &rect,
                       int *count = nullptr, const QStringList *names = nullptr,
                       const QMap<QString, QImage> *thumbnails = nullptr) const;
    void paintPreviewZone(QPainter &painter, const PhotoAlbumDesign &design, const QRect &rect,
                          const QMap<QString, QImage> *thumbnails = nullptr,
                          EmptyPreviewLabel label = EmptyPreviewLabel::Shown) const;
    void paintMainImage(QPainter &painter, const PhotoAlbumDesign &design, const QRect &rect,
                        const QMap<QString, QImage> *thumbnails = nullptr,
                        EmptyPreviewLabel label = EmptyPreviewLabel::Shown) const;
    void paintCommentZone(QPainter &painter, const PhotoAlbumDesign &design, const QRect &rect) const;
    void paintZoneLabel(QPainter &painter, const PhotoAlbumDesign &design, const QRect &rect,
                        const QString &text) const;
    static QString firstImageKey() { return QStringLiteral("$first_image"); }

    bool operator==(const PhotoAlbumLayoutSettings &other) const;
    bool operator!=(const PhotoAlbumLayoutSettings &other) const { return !(*this == other); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
