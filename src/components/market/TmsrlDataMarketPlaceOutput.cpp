// The shop's share of a built page: the grid box and cart link of the HTML
// version with their page-script declarations, and the page-data object.
#include "components/market/MarketPlaceLayout.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "core/locale/Translators.h"
#include "core/web/CssText.h"
#include "core/web/HtmlText.h"
#include "core/web/JsQuoted.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationStream.h"
#include "model/text/TextStyle.h"
#include "model/generation/PublishedLanguage.h"

#include <QStringBuilder>

namespace {

// The anchor's id and the PV_button_market_declare call both use this function, so the script
// addresses the element that was written.
QString cartLinkId(const TmsrlDataMarketPlace &shop)
{
    return QStringLiteral("market-cart-link-") + shop.htmlId();
}

// Names the empty box of the grid. PV_declareMarket is given the bare htmlId, without this prefix.
QString gridBoxId(const TmsrlDataMarketPlace &shop)
{
    return QStringLiteral("market-main-") + shop.htmlId();
}

// An arrangement without a picture zone publishes no picture: queuing one
// would ask the image build for a picture of a negative size.
void queueProductImages(const TmsrlDataMarketPlace &shop, const GenerationStream *stream)
{
    // QRect edges are inclusive, so a zone with equal edges is one pixel wide and still counts;
    // only inverted edges mean that there is no picture. This is the same limit at which
    // prepareImages gives up.
    MarketPlaceLayout layout;
    shop.computeLayout(layout);
    if (layout.picture.right() < layout.picture.left() || layout.picture.bottom() < layout.picture.top())
        return;
    shop.market_items.queueImages(stream);
}

} // namespace

// Publishes in a fixed order: pictures are queued, the definition's folder and reference are
// settled, the definition is built, and only then comes the markup. The product grid is written as
// an empty box; the product data travels in the definition, which PV_declareMarket points to.
void TmsrlDataMarketPlace::writeHtml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    queueProductImages(*this, stream);
    // The folder follows the page and unid at every visit; a shop written
    // before any visit (a fresh copy) still publishes where it declares.
    const QString folder = outputFolder();
    // The folder has to be in place before the reference is refreshed and the definition built,
    // since both follow from here on.
    if (xml_definition.folder() != folder)
        xml_definition.setFolder(folder);
    // An empty reference means the publication has not been prepared yet. It must exist before
    // build and before the script call at the end, which reads from it.
    if (xml_definition.reference().ref().isEmpty())
        xml_definition.refreshPublication();
    xml_definition.build(stream, this);
    // A protected page's shop is published sealed: the order script prices
    // from a copy in the private folder.
    if (stream->isPasswordProtected() && stream->isEnabled())
        ServerScriptValues::writePrivateCopy(stream, xml_definition.outputFileName(stream),
                                             xml_definition.content(stream, *this));
    writeHtmlHeader(stream, z, false);
    writeBackgroundScript(stream, rect(), false);
    // Queuing the pictures and building the definition have already happened, and they do so for a
    // disabled stream too. What follows is markup and page script only.
    if (!stream->isEnabled())
        return;

    MarketPlaceLayout l;
    computeLayout(l);
    // A shadow shifts the link and the grid by 6 pixels to the right and down; their widths and
    // heights stay as they are.
    const int s = background().hasShadow() ? 6 : 0;
    // The link bar fills the space above the client area and is as wide as the product columns.
    // With client.left 10, two columns and a product width of 200, it runs from 10 to 409, which
    // is 400 pixels, and its height equals client.top.
    if (design.display_link_card) {
        const int left = l.client.left();
        const int top = 0;
        const int right = l.client.left() + design.prod_width * l.columns - 1;
        const int bottom = l.client.top() - 1;
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        // The link is written fully opaque, whatever transparency the design colour carries.
        QColor colour = design.col_link_goto_card.toQColor();
        colour.setAlpha(255);
        // The label keeps its "%" in the markup, whereas the editor's paint replaces it with 0.
        const QString label = htmlText(
            translateForLanguage("WebCommonMessages", "My card (%) article(s)", stream->messageLanguage()));
        QString html;
        html += QStringLiteral("<div style=\"");
        // The line height equals the box height, which centres the single-line label vertically.
        html += QStringLiteral("position:absolute;z-index:1000;left:") % QString::number(left + s)
                % QStringLiteral("px;top:") % QString::number(top + s) % QStringLiteral("px;width:")
                % QString::number(w) % QStringLiteral("px;height:") % QString::number(h)
                % QStringLiteral("px;line-height:") % QString::number(h) % QStringLiteral("px;");
        html += QStringLiteral("text-align:right;");
        html += QStringLiteral("\">");
        html += QStringLiteral("<a id=\"") + cartLinkId(*this)
                + QStringLiteral("\"  href='javascript:PV_showMarketCart()' style='text-decoration:none;");
        html += QStringLiteral("color:") + cssColor(colour) + QLatin1Char(';');
        html += QStringLiteral("font-size:") % QString::number(design.size_link_goto_card) % QStringLiteral("px;");
        html += QStringLiteral("font-weight:bold;");
        html += QStringLiteral("font-family:") + TextStyle::cssFontFamily(design.desc_font_family) + QLatin1Char(';');
        html += QStringLiteral("'>");
        html += label;
        html += QStringLiteral("</a>");
        html += QStringLiteral("</div>");
        stream->appendHtml(html);
        // The id is escaped for the single-quoted script argument and is otherwise the one given
        // to the anchor above.
        stream->loadScript() += QStringLiteral("PV_button_market_declare('") + escapeJsSingleQuoted(cartLinkId(*this))
                                + QStringLiteral("')\n");
    }
    // Both edges belong to the rectangle, hence the + 1 in width and height.
    const int cw = l.client.right() - l.client.left() + 1;
    const int ch = l.client.bottom() - l.client.top() + 1;
    QString grid;
    grid += QStringLiteral("<div id=\"") + gridBoxId(*this) + QStringLiteral("\" style=\"");
    grid += QStringLiteral("position:absolute;z-index:1000;left:") % QString::number(l.client.left() + s)
            % QStringLiteral("px;top:") % QString::number(l.client.top() + s) % QStringLiteral("px;width:")
            % QString::number(cw) % QStringLiteral("px;height:") % QString::number(ch) % QStringLiteral("px;");
    // A grid that grows beyond the client area scrolls inside its box instead of running over the
    // rest of the page.
    grid += QStringLiteral("overflow:auto;");
    grid += QStringLiteral("\">");
    grid += QStringLiteral("</div>");
    stream->appendHtml(grid);

    // The script receives the folder without its closing slash, so "shop/" is passed as "shop".
    // Only this copy is shortened.
    QString declared = folder;
    if (declared.endsWith(QLatin1Char('/')))
        declared.chop(1);
    // The arguments are the shop's id, the folder and the definition's modification value. The
    // last one is read after the build, so it belongs to the definition just published.
    stream->loadScript() += QStringLiteral("PV_declareMarket('") + escapeJsSingleQuoted(htmlId()) + QStringLiteral("','")
                            + escapeJsSingleQuoted(declared) + QStringLiteral("','")
                            + escapeJsSingleQuoted(xml_definition.reference().synchroModification())
                            + QStringLiteral("')\n");
    writeHtmlFooter(stream);
}

// Writes the page-data form of the shop: header, background, design, then the products. As in
// writeHtml, the pictures are queued before the stream's enabled state is looked at.
void TmsrlDataMarketPlace::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    queueProductImages(*this, stream);
    writeDataXmlHeader(stream, z, QStringLiteral("TmsrlDataMarketPlace"));
    writeDataXmlBackground(stream);
    if (!stream->isEnabled())
        return;
    design.writeDataXml(stream, *this);
    // Read-only: missing texts are written empty, and the page gains no entry.
    const TmsrlLanguageDataMarketPlace *texts = findLanguageData(PublishedLanguage::ofComponent(*this, stream));
    stream->writeDataLine(QStringLiteral("<products class='ListObject'>"));
    // Product and texts are paired by position alone. With four products and two text records,
    // products 2 and 3 are written with empty texts but keep their prices, links and codes.
    for (int i = 0; i < market_items.count(); ++i)
        market_items.items.at(i).writeDataXml(stream, texts ? texts->itemTextsAt(i) : MarketPlaceItemTexts());
    stream->writeDataLine(QStringLiteral("</products>"));
    writeDataXmlFooter(stream);
}
