/*
 * Edits the menu as a tree widget below one fixed ROOT item. A value arrives as XML in
 * setXmlValue, is parsed into the shared tree, and rebuild turns it into items that receive their
 * labels by pre-order position. Edits change the items only; commitValue then refills the record
 * lists of the languages and emits the new tree as XML. setContext must come first, because
 * without a tree the value is ignored. A drop commits by itself, while addFolder and
 * removeCurrentItem do not.
 */
#include "DynMenuTreeView.h"

#include "components/dynmenu/DynMenuTreeItem.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "project/core/WebProject.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

#include <memory>

DynMenuTreeView::DynMenuTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setWordWrap(true);
    setAcceptDrops(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting uses the items' order numbers, so an item needs a fitting order or it will not stay
    // where it was inserted.
    setSortingEnabled(true);
    sortItems(0, Qt::AscendingOrder);
}

DynMenuTreeView::~DynMenuTreeView() = default;

void DynMenuTreeView::setContext(TmsrlDataDynMenu *data, const QString &currentLanguage,
                                 const QStringList &languages)
{
    m_data = data;
    m_tree = data ? &data->menuData() : nullptr;
    m_currentLanguage = currentLanguage;
    m_otherLanguages.clear();
    for (const QString &code : languages) {
        // The current language is kept out of this list because rebuild and commitValue handle it
        // separately; left in, it would be processed twice.
        if (code != currentLanguage)
            m_otherLanguages.append(code);
    }
}

// The item belongs to no tree yet; the caller must add it to one or delete it.
DynMenuTreeItem *DynMenuTreeView::newItem() const
{
    auto *item = new DynMenuTreeItem;
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    return item;
}

void DynMenuTreeView::setXmlValue(const QString &xml)
{
    if (xml.isEmpty() || !m_tree)
        return;
    // Parsed aside first: a value that does not read must not empty the menu.
    DynMenuTree parsed;
    if (!parsed.fromXml(xml, QStringLiteral("dump"))) {
        qWarning("DynMenuTreeView: a menu value that does not read is ignored");
        return;
    }
    *m_tree = parsed;
    // Rebuilt even without an open site: a view left stale would write its
    // old entries back over this value at the next edit.
    rebuild();
}

void DynMenuTreeView::addNodeItems(DynMenuTreeItem *parent, const DynMenuNode &node, int order)
{
    DynMenuTreeItem *item = newItem();
    // The position in the node list becomes the sort order, so sorting reproduces the stored
    // sequence.
    item->setOrder(order);
    item->setLinkData(node.linkData());
    parent->addChild(item);
    const QList<DynMenuNode> &children = node.children();
    for (int i = 0; i < children.size(); ++i)
        addNodeItems(item, children.at(i), i);
}

void DynMenuTreeView::rebuild()
{
    // This deletes the old items, the previous ROOT among them, so m_rootItem is replaced at once.
    clear();
    m_rootItem = new DynMenuTreeItem;
    m_rootItem->setIcon(0, QIcon());
    m_rootItem->setText(0, tr("ROOT"));
    addTopLevelItem(m_rootItem);
    if (m_tree) {
        const QList<DynMenuNode> &nodes = m_tree->nodes();
        for (int i = 0; i < nodes.size(); ++i)
            addNodeItems(m_rootItem, nodes.at(i), i);
    }
    // The sort has to come before the labels are handed out, since those are matched by position.
    // The display is refreshed last because it reads the labels.
    sortItems(0, Qt::AscendingOrder);
    expandAll();
    handOutLabels(m_currentLanguage);
    for (const QString &code : std::as_const(m_otherLanguages))
        handOutLabels(code);
    for (DynMenuTreeItem *item : preOrderItems())
        item->refreshDisplay();
}

void DynMenuTreeView::handOutLabels(const QString &language)
{
    if (!m_data)
        return;
    const TmsrlLanguageDataDynMenu *entries = m_data->languageData(language);
    const QList<DynMenuItem> &records = entries->items();
    const QList<DynMenuTreeItem *> items = preOrderItems();
    // The list and the items may differ in length: surplus records are passed over, and items
    // without a record answer label() with an empty one.
    for (int i = 0; i < items.size() && i < records.size(); ++i)
        items.at(i)->setLabel(language, records.at(i));
}

namespace {
// The parent itself is not collected, so ROOT takes no record and the first real entry has index
// 0.
void dynMenuCollectItems(QTreeWidgetItem *parent, QList<DynMenuTreeItem *> &out)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (auto *item = dynamic_cast<DynMenuTreeItem *>(parent->child(i))) {
            out.append(item);
            dynMenuCollectItems(item, out);
        }
    }
}

void dynMenuBuildNodes(const QTreeWidgetItem *parent, QList<DynMenuNode> &nodes)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        const auto *item = dynamic_cast<const DynMenuTreeItem *>(parent->child(i));
        if (!item)
            continue;
        DynMenuNode node;
        node.setLinkData(item->linkData());
        // The children are filled in before the append, because the list stores a copy of the node
        // and would miss whatever is added to this one later.
        dynMenuBuildNodes(item, node.children());
        nodes.append(node);
    }
}
} // namespace

QList<DynMenuTreeItem *> DynMenuTreeView::preOrderItems() const
{
    QList<DynMenuTreeItem *> items;
    if (m_rootItem)
        dynMenuCollectItems(m_rootItem, items);
    return items;
}

// Rebuilds the structure and links from the items and refills the records of each language in the
// same pre-order. The records are written before the signal goes out, so its receivers find lists
// that match the new tree.
void DynMenuTreeView::commitValue()
{
    DynMenuTree tree;
    if (m_rootItem)
        dynMenuBuildNodes(m_rootItem, tree.nodes());
    if (m_data) {
        const QList<DynMenuTreeItem *> items = preOrderItems();
        QStringList codes = m_otherLanguages;
        codes.append(m_currentLanguage);
        for (const QString &code : std::as_const(codes)) {
            TmsrlLanguageDataDynMenu *entries = m_data->languageData(code);
            entries->clearItems();
            for (const DynMenuTreeItem *item : items)
                entries->appendItem(item->label(code));
        }
    }
    emit valueXmlChanged(tree.toXml(QStringLiteral("dump"), true));
}

// Makes the order numbers equal to the present positions, 0 upwards, so the next sort leaves the
// children where they are.
void DynMenuTreeView::renumberChildren(QTreeWidgetItem *parent)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (auto *item = dynamic_cast<DynMenuTreeItem *>(parent->child(i)))
            item->setOrder(i);
    }
}

// ROOT has depth 0 and a first-level entry depth 1, which matches the levels counted against
// DynMenuTree::maxDepth.
int DynMenuTreeView::depthOf(const QTreeWidgetItem *item)
{
    int depth = 0;
    for (const QTreeWidgetItem *p = item ? item->parent() : nullptr; p; p = p->parent())
        ++depth;
    return depth;
}

// An item without children has height 1, so the height counts the levels the item brings along
// when it is moved.
int DynMenuTreeView::heightOf(const QTreeWidgetItem *item)
{
    int deepest = 0;
    for (int i = 0; i < item->childCount(); ++i)
        deepest = qMax(deepest, heightOf(item->child(i)));
    return deepest + 1;
}

// Adds a child at the end of the current item and returns that parent, not the new item. It
// returns null when nothing is selected or the child would lie too deep.
DynMenuTreeItem *DynMenuTreeView::addFolder()
{
    auto *current = dynamic_cast<DynMenuTreeItem *>(currentItem());
    if (!current)
        return nullptr;
    if (depthOf(current) + 1 > DynMenuTree::maxDepth)
        return nullptr;
    // Numbering the children first makes their count a free order at the end: three children
    // become 0, 1 and 2, and the new one gets 3.
    renumberChildren(current);
    DynMenuTreeItem *item = newItem();
    item->setOrder(current->childCount());
    current->addChild(item);
    DynMenuItem record;
    record.setLabel(tr("new folder"));
    // Only the current language gets the default text; the others receive empty records at the
    // next commit.
    item->setLabel(m_currentLanguage, record);
    item->refreshDisplay();
    current->refreshDisplay();
    sortItems(0, Qt::AscendingOrder);
    scrollToItem(item);
    return current;
}

bool DynMenuTreeView::removeCurrentItem()
{
    auto *current = dynamic_cast<DynMenuTreeItem *>(currentItem());
    if (!current || current == m_rootItem || !current->parent())
        return false;
    // Only an entry with a sub-menu asks for confirmation, since its children go with it. Any
    // answer but Yes keeps it.
    if (current->childCount() > 0) {
        const int answer = StylizedMessageBox::showMessage(
            nullptr, QString(), tr("Do you want to remove no empty element"), QString(), QString(),
            QDialogButtonBox::Yes | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Yes)
            return false;
    }
    QTreeWidgetItem *parent = current->parent();
    const int index = parent->indexOfChild(current);
    // The selection moves to the previous sibling while the item is still in the tree. For a first
    // child the choice is left to the widget.
    if (index > 0)
        setCurrentItem(parent->child(index - 1));
    // takeChild hands over ownership, so the item must be deleted here, and its whole sub-tree
    // goes with it.
    std::unique_ptr<QTreeWidgetItem> removed(parent->takeChild(index));
    removed.reset();
    renumberChildren(parent);
    return true;
}

// Sorting first makes the last child the one with the highest order. Scrolling to it opens its
// collapsed parents, which is what expands the current entry; without children nothing is opened.
void DynMenuTreeView::expandCurrentItem()
{
    sortItems(0, Qt::AscendingOrder);
    QTreeWidgetItem *current = currentItem();
    if (current && current->childCount() > 0)
        scrollToItem(current->child(current->childCount() - 1));
}

void DynMenuTreeView::setDraggedItems(const QList<QTreeWidgetItem *> &items)
{
    m_draggedItems = items;
}

bool DynMenuTreeView::canDropOn(QTreeWidgetItem *target) const
{
    if (!target || m_draggedItems.isEmpty())
        return false;
    for (QTreeWidgetItem *dragged : m_draggedItems) {
        if (!dragged || dragged == m_rootItem || target == dragged)
            return false;
        // An entry cannot be dropped on its own parent or a higher ancestor, with ROOT as the
        // exception: dropping there moves it to the front of the first level.
        for (QTreeWidgetItem *p = dragged->parent(); p; p = p->parent()) {
            if (p == target && p != m_rootItem)
                return false;
        }
        // A target inside the dragged sub-tree would be detached together with it, leaving the
        // entry hanging below itself.
        for (QTreeWidgetItem *p = target->parent(); p; p = p->parent()) {
            if (p == dragged)
                return false;
        }
        // The sum is the deepest level after the move. At a target of depth 62, a dragged entry of
        // height 2 reaches 64 and is allowed, while height 3 would reach 65 and is refused.
        if (depthOf(target) + heightOf(dragged) > DynMenuTree::maxDepth)
            return false;
    }
    return true;
}

void DynMenuTreeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    QTreeWidget::mousePressEvent(event);
}

void DynMenuTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Small movements during a click must not start a drag, so the distance from the press
    // position has to reach the platform's threshold.
    if ((event->position().toPoint() - m_pressPosition).manhattanLength()
        < QApplication::startDragDistance())
        return;
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (!item)
        return;
    auto *mime = new QMimeData;
    // The text is only a payload for the drag; this view's drop works from m_draggedItems and does
    // not read it.
    mime->setText(item->text(0));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void DynMenuTreeView::keyPressEvent(QKeyEvent *event)
{
    // The base class handles the key first, and the signals follow for the owner to act on.
    QTreeWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete) {
        event->accept();
        emit sig_keyDelete();
    } else if (event->key() == Qt::Key_Return) {
        event->accept();
        emit sig_keyReturn();
    }
}

void DynMenuTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    m_draggedItems = selectedItems();
    event->accept();
}

void DynMenuTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (canDropOn(itemAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DynMenuTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    // With the list empty canDropOn refuses everything, until entering again refills it from the
    // selection.
    m_draggedItems.clear();
    event->accept();
}

void DynMenuTreeView::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // Checked again before anything is detached, so a refused drop leaves the tree untouched.
    if (!canDropOn(target)) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *moved = m_draggedItems.first();
    QTreeWidgetItem *parent = moved->parent();
    // From here until insertChild the item belongs to no tree, so nothing may return in between.
    parent->takeChild(parent->indexOfChild(moved));
    if (auto *item = dynamic_cast<DynMenuTreeItem *>(moved))
        item->setOrder(-100);
    target->insertChild(0, moved);
    renumberChildren(target);
    sortItems(0, Qt::AscendingOrder);
    target->setExpanded(true);
    event->acceptProposedAction();
    m_draggedItems.clear();
    // Comes last, because it reads the final order of the items to write both the records and the
    // XML.
    commitValue();
}

#include "moc_DynMenuTreeView.cpp"
