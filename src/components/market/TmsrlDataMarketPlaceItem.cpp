/*
 * Holds one shop product's data and turns it into saved XML, page data and a script object
 * literal. The item keeps language-neutral values, while its texts arrive from outside as a
 * MarketPlaceItemTexts record, so the writers take both. prepareImages must run before the
 * pictures are published, because it fixes their format, size, crop and quality and makes the
 * large picture follow the small one; queueImages then hands both to the generation.
 * MarketPlaceItemList forwards these steps to its items and computes the shop's layout once for
 * the whole list.
 */
#include "components/market/TmsrlDataMarketPlaceItem.h"
#include "core/xml/XmlRangedFields.h"

#include "components/market/MarketPlaceLayout.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "core/image/ImageLoadRequest.h"
#include "core/web/HtmlText.h"
#include "core/web/JsQuoted.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"

#include <QLocale>
#include <QStringBuilder>
#include <QTextStream>

#include <cmath>

// Gives the shortest decimal text that reads back as the same double, so 19.9 becomes "19.9"
// rather than a long binary expansion. The text also goes unquoted into the script.
QString marketNumberText(double value)
{
    // Infinity and NaN have no numeric literal in the script, so they are written as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

// Rounds halves upwards: 12.5 becomes 13 and 12.4 becomes 12.
int roundPercent(double v)
{
    return int(std::floor(v + 0.5));
}

} // namespace

// A slot outside 0 to 2 counts as an option without values, which makes writers skip it.
int TmsrlDataMarketPlaceItem::optionValueCount(int slot) const
{
    return slot == 0 ? nb_option_0_vals : slot == 1 ? nb_option_1_vals : slot == 2 ? nb_option_2_vals : 0;
}

// A slot outside 0 to 2 changes nothing, matching the 0 that optionValueCount reports for it.
void TmsrlDataMarketPlaceItem::setOptionValueCount(int slot, int count)
{
    if (slot == 0)
        nb_option_0_vals = count;
    else if (slot == 1)
        nb_option_1_vals = count;
    else if (slot == 2)
        nb_option_2_vals = count;
}

// The quoted names are the keys of the saved project, so renaming one detaches the field from
// existing files. The numeric ranges belong to the stored format too: a weight starts at 0, a
// price may be negative, and an option count ends at 1000.
void TmsrlDataMarketPlaceItem::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("img"), img);
    mapObject(ctx, QStringLiteral("img_big"), img_big);
    XmlRanged::mapExactDouble(ctx, QStringLiteral("price"), price, -1e12, 1e12);
    mapBool(ctx, QStringLiteral("item_unavailable"), item_unavailable);
    XmlRanged::mapExactDouble(ctx, QStringLiteral("weight"), weight, 0, 1e9);
    mapObject(ctx, QStringLiteral("link_more_info"), link_more_info);
    mapInt(ctx, QStringLiteral("nb_option_0_vals"), nb_option_0_vals, 0, 1000);
    mapInt(ctx, QStringLiteral("nb_option_1_vals"), nb_option_1_vals, 0, 1000);
    mapInt(ctx, QStringLiteral("nb_option_2_vals"), nb_option_2_vals, 0, 1000);
    mapStringList(ctx, QStringLiteral("option_custom_prices"), option_custom_prices);
    mapString(ctx, QStringLiteral("code_product"), code_product);
}

// The visitor receives the addresses of the item's own members, not copies, so what it changes
// there stays in the item.
void TmsrlDataMarketPlaceItem::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    visitor->visitImage(&img, visitor->pageId());
    visitor->visitImage(&img_big, visitor->pageId());
    visitor->visitHyperLink(&link_more_info, visitor->pageId());
}

// Scales the source until it covers the zone, then expresses the zone as a centred part of that
// scaled picture. For an 800x600 source and a 200x200 zone the cover is 266x200, the width 75
// percent, the height 100, and x is 12.5 rounded to 13, giving (13, 0, 75, 100).
QRectF TmsrlDataMarketPlaceItem::coverCrop(const QSize &source, const QSize &zone)
{
    // An empty size on either side would lead to a division by zero below.
    if (source.width() <= 0 || source.height() <= 0 || zone.width() <= 0 || zone.height() <= 0)
        return QRectF();
    // Both sides must fit for the crop to be skipped; a source that is too large in one direction
    // only is still cropped.
    if (source.width() <= zone.width() && source.height() <= zone.height())
        return QRectF();
    const QSize cover = source.scaled(zone, Qt::KeepAspectRatioByExpanding);
    const int widthPercent = roundPercent(double(zone.width()) / cover.width() * 100);
    const int heightPercent = roundPercent(double(zone.height()) / cover.height() * 100);
    // The offset is derived from the already rounded percentage, so offset and extent together
    // never pass 100: a width of 99 gives x = 1.
    const int x = roundPercent((100 - widthPercent) * 0.5);
    const int y = roundPercent((100 - heightPercent) * 0.5);
    return QRectF(x, y, widthPercent, heightPercent);
}

void TmsrlDataMarketPlaceItem::prepareImages(const TmsrlDataMarketPlace &shop, const MarketPlaceLayout &layout,
                                             const QString &imagesFolder)
{
    // QRect edges are inclusive, hence the + 1: a zone from 0 to 99 is 100 pixels wide.
    const int w = layout.picture.right() - layout.picture.left() + 1;
    const int h = layout.picture.bottom() - layout.picture.top() + 1;
    // An arrangement without a picture zone would ask for pictures of a
    // negative size.
    if (w <= 0 || h <= 0)
        return;
    const int quality = TmsrlDataMarketPlace::defaultImageQuality();

    img.setPreferedPubFormat(QStringLiteral("JPG_PNG"));
    // The transformation is edited as a local copy and takes effect only through setTransformation
    // and applyModification below.
    ImageTransformation t = img.transformation();
    // The empty crop is set even when no cropping applies, so that a crop from an earlier setting
    // or an earlier picture does not survive.
    QRectF crop(0, 0, 0, 0);
    // The source size is looked up only when a crop is wanted and a picture is referenced.
    if (shop.design.crop_thumb && img.hasRef()) {
        const QRectF cover = coverCrop(imageFileSize(imagesFolder + img.ref()), QSize(w, h));
        if (!cover.isNull())
            crop = cover;
    }
    t.setCrop(crop);
    t.setKeepRatio(true);
    t.setSize(QSize(w, h));
    t.setQuality(quality);
    t.setLimitMaxIsRealSize(true);
    img.setTransformation(t);
    img.applyModification();

    img_big.setPreferedPubFormat(QStringLiteral("JPG_PNG"));
    // The large picture has no source of its own: it follows the small one, and also loses its
    // reference when the product picture is removed.
    if (img_big.ref() != img.ref())
        img_big.setRef(img.ref());
    ImageTransformation big = img_big.transformation();
    big.setKeepRatio(true);
    // The large picture has a fixed bounding size that does not depend on the layout's picture
    // zone, and no crop is set on it here.
    big.setSize(QSize(500, 500));
    big.setQuality(quality);
    big.setLimitMaxIsRealSize(true);
    img_big.setTransformation(big);
    img_big.applyModification();
}

// Does nothing without a stream or without a generation behind it. The two pictures are tested
// separately, so one without a reference does not hold back the other.
void TmsrlDataMarketPlaceItem::queueImages(const GenerationStream *stream) const
{
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    if (!generation)
        return;
    if (img.hasRef())
        generation->queueImage(stream, img);
    if (img_big.hasRef())
        generation->queueImage(stream, img_big);
}

// The placeholder number is the zero-based position of the missing value: ["Red"] padded to 3
// becomes "Red", "Option 1", "Option 2". A list longer than count is returned whole, not cut.
QStringList TmsrlDataMarketPlaceItem::paddedValues(const QStringList &values, int count)
{
    QStringList padded = values;
    while (padded.size() < count)
        padded.append(QStringLiteral("Option %1").arg(padded.size()));
    return padded;
}

// The values are joined by commas, so a comma inside a name has to give way or it would split into
// two values and shift the following ones: "S,M" is written as "S_M". The replacement works on
// loop copies and leaves the caller's names unchanged.
void TmsrlDataMarketPlaceItem::writeValueList(GenerationStream *stream, const QString &name,
                                              const QStringList &values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (QString v : values)
        parts.append(v.replace(QLatin1Char(','), QLatin1Char('_')));
    stream->writeString(name, parts.join(QLatin1Char(',')));
}

// Emits the fields in a fixed sequence between the object tags. Names come from the texts record,
// while the number of option values comes from the item, so the two are reconciled through
// paddedValues.
void TmsrlDataMarketPlaceItem::writeDataXml(GenerationStream *stream, const MarketPlaceItemTexts &texts) const
{
    if (!stream)
        return;
    stream->writeDataLine(QStringLiteral("<object class='TmsrlDataMarketPlaceItem'>"));
    stream->writeString(QStringLiteral("title"), texts.title);
    stream->writeString(QStringLiteral("sub_title"), texts.sub_title);
    stream->writeString(QStringLiteral("description"), texts.description);
    stream->writeString(QStringLiteral("price"), marketNumberText(price));
    stream->writeBool(QStringLiteral("item_unavailable"), item_unavailable);
    stream->writeString(QStringLiteral("weight"), marketNumberText(weight));
    // Without a link an empty line is written in its place.
    if (link_more_info.isDefined())
        stream->writeLink(QStringLiteral("link_more_info"), link_more_info);
    else
        stream->writeDataLine(QString());
    stream->writeString(QStringLiteral("img_thumb"), img.synchroPublication());
    stream->writeString(QStringLiteral("img_big"), img_big.synchroPublication());
    for (int slot = 0; slot < 3; ++slot) {
        const int count = optionValueCount(slot);
        // An unused option leaves out its three entries, but the others keep their own slot
        // number: with only slot 2 in use the names start with option_2.
        if (count <= 0)
            continue;
        const QString n = QString::number(slot);
        stream->writeInt(QStringLiteral("option_%1_nb_vals").arg(n), count);
        stream->writeString(QStringLiteral("option_%1_title").arg(n), texts.optionTitle(slot));
        writeValueList(stream, QStringLiteral("option_%1_vals").arg(n),
                       paddedValues(texts.optionValues(slot), count));
    }
    // Entries may carry "_" as decimal mark, which is turned into a point after joining:
    // "0/1/2=12_5" is written as "0/1/2=12.5". Unlike the script version, the entries are passed
    // on without checking their form.
    stream->writeString(QStringLiteral("option_custom_prices"),
                        option_custom_prices.join(QLatin1Char('|')).replace(QLatin1Char('_'), QLatin1Char('.')));
    stream->writeString(QStringLiteral("code_product"), code_product);
    stream->writeDataLine(QStringLiteral("</object>"));
}

// An option without values becomes the literal false. Otherwise nb_vals is the item's count, and
// the names are padded so that vals has at least that many entries.
QString TmsrlDataMarketPlaceItem::optionJs(int valueCount, const QString &title, const QStringList &values)
{
    if (valueCount < 1)
        return QStringLiteral("false");
    return QLatin1Char('{') % jsIntMember(QStringLiteral("nb_vals"), valueCount) % QLatin1Char(',')
           % jsStringMember(QStringLiteral("title"), title) % QLatin1Char(',')
           % jsStringArrayMember(QStringLiteral("vals"), paddedValues(values, valueCount)) % QLatin1Char('}');
}

namespace {

// "a/b/c=price" entries that parse; the others are left out of the script.
QString customPricesJs(const QStringList &entries)
{
    QStringList literals;
    for (QString entry : entries) {
        entry.replace(QLatin1Char('_'), QLatin1Char('.'));
        const QStringList halves = entry.split(QLatin1Char('='));
        // Exactly one "=" and exactly three key parts are required; an entry of another shape is
        // dropped whole.
        if (halves.size() != 2)
            continue;
        const QStringList key = halves.at(0).split(QLatin1Char('/'));
        if (key.size() != 3)
            continue;
        // An unreadable or non-finite price does not drop the entry; it is written with a price of
        // 0. Key parts that are not integers become 0 as well, as toInt returns 0 on failure.
        bool ok = false;
        double price = halves.at(1).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(price))
            price = 0;
        literals.append(QStringLiteral("{tab:[%1,%2,%3],pr:%4}")
                            .arg(key.at(0).toInt())
                            .arg(key.at(1).toInt())
                            .arg(key.at(2).toInt())
                            .arg(marketNumberText(price)));
    }
    return literals.join(QLatin1Char(','));
}

} // namespace

// Builds a script expression, not JSON: it contains new Size(...) and single-quoted strings, so
// the page needs a Size constructor before evaluating it. Text put between quotes here goes
// through escapeJsSingleQuoted, and numbers through marketNumberText, which keeps the literal well
// formed.
QString TmsrlDataMarketPlaceItem::jsLiteral(const GenerationStream *stream, const MarketPlaceItemTexts &texts,
                                            const QString &imagesFolder) const
{
    OpenSite *project = stream ? stream->project() : nullptr;
    // This is the size of the source picture, not of the published thumbnail. Without a picture it
    // is QSize(), which is -1 by -1, and the qMax calls below turn that into new Size(0,0).
    const QSize source = img.hasRef() ? ProjectGeneration::imageFileSize(stream, imagesFolder + img.ref()) : QSize();
    QStringList members{
        jsStringMember(QStringLiteral("title"), texts.title),
        jsStringMember(QStringLiteral("sub_title"), texts.sub_title),
        jsStringMember(QStringLiteral("description"), texts.description),
        QStringLiteral("price:") % marketNumberText(price),
        jsBoolMember(QStringLiteral("unavail"), item_unavailable),
        QStringLiteral("weight:") % marketNumberText(weight),
        QStringLiteral("img_thumb:'") % escapeJsSingleQuoted(img.publishedUrl(stream, true, true)) % QLatin1Char('\''),
        QStringLiteral("more_info:")
            % (link_more_info.isDefined() ? link_more_info.toJsObject(stream, project) : QStringLiteral("false")),
        QStringLiteral("size_thumb:new Size(") % QString::number(qMax(source.width(), 0)) % QLatin1Char(',')
            % QString::number(qMax(source.height(), 0)) % QLatin1Char(')'),
        QStringLiteral("img_big:'") % escapeJsSingleQuoted(img_big.publishedUrl(stream, true, true)) % QLatin1Char('\''),
        QStringLiteral("options:[") % optionJs(nb_option_0_vals, texts.options_0_title, texts.options_0)
            % QLatin1Char(',') % optionJs(nb_option_1_vals, texts.options_1_title, texts.options_1)
            % QLatin1Char(',') % optionJs(nb_option_2_vals, texts.options_2_title, texts.options_2)
            % QLatin1Char(']'),
        QStringLiteral("custom_prices:[") % customPricesJs(option_custom_prices) % QLatin1Char(']'),
        QStringLiteral("code_product:'") % escapeJsSingleQuoted(code_product) % QLatin1Char('\''),
    };
    return QLatin1Char('{') % members.join(QLatin1Char(',')) % QStringLiteral("}\n");
}

void TmsrlDataMarketPlaceItem::writeJs(const GenerationStream *stream, QTextStream &out,
                                       const MarketPlaceItemTexts &texts, const QString &imagesFolder) const
{
    out << jsLiteral(stream, texts, imagesFolder);
}

void MarketPlaceItemList::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("items"), items);
}

void MarketPlaceItemList::visit(ProjectVisitor *visitor)
{
    for (TmsrlDataMarketPlaceItem &item : items)
        item.visit(visitor);
}

// The layout depends on the shop and not on a single product, so one computation serves the whole
// loop.
void MarketPlaceItemList::prepareImages(const TmsrlDataMarketPlace &shop, const QString &imagesFolder)
{
    MarketPlaceLayout layout;
    shop.computeLayout(layout);
    for (TmsrlDataMarketPlaceItem &item : items)
        item.prepareImages(shop, layout, imagesFolder);
}

void MarketPlaceItemList::queueImages(const GenerationStream *stream) const
{
    for (const TmsrlDataMarketPlaceItem &item : items)
        item.queueImages(stream);
}
