#pragma once

#include "components/photoalbum/PhotoAlbumDefinitionFile.h"
#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumImageCollection.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "components/photoalbum/PhotoAlbumPluginSettings.h"
#include "components/photoalbum/TmsrlLanguageDataPhotoAlbum.h"
#include "model/collect/SearchIndexItemSource.h"
#include "model/component/TmsrlDataGeneric.h"

#include <functional>

// A photo album on a page: its pictures with their per-language texts, the
// layouts of the album in the page and of its full-page mode, its colours
// and options, an optional gallery plug-in and the definition script the
// site's album script reads. Its files are published in albumFolder().
//
// Copies (the module's working copy, undo, paste) are complete and
// independent: the per-language entries are new objects, everything else a
// value; the copy keeps the source's unid.
class TmsrlDataPhotoAlbum : public TmsrlDataGeneric, public SearchIndexItemSource
{
    XML_MAPPING_CLASS(TmsrlDataPhotoAlbum)
public:
    TmsrlDataPhotoAlbum();

    PhotoAlbumLayoutSettings config;
    PhotoAlbumLayoutSettings config_fullpage;
    PhotoAlbumImageCollection img_collection;
    // Side of the square bounding the published pictures; -1: each
    // picture's own size ("Original size").
    int images_max_resolution = 800;
    // Quality of the published pictures; negative: the program's default.
    int custom_image_compression = -1;
    int default_diaporama_time = 3;
    // Position (0..100) of the general sheet's thumbnail-size slider.
    int UI_ThumbnailSize = 0;
    PhotoAlbumDesign design;
    PhotoAlbumPluginSettings plugin;
    PhotoAlbumDefinitionFile xml_definition;

    // The canvas module is built above this library: the module's code
    // installs its maker when the components library loads.
    using ModuleMaker = WysiwygModuleGeneric *(*)();
    static void setModuleMaker(ModuleMaker maker);

    using TmsrlDataGeneric::copyFrom;
    // The stored fields, then what is kept beside them: the pictures' working
    // state and the folder of the album's definition file. A null source
    // copies nothing.
    void copyFrom(const WysiwygComponentData *other) override;
    // Undo steps keep the album in memory: an album of thousands of pictures
    // is neither written nor read as XML at each edit.
    bool assignStoredFields(const WysiwygComponentData &other) override;
    void mapExtra(XmlMappingContext &ctx) override;
    WysiwygModuleGeneric *createModule() override;
    bool hasBackground() const override { return true; }
    // A gallery plug-in shown inside the page.
    bool hasLiveContent() const override { return plugin.isShownInPage(); }
    void visit(ProjectVisitor *visitor) override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;
    void queueImages(GenerationStream *stream);
    void writeGalleryData(GenerationStream *stream);

    // The entry of a language, created when missing (never null).
    TmsrlLanguageDataPhotoAlbum *languageData(const QString &code);
    // The entry of a language or null, for readers that must leave the album
    // as it is (the build, painting, the search index).
    const TmsrlLanguageDataPhotoAlbum *findLanguageData(const QString &code) const;
    // The texts a visitor reading the stream's language meets, picture by
    // picture: that language's caption and tool tip where written, else the
    // site's main language's (the build log names each). The album is left
    // as it is.
    TmsrlLanguageDataPhotoAlbum publishedTexts(const GenerationStream *stream) const;
    // The texts of language, each empty caption or tooltip taken from main;
    // taken(picture, caption) is told of each (caption false: the tooltip).
    TmsrlLanguageDataPhotoAlbum mergedTexts(const QString &language, const QString &main,
                                            const std::function<void(int picture, bool caption)> &taken) const;
    // The merged texts where any was taken from main.
    std::unique_ptr<WysiwygLanguageData> publishedLanguageData(const QString &language,
                                                               const QString &main) const override;
    // The texts of a language in picture order; empty without an entry.
    QList<PhotoAlbumImageTexts> imageTexts(const QString &code) const;
    // A copy of the picture at index; a default record outside the list.
    PhotoAlbumImage imageAt(int index) const;
    // The site search's entry of a picture: its name in the site's image
    // library after the page title, type 2, its published file. False without
    // texts in that language (none are created).
    bool searchIndexItem(const QString &language, int index, OpenSite *project, ProjectGeneration *build,
                         SearchIndexItem *item) const override;

    // "tmsrl_pa_<page id>_<unid>/" with ".wpml" as "_p" and ".wtml" as "_t".
    QString albumFolder() const;
    int imageQuality() const;
    // The thumbnail side of the normal layout in the album's content box.
    int thumbnailSize() const;
    // The thumbnail side of a layout in a container, truncated.
    static int thumbnailSide(const PhotoAlbumLayoutSettings &layout, const QRect &container);
    // Sizes and qualities of every published picture and thumbnail; the
    // pictures lie in imagesFolder, their site's.
    void updateImageFormats(const QString &imagesFolder);
    void refreshPluginFiles();
    void refreshDefinition();
    // The definition file holds the texts of each language.
    void languageEntryReplaced() override { refreshDefinition(); }
    // The design choice of a predefined palette (see PhotoAlbumDesign).
    bool applyPalette(const QString &choice) { return design.applyPaletteChoice(choice); }

private:
    // A copy of the pictures with the texts of the stream's data language
    // (and of no other): the build leaves the album itself as it is.
    PhotoAlbumImageCollection imagesWithTexts(const GenerationStream *stream) const;
    // What both copies take alike: layouts, pictures, settings, design and
    // the definition file's record.
    void assignAlbumFields(const TmsrlDataPhotoAlbum &source);
};
