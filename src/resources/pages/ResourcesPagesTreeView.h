#pragma once

#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QPointer>

namespace ResourcesShell {
class PageCommands;
}

// The pages or the page templates of the open project as a tree, with home,
// multilingual and under-construction marks. Removal and the page
// information are the tree's own; adding, duplicating and choosing the home
// page are done by the controller (the pages panel), through
// ResourcesShell::PageCommands.
class ResourcesPagesTreeView : public VirtualTreeView
{
    Q_OBJECT
public:
    ResourcesPagesTreeView(QWidget *parent, bool templates);

    void setTemplateMode(bool templates);
    bool isTemplateMode() const { return m_templates; }
    // Creates the page command actions, connected to the parent's commands.
    void createActions();
    void setController(QObject *controller) { m_controller = controller; }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    void retranslateActions() override;
    void updateActions() override;

    QAction *duplicateAction() const { return m_duplicateAction; }
    QAction *homePageAction() const { return m_homePageAction; }
    QAction *addAction() const { return m_addAction; }
    // The context menu's entries as execContextMenu shows them.
    void fillContextMenu(QMenu *menu);
    // What the removal of a page does once the user has confirmed it (the
    // deletion question answered Ok): the menu entries the program made for
    // it go with it, the page is deleted and the page to show next is
    // opened. Not confirmed, the project asks first.
    void removePage(const QString &key, bool confirmed);

    static void loadIcons();
    enum PageIcon { PageIconPlain, PageIconHome, PageIconMultilingual, PageIconMultilingualHome };
    static QIcon pageIcon(PageIcon which);

public slots:
    void execContextMenu();
    void refreshAllItems() override;
    // The same from the event loop, a slice at a time (the opening of a
    // site of thousands of pages lists them so); sig_filled tells the end.
    void refreshAllItemsInSlices();
    void onItemChanged(VirtualTreeViewItem *item);
    void showPageInformation();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void removeSelectedElements() override;
    VirtualTreeViewItem *createItem(VirtualDir *node) override;

private:
    ResourcesShell::PageCommands *pageCommands() const;

    bool m_templates = false;
    QPointer<QObject> m_controller;
    QPointer<QAction> m_duplicateAction;
    QPointer<QAction> m_homePageAction;
    QPointer<QAction> m_addAction;
    QPointer<QAction> m_informationAction;
};

class ResourcesPagesTreeViewItem : public VirtualTreeViewItem
{
public:
    ResourcesPagesTreeViewItem(VirtualTreeView *tree, VirtualDir *node);

    bool operator<(const QTreeWidgetItem &other) const override;
    void refresh() override;
    void refreshColumn(int column) override;

    WebProject *site() const;
    bool isHomePage() const;
    bool isUnderConstruction() const;
    bool isMultilanguage() const;

private:
    // What the icon shows, as refresh() found it: sorting compares these
    // instead of asking the site at each comparison.
    bool m_shownHome = false;
    bool m_shownUnderConstruction = false;
};
