/*
 * Holds an album's state and carries it between copies, stored XML and the publishing passes. The
 * two copy paths and the XML mapping list their fields separately, so a new member has to be
 * considered in each of them. Zones, design and plug-in use decide the formats handed to the
 * picture collection, after which the plug-in files and then the definition file are refreshed.
 * The album's folder name is derived from the page id and the unid each time, and the definition
 * file is given it before being refreshed or visited.
 */
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"

#include "model/collect/GlyphCollector.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/settings/ApplicationSettings.h"

#include <algorithm>

XML_MAPPING_REGISTER(TmsrlDataPhotoAlbum);

namespace {
TmsrlDataPhotoAlbum::ModuleMaker &albumModuleMaker()
{
    // A local static exists from the first call on, so a maker can be installed while a library
    // loads, whatever the order in which globals are set up.
    static TmsrlDataPhotoAlbum::ModuleMaker maker = nullptr;
    return maker;
}
} // namespace

TmsrlDataPhotoAlbum::TmsrlDataPhotoAlbum() = default;

void TmsrlDataPhotoAlbum::setModuleMaker(ModuleMaker maker)
{
    albumModuleMaker() = maker;
}

WysiwygModuleGeneric *TmsrlDataPhotoAlbum::createModule()
{
    // Null until a maker is installed, so setModuleMaker() has to run before a module is needed.
    return albumModuleMaker() ? albumModuleMaker()() : nullptr;
}

// The plug-in is left out on purpose: assignStoredFields() decides whether to take it over
// directly or to go through its stored form.
void TmsrlDataPhotoAlbum::assignAlbumFields(const TmsrlDataPhotoAlbum &source)
{
    config = source.config;
    config_fullpage = source.config_fullpage;
    img_collection = source.img_collection;
    images_max_resolution = source.images_max_resolution;
    custom_image_compression = source.custom_image_compression;
    default_diaporama_time = source.default_diaporama_time;
    UI_ThumbnailSize = source.UI_ThumbnailSize;
    design = source.design;
    xml_definition.copyFrom(&source.xml_definition);
    xml_definition.setFolder(source.xml_definition.folder());
}

// False means that other is not an album and nothing was changed.
bool TmsrlDataPhotoAlbum::assignStoredFields(const WysiwygComponentData &other)
{
    const auto *source = dynamic_cast<const TmsrlDataPhotoAlbum *>(&other);
    if (!source)
        return false;
    // Without this test an album assigned to itself would go on to the loop below and lose its own
    // pictures' texts and positions.
    if (source == this)
        return true;
    assignGenericFields(*source, false);
    assignAlbumFields(*source);
    // As read from a dump: the pictures without their unsaved texts and
    // positions.
    for (int i = 0; i < img_collection.count(); ++i) {
        img_collection[i].clearTexts();
        img_collection[i].index = -1;
    }
    // Reading a dump leaves the plug-in's file stamps alone where the other
    // has none: a plug-in in use goes through its stored form. Most albums
    // use none, and a working copy of each album of a page selected whole
    // would otherwise parse it for nothing.
    if (!plugin.takeUnusedFrom(source->plugin)) {
        const QString pluginTag = QStringLiteral("plugin");
        // The element is written and read back under the same tag, so the plug-in ends up with
        // what its stored form holds.
        plugin.fromXml(const_cast<PhotoAlbumPluginSettings &>(source->plugin).toXml(pluginTag), pluginTag);
    }
    return true;
}

// A source of another class is ignored. The assignments follow the base copy so that they have the
// last word: the pictures arrive with the texts and index that assignStoredFields() clears. Plain
// settings such as images_max_resolution are not repeated here and rest on the base copy.
void TmsrlDataPhotoAlbum::copyFrom(const WysiwygComponentData *other)
{
    const auto *source = dynamic_cast<const TmsrlDataPhotoAlbum *>(other);
    if (!source || source == this)
        return;
    TmsrlDataGeneric::copyFrom(other);
    // The pictures' working state (their order numbers and texts) and the
    // definition file's folder go with them.
    config = source->config;
    config_fullpage = source->config_fullpage;
    img_collection = source->img_collection;
    design = source->design;
    plugin = source->plugin;
    xml_definition.setFolder(source->xml_definition.folder());
}

void TmsrlDataPhotoAlbum::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("config"), config);
    mapObject(ctx, QStringLiteral("config_fullpage"), config_fullpage);
    mapObject(ctx, QStringLiteral("img_collection"), img_collection);
    // The ranges of this setting and the next start at -1 because negative values have a meaning:
    // the picture's own size here, the program's default quality there.
    mapInt(ctx, QStringLiteral("images_max_resolution"), images_max_resolution, -1, 10000);
    mapInt(ctx, QStringLiteral("custom_image_compression"), custom_image_compression, -1, 100);
    mapInt(ctx, QStringLiteral("default_diaporama_time"), default_diaporama_time, 1, 15);
    mapInt(ctx, QStringLiteral("UI_ThumbnailSize"), UI_ThumbnailSize, 0, 3000);
    mapObject(ctx, QStringLiteral("design"), design);
    mapObject(ctx, QStringLiteral("plugin"), plugin);
    mapObject(ctx, QStringLiteral("xml_definition"), xml_definition);
    if (ctx.isReading()) {
        // Older pages kept the slide show's random order on the album itself;
        // read after the design so that it is not overwritten.
        QString oldRandom;
        // Read as text first to learn whether the entry is there: with an empty text the value
        // just read with the design stands.
        mapString(ctx, QStringLiteral("random_diaporama_startup"), oldRandom);
        if (!oldRandom.isEmpty())
            mapBool(ctx, QStringLiteral("random_diaporama_startup"), design.random_diaporama_startup);
    }
}

TmsrlLanguageDataPhotoAlbum *TmsrlDataPhotoAlbum::languageData(const QString &code)
{
    // The base class is named because this class's own languageData() hides the base's overloads.
    return dynamic_cast<TmsrlLanguageDataPhotoAlbum *>(
        WysiwygComponentData::languageData(code, true, TmsrlLanguageDataPhotoAlbum::staticClassName));
}

const TmsrlLanguageDataPhotoAlbum *TmsrlDataPhotoAlbum::findLanguageData(const QString &code) const
{
    for (const WysiwygLanguageData *entry : languageDataList().list()) {
        // The first matching entry ends the search, even when it is of another class and the cast
        // gives null.
        if (entry->matches(code))
            return dynamic_cast<const TmsrlLanguageDataPhotoAlbum *>(entry);
    }
    return nullptr;
}

QList<PhotoAlbumImageTexts> TmsrlDataPhotoAlbum::imageTexts(const QString &code) const
{
    const TmsrlLanguageDataPhotoAlbum *entry = findLanguageData(code);
    return entry ? entry->imageTexts() : QList<PhotoAlbumImageTexts>();
}

PhotoAlbumImage TmsrlDataPhotoAlbum::imageAt(int index) const
{
    return index >= 0 && index < img_collection.count() ? img_collection.at(index) : PhotoAlbumImage();
}

QString TmsrlDataPhotoAlbum::albumFolder() const
{
    // Page ids come from page files: a separator in one must not lead the
    // album's files out of their folder.
    QString page = pageId();
    // With page id "a/b.wpml" and unid "U1" the result is "tmsrl_pa_a_b_p_U1/".
    page.replace(QLatin1Char('/'), QLatin1Char('_'));
    page.replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString folder = QStringLiteral("tmsrl_pa_") + page + QLatin1Char('_') + unid() + QLatin1Char('/');
    folder.replace(QStringLiteral(".wpml"), QStringLiteral("_p"));
    folder.replace(QStringLiteral(".wtml"), QStringLiteral("_t"));
    return folder;
}

int TmsrlDataPhotoAlbum::imageQuality() const
{
    // 0 is a quality of its own; the default applies below it.
    return custom_image_compression >= 0 ? custom_image_compression
                                         : ApplicationSettings::instance().defaultQuality();
}

int TmsrlDataPhotoAlbum::thumbnailSide(const PhotoAlbumLayoutSettings &layout, const QRect &container)
{
    // The selector is laid out in the container first, so one layout can give different sides in
    // the page and in the full page.
    const QRect selector = layout.conf_rect_selector.rect(container);
    return int(layout.thumbnailPixelSize(selector));
}

int TmsrlDataPhotoAlbum::thumbnailSize() const
{
    return thumbnailSide(config, contentRect());
}

void TmsrlDataPhotoAlbum::updateImageFormats(const QString &imagesFolder)
{
    const int quality = imageQuality();
    // One set of thumbnails serves both layouts, so the larger side wins, with 120 as the floor. A
    // side of 90 in the page gives 120; if the full-page selector needs 150, both use 150. The
    // full page is measured at a nominal 1200 by 700.
    int side = std::max(120, thumbnailSize());
    if (design.b_has_fullpage_config && config_fullpage.has_zone_selector)
        side = std::max(side, thumbnailSide(config_fullpage, QRect(0, 0, 1200, 700)));
    img_collection.setThumbnailFormat(QSize(side, side), quality, imagesFolder);

    // In the page alone a picture needs no more than the content box, say 400 by 300. With a
    // plug-in or a full page the bound becomes the square of images_max_resolution, 800 by 800 by
    // default.
    QSize large = contentRect().size();
    if (plugin.isUsed() || design.b_has_fullpage_config) {
        // "Original size": no scaling at all, never a -1 x -1 target.
        large = images_max_resolution > 0 ? QSize(images_max_resolution, images_max_resolution)
                                          : QSize(-1, -1);
    }
    img_collection.setImageFormat(large, quality);
    refreshDefinition();
}

void TmsrlDataPhotoAlbum::refreshPluginFiles()
{
    plugin.refreshPublication(*this);
}

void TmsrlDataPhotoAlbum::refreshDefinition()
{
    refreshPluginFiles();
    // The folder depends on the page id and unid, which may have changed since the last refresh,
    // so it is set before the publication is refreshed.
    xml_definition.setFolder(albumFolder());
    xml_definition.refreshPublication();
}

void TmsrlDataPhotoAlbum::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    plugin.visit(visitor, *this);
    // The visitor knows the album while its pictures are visited; the reset to null afterwards
    // keeps it from holding on to this album.
    visitor->setComponent(this);
    img_collection.visit(albumFolder(), visitor, this);
    visitor->setComponent(nullptr);
    visitor->visitImage(&design.bg_img_full_page, visitor->pageId());
    if (xml_definition.folder() != albumFolder())
        xml_definition.setFolder(albumFolder());
    xml_definition.visit(visitor);
    // Digits, slash and space are collected whatever the captions contain. The captions' own
    // glyphs are added by the language entries, under the same lower-case family name.
    if (visitor->kind() == ProjectVisitor::CollectFonts && visitor->glyphs() && useTextVector())
        visitor->glyphs()->add(design.comment_font_family.toLower(), true, false, QStringLiteral("0123456789/ "));
}
