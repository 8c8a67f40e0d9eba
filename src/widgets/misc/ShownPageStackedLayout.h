#pragma once

// A stacked layout that asks for the room of the page it shows. Qt's own
// stacked layout asks for the room of its largest page, hidden pages
// included: inside a scroll area, a short page then scrolls over empty space
// that belongs to a page not shown. Here only the page shown counts, and the
// layouts that hold this one ask again as soon as another page is shown (a
// layout that kept the previous page's room would give the new page less than
// its texts need).

#include <QStackedLayout>

class ShownPageStackedLayout : public QStackedLayout
{
public:
    ShownPageStackedLayout();

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;

private:
    void internal_askAgain();
    QLayoutItem *shownItem() const;
    QSize pageMinimum() const;
};
