#pragma once

#include <Qt>

#include <functional>

class QListWidget;
class QObject;
class QTreeWidget;
class QWidget;

// Delete and Backspace shortcuts owned by the widget, both in the context.
// Each given handler runs in the receiver's context when a shortcut is
// activated (or activated ambiguously).
void installDeleteShortcuts(QWidget *widget, QObject *receiver, std::function<void()> onActivated,
                            std::function<void()> onAmbiguous, Qt::ShortcutContext context);

// Whether the selection can move one place up / down; both flags always written.
void canMoveSelectedItems(QListWidget *list, bool *canUp, bool *canDown);
void canMoveSelectedTopLevelItems(QTreeWidget *tree, bool *canUp, bool *canDown);
void canMoveSelectedTreeItems(QTreeWidget *tree, bool *canUp, bool *canDown);

// Move the selected items one place, a block of adjacent ones together; the
// first item moved becomes current and every moved item stays selected.
void moveSelectedItemsUp(QListWidget *list);
void moveSelectedItemsDown(QListWidget *list);
void moveSelectedTopLevelItemsUp(QTreeWidget *tree);
void moveSelectedTopLevelItemsDown(QTreeWidget *tree);
