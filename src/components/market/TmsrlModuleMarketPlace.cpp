/*
 * Shows and maintains a shop inside the page editor. A new shop is seeded with sample products and
 * texts, and changes to data or background lead to loadProductImages, which asks the loader for
 * the pictures that are not cached yet. The loader's signals fill m_productImages and then trigger
 * one repaint. paint lays the products out in rows from a computed layout and hands each cell to
 * paintProduct, which reads that cache and never loads anything itself.
 */
#include "components/market/TmsrlModuleMarketPlace.h"

#include "components/market/MarketPlaceLayout.h"
#include "components/market/MarketProductImageLoader.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "core/locale/Translators.h"
#include "core/painting/RoundedPaths.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/NewItemTexts.h"
#include "model/color/ColorPalette.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

QRect movedBy(const QRect &r, int dx, int dy)
{
    return r.translated(dx, dy);
}

// Edges are inclusive, so equal edges are a one-pixel zone. A default QRect runs from 0 to -1 and
// counts as not shown, which is how an absent zone is recognised.
bool isShownZone(const QRect &r)
{
    return r.right() >= r.left() && r.bottom() >= r.top();
}

// Gives six hex digits without "#", and drops the alpha value: red 255, green 128, blue 0 becomes
// "ff8000". An invalid colour gives an empty string.
QString rgbHex(const QColor &c)
{
    if (!c.isValid())
        return QString();
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'));
}

} // namespace

TmsrlModuleMarketPlace::TmsrlModuleMarketPlace()
    : m_imageLoader(new MarketProductImageLoader(this))
{
    // Storing and repainting are separate signals: pictures are put into the cache as they arrive,
    // and the component is repainted when the loader reports the end.
    connect(m_imageLoader, &MarketProductImageLoader::loadingFinished, this,
            &TmsrlModuleMarketPlace::onFinishImagesLoading);
    connect(m_imageLoader, &MarketProductImageLoader::loaded, this, &TmsrlModuleMarketPlace::imageProductLoaded);
}

TmsrlModuleMarketPlace::~TmsrlModuleMarketPlace() = default;

// Null when there is no component data or it is of another type; the callers test for that.
TmsrlDataMarketPlace *TmsrlModuleMarketPlace::shop() const
{
    return dynamic_cast<TmsrlDataMarketPlace *>(componentData());
}

void TmsrlModuleMarketPlace::reload(bool isNew)
{
    TmsrlDataMarketPlace *data = shop();
    // Seeded before the base renders the background, so that it is rendered
    // at the new size.
    if (isNew && data) {
        data->setSize(QSize(420, 320));
        for (int n = 1; n <= 4; ++n)
            data->market_items.items.append(TmsrlDataMarketPlaceItem());
        // As many text records are appended per language as products above, since the two lists
        // are joined by position. Changing one count means changing the other.
        for (const QString &language : languageCodes()) {
            TmsrlLanguageDataMarketPlace *texts = data->languageData(language);
            if (!texts)
                continue;
            const QString title = NewItemTexts::text("New item %1", language, site());
            for (int n = 1; n <= 4; ++n) {
                MarketPlaceItemTexts record;
                // The translated title still holds its %1 and is filled per product: "New item 1"
                // to "New item 4" in English.
                record.title = title.arg(n);
                texts->items.append(record);
            }
        }
    }
    TmsrlModuleGeneric::reload(isNew);
    // Runs after the base reload, for new and existing shops alike.
    loadProductImages();
}

// A data change can bring other pictures, another order or another layout, so the pictures are
// looked through again.
void TmsrlModuleMarketPlace::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(150, 100));
    loadProductImages();
}

bool TmsrlModuleMarketPlace::applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *)
{
    return false;
}

// The definition is refreshed after the base has updated the background, and the pictures are then
// checked against the current layout.
void TmsrlModuleMarketPlace::updateBackground()
{
    TmsrlModuleGeneric::updateBackground();
    if (TmsrlDataMarketPlace *data = shop())
        data->refreshDefinition();
    loadProductImages();
}

QStringList TmsrlModuleMarketPlace::sheetNames() const
{
    return {QStringLiteral("InspectorMarketPlace_general"), QStringLiteral("InspectorMarketPlace_design"),
            QStringLiteral("InspectorBackground"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleMarketPlace::title() const
{
    return tr("MarketPlace properties");
}

// The key is the picture's reference, the same one paintProduct looks up. A second picture under a
// key replaces the first.
void TmsrlModuleMarketPlace::imageProductLoaded(const QString &key, const QImage &img)
{
    m_productImages.insert(key, img);
}

void TmsrlModuleMarketPlace::onFinishImagesLoading()
{
    repaintComponent();
}

// Requests pictures only for the products that can be visible and are not cached. The cache is
// compared with the design of the previous completed call, which is why m_designCache is updated
// at the very end.
void TmsrlModuleMarketPlace::loadProductImages()
{
    TmsrlDataMarketPlace *data = shop();
    if (!data)
        return;
    // Switching cropping on or off empties the cache, so the visible pictures are requested again.
    if (data->design.crop_thumb != m_designCache.crop_thumb)
        m_productImages.clear();
    MarketPlaceLayout layout;
    data->computeLayout(layout);
    WebProject *project = site();
    if (!project)
        return;
    const QString folder = project->context().imagesFolder();
    QList<MarketProductImageLoader::Request> requests;
    const auto &items = data->market_items.items;
    for (int walked = 0; walked < items.count();) {
        const QString key = items.at(walked).img.reference();
        // A cached key is not requested again, even when the layout now asks for another size;
        // paintProduct scales what it finds. Two products sharing an uncached picture give two
        // requests with the same key.
        if (!m_productImages.contains(key))
            requests.append({key, folder + key, QSize(layout.pictureSize, layout.pictureSize)});
        ++walked;
        // The test follows the increment, so the first product is looked at even with zero visible
        // slots. With 10 products and 6 slots the walk ends after the sixth.
        if (walked >= layout.visibleSlots)
            break;
    }
    // With nothing to fetch the loader is switched off instead of being started with an empty
    // list.
    if (requests.isEmpty())
        m_imageLoader->setActive(false);
    else
        m_imageLoader->load(requests, siteImageWorkers());
    m_designCache = data->design;
}

// Title and subtitle are escaped because the result is parsed as HTML; a "<" typed by the user
// must appear as text. An empty subtitle adds no line break, so no blank line follows the title.
QString TmsrlModuleMarketPlace::descriptionFragment(const MarketPlaceDesign &design, const QString &title,
                                                    const QString &subtitle, const ColorPalette &palette)
{
    QString html = QStringLiteral("<font style=\"font-family:") + design.desc_font_family.toHtmlEscaped()
                   + QStringLiteral(";color:#") + rgbHex(design.prod_desc_col_text_1.toQColor(palette))
                   + QStringLiteral(";font-size:") + QString::number(design.prod_desc_size_text)
                   + QStringLiteral("px;\">") + QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>");
    if (!subtitle.isEmpty())
        html += QStringLiteral("<br>") + subtitle.toHtmlEscaped();
    return html + QStringLiteral("</font>");
}

// A strip near the bottom with 20 pixels left free at the sides and below. For a content area of
// 420x320 at the origin it runs from (20, 269) to (399, 299), which is 31 pixels high as both
// edges count.
QRect TmsrlModuleMarketPlace::paymentHintRect(const QRect &c)
{
    return QRect(QPoint(c.left() + 20, c.bottom() - 50), QPoint(c.right() - 20, c.bottom() - 20));
}

// Draws the background, cart label, product grid and hints in that order, so the hints lie on top
// of the products. Clipping to the content area starts after the background, which is therefore
// not limited by it.
void TmsrlModuleMarketPlace::paint(QPainter *painter)
{
    TmsrlDataMarketPlace *data = shop();
    if (!painter || !data)
        return;
    const TmsrlLanguageDataMarketPlace *texts = data->findLanguageData(getCurrentLangCode());
    paintBackground(painter);
    MarketPlaceLayout L;
    data->computeLayout(L);
    const QRect C = data->contentRect();
    const MarketPlaceDesign &d = data->design;

    // The painter belongs to the caller, so its clip is remembered here and put back at the end,
    // including the case that there was none.
    const bool clipped = painter->hasClipping();
    const QRegion clip = painter->clipRegion();
    painter->setClipRegion(QRegion(C), Qt::ReplaceClip);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::black);
    QFont F = painter->font();

    const QString language = getEffectiveLangCode();
    if (d.display_link_card) {
        painter->setPen(d.col_link_goto_card.toQColor(sitePalette()));
        QString text = TmsrlLanguageDataMarketPlace::cartText(language);
        // The editor has no cart, so the count is shown as zero: "My card (0) article(s)" in
        // English.
        text.replace(QLatin1Char('%'), QLatin1Char('0'));
        F.setFamily(d.desc_font_family);
        F.setWeight(QFont::Bold);
        // QFont rejects a pixel size of 0 or less, so the design value is raised to at least 1.
        F.setPixelSize(qMax(1, d.size_link_goto_card));
        painter->setFont(F);
        painter->drawText(L.cartLink, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    F.setWeight(QFont::Normal);
    painter->setFont(F);

    const int n = data->market_items.count();
    const int pw = L.product.width();
    const int ph = L.product.height();
    int i = 0;
    int y = L.client.top();
    // At least one row is run, then rows follow until the products or the height run out; a row
    // that begins above the bottom edge is still drawn and cut by the clip. Five products in two
    // columns fill 0-1, 2-3 and 4, leaving i at 6. Without columns the loop ends after one pass.
    do {
        int x = L.client.left();
        for (int column = 0; column < L.columns; ++column, ++i) {
            // The last row may have free cells; they are skipped while i keeps counting.
            if (i >= n)
                continue;
            // The product zones in the layout are relative to one cell. They are moved in a copy,
            // since L has to stay unshifted for the next cell.
            MarketPlaceLayout cell = L;
            cell.product = movedBy(L.product, x, y);
            cell.productInner = movedBy(L.productInner, x, y);
            cell.description = movedBy(L.description, x, y);
            cell.descriptionText = movedBy(L.descriptionText, x, y);
            cell.picture = movedBy(L.picture, x, y);
            cell.price = movedBy(L.price, x, y);
            cell.separator = L.separator.translated(x, y);
            // Without a texts entry for the language the product is still drawn, with empty title
            // and subtitle.
            paintProduct(painter, cell, data->market_items.items.at(i),
                         texts ? texts->itemTextsAt(i) : MarketPlaceItemTexts());
            x += pw;
        }
        y += ph;
    } while (i < n && y < L.client.bottom() && L.columns > 0);

    if (n == 0) {
        // The hint moves down by the height of the cart label when there is one, so that the two
        // do not overlap.
        const int h = L.cartLink.isNull() ? 0 : L.cartLink.bottom() - L.cartLink.top() + 1;
        paintInfoText(painter, QRect(QPoint(C.left() + 20, C.top() + h + 20), QPoint(C.right() - 20, C.bottom() - 20)),
                      tr("You can add articles by cliking on Add button"));
    } else {
        MarketSettings *settings = MarketSettings::instance(site());
        // Missing settings are treated like an unconfigured payment, and the hint is shown in both
        // cases.
        if (!settings || !settings->isPaymentConfigured()) {
            const QString button = QCoreApplication::translate("inspect_marketplace_generalClass", "Market Settings");
            paintInfoText(painter, paymentHintRect(C),
                          tr("You have to click on '%1' to ebusiness works well").arg(button));
        }
    }
    if (clipped)
        painter->setClipRegion(clip, Qt::ReplaceClip);
    else
        painter->setClipping(false);
}

// Paints one cell from back to front: card, picture or placeholder, price, description, separator.
// Fonts are put back after use, since the same painter goes on to the next cell.
void TmsrlModuleMarketPlace::paintProduct(QPainter *painter, const MarketPlaceLayout &cell,
                                          const TmsrlDataMarketPlaceItem &item, const MarketPlaceItemTexts &texts)
{
    TmsrlDataMarketPlace *data = shop();
    if (!data)
        return;
    const MarketPlaceDesign &d = data->design;
    const QString language = getEffectiveLangCode();
    const ColorPalette palette = sitePalette();

    // The border colour travels as the painter's pen, since the gradient's paint call takes no
    // border argument; the pen must be set first. The price and description boxes follow the same
    // order.
    painter->setPen(d.prod_global_col_border.toQColor(palette));
    d.prod_global_bg_gradient.paint(*painter, cell.productInner, 100, d.prod_global_corner, palette);

    const QRect &pic = cell.picture;
    if (isShownZone(pic)) {
        const int W = pic.width();
        const int H = pic.height();
        const auto cached = item.img.hasRef() ? m_productImages.constFind(item.img.reference())
                                              : m_productImages.constEnd();
        if (item.img.hasRef()) {
            // A referenced picture that has not arrived yet leaves its zone unpainted; the repaint
            // after loading fills it. The "No image" placeholder is only for products without a
            // reference.
            if (cached != m_productImages.constEnd() && !cached->isNull()) {
                const QImage &image = *cached;
                if (d.crop_thumb) {
                    if (image.size() != QSize(W, H)) {
                        // Finds the centred part of the image that has the zone's proportions. A
                        // 400x200 image in a 100x100 zone covers at 200x100, so rx is 0.5 and ry
                        // is 1, and the source is the 200x200 square starting at (100, 0).
                        const QSize s = image.size().scaled(W, H, Qt::KeepAspectRatioByExpanding);
                        const double rx = double(W) / s.width();
                        const double ry = double(H) / s.height();
                        const int cw = int(image.width() * rx);
                        const int ch = int(image.height() * ry);
                        const QRect source((image.width() - cw) / 2, (image.height() - ch) / 2, cw, ch);
                        painter->drawImage(QRect(pic.left(), pic.top(), W, H), image, source);
                    } else {
                        painter->drawImage(QPoint(pic.left() + (W - image.width()) / 2, pic.top() + (H - image.height()) / 2),
                                           image);
                    }
                } else {
                    // Fits the whole image into the zone and centres it, enlarging small ones too.
                    // A 400x200 image in a 100x100 zone is drawn at 100x50, 25 pixels below the
                    // top.
                    QSize s = image.size();
                    if (s != QSize(W, H))
                        s = s.scaled(W, H, Qt::KeepAspectRatio);
                    painter->drawImage(QRect(QPoint(pic.left() + (W - s.width()) / 2, pic.top() + (H - s.height()) / 2), s),
                                       image);
                }
            }
        } else {
            QColor veil(0, 0, 0);
            veil.setAlphaF(0.4f);
            painter->setBrush(QColor(QStringLiteral("#eeeeee")));
            painter->setPen(veil);
            painter->drawRect(pic);
            QFont font = painter->font();
            font.setFamily(QStringLiteral("Arial"));
            font.setWeight(QFont::Normal);
            font.setPixelSize(12);
            // The painter still has its old font at this point, as only the copy was changed.
            const QFont previous = painter->font();
            painter->setFont(font);
            const QString text = translateForLanguage("WebCommonMessages", "No image", language);
            const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
            const QRect b = painter->boundingRect(pic, flags, text);
            // Centres the measured text box in the zone. In a zone from 0 to 99 a 60-pixel text
            // gives (99 - 59) / 2, so it starts at 20.
            const QRect T(pic.left() + ((pic.right() - pic.left()) - (b.right() - b.left())) / 2,
                          pic.top() + ((pic.bottom() - pic.top()) - (b.bottom() - b.top())) / 2, b.width(), b.height());
            painter->setBrush(veil);
            painter->setPen(Qt::white);
            drawRoundedRect(*painter, T.adjusted(-3, -3, 3, 3), 5);
            painter->setPen(Qt::white);
            painter->drawText(T, flags, text);
            painter->setFont(previous);
            // Without this reset the dark veil would stay as brush and fill shapes drawn later.
            painter->setBrush(Qt::NoBrush);
        }
    }
    painter->setPen(Qt::black);

    if (isShownZone(cell.price)) {
        // An unavailable product shows the translated notice in the price box instead of its
        // price.
        const QString text = item.item_unavailable
                                 ? TmsrlLanguageDataMarketPlace::unavailableText(language)
                                 : TmsrlDataMarketPlace::priceText(item.price, site());
        // Left and top move in by one pixel while right and bottom stay, so the box is one pixel
        // smaller each way.
        const QRect box = cell.price.adjusted(1, 1, 0, 0);
        painter->setPen(d.prod_price_col_border.toQColor(palette));
        d.prod_price_col_bg.paint(*painter, box, 100, d.prod_price_corner, palette);
        painter->setPen(d.prod_price_col_text_1.toQColor(palette));
        QFont font = painter->font();
        font.setFamily(d.desc_font_family);
        font.setWeight(QFont::Normal);
        font.setPixelSize(qMax(1, d.prod_price_size_text));
        const QFont previous = painter->font();
        painter->setFont(font);
        painter->drawText(box, Qt::AlignCenter, text);
        painter->setFont(previous);
    }

    if (isShownZone(cell.description)) {
        painter->setPen(d.prod_desc_col_border.toQColor(palette));
        d.prod_desc_gradiend_bg.paint(*painter, cell.description, 100, d.prod_desc_corner, palette);
        QTextDocument document;
        document.setHtml(descriptionFragment(d, texts.title, texts.sub_title, palette));
        document.setPageSize(QSizeF(cell.descriptionText.size()));
        document.setTextWidth(cell.descriptionText.width());
        // The document draws from its own origin, so the painter is shifted to the text zone and
        // back again. Without the return shift the separator and the following products would be
        // displaced.
        painter->translate(cell.descriptionText.topLeft());
        document.drawContents(painter);
        painter->translate(-cell.descriptionText.topLeft());
    }

    // Equal end points stand for a layout without a separator.
    if (cell.separator.p1() != cell.separator.p2()) {
        QPen pen(QBrush(d.prod_color_separator.toQColor(palette)), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawLine(cell.separator);
        // Replaces the dashed pen with a plain one, so the dashes do not carry over to later
        // outlines.
        painter->setPen(QPen());
    }
}

#include "moc_TmsrlModuleMarketPlace.cpp"
