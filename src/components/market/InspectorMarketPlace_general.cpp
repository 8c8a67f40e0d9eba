/*
 * Turns the products of the selected shop into list rows and writes the rows back after an edit.
 * refresh() accepts the component, reads its languages and calls fillItemList(); a button, double
 * click or key then changes the rows and leads to commitItemList(), which replaces the stored
 * products and texts. Texts belong to products by position alone, so both are rewritten together
 * from the same rows. The editing methods first ask workingCopy() for the data and do nothing when
 * it returns null.
 */
#include "components/market/InspectorMarketPlace_general.h"

#include "components/market/MarketItemEditDlg.h"
#include "components/market/MarketListView.h"
#include "components/market/MarketPlaceLayout.h"
#include "components/market/MarketSettingsOpener.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "core/modal/ModalSeam.h"
#include "project/core/WebProject.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/module/NewItemTexts.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QBoxLayout>
#include <QDebug>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QTimer>

namespace {
// Registration happens while static objects are initialized, so the factory knows the sheet
// without a call from elsewhere. The returned true only gives the constant a value.
const bool marketGeneralRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorMarketPlace_general>();
    return true;
}();
}

InspectorMarketPlace_general::InspectorMarketPlace_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_marketplace_generalClass"));
    resize(223, 512);
    setAutoFillBackground(false);

    // The form's visible texts are looked up under the context "inspect_marketplace_generalClass",
    // the button tips below through tr(). Moving a text from one to the other changes where its
    // translation is searched.
    m_settings = new QPushButton(QCoreApplication::translate("inspect_marketplace_generalClass", "Market Settings"), this);
    m_settings->setObjectName(QStringLiteral("pbSettings"));
    m_settings->setFlat(false);
    m_list = new MarketListView(this);
    m_list->setObjectName(QStringLiteral("treeview_items"));
    // Several rows can be selected: removal deletes the whole selection, while the properties
    // dialog opens on its first row.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIndentation(0);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderHidden(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QCoreApplication::translate("inspect_marketplace_generalClass", "Articles"),
                             QCoreApplication::translate("inspect_marketplace_generalClass", "Prices")});
    m_buttons = new StylizedGroupButton(this, Qt::Vertical);
    m_buttons->setObjectName(QStringLiteral("grp_button_treview"));
    m_buttons->setMinimumSize(35, 0);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *settingsRow = new QHBoxLayout;
    settingsRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    settingsRow->addWidget(m_settings);
    settingsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(settingsRow);
    auto *listRow = new QHBoxLayout;
    listRow->setObjectName(QStringLiteral("horizontalLayout"));
    listRow->setSpacing(0);
    listRow->addWidget(m_list);
    listRow->addWidget(m_buttons, 0, Qt::AlignRight | Qt::AlignTop);
    outer->addLayout(listRow);

    const auto makeButton = [this](const char *icon, const QString &tip) {
        auto *button = new StylizedButton(m_buttons);
        button->setPicture(QString::fromLatin1(icon));
        button->setToolTip(tip);
        return button;
    };
    m_add = makeButton(":/normal_mac_icones/add.png", tr("Add item(s)"));
    m_remove = makeButton(":/normal_mac_icones/remove.png", tr("Remove item(s)"));
    m_up = makeButton(":/normal_mac_icones/up.png", tr("Move item(s) up"));
    m_down = makeButton(":/normal_mac_icones/down.png", tr("Move item(s) down"));
    m_properties = makeButton(":/normal_mac_icones/edit.png", tr("Item properties"));
    connect(m_add, &QAbstractButton::clicked, this, &InspectorMarketPlace_general::addMarketItem);
    connect(m_remove, &QAbstractButton::clicked, this, &InspectorMarketPlace_general::removeMarketItem);
    connect(m_up, &QAbstractButton::clicked, this, &InspectorMarketPlace_general::upCurrentMarketItem);
    connect(m_down, &QAbstractButton::clicked, this, &InspectorMarketPlace_general::downCurrentMarketItem);
    connect(m_properties, &QAbstractButton::clicked, this,
            &InspectorMarketPlace_general::editCurrentMarketItemProperties);
    // Nothing is selected yet. Later on_treeview_items_itemSelectionChanged() decides the state of
    // these four buttons; the add button stays enabled.
    m_remove->setEnabled(false);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    m_properties->setEnabled(false);
    m_buttons->setOrientation(Qt::Vertical);
    for (StylizedButton *button : {m_add, m_remove, m_properties, m_up, m_down})
        m_buttons->addButton(button);

    connect(m_list, &MarketListView::sig_keyDoubleClic, this,
            &InspectorMarketPlace_general::editCurrentMarketItemProperties);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            &InspectorMarketPlace_general::on_treeview_items_itemSelectionChanged);
    connect(m_settings, &QPushButton::clicked, this, &InspectorMarketPlace_general::on_pbSettings_clicked);
    setWidgetFont(m_list, 11, false);
    setWidgetFont(m_settings, 11, false);
    // Both callbacks ask for the same deferred removal. Qt::WidgetShortcut limits the shortcuts to
    // the time when the list itself has the focus.
    installDeleteShortcuts(m_list, this, [this] { requestKeyRemoval(); }, [this] { requestKeyRemoval(); },
                           Qt::WidgetShortcut);
}

InspectorMarketPlace_general::~InspectorMarketPlace_general() = default;

QString InspectorMarketPlace_general::iconFileName() const
{
    return QStringLiteral("market_general.png");
}

// Compares the pointer kept by refresh() with the one currentData() returns now. A mismatch gives
// null, so callers test the result before using it.
TmsrlDataMarketPlace *InspectorMarketPlace_general::workingCopy() const
{
    // The working copy is handed out only while its module lives.
    return m_data && currentData() == m_data ? m_data : nullptr;
}

void InspectorMarketPlace_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared first, so that a module or data of another type leaves the sheet without a working
    // copy and its editing methods do nothing.
    m_data = nullptr;
    auto *shopModule = dynamic_cast<TmsrlModuleMarketPlace *>(module);
    auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(workingCopy);
    if (!shopModule || !shop)
        return;
    m_language = shopModule->getCurrentLangCode();
    m_languages = shopModule->languageCodes();
    // A module without language codes still gets one entry, so the loops over m_languages run
    // once.
    if (m_languages.isEmpty())
        m_languages << QString();
    // Both pointers must be set before the list is filled: workingCopy() compares them, and
    // fillItemList() returns at once when they differ.
    setCurrentData(workingCopy, module);
    m_data = shop;
    fillItemList();
}

// Rebuilds the rows from the working copy. Each row takes along its texts in every language of
// m_languages, not only the displayed one, because commitItemList() later has only the rows to
// write from.
void InspectorMarketPlace_general::fillItemList()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (int i = 0; i < data->market_items.count(); ++i) {
        auto *row = new MarketListViewItem(m_list);
        for (const QString &code : std::as_const(m_languages)) {
            TmsrlLanguageDataMarketPlace *texts = data->languageData(code);
            row->setTexts(code, texts ? texts->itemTextsAt(i) : MarketPlaceItemTexts());
        }
        row->setItem(data->market_items.items.at(i), m_language, row->texts(m_language));
    }
    m_list->setUpdatesEnabled(true);
    // Clearing the list has ended the old selection, so the buttons are brought in line with the
    // new rows here.
    on_treeview_items_itemSelectionChanged();
}

void InspectorMarketPlace_general::commitItemList()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    MarketPlaceLayout layout;
    data->computeLayout(layout);
    WebProject *project = site();
    const QString imagesFolder = project ? project->context().imagesFolder() : QString();
    data->market_items.clear();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        MarketListViewItem *row = m_list->row(i);
        if (!row)
            continue;
        // Images are prepared before the append, which copies the item: done afterwards, the work
        // would reach only the row's item and not the stored copy.
        row->item.prepareImages(*data, layout, imagesFolder);
        data->market_items.items.append(row->item);
    }
    QList<TmsrlLanguageDataMarketPlace *> entries;
    for (const QString &code : std::as_const(m_languages)) {
        TmsrlLanguageDataMarketPlace *texts = data->languageData(code);
        if (texts)
            texts->items.clear();
        // Null is kept for a language without data, so that entries matches m_languages index for
        // index; the loop below relies on it.
        entries << texts;
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        MarketListViewItem *row = m_list->row(i);
        for (int l = 0; l < m_languages.size(); ++l) {
            if (entries.at(l))
                entries.at(l)->items.append(row ? row->texts(m_languages.at(l)) : MarketPlaceItemTexts());
        }
    }
    // The definition is refreshed once products and texts are both complete, and the notification
    // comes last, so whoever reacts to it finds finished data.
    data->refreshDefinition();
    manager()->notifyPropertyChanged();
}

void InspectorMarketPlace_general::addMarketItem()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    data->languageData(m_language);
    data->renewCriticalIdModif();
    // The new article's title in every language of the page, as a new shop's.
    const int number = m_list->topLevelItemCount() + 1;
    const OpenSite *shopSite = site();
    const auto titled = [number, shopSite](const QString &code) {
        MarketPlaceItemTexts texts;
        texts.title = NewItemTexts::text("New item %1", code, shopSite).arg(number);
        return texts;
    };
    // The row is created after the number was taken: with three products the new title gets 4,
    // while counting after this line would give 5.
    auto *row = new MarketListViewItem(m_list);
    for (const QString &code : std::as_const(m_languages))
        row->setTexts(code, titled(code));
    row->setItem(TmsrlDataMarketPlaceItem(), m_language, titled(m_language));
    commitItemList();
}

void InspectorMarketPlace_general::removeMarketItem()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    data->renewCriticalIdModif();
    m_list->setUpdatesEnabled(false);
    QTreeWidgetItem *selectAfter = nullptr;
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    for (QTreeWidgetItem *row : selected) {
        // The row to select afterwards is the one above a removed row, if it is not selected
        // itself: an unselected row survives this loop, so the pointer stays valid. With rows 2
        // and 3 selected, row 2 is no candidate for row 3, and row 1 is taken.
        if (!selectAfter) {
            const int index = m_list->indexOfTopLevelItem(row);
            if (index > 0 && !m_list->topLevelItem(index - 1)->isSelected())
                selectAfter = m_list->topLevelItem(index - 1);
        }
        // Deleting a QTreeWidgetItem also takes it out of its tree and shifts the rows below,
        // which is why the index is asked for anew in each round.
        delete row;
    }
    m_list->setUpdatesEnabled(true);
    commitItemList();
    m_list->clearSelection();
    // There is no candidate when the removed rows ran from the top down, such as rows 0 and 1. The
    // first remaining row is taken then, and an empty list gets no selection.
    if (!selectAfter && m_list->topLevelItemCount() > 0)
        selectAfter = m_list->topLevelItem(0);
    if (selectAfter) {
        m_list->setCurrentItem(selectAfter);
        selectAfter->setSelected(true);
    }
}

void InspectorMarketPlace_general::upCurrentMarketItem()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    // The rows move first, since commitItemList() takes the new order of the products from them.
    m_list->upCurrentMarketItem();
    data->renewCriticalIdModif();
    commitItemList();
}

void InspectorMarketPlace_general::downCurrentMarketItem()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    m_list->downCurrentMarketItem();
    data->renewCriticalIdModif();
    commitItemList();
}

void InspectorMarketPlace_general::editCurrentMarketItemProperties()
{
    TmsrlDataMarketPlace *data = workingCopy();
    if (!data)
        return;
    data->languageData(m_language);
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = m_list->indexOfTopLevelItem(selected.first());
    // The parent is the canvas view when there is one, otherwise the sheet; the cast gives both
    // branches of the conditional one type.
    MarketItemEditDlg dialog(view() ? static_cast<QWidget *>(view()) : this, m_language);
    dialog.setContext(this, m_list, index);
    if (index < 0 || index >= m_list->topLevelItemCount())
        return;
    dialog.loadCurrentItem();
    // Cancel drops only the unsaved changes of the article on display: those saved while stepping
    // with the previous and next buttons are already committed.
    if (ModalSeam::exec(&dialog, "MarketItemEditDlg") == QDialog::Accepted)
        dialog.storeCurrentItem();
}

void InspectorMarketPlace_general::on_pbSettings_clicked()
{
    // A missing runner is only logged; the call below is made either way.
    if (!MarketSettingsOpener::hasRunner())
        qDebug() << "InspectorMarketPlace_general: no shop settings dialog registered";
    MarketSettingsOpener::openSettings(site(), view() ? static_cast<QWidget *>(view()) : this);
}

void InspectorMarketPlace_general::on_treeview_items_itemSelectionChanged()
{
    const bool any = !m_list->selectedItems().isEmpty();
    m_remove->setEnabled(any);
    m_properties->setEnabled(any);
    // Both flags start as false, so a move button is enabled only for a selection that can go in
    // its direction.
    bool canUp = false, canDown = false;
    canMoveSelectedTopLevelItems(m_list, &canUp, &canDown);
    m_up->setEnabled(any && canUp);
    m_down->setEnabled(any && canDown);
}

void InspectorMarketPlace_general::requestKeyRemoval()
{
    if (m_keyRemovalPending)
        return;
    m_keyRemovalPending = true;
    // With the sheet as context object, the pending call is dropped if the sheet is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the removal, so that a Delete arriving while it runs counts as a new
        // request.
        m_keyRemovalPending = false;
        removeMarketItem();
    });
}

// Claims keys only while the list has the focus; false tells the caller that they were not used
// here. A partial match of the sequence counts as well.
bool InspectorMarketPlace_general::handleShortcut(const QKeySequence &keys)
{
    if (!m_list->hasFocus())
        return false;
    if (keys.matches(QKeySequence(QKeySequence::Delete)) != QKeySequence::NoMatch) {
        requestKeyRemoval();
        return true;
    }
    if (keys.matches(QKeySequence(QKeySequence::SelectAll)) != QKeySequence::NoMatch) {
        m_list->selectAll();
        return true;
    }
    return false;
}

void InspectorMarketPlace_general::bindingsCleared()
{
    m_data = nullptr;
}

#include "moc_InspectorMarketPlace_general.cpp"
