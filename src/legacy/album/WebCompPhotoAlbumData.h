#pragma once

#include "components/photoalbum/PhotoAlbumImageCollection.h"
#include "legacy/album/LegacyPhotoAlbumConfig.h"
#include "model/gradient/QvGradient.h"
#include "model/legacy_base/WebCompData.h"
#include "model/link/HyperLink.h"
#include "model/reference/ImageReference.h"

class TmsrlDataPhotoAlbum;

// A photo album of the previous page format: its pictures, the layouts of the
// album and of its full-page view, and its full-page background. Read from
// old pages and converted into a current album; also the in-memory form the
// old slide show and gallery pass through on their way to a current album.
class WebCompPhotoAlbumData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompPhotoAlbumData)
public:
    // The album's slide-show delay when nothing else says otherwise.
    static constexpr int defaultDiaporamaTime = 3;
    // The delays the album's editor offers, in seconds.
    static constexpr int minDiaporamaTime = 1;
    static constexpr int maxDiaporamaTime = 15;

    WebCompPhotoAlbumData();

    LegacyPhotoAlbumConfig config;
    LegacyPhotoAlbumConfig config_fullpage;
    PhotoAlbumImageCollection img_collection;
    // 1: preview only (a converted slide show), 0: a normal album.
    int album_photo_mode = 0;
    QvGradient bg_gradient_fullpage;
    ImageReference bg_img_full_page;
    int type_bg_img_full_page = 0;
    int images_max_resolution = 600;
    bool has_custom_fullpage_button_design = false;
    int custom_image_compression = -1;
    HyperLink return_link_from_fullpage;
    bool random_diaporama_startup = false;
    bool b_add_img_number_to_comments = false;
    bool b_fill_img_name_to_comments = false;

    // Not stored: the delay the old slide show or gallery kept, which the
    // converted album takes over (out-of-range values are brought within the
    // editor's choices).
    void setDiaporamaTime(int seconds) { m_diaporamaTime = seconds; }
    int diaporamaTime() const { return m_diaporamaTime; }

    // A current album, or null for another version than 2.5 or when the
    // current album class is not registered.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    QString languageDataClassName() const override;
    void mapKind(XmlMappingContext &ctx) override;

private:
    void fillDesign(TmsrlDataPhotoAlbum &target) const;
    void appendLanguageTexts(TmsrlDataPhotoAlbum &target);

    int m_diaporamaTime = defaultDiaporamaTime;
};
