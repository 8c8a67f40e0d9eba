/*
 * Stores an album's captions and tool tips for one language and feeds them to two visitor passes,
 * font collection and the search index. Both passes need the album the texts belong to and take it
 * from the visitor's current component, so that has to be set before the entry is visited;
 * otherwise nothing is collected.
 */
#include "components/photoalbum/TmsrlLanguageDataPhotoAlbum.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/site/OpenSite.h"
#include "model/site/SearchIndexationSettings.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataPhotoAlbum);

PhotoAlbumImageTexts TmsrlLanguageDataPhotoAlbum::imageTextsAt(int index) const
{
    return index >= 0 && index < m_items.count() ? m_items.at(index) : PhotoAlbumImageTexts();
}

void TmsrlLanguageDataPhotoAlbum::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapObject(ctx, QStringLiteral("items"), m_items);
}

void TmsrlLanguageDataPhotoAlbum::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    const auto *album = dynamic_cast<const TmsrlDataPhotoAlbum *>(visitor->component());
    if (visitor->kind() == ProjectVisitor::CollectFonts) {
        if (!album || !album->useTextVector() || !visitor->glyphs())
            return;
        // Line breaks are removed because they are not drawn as glyphs.
        for (const PhotoAlbumImageTexts &texts : std::as_const(m_items))
            visitor->glyphs()->add(album->design.comment_font_family.toLower(), false, false,
                                   QString(texts.description()).remove(QLatin1Char('\n')));
        return;
    }
    if (visitor->kind() != ProjectVisitor::CollectSearchIndex || !visitor->searchWords() || !album)
        return;
    // The built project comes with the visitor: there is no current project
    // while a site is published.
    const OpenSite *project = visitor->project();
    if (!project || !project->searchIndexation().indexImages())
        return;
    for (int i = 0; i < m_items.count(); ++i) {
        m_items[i].setPosition(i);
        // The suffix ties a word to its picture: the third picture of album "U1" gets "U1-2".
        // Caption and tool tip share it, so a word found in either leads to the same picture.
        const QString suffix = album->unid() + QLatin1Char('-') + QString::number(i);
        SearchWords::addText(visitor->searchWords(), lang(), m_items.at(i).description(), suffix, 3);
        SearchWords::addText(visitor->searchWords(), lang(), m_items.at(i).tooltip(), suffix, 3);
    }
}
