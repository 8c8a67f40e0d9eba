#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"
#include "model/gradient/QvGradient.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>

class GenerationStream;
class QTextStream;
class TmsrlDataMarketPlace;

// What shapes a shop's products: the cell size, one of six arrangements of a
// cell's zones (description, price, picture), margins, corners, colours,
// gradients and text sizes, thumbnail cropping and the cart link. The shop
// data holds one, its canvas module another; the design sheet edits the
// module's working copy. Stored keys keep their historical spelling
// ("prod_desc_gradiend_bg", "…_card").
class MarketPlaceDesign : public XmlMapping
{
public:
    MarketPlaceDesign();
    MarketPlaceDesign(const MarketPlaceDesign &) = default;
    MarketPlaceDesign &operator=(const MarketPlaceDesign &) = default;
    ~MarketPlaceDesign() override;

    int prod_height = 110;
    int prod_width = 190;
    QString desc_font_family = QStringLiteral("Arial");
    int layout_product_index = 0;
    TmsrlColor prod_color_separator;
    int prod_global_outer_margin = 1;
    int prod_global_inner_margin = 0;
    QvGradient prod_global_bg_gradient;
    TmsrlColor prod_global_col_border;
    int prod_global_corner = 0;
    TmsrlColor col_link_goto_card;
    int size_link_goto_card = 11;
    bool display_link_card = true;
    bool img_has_shadow = true;
    bool crop_thumb = false;
    int prod_img_margin = 2;
    int prod_desc_inner_margin = 4;
    TmsrlColor prod_desc_col_border;
    QvGradient prod_desc_gradiend_bg;
    TmsrlColor prod_desc_col_text_1;
    int prod_desc_size_text = 11;
    int prod_desc_corner = 0;
    int prod_desc_outer_margin = 3;
    TmsrlColor prod_price_col_border;
    QvGradient prod_price_col_bg;
    TmsrlColor prod_price_col_text_1;
    int prod_price_size_text = 12;
    int prod_price_corner = 0;
    int prod_price_outer_margin = 0;

    void map(XmlMappingContext &ctx) override;

    // The band above the grid: 25 with the cart link shown, else 5.
    int cartLinkHeight() const { return display_link_card ? 25 : 5; }

    // Fills the zones the arrangement names inside a cell's content and
    // leaves the others as the caller set them; false, nothing written, for an
    // arrangement outside 0 to 5.
    static bool productZones(int arrangement, const QRect &content, QRect &price,
                             QRect &description, QRect &picture, QLine &separator);
    // A small picture of an arrangement scaled to size; null when the
    // arrangement is refused.
    static QImage layoutPreview(int arrangement, const QSize &size);

    // The grid and design as one JavaScript object literal, for the shop's
    // definition script, and as the page-data entries of the same values.
    void writeJs(QTextStream &out, const TmsrlDataMarketPlace &shop) const;
    QString jsLiteral(const TmsrlDataMarketPlace &shop) const;
    void writeDataXml(GenerationStream *stream, const TmsrlDataMarketPlace &shop) const;

    static QString jsRect(const QString &name, const QRect &rect);
    static QString jsPoint(const QString &name, const QPoint &point);
    static QString jsInt(const QString &name, int value);
    static QString jsBool(const QString &name, bool value);
    static QString jsString(const QString &name, const QString &text);
    static QString jsColor(const QString &name, const TmsrlColor &color);
    static QString jsGradient(const QString &name, const QvGradient &gradient, const QSize &box);

    // The family percent-encoded as an URL component, as both forms carry it.
    QString encodedFontFamily() const;
};
