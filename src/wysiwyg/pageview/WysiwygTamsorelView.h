#pragma once

#include "project/core/ProjectPageView.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class AsyncImage;
class CanvasTextTag;
class ProjectVisitor;
class PageProperties;
class ReferenceIndex;
class TmsrlDataGeneric;
class LanguageDependantDataList;
class WebPageData;
class WebProject;
class WysiwygComponent;
class WysiwygTmsrlScene;

// The canvas of the main window, bound to the open site. When the site reads
// a page, the view puts the page's master page (not editable) and then the
// page's own components on its page scene; when the site saves the page, the
// view writes the canvas back into it and takes its snapshot. It answers the
// site's questions before a page is closed or deleted, edits the page
// properties, copies the texts of one language into the edited one, and
// decides in which language each component shows its texts.
//
// A snapshot follows half a second after the last change; the page's
// background picture loads in the background and is dropped when another
// page is shown meanwhile.
class WysiwygTamsorelView : public WysiwygView, public ProjectPageView
{
    Q_OBJECT
public:
    explicit WysiwygTamsorelView(QWidget *parent = nullptr);
    ~WysiwygTamsorelView() override;

    // Once, by the main window, with itself.
    void init(QWidget *mainWindow);
    WysiwygTmsrlScene *pageScene() const;

    QString currentLanguage() const { return m_currentLanguage; }
    QString otherLanguage() const { return m_otherLanguage; }
    QString pageLanguageCode() const override { return m_currentLanguage; }
    QString templateLanguageCode() const override { return m_otherLanguage; }
    void refreshItemsForLanguage() override { applyLanguageVisibility(); }
    // The main window's edited language (not owned).
    void setCurrentLanguageSource(QString *language) { m_languageSource = language; }
    WebPageData *currentPage() const { return m_currentPage; }
    bool isPageMultilanguage() const;
    CanvasTextTag *underConstructionTag() const { return m_underConstructionTag; }

    WysiwygComponent *addNewComponent(const QString &className, const QString &text);
    void reloadCurrentPage();
    void refreshLanguage();
    void refreshPageLook();
    void refreshComponentData();
    void updateLanguages();
    void applyLanguageVisibility();
    void applyPageLook(WebPageData *page);
    void updateSceneRect();
    // The snapshot's file for a page id in the site's snapshot folder; empty
    // while the view's site is not open.
    QString snapshotPath(const QString &pageId) const;
    // The site the view is wired to, while it is open.
    WebProject *openSite() const;

    // ProjectPageView.
    void onWebProject_wired(WebProject *project) override;
    void onWebProject_closed() override;
    void onWebProject_reading_page(WebPageData *page) override;
    void onWebProject_error_reading_page(const QString &idPage) override;
    void onWebProject_error_occured(const QString &errorString) override;
    void onWebProject_saving_page(WebPageData *page, bool resetModifiedFlag) override;
    void onWebProject_page_not_saved(const QString &id) override;
    void onWebProject_create_new_page(WebPageData *page, bool showWizard, bool &accept) override;
    void onConfirmationClosingCurrentPage(bool &accept, bool &save) override;
    void onConfirmationDeleteCurrentPage(const QString &id, bool &accept) override;

    // The timer that takes the snapshot after the last change.
    const QTimer &snapshotTimer() const { return m_snapshotTimer; }

signals:
    void sig_snapShotWebPageChanged(const QString &id);
    void pagePropertiesChanged();

public slots:
    void editPageProperties();
    void editPageProperties(const QString &default_tab);
    void editPageProperties_langTab();
    void transfertLanguagesDatas();
    void onPageModified(bool);
    void onTimeoutSnapshot();
    // Takes the page's snapshot (force: even when it has one) and has it
    // written; the page is told changed once it is written.
    void createSnapShot(WebPageData *page, bool force);
    void onSelectorLangChanged(const QString &);
    void updateBackgroundPixmap();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    // A page being shown a batch at a time: the page, its master page (held
    // until the last batch), how many of the components are the master
    // page's, and the stacking each of the page's own gets.
    struct PageShowing
    {
        WebPageData *page = nullptr;
        std::shared_ptr<WebPageData> master;
        qsizetype masterCount = 0;
        std::vector<int> stacking;
    };
    // Puts the index-th component of the page being shown on the canvas.
    void showPageComponent(const PageShowing &showing, qsizetype index);
    // Tells that the component at the position belongs to the page's master
    // page (a double click on it edits nothing here); false when there is
    // none there.
    bool tellMasterPageContent(const QPoint &position);
    // A page just made multilingual: its main language starts with the texts
    // the page and its components had without language, so that nothing the
    // user typed disappears from view.
    void startMainLanguage(LanguageDependantDataList &pageTexts);
    void updatePageReferences(WebPageData *page);
    void visitPage(ProjectVisitor *visitor);
    QList<WysiwygComponent *> editableItems() const;

    QString m_currentLanguage;
    QString m_otherLanguage;
    QString *m_languageSource = nullptr;
    WebPageData *m_currentPage = nullptr;
    QTimer m_snapshotTimer;
    // The times the snapshot was put off for images still being made.
    int m_snapshotWaits = 0;
    CanvasTextTag *m_underConstructionTag = nullptr;
    // The load of the shown page's background picture: a load started for
    // another page never changes the canvas.
    QPointer<AsyncImage> m_backgroundLoader;
    // The site the view is wired to (the window lets it go at the next
    // opening: the view then forgets it).
    QPointer<WebProject> m_site;
};
