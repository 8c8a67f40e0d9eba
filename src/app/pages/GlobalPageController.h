#pragma once

#include "app/pages/PreviewPagesWidget.h"
#include "model/language/ModelTexts.h"
#include "project/core/WebProject.h"
#include "resources/pages/ResourcesPagesTreeView.h"

#include <QObject>
#include <QHash>
#include <QPointer>


// Keeps the pages panel's two trees and the preview in step with the open
// project (loaded, page shown, saved, created, deleted) and opens the page
// the user selects. Each open site is a project of its own: the window gives
// the controller every new one, and the controller hands it to the panel.
class GlobalPageController : public QObject
{
    Q_OBJECT
public:
    explicit GlobalPageController(QObject *parent = nullptr);

    // The open site's project (null: none). What the panel showed of the
    // previous one is dropped.
    void setProject(WebProject *project);
    WebProject *project() const { return m_project; }

    void setTrees(ResourcesPagesTreeView *pages, ResourcesPagesTreeView *templates);
    void setPreview(PreviewPagesWidget *preview)
    {
        m_preview = preview;
        if (preview)
            preview->setProject(m_project);
    }
    ResourcesPagesTreeView *pagesTree() const { return m_pages; }
    ResourcesPagesTreeView *templatesTree() const { return m_templates; }
    ResourcesPagesTreeView *currentTree() const { return m_currentTree; }
    // The tree holding the key (pages first), with its item; null when none.
    ResourcesPagesTreeView *findItem(const QString &key, VirtualTreeViewItem **item = nullptr) const;

    bool loadPage(const QString &id);
    // Set while the loader's thread owns the project (a site being opened):
    // what the panel would do with the project waits for the site's loading.
    void setSiteLoading(bool loading) { m_siteLoading = loading; }

signals:
    // The languages in which the page shown (with its master page) still
    // holds the model's words while another language holds the user's.
    void sig_modelTextsLeft(const QStringList &languages);
    // A master page's menu took the name the user gave a new page: the
    // canvas shows it on the page shown, which is built on that master page.
    void sig_masterMenusRelabelled();

public slots:
    void reloadPreview(bool force);
    void reloadPreview() { reloadPreview(false); }
    void force_reloadPreview() { reloadPreview(true); }

    void onLoad();
    void onClose();
    void onPageLoaded(const QString &id);
    void onPageSaved(const QString &id);
    void onNewPage(const QString &id);
    void onDeletePage(const QString &id, const QString &nextId);

private:
    void tellModelTextsLeft(const QString &id);

    // The new page's thumbnail put into the folder the list shows, when its
    // item is there: the list is not made again for one page. False when
    // the list must show the folder again.
    bool showNewThumbnail(ResourcesPagesTreeView *tree, VirtualTreeViewItem *item);
    QPointer<ResourcesPagesTreeView> m_pages;
    QPointer<ResourcesPagesTreeView> m_templates;
    QPointer<PreviewPagesWidget> m_preview;
    QPointer<WebProject> m_project;
    QPointer<ResourcesPagesTreeView> m_currentTree;
    // The label each page made in this session was given in its master
    // page's menus, until its first renaming.
    QHash<QString, QString> m_menuLabels;
    // The texts of the model the open site was made from (none otherwise).
    ModelTexts m_modelTexts;
    QString m_modelTextsFolder;
    quint64 m_shownFolder = 0;
    bool m_folderShown = false;
    bool m_siteLoading = false;
};
