#pragma once

#include "components/market/TmsrlDataMarketPlaceItem.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"

#include <QDialog>

#include <array>

class InspectorMarketPlace_general;
class MarketListView;
class MarketListViewItem;
class PickerImageWidget;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class StylizedButton;
class StylizedGroupButton;

// The modal dialog in which one product of a shop is edited: picture, texts
// of one language, price, weight, availability, code and link on "General";
// three options with their values and the prices of value combinations on
// "Options". It works on copies of a row of the general sheet's list and walks
// through the rows with "Previous article" and "Next article"; each product
// stored is written into its row and committed by the sheet.
class MarketItemEditDlg : public QDialog
{
    Q_OBJECT
public:
    MarketItemEditDlg(QWidget *parent, const QString &languageCode);
    ~MarketItemEditDlg() override;

    void setContext(InspectorMarketPlace_general *sheet, MarketListView *list, int index);
    void loadCurrentItem();
    void storeCurrentItem();
    MarketListViewItem *currentListItem();
    bool confirmSave();
    QString currentCombinationKey() const;
    void updateCustomPrices(int option, int removedRow);
    void makeOptionValuesEditable();

    bool isModified() const { return m_modified; }
    int currentIndex() const { return m_index; }
    const TmsrlDataMarketPlaceItem &workingItem() const { return m_item; }
    const MarketPlaceItemTexts &workingTexts() const { return m_texts; }

public slots:
    void onChange();
    void onImageChanged();
    void onPreviousItem();
    void onNextItem();
    void onOptionNameChanged(const QString &text);
    void onCustomOptionAdd();
    void onCustomOptionRemove();
    void onCustomOptionEdit();
    void onItemChanged(QListWidgetItem *item);
    void onItemSelectionChanged();
    void on_cbCustomPrice_toggled(bool toggled);
    void on_leCustomPrice_editingFinished();
    void on_pbEditMoreInfoLink_clicked();

private:
    int optionOfSender(const std::array<StylizedButton *, 3> &buttons) const;
    int optionOfList(QObject *list) const;
    void showLinkText();

    TmsrlDataMarketPlaceItem m_item;
    MarketPlaceItemTexts m_texts;
    QString m_language;
    MarketListView *m_list = nullptr;
    int m_index = -1;
    InspectorMarketPlace_general *m_sheet = nullptr;
    ImageReference m_pickerImage;
    bool m_modified = false;

public:
    // The form.
    QTabWidget *tabWidget = nullptr;
    PickerImageWidget *bt_image_0 = nullptr;
    QLineEdit *edit_title = nullptr;
    QLineEdit *edit_title_2 = nullptr;
    QPlainTextEdit *pteDescription = nullptr;
    QDoubleSpinBox *edit_price = nullptr;
    QDoubleSpinBox *leWeight = nullptr;
    QCheckBox *cbUnavailableItem = nullptr;
    QPushButton *pbEditMoreInfoLink = nullptr;
    QLabel *lMoreInfoLinkInfos = nullptr;
    QLineEdit *edit_code_product = nullptr;
    std::array<StylizedGroupButton *, 3> sgbOption{};
    std::array<QLineEdit *, 3> leOption{};
    std::array<QListWidget *, 3> lwOption{};
    std::array<StylizedButton *, 3> addButtons{};
    std::array<StylizedButton *, 3> removeButtons{};
    std::array<StylizedButton *, 3> editButtons{};
    QCheckBox *cbCustomPrice = nullptr;
    QDoubleSpinBox *leCustomPrice = nullptr;
    QListWidget *lwCustomPrices = nullptr;
    QPushButton *bt_previous = nullptr;
    QPushButton *bt_next = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
