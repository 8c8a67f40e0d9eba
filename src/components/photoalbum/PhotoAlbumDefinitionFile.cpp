/*
 * Builds the script text that hands one photo album to the site's album script. content() makes
 * two assignments for the album's id: first .layout, with the selector and preview zones, the
 * options, the full-page background and the slide show, then .def, with an entry for each picture
 * that can be published. writeContent() checks the owner and stores that text as UTF-8. The zone
 * writers run for the normal layout and again for the full-page one when it is enabled. Names,
 * texts and addresses are escaped for the kind of quotes they are put in.
 */
#include "components/photoalbum/PhotoAlbumDefinitionFile.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "core/image/ImageLoadRequest.h"
#include "core/web/CssText.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "project/core/WebProject.h"

#include <QStringBuilder>
#include <QTextStream>

namespace {

// Gives bare JavaScript booleans: a quoted "false" is a non-empty string and would count as true
// in the script's tests.
QString definitionBool(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Callers put the result between apostrophes without escaping it, so it has to stay free of them.
QString definitionColor(const TmsrlColor &color)
{
    return cssColor(color.toQColor());
}

// Inside '...': escapeJsString leaves the apostrophe alone.
QString singleQuoted(const QString &text)
{
    // The apostrophes are replaced last, so that the backslash added here does not itself pass
    // through escapeJsString: it's becomes it\'s.
    return escapeJsString(text).replace(QLatin1Char('\''), QStringLiteral("\\'"));
}

} // namespace

PhotoAlbumDefinitionFile::PhotoAlbumDefinitionFile()
{
    setVersion(7);
    setFileName(baseFileName());
}

// A null owner fails the cast just as an owner of another type does, and nothing is written.
void PhotoAlbumDefinitionFile::writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner)
{
    auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(owner);
    if (!album)
        return;
    file.write(content(stream, *album).toUtf8());
}

// Geometry and thumbnail sizes come from the layout passed in, colours and shadows from the
// album's design, so the normal and full-page selectors can differ in placement but share their
// look. The stream is not read.
void PhotoAlbumDefinitionFile::writeSelectorLayout(const GenerationStream *, const TmsrlDataPhotoAlbum &album,
                                                   const PhotoAlbumLayoutSettings &layout, QTextStream &out)
{
    // The caller has already written the member's name, so a value must follow even when the zone
    // is absent.
    if (!layout.has_zone_selector) {
        out << "false\n";
        return;
    }
    // The braces around the rectangle are added here, so its toJsObject() has to give the members
    // alone. A thumbnail size of 20 with the percent flag set comes out as
    // th_size:{size:20,percent:true}. A non-zero nav_has_horizontal_flow becomes true. The last
    // member has no comma after it, so one added behind it must bring its own.
    const PhotoAlbumDesign &d = album.design;
    // One text handed to the stream: each piece given to it on its own costs
    // more than building the whole.
    out << QString(QStringLiteral("{rect:{") % layout.conf_rect_selector.toJsObject() % QStringLiteral("},\n")
                   % QStringLiteral("th_size:{size:") % QString::number(layout.thumbnail_size)
                   % QStringLiteral(",percent:") % definitionBool(layout.thumbnail_size_is_percent)
                   % QStringLiteral("},\n") % QStringLiteral("th_spacing:")
                   % QString::number(layout.selector_images_spacing) % QStringLiteral(",\n")
                   % QStringLiteral("nav_but_orient:") % QString::number(layout.orientation_nav_buttons)
                   % QStringLiteral(",\n") % QStringLiteral("nav_has_horz_flow:")
                   % definitionBool(layout.nav_has_horizontal_flow != 0) % QStringLiteral(",\n")
                   % QStringLiteral("selector_img_border_color:'") % definitionColor(d.selector_images_border_color)
                   % QStringLiteral("',\n") % QStringLiteral("selector_selection_color:'")
                   % definitionColor(d.selector_selection_color) % QStringLiteral("',\n")
                   % QStringLiteral("bg_border_col:'") % definitionColor(d.selector_border_color)
                   % QStringLiteral("',\n") % QStringLiteral("bg_col:'") % definitionColor(d.selector_bg_color)
                   % QStringLiteral("',\n") % QStringLiteral("bg_shadow:") % definitionBool(d.selector_bg_shadow)
                   % QStringLiteral(",\n") % QStringLiteral("toolbar_border_col:'")
                   % definitionColor(d.selector_navbar_col_border) % QStringLiteral("',\n")
                   % QStringLiteral("toolbar_bg_col1:'") % definitionColor(d.selector_navbar_col_bg1)
                   % QStringLiteral("',\n") % QStringLiteral("toolbar_bg_col2:'")
                   % definitionColor(d.selector_navbar_col_bg2) % QStringLiteral("',\n")
                   % QStringLiteral("toolbar_but_col1:'") % definitionColor(d.selector_navbar_col_button_normal)
                   % QStringLiteral("',\n") % QStringLiteral("toolbar_but_col2:'")
                   % definitionColor(d.selector_navbar_col_button_over) % QStringLiteral("',\n")
                   % QStringLiteral("toolbar_shadow:") % definitionBool(d.selector_bg_shadow) % QStringLiteral("}\n"));
}

// Split like writeSelectorLayout: the rectangle belongs to the layout given, the border and shadow
// to the design that both layouts share.
void PhotoAlbumDefinitionFile::writePreviewLayout(const GenerationStream *, const TmsrlDataPhotoAlbum &album,
                                                  const PhotoAlbumLayoutSettings &layout, QTextStream &out)
{
    if (!layout.has_zone_preview) {
        out << "false\n";
        return;
    }
    const PhotoAlbumDesign &d = album.design;
    out << QString(QStringLiteral("{rect:{") % layout.conf_rect_img.toJsObject() % QStringLiteral("},\n")
                   % QStringLiteral("border_size:") % QString::number(d.preview_border_size) % QStringLiteral(",\n")
                   % QStringLiteral("border_col:'") % definitionColor(d.preview_bg_color) % QStringLiteral("',\n")
                   % QStringLiteral("shadow:") % definitionBool(d.preview_has_shadow) % QStringLiteral("}\n"));
}

// The script text assigns to members of pv_global_photo_album[id], so that entry must exist before
// the script runs: setting .layout on an undefined entry throws in JavaScript.
QString PhotoAlbumDefinitionFile::content(const GenerationStream *stream, TmsrlDataPhotoAlbum &album)
{
    const PhotoAlbumDesign &d = album.design;
    const QString id = album.htmlId();
    QString text;
    QTextStream out(&text);

    out << "pv_global_photo_album[\"" << escapeJsString(id) << "\"].layout = {";
    out << "selector:";
    writeSelectorLayout(stream, album, album.config, out);
    out << ",preview:";
    writePreviewLayout(stream, album, album.config, out);
    out << "," << jsBoolMember(QStringLiteral("disp_comment"), d.display_comment_zone) << ","
        << jsBoolMember(QStringLiteral("disp_comment_img_number"), d.comment_display_ImageNumber) << ","
        << jsBoolMember(QStringLiteral("disp_comment_img_fn"), d.comment_display_ImageFileName) << ",";
    out << "has_full_page_config:" << definitionBool(d.b_has_fullpage_config) << ",";
    // These two members exist only when the flag is on, so a reader of the script has to test
    // has_full_page_config before using them.
    if (d.b_has_fullpage_config) {
        out << "selector_fullpage:";
        writeSelectorLayout(stream, album, album.config_fullpage, out);
        out << ",preview_fullpage:";
        writePreviewLayout(stream, album, album.config_fullpage, out);
        out << ",";
    }
    out << "max_img_resolution:" << album.images_max_resolution << ",";
    out << "plugin_fullscreen_url:'" << singleQuoted(album.plugin.fullscreenUrl(stream)) << "',";
    out << "bg_fullpage_grad:" << d.bg_gradient_fullpage.toJsObject() << ",";
    // Without a picture the member is still written, as an empty string.
    const QString background = d.bg_img_full_page.hasRef() ? d.bg_img_full_page.publishedUrl(stream, true, true)
                                                            : QString();
    out << "bg_fullpage_img:'" << singleQuoted(background) << "',";
    out << "bg_fullpage_img_type:" << d.type_bg_img_full_page << ",";
    out << "diaporama:";
    // An object or plain false, so one test tells the script whether there is a slide show. A time
    // of 5 with start-up on and random off gives time:5, startup:true, random:false.
    if (d.enabled_diaporama)
        out << "{time:" << album.default_diaporama_time << ",\nstartup:" << definitionBool(d.b_diapo_at_startup)
            << ",\nrandom:" << definitionBool(d.random_diaporama_startup) << "}\n";
    else
        out << "false\n";
    // No semicolon closes this assignment: JavaScript ends it at the line break, which therefore
    // has to stay.
    out << "}\n";

    // Without a stream, or with a project of another type, the images folder is empty. Folder and
    // picture reference are joined below with no separator, so one of them has to bring it.
    const auto *project = dynamic_cast<const WebProject *>(stream ? stream->project() : nullptr);
    const QString imagesFolder = project ? project->context().imagesFolder() : QString();
    // Kept in a local until the loop is over, because languageData points to it.
    const TmsrlLanguageDataPhotoAlbum published = album.publishedTexts(stream);
    const TmsrlLanguageDataPhotoAlbum *languageData = &published;
    out << "pv_global_photo_album[\"" << escapeJsString(id) << "\"].def = [";
    // Testing k would not do: if picture 0 is skipped, picture 1 is the first entry, and a comma
    // before it would leave a hole at the start of the array.
    bool first = true;
    for (int k = 0; k < album.img_collection.count(); ++k) {
        const PhotoAlbumImage &image = album.img_collection.at(k);
        // A picture whose copies cannot be made is not listed: the page
        // would show two missing files (the build names it in its log).
        if (!image.hasSafeName() || !image.canPublish(imagesFolder, stream ? stream->generation() : nullptr))
            continue;
        // Unreadable files measure 0 x 0 (or less): the script would divide
        // by their sides.
        const QSize size = ProjectGeneration::imageFileSize(stream, imagesFolder + image.ref_img_thumb.ref());
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        // The sides are measured on the thumbnail file, the turn is taken from the picture itself.
        // A 120 x 80 thumbnail with a rotation of 90 is listed as 80 x 120; with 0 or 180 it stays
        // 120 x 80.
        const int rotation = image.ref_img.transformation().rotation();
        const bool turned = rotation == 90 || rotation == 270 || rotation == -90 || rotation == -270;
        const int w = turned ? size.height() : size.width();
        const int h = turned ? size.width() : size.height();
        // Texts are matched by the place in the collection, not in the list written: if picture 1
        // is skipped, picture 2 still gets text 2 though it is the second entry.
        const PhotoAlbumImageTexts t = languageData ? languageData->imageTextsAt(k) : PhotoAlbumImageTexts();
        const QString file = image.publishedName();
        if (!first)
            out << ",";
        first = false;
        // Comment and tooltip are made HTML first and escaped for the script last, since the
        // browser undoes it in reverse: it reads the string literal before the HTML inside it.
        // Both file members carry the same published name; the two modification values are taken
        // separately from the thumbnail and the picture.
        out << "{th:\"" << escapeJsString(file) << "\",\n"
            << "fn:\"" << escapeJsString(file) << "\",\n"
            << "mod_th:\"" << escapeJsString(image.ref_img_thumb.synchroModification()) << "\",\n"
            << "mod:\"" << escapeJsString(image.ref_img.synchroModification()) << "\",\n"
            << "size:{w:" << w << ",h:" << h << "},\n"
            << "comment:\"" << escapeJsString(htmlText(t.description())) << "\",\n"
            << "tooltip:\"" << escapeJsString(htmlText(t.tooltip())) << "\",\n"
            << "url:\"" << escapeJsString(image.img_link.htmlUrl(stream, stream ? stream->project() : nullptr))
            << "\"}\n";
    }
    // With no picture listed this closes an empty array, which is still a valid value for .def.
    out << "];";
    // The returned string is made before the stream is destroyed, so all output has to be in it by
    // now.
    out.flush();
    return text;
}
