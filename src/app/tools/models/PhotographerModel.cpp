// The photographer's model: a bilingual portfolio (English and French) on a
// dark master page with the site's menu; a home page with a large picture
// and a word of welcome, a gallery in a photo album, and a contact page with
// a form.
#include "ModelSite.h"
#include "ModelSites.h"

#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/form/TmsrlDataForm.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/TmsrlLanguageDataPhotoAlbum.h"
#include "components/text/TmsrlDataText.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QPainter>

namespace {

// The page ids, shared by the menu, the links and addPage(), so a link and the page it opens are
// spelt the same. The .wtml ending is what makes the first one a master page. ShopModel.cpp keeps
// its own set under some of the same names.
const QString master = QStringLiteral("portfolio.wtml");
const QString home = QStringLiteral("home.wpml");
const QString gallery = QStringLiteral("gallery.wpml");
const QString contact = QStringLiteral("contact.wpml");
// Light grey for the title on the master page's dark band; the texts of the pages themselves keep
// modelText()'s default dark grey (40, 40, 40).
const QColor ink(235, 235, 235);

// Entries are filled by position, and sky and land share a type, as do the two captions: swapping
// a pair still compiles and shows only in the finished site.
struct Photo
{
    QString file;
    QColor sky, land;
    QString english, french;
};

} // namespace

// Works in order of dependence: pictures first, since components name their files, then the master
// page the three others refer to, then those pages, and finish() last to write them. No step
// before finish() reports a failure here; the result and its message come from that call.
bool makePhotographerModel(const QString &folder, QString *error)
{
    // English comes first and so is the main language. The per-language lists of texts below
    // follow this order by position, so a language added here needs an entry in each of them.
    ModelSite site(folder, {QStringLiteral("en"), QStringLiteral("fr")});
    site.setSiteTitles({QStringLiteral("Lena Marsh Photography"), QStringLiteral("Lena Marsh Photographie")},
                       {QStringLiteral("Landscape photographs by Lena Marsh"), QStringLiteral("Photographies de paysages par Lena Marsh")});

    // The order counts: it is the album's order, it gives each landscape its seed, and entry 0,
    // the dawn, is also the home page's large picture.
    const QList<Photo> photos{
        {QStringLiteral("dawn_over_the_lake.jpg"), QColor(236, 150, 110), QColor(60, 70, 90), QStringLiteral("Dawn over the lake"),
         QStringLiteral("L'aube sur le lac")},
        {QStringLiteral("summer_hills.jpg"), QColor(110, 170, 230), QColor(70, 130, 60), QStringLiteral("Summer hills"),
         QStringLiteral("Collines en été")},
        {QStringLiteral("autumn_valley.jpg"), QColor(200, 170, 120), QColor(150, 80, 30), QStringLiteral("Autumn valley"),
         QStringLiteral("Vallée d'automne")},
        {QStringLiteral("winter_light.jpg"), QColor(170, 190, 215), QColor(225, 230, 240), QStringLiteral("Winter light"),
         QStringLiteral("Lumière d'hiver")},
        {QStringLiteral("evening_coast.jpg"), QColor(160, 100, 170), QColor(40, 40, 70), QStringLiteral("Evening on the coast"),
         QStringLiteral("Le soir sur la côte")},
        {QStringLiteral("misty_morning.jpg"), QColor(190, 200, 200), QColor(90, 110, 100), QStringLiteral("Misty morning"),
         QStringLiteral("Matin de brume")},
    };
    for (int i = 0; i < photos.size(); ++i) {
        const Photo &photo = photos.at(i);
        // The lambda keeps a reference into the const list, which stays in place until the
        // function returns. Seeds run from 1 to 6, so no two landscapes share one:
        // summer_hills.jpg, at index 1, is drawn with seed 2.
        site.picture(photo.file, QSize(960, 640), [&photo, i](QPainter &painter, const QRect &area) {
            drawLandscape(painter, area, photo.sky, photo.land, i + 1);
        });
    }

    // The master page: the name, a line under it and the menu.
    WebPageData *frame = site.addPage(master, {QStringLiteral("Portfolio")});
    // The header takes y 0 to 130 and the thin line under it 130 to 134, across a width of 800.
    // The three pages start their own content at y 150 or lower, so a taller header means moving
    // their components down too.
    frame->addComponent(ModelSite::band(QRect(0, 0, 800, 130), QColor(24, 24, 28), QColor(48, 48, 56)));
    frame->addComponent(site.text(QRect(24, 18, 520, 60),
                                  {modelText(QStringLiteral("Lena Marsh Photography"), {QStringLiteral("Landscapes and light")}, 24, 12, ink),
                                   modelText(QStringLiteral("Lena Marsh Photographie"), {QStringLiteral("Paysages et lumière")}, 24, 12, ink)}));
    // The same colour at both ends gives a flat line instead of a fade.
    frame->addComponent(ModelSite::band(QRect(0, 130, 800, 4), QColor(200, 160, 90), QColor(200, 160, 90)));
    frame->addComponent(site.languageSwitch(QRect(590, 20, 190, 28)));
    // The entries name their pages by id before those pages are added further down. At y 92 to 120
    // the menu stays inside the dark header and clear of the title box, which ends at 78.
    frame->addComponent(site.menu(QRect(24, 92, 420, 28),
                                  {{{QStringLiteral("Home"), QStringLiteral("Accueil")}, home},
                                   {{QStringLiteral("Gallery"), QStringLiteral("Galerie")}, gallery},
                                   {{QStringLiteral("Contact"), QStringLiteral("Contact")}, contact}}));

    // Home: one large picture, a word of welcome and the way to the gallery.
    WebPageData *homePage = site.addPage(home, {QStringLiteral("Home"), QStringLiteral("Accueil")}, master);
    {
        auto picture = std::make_unique<TmsrlDataImage>();
        picture->geometry().pos = QPoint(20, 154);
        picture->geometry().size = QSize(760, 380);
        // Named by file alone, as drawn in the loop above.
        picture->roll_over.setImage(photos.at(0).file);
        picture->background().setBorderSize(6);
        picture->background().borderColor().setColor(Qt::white);
        picture->type_effect = TmsrlDataImage::ShadowEffect;
        picture->link = ModelSite::pageLink(gallery);
        // languageData() goes by language code where the text lists go by position, so these codes
        // must match the ones given to the site's constructor.
        picture->languageData(QStringLiteral("en"))->toolip = photos.at(0).english;
        picture->languageData(QStringLiteral("fr"))->toolip = photos.at(0).french;
        homePage->addComponent(std::move(picture));
    }
    homePage->addComponent(site.text(
        QRect(20, 560, 500, 150),
        {modelText(QStringLiteral("Welcome"),
                   {QStringLiteral("I photograph landscapes at the edges of the day, when the light is low and soft."),
                    QStringLiteral("Replace these words and pictures with your own: every text and picture of this site is yours to change.")}),
         modelText(QStringLiteral("Bienvenue"),
                   {QStringLiteral("Je photographie les paysages aux heures où la lumière est basse et douce."),
                    QStringLiteral("Remplacez ces textes et ces images par les vôtres : tout ce site est à vous.")})}));
    {
        homePage->addComponent(site.button(QRect(560, 580, 200, 44),
                                                 {QStringLiteral("See the gallery"), QStringLiteral("Voir la galerie")},
                                                 ModelSite::pageLink(gallery)));
    }

    // The gallery: every picture in an album.
    WebPageData *galleryPage = site.addPage(gallery, {QStringLiteral("Gallery"), QStringLiteral("Galerie")}, master);
    // With no body lines, only the title is written, in modelText()'s default size and colour.
    galleryPage->addComponent(site.text(QRect(20, 150, 760, 40), {modelText(QStringLiteral("Gallery"), {}),
                                                                 modelText(QStringLiteral("Galerie"), {})}));
    {
        auto album = std::make_unique<TmsrlDataPhotoAlbum>();
        album->geometry().pos = QPoint(20, 200);
        album->geometry().size = QSize(760, 560);
        // The plain pointer is taken before the move, which leaves 'album' empty. The page holds
        // the album from then on, and nothing here may delete it.
        TmsrlDataPhotoAlbum *added = album.get();
        galleryPage->addComponent(std::move(album));
        // Pictures are added to an album that knows its page, as on the canvas.
        added->setPage(galleryPage);
        // Captions meet their pictures by position. The loop adds once to the collection and once
        // to each list per photo, so entry 3, counting from 0, is winter_light.jpg with its
        // English and French captions. Skipping a photo in one place only would shift the captions
        // after it.
        QList<PhotoAlbumImageTexts> english, french;
        for (const Photo &photo : photos) {
            added->img_collection.addImage(photo.file);
            english.append(PhotoAlbumImageTexts(photo.english, photo.english));
            french.append(PhotoAlbumImageTexts(photo.french, photo.french));
        }
        added->languageData(QStringLiteral("en"))->setImageTexts(english);
        added->languageData(QStringLiteral("fr"))->setImageTexts(french);
        // Comes after the loop, when the collection is complete, and is given the project's images
        // folder, where the pictures were drawn.
        added->updateImageFormats(galleryPage->project()->context().imagesFolder());
    }

    // Contact: a few words and a form.
    WebPageData *contactPage = site.addPage(contact, {QStringLiteral("Contact"), QStringLiteral("Contact")}, master);
    contactPage->addComponent(site.text(
        QRect(20, 160, 340, 200),
        {modelText(QStringLiteral("Contact"),
                   {QStringLiteral("For prints, commissions or a walk with a camera, write to me."),
                    QStringLiteral("Put your own address in the form's settings before you publish.")}),
         modelText(QStringLiteral("Contact"),
                   {QStringLiteral("Pour un tirage, une commande ou une balade photo, écrivez-moi."),
                    QStringLiteral("Mettez votre propre adresse dans les réglages du formulaire avant de publier.")})}));
    // One list per language in the site's order, each holding name, address and message in that
    // order. The form spans x 400 to 780, beside the text box that ends at 360.
    contactPage->addComponent(site.contactForm(
        QRect(400, 160, 380, 260),
        {{QStringLiteral("Name"), QStringLiteral("E-mail"), QStringLiteral("Message")},
         {QStringLiteral("Nom"), QStringLiteral("Courriel"), QStringLiteral("Message")}},
        QStringLiteral("contact@example.com")));

    // The home id has to be that of a page added above. The result is settled before 'site' is
    // destroyed, and the tool moves the folder into its place only when it is true.
    return site.finish(home, error);
}
