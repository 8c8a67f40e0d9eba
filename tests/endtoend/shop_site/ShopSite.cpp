/*
 * Sets up a small shop project in English and French and generates it as a PHP site. The
 * constructor opens the project, makeSite() fills it with seller settings, pictures and pages, and
 * build() generates the output and then rewrites its private settings file, so they are called in
 * that order. While the pages are made, the ids, folders and stamps of their components are kept
 * in members, because the components themselves are moved into the pages. makeSite() and build()
 * report failure by returning false with a message in the error argument.
 */
#include "ShopSite.h"

#include "app/start/InterfaceLanguage.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/LanguageDependantDataProject.h"
#include "model/language/ProjectLanguages.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/libraries/WebLibraries.h"
#include "project/market/MarketSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// These codes are handed to the project as its languages. The helpers below spell out "en" and
// "fr" themselves, so a language added here gets no texts until they are extended too.
const QStringList siteLanguages{QStringLiteral("en"), QStringLiteral("fr")};

// Plain values from which shopOf() makes one language-neutral item and two sets of texts. An empty
// picture means no image is set, and an empty valuesEn means the product has no option.
struct Product
{
    QString en, fr;
    double price = 0;
    double weight = 0;
    bool unavailable = false;
    QString code;
    QString picture;
    // One option: its title in both languages and its values.
    QString optionEn, optionFr;
    // Parallel lists: the same position is the same choice in both languages. The count given to
    // the item comes from valuesEn, so valuesFr must have the same length.
    QStringList valuesEn, valuesFr;
    // Prices for particular choices, as "choice=price". In "1/-1/-1=15" the leading 1 is the
    // position of the option value counted from zero, so with Small and Large it is Large that
    // costs 15.
    QStringList customPrices;
    QString description;
};

// Picks the title and option texts by language, while the code and the description are the same in
// both.
MarketPlaceItemTexts textsOf(const Product &p, bool french)
{
    MarketPlaceItemTexts texts;
    texts.title = french ? p.fr : p.en;
    texts.sub_title = p.code;
    texts.description = p.description;
    // The English list decides for both languages, in step with the option count that shopOf()
    // takes from it.
    if (!p.valuesEn.isEmpty()) {
        texts.options_0_title = french ? p.optionFr : p.optionEn;
        texts.options_0 = french ? p.valuesFr : p.valuesEn;
    }
    return texts;
}

// A shop of these products, texts in both languages, with a fresh stamp.
// Once on its page, the pictures are prepared as the product list does it.
std::unique_ptr<TmsrlDataMarketPlace> shopOf(const QList<Product> &products, const QRect &box)
{
    auto shop = std::make_unique<TmsrlDataMarketPlace>();
    shop->geometry().pos = box.topLeft();
    shop->setSize(box.size());
    // The items and the two text lists grow together, so position n in all three is the same
    // product. An append left out of one of them would give later products the wrong texts.
    for (const Product &p : products) {
        TmsrlDataMarketPlaceItem item;
        item.price = p.price;
        item.weight = p.weight;
        item.item_unavailable = p.unavailable;
        item.code_product = p.code;
        // One file serves as both the normal and the big picture. The name is a bare file name, as
        // writePicture() returns it.
        if (!p.picture.isEmpty()) {
            item.img.setRef(p.picture);
            item.img_big.setRef(p.picture);
        }
        item.nb_option_0_vals = int(p.valuesEn.size());
        item.option_custom_prices = p.customPrices;
        shop->market_items.items.append(item);
        shop->languageData(QStringLiteral("en"))->items.append(textsOf(p, false));
        shop->languageData(QStringLiteral("fr"))->items.append(textsOf(p, true));
    }
    // Renewed once the items and texts are in. makeSite() reads the stamp back later, after the
    // shop is on its page.
    shop->renewCriticalIdModif();
    return shop;
}

HyperLink cartLink()
{
    HyperLink link;
    link.setType(HyperLink::MarketCartLink);
    return link;
}

// The labels are stored as given, including the % that the callers put where the number of items
// belongs.
std::unique_ptr<TmsrlDataButton> cartButton(const QPoint &at, const QString &english, const QString &french)
{
    auto button = std::make_unique<TmsrlDataButton>();
    button->geometry().pos = at;
    button->geometry().size = QSize(180, 36);
    button->style().link() = cartLink();
    button->languageData(QStringLiteral("en"), true)->setLabel(english);
    button->languageData(QStringLiteral("fr"), true)->setLabel(french);
    return button;
}

// A page's own title in each language, as the page properties dialog keeps it.
void titlePage(WebPageData *page, const QString &english, const QString &french)
{
    for (const auto &[code, title] : {std::pair{QStringLiteral("en"), english}, std::pair{QStringLiteral("fr"), french}}) {
        // The language data comes back as a more general type, so it is cast to the page kind. If
        // the cast fails, the title is skipped without a message.
        if (auto *texts = dynamic_cast<LanguageDependantDataPage *>(page->languageData(code, true)))
            texts->setWebTitle(title);
    }
}

} // namespace

// Prepares process-wide state (data root, supported languages, catalogues) as well as the project,
// so two of these objects alive at once would share it. Afterwards the project is open and has its
// languages and folders, but the pages come from makeSite().
ShopSite::ShopSite()
{
    installSiteBuild();
    QString root = RuntimeSite::installationFolder();
    // Goes from the resource folder up to the root that contains it by cutting 33 characters, the
    // length of this suffix: "/x/resources_project/file_resources/" becomes "/x/". The ending is
    // not compared, so the folder has to end exactly like this, closing slash included.
    root.chop(int(qstrlen("resources_project/file_resources/")));
    InstallationData::setDataRoot(root);
    // This is the language of the interface, separate from the two site languages set on the
    // project below.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    project.open(folder(), true);
    project.generalSettings().hasWebRenderingFlash = false;
    project.generalSettings().compressXmlDatas = false;
    project.languages().setLanguages(siteLanguages);
    project.languages().setMultilanguage(true);
    project.webLibraries()->updateFileList();
    project.webLibraries()->resolveVersions(nullptr);
    QDir().mkpath(project.context().pagesFolder());
    // writePicture() saves straight into this folder, and QImage does not create missing folders.
    QDir().mkpath(project.context().imagesFolder());
    project.updateReferences(false);
}

ShopSite::~ShopSite()
{
    // The data root is process-wide, so it is cleared here rather than left pointing at this
    // site's installation after the object is gone.
    InstallationData::setDataRoot(QString());
}

// Fills the image with the colour and draws a white ellipse in the middle. QImage picks the format
// from the extension, so "poster.png" is written as PNG and "rye.jpg" as JPEG. The bare name is
// returned, ready for Product::picture.
QString ShopSite::writePicture(const QString &name, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A quarter of the size is taken off at each side: for 320 x 240 the inset is 80 and 60, which
    // leaves an ellipse of 160 x 120.
    painter.drawEllipse(QRect(QPoint(0, 0), size).adjusted(size.width() / 4, size.height() / 4, -size.width() / 4,
                                                           -size.height() / 4));
    // Painting has to be finished before the image is saved.
    painter.end();
    image.save(project.context().imagesFolder() + name);
    return name;
}

// Works in sequence: settings, site titles, pictures, then the pages, saved one by one. It stops
// at the first failure, so pages saved before that stay on disk and the members for later pages
// stay unset.
bool ShopSite::makeSite(QString *error)
{
    // The seller's settings, as the shop options dialog stores them.
    MarketSettings *settings = MarketSettings::instance(&project);
    if (!settings) {
        *error = QStringLiteral("no shop settings");
        return false;
    }
    settings->setCurrencyCode(QStringLiteral("EUR"));
    settings->listTypePayment = {QStringLiteral("check"), QStringLiteral("wire"), QStringLiteral("paypal"),
                                 QStringLiteral("custom")};
    settings->sellerAddress = QStringLiteral("Harbour Shop & Co\n1 Quay street");
    settings->bankAccountInformations = QStringLiteral("IBAN: FR76 1234");
    settings->emailPaypalAccount = QStringLiteral("pay@example.com");
    settings->useNativePaypalCart = true;
    settings->emailMarketNotification = QStringLiteral("shop@example.com");
    settings->sendCopyEmailToBuyer = true;
    // HTML with PHP inside: the price and currency are printed when the page runs, from variables
    // that must exist at that point.
    settings->bankScript = QStringLiteral("<div id=\"bank\">pay <?php echo $pv_market_total_price . ' ' . $pv_market_currency; ?></div>");
    settings->setPreferredCountries({QStringLiteral("BE"), QStringLiteral("DE"), QStringLiteral("FR"), QStringLiteral("US")});
    settings->setPriorityCountries({QStringLiteral("FR")});
    settings->defaultSelectedCountry = QStringLiteral("FR");
    settings->shippingMode = 1;
    settings->useProgressiveShipping = true;
    settings->shippingPrice = {QStringLiteral("0=5"), QStringLiteral("50=2.5")};
    settings->useExtraShipping = true;
    // Like the entries of shippingPrice, but with a country code in front: US, then 0, then 10.
    settings->shippingExtraCountries = {QStringLiteral("US=0=10")};
    settings->globalTvaType = 2;
    settings->tva = {QStringLiteral("FR=20"), QStringLiteral("BE=21")};
    settings->listFormFields = {QStringLiteral("address"), QStringLiteral("email"), QStringLiteral("phone")};
    // The phone is offered above but not required, while the first and last names are required
    // without being in that list.
    settings->listMandatoryFormFields = {QStringLiteral("firstname"), QStringLiteral("lastname"),
                                         QStringLiteral("address"), QStringLiteral("email")};
    if (!MarketSettings::save(&project)) {
        *error = QStringLiteral("cannot write ") + settings->path();
        return false;
    }

    // The site's title in each language, as the site properties dialog keeps
    // it, beside the one typed before the site had languages.
    for (const auto &[code, title] : {std::pair{QString(), QString::fromLatin1(siteTitleEn)},
                                      std::pair{QStringLiteral("en"), QString::fromLatin1(siteTitleEn)},
                                      std::pair{QStringLiteral("fr"), QString::fromLatin1(siteTitleFr)}}) {
        if (auto *texts = dynamic_cast<LanguageDependantDataProject *>(project.generalSettings().languageData(code, true)))
            texts->setTitle(title);
    }

    // The space belongs to the file name, so web addresses that lead to this picture need it
    // encoded.
    const QString mug = writePicture(QStringLiteral("blue mug.jpg"), QColor(40, 110, 200), QSize(320, 240));
    const QString poster = writePicture(QStringLiteral("poster.png"), QColor(200, 80, 60), QSize(200, 300));
    const QString loaf = writePicture(QStringLiteral("rye.jpg"), QColor(150, 100, 50), QSize(300, 300));

    // The project takes ownership of the page and returns a plain pointer to go on filling it.
    // Support for several languages is switched on here, which is why the last page, meant to have
    // one language, does not use this helper.
    const auto addPage = [this](const QString &id) {
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
        page->multilanguageSupport().setEnabled(true);
        return page;
    };
    // Marks the page as modified right before saving and passes on the caller's error pointer.
    const auto save = [error](WebPageData *page) {
        page->setModified();
        return page->save(error);
    };

    WebPageData *shopPageData = addPage(QString::fromLatin1(shopPage));
    titlePage(shopPageData, QStringLiteral("Mugs and posters"), QStringLiteral("Tasses et affiches"));
    {
        auto heading = std::make_unique<TmsrlDataText>();
        heading->geometry().pos = QPoint(300, 6);
        heading->setSize(QSize(320, 40));
        heading->languageData(QStringLiteral("en"), true)->setText(QStringLiteral("<tmsrl_text_02><s=22>From the harbour"));
        heading->languageData(QStringLiteral("fr"), true)->setText(QStringLiteral("<tmsrl_text_02><s=22>Du port"));
        // Read before the move below, which leaves heading null.
        headingId = heading->unid();
        shopPageData->addComponent(std::move(heading));

        Product mugProduct;
        mugProduct.en = QStringLiteral("Blue mug");
        mugProduct.fr = QStringLiteral("Tasse bleue");
        mugProduct.price = 12.5;
        mugProduct.weight = 0.4;
        mugProduct.code = QStringLiteral("MUG-1");
        mugProduct.picture = mug;
        mugProduct.optionEn = QStringLiteral("Size");
        mugProduct.optionFr = QStringLiteral("Taille");
        mugProduct.valuesEn = {QStringLiteral("Small"), QStringLiteral("Large")};
        mugProduct.valuesFr = {QStringLiteral("Petite"), QStringLiteral("Grande")};
        // The large mug costs more.
        mugProduct.customPrices = {QStringLiteral("1/-1/-1=15")};
        mugProduct.description = QStringLiteral("A mug for tea");
        // The product with no picture, option or description, and the one marked unavailable.
        Product teapot;
        teapot.en = QStringLiteral("Old teapot");
        teapot.fr = QStringLiteral("Vieille th\u00e9i\u00e8re");
        teapot.price = 30;
        teapot.unavailable = true;
        teapot.code = QStringLiteral("POT-7");
        Product posterProduct;
        posterProduct.en = QStringLiteral("Harbour poster");
        posterProduct.fr = QStringLiteral("Affiche du port");
        posterProduct.price = 7.25;
        posterProduct.code = QStringLiteral("POS-2");
        posterProduct.picture = poster;
        posterProduct.description = QStringLiteral("Paper & ink");
        auto shop = shopOf({mugProduct, teapot, posterProduct}, QRect(20, 60, 600, 330));
        // The plain pointer is taken before the move empties shop. The steps after it need the
        // shop on its page: attach the page, prepare the pictures, refresh the definition, and
        // then read the id, folder and stamp.
        TmsrlDataMarketPlace *placed = shop.get();
        shopPageData->addComponent(std::move(shop));
        placed->setPage(shopPageData);
        placed->market_items.prepareImages(*placed, project.context().imagesFolder());
        placed->refreshDefinition();
        mugShop = QStringLiteral("pv-id-") + placed->unid();
        mugFolder = placed->outputFolder();
        // Drops the last character, so the member holds the folder without its closing separator.
        mugFolder.chop(1);
        // Read after the preparation steps and before the page is saved, so that the member
        // matches the shop as stored.
        mugStamp = placed->criticalIdModif();

        auto button = cartButton(QPoint(640, 60), QStringLiteral("Cart (%)"), QStringLiteral("Panier (%)"));
        shopButton = QStringLiteral("button-") + button->unid();
        shopPageData->addComponent(std::move(button));

        auto search = std::make_unique<TmsrlDataSearchEngine>();
        search->geometry().pos = QPoint(20, 10);
        search->geometry().size = QSize(260, 26);
        search->languageData(QStringLiteral("en"))->setLabel(QStringLiteral("Search"));
        search->languageData(QStringLiteral("fr"))->setLabel(QStringLiteral("Chercher"));
        searchId = search->unid();
        shopPageData->addComponent(std::move(search));
    }
    if (!save(shopPageData))
        return false;

    // A second shop in the same project, with its own button, folder and stamp. Its steps follow
    // those of the first page.
    WebPageData *breadPageData = addPage(QString::fromLatin1(breadPage));
    titlePage(breadPageData, QStringLiteral("Bread"), QStringLiteral("Pain"));
    {
        Product rye;
        rye.en = QStringLiteral("Rye loaf");
        rye.fr = QStringLiteral("Pain de seigle");
        rye.price = 4.2;
        rye.weight = 0.8;
        rye.code = QStringLiteral("RYE");
        rye.picture = loaf;
        rye.optionEn = QStringLiteral("Slicing");
        rye.optionFr = QStringLiteral("Tranches");
        rye.valuesEn = {QStringLiteral("Whole"), QStringLiteral("Sliced")};
        rye.valuesFr = {QStringLiteral("Entier"), QStringLiteral("Tranch\u00e9")};
        // Position 1 is Sliced, so a sliced loaf costs 4.5 instead of 4.2.
        rye.customPrices = {QStringLiteral("1/-1/-1=4.5")};
        Product sourdough;
        sourdough.en = QStringLiteral("Sourdough");
        sourdough.fr = QStringLiteral("Pain au levain");
        sourdough.price = 5;
        sourdough.code = QStringLiteral("SOUR");
        auto shop = shopOf({rye, sourdough}, QRect(20, 60, 420, 260));
        TmsrlDataMarketPlace *placed = shop.get();
        breadPageData->addComponent(std::move(shop));
        placed->setPage(breadPageData);
        placed->market_items.prepareImages(*placed, project.context().imagesFolder());
        placed->refreshDefinition();
        breadShop = QStringLiteral("pv-id-") + placed->unid();
        breadFolder = placed->outputFolder();
        breadFolder.chop(1);
        breadStamp = placed->criticalIdModif();

        auto button = cartButton(QPoint(460, 60), QStringLiteral("Cart: % items"), QStringLiteral("Panier : % articles"));
        breadButton = QStringLiteral("button-") + button->unid();
        breadPageData->addComponent(std::move(button));
    }
    if (!save(breadPageData))
        return false;

    // A page for volume: bigShopProducts generated items with no pictures, which is why
    // prepareImages() is not called here. It is given no title of its own either.
    WebPageData *bigPageData = addPage(QString::fromLatin1(bigPage));
    {
        QList<Product> products;
        for (int i = 0; i < bigShopProducts; ++i) {
            Product p;
            p.en = QStringLiteral("Product %1").arg(i);
            p.fr = QStringLiteral("Produit %1").arg(i);
            // Prices repeat every 50 products: product 0 costs 1.5, product 49 costs 50.5 and
            // product 50 costs 1.5 again.
            p.price = 1.5 + i % 50;
            p.weight = 0.5;
            p.code = QStringLiteral("C%1").arg(i);
            p.description = QStringLiteral("Item %1").arg(i);
            products.append(p);
        }
        auto shop = shopOf(products, QRect(0, 0, 960, 700));
        TmsrlDataMarketPlace *placed = shop.get();
        bigPageData->addComponent(std::move(shop));
        placed->setPage(bigPageData);
        placed->refreshDefinition();
        bigShop = QStringLiteral("pv-id-") + placed->unid();
        bigFolder = placed->outputFolder();
        bigFolder.chop(1);
        bigStamp = placed->criticalIdModif();
    }
    if (!save(bigPageData))
        return false;

    // A page left with one language: its text and its search box are the
    // same in both files, and it has no title of its own.
    WebPageData *aboutPageData = project.addPage(std::make_unique<WebPageData>(&project, QString::fromLatin1(aboutPage)));
    {
        auto text = std::make_unique<TmsrlDataText>();
        text->geometry().pos = QPoint(20, 60);
        text->setSize(QSize(400, 40));
        // The text is stored under an empty language code, since this page has no separate
        // languages.
        text->languageData(QString(), true)->setText(QStringLiteral("<tmsrl_text_02><s=14>Harbour Shop, 1 Quay street"));
        aboutPageData->addComponent(std::move(text));
        auto search = std::make_unique<TmsrlDataSearchEngine>();
        search->geometry().pos = QPoint(20, 10);
        search->geometry().size = QSize(260, 26);
        search->languageData(QString())->setLabel(QStringLiteral("Find"));
        aboutSearchId = search->unid();
        aboutPageData->addComponent(std::move(search));
    }
    if (!save(aboutPageData))
        return false;

    project.context().setHomePage(QString::fromLatin1(shopPage));
    // Repeated from the constructor because the pages and pictures have been added since.
    project.updateReferences(false);
    return true;
}

// Generates the site into output(), then replaces the generated private settings with the given
// ones. It needs the project as makeSite() leaves it.
bool ShopSite::build(const RuntimeSite::PrivateSettings &settings, QString *error)
{
    // Declared before the generation that gets its address, so it outlives it.
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(project.modificationId());
    QDir().mkpath(output());
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output();
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    QStringList console;
    // The direct connection runs the lambda at once on each signal, so the messages are already
    // collected when buildSite() returns false and they are joined into the error.
    QObject::connect(&generation, &ProjectGeneration::consoleInformations, &generation,
                     [&console](const QString &text) { console.append(text); }, Qt::DirectConnection);
    generation.buildModifiedElements();
    if (!generation.buildSite()) {
        *error = QStringLiteral("the build failed: ") + console.join(QLatin1Char('\n'));
        return false;
    }
    // This file is part of the generated site, so it can be opened only after a successful build.
    QFile privateFile(output() + project.webLibraries()->privateFolderName() + QStringLiteral("/connexion.inc.php"));
    if (!privateFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no private settings file");
        return false;
    }
    // The whole content is in memory before the same file is reopened and truncated. Without
    // truncation, a shorter text would leave the end of the old one behind.
    const QByteArray text = RuntimeSite::fillPrivateSettings(privateFile.readAll(), settings);
    privateFile.close();
    // A write that returns fewer bytes than the text, or -1, counts as a failure.
    if (!privateFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || privateFile.write(text) != text.size()) {
        *error = QStringLiteral("cannot write the private settings");
        return false;
    }
    return true;
}

// Gives the name of the generated file of a page in one language, or an empty string if the
// project has no such page.
QString ShopSite::pageFile(const char *pageId, const QString &language) const
{
    // The lookup is not const, hence the cast. It is valid because project is not itself declared
    // const.
    const WebPageData *page = const_cast<WebProject &>(project).page(QString::fromLatin1(pageId), true);
    return page ? page->htmlFileName(language) : QString();
}
