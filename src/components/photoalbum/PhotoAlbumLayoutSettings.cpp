/*
 * Stores an album layout, loads predefined ones, writes its block of the page data and works out
 * the selector's geometry. map() ties the stored fields to their XML names, and a template is read
 * into a separate layout first, then copied whole. The geometry starts from thumbnailArea(), which
 * takes the navigation band off the selector: the strip of glyphs, a percentage cell size and the
 * cell count are measured from its result. Canvas painting uses the same functions, so a change
 * here moves both the painted cells and the reported count.
 */
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"

#include "core/xml/XmlDocumentReading.h"
#include "core/installation/InstallationData.h"
#include "core/xml/XmlRangedFields.h"
#include "project/settings/ApplicationSettings.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The value goes between the quotes as it stands, so it must not hold characters that XML needs
// escaped.
QString layoutLine(const QString &key, const QString &value)
{
    return QLatin1Char('<') + key + QStringLiteral(" v=\"") + value + QStringLiteral("\"/>\n");
}

QString layoutFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The zone texts have the form PhotoAlbumLayoutZone::toString() writes. Their align codes count a
// 3 x 3 grid row by row from 0, so 1 is top centre and 7 bottom centre.
PhotoAlbumLayoutSettings::PhotoAlbumLayoutSettings()
    : conf_rect_selector(QStringLiteral("x:0;y:0;lx:90%;ly:30%;align:1;"))
    , conf_rect_img(QStringLiteral("x:0;y:0;lx:80%;ly:65%;align:7;"))
    , conf_rect_text(QStringLiteral("x:0;y:0;lx:30%;ly:30%;align:7;"))
{
}

PhotoAlbumLayoutZone *PhotoAlbumLayoutSettings::zone(int index)
{
    switch (index) {
    case SelectorZone: return &conf_rect_selector;
    case PreviewZone: return &conf_rect_img;
    case TextZone: return &conf_rect_text;
    default: return nullptr;
    }
}

// Casting const away works here because the other overload changes nothing and the result is const
// again.
const PhotoAlbumLayoutZone *PhotoAlbumLayoutSettings::zone(int index) const
{
    return const_cast<PhotoAlbumLayoutSettings *>(this)->zone(index);
}

// The element names are those of the page data and partly differ from map(): conf_rect_selector
// goes out as layout_nav, and the spacing loses its _percent ending. size_nav_buttons is written
// although map() does not store it.
QString PhotoAlbumLayoutSettings::configXml(const QString &tag) const
{
    QString xml = QLatin1Char('<') + tag + QStringLiteral(">\n");
    xml += layoutLine(QStringLiteral("thumbnail_size"), QString::number(thumbnail_size));
    xml += layoutLine(QStringLiteral("thumbnail_size_is_percent"), layoutFlag(thumbnail_size_is_percent));
    xml += layoutLine(QStringLiteral("size_nav_buttons"), QString::number(size_nav_buttons));
    xml += layoutLine(QStringLiteral("layout_nav"), conf_rect_selector.toString());
    xml += layoutLine(QStringLiteral("layout_img"), conf_rect_img.toString());
    xml += layoutLine(QStringLiteral("layout_text"), conf_rect_text.toString());
    xml += layoutLine(QStringLiteral("orientation_nav_buttons"), QString::number(orientation_nav_buttons));
    xml += layoutLine(QStringLiteral("nav_has_horizontal_flow"), QString::number(nav_has_horizontal_flow));
    xml += layoutLine(QStringLiteral("selector_images_spacing"), QString::number(selector_images_spacing));
    xml += layoutLine(QStringLiteral("selector_keep_size_when_window_resizing"),
                      layoutFlag(selector_keep_size_when_window_resizing));
    // A fixed value, equal to the corner radius paintSelector() gives the thumbnail area.
    xml += layoutLine(QStringLiteral("selector_bg_rounded_arc"), QStringLiteral("5"));
    xml += layoutLine(QStringLiteral("selector_has_increase_button"), layoutFlag(selector_has_increase_button));
    xml += layoutLine(QStringLiteral("selector_has_diaporama_button"), layoutFlag(selector_has_diaporama_button));
    xml += layoutLine(QStringLiteral("selector_has_navigation_buttons"),
                      layoutFlag(selector_has_navigation_buttons));
    xml += layoutLine(QStringLiteral("comment_is_included"), layoutFlag(comment_is_included));
    xml += layoutLine(QStringLiteral("comment_included_align"), QString::number(comment_included_align));
    xml += layoutLine(QStringLiteral("has_zone_selector"), layoutFlag(has_zone_selector));
    xml += layoutLine(QStringLiteral("has_zone_preview"), layoutFlag(has_zone_preview));
    xml += layoutLine(QStringLiteral("has_zone_comment"), layoutFlag(has_zone_comment));
    xml += QStringLiteral("</") + tag + QStringLiteral(">\n");
    return xml;
}

QString PhotoAlbumLayoutSettings::templatesFolder()
{
    return InstallationData::path(ApplicationSettings::resourcesProjectFolder()
                                  + QStringLiteral("photo_album_templates/"));
}

bool PhotoAlbumLayoutSettings::loadTemplate(const QString &suffix)
{
    return loadTemplateFrom(templatesFolder(), suffix);
}

bool PhotoAlbumLayoutSettings::readTemplateFile(const QString &path, PhotoAlbumLayoutSettings *layout)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    const QByteArray bytes = file.readAll();
    if (!XmlDocumentReading::parse(bytes, document))
        return false;
    // Any other well-formed file is not a layout: reading it would give every
    // default and list it as a choice.
    if (document.documentElement().tagName() != QLatin1String("config"))
        return false;
    // Without a target the root name decides alone; the fields are not read.
    if (!layout)
        return true;
    // Reading into a new layout leaves the caller's untouched on failure and lets none of its old
    // values survive on success, size_nav_buttons included.
    PhotoAlbumLayoutSettings fresh;
    if (!fresh.readDocument(document, QStringLiteral("config"), bytes))
        return false;
    *layout = fresh;
    return true;
}

bool PhotoAlbumLayoutSettings::loadTemplateFrom(const QString &folder, const QString &suffix)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // Sorting by name makes the first match the same whatever order the file system lists.
    // Directories are listed too, but cannot be opened as files and are passed over.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        if (!entry.endsWith(suffix))
            continue;
        // A matching file that is no layout does not end the search, and this object changes only
        // on success.
        if (readTemplateFile(dir.filePath(entry), this))
            return true;
    }
    return false;
}

// The band is cut off as soon as one of the three button flags is set: a selector 300 high with a
// band of 35 at the top leaves 265. The result is not limited to zero: a height of 20 gives -15,
// which the callers' checks for a positive side or pitch catch.
QRect PhotoAlbumLayoutSettings::thumbnailArea(const QRect &selector) const
{
    QRect area = selector;
    if (!selector_has_increase_button && !selector_has_diaporama_button
        && !selector_has_navigation_buttons)
        return area;
    switch (orientation_nav_buttons) {
    case 1: area.setTop(area.top() + size_nav_buttons); break;
    case 3: area.setLeft(area.left() + size_nav_buttons); break;
    case 5: area.setRight(area.right() - size_nav_buttons); break;
    case 7: area.setBottom(area.bottom() - size_nav_buttons); break;
    default: break;
    }
    return area;
}

// A percentage refers to the shorter side of the area: 90 of 400 x 265 gives 238.5. Otherwise the
// value is the side in pixels, whatever the area.
double PhotoAlbumLayoutSettings::thumbnailPixelSize(const QRect &selector) const
{
    if (!thumbnail_size_is_percent)
        return thumbnail_size;
    const QRect area = thumbnailArea(selector);
    return std::min(area.width(), area.height()) * thumbnail_size / 100.0;
}

// Measures outward from the thumbnail area into the band beside it. With a band of 35 and glyphs
// of 25 the margin c is 5; for an area starting at row 35, a top strip lies at 35 - 35 + 5 = 5.
// Four glyphs are 100 long and start at 150 in an area 400 wide.
QRect PhotoAlbumLayoutSettings::navButtonsRect(const QRect &selector, int count, bool *horizontal) const
{
    const QRect a = thumbnailArea(selector);
    const int s = size_nav_buttons;
    const int g = navButtonSize();
    const int length = count * g;
    const int c = (s - g) / 2;
    bool isHorizontal = true;
    QRect strip;
    switch (orientation_nav_buttons) {
    case 1: strip = QRect(a.left() + (a.width() - length) / 2, a.top() - s + c, length, g); break;
    // The + 1 steps past the inclusive bottom edge; the right side needs the same.
    case 7: strip = QRect(a.left() + (a.width() - length) / 2, a.bottom() + 1 + c, length, g); break;
    case 3:
        strip = QRect(a.left() - s + c, a.top() + (a.height() - length) / 2, g, length);
        isHorizontal = false;
        break;
    case 5:
        strip = QRect(a.right() + 1 + c, a.top() + (a.height() - length) / 2, g, length);
        isHorizontal = false;
        break;
    default: strip = QRect(a.left(), a.top(), 0, 0); break;
    }
    if (horizontal)
        *horizontal = isHorizontal;
    return strip;
}

// Repeats the pitch calculation of paintSelector(), so both must change together or the count no
// longer matches the painted grid.
int PhotoAlbumLayoutSettings::visibleThumbnailCount(const QRect &selector) const
{
    if (!has_zone_selector)
        return -1;
    const double t = thumbnailPixelSize(selector);
    const double pitch = t + t * selector_images_spacing / 100.0;
    // A side of 0 (or a spacing that cancels it) holds one cell, never a
    // division by zero.
    if (!(pitch > 0))
        return 1;
    double columns = 1;
    double rows = 1;
    cellGrid(thumbnailArea(selector), pitch, &columns, &rows);
    return cellCount(columns, rows);
}

// Each cell counts with its gap, the last one too: at a pitch of 99, an area of 400 x 265 holds 4
// columns and 2 rows, while a width of 390 gives 3 columns. The minimum of 1 keeps a cell larger
// than the area in the grid.
void PhotoAlbumLayoutSettings::cellGrid(const QRect &area, double pitch, double *columns, double *rows)
{
    *columns = pitch > 0 ? std::max(1.0, std::floor(area.width() / pitch)) : 1.0;
    *rows = pitch > 0 ? std::max(1.0, std::floor(area.height() / pitch)) : 1.0;
}

// The comparison comes before the cast because converting a real beyond the range of int is
// undefined.
int PhotoAlbumLayoutSettings::cellCount(double columns, double rows)
{
    const double cells = columns * rows;
    return cells >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(cells);
}

// Compares size_nav_buttons as well, which map() does not store. A new field has to be added here
// by hand, or a change to it goes unnoticed.
bool PhotoAlbumLayoutSettings::operator==(const PhotoAlbumLayoutSettings &other) const
{
    return thumbnail_size == other.thumbnail_size
           && thumbnail_size_is_percent == other.thumbnail_size_is_percent
           && selector_images_spacing == other.selector_images_spacing
           && selector_has_increase_button == other.selector_has_increase_button
           && selector_has_diaporama_button == other.selector_has_diaporama_button
           && selector_has_navigation_buttons == other.selector_has_navigation_buttons
           && selector_keep_size_when_window_resizing == other.selector_keep_size_when_window_resizing
           && comment_is_included == other.comment_is_included
           && comment_included_align == other.comment_included_align
           && has_zone_selector == other.has_zone_selector && has_zone_preview == other.has_zone_preview
           && has_zone_comment == other.has_zone_comment
           && nav_has_horizontal_flow == other.nav_has_horizontal_flow
           && orientation_nav_buttons == other.orientation_nav_buttons
           && conf_rect_selector == other.conf_rect_selector && conf_rect_img == other.conf_rect_img
           && conf_rect_text == other.conf_rect_text && size_nav_buttons == other.size_nav_buttons;
}

void PhotoAlbumLayoutSettings::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("selector_images_spacing_percent"), selector_images_spacing, 0, 100);
    mapBool(ctx, QStringLiteral("selector_has_increase_button"), selector_has_increase_button);
    mapBool(ctx, QStringLiteral("selector_has_diaporama_button"), selector_has_diaporama_button);
    mapBool(ctx, QStringLiteral("selector_has_navigation_buttons"), selector_has_navigation_buttons);
    mapBool(ctx, QStringLiteral("selector_keep_size_when_window_resizing"),
            selector_keep_size_when_window_resizing);
    mapBool(ctx, QStringLiteral("comment_is_included"), comment_is_included);
    mapInt(ctx, QStringLiteral("comment_included_align"), comment_included_align, 0, 511);
    mapBool(ctx, QStringLiteral("has_zone_selector"), has_zone_selector);
    mapBool(ctx, QStringLiteral("has_zone_preview"), has_zone_preview);
    mapBool(ctx, QStringLiteral("has_zone_comment"), has_zone_comment);
    // The same bounds serve pixels and percentages, since thumbnail_size_is_percent gives the
    // number its meaning only when it is used.
    mapInt(ctx, QStringLiteral("thumbnail_size"), thumbnail_size, 0, 3000);
    mapBool(ctx, QStringLiteral("thumbnail_size_is_percent"), thumbnail_size_is_percent);
    mapInt(ctx, QStringLiteral("orientation_nav_buttons"), orientation_nav_buttons, 0, 511);
    XmlRanged::mapChoice(ctx, QStringLiteral("nav_has_horizontal_flow"), nav_has_horizontal_flow, 0, 1, 1);
    mapObject(ctx, QStringLiteral("conf_rect_selector"), conf_rect_selector);
    mapObject(ctx, QStringLiteral("conf_rect_img"), conf_rect_img);
    mapObject(ctx, QStringLiteral("conf_rect_text"), conf_rect_text);
}
