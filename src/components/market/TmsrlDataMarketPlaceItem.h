#pragma once

#include "core/xml/XmlRecordList.h"
#include "model/link/HyperLink.h"
#include "model/reference/ImageReference.h"

#include <QStringList>

class GenerationStream;
class ProjectVisitor;
class QTextStream;
class TmsrlDataMarketPlace;
class MarketPlaceItemTexts;
struct MarketPlaceLayout;

// One product of a shop: its picture and large picture, price, weight,
// availability, link to more information, product code, the value counts of
// its three options and the prices of particular option combinations
// ("a/b/c=price"). Its texts live at the same position in the shop's
// per-language entries.
class TmsrlDataMarketPlaceItem : public XmlMapping
{
public:
    TmsrlDataMarketPlaceItem() = default;
    TmsrlDataMarketPlaceItem(const TmsrlDataMarketPlaceItem &) = default;
    TmsrlDataMarketPlaceItem &operator=(const TmsrlDataMarketPlaceItem &) = default;

    ImageReference img;
    ImageReference img_big;
    double price = 0;
    bool item_unavailable = false;
    double weight = 0;
    HyperLink link_more_info;
    int nb_option_0_vals = 0;
    int nb_option_1_vals = 0;
    int nb_option_2_vals = 0;
    QStringList option_custom_prices;
    QString code_product;

    int optionValueCount(int slot) const;
    void setOptionValueCount(int slot, int count);

    // Prices, weights and custom prices are written with round-trip precision
    // (1234567, not 1.23457e+06); older six-digit files still read.
    void map(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor);
    // The publication settings of both pictures for the layout's picture
    // zone; imagesFolder is the folder the picture references resolve in.
    // Without a picture zone nothing is prepared.
    void prepareImages(const TmsrlDataMarketPlace &shop, const MarketPlaceLayout &layout,
                       const QString &imagesFolder);
    void queueImages(const GenerationStream *stream) const;
    void writeDataXml(GenerationStream *stream, const MarketPlaceItemTexts &texts) const;
    // The item's object literal of the definition script, ending in a line feed.
    QString jsLiteral(const GenerationStream *stream, const MarketPlaceItemTexts &texts,
                      const QString &imagesFolder) const;
    void writeJs(const GenerationStream *stream, QTextStream &out, const MarketPlaceItemTexts &texts,
                 const QString &imagesFolder) const;
    static QString optionJs(int valueCount, const QString &title, const QStringList &values);
    static void writeValueList(GenerationStream *stream, const QString &name, const QStringList &values);

    // The names padded with "Option r" up to count.
    static QStringList paddedValues(const QStringList &values, int count);
    // The crop in percent of a source of size source for a zone; a null
    // rectangle when the source does not exceed the zone or is unreadable.
    static QRectF coverCrop(const QSize &source, const QSize &zone);
};

// The products of a shop in display order, owned by value.
class MarketPlaceItemList : public XmlMapping
{
public:
    XmlRecordList<TmsrlDataMarketPlaceItem> items;

    void map(XmlMappingContext &ctx) override;
    int count() const { return items.count(); }
    void clear() { items.clear(); }
    void visit(ProjectVisitor *visitor);
    void prepareImages(const TmsrlDataMarketPlace &shop, const QString &imagesFolder);
    void queueImages(const GenerationStream *stream) const;
};

// Numbers of the shop (prices, weights) in their shortest exact form.
QString marketNumberText(double value);
