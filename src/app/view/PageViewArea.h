#pragma once

#include "project/core/ProjectPageView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;

// The main window's central area, where a page of the open site is shown
// and edited. The main window talks to the page view through this class
// only: the page view library installs a factory that makes its own area (a
// subclass wrapping the canvas); until then the area is a placeholder that
// shows which page is current and takes every command as done.
class PageViewArea : public QWidget, public ProjectPageView
{
    Q_OBJECT
public:
    explicit PageViewArea(QWidget *parent = nullptr);

    using Factory = std::function<PageViewArea *(QWidget *parent)>;
    // Installs the maker of the real area (empty: the placeholder).
    static void setFactory(Factory factory);
    static bool hasFactory();
    static PageViewArea *create(QWidget *parent);

    // Set once by the main window, before anything else.
    virtual void init(QWidget *mainWindow);
    // The address of the main window's edited language code.
    virtual void setCurrentLanguageSource(QString *language) { m_language = language; }
    virtual QString currentLanguage() const { return m_language ? *m_language : QString(); }

    virtual bool isModified() const { return m_modified; }
    virtual void setModified(bool modified);
    // The id of the page shown; empty when none.
    virtual QString currentPageId() const { return m_pageId; }
    // The page shown supports several languages.
    virtual bool currentPageMultilanguage() const { return false; }

    virtual void resetZoom() {}
    virtual void zoomIn() {}
    virtual void zoomOut() {}
    virtual void hideInspector() {}
    virtual void reinitialize() {}
    virtual void enableGridAttraction(bool enabled, int step, int sensibility);
    virtual void enableAttractionInterComponents(bool enabled) { m_attraction = enabled; }
    bool gridAttraction() const { return m_grid; }
    int gridStep() const { return m_gridStep; }
    int gridSensibility() const { return m_gridSensibility; }
    bool attractionInterComponents() const { return m_attraction; }

    // The scene's entries of the "Disposition" and "&Edition" menus.
    virtual void fillDispositionMenu(QMenu *menu);
    virtual void fillEditMenu(QMenu *menu);
    // The language-data transfer action of the scene; null when none.
    virtual QAction *languageTransferAction() { return nullptr; }
    virtual void setPagePropertiesAction(QAction *action) { m_pageProperties = action; }

    // Adds a component of the data class; name names the insertion.
    virtual void addNewComponent(const QString &className, const QString &name);
    virtual void unselectAllComponents() {}
    virtual void refreshComponentData() {}
    virtual void refreshLanguage() {}
    virtual void reloadCurrentPage() {}
    virtual void refreshPageLook() {}
    virtual void refreshAllItems() {}
    virtual void refreshSheets() {}
    // The inspector's last position (the main window stores it on close).
    virtual QPoint inspectorPosition() const { return QPoint(); }

    // ProjectPageView: the placeholder lets every page close, unsaved.
    void onWebProject_closed() override;
    void onWebProject_reading_page(WebPageData *page) override;
    void onWebProject_error_reading_page(const QString &id) override;
    void onWebProject_error_occured(const QString &text) override;
    void onWebProject_saving_page(WebPageData *page, bool resetModifiedFlag) override;
    void onWebProject_page_not_saved(const QString &id) override;
    void onWebProject_create_new_page(WebPageData *page, bool showWizard, bool &accept) override;
    void onConfirmationClosingCurrentPage(bool &accept, bool &save) override;
    void onConfirmationDeleteCurrentPage(const QString &id, bool &accept) override;

public slots:
    virtual void showUndoHistory() {}
    virtual void editPageProperties() {}
    virtual void editPageProperties_langTab() {}
    virtual void onSelectorLangChanged(const QString &language);

signals:
    void modified(bool modified);
    void pagePropertiesChanged();
    void sig_snapShotWebPageChanged(const QString &pageId);

protected:
    // The real area's content takes the placeholder's place.
    void replacePlaceholder(QWidget *content);

private:
    void updatePlaceholder();

    QPointer<QLabel> m_label;
    QString *m_language = nullptr;
    QAction *m_pageProperties = nullptr;
    QString m_pageId;
    bool m_modified = false;
    bool m_grid = false;
    int m_gridStep = 20;
    int m_gridSensibility = 5;
    bool m_attraction = false;
};
