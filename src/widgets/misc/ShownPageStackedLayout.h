#pragma once

// A stacked layout that asks for the room of the page it shows. Qt's own
// stacked layout asks for the room of its largest page, hidden pages
// included: inside a scroll area, a short page then scrolls over empty space
// that belongs to a page not shown, and its window cannot be made as short
// as the page. Here only the page shown counts, and the layout asks again as
// soon as another page is shown.

#include <QStackedLayout>

class ShownPageStackedLayout : public QStackedLayout
{
public:
    ShownPageStackedLayout();
    explicit ShownPageStackedLayout(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    void internal_followShownPage();
    QLayoutItem *shownItem() const;
};
