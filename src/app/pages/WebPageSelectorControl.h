#pragma once

#include "app/pages/MultilanguageToolBar.h"
#include "app/pages/PreviewPagesWidget.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/shell/ResourcesShell.h"

#include <QPointer>
#include <QWidget>

class GlobalPageController;
class ProjectLanguages;
class QAction;
class QSplitter;
class QTimer;
class QVBoxLayout;
class VirtualTreeViewItem;

// The main window's pages panel: the language tool bar, the tree of the
// site's pages, the tree of its templates and the snapshots of the pages of
// the current folder, with the commands new page, new template, duplicate,
// remove and set as home page.
class WebPageSelectorControl : public QWidget, public ResourcesShell::PageCommands
{
    Q_OBJECT
public:
    explicit WebPageSelectorControl(QWidget *parent = nullptr);
    ~WebPageSelectorControl() override;

    // Completes the panel once the project exists; the language text is the
    // main window's edited language.
    void setup(bool withInterface, GlobalPageController *controller, QString *language);

    QAction *removeAction() const { return m_removeAction; }
    QAction *homePageAction() const;
    QAction *newPageAction() const;
    QAction *newTemplateAction() const;
    void addWidget(QWidget *widget);
    void updateLanguages(const ProjectLanguages &languages);
    void setPageMultilanguage(bool enabled);
    void retranslate();
    MultilanguageToolBar *languageToolBar() const { return m_languageBar; }
    ResourcesPagesTreeView *pagesTree() const { return m_pages; }
    ResourcesPagesTreeView *templatesTree() const { return m_templates; }
    PreviewPagesWidget *preview() const { return m_preview; }
    // The tree with the keyboard focus (or editing an item); null when none.
    ResourcesPagesTreeView *focusedTree() const;
    bool onlyMadeLinksLeadTo(const QString &pageId) override;
    void removeLinksMadeFor(const QString &pageId) override;

signals:
    void langDialogSettingsRequired();
    void langChanged(const QString &code);
    void langGlobalSettingsChanged();

public slots:
    void refreshAllIcons();
    void refreshWebPage(const QString &idPage);
    void newPage() override;
    void newTemplate() override;
    void duplicatePage() override;
    void removeElement();
    void setHomePage() override;
    void editPropertiesOfItem() {}
    void onProjectClosed() {}
    void onCurrentPageChanged(VirtualTreeViewItem *item);
    void onSelectionPreviewChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Gives the pages tree the height its rows need, up to half the panel,
    // from the snapshots below it, which scroll.
    void fitPagesTree();

    // The site the panel shows, as its controller has it; null when none.
    WebProject *openSite() const;
    void onTemporizedCurrentPageChanged();
    void updateRemoveActionText();
    ResourcesPagesTreeView *makeTree(bool templates);

    QPointer<GlobalPageController> m_controller;
    QPointer<QVBoxLayout> m_extraLayout;
    QPointer<ResourcesPagesTreeView> m_pages;
    QPointer<ResourcesPagesTreeView> m_templates;
    QPointer<PreviewPagesWidget> m_preview;
    QPointer<MultilanguageToolBar> m_languageBar;
    QPointer<QSplitter> m_splitter;
    QString *m_language = nullptr;
    QPointer<QAction> m_removeAction;
    QString m_pendingPageId;
    QTimer *m_fitTimer = nullptr;
};
