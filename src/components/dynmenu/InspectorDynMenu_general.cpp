/*
 * Lets the user edit the menu's entries and orientation. refresh has to run first: it stores the
 * working copy and language, passes them to the tree and sets up the bindings. The handlers for
 * label, link, adding, removing and moving then follow one pattern: check hasData, change the
 * tree's items, call the tree's commitValue to write the result back. updateItemPanel keeps the
 * label and link fields in step with the current item, while
 * on_treeWidget_menu_itemSelectionChanged does so for the buttons. bindingsCleared drops the
 * stored pointer, after which the handlers do nothing until the next refresh.
 */
#include "InspectorDynMenu_general.h"

#include "components/dynmenu/DynMenuTreeItem.h"
#include "components/dynmenu/DynMenuTreeView.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlModuleDynMenu.h"
#include "core/modal/ModalSeam.h"
#include "project/core/WebProject.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {
// The registration runs as a side effect of initialising this constant at program load.
const bool dynMenuGeneralRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorDynMenu_general>();
    return true;
}();
}

InspectorDynMenu_general::InspectorDynMenu_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_dynmenu_generalClass"));
    setWindowTitle(tr("inspect_dynmenu_generalClass"));
    setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));

    m_orientation = new PickerComboListIntWidget(this);
    m_orientation->setObjectName(QStringLiteral("cb_main_menu_orientation"));
    m_tree = new DynMenuTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeWidget_menu"));
    m_buttons = new StylizedGroupButton(this, Qt::Vertical);
    m_buttons->setObjectName(QStringLiteral("group_button_tree_label"));
    m_buttons->setMinimumWidth(25);
    m_labelTitle = new QLabel(tr("Menu label"), this);
    m_labelTitle->setObjectName(QStringLiteral("title_edit_label"));
    m_labelTitle->setWordWrap(true);
    m_labelEdit = new QLineEdit(this);
    m_labelEdit->setObjectName(QStringLiteral("editLabelMenu"));
    m_linkButton = new QPushButton(tr("Modify link"), this);
    m_linkButton->setObjectName(QStringLiteral("buttonChooseLink"));
    m_linkButton->setMaximumHeight(33);
    m_linkDescription = new QLineEdit(this);
    m_linkDescription->setObjectName(QStringLiteral("editLinkDescription"));
    m_linkDescription->setReadOnly(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *orientationRow = new QHBoxLayout;
    orientationRow->addWidget(m_orientation);
    orientationRow->addStretch();
    outer->addLayout(orientationRow);
    outer->addSpacing(11);
    auto *treeRow = new QHBoxLayout;
    treeRow->setSpacing(11);
    treeRow->addWidget(m_tree);
    treeRow->addWidget(m_buttons, 0, Qt::AlignTop);
    outer->addLayout(treeRow);
    outer->addSpacing(11);
    outer->addWidget(m_labelTitle);
    outer->addWidget(m_labelEdit);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(m_linkButton);
    linkRow->addStretch();
    outer->addLayout(linkRow);
    outer->addWidget(m_linkDescription);
    // Connects on_treeWidget_menu_itemSelectionChanged to the tree by matching the slot's name
    // with the object name "treeWidget_menu". The tree must already exist and be named at this
    // point, and renaming either side alone would lose the connection, since there is no explicit
    // connect for it.
    QMetaObject::connectSlotsByName(this);

    QFont treeFont = m_tree->font();
    treeFont.setPointSizeF(pointsBesideSystemFont(11));
    treeFont.setBold(false);
    m_tree->setFont(treeFont);

    // The numbers are the values of the bound orientation field, the texts are only their display.
    m_orientation->addItem(tr("Horizontal"), 0);
    m_orientation->addItem(tr("Vertical"), 1);

    const auto makeButton = [this](const char *icon, const QString &tip) {
        auto *button = new StylizedButton(m_buttons);
        button->setPicture(QString::fromLatin1(icon));
        button->setToolTip(tip);
        return button;
    };
    m_add = makeButton(":/normal_mac_icones/add.png", tr("Add a menu"));
    m_remove = makeButton(":/normal_mac_icones/minus.png", tr("Delete the menu"));
    m_up = makeButton(":/normal_mac_icones/up.png", tr("Move menu up"));
    m_down = makeButton(":/normal_mac_icones/down.png", tr("Move menu down"));
    connect(m_add, &QAbstractButton::clicked, this, &InspectorDynMenu_general::onNewFolder);
    connect(m_remove, &QAbstractButton::clicked, this, &InspectorDynMenu_general::onRemoveItem);
    connect(m_up, &QAbstractButton::clicked, this, &InspectorDynMenu_general::onItemUp);
    connect(m_down, &QAbstractButton::clicked, this, &InspectorDynMenu_general::onItemDown);
    m_buttons->setOrientation(Qt::Vertical);
    // Nothing is selected yet, so these three wait for the selection slot to enable them. The add
    // button stays enabled because onNewFolder copes with a missing current item and with missing
    // data.
    m_remove->setEnabled(false);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    for (StylizedButton *button : { m_add, m_remove, m_up, m_down })
        m_buttons->addButton(button);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &InspectorDynMenu_general::currentItemChanged);
    connect(m_labelEdit, &QLineEdit::textChanged, this, &InspectorDynMenu_general::onTextChanged);
    connect(m_linkButton, &QPushButton::clicked, this, &InspectorDynMenu_general::onModifyLink);
    // Both callbacks remove the current entry. The widget context limits the shortcuts to the time
    // the tree itself has the focus, so deleting characters in the label field does not delete
    // entries.
    installDeleteShortcuts(m_tree, this, [this] { onRemoveItem(); }, [this] { onRemoveItem(); },
                           Qt::WidgetShortcut);
    // There is no data yet, so this call empties and disables the label and link widgets.
    updateItemPanel();
}

InspectorDynMenu_general::~InspectorDynMenu_general() = default;

bool InspectorDynMenu_general::hasData() const
{
    // A stored pointer alone is not enough: it must also be the data the base sheet currently
    // reports. The pointers are only compared, so m_data is not dereferenced here.
    return m_data && currentData() == m_data;
}

void InspectorDynMenu_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared before anything else, so that handlers triggered while the tree changes its context
    // find no data, and so that a failed cast below leaves the sheet without any.
    m_data = nullptr;
    auto *menuModule = dynamic_cast<TmsrlModuleDynMenu *>(module);
    auto *menu = dynamic_cast<TmsrlDataDynMenu *>(workingCopy);
    if (!menuModule || !menu) {
        m_tree->setContext(nullptr, QString(), QStringList());
        return;
    }
    m_language = menuModule->getCurrentLangCode();
    m_data = menu;
    // The context comes before the tree's binding, so the tree knows its data and languages by the
    // time a value reaches it.
    m_tree->setContext(menu, m_language, menuModule->languageCodes());
    manager()->bindComboInt(m_orientation, &menu->menuGraphics().menuOrientation);
    manager()->bindXmlValue(m_tree, &menu->menuData());
    // Called directly because the tree need not have sent a signal for a new current item or
    // selection.
    updateItemPanel();
    on_treeWidget_menu_itemSelectionChanged();
}

DynMenuTreeItem *InspectorDynMenu_general::currentEntry() const
{
    // The result is null without a current item, for an item of another type and for ROOT, so
    // callers need only one check.
    auto *item = dynamic_cast<DynMenuTreeItem *>(m_tree->currentItem());
    return item && item != m_tree->rootItem() ? item : nullptr;
}

void InspectorDynMenu_general::updateItemPanel()
{
    // Setting the text in code would emit textChanged, and onTextChanged would then commit a label
    // the user never edited.
    const QSignalBlocker blocker(m_labelEdit);
    DynMenuTreeItem *entry = hasData() ? currentEntry() : nullptr;
    m_labelEdit->setEnabled(entry != nullptr);
    m_linkDescription->setEnabled(entry != nullptr);
    m_linkButton->setEnabled(entry != nullptr);
    if (entry) {
        m_labelEdit->setText(entry->label(m_language).label());
        m_linkDescription->setText(entry->linkData().link().displayText(site(), false));
    } else {
        m_labelEdit->clear();
        m_linkDescription->clear();
    }
}

void InspectorDynMenu_general::currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *)
{
    updateItemPanel();
}

void InspectorDynMenu_general::on_treeWidget_menu_itemSelectionChanged()
{
    // One selected item other than ROOT is enough; ROOT on its own leaves the button disabled.
    bool removable = false;
    for (QTreeWidgetItem *item : m_tree->selectedItems()) {
        if (item != m_tree->rootItem())
            removable = true;
    }
    m_remove->setEnabled(removable);
    bool canUp = false;
    bool canDown = false;
    canMoveSelectedTreeItems(m_tree, &canUp, &canDown);
    m_up->setEnabled(canUp);
    m_down->setEnabled(canDown);
}

void InspectorDynMenu_general::onTextChanged(const QString &text)
{
    DynMenuTreeItem *entry = currentEntry();
    if (!entry || !hasData())
        return;
    // The record is copied, changed and put back, so whatever else it holds for this language is
    // kept. This runs at every change of the text: typing "abc" key by key commits three times. An
    // empty text is stored like any other.
    DynMenuItem record = entry->label(m_language);
    record.setLabel(text);
    entry->setLabel(m_language, record);
    entry->refreshDisplay();
    m_tree->commitValue();
}

void InspectorDynMenu_general::onNewFolder()
{
    if (!hasData())
        return;
    // addFolder appends below the current item. With none, ROOT is made current so that the new
    // entry lands on the top level.
    if (!m_tree->currentItem() && m_tree->rootItem())
        m_tree->setCurrentItem(m_tree->rootItem());
    // A null result means the tree is unchanged, for instance at the depth limit, so there is
    // nothing to commit.
    if (m_tree->addFolder())
        m_tree->commitValue();
}

void InspectorDynMenu_general::onRemoveItem()
{
    if (!hasData())
        return;
    // False covers a declined confirmation too; then neither the working copy nor the buttons need
    // an update.
    if (m_tree->removeCurrentItem()) {
        m_tree->commitValue();
        on_treeWidget_menu_itemSelectionChanged();
    }
}

void InspectorDynMenu_general::onItemUp()
{
    moveCurrentItem(-1);
}

void InspectorDynMenu_general::onItemDown()
{
    moveCurrentItem(+1);
}

// Moves the current item by one place among its siblings, up for -1 and down for +1. It swaps the
// order numbers of two neighbours and lets the sort do the rest. With A, B, C numbered 0, 1, 2 and
// C current, step -1 gives other = 1: C gets 1, B gets 2, and the tree shows A, C, B.
void InspectorDynMenu_general::moveCurrentItem(int step)
{
    auto *current = dynamic_cast<DynMenuTreeItem *>(m_tree->currentItem());
    // ROOT is a top-level item without a parent, so it stops here and cannot be moved.
    if (!current || !current->parent() || !hasData())
        return;
    QTreeWidgetItem *parent = current->parent();
    const int index = parent->indexOfChild(current);
    const int other = index + step;
    // The first child moving up gives -1 and the last moving down gives childCount; both leave the
    // tree as it is.
    if (other < 0 || other >= parent->childCount())
        return;
    auto *neighbour = dynamic_cast<DynMenuTreeItem *>(parent->child(other));
    if (!neighbour)
        return;
    const int order = current->order();
    current->setOrder(neighbour->order());
    neighbour->setOrder(order);
    current->refreshDisplay();
    neighbour->refreshDisplay();
    m_tree->sortItems(0, Qt::AscendingOrder);
    // Sorting moves the items but keeps the selection, so no selection signal would bring the up
    // and down buttons up to date.
    on_treeWidget_menu_itemSelectionChanged();
    m_tree->commitValue();
}

void InspectorDynMenu_general::onModifyLink()
{
    DynMenuTreeItem *entry = currentEntry();
    if (!entry || !hasData())
        return;
    // Page, file, web address, e-mail and (multilingual sites) language
    // links; "No link" stays offered; no shop link.
    auto dialog = std::make_unique<TmsrlLinkDialog>(view(), entry->linkData().link(), 111, nullptr);
    if (ModalSeam::exec(dialog.get(), QStringLiteral("TmsrlLinkDialog")) == QDialog::Accepted) {
        // Only the link inside the entry's link data is replaced. It is read from the dialog,
        // which must therefore live until after this block.
        DynMenuLinkData data = entry->linkData();
        data.setLink(dialog->link);
        entry->setLinkData(data);
        updateItemPanel();
    }
    dialog.reset();
    // Committed either way: a cancelled choice gives a value without difference.
    m_tree->commitValue();
}

bool InspectorDynMenu_general::handleShortcut(const QKeySequence &keys)
{
    // The focus test leaves Delete to the other fields. True reports the key as handled, even if
    // the user then declines the removal; other keys give false.
    if (m_tree->hasFocus() && keys.matches(QKeySequence(QKeySequence::Delete)) == QKeySequence::ExactMatch) {
        onRemoveItem();
        return true;
    }
    return false;
}

void InspectorDynMenu_general::bindingsCleared()
{
    // The sheet's pointer and the tree's context go together, so neither keeps referring to a
    // working copy that is no longer bound.
    m_data = nullptr;
    m_tree->setContext(nullptr, QString(), QStringList());
}

#include "moc_InspectorDynMenu_general.cpp"
