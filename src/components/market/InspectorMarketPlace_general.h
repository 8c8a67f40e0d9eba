#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QStringList>

class MarketListView;
class QPushButton;
class StylizedButton;
class StylizedGroupButton;
class TmsrlDataMarketPlace;

// The shop's "general" sheet: its products as rows of a list with add,
// remove, properties, up and down buttons, and the button that opens the
// site's shop settings. The rows are the editing state; every change ends in
// commitItemList(), which rewrites the products and their texts of every
// language of the working copy from the rows in row order, as one undo step.
class InspectorMarketPlace_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorMarketPlace_general(QWidget *parent = nullptr);
    ~InspectorMarketPlace_general() override;

    bool handleShortcut(const QKeySequence &keys) override;
    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 455; }

    void commitItemList();
    void fillItemList();

    MarketListView *listView() const { return m_list; }
    TmsrlDataMarketPlace *workingCopy() const;
    QString currentLanguage() const { return m_language; }
    QPushButton *settingsButton() const { return m_settings; }
    StylizedButton *addButton() const { return m_add; }
    StylizedButton *removeButton() const { return m_remove; }
    StylizedButton *upButton() const { return m_up; }
    StylizedButton *downButton() const { return m_down; }
    StylizedButton *propertiesButton() const { return m_properties; }

public slots:
    void addMarketItem();
    void removeMarketItem();
    void upCurrentMarketItem();
    void downCurrentMarketItem();
    void editCurrentMarketItemProperties();
    void on_pbSettings_clicked();
    void on_treeview_items_itemSelectionChanged();
    void onPropertiesChanged() {}

private:
    // The working copy's pointers go with the bindings.
    void bindingsCleared() override;
    TmsrlDataMarketPlace *m_data = nullptr;
    QString m_language;
    QStringList m_languages;
    QPushButton *m_settings = nullptr;
    MarketListView *m_list = nullptr;
    StylizedGroupButton *m_buttons = nullptr;
    StylizedButton *m_add = nullptr;
    StylizedButton *m_remove = nullptr;
    StylizedButton *m_up = nullptr;
    StylizedButton *m_down = nullptr;
    StylizedButton *m_properties = nullptr;
    // Delete can reach the sheet through the list's own shortcut and through
    // the canvas's delete action for the same key press: both ask for one
    // removal, run once when the key press has been handled.
    void requestKeyRemoval();
    bool m_keyRemovalPending = false;
};
