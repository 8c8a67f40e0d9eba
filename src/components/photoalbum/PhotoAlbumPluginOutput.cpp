// What a gallery plug-in writes at a build: page-data lines, the embedding
// script, the gallery XML and the full-screen page (PhotoAlbumPluginSettings).

#include "components/photoalbum/PhotoAlbumPluginSettings.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/language/LanguageDependantDataPage.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString jsText(const QString &text)
{
    return escapeJsString(text);
}

// The text is taken by value, so expandVariables rewrites a copy and the caller's string stays as
// it was. Without a stream or a generation it comes back with its variables unexpanded.
QString expanded(const GenerationStream *stream, QString text)
{
    if (stream && stream->generation())
        stream->generation()->expandVariables(stream, text);
    return text;
}

// The file name of a publication name (no folder).
QString fileNameOf(const QString &publication)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole name; "album/a.jpg" gives
    // "a.jpg".
    return publication.mid(publication.lastIndexOf(QLatin1Char('/')) + 1);
}

// Text written through a save file: replaced only when complete.
bool saveText(const QString &path, const QString &text)
{
    if (path.isEmpty())
        return false;
    QString folderError;
    CheckedSaveFile file(path);
    // The folder has to exist before the file can be opened. A failure there ends the test, so
    // open is not tried and the warning carries the folder's error.
    if (!FileSystemUtil::createPathFolders(path, &folderError) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << "gallery file cannot be written:" << path << folderError;
        return false;
    }
    file.write(text.toUtf8());
    if (!CheckedSave::commit(file)) {
        qWarning().noquote() << "gallery file cannot be written:" << path;
        return false;
    }
    return true;
}

// The texts are matched to the pictures by index, and callers must allow for a list shorter than
// the collection. A null stream asks with an empty language.
QList<PhotoAlbumImageTexts> galleryTexts(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album)
{
    return album.imageTexts(stream ? stream->dataLanguage() : QString());
}

} // namespace

// Splits the file name at its first dot, since baseName ends there and completeSuffix starts after
// it. In language "en", "album/plugin-gallery.xml" becomes "album/plugin-gallery_en.xml"; with no
// language the name gets no addition. The page data, the embedding script and writeFiles take
// their names from here, so a change of the scheme reaches them together.
QString PhotoAlbumPluginSettings::languageFileUrl(const GenerationStream *stream, const ResourceReference &reference)
{
    const QString publication = reference.synchroPublication();
    const QFileInfo info(publication);
    QString path = info.path();
    // path() ends without a slash except for the root folder, so one is added only where it is
    // absent.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const QString language = stream ? stream->dataLanguage() : QString();
    QString name = path + info.baseName();
    if (!language.isEmpty())
        name += QLatin1Char('_') + language;
    return name + QLatin1Char('.') + info.completeSuffix();
}

QString PhotoAlbumPluginSettings::fullscreenUrl(const GenerationStream *stream) const
{
    // An empty address means there is no separate page to open: the plug-in is unused or shows
    // inside the album's page.
    if (!isUsed() || !plugin_gallery_open_in_fullscreen)
        return QString();
    return languageFileUrl(stream, plugin_gallery_file_fullscreen);
}

void PhotoAlbumPluginSettings::writeDataXml(GenerationStream *stream) const
{
    if (!stream || !isUsed())
        return;
    // The address below is written even when this flag is off. The flag, not the address, tells
    // whether the page exists, because writeFiles builds it only when the flag is set.
    stream->writeBool(QStringLiteral("plugin_open_fullscreen"), plugin_gallery_open_in_fullscreen);
    stream->writeString(QStringLiteral("plugin_fullscreen_url"),
                        languageFileUrl(stream, plugin_gallery_file_fullscreen));
}

// Collects the movie's variables in a map, then emits the SWFObject calls as text. The call to
// write() puts the movie into its element, so it must come after each addVariable and addParam.
// embedMarkup uses the script for the album's page and writeFullscreenPage for the separate one;
// the fullscreen argument changes only the addresses.
QString PhotoAlbumPluginSettings::embedScript(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album,
                                              bool fullscreen, const QString &targetId,
                                              const QMap<QString, QString> &params) const
{
    QString gallery = languageFileUrl(stream, plugin_gallery_file);
    // The full-screen page lies in the same album folder as the gallery file, so the bare file
    // name reaches it: "album/plugin-gallery_en.xml" is shortened to "plugin-gallery_en.xml".
    if (fullscreen)
        gallery = fileNameOf(gallery);
    QString movie = plugin_gallery_swf.urlForPage(stream, nullptr, HyperLink::FlashRendering);
    if (fullscreen)
        movie.prepend(QStringLiteral("../"));

    // The user's variables go in first. The map holds one value per name, so the entries set below
    // for the viewer type replace a user variable spelled the same. The map also sorts by name,
    // which gives the same settings the same script at each build.
    QMap<QString, QString> variables;
    // Variables are expanded before the entities are encoded, so the text they bring in is encoded
    // as well.
    for (const FlashVariable &variable : plugin_gallery_swfobject_vars)
        setVariable(variables, variable.name, htmlEntities(expanded(stream, variable.value)));
    if (plugin_gallery_type == simpleViewerType()) {
        setVariable(variables, QStringLiteral("langOpenImage"),
                    translateForLanguage("WebCommonMessages", "Open image in your browser",
                                         stream ? stream->messageLanguage() : QString()));
        setVariable(variables, QStringLiteral("xmlDataPath"), gallery);
    } else if (plugin_gallery_type == tiltViewerType()) {
        setVariable(variables, QStringLiteral("xmlURL"), gallery);
        setVariable(variables, QStringLiteral("useFlickr"), QStringLiteral("false"));
        setVariable(variables, QStringLiteral("maxJPGSize"), QString::number(album.images_max_resolution));
        setVariable(variables, QStringLiteral("useReloadButton"), QStringLiteral("false"));
    }

    // Every name and value is a script string: none may end it early.
    QString script = QStringLiteral("var so = new SWFObject(\"") + jsText(movie)
                     + QStringLiteral("\", \"\", \"100%\", \"100%\", \"8\", \"\");\n");
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        script += QStringLiteral("so.addVariable(\"") + jsText(it.key()) + QStringLiteral("\", \"")
                  + jsText(it.value()) + QStringLiteral("\");\n");
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        script += QStringLiteral("so.addParam(\"") + jsText(it.key()) + QStringLiteral("\", \"")
                  + jsText(it.value()) + QStringLiteral("\");\n");
    script += QStringLiteral("so.write(\"") + jsText(targetId) + QStringLiteral("\");\n");
    return script;
}

QString PhotoAlbumPluginSettings::embedMarkup(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album) const
{
    if (!stream || !stream->isEnabled() || !hasMovie())
        return QString();
    // The div and the script's write() call must carry the same id, or the movie finds no place.
    // Building it from the album's unid lets albums with different unids share a page.
    const QString id = QStringLiteral("flash-comp-") + album.unid();
    // embedScript ends with a newline, which puts the closing --> at the start of a line, where
    // browsers read it as a script comment. Behind other code on the same line it would be read as
    // operators and break the script.
    return QStringLiteral("<div style='width:100%;height:100%' id='") + id + QStringLiteral("'></div>\n")
           + QStringLiteral("<script type=\"text/javascript\">\n<!--\n")
           + embedScript(stream, album, false, id, { { QStringLiteral("wmode"), QStringLiteral("transparent") } })
           + QStringLiteral("-->\n</script>\n");
}

void PhotoAlbumPluginSettings::writeTiltViewerXml(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album,
                                                  QTextStream &out) const
{
    // The full-screen page lies in the album folder, so the picture names go without a folder
    // there. Shown inside the album's page, they need the folder in front.
    const QString prefix = plugin_gallery_open_in_fullscreen ? QString() : album.albumFolder();
    const QList<PhotoAlbumImageTexts> texts = galleryTexts(stream, album);
    out << "<tiltviewergallery>\n<photos>\n";
    for (int i = 0; i < album.img_collection.count(); ++i) {
        const PhotoAlbumImage &image = album.img_collection.at(i);
        // The index still counts a skipped picture, so the texts of those after it stay matched.
        if (!image.hasSafeName())
            continue;
        // A picture beyond the end of the texts is still listed, with the description of an empty
        // text.
        const PhotoAlbumImageTexts t = i < texts.size() ? texts.at(i) : PhotoAlbumImageTexts();
        out << "<photo imageurl=\""
            << htmlEntities(prefix + fileNameOf(image.ref_img.synchroPublication())) << "\" linkurl=\""
            << htmlEntities(image.img_link.urlForPage(stream, nullptr, HyperLink::FlashRendering)) << "\" >\n"
            << "<description>" << htmlEntities(t.description()) << "</description>\n"
            << "</photo>\n";
    }
    out << "</photos>\n</tiltviewergallery>";
}

// Builds a single opening tag in pieces: the user's attributes, the right-click default, then the
// picture paths with the closing bracket. A further attribute has to be written before the paths.
// The pictures follow as child elements.
void PhotoAlbumPluginSettings::writeSimpleViewerXml(const GenerationStream *stream,
                                                    const TmsrlDataPhotoAlbum &album, QTextStream &out) const
{
    out << "<simpleviewergallery ";
    for (const FlashVariable &variable : plugin_gallery_xml_vars) {
        // A name that is no XML name would make the file unreadable.
        const QString name = FlashVariable::cleanName(variable.name).remove(QRegularExpression(
            QStringLiteral("[^A-Za-z0-9_.:-]")));
        // Once unfit characters are dropped, the first one left must be a letter, an underscore or
        // a colon. A variable named "2col" is therefore left out together with its value.
        if (name.isEmpty() || name.at(0).isDigit() || name.at(0) == QLatin1Char('-')
            || name.at(0) == QLatin1Char('.'))
            continue;
        out << name << "=\"" << htmlEntities(expanded(stream, variable.value)) << "\" ";
    }
    // XML forbids the same attribute twice in one tag, so the project's right-click setting is
    // written only when the user gave no such variable. Without a web project the value is "true".
    if (!hasXmlVariable(QStringLiteral("enableRightClickOpen"))) {
        const auto *project = dynamic_cast<const WebProject *>(stream ? stream->project() : nullptr);
        const bool blocked = project && project->generalSettings().isRightClickBlocked();
        out << "enableRightClickOpen=\"" << (blocked ? "false" : "true") << "\" ";
    }
    // For the full-screen page the path climbs out of the album folder and names it again, as in
    // "../album/" for "album/". The TiltViewer file uses bare names in that case.
    const QString path = htmlEntities((plugin_gallery_open_in_fullscreen ? QStringLiteral("../") : QString())
                                      + album.albumFolder());
    // thumbPath ends in a file name prefix instead of a slash: with "a.jpg" put behind it, it
    // leads to "th_a.jpg" in the same folder as the picture.
    out << "imagePath=\"" << path << "\" thumbPath=\"" << path << "th_\" >\n";
    const QList<PhotoAlbumImageTexts> texts = galleryTexts(stream, album);
    for (int i = 0; i < album.img_collection.count(); ++i) {
        const PhotoAlbumImage &image = album.img_collection.at(i);
        if (!image.hasSafeName())
            continue;
        const PhotoAlbumImageTexts t = i < texts.size() ? texts.at(i) : PhotoAlbumImageTexts();
        out << "<image>\n<filename>" << htmlEntities(fileNameOf(image.ref_img.synchroPublication()))
            << "</filename>\n<caption>" << htmlEntities(t.description()) << "</caption>\n</image>\n";
    }
    out << "</simpleviewergallery>";
}

// Composes the whole text in memory and hands it to saveText in one piece, so the two XML writers
// need no error handling of their own.
bool PhotoAlbumPluginSettings::writeGalleryXml(const QString &path, const GenerationStream *stream,
                                               const TmsrlDataPhotoAlbum &album) const
{
    QString text;
    QTextStream out(&text);
    if (plugin_gallery_type == simpleViewerType() || plugin_gallery_type == tiltViewerType()) {
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (plugin_gallery_type == simpleViewerType())
            writeSimpleViewerXml(stream, album, out);
        else
            writeTiltViewerXml(stream, album, out);
    }
    out.flush();
    return saveText(path, text);
}

QString PhotoAlbumPluginSettings::fullscreenTemplatePath()
{
    return InstallationData::path(ApplicationSettings::resourcesProjectFolder()
                                  + QStringLiteral("plugin_gallery/fullscreen_gallery.html"));
}

// Fills the placeholders of the installation's template by plain text replacement, so their
// spelling here and in the template must agree. The addresses assume that the page lies one folder
// below the site's root, beside the gallery XML.
bool PhotoAlbumPluginSettings::writeFullscreenPage(const QString &path, const GenerationStream *stream,
                                                   const TmsrlDataPhotoAlbum &album) const
{
    QString page;
    QFile templateFile(fullscreenTemplatePath());
    if (templateFile.open(QIODevice::ReadOnly)) {
        QByteArray bytes = templateFile.readAll();
        // The page ends at the first zero byte; with one at index 90, only the 90 bytes before it
        // are decoded.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        page = QString::fromUtf8(bytes);
        const auto *project = dynamic_cast<const WebProject *>(stream ? stream->project() : nullptr);
        // The version goes into the script's address, so a new library version has a new address
        // and a browser does not take the old one from its cache. It stays empty when the project
        // or its libraries are absent.
        QString version;
        if (project && project->webLibraries())
            version = project->webLibraries()->fileVersion(QStringLiteral("pv_swfobject.js"));
        // The title is looked up in the stream's data language. When the page or its texts in that
        // language are not found it stays empty, and the placeholder is replaced with nothing.
        QString title;
        if (project && stream) {
            if (WebPageData *pageData = const_cast<WebProject *>(project)->page(stream->pageName(), true)) {
                if (auto *texts = dynamic_cast<LanguageDependantDataPage *>(
                        pageData->findLanguageData(stream->dataLanguage())))
                    title = htmlEntities(texts->webTitle(), true);
            }
        }
        page.replace(QStringLiteral("$$TMSRL_JS_RESOURCE"),
                     QStringLiteral("../pv_swfobject.js?t=") + htmlEntities(version));
        page.replace(QStringLiteral("$$TMSRL_TITLE"), title);
        // The template must hold an element with this id, since write() puts the movie there.
        page.replace(QStringLiteral("$$TMSRL_FLASH_OBJECT"),
                     embedScript(stream, album, true, QStringLiteral("flashcontent"), {}));
        // Without a stream or a generation the page counts as no preview, and the placeholder is
        // removed so that it does not show in the page.
        const bool preview = stream && stream->generation() && stream->generation()->isPreview();
        page.replace(QStringLiteral("$$TMSRL_HEADER"),
                     preview ? QStringLiteral("<!-- saved from url=(0013)about:internet -->\n") : QString());
    }
    return saveText(path, page);
}

// Builds the gallery XML and, if wanted, the full-screen page for the stream's language. A failure
// of the first does not stop the second; ok remembers it for the result. Having nothing to write
// counts as success.
bool PhotoAlbumPluginSettings::writeFiles(GenerationStream *stream, const TmsrlDataPhotoAlbum &album)
{
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    if (!generation || !isUsed())
        return true;
    bool ok = true;
    // On a protected page the gallery's files are sealed with it.
    GenerationContext *context = stream->context();
    // Null on an unprotected page, so the pointer serves both as the test for sealing and as the
    // way to the key.
    const PageSealing *sealing = context && context->pageSealing ? &*context->pageSealing : nullptr;
    // Lends the reference the name and stamp of this language while one file is built, then puts
    // the stored ones back. Only the multilang mark stays set.
    const auto buildOne = [&](ResourceReference &reference, bool changeStamp, auto write) {
        reference.setMultilang(true);
        const QString publication = reference.synchroPublication();
        const QString stamp = reference.synchroModification();
        const QString name = sealing ? context->pageSealing->sealedName(languageFileUrl(stream, reference))
                                     : languageFileUrl(stream, reference);
        if (changeStamp)
            reference.setSynchroModification(stamp + QLatin1Char('2'));
        // Name and stamp are set before isElementUnchanged is asked, because it is given the
        // reference and must see the values of this language's file.
        reference.setSynchroPublication(name);
        // Registered before the check for changes, so a file that is not rewritten still counts
        // among the generated ones.
        generation->addGeneratedFile(name);
        if (!generation->isElementUnchanged(stream, reference)) {
            generation->reportResource(name, false);
            // Recorded as published only once written.
            bool written = write(generation->outputPath(name));
            // Never left in clear under its sealed name.
            if (written && sealing && !PageSealing::sealInPlace(sealing->key(), generation->outputPath(name))) {
                QFile::remove(generation->outputPath(name));
                written = false;
            }
            if (written) {
                generation->confirmWritten(name);
            } else {
                generation->reportFailed(name, true);
                ok = false;
            }
        }
        // Without this the next language would start from this one's name: "plugin-gallery_en.xml"
        // would turn into "plugin-gallery_en_fr.xml", and the stamp would gain another "2" at each
        // build. The lambda must not return before this point.
        reference.setSynchroModification(stamp);
        reference.setSynchroPublication(publication);
    };
    buildOne(plugin_gallery_file, true,
             [&](const QString &path) { return writeGalleryXml(path, stream, album); });
    if (plugin_gallery_open_in_fullscreen)
        buildOne(plugin_gallery_file_fullscreen, false,
                 [&](const QString &path) { return writeFullscreenPage(path, stream, album); });
    return ok;
}
