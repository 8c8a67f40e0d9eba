/*
 * Creates a small bakery site in English and French and builds it as a publication would. The
 * constructor points the program at its installation and opens an empty project; makePages() then
 * writes the footer, the template that names it, and the home, news and members pages that name
 * the template. It keeps the ids of notable components in members, so that callers can find them
 * in the output. addCrowdedPage() adds a page to that site, and build() generates the result into
 * the output folder and fills in its private settings file. The installation's data root is shared
 * by the whole process and lasts as long as the site object.
 */
#include "EveryKindSite.h"

#include "app/start/InterfaceLanguage.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/language/ProjectLanguages.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Used both for the project's languages and for the menu's loops in makePages(), so the two cover
// the same codes. The texts are written out for en and fr by hand, so a further code here would
// need texts of its own.
const QStringList siteLanguages{QStringLiteral("en"), QStringLiteral("fr")};

// The page need not exist yet: the template's menu links to the home, news and members pages
// before they are added.
HyperLink pageLink(const QString &page)
{
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl(page);
    return link;
}

// Submenus come from nesting the calls: the children are complete nodes by the time their parent
// is made. An entry that only opens a submenu is given a default HyperLink.
DynMenuNode menuEntry(const QString &label, const HyperLink &link, const QList<DynMenuNode> &children = {})
{
    DynMenuNode node;
    node.setItem(DynMenuItem(label));
    node.linkData().setLink(link);
    for (const DynMenuNode &child : children)
        node.addChild(child);
    return node;
}

// The caller owns the box and may still change it before adding it to a page, as the home page
// does with the blog id and background.
std::unique_ptr<TmsrlDataText> textBox(const QRect &box, const QString &english, const QString &french)
{
    auto text = std::make_unique<TmsrlDataText>();
    // The blog id the canvas gives a new text: its own id.
    text->setBlogId(text->unid());
    text->geometry().pos = box.topLeft();
    text->setSize(box.size());
    text->languageData(QStringLiteral("en"), true)->setText(english);
    text->languageData(QStringLiteral("fr"), true)->setText(french);
    return text;
}

} // namespace

void EveryKindSite::useInstallation()
{
    installSiteBuild();
    // The installation's own runtime, not a stand-in: the browser runs it.
    QString root = RuntimeSite::installationFolder();
    // Cuts the 33 characters of that suffix to get from the runtime's folder to the data root:
    // /opt/x/resources_project/file_resources/ becomes /opt/x/. chop() counts characters without
    // comparing them, so installationFolder() must end in exactly this text, final slash included.
    root.chop(int(qstrlen("resources_project/file_resources/")));
    InstallationData::setDataRoot(root);
    // The catalogues the program loads at start-up: the build writes the
    // site's messages and labels from them.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

// project is a reference into what m_ownedProject holds, so m_ownedProject has to be initialised
// first. The order of declaration in the class decides that, not the order written here.
EveryKindSite::EveryKindSite()
    : m_ownedProject(std::make_unique<WebProject>()), project(*m_ownedProject)
{
    useInstallation();
    // Comes after useInstallation(), so the project is opened with the data root and the
    // catalogues already in place.
    project.open(folder(), true);
    project.generalSettings().hasWebRenderingFlash = false;
    project.generalSettings().compressXmlDatas = false;
    project.languages().setLanguages(siteLanguages);
    // This is the project's switch; each page has its own as well, which makePages() and
    // addCrowdedPage() turn on.
    project.languages().setMultilanguage(true);
    project.webLibraries()->updateFileList();
    project.webLibraries()->resolveVersions(nullptr);
    // The folders must exist before a picture is written, since QImage::save() does not create
    // them.
    QDir().mkpath(project.context().pagesFolder());
    QDir().mkpath(project.context().imagesFolder());
    project.updateReferences(false);
}

EveryKindSite::~EveryKindSite()
{
    // Undoes the setDataRoot() of useInstallation(). As the root is process-wide, destroying one
    // site also takes it from another that is still alive, so sites should not overlap in time.
    InstallationData::setDataRoot(QString());
}

// Draws a 320 by 240 picture with a centred ellipse: 60 + 200 + 60 across and 40 + 160 + 40 down.
// The suffix of the name chooses the file format. The name is returned so that a caller can use it
// directly as an image reference.
QString EveryKindSite::writePicture(const QString &name, const QColor &colour, const QColor &spot)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(spot);
    painter.drawEllipse(60, 40, 200, 160);
    // Ends the painting before the image is saved, so that the painter no longer holds it.
    painter.end();
    image.save(project.context().imagesFolder() + name);
    return name;
}

// Pages are saved one by one, and the first failure ends the work with the later pages not
// created. The page ids are fixed, so call it once per site and before addCrowdedPage(), which
// relies on its template and pictures.
bool EveryKindSite::makePages(QString *error)
{
    // addCrowdedPage() repeats both file names as literals, so a change here has to be made there
    // too. The first one contains a space, which a URL must encode.
    const QString photo = writePicture(QStringLiteral("harbour photo.jpg"), QColor(40, 120, 200), Qt::white);
    const QString photoOver = writePicture(QStringLiteral("harbour_night.jpg"), QColor(220, 120, 40), Qt::black);

    // The project takes ownership; the pointer returned is only borrowed, for filling the page.
    const auto addPage = [this](const QString &id) {
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
        page->multilanguageSupport().setEnabled(true);
        return page;
    };
    const auto save = [error](WebPageData *page) {
        page->setModified();
        return page->save(error);
    };

    // The footer: one line of text under every page of the template.
    WebPageData *footer = addPage(QString::fromLatin1(footerPage));
    {
        auto text = textBox(QRect(10, 5, 600, 30), QStringLiteral("<tmsrl_text_02><s=11>Harbour bakery, 2 quay street"),
                            QStringLiteral("<tmsrl_text_02><s=11>Boulangerie du port, 2 rue du quai"));
        // The id is read before the move, because text is null afterwards. The components below
        // follow the same order.
        footerTextId = text->unid();
        footer->addComponent(std::move(text));
    }
    if (!save(footer))
        return false;

    // The template: a gradient banner with a shadow and the site's menu.
    WebPageData *main = addPage(QString::fromLatin1(templatePage));
    // Only the template names the footer. The other pages name the template and get the footer
    // through it.
    main->pageProperties().setPageFooter(QString::fromLatin1(footerPage));
    {
        auto banner = std::make_unique<TmsrlDataColorZone>();
        banner->geometry().pos = QPoint(10, 10);
        banner->geometry().size = QSize(780, 60);
        banner->background().gradient().col1.setColor(QColor(30, 60, 120));
        banner->background().gradient().col2.setColor(QColor(120, 170, 230));
        banner->background().gradient().has_gradient = true;
        banner->background().setCornerSize(12);
        banner->background().setBorderSize(2);
        banner->background().borderColor().setColor(QColor(20, 30, 60));
        banner->background().setShadow(true);
        bannerId = banner->unid();
        main->addComponent(std::move(banner));

        auto menu = std::make_unique<TmsrlDataDynMenu>();
        menu->geometry().pos = QPoint(20, 80);
        menu->geometry().size = QSize(480, 30);
        // The tree is the working copy of the menu, while each language holds its own stored
        // entries. The code below fills the tree once, stores it in both languages, replaces the
        // French labels, and then lays out each language in turn.
        DynMenuTree &tree = menu->menuData();
        tree.addNode(menuEntry(QStringLiteral("Home"), pageLink(QString::fromLatin1(homePage))));
        // Gives a menu three levels deep, Bakery, Breads, Rye, in which the two upper entries have
        // no page of their own.
        tree.addNode(menuEntry(QStringLiteral("Bakery"), HyperLink(),
                               {menuEntry(QStringLiteral("News"), pageLink(QString::fromLatin1(newsPage))),
                                menuEntry(QStringLiteral("Breads"), HyperLink(),
                                          {menuEntry(QStringLiteral("Rye"), pageLink(QString::fromLatin1(homePage)))})}));
        tree.addNode(menuEntry(QStringLiteral("Members"), pageLink(QString::fromLatin1(membersPage))));
        // Matched by index with the stored entries, so the order must be the tree's, each parent
        // before its children: Home, Bakery, News, Breads, Rye, Members. Rye has index 4 and
        // becomes Seigle. An entry added to the tree needs its French label at the same place, or
        // the later labels shift.
        const QStringList french{QStringLiteral("Accueil"), QStringLiteral("Boulangerie"), QStringLiteral("Nouvelles"),
                                 QStringLiteral("Pains"), QStringLiteral("Seigle"), QStringLiteral("Membres")};
        for (const QString &code : siteLanguages) {
            TmsrlLanguageDataDynMenu *entries = menu->languageData(code);
            // Stores the English labels in both languages; the French ones are overwritten just
            // below.
            tree.storeItems(entries);
            if (code == QLatin1String("fr")) {
                for (int i = 0; i < entries->items().size() && i < french.size(); ++i)
                    entries->items()[i].setLabel(french.at(i));
            }
        }
        // Laid out in every language as the canvas lays a menu out when it
        // shows or edits it.
        DynMenuGraphics &graphics = menu->menuGraphics();
        // Done once, before the first layout, and shared by both languages.
        graphics.measureRowHeights();
        for (const QString &code : siteLanguages) {
            TmsrlLanguageDataDynMenu *entries = menu->languageData(code);
            // The tree holds one language at a time, so the labels are loaded before the layout is
            // computed and the result is stored before the next language replaces them. Widths
            // depend on the text, which is why one layout cannot serve both.
            tree.loadItems(entries);
            tree.computeLayout(graphics, menu->geometry().size.width(), menu->geometry().size.height(), entries);
            tree.storeItems(entries);
        }
        menuId = menu->unid();
        main->addComponent(std::move(menu));
    }
    if (!save(main))
        return false;

    WebPageData *home = addPage(QString::fromLatin1(homePage));
    home->pageProperties().setTemplateName(QString::fromLatin1(templatePage));
    {
        // A photograph with a rounded border, a shadow and a night roll-over.
        auto image = std::make_unique<TmsrlDataImage>();
        image->geometry().pos = QPoint(20, 130);
        image->geometry().size = QSize(200, 150);
        image->roll_over.setImage(photo);
        // setImage() sets the picture shown at rest; img_over is the one for the pointer.
        image->roll_over.img_over = ImageReference(photoOver);
        image->background().setBorderSize(4);
        image->background().borderColor().setColor(Qt::white);
        image->background().setCornerSize(16);
        image->type_effect = TmsrlDataImage::ShadowEffect;
        image->link = pageLink(QString::fromLatin1(newsPage));
        image->languageData(QStringLiteral("en"))->toolip = QStringLiteral("Our harbour");
        image->languageData(QStringLiteral("fr"))->toolip = QStringLiteral("Notre port");
        imageId = image->unid();
        home->addComponent(std::move(image));

        // The same photograph mirrored under itself.
        auto reflected = std::make_unique<TmsrlDataImage>();
        reflected->geometry().pos = QPoint(250, 130);
        reflected->geometry().size = QSize(160, 100);
        reflected->roll_over.setImage(photo);
        reflected->type_effect = TmsrlDataImage::ReflectionEffect;
        reflectedImageId = reflected->unid();
        home->addComponent(std::move(reflected));

        auto button = std::make_unique<TmsrlDataButton>();
        button->geometry().pos = QPoint(440, 130);
        button->geometry().size = QSize(140, 40);
        button->style().setShape(ButtonProperties::Rounded);
        button->style().setHasShadow(true);
        button->style().setEnabledOver(true);
        button->style().link() = pageLink(QString::fromLatin1(newsPage));
        button->languageData(QStringLiteral("en"), true)->setLabel(QStringLiteral("Latest news"));
        button->languageData(QStringLiteral("en"), true)->setTooltip(QStringLiteral("What is new"));
        button->languageData(QStringLiteral("fr"), true)->setLabel(QStringLiteral("Nouveautés"));
        buttonId = button->unid();
        home->addComponent(std::move(button));

        auto zone = std::make_unique<TmsrlDataColorZone>();
        zone->geometry().pos = QPoint(600, 130);
        zone->geometry().size = QSize(180, 100);
        zone->background().setColor(QColor(250, 220, 120));
        zone->background().setBorderSize(3);
        zone->background().borderColor().setColor(QColor(160, 90, 20));
        zone->background().setCornerSize(20);
        zone->background().setBorderBlur(4);
        zone->background().setShadow(true);
        zone->background().setOpacity(90);
        zoneId = zone->unid();
        home->addComponent(std::move(zone));

        auto text = textBox(QRect(20, 310, 380, 120),
                            QStringLiteral("<tmsrl_text_02><s=16 b=1>Welcome to the Caf\u00e9 Lumi\u00e8re&#10;"
                                           "<s=12 b=0>Fresh bread every morning, by the sea."),
                            QStringLiteral("<tmsrl_text_02><s=16 b=1>Bienvenue au caf\u00e9 de l'\u00e9t\u00e9&#10;"
                                           "<s=12 b=0>Du pain frais chaque matin, au bord de la mer."));
        text->setBlogEnabled(true);
        // Replaces the id that textBox() gave with a constant, so that callers know the blog's id
        // beforehand.
        text->setBlogId(QString::fromLatin1(blogId));
        text->background().setColor(QColor(255, 255, 255));
        text->background().setBorderSize(1);
        text->background().borderColor().setColor(QColor(180, 180, 180));
        textId = text->unid();
        home->addComponent(std::move(text));

        auto search = std::make_unique<TmsrlDataSearchEngine>();
        // Sits in the row of the template's menu, which starts at x 20 and is 480 wide: the menu
        // ends at 500 and the box starts at 520.
        search->geometry().pos = QPoint(520, 80);
        search->geometry().size = QSize(260, 26);
        search->languageData(QStringLiteral("en"))->setLabel(QStringLiteral("Search"));
        search->languageData(QStringLiteral("fr"))->setLabel(QStringLiteral("Chercher"));
        searchId = search->unid();
        home->addComponent(std::move(search));

        auto form = std::make_unique<TmsrlDataForm>();
        form->geometry().pos = QPoint(430, 260);
        form->setSize(QSize(350, 200));
        // Each pair is a field's type and whether it must be filled in. The order is also that of
        // the labels and values below.
        const QList<std::pair<int, bool>> fields{{FormFieldProperties::EditText, true},
                                                 {FormFieldProperties::TextArea, false}};
        for (const auto &[type, mandatory] : fields) {
            FormFieldProperties record;
            record.type = type;
            record.isMandatory = mandatory;
            record.height = type == FormFieldProperties::TextArea ? 60 : 25;
            form->formItems.append(record);
        }
        // Must equal the number of records in formItems. The label, default and value lists of
        // each language also hold one entry per field, two here, so a new field means extending
        // all of them.
        form->nbFormFields = int(fields.size());
        form->languageData(QStringLiteral("en"))->setLabels({QStringLiteral("Name"), QStringLiteral("Message")});
        form->languageData(QStringLiteral("en"))->setDefaultValues({QString(), QString()});
        form->languageData(QStringLiteral("en"))->setValues({QString(), QString()});
        form->languageData(QStringLiteral("fr"))->setLabels({QStringLiteral("Nom"), QStringLiteral("Message")});
        form->languageData(QStringLiteral("fr"))->setDefaultValues({QString(), QString()});
        form->languageData(QStringLiteral("fr"))->setValues({QString(), QString()});
        // The field colours a form gets when the editor creates it.
        form->fieldBgColor = TmsrlColor(QColor(255, 255, 255, 125));
        // The fourth number is the alpha: 125 of 255 is roughly half transparent.
        form->fieldBorderColor = TmsrlColor(QColor(0, 0, 0, 125));
        form->background().setColor(QColor(240, 244, 250));
        form->background().setBorderSize(1);
        form->background().borderColor().setColor(QColor(120, 130, 160));
        form->background().setCornerSize(6);
        form->formEmail = QStringLiteral("owner@example.com");
        // Takes no arguments and can only work from what the form holds, so it stays after the
        // fields, texts and address are set.
        form->refreshPostScript();
        formId = form->unid();
        home->addComponent(std::move(form));
    }
    if (!save(home))
        return false;

    WebPageData *news = addPage(QString::fromLatin1(newsPage));
    news->pageProperties().setTemplateName(QString::fromLatin1(templatePage));
    news->addComponent(textBox(QRect(20, 130, 500, 100),
                               QStringLiteral("<tmsrl_text_02><s=14>Cr\u00e8me br\u00fbl\u00e9e on Sundays at the harbour."),
                               QStringLiteral("<tmsrl_text_02><s=14>Cr\u00e8me br\u00fbl\u00e9e le dimanche au port.")));
    if (!save(news))
        return false;

    WebPageData *members = addPage(QString::fromLatin1(membersPage));
    members->pageProperties().setTemplateName(QString::fromLatin1(templatePage));
    // The page carries only the flag; the password belongs to the project and is set once the
    // pages are saved.
    members->setProtected(true);
    members->addComponent(textBox(QRect(20, 130, 500, 60), QStringLiteral("<tmsrl_text_02><s=14>Members only: bakers' recipes"),
                                  QStringLiteral("<tmsrl_text_02><s=14>R\u00e9serv\u00e9 aux membres")));
    if (!save(members))
        return false;

    project.generalSettings().setAccessPassword(QString::fromLatin1(password));
    project.context().setHomePage(QString::fromLatin1(homePage));
    // Runs once the last page is saved and the home page is known, so it sees the complete site.
    project.updateReferences(false);
    return true;
}

// Puts count components on one page, cycling through image, button, colour zone and text. It needs
// makePages() to have run, for the template and the two pictures. A count of 0 still adds and
// saves the page, without components.
bool EveryKindSite::addCrowdedPage(const QString &id, int count, QString *error)
{
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
    page->multilanguageSupport().setEnabled(true);
    page->pageProperties().setTemplateName(QString::fromLatin1(templatePage));
    const QString photo = QStringLiteral("harbour photo.jpg");
    const QString photoOver = QStringLiteral("harbour_night.jpg");
    for (int i = 0; i < count; ++i) {
        // Five to a row, with 10 left between neighbours as the steps are 160 and 70 for a size of
        // 150 by 60. Component 7 is in column 2 of row 1, at 330, 200. The first row starts at
        // 130, below the template's menu, which ends at 110.
        const QPoint at(10 + (i % 5) * 160, 130 + (i / 5) * 70);
        const QSize size(150, 60);
        std::unique_ptr<TmsrlDataGeneric> component;
        // With four kinds and five columns, each row starts one kind further on: component 5 opens
        // the second row with a button.
        switch (i % 4) {
        case 0: {
            auto image = std::make_unique<TmsrlDataImage>();
            image->roll_over.setImage(photo);
            image->roll_over.img_over = ImageReference(photoOver);
            image->background().setCornerSize(8);
            image->type_effect = TmsrlDataImage::ShadowEffect;
            component = std::move(image);
            break;
        }
        case 1: {
            auto button = std::make_unique<TmsrlDataButton>();
            button->style().setEnabledOver(true);
            button->style().link() = pageLink(QString::fromLatin1(homePage));
            button->languageData(QStringLiteral("en"), true)->setLabel(QStringLiteral("Button %1").arg(i));
            component = std::move(button);
            break;
        }
        case 2: {
            auto zone = std::make_unique<TmsrlDataColorZone>();
            zone->background().gradient().col1.setColor(QColor::fromHsv(i % 360, 160, 220));
            zone->background().gradient().col2.setColor(Qt::white);
            zone->background().gradient().has_gradient = true;
            zone->background().setBorderSize(2);
            zone->background().setShadow(true);
            component = std::move(zone);
            break;
        }
        default:
            component = textBox(QRect(at, size), QStringLiteral("<tmsrl_text_02><s=12>Text number %1").arg(i),
                                QStringLiteral("<tmsrl_text_02><s=12>Texte num\u00e9ro %1").arg(i));
            break;
        }
        // Placed here for all four kinds, so the cases need not set a position. For a text this
        // repeats what textBox() has already set.
        component->geometry().pos = at;
        component->geometry().size = size;
        page->addComponent(std::move(component));
    }
    page->setModified();
    return page->save(error);
}

// Generates the site into output() and then completes its private settings file. On failure it
// returns false with a message in error; generated is assigned only once the build itself has
// succeeded. buildLog is filled in both cases.
bool EveryKindSite::build(const RuntimeSite::PrivateSettings &settings, QStringList *generated, QString *error)
{
    WebSiteSynchronizationStatus state;
    // The status is local, so nothing is carried over from an earlier build() call.
    state.setProjectModificationId(project.modificationId());
    QDir().mkpath(output());
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output();
    // As a publication builds it: a preview build points its pictures into
    // the editor's preview folder, which a web server does not serve.
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    QStringList console;
    // Connected before the build starts, to catch the messages of both steps. A direct connection
    // runs the lambda inside the emit, so no event loop is needed for the lines to arrive.
    QObject::connect(&generation, &ProjectGeneration::consoleInformations, &generation,
                     [&console](const QString &text) { console.append(text); }, Qt::DirectConnection);
    generation.buildModifiedElements();
    const bool built = generation.buildSite();
    // Copied before the result is tested, so a failed build leaves its log as well.
    buildLog = console;
    if (!built) {
        *error = QStringLiteral("the build failed: ") + console.join(QLatin1Char('\n'));
        return false;
    }
    *generated = generation.generatedFiles();
    buildLog = console;

    // What the publication does to the private settings file it sends.
    QFile privateFile(output() + project.webLibraries()->privateFolderName() + QStringLiteral("/connexion.inc.php"));
    if (!privateFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no private settings file in ") + generated->join(QLatin1Char(' '));
        return false;
    }
    // A copy, since settings is const and the identifier comes from the generated file itself.
    // identifier() reads that file through a QFile of its own, so it has to be called before the
    // file is truncated below.
    RuntimeSite::PrivateSettings filled = settings;
    filled.identifier = identifier();
    const QByteArray text = RuntimeSite::fillPrivateSettings(privateFile.readAll(), filled);
    privateFile.close();
    // The same file is opened again for writing; Truncate makes sure that no tail of the old text
    // remains when the new one is shorter. A partial write is reported as an error.
    if (!privateFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || privateFile.write(text) != text.size()) {
        *error = QStringLiteral("cannot write the private settings");
        return false;
    }
    return true;
}

// Reads the identifier from the generated settings file, so it needs a build's output. Returns an
// empty string when the file cannot be opened or has no such line.
QString EveryKindSite::identifier() const
{
    QFile file(output() + project.webLibraries()->privateFolderName() + QStringLiteral("/connexion.inc.php"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The dollar is escaped because it would otherwise mean the end of the text. The group stops
    // at the next quote: from $reserved_sql_special_identifier="ab12" it captures ab12.
    const QRegularExpression marker(QStringLiteral("\\$reserved_sql_special_identifier=\"([^\"]*)\""));
    return marker.match(QString::fromUtf8(file.readAll())).captured(1);
}
