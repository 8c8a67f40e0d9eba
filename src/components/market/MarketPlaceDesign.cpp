/*
 * Holds the look of a shop's product tiles and turns it into the forms other parts need. The
 * settings are mapped to named XML fields, and productZones splits a tile's content into price,
 * description, picture and separator for one of six arrangements, which layoutPreview draws as a
 * small sample image. For output, jsLiteral and writeDataXml first let the shop compute its
 * layout, then emit those rectangles together with the stored colours, fonts and corners, once as
 * a JavaScript object and once through a generation stream. Both outputs leave the design
 * unchanged.
 */
#include "components/market/MarketPlaceDesign.h"

#include "core/xml/XmlRangedFields.h"

#include <QCoreApplication>

#include "components/market/MarketPlaceLayout.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "core/painting/ImageTones.h"
#include "core/web/CssText.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationStream.h"

#include <QPainter>
#include <QStringBuilder>
#include <QTextStream>
#include <QUrl>

#include <cmath>

namespace {

// Nearest integer, halves upward (qRound would take negative halves down).
int nearestHalfUp(double v)
{
    // Adding a half and flooring sends 2.5 to 3 and -2.5 to -2, whereas a plain cast to int would
    // cut towards zero.
    return int(std::floor(v + 0.5));
}

// Builds a colour from its hex text. Alpha is set only when it is below 1, so leaving the argument
// out keeps the opaque colour that the text gives.
TmsrlColor designColor(const char *hex, double alpha = 1.0)
{
    TmsrlColor c{QColor(QLatin1String(hex))};
    if (alpha < 1.0)
        c.setAlphaF(alpha);
    return c;
}

// Fills a whole gradient in one expression, has_gradient included, so that the constructor can use
// it in its initializer list.
QvGradient designGradient(QPointF pt1, QPointF pt2, const TmsrlColor &col1, const TmsrlColor &col2)
{
    QvGradient g;
    g.pt1 = pt1;
    g.pt2 = pt2;
    g.col1 = col1;
    g.col2 = col2;
    g.has_gradient = true;
    return g;
}

// The corners of a QRect are inclusive, hence the added 1: left 4 and right 95 make a width of 92.
// A default QRect has right -1 and bottom -1, which gives 0 by 0.
QSize layoutRectSize(const QRect &r)
{
    return QSize(r.right() - r.left() + 1, r.bottom() - r.top() + 1);
}

// A default QRect, with its right edge at -1 and its left at 0, fails this test; that is how an
// arrangement marks a zone it does not have.
bool isDrawable(const QRect &r)
{
    return r.right() >= r.left() && r.bottom() >= r.top();
}

// Paints one zone of the preview as an outlined box, with a centred text, a centred pictogram or
// neither. The outline uses the pen already set on the painter, while the brush is replaced here
// and stays changed for later drawing.
void drawPreviewZone(QPainter &painter, const QRect &zone, const QColor &fill, const QString &text,
                     const QString &pictogram)
{
    if (!isDrawable(zone))
        return;
    // The inset of one pixel keeps the outlines of adjoining zones from touching.
    const QRect box = zone.adjusted(1, 1, -1, -1);
    painter.setBrush(fill);
    painter.drawRect(box);
    if (!text.isEmpty())
        painter.drawText(box, Qt::AlignCenter, text);
    if (!pictogram.isEmpty()) {
        const int w = box.right() - box.left() + 1;
        const int h = box.bottom() - box.top() + 1;
        const int s = qMin(w, h);
        // The pictogram is a square of 70 percent of the box's shorter side. A box of 90 by 70 at
        // (5,5) gives an edge of 49, placed at 5 + 41 / 2 = 25 and 5 + 21 / 2 = 15 with integer
        // division.
        const int edge = int(s - 0.3 * s);
        const QRect square(box.left() + (w - edge) / 2, box.top() + (h - edge) / 2, edge, edge);
        painter.drawImage(square, QImage(pictogram));
    }
}

} // namespace

// The starting look of a new shop. The description and price borders have alpha 0, so they are
// fully transparent until another colour is set.
MarketPlaceDesign::MarketPlaceDesign()
    : prod_color_separator(designColor("#333333")),
      prod_global_bg_gradient(designGradient(QPointF(0, 0), QPointF(0, 50), designColor("#e3f3fe"),
                                             designColor("#ffffff"))),
      prod_global_col_border(designColor("#333333")),
      col_link_goto_card(designColor("#000000")),
      prod_desc_col_border(designColor("#000000", 0.0)),
      prod_desc_gradiend_bg(designGradient(QPointF(0, 0), QPointF(0, 100), designColor("#888ea1", 0.44),
                                           designColor("#ffffff", 0.0))),
      prod_desc_col_text_1(designColor("#333333")),
      prod_price_col_border(designColor("#000000", 0.0)),
      prod_price_col_bg(designGradient(QPointF(0, 0), QPointF(0, 100), designColor("#737a94"),
                                       designColor("#9ba4c7"))),
      prod_price_col_text_1(designColor("#ffffff"))
{
}

MarketPlaceDesign::~MarketPlaceDesign() = default;

// Ties each setting to its XML field name and hands over the limits for the numbers. The names
// belong to the stored format: a spelling such as prod_desc_gradiend_bg has to stay, or values
// saved under it would no longer be found.
void MarketPlaceDesign::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("prod_height"), prod_height, 0, 3000);
    mapInt(ctx, QStringLiteral("prod_width"), prod_width, 0, 3000);
    // The limits 0 to 5 are the arrangements that productZones knows; a seventh one would need a
    // case there and a higher limit here.
    XmlRanged::mapChoice(ctx, QStringLiteral("layout_product_index"), layout_product_index, 0, 5, 0);
    mapInt(ctx, QStringLiteral("prod_global_outer_margin"), prod_global_outer_margin, 0, 1000);
    mapInt(ctx, QStringLiteral("prod_global_inner_margin"), prod_global_inner_margin, 0, 1000);
    mapObject(ctx, QStringLiteral("prod_color_separator"), prod_color_separator);
    mapString(ctx, QStringLiteral("desc_font_family"), desc_font_family);
    mapObject(ctx, QStringLiteral("prod_global_bg_gradient"), prod_global_bg_gradient);
    mapObject(ctx, QStringLiteral("prod_global_col_border"), prod_global_col_border);
    mapInt(ctx, QStringLiteral("prod_global_corner"), prod_global_corner, 0, 1000);
    mapBool(ctx, QStringLiteral("crop_thumb"), crop_thumb);
    mapInt(ctx, QStringLiteral("prod_img_margin"), prod_img_margin, 0, 1000);
    mapBool(ctx, QStringLiteral("img_has_shadow"), img_has_shadow);
    mapInt(ctx, QStringLiteral("prod_desc_inner_margin"), prod_desc_inner_margin, 0, 1000);
    mapObject(ctx, QStringLiteral("prod_desc_col_border"), prod_desc_col_border);
    mapObject(ctx, QStringLiteral("prod_desc_gradiend_bg"), prod_desc_gradiend_bg);
    mapObject(ctx, QStringLiteral("prod_desc_col_text_1"), prod_desc_col_text_1);
    mapInt(ctx, QStringLiteral("prod_desc_size_text"), prod_desc_size_text, 0, 1000);
    mapInt(ctx, QStringLiteral("prod_desc_corner"), prod_desc_corner, 0, 1000);
    mapInt(ctx, QStringLiteral("prod_desc_outer_margin"), prod_desc_outer_margin, 0, 1000);
    mapObject(ctx, QStringLiteral("prod_price_col_border"), prod_price_col_border);
    mapObject(ctx, QStringLiteral("prod_price_col_bg"), prod_price_col_bg);
    mapObject(ctx, QStringLiteral("prod_price_col_text_1"), prod_price_col_text_1);
    mapInt(ctx, QStringLiteral("prod_price_size_text"), prod_price_size_text, 0, 1000);
    mapInt(ctx, QStringLiteral("prod_price_corner"), prod_price_corner, 0, 1000);
    mapInt(ctx, QStringLiteral("prod_price_outer_margin"), prod_price_outer_margin, 0, 1000);
    mapObject(ctx, QStringLiteral("col_link_goto_card"), col_link_goto_card);
    mapInt(ctx, QStringLiteral("size_link_goto_card"), size_link_goto_card, 0, 1000);
    mapBool(ctx, QStringLiteral("display_link_card"), display_link_card);
}

// Splits the content rectangle for one arrangement. An unknown number returns false and leaves
// every output as it was. Arrangements 2 and 3 do not set the picture, and 2 to 5 do not set the
// separator, so callers have to pass in default values for both.
bool MarketPlaceDesign::productZones(int arrangement, const QRect &content, QRect &price,
                                     QRect &description, QRect &picture, QLine &separator)
{
    if (arrangement < 0 || arrangement > 5)
        return false;
    const int x1 = content.left();
    const int y1 = content.top();
    const int x2 = content.right();
    const int y2 = content.bottom();
    const int w = x2 - x1 + 1;
    const int h = y2 - y1 + 1;
    // The picture column takes 45 percent of the width but never more than the height. For a
    // content of 242 by 92, 108.9 rounds to 109 and is cut to 92.
    const int side = qMin(h, nearestHalfUp(0.45 * w));
    // The price band takes a fifth of the height, but at least 20 pixels so that its text has
    // room: a height of 92 gives 18, which is raised to 20.
    const int priceH = qMax(nearestHalfUp(0.2 * h), 20);
    switch (arrangement) {
    // Picture above price on the left, description over the full height on the right. With the
    // content (4,4) to (245,95), the picture ends at row 75, the price runs from 76 to 95 and the
    // description starts at column 96. The corners are inclusive, hence each -1 where two zones
    // meet.
    case 0:
        description = QRect(QPoint(x1 + side, y1), QPoint(x2, y2));
        price = QRect(QPoint(x1, y1 + h - priceH), QPoint(x1 + side - 1, y2));
        picture = QRect(QPoint(x1, y1), QPoint(x1 + side - 1, y1 + h - priceH - 1));
        // The separator runs on the first column of the description, 96 in that example.
        separator = QLine(x1 + side, y1, x1 + side, y2);
        break;
    // Picture over the full height on the left, description above price on the right.
    case 1:
        description = QRect(QPoint(x1 + side, y1), QPoint(x2, y1 + h - priceH - 1));
        price = QRect(QPoint(x1 + side, y1 + h - priceH), QPoint(x2, y2));
        picture = QRect(QPoint(x1, y1), QPoint(x1 + side - 1, y2));
        // Here the separator runs on the last column of the picture, one pixel further left than
        // in arrangement 0.
        separator = QLine(x1 + side - 1, y1, x1 + side - 1, y2);
        break;
    // Description above price over the full width, without a picture.
    case 2:
        description = QRect(QPoint(x1, y1), QPoint(x2, y1 + h - priceH - 1));
        price = QRect(QPoint(x1, y1 + h - priceH), QPoint(x2, y2));
        break;
    // Description alone; the price is set to an empty rectangle so that drawing skips it.
    case 3:
        description = QRect(QPoint(x1, y1), QPoint(x2, y2));
        price = QRect();
        break;
    // Picture above price over the full width, without a description.
    case 4:
        description = QRect();
        price = QRect(QPoint(x1, y1 + h - priceH), QPoint(x2, y2));
        picture = QRect(QPoint(x1, y1), QPoint(x2, y1 + h - priceH - 1));
        break;
    // Picture alone, filling the whole content.
    case 5:
        description = QRect();
        price = QRect();
        picture = QRect(QPoint(x1, y1), QPoint(x2, y2));
        break;
    }
    return true;
}

// Draws a sample of an arrangement on a fixed canvas and scales the result, so the proportions are
// the same for any requested size. An unknown arrangement gives a null image.
QImage MarketPlaceDesign::layoutPreview(int arrangement, const QSize &size)
{
    // These start out empty on purpose: arrangements 2 and 3 leave the picture untouched, and
    // drawPreviewZone then skips it.
    QRect price, description, picture;
    QLine separator(0, 0, 0, 0);
    // The corners leave a margin of 4 pixels on each side of the 250 by 100 canvas. The separator
    // is computed too but not drawn.
    if (!productZones(arrangement, QRect(QPoint(4, 4), QPoint(245, 95)), price, description, picture,
                      separator))
        return QImage();
    QImage image(250, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    setImageOpacity(image, 0);
    {
        // The inner block ends the painter, and with it the drawing, before the image is scaled.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font(QStringLiteral("Arial"));
        // A size in pixels keeps the text in proportion to the fixed canvas, whatever the
        // resolution of the screen.
        font.setPixelSize(10);
        painter.setFont(font);
        painter.setPen(QColor(QStringLiteral("#333333")));
        drawPreviewZone(painter, price, QColor(QStringLiteral("#fff2af")),
                        QCoreApplication::translate("TmsrlModuleMarketPlace", "Price"), QString());
        drawPreviewZone(painter, picture, QColor(QStringLiteral("#cccccc")), QString(),
                        QStringLiteral(":/market/layout_image.png"));
        drawPreviewZone(painter, description, Qt::white, QString(),
                        QStringLiteral(":/market/layout_description.png"));
    }
    // Keeping the aspect ratio means that the result can be smaller than asked: a size of 125 by
    // 125 gives 125 by 50.
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Writes position and size, not the two corners: the rectangle from (4,76) to (95,95) under the
// name r becomes r:new Rect(4,76,92,20). An empty default rectangle becomes four zeros.
QString MarketPlaceDesign::jsRect(const QString &name, const QRect &rect)
{
    const QSize s = layoutRectSize(rect);
    return name % QStringLiteral(":new Rect(") % QString::number(rect.left()) % QLatin1Char(',')
           % QString::number(rect.top()) % QLatin1Char(',') % QString::number(s.width()) % QLatin1Char(',')
           % QString::number(s.height()) % QLatin1Char(')');
}

QString MarketPlaceDesign::jsPoint(const QString &name, const QPoint &point)
{
    return name % QStringLiteral(":new Point(") % QString::number(point.x()) % QLatin1Char(',')
           % QString::number(point.y()) % QLatin1Char(')');
}

QString MarketPlaceDesign::jsInt(const QString &name, int value)
{
    return jsIntMember(name, value);
}

QString MarketPlaceDesign::jsBool(const QString &name, bool value)
{
    return jsBoolMember(name, value);
}

QString MarketPlaceDesign::jsString(const QString &name, const QString &text)
{
    return jsStringMember(name, text);
}

QString MarketPlaceDesign::jsColor(const QString &name, const TmsrlColor &color)
{
    return jsColorMember(name, color.toQColor());
}

// The size of the painted box goes along because the gradient is turned into its script form for
// that box; writeDataXml passes the gradient without one.
QString MarketPlaceDesign::jsGradient(const QString &name, const QvGradient &gradient, const QSize &box)
{
    return name % QLatin1Char(':') % gradient.toJsString(box);
}

// Percent-encodes the family, so Open Sans becomes Open%20Sans. Quotes and commas are encoded as
// well and the result is plain ASCII, so reading it as Latin-1 loses nothing. Both outputs use
// this form, and a reader has to decode it.
QString MarketPlaceDesign::encodedFontFamily() const
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(desc_font_family));
    const qsizetype zero = encoded.indexOf(QChar(0));
    return zero < 0 ? encoded : encoded.left(zero);
}

QString MarketPlaceDesign::jsLiteral(const TmsrlDataMarketPlace &shop) const
{
    // The layout is computed anew on each call, so the rectangles match the shop's present state
    // and nothing is cached here.
    MarketPlaceLayout l;
    shop.computeLayout(l);
    // The names are what a script reads the values by, and some differ from those in writeDataXml:
    // cols and rows here are lay_nb_columns and lay_nb_lines there. A change to a name has to be
    // made in its reader too.
    const QStringList members{
        jsRect(QStringLiteral("r_client"), l.client),
        jsRect(QStringLiteral("r_prod"), l.product),
        jsRect(QStringLiteral("r_prod_inner"), l.productInner),
        jsInt(QStringLiteral("cols"), l.columns),
        jsInt(QStringLiteral("rows"), l.lines),
        jsBool(QStringLiteral("lay_has_scrollbar"), l.hasScrollbar),
        jsInt(QStringLiteral("lay_lx_scrollbar"), l.scrollbarWidth),
        jsInt(QStringLiteral("prod_global_corner"), prod_global_corner),
        jsGradient(QStringLiteral("prod_global_gradient"), prod_global_bg_gradient, layoutRectSize(l.productInner)),
        jsColor(QStringLiteral("prod_global_border_col"), prod_global_col_border),
        jsColor(QStringLiteral("prod_global_separator_col"), prod_color_separator),
        jsPoint(QStringLiteral("prod_global_separator_pt1"), l.separator.p1()),
        jsPoint(QStringLiteral("prod_global_separator_pt2"), l.separator.p2()),
        jsRect(QStringLiteral("lay_rect_desc"), l.description),
        jsRect(QStringLiteral("lay_rect_desc_inner"), l.descriptionText),
        jsString(QStringLiteral("prod_desc_font_family"), encodedFontFamily()),
        jsInt(QStringLiteral("prod_desc_font_size"), prod_desc_size_text),
        jsColor(QStringLiteral("prod_desc_col"), prod_desc_col_text_1),
        jsInt(QStringLiteral("prod_desc_corner"), prod_desc_corner),
        jsGradient(QStringLiteral("prod_desc_gradient"), prod_desc_gradiend_bg, layoutRectSize(l.description)),
        jsColor(QStringLiteral("prod_desc_border_col"), prod_desc_col_border),
        jsRect(QStringLiteral("lay_rect_price"), l.price),
        jsInt(QStringLiteral("prod_price_font_size"), prod_price_size_text),
        jsColor(QStringLiteral("prod_price_col"), prod_price_col_text_1),
        jsInt(QStringLiteral("prod_price_corner"), prod_price_corner),
        jsGradient(QStringLiteral("prod_price_gradient"), prod_price_col_bg, layoutRectSize(l.price)),
        jsColor(QStringLiteral("prod_price_border_col"), prod_price_col_border),
        jsRect(QStringLiteral("lay_rect_link_card"), l.cartLink),
        jsColor(QStringLiteral("col_link_goto_card"), col_link_goto_card),
        jsInt(QStringLiteral("size_link_goto_card"), size_link_goto_card),
        jsRect(QStringLiteral("lay_rect_img"), l.picture),
        jsBool(QStringLiteral("img_has_shadow"), img_has_shadow),
        jsBool(QStringLiteral("crop_thumb"), crop_thumb),
    };
    // The members come without commas of their own; joining puts one between neighbours and none
    // after the last.
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Writes the bare object, with no variable name before it and no semicolon after it, so the caller
// has to write the statement around it.
void MarketPlaceDesign::writeJs(QTextStream &out, const TmsrlDataMarketPlace &shop) const
{
    out << jsLiteral(shop);
}

void MarketPlaceDesign::writeDataXml(GenerationStream *stream, const TmsrlDataMarketPlace &shop) const
{
    // Without a stream there is nothing to write to, so the layout is not computed either.
    if (!stream)
        return;
    MarketPlaceLayout l;
    shop.computeLayout(l);
    stream->writeRect(QStringLiteral("lay_rect_client"), l.client);
    stream->writeRect(QStringLiteral("lay_rect_product"), l.product);
    stream->writeRect(QStringLiteral("lay_rect_product_inner"), l.productInner);
    stream->writeInt(QStringLiteral("lay_nb_columns"), l.columns);
    stream->writeInt(QStringLiteral("lay_nb_lines"), l.lines);
    stream->writeBool(QStringLiteral("lay_has_scrollbar"), l.hasScrollbar);
    stream->writeInt(QStringLiteral("lay_lx_scrollbar"), l.scrollbarWidth);
    stream->writeInt(QStringLiteral("prod_global_corner"), prod_global_corner);
    // Gradients go out as they are stored, without the box size that the script form takes.
    stream->writeGradient(QStringLiteral("prod_global_gradient"), prod_global_bg_gradient);
    stream->writeColor(QStringLiteral("prod_global_border_col"), prod_global_col_border);
    stream->writeColor(QStringLiteral("prod_global_separator_col"), prod_color_separator);
    stream->writePoint(QStringLiteral("prod_global_separator_pt1"), l.separator.p1());
    stream->writePoint(QStringLiteral("prod_global_separator_pt2"), l.separator.p2());
    stream->writeRect(QStringLiteral("lay_rect_desc"), l.description);
    stream->writeRect(QStringLiteral("lay_rect_desc_inner"), l.descriptionText);
    stream->writeString(QStringLiteral("prod_desc_font_family"), encodedFontFamily());
    stream->writeInt(QStringLiteral("prod_desc_font_size"), prod_desc_size_text);
    stream->writeColor(QStringLiteral("prod_desc_col"), prod_desc_col_text_1);
    stream->writeInt(QStringLiteral("prod_desc_corner"), prod_desc_corner);
    stream->writeGradient(QStringLiteral("prod_desc_gradient"), prod_desc_gradiend_bg);
    stream->writeColor(QStringLiteral("prod_desc_border_col"), prod_desc_col_border);
    stream->writeRect(QStringLiteral("lay_rect_price"), l.price);
    stream->writeInt(QStringLiteral("prod_price_font_size"), prod_price_size_text);
    stream->writeColor(QStringLiteral("prod_price_col"), prod_price_col_text_1);
    stream->writeInt(QStringLiteral("prod_price_corner"), prod_price_corner);
    stream->writeGradient(QStringLiteral("prod_price_gradient"), prod_price_col_bg);
    stream->writeColor(QStringLiteral("prod_price_border_col"), prod_price_col_border);
    stream->writeRect(QStringLiteral("lay_rect_link_card"), l.cartLink);
    stream->writeColor(QStringLiteral("col_link_goto_card"), col_link_goto_card);
    stream->writeInt(QStringLiteral("size_link_goto_card"), size_link_goto_card);
    stream->writeRect(QStringLiteral("lay_rect_img"), l.picture);
    stream->writeBool(QStringLiteral("img_has_shadow"), img_has_shadow);
}
