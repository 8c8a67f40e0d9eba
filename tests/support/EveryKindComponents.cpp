/*
 * Fills a page with sample components chosen by kind name. For each place on the page a component
 * is built apart from it, with contents that vary by its index for many kinds, then given its
 * position and size and handed over to the page. Photo albums differ: they are created empty and
 * get their picture once they are on the page. The list of names and the branches that build them
 * must agree, as an unknown name yields no component. Files named in links are not created here.
 */
#include "EveryKindComponents.h"

#include "components/anchor/TmsrlDataAnchor.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/counter/TmsrlDataCounter.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/map/TmsrlDataGoogleMap.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlDataMarketPlaceItem.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/video/TmsrlDataVideo.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <memory>

namespace EveryKindComponents {

// The order decides which kind an index gets: 0 is an image, 16 a market place, and 17 starts
// again with an image. A page needs at least 17 components to hold the whole list, and a name
// inserted in the middle shifts the indexes of those after it.
QStringList kinds()
{
    return {QStringLiteral("TmsrlDataImage"),       QStringLiteral("TmsrlDataButton"),
            QStringLiteral("TmsrlDataColorZone"),   QStringLiteral("TmsrlDataText"),
            QStringLiteral("TmsrlDataDynMenu"),     QStringLiteral("TmsrlDataSearchEngine"),
            QStringLiteral("TmsrlDataForm"),        QStringLiteral("TmsrlDataFrame"),
            QStringLiteral("TmsrlDataHtml"),        QStringLiteral("TmsrlDataAnchor"),
            QStringLiteral("TmsrlDataCounter"),     QStringLiteral("TmsrlDataGoogleMap"),
            QStringLiteral("TmsrlDataVideo"),       QStringLiteral("TmsrlDataSound"),
            QStringLiteral("TmsrlDataFlash"),       QStringLiteral("TmsrlDataPhotoAlbum"),
            QStringLiteral("TmsrlDataMarketPlace")};
}

namespace {

HyperLink pageLink(const QString &page)
{
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl(page);
    return link;
}

// Sets the type and the name without looking for the file, so a test that needs the file itself
// has to provide it.
HyperLink fileLink(const QString &name)
{
    HyperLink link;
    link.setType(HyperLink::FileLink);
    link.setUrl(name);
    return link;
}

// Builds one component that no page owns yet, or returns null for a name without a branch. The
// index 'n' goes into many of the labels and names to tell components of the same kind apart, and
// texts are filled in for each code in 'languages'.
std::unique_ptr<TmsrlDataGeneric> make(const QString &kind, int n, const QString &photo, const QString &homePage,
                                       const QStringList &languages)
{
    const QString number = QString::number(n);
    if (kind == QLatin1String("TmsrlDataImage")) {
        auto image = std::make_unique<TmsrlDataImage>();
        image->roll_over.setImage(photo);
        image->background().setCornerSize(8);
        image->type_effect = TmsrlDataImage::ShadowEffect;
        image->link = pageLink(homePage);
        for (const QString &code : languages)
            image->languageData(code)->toolip = QStringLiteral("Picture ") + number;
        return image;
    }
    if (kind == QLatin1String("TmsrlDataButton")) {
        auto button = std::make_unique<TmsrlDataButton>();
        button->style().setEnabledOver(true);
        button->style().link() = pageLink(homePage);
        for (const QString &code : languages)
            button->languageData(code, true)->setLabel(QStringLiteral("Button ") + number);
        return button;
    }
    if (kind == QLatin1String("TmsrlDataColorZone")) {
        auto zone = std::make_unique<TmsrlDataColorZone>();
        // The hue must stay within 0 to 359 for QColor, so the index wraps: 19 gives hue 19, and
        // 362 gives hue 2.
        zone->background().gradient().col1.setColor(QColor::fromHsv(n % 360, 160, 220));
        zone->background().gradient().col2.setColor(Qt::white);
        zone->background().gradient().has_gradient = true;
        zone->background().setBorderSize(2);
        zone->background().setShadow(true);
        return zone;
    }
    if (kind == QLatin1String("TmsrlDataText")) {
        auto text = std::make_unique<TmsrlDataText>();
        // The blog id the canvas gives a new text: its own id.
        text->setBlogId(text->unid());
        for (const QString &code : languages)
            text->languageData(code, true)->setText(QStringLiteral("<tmsrl_text_02><s=12>Text number %1 (%2)").arg(n).arg(code));
        return text;
    }
    if (kind == QLatin1String("TmsrlDataDynMenu")) {
        auto menu = std::make_unique<TmsrlDataDynMenu>();
        // This is a reference into the menu, so the nodes added below become part of the component
        // itself.
        DynMenuTree &tree = menu->menuData();
        for (const char *label : {"Home", "News"}) {
            DynMenuNode node;
            node.setItem(DynMenuItem(QString::fromLatin1(label)));
            node.linkData().setLink(pageLink(homePage));
            tree.addNode(node);
        }
        // Stored once both nodes are in the tree, so that each language receives the full menu,
        // here with the same labels.
        for (const QString &code : languages)
            tree.storeItems(menu->languageData(code));
        return menu;
    }
    if (kind == QLatin1String("TmsrlDataSearchEngine")) {
        auto search = std::make_unique<TmsrlDataSearchEngine>();
        for (const QString &code : languages)
            search->languageData(code)->setLabel(QStringLiteral("Search"));
        return search;
    }
    if (kind == QLatin1String("TmsrlDataForm")) {
        auto form = std::make_unique<TmsrlDataForm>();
        FormFieldProperties field;
        field.type = FormFieldProperties::EditText;
        field.height = 25;
        form->formItems.append(field);
        // The count repeats the length of formItems, and the three lists below hold one entry per
        // field. Another field needs a higher count and one more entry in each list.
        form->nbFormFields = 1;
        for (const QString &code : languages) {
            form->languageData(code)->setLabels({QStringLiteral("Name")});
            form->languageData(code)->setDefaultValues({QString()});
            form->languageData(code)->setValues({QString()});
        }
        form->formEmail = QStringLiteral("owner@example.com");
        // Comes last, when the field, its texts and the address are in place.
        form->refreshPostScript();
        return form;
    }
    if (kind == QLatin1String("TmsrlDataFrame")) {
        auto frame = std::make_unique<TmsrlDataFrame>();
        frame->description = QStringLiteral("Frame ") + number;
        frame->link() = pageLink(homePage);
        return frame;
    }
    if (kind == QLatin1String("TmsrlDataHtml")) {
        auto code = std::make_unique<TmsrlDataHtml>();
        // Both places of %1 take the index: component 8 shows "Code 8" and declares own8, so
        // several code components on a page do not share a variable.
        code->record().setCode(QStringLiteral("<div class=\"own\">Code %1 <a href=\"#top\">up</a></div>"
                                              "<script>var own%1 = 1;</script>").arg(n));
        // Follows setCode, so that the rebuild works from the new code.
        code->record().rebuildAttachedFiles();
        return code;
    }
    if (kind == QLatin1String("TmsrlDataAnchor")) {
        auto anchor = std::make_unique<TmsrlDataAnchor>();
        // The index keeps anchor names distinct within a page, such as place9 and place26 when the
        // kinds come in turn.
        anchor->anchorName = QStringLiteral("place") + number;
        return anchor;
    }
    if (kind == QLatin1String("TmsrlDataCounter")) {
        auto counter = std::make_unique<TmsrlDataCounter>();
        counter->aspect().setCode(QStringLiteral("B"));
        counter->html = QStringLiteral("<b>visits</b>");
        return counter;
    }
    if (kind == QLatin1String("TmsrlDataGoogleMap"))
        return std::make_unique<TmsrlDataGoogleMap>();
    if (kind == QLatin1String("TmsrlDataVideo")) {
        auto video = std::make_unique<TmsrlDataVideo>();
        video->settings().type = VideoSettings::FlashVideo;
        video->settings().file = fileLink(QStringLiteral("clip.webm"));
        return video;
    }
    if (kind == QLatin1String("TmsrlDataSound")) {
        auto sound = std::make_unique<TmsrlDataSound>();
        sound->settings().file = fileLink(QStringLiteral("tune.mp3"));
        return sound;
    }
    if (kind == QLatin1String("TmsrlDataFlash")) {
        auto movie = std::make_unique<TmsrlDataFlash>();
        movie->file = fileLink(QStringLiteral("game.swf"));
        movie->flash_vars.append(FlashVariable(QStringLiteral("level"), number));
        return movie;
    }
    // Left empty here, because addTo adds the picture after the album has joined its page.
    if (kind == QLatin1String("TmsrlDataPhotoAlbum"))
        return std::make_unique<TmsrlDataPhotoAlbum>();
    if (kind == QLatin1String("TmsrlDataMarketPlace")) {
        auto shop = std::make_unique<TmsrlDataMarketPlace>();
        // Each pass adds one product to the shared list and one text to each language's list, so a
        // product and its texts have the same position. Shop 16 gets "Product 16.0" to "Product
        // 16.2" at prices 10, 11 and 12.
        for (int i = 0; i < 3; ++i) {
            TmsrlDataMarketPlaceItem item;
            item.img.setRef(photo);
            item.price = 10 + i;
            shop->market_items.items.append(item);
            for (const QString &code : languages) {
                MarketPlaceItemTexts texts;
                texts.title = QStringLiteral("Product %1.%2").arg(n).arg(i);
                texts.description = QStringLiteral("Fresh from the oven.");
                shop->languageData(code)->items.append(texts);
            }
        }
        return shop;
    }
    // Not an error: addTo passes over the missing component.
    return nullptr;
}

} // namespace

void addTo(WebPageData *page, int count, const QString &photo, const QString &homePage, const QStringList &languages,
           const QStringList &only)
{
    // An empty 'only' stands for the whole list, which also keeps the division by the list's size
    // below from meeting zero.
    const QStringList all = only.isEmpty() ? kinds() : only;
    for (int i = 0; i < count; ++i) {
        // With two names in 'only' the kinds alternate; a single name fills the page with one
        // kind.
        const QString kind = all.at(i % all.size());
        std::unique_ptr<TmsrlDataGeneric> component = make(kind, i, photo, homePage, languages);
        // The index is used up all the same, so an unknown name leaves a gap in the grid and the
        // page gets fewer than 'count' components.
        if (!component)
            continue;
        // Four columns, filled row by row: index 5 is column 1 of row 1, at (210, 300). Steps of
        // 200 and 170 around a size of 180 by 150 leave 20 pixels between neighbours both ways.
        component->geometry().pos = QPoint(10 + (i % 4) * 200, 130 + (i / 4) * 170);
        component->geometry().size = QSize(180, 150);
        // Taken before the move below, which leaves 'component' empty. For other kinds the cast
        // gives null and the album steps are skipped.
        auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(component.get());
        page->addComponent(std::move(component));
        if (album) {
            // Pictures are added to an album that knows its page, as on the canvas.
            album->setPage(page);
            album->img_collection.addImage(photo);
            // One text entry per language, to match the single picture just added.
            for (const QString &code : languages)
                album->languageData(code)->setImageTexts({PhotoAlbumImageTexts(QStringLiteral("Harbour"), QString())});
            // Done after the picture is in the collection. The folder comes from the page's
            // project, so a page that receives an album must belong to one.
            album->updateImageFormats(page->project()->context().imagesFolder());
        }
    }
}

} // namespace EveryKindComponents
