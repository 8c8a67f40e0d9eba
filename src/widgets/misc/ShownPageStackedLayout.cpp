#include "widgets/misc/ShownPageStackedLayout.h"

#include <QWidget>

#include <algorithm>

ShownPageStackedLayout::ShownPageStackedLayout()
{
    // Qt's layouts do not ask again when the page changes: their sizes did
    // not depend on which page shows. These do.
    connect(this, &QStackedLayout::currentChanged, this, [this] { internal_askAgain(); });
}

void ShownPageStackedLayout::internal_askAgain()
{
    // A box layout keeps the sizes it last asked its items for until it is
    // invalidated itself: invalidating this layout alone leaves the layouts
    // around it with the previous page's room.
    for (QObject *layout = this; qobject_cast<QLayout *>(layout); layout = layout->parent())
        static_cast<QLayout *>(layout)->invalidate();
}

QLayoutItem *ShownPageStackedLayout::shownItem() const
{
    return itemAt(currentIndex());
}

QSize ShownPageStackedLayout::pageMinimum() const
{
    // The page's own minimum size, when it sets one, may be less than its
    // layout needs once the texts are large (a 15 pt system font): Qt would
    // take the set size and squeeze the texts. The page gets the larger of
    // the two, and never more than its maximum.
    const QLayoutItem *shown = shownItem();
    const QWidget *page = shown ? shown->widget() : nullptr;
    if (!page)
        return shown ? shown->minimumSize() : QSize(0, 0);
    if (shown->isEmpty())
        return QSize(0, 0);
    return page->minimumSizeHint().expandedTo(page->minimumSize()).expandedTo(shown->minimumSize()).boundedTo(page->maximumSize());
}

QSize ShownPageStackedLayout::sizeHint() const
{
    const QLayoutItem *shown = shownItem();
    return shown ? shown->sizeHint().expandedTo(pageMinimum()) : QSize(0, 0);
}

QSize ShownPageStackedLayout::minimumSize() const
{
    return pageMinimum();
}

bool ShownPageStackedLayout::hasHeightForWidth() const
{
    const QLayoutItem *shown = shownItem();
    return shown && shown->hasHeightForWidth();
}

int ShownPageStackedLayout::heightForWidth(int width) const
{
    // The least height the page needs at this width: a scroll area sizes its
    // content by this, so the content fills the room it is given and scrolls
    // only when the room is less than the page needs (a page's preferred
    // height here would show a scroll bar beside a page that fits). Never
    // less than the page's minimum, which would squeeze its fixed rows.
    const QLayoutItem *shown = shownItem();
    if (!shown || !shown->hasHeightForWidth())
        return -1;
    const QWidget *page = shown->widget();
    const int needed = page && page->layout() ? page->layout()->totalMinimumHeightForWidth(width)
                                              : shown->minimumHeightForWidth(width);
    return std::max(needed, pageMinimum().height());
}

int ShownPageStackedLayout::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}
