#pragma once

#include <QLine>
#include <QRect>

// The geometry of a shop's product grid, computed afresh by every user from
// the shop's size, design and product count (TmsrlDataMarketPlace::
// computeLayout) and never stored. Rectangles have inclusive edges in the
// component's own coordinates; the cell rectangles and the separator are
// relative to a cell whose top-left corner is at the origin.
struct MarketPlaceLayout
{
    int scrollbarWidth = 18;
    bool hasScrollbar = false;
    int lines = 0;
    int columns = 0;
    QRect client;
    QRect cartLink;
    QRect product;
    QRect productInner;
    QRect description;
    QRect descriptionText;
    QRect picture;
    QRect price;
    QLine separator;
    int pictureSize = 100;
    int visibleSlots = 0;

    // The top-left corner of the cell of a product index.
    QPoint cellOrigin(int index, int productWidth, int productHeight) const;
};
