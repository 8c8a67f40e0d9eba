// The album's part of a generated page: its element and loading call in the
// page's HTML, its record in the page data, and the files it publishes.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/HtmlWriteOptions.h"
#include "model/generation/ProjectGeneration.h"
#include "core/web/JsText.h"
#include "core/locale/Translators.h"
#include "model/generation/PublishedLanguage.h"

namespace {

// Inside '...' of the page script (page ids come from file names).
QString albumScriptText(const QString &text)
{
    // The quote is escaped last, so that the backslash added here does not itself pass through
    // escapeJsString(). "it's" becomes "it\'s".
    return escapeJsString(text).replace(QLatin1Char('\''), QStringLiteral("\\'"));
}

} // namespace

// Works on a copy of the language's entry, so the album keeps its gaps. With main texts at hand
// the result has one entry per picture, even if the language's own list is shorter; without them
// that list is returned at its own length. taken must hold a function, since it is called for each
// text borrowed.
TmsrlLanguageDataPhotoAlbum TmsrlDataPhotoAlbum::mergedTexts(
    const QString &language, const QString &main, const std::function<void(int picture, bool caption)> &taken) const
{
    TmsrlLanguageDataPhotoAlbum merged;
    // Never created here: the build must not add language entries.
    if (const TmsrlLanguageDataPhotoAlbum *own = findLanguageData(language))
        merged = *own;
    // An album without an entry for the language still yields one that carries its code, with
    // empty texts.
    merged.setLang(language);
    // Null when there is nothing to borrow from: no main language, the main language itself, or no
    // entry for it.
    const TmsrlLanguageDataPhotoAlbum *mainTexts = main.isEmpty() || main == language ? nullptr : findLanguageData(main);
    if (!mainTexts)
        return merged;
    QList<PhotoAlbumImageTexts> texts;
    for (int k = 0; k < img_collection.count(); ++k) {
        PhotoAlbumImageTexts shown = merged.imageTextsAt(k);
        const PhotoAlbumImageTexts fallback = mainTexts->imageTextsAt(k);
        // Caption and tooltip are decided separately. A caption of blanks counts as empty: with
        // "Beach" in the main language it becomes "Beach", while a tooltip already written stays.
        // The main text is tested trimmed but copied as it stands.
        if (shown.description().trimmed().isEmpty() && !fallback.description().trimmed().isEmpty()) {
            shown.setDescription(fallback.description());
            taken(k, true);
        }
        if (shown.tooltip().trimmed().isEmpty() && !fallback.tooltip().trimmed().isEmpty()) {
            shown.setTooltip(fallback.tooltip());
            taken(k, false);
        }
        // Appended even when both texts are empty, since entry k belongs to picture k.
        texts.append(shown);
    }
    merged.setImageTexts(texts);
    return merged;
}

std::unique_ptr<WysiwygLanguageData> TmsrlDataPhotoAlbum::publishedLanguageData(const QString &language,
                                                                                const QString &main) const
{
    bool any = false;
    auto merged = std::make_unique<TmsrlLanguageDataPhotoAlbum>(
        mergedTexts(language, main, [&any](int, bool) { any = true; }));
    // Null tells the caller that no text was borrowed, so there is no merged entry to use in place
    // of the album's own.
    if (!any)
        return nullptr;
    return merged;
}

TmsrlLanguageDataPhotoAlbum TmsrlDataPhotoAlbum::publishedTexts(const GenerationStream *stream) const
{
    const QString language = stream ? stream->dataLanguage() : QString();
    return mergedTexts(language, PublishedLanguage::mainLanguage(stream), [stream](int picture, bool caption) {
        // QT_TRANSLATE_NOOP marks the texts for the catalogue without translating them; the lookup
        // happens below and has to use the same context.
        const char *what = caption ? QT_TRANSLATE_NOOP("ProjectGeneration", "%1, caption of picture %2")
                                   : QT_TRANSLATE_NOOP("ProjectGeneration", "%1, tooltip of picture %2");
        // Pictures are counted from 1 in the log: index 0 is reported as picture 1.
        PublishedLanguage::tellUntranslated(
            *stream, translateText("ProjectGeneration", what).arg(stream->logLabel(), QString::number(picture + 1)));
    });
}

PhotoAlbumImageCollection TmsrlDataPhotoAlbum::imagesWithTexts(const GenerationStream *stream) const
{
    PhotoAlbumImageCollection images = img_collection;
    // The copy comes with the texts the album is working with, possibly of another language, so
    // they are cleared before the published ones are attached.
    for (int i = 0; i < images.count(); ++i)
        images[i].clearTexts();
    images.attachTexts(publishedTexts(stream));
    return images;
}

void TmsrlDataPhotoAlbum::queueImages(GenerationStream *stream)
{
    img_collection.queueImages(stream, *this);
    // Without a generation the full-page background is not queued; the pictures have already been
    // passed on above.
    if (ProjectGeneration *generation = stream->generation()) {
        if (design.bg_img_full_page.hasRef()) {
            HtmlWriteOptions options;
            options.second = true;
            generation->queueImage(stream, design.bg_img_full_page, options);
        }
    }
}

void TmsrlDataPhotoAlbum::writeHtml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    // The folder is set before the build, so the definition file is built under the album's
    // current folder name.
    xml_definition.setFolder(albumFolder());
    xml_definition.build(stream, this);
    queueImages(stream);
    plugin.writeFiles(stream, *this);
    writeHtmlHeader(stream, z, false);
    // The definition, pictures and plug-in files are dealt with above this test, so a stream that
    // takes no markup still gets them.
    if (!stream->isEnabled())
        return;
    const QRect box = contentRect();
    if (hasLiveContent()) {
        // No browser plays the gallery movie: the album's own viewer takes
        // the plug-in's element (the album runtime claims it from the page's
        // movie), declared below like any album.
        stream->appendHtml(plugin.embedMarkup(stream, *this));
    } else {
        writeBackgroundScript(stream, rect(), false);
        const int o = background().hasShadow() ? 6 : 0;
        // Each arg() belongs to the literal just before it, so both parts can start at %1. With a
        // shadow and a box of 400 by 300 this gives left and top 6px, width 400px and height
        // 300px.
        stream->appendHtml(QStringLiteral("<div id=\"photo-album-main-") + htmlId()
                           + QStringLiteral("\" style=\"position:absolute;z-index:1000;left:%1px;top:%1px;")
                                 .arg(o)
                           + QStringLiteral("width:%1px;height:%2px;\"></div>").arg(box.width()).arg(box.height()));
    }
    QString folder = albumFolder();
    // albumFolder() ends in a slash, and the script call takes the folder without it.
    folder.chop(1);
    // Written for both branches above, so an album shown through its plug-in is declared to the
    // page script too.
    stream->loadScript() += QStringLiteral("PV_loadPhotoAlbum('%1','%2',new Rect(%3,%4,%5,%6),'%7')\n")
                                .arg(albumScriptText(htmlId()), albumScriptText(folder))
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(albumScriptText(xml_definition.reference().synchroModification()));
    writeHtmlFooter(stream);
}

void TmsrlDataPhotoAlbum::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    queueImages(stream);
    plugin.writeFiles(stream, *this);
    // Plug-in content shown in the page replaces the whole album record: the box with its markup
    // is written and the gallery data is not.
    if (hasLiveContent()) {
        writeHtmlBoxHeader(stream, z);
        stream->writePageLine(plugin.embedMarkup(stream, *this));
        writeHtmlBoxFooter(stream);
        return;
    }
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompPhotoAlbumData"));
    writeDataXmlBackground(stream);
    if (!stream->isEnabled())
        return;
    // Random order is published as true only together with a slide show that starts by itself.
    stream->writeBool(QStringLiteral("random_diaporama_startup"),
                      design.b_diapo_at_startup && design.random_diaporama_startup);
    // The stored value is multiplied by 1000: the default 3 is written as 3000.
    stream->writeInt(QStringLiteral("default_diaporama_time"), default_diaporama_time * 1000);
    plugin.writeDataXml(stream);
    design.writeDataXml(stream);
    writeGalleryData(stream);
    writeDataXmlFooter(stream);
}

void TmsrlDataPhotoAlbum::writeGalleryData(GenerationStream *stream)
{
    stream->writeDataLine(QStringLiteral("<gallery id=\"gallery_props\">"));
    // configXml() is called on temporary copies, which leaves the album's layouts untouched. The
    // full-page layout is written even when the design does not use it.
    stream->writeDataLine(PhotoAlbumLayoutSettings(config).configXml(QStringLiteral("config_normal_mode")));
    stream->writeDataLine(PhotoAlbumLayoutSettings(config_fullpage).configXml(QStringLiteral("config_fullpage_mode")));
    imagesWithTexts(stream).writeDataXml(stream);
    stream->writeDataLine(QStringLiteral("</gallery>"));
}
