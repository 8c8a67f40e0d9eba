// The association's model: a bilingual club site (English and French) on a
// green master page with the menu and the site search; a home page with a
// picture and the club's words, a news page whose visitors leave comments,
// and a page to join with a form.
#include "ModelSite.h"
#include "ModelSites.h"

#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/form/TmsrlDataForm.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/text/TmsrlDataText.h"
#include "project/core/WebPageData.h"

#include <QPainter>

namespace {

// The ending of an id matters: ids in ".wtml" are drawn first by drawPageSnapshots and named in
// the templates tree by ModelSite::finish, the others in the pages tree.
const QString master = QStringLiteral("club.wtml");
const QString home = QStringLiteral("home.wpml");
const QString news = QStringLiteral("news.wpml");
const QString join = QStringLiteral("join.wpml");

} // namespace

bool makeAssociationModel(const QString &folder, QString *error)
{
    // The order of the languages here sets the order of the per-language lists below: index 0 is
    // English, index 1 French.
    ModelSite site(folder, {QStringLiteral("en"), QStringLiteral("fr")});
    site.setSiteTitles({QStringLiteral("The Green Thumb Garden Club"), QStringLiteral("Le club des jardiniers")},
                       {QStringLiteral("A community garden club"), QStringLiteral("Un club de jardinage partagé")});
    // The call returns the file name it was given, so garden can be handed to the image component
    // further down. The landscape has to be painted first, since the beds go over it.
    const QString garden = site.picture(QStringLiteral("club_garden.jpg"), QSize(800, 500), [](QPainter &painter, const QRect &area) {
        drawLandscape(painter, area, QColor(150, 200, 235), QColor(60, 140, 70), 4);
        // Rows of the club's vegetable beds in the foreground.
        painter.setPen(Qt::NoPen);
        // On the 500 pixel high picture the beds start at y 350, 385, 420 and 455 and are 15 high,
        // which leaves 20 pixels between them. The red part falls from 110 to 80, so nearer beds
        // are darker.
        for (int row = 0; row < 4; ++row) {
            painter.setBrush(QColor(110 - row * 10, 75, 40));
            painter.drawRect(QRectF(area.width() * 0.05, area.height() * (0.7 + row * 0.07), area.width() * 0.9, area.height() * 0.03));
        }
    });

    // No master is passed, since this page is the master of the three others. Its single title
    // also serves for French, because addPage falls back to the first title.
    WebPageData *frame = site.addPage(master, {QStringLiteral("Club")});
    frame->addComponent(ModelSite::band(QRect(0, 0, 800, 96), QColor(46, 110, 60), QColor(120, 180, 90), 0));
    frame->addComponent(site.text(
        QRect(24, 14, 560, 60),
        {modelText(QStringLiteral("The Green Thumb Garden Club"), {QStringLiteral("Growing together since 1987")}, 22, 12, Qt::white),
         modelText(QStringLiteral("Le club des jardiniers"), {QStringLiteral("Cultiver ensemble depuis 1987")}, 22, 12, Qt::white)}));
    // Two equal colours give a plain band, as ModelSite::band turns the gradient off for them. It
    // covers y 96 to 136, directly under the header band, and holds the menu and the search box.
    frame->addComponent(ModelSite::band(QRect(0, 96, 800, 40), QColor(236, 242, 228), QColor(236, 242, 228)));
    frame->addComponent(site.languageSwitch(QRect(590, 20, 190, 28)));
    // The entries can name pages that are added only later, because pageLink stores just the id.
    // An id that is changed must be changed for the link and for addPage alike, which the shared
    // constants ensure.
    frame->addComponent(site.menu(QRect(20, 102, 420, 28),
                                  {{{QStringLiteral("Home"), QStringLiteral("Accueil")}, home},
                                   {{QStringLiteral("News"), QStringLiteral("Nouvelles")}, news},
                                   {{QStringLiteral("Join us"), QStringLiteral("Adhérer")}, join}}));
    {
        auto search = std::make_unique<TmsrlDataSearchEngine>();
        search->geometry().pos = QPoint(540, 104);
        search->geometry().size = QSize(240, 26);
        search->languageData(QStringLiteral("en"))->setLabel(QStringLiteral("Search"));
        search->languageData(QStringLiteral("fr"))->setLabel(QStringLiteral("Chercher"));
        // The component is handed over here and search is null afterwards, so every setting has to
        // be made before this line. The same holds for the picture and the news text below.
        frame->addComponent(std::move(search));
    }

    WebPageData *homePage = site.addPage(home, {QStringLiteral("Home"), QStringLiteral("Accueil")}, master);
    {
        auto picture = std::make_unique<TmsrlDataImage>();
        picture->geometry().pos = QPoint(20, 160);
        // Half of the 800 by 500 pixels drawn above, so the proportions stay as they are. The text
        // beside it starts at x 440, 20 pixels after the picture's right edge.
        picture->geometry().size = QSize(400, 250);
        picture->roll_over.setImage(garden);
        picture->background().setCornerSize(12);
        picture->type_effect = TmsrlDataImage::ShadowEffect;
        picture->languageData(QStringLiteral("en"))->toolip = QStringLiteral("The club's garden");
        picture->languageData(QStringLiteral("fr"))->toolip = QStringLiteral("Le jardin du club");
        homePage->addComponent(std::move(picture));
    }
    homePage->addComponent(site.text(
        QRect(440, 160, 340, 260),
        {modelText(QStringLiteral("Welcome to the club"),
                   {QStringLiteral("We share a garden, our seeds and our know-how."),
                    QStringLiteral("Meetings every Saturday morning at the garden gate."),
                    QStringLiteral("Change these texts and this picture for your own association's.")}),
         modelText(QStringLiteral("Bienvenue au club"),
                   {QStringLiteral("Nous partageons un jardin, nos graines et notre savoir-faire."),
                    QStringLiteral("Rendez-vous chaque samedi matin à la porte du jardin."),
                    QStringLiteral("Remplacez ces textes et cette image par ceux de votre association.")})}));

    // News: a text whose visitors leave their comments under it.
    WebPageData *newsPage = site.addPage(news, {QStringLiteral("News"), QStringLiteral("Nouvelles")}, master);
    {
        auto text = site.text(
            QRect(20, 160, 760, 160),
            {modelText(QStringLiteral("Seed swap on the first of May"),
                       {QStringLiteral("Bring the seeds you saved last autumn and leave with new ones."),
                        QStringLiteral("Tell us below what you will bring.")}),
             modelText(QStringLiteral("Troc de graines le premier mai"),
                       {QStringLiteral("Apportez les graines gardées l'automne dernier et repartez avec d'autres."),
                        QStringLiteral("Dites-nous ci-dessous ce que vous apporterez.")})});
        // The comments are switched on for the component as a whole, not per language, so one id
        // serves the English and the French text.
        text->setBlogEnabled(true);
        text->setBlogId(QStringLiteral("club_news"));
        newsPage->addComponent(std::move(text));
    }

    WebPageData *joinPage = site.addPage(join, {QStringLiteral("Join us"), QStringLiteral("Adhérer")}, master);
    joinPage->addComponent(site.text(
        QRect(20, 160, 340, 200),
        {modelText(QStringLiteral("Join us"), {QStringLiteral("A year in the club costs 20 euros, tools and seeds included."),
                                               QStringLiteral("Leave us a word and we will call you back.")}),
         modelText(QStringLiteral("Adhérer"), {QStringLiteral("Une année au club coûte 20 euros, outils et graines compris."),
                                              QStringLiteral("Laissez-nous un mot et nous vous rappellerons.")})}));
    // The outer list goes by language and the inner one by field. The labels must follow the field
    // order fixed in contactForm: two single-line fields, then the large text area.
    joinPage->addComponent(site.contactForm(
        QRect(400, 160, 380, 260),
        {{QStringLiteral("Name"), QStringLiteral("E-mail"), QStringLiteral("Message")},
         {QStringLiteral("Nom"), QStringLiteral("Courriel"), QStringLiteral("Message")}},
        QStringLiteral("club@example.org")));

    // This must come last: finish saves the pages, draws their snapshots and closes the project,
    // so a component added afterwards would be in neither. The error pointer must be valid, as
    // finish writes through it on failure.
    return site.finish(home, error);
}
