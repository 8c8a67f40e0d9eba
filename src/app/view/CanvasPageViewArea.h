/*
 * Declares the page area that replaces the placeholder once install() has run. Callers keep using
 * the PageViewArea interface and need this type only to reach the view through canvas(). The
 * overrides cover almost the whole interface; currentLanguage() and onWebProject_page_not_saved()
 * stay with the base class and work through the language pointer and the virtual methods supplied
 * here.
 */
#pragma once

#include "app/view/PageViewArea.h"

#include <QPointer>

#include "wysiwyg/pageview/WysiwygTamsorelView.h"

// The main window's page area holding the page canvas: every command of the
// shell goes to the canvas view, which shows the open site's current page,
// and the view's notices come back as the area's signals.
class CanvasPageViewArea : public PageViewArea
{
    Q_OBJECT
public:
    explicit CanvasPageViewArea(QWidget *parent = nullptr);
    ~CanvasPageViewArea() override;

    // Makes the program's page areas canvas areas.
    static void install();

    // The area's own child widget: callers must not delete it.
    WysiwygTamsorelView *canvas() const { return m_view; }

    void init(QWidget *mainWindow) override;
    void setCurrentLanguageSource(QString *language) override;
    // Answered by the view; the base class's m_modified and m_pageId are not used by a canvas
    // area.
    bool isModified() const override;
    void setModified(bool modified) override;
    QString currentPageId() const override;
    bool currentPageMultilanguage() const override;

    void resetZoom() override;
    void zoomIn() override;
    void zoomOut() override;
    void hideInspector() override;
    void reinitialize() override;
    // This setter and the next also update the base class, whose non-virtual getters report the
    // values.
    void enableGridAttraction(bool enabled, int step, int sensibility) override;
    void enableAttractionInterComponents(bool enabled) override;

    void fillDispositionMenu(QMenu *menu) override;
    void fillEditMenu(QMenu *menu) override;
    // Null while the view has no scene.
    QAction *languageTransferAction() override;
    void setPagePropertiesAction(QAction *action) override;

    void addNewComponent(const QString &className, const QString &name) override;
    void unselectAllComponents() override;
    void refreshComponentData() override;
    void refreshLanguage() override;
    void reloadCurrentPage() override;
    void refreshPageLook() override;
    void refreshAllItems() override;
    void refreshSheets() override;
    QPoint inspectorPosition() const override;

    void onWebProject_wired(WebProject *project) override;
    void onWebProject_closed() override;
    void onWebProject_reading_page(WebPageData *page) override;
    void onWebProject_error_reading_page(const QString &id) override;
    void onWebProject_error_occured(const QString &text) override;
    void onWebProject_saving_page(WebPageData *page, bool resetModifiedFlag) override;
    // The view's answer is returned in accept, as in the two confirmation methods below.
    void onWebProject_create_new_page(WebPageData *page, bool showWizard, bool &accept) override;
    void onConfirmationClosingCurrentPage(bool &accept, bool &save) override;
    void onConfirmationDeleteCurrentPage(const QString &id, bool &accept) override;

public slots:
    void showUndoHistory() override;
    void editPageProperties() override;
    void editPageProperties_langTab() override;
    void onSelectorLangChanged(const QString &language) override;

private:
    // Owned through Qt's parent link, since the area is the view's parent; the QPointer only
    // watches it and becomes null if the view is destroyed first.
    QPointer<WysiwygTamsorelView> m_view;
};
