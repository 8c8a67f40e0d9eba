#pragma once

#include "components/market/TmsrlDataMarketPlaceItem.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"

#include <QCoreApplication>
#include <QMap>
#include <QTreeWidget>
#include <QTreeWidgetItem>

class MarketListView;

// One row of the shop's product list: the product record and its texts in
// every site language, so that the general sheet rebuilds the shop from the
// rows in row order. The empty language code is kept under "#".
class MarketListViewItem : public QTreeWidgetItem
{
    Q_DECLARE_TR_FUNCTIONS(MarketListViewItem)
public:
    explicit MarketListViewItem(MarketListView *view);
    MarketListViewItem();

    TmsrlDataMarketPlaceItem item;

    // Stores the record and the texts of the shown language, and the column texts.
    void setItem(const TmsrlDataMarketPlaceItem &record, const QString &languageCode,
                 const MarketPlaceItemTexts &texts);
    // The texts of a language; an empty record is first stored when there are none.
    MarketPlaceItemTexts texts(const QString &languageCode);
    void setTexts(const QString &languageCode, const MarketPlaceItemTexts &texts);
    const MarketPlaceItemTexts &currentTexts() const { return m_currentTexts; }

private:
    static QString key(const QString &languageCode);

    QMap<QString, MarketPlaceItemTexts> m_texts;
    MarketPlaceItemTexts m_currentTexts;
};

// The list of a shop's products on its general sheet: a flat, multi-selection
// tree widget with a title and a price column, which reports double clicks
// and Return and moves its selected rows.
class MarketListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit MarketListView(QWidget *parent = nullptr);

    MarketListViewItem *row(int index) const;

signals:
    void sig_keyDoubleClic();
    void sig_keyDelete();
    void sig_keyReturn();

public slots:
    void upCurrentMarketItem();
    void downCurrentMarketItem();

protected slots:
    void onItemDoubleClicked(QTreeWidgetItem *it, int col);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
