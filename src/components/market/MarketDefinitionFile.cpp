/*
 * Generates the script that assigns a shop's products and design to its entry in the market table.
 * writeContent() checks the owner and encodes the text as UTF-8, content() builds the whole
 * assignment, and writeProducts() supplies the stamp, the folder and the products.
 */
#include "components/market/MarketDefinitionFile.h"

#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "core/web/JsQuoted.h"
#include "core/web/JsText.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/PublishedLanguage.h"

#include <QIODevice>
#include <QTextStream>

MarketDefinitionFile::MarketDefinitionFile()
{
    setVersion(7);
    setFileName(QStringLiteral("market-definition.js"));
}

MarketDefinitionFile::~MarketDefinitionFile() = default;

// Writes bare members: content() adds the opening brace before them and the comma, design and
// closing brace after them.
void MarketDefinitionFile::writeProducts(const GenerationStream *stream, const TmsrlDataMarketPlace &shop,
                                         QTextStream &out) const
{
    // Read-only: a build never adds language entries to the page.
    const TmsrlLanguageDataMarketPlace *texts = shop.findLanguageData(PublishedLanguage::ofComponent(shop, stream));
    QString folderName = folder();
    // One trailing slash is dropped, so "shop/" is written as "shop".
    if (folderName.endsWith(QLatin1Char('/')))
        folderName.chop(1);
    // On a protected page, a stamp only the opened page tells: the order
    // script prices the shop's products for no one else.
    out << "critical_id_modif:'"
        << escapeJsSingleQuoted(ServerScriptValues::publishedShopStamp(stream, shop.htmlId(), shop.criticalIdModif()))
        << "',\n";
    out << "folder:'" << escapeJsSingleQuoted(folderName) << "',\n";
    out << "products:[\n";
    const QString imagesFolder = TmsrlDataMarketPlace::imagesFolderOf(stream ? stream->project() : nullptr);
    const auto &items = shop.market_items.items;
    for (int i = 0; i < items.count(); ++i) {
        if (i > 0)
            out << ',';
        // Texts belong to a product by position; without an entry for the language the product is
        // written with empty texts.
        items.at(i).writeJs(stream, out, texts ? texts->itemTextsAt(i) : MarketPlaceItemTexts(), imagesFolder);
    }
    out << ']';
}

QString MarketDefinitionFile::content(const GenerationStream *stream, const TmsrlDataMarketPlace &shop) const
{
    QString text;
    QTextStream out(&text);
    // The id stands in double quotes, the values of writeProducts() in single quotes; the escaping
    // function has to follow the quote used.
    out << "pv_global_market.markets[\"" << escapeJsString(shop.htmlId()) << "\"].info = ";
    out << '{';
    writeProducts(stream, shop, out);
    out << ',';
    out << "design:";
    shop.design.writeJs(out, shop);
    out << '}';
    out.flush();
    return text;
}

void MarketDefinitionFile::writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner)
{
    // An owner that is null or not a shop leaves the file unwritten.
    const auto *shop = dynamic_cast<const TmsrlDataMarketPlace *>(owner);
    if (!shop)
        return;
    file.write(content(stream, *shop).toUtf8());
}
