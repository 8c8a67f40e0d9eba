/*
 * Keeps the products of a shop as rows of a flat list, each row carrying its full record and its
 * texts per language. Storing a product through setItem refreshes the kept data and both visible
 * columns together, while setTexts changes only the language map. Double clicks and Return are
 * turned into signals, and moving the selected rows is left to shared list helpers.
 */
#include "components/market/MarketListView.h"

#include "components/market/TmsrlDataMarketPlace.h"
#include "project/core/WebProject.h"
#include "widgets/lists/ListCommands.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QKeyEvent>

MarketListViewItem::MarketListViewItem(MarketListView *view)
    : QTreeWidgetItem(view)
{
}

MarketListViewItem::MarketListViewItem() = default;

QString MarketListViewItem::key(const QString &languageCode)
{
    return languageCode.isEmpty() ? QStringLiteral("#") : languageCode;
}

void MarketListViewItem::setItem(const TmsrlDataMarketPlaceItem &record, const QString &languageCode,
                                 const MarketPlaceItemTexts &texts)
{
    item = record;
    m_currentTexts = texts;
    setTexts(languageCode, texts);
    QString title = texts.title;
    // A product without a title shows its code in brackets, so the code A12 gives [A12]; with no
    // code either, the translated placeholder appears.
    if (title.isEmpty())
        title = record.code_product.isEmpty() ? tr("Untitled Item") : QLatin1Char('[') + record.code_product + QLatin1Char(']');
    setText(0, title);
    setText(1, record.item_unavailable
                   ? QStringLiteral("X")
                   : TmsrlDataMarketPlace::priceText(record.price, WidgetSite::of(treeWidget())));
}

MarketPlaceItemTexts MarketListViewItem::texts(const QString &languageCode)
{
    auto it = m_texts.find(key(languageCode));
    if (it == m_texts.end())
        it = m_texts.insert(key(languageCode), MarketPlaceItemTexts());
    return *it;
}

void MarketListViewItem::setTexts(const QString &languageCode, const MarketPlaceItemTexts &texts)
{
    m_texts.insert(key(languageCode), texts);
}

MarketListView::MarketListView(QWidget *parent)
    : QTreeWidget(parent)
{
    connect(this, &QTreeWidget::itemDoubleClicked, this, &MarketListView::onItemDoubleClicked);
}

MarketListViewItem *MarketListView::row(int index) const
{
    // An index out of range makes topLevelItem return null and the cast passes that on, so callers
    // have to test the result.
    return dynamic_cast<MarketListViewItem *>(topLevelItem(index));
}

void MarketListView::onItemDoubleClicked(QTreeWidgetItem *it, int)
{
    if (it)
        emit sig_keyDoubleClic();
}

void MarketListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return) {
        event->accept();
        // The signal goes out before the base class handles the key, so directly connected
        // receivers run first.
        emit sig_keyReturn();
    } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
    }
    QTreeWidget::keyPressEvent(event);
}

void MarketListView::upCurrentMarketItem()
{
    moveSelectedTopLevelItemsUp(this);
}

void MarketListView::downCurrentMarketItem()
{
    moveSelectedTopLevelItemsDown(this);
}

#include "moc_MarketListView.cpp"
