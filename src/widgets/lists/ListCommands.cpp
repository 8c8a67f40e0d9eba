/*
 * Provides delete shortcuts and one-place moves for list and tree widgets. The canMove functions
 * turn the selection into row numbers and let flagsFor() compare them with the ends of the
 * container. The move functions hand small take, insert and select callbacks to moveRows(), so
 * lists and top-level tree items share one algorithm.
 */
#include "widgets/lists/ListCommands.h"

#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

void installDeleteShortcuts(QWidget *widget, QObject *receiver, std::function<void()> onActivated,
                            std::function<void()> onAmbiguous, Qt::ShortcutContext context)
{
    if (!widget)
        return;
    const QKeySequence keys[] = { QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace) };
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, widget);
        shortcut->setContext(context);
        // The receiver is the connection's context, so the handler is dropped when the receiver is
        // destroyed. Without a receiver or a handler the shortcut is still installed but calls
        // nothing.
        if (receiver && onActivated)
            QObject::connect(shortcut, &QShortcut::activated, receiver, onActivated);
        if (receiver && onAmbiguous)
            QObject::connect(shortcut, &QShortcut::activatedAmbiguously, receiver, onAmbiguous);
    }
}

namespace {

// Only the outermost rows matter: rows 1 and 2 of 3 can go up (1 > 0) but not down (2 < 2 fails).
// An empty selection gives false for both, and either output pointer may be null.
void flagsFor(const QList<int> &positions, int count, bool *canUp, bool *canDown)
{
    const bool any = !positions.isEmpty();
    const int smallest = any ? *std::min_element(positions.begin(), positions.end()) : 0;
    const int largest = any ? *std::max_element(positions.begin(), positions.end()) : 0;
    if (canUp)
        *canUp = any && smallest > 0;
    if (canDown)
        *canDown = any && largest < count - 1;
}

// The shared walk of the move commands over a container of `count` rows.
template <typename Take, typename Insert, typename IsSelected, typename Select, typename Clear>
void moveRows(int count, int step, Take take, Insert insert, IsSelected isSelected, Select select,
              Clear clearSelection, std::function<void()> clearCurrent,
              std::function<void(int)> makeCurrentIfNone)
{
    // If the row at the end being moved towards is selected, nothing moves at all, not even other
    // selected rows: with rows 0 and 3 selected, a move up does nothing.
    const int edge = step > 0 ? count - 1 : 0;
    if (count > 0 && isSelected(edge))
        return;
    // Recorded before any row is taken out, because removing an item loses its selection.
    QList<int> selected;
    for (int p = 0; p < count; ++p)
        if (isSelected(p))
            selected << p;
    clearSelection();
    QList<int> recorded;
    if (step > 0) {
        // Going down, the last row moves first so that the positions still to come stay valid.
        // With A B C D and rows 1 and 2 selected, C moves to 3, then B to 2, giving A D B C. In
        // the other order B would be moved twice.
        for (int i = int(selected.size()) - 1; i >= 0; --i) {
            const int p = selected.at(i);
            insert(p + 1, take(p));
            recorded << p + 1;
        }
    } else {
        for (int p : selected) {
            insert(p - 1, take(p));
            recorded << p - 1;
        }
    }
    // Taking rows out can shift the current item, so it is reset only once the moves are over.
    clearCurrent();
    for (int p : recorded) {
        // Only the first recorded row becomes current: the lowest one on screen after a move down,
        // the topmost after a move up.
        makeCurrentIfNone(p);
        select(p);
    }
}

void moveList(QListWidget *list, int step)
{
    if (!list)
        return;
    bool hasCurrent = false;
    moveRows(
        list->count(), step, [list](int p) { return list->takeItem(p); },
        [list](int p, QListWidgetItem *item) { list->insertItem(p, item); },
        [list](int p) { return list->item(p)->isSelected(); },
        [list](int p) { list->item(p)->setSelected(true); }, [list] { list->clearSelection(); },
        [list, &hasCurrent] {
            list->setCurrentItem(nullptr);
            hasCurrent = false;
        },
        [list, &hasCurrent](int p) {
            if (!hasCurrent) {
                // NoUpdate changes the current item without touching the selection, which
                // moveRows() restores row by row.
                list->setCurrentItem(list->item(p), QItemSelectionModel::NoUpdate);
                hasCurrent = true;
            }
        });
}

void moveTree(QTreeWidget *tree, int step)
{
    if (!tree)
        return;
    bool hasCurrent = false;
    moveRows(
        tree->topLevelItemCount(), step, [tree](int p) { return tree->takeTopLevelItem(p); },
        [tree](int p, QTreeWidgetItem *item) { tree->insertTopLevelItem(p, item); },
        [tree](int p) { return tree->topLevelItem(p)->isSelected(); },
        [tree](int p) { tree->topLevelItem(p)->setSelected(true); }, [tree] { tree->clearSelection(); },
        [tree, &hasCurrent] {
            tree->setCurrentItem(nullptr);
            hasCurrent = false;
        },
        [tree, &hasCurrent](int p) {
            if (!hasCurrent) {
                tree->setCurrentItem(tree->topLevelItem(p), 0, QItemSelectionModel::NoUpdate);
                hasCurrent = true;
            }
        });
}

} // namespace

void canMoveSelectedItems(QListWidget *list, bool *canUp, bool *canDown)
{
    QList<int> rows;
    if (list)
        for (QListWidgetItem *item : list->selectedItems())
            rows << list->row(item);
    flagsFor(rows, list ? list->count() : 0, canUp, canDown);
}

void canMoveSelectedTopLevelItems(QTreeWidget *tree, bool *canUp, bool *canDown)
{
    QList<int> rows;
    if (tree)
        for (QTreeWidgetItem *item : tree->selectedItems())
            rows << tree->indexOfTopLevelItem(item);
    flagsFor(rows, tree ? tree->topLevelItemCount() : 0, canUp, canDown);
}

void canMoveSelectedTreeItems(QTreeWidget *tree, bool *canUp, bool *canDown)
{
    // Both flags start as false, so each early return below leaves a definite answer.
    if (canUp)
        *canUp = false;
    if (canDown)
        *canDown = false;
    if (!tree)
        return;
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *parent = selected.first()->parent();
    QList<int> rows;
    for (QTreeWidgetItem *item : selected) {
        // Rows under different parents cannot be compared, so a mixed selection counts as not
        // movable. A null parent stands for the top level.
        if (item->parent() != parent)
            return;
        rows << (parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item));
    }
    flagsFor(rows, parent ? parent->childCount() : tree->topLevelItemCount(), canUp, canDown);
}

void moveSelectedItemsUp(QListWidget *list) { moveList(list, -1); }
void moveSelectedItemsDown(QListWidget *list) { moveList(list, +1); }
void moveSelectedTopLevelItemsUp(QTreeWidget *tree) { moveTree(tree, -1); }
void moveSelectedTopLevelItemsDown(QTreeWidget *tree) { moveTree(tree, +1); }
