#pragma once

#include "components/market/MarketPlaceDesign.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include <QImage>
#include <QMap>

class MarketPlaceItemTexts;
class MarketProductImageLoader;
class TmsrlDataMarketPlace;
class TmsrlDataMarketPlaceItem;
struct MarketPlaceLayout;

// The shop on the canvas: the cart link above a grid of product cells drawn
// from the design and a fresh layout, and a hint under it when the shop is
// empty or the site's payment settings are incomplete. Product pictures are
// loaded at the layout's picture size for the visible cells only and kept per
// picture reference; the cache is emptied when the cropping mode changes.
// Painting never adds language entries to the shop.
class TmsrlModuleMarketPlace : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleMarketPlace();
    ~TmsrlModuleMarketPlace() override;

    TmsrlDataMarketPlace *shop() const;

    // A new shop is 420 x 320 with four sample products.
    void reload(bool isNew) override;
    void onDataChanged(const QString &previous) override;
    // Only the background is compared, with the state before in memory: the
    // dump of a large shop is not written out at every product edit.
    bool readsPreviousDump() const override { return false; }
    // A border change neither moves nor resizes the shop.
    bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                             WysiwygComponentData *workingCopy) override;
    void paint(QPainter *painter) override;
    void updateBackground() override;
    QStringList sheetNames() const override;
    QString title() const override;

    void paintProduct(QPainter *painter, const MarketPlaceLayout &cell, const TmsrlDataMarketPlaceItem &item,
                      const MarketPlaceItemTexts &texts);
    void loadProductImages();

    const QMap<QString, QImage> &productImages() const { return m_productImages; }
    // The rich-text fragment of a product's title and subtitle, every value
    // escaped for HTML, in the colours of the palette given.
    static QString descriptionFragment(const MarketPlaceDesign &design, const QString &title,
                                       const QString &subtitle, const ColorPalette &palette);
    // The top of the payment hint's strip: 50 pixels above the content's bottom.
    static QRect paymentHintRect(const QRect &content);

protected slots:
    void imageProductLoaded(const QString &key, const QImage &img);
    void onFinishImagesLoading();

private:
    MarketProductImageLoader *m_imageLoader = nullptr;
    QMap<QString, QImage> m_productImages;
    MarketPlaceDesign m_designCache;
};
