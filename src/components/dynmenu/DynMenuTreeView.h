#pragma once

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

class DynMenuNode;
class DynMenuTree;
class DynMenuTreeItem;
class TmsrlDataDynMenu;

// The tree of the dynamic menu's general sheet in which the user edits the
// entries: nesting, order, link and the label in the language being edited.
// Below a fixed top item "ROOT" it shows one item per entry, built from the
// working copy's entry tree and per-language label lists (setXmlValue), and
// writes them back after every edit (commitValue, which emits the tree's dump
// for the sheet's binding). Entries move under another entry by drag and drop.
class DynMenuTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DynMenuTreeView(QWidget *parent = nullptr);
    ~DynMenuTreeView() override;

    // Binds the view to a working copy: its entry tree, the language being
    // edited and the other languages whose labels travel with the entries.
    void setContext(TmsrlDataDynMenu *data, const QString &currentLanguage, const QStringList &languages);
    QString currentLanguage() const { return m_currentLanguage; }
    QStringList otherLanguages() const { return m_otherLanguages; }
    DynMenuTreeItem *rootItem() const { return m_rootItem; }

    // Adds a "new folder" entry as the last child of the current item and
    // returns that item; null without a current item or when the tree would
    // grow deeper than an entry tree may be.
    DynMenuTreeItem *addFolder();
    // Removes the current entry with its sub-tree, after a confirmation when
    // it has sub-entries; false when nothing was removed.
    bool removeCurrentItem();
    // Writes the items back into the working copy and emits valueXmlChanged.
    void commitValue();
    // Whether the dragged entries may be dropped on target.
    bool canDropOn(QTreeWidgetItem *target) const;
    // Entries being dragged (the selection when the drag entered).
    void setDraggedItems(const QList<QTreeWidgetItem *> &items);

signals:
    void valueXmlChanged(const QString &xml);
    void sig_keyDelete();
    void sig_keyReturn();

public slots:
    // Shows a stored entry tree. A value that does not parse changes nothing.
    void setXmlValue(const QString &xml);
    void expandCurrentItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void rebuild();
    DynMenuTreeItem *newItem() const;
    void addNodeItems(DynMenuTreeItem *parent, const DynMenuNode &node, int order);
    void handOutLabels(const QString &language);
    QList<DynMenuTreeItem *> preOrderItems() const;
    static void renumberChildren(QTreeWidgetItem *parent);
    static int depthOf(const QTreeWidgetItem *item);
    static int heightOf(const QTreeWidgetItem *item);

    QString m_currentLanguage;
    TmsrlDataDynMenu *m_data = nullptr;
    QStringList m_otherLanguages;
    DynMenuTree *m_tree = nullptr;
    QList<QTreeWidgetItem *> m_draggedItems;
    DynMenuTreeItem *m_rootItem = nullptr;
    QPoint m_pressPosition;
};
