#include "widgets/misc/ShownPageStackedLayout.h"

ShownPageStackedLayout::ShownPageStackedLayout()
{
    internal_followShownPage();
}

ShownPageStackedLayout::ShownPageStackedLayout(QWidget *parent)
    : QStackedLayout(parent)
{
    internal_followShownPage();
}

void ShownPageStackedLayout::internal_followShownPage()
{
    // Qt's layout does not ask again when the page changes: its sizes did
    // not depend on which page shows. These do.
    connect(this, &QStackedLayout::currentChanged, this, [this] { invalidate(); });
}

QLayoutItem *ShownPageStackedLayout::shownItem() const
{
    return itemAt(currentIndex());
}

QSize ShownPageStackedLayout::sizeHint() const
{
    const QLayoutItem *shown = shownItem();
    return shown ? shown->sizeHint() : QSize(0, 0);
}

QSize ShownPageStackedLayout::minimumSize() const
{
    const QLayoutItem *shown = shownItem();
    return shown ? shown->minimumSize() : QSize(0, 0);
}

bool ShownPageStackedLayout::hasHeightForWidth() const
{
    const QLayoutItem *shown = shownItem();
    return shown && shown->hasHeightForWidth();
}

int ShownPageStackedLayout::heightForWidth(int width) const
{
    const QLayoutItem *shown = shownItem();
    return shown && shown->hasHeightForWidth() ? shown->heightForWidth(width) : -1;
}
