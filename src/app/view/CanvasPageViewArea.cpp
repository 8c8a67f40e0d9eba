/*
 * Connects the main window's page area to the canvas view. The constructor puts the view in the
 * placeholder's place and chains its signals to those of the base class; install() makes
 * PageViewArea::create() return this class. Nearly all other methods hand their call to m_view, or
 * to its scene or inspector, which may both be absent and are tested first. The page id and the
 * modified flag are read from the view, not from the base class fields, so both have one source.
 * Settings that the base class reports through its own getters are stored there as well as passed
 * on.
 */
#include "app/view/CanvasPageViewArea.h"

#include "project/core/WebPageData.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QMenu>

CanvasPageViewArea::CanvasPageViewArea(QWidget *parent)
    : PageViewArea(parent)
{
    m_view = new WysiwygTamsorelView(this);
    m_view->setObjectName(QStringLiteral("pageCanvas"));
    // The base constructor has already built the placeholder label; this deletes it and lays out
    // the view instead.
    replacePlaceholder(m_view);
    // Focus given to the area goes on to the canvas, so keys reach the view.
    setFocusProxy(m_view);
    // The modified signal comes from the view alone: setModified() is overridden here, so the base
    // version that emits it does not run.
    connect(m_view, &WysiwygView::modified, this, &PageViewArea::modified);
    connect(m_view, &WysiwygTamsorelView::pagePropertiesChanged, this, &PageViewArea::pagePropertiesChanged);
    connect(m_view, &WysiwygTamsorelView::sig_snapShotWebPageChanged, this,
            &PageViewArea::sig_snapShotWebPageChanged);
}

CanvasPageViewArea::~CanvasPageViewArea() = default;

void CanvasPageViewArea::install()
{
    // Affects only areas that create() makes after this call; existing ones stay as they are.
    PageViewArea::setFactory([](QWidget *parent) -> PageViewArea * { return new CanvasPageViewArea(parent); });
}

void CanvasPageViewArea::init(QWidget *mainWindow)
{
    m_view->init(mainWindow);
}

void CanvasPageViewArea::setCurrentLanguageSource(QString *language)
{
    // The base class needs the pointer for currentLanguage(), the view for its own use. Both get
    // the address and not a copy, so the string must outlive them.
    PageViewArea::setCurrentLanguageSource(language);
    m_view->setCurrentLanguageSource(language);
}

bool CanvasPageViewArea::isModified() const
{
    return m_view->isModified();
}

void CanvasPageViewArea::setModified(bool modified)
{
    // The base class's onWebProject_page_not_saved() is not overridden, yet it works on the
    // canvas: it calls this method and currentPageId() as virtuals.
    m_view->setModified(modified);
}

QString CanvasPageViewArea::currentPageId() const
{
    // Without a current page the id is empty, the value the base class uses for "none".
    return m_view->currentPage() ? m_view->currentPage()->id() : QString();
}

bool CanvasPageViewArea::currentPageMultilanguage() const
{
    return m_view->isPageMultilanguage();
}

void CanvasPageViewArea::resetZoom()
{
    m_view->resetZoom();
}

void CanvasPageViewArea::zoomIn()
{
    m_view->zoomIn();
}

void CanvasPageViewArea::zoomOut()
{
    m_view->zoomOut();
}

void CanvasPageViewArea::hideInspector()
{
    m_view->hideInspector();
}

void CanvasPageViewArea::reinitialize()
{
    // The scene's texts are renewed before the view reinitializes itself.
    if (WysiwygTmsrlScene *scene = m_view->pageScene())
        scene->retranslate();
    m_view->reinitialize();
}

void CanvasPageViewArea::enableGridAttraction(bool enabled, int step, int sensibility)
{
    // The base class keeps the values for gridStep() and gridSensibility(), where -1 leaves the
    // stored value alone. The scene receives the arguments unchanged, including a -1.
    PageViewArea::enableGridAttraction(enabled, step, sensibility);
    if (WysiwygTmsrlScene *scene = m_view->pageScene())
        scene->enableGridAttraction(enabled, step, sensibility);
}

void CanvasPageViewArea::enableAttractionInterComponents(bool enabled)
{
    // Stored in the base class too, because attractionInterComponents() reads it there.
    PageViewArea::enableAttractionInterComponents(enabled);
    if (WysiwygTmsrlScene *scene = m_view->pageScene())
        scene->enableAttractionInterComponents(enabled);
}

void CanvasPageViewArea::fillDispositionMenu(QMenu *menu)
{
    if (WysiwygTmsrlScene *scene = m_view->pageScene())
        scene->populateContextMenu(menu);
}

void CanvasPageViewArea::fillEditMenu(QMenu *menu)
{
    WysiwygTmsrlScene *scene = m_view->pageScene();
    if (!scene || !menu)
        return;
    // The order of the entries in the menu; an empty name stands for a separator. The list thus
    // begins with undo, redo, a separator and cut. The other names are the keys by which the scene
    // finds its actions.
    const QStringList names = {QStringLiteral("undo"),      QStringLiteral("redo"),   QString(),
                               QStringLiteral("cut"),       QStringLiteral("copy"),   QStringLiteral("paste"),
                               QStringLiteral("delete"),    QString(),                QStringLiteral("duplicate"),
                               QString(),                   QStringLiteral("select_all"),
                               QStringLiteral("unselect")};
    for (const QString &name : names) {
        if (name.isEmpty())
            menu->addSeparator();
        else
            scene->addActionTo(menu, name);
    }
}

QAction *CanvasPageViewArea::languageTransferAction()
{
    WysiwygTmsrlScene *scene = m_view->pageScene();
    return scene ? scene->languageTransferAction() : nullptr;
}

void CanvasPageViewArea::setPagePropertiesAction(QAction *action)
{
    // Kept by the base class even while there is no scene to receive it.
    PageViewArea::setPagePropertiesAction(action);
    if (WysiwygTmsrlScene *scene = m_view->pageScene())
        scene->setPagePropertiesAction(action);
}

void CanvasPageViewArea::addNewComponent(const QString &className, const QString &name)
{
    m_view->addNewComponent(className, name);
}

void CanvasPageViewArea::unselectAllComponents()
{
    m_view->action_unselectAllComponents();
}

void CanvasPageViewArea::refreshComponentData()
{
    m_view->refreshComponentData();
}

void CanvasPageViewArea::refreshLanguage()
{
    m_view->refreshLanguage();
}

void CanvasPageViewArea::reloadCurrentPage()
{
    m_view->reloadCurrentPage();
}

void CanvasPageViewArea::refreshPageLook()
{
    m_view->refreshPageLook();
}

void CanvasPageViewArea::refreshAllItems()
{
    m_view->refreshAllItems();
}

void CanvasPageViewArea::refreshSheets()
{
    if (WysiwygInspector *inspector = m_view->inspector())
        inspector->refreshSheets();
}

QPoint CanvasPageViewArea::inspectorPosition() const
{
    WysiwygInspector *inspector = m_view->inspector();
    // Without an inspector the result is a null point, (0, 0).
    return inspector ? inspector->lastPosition() : QPoint();
}

void CanvasPageViewArea::onWebProject_wired(WebProject *project)
{
    m_view->onWebProject_wired(project);
}

void CanvasPageViewArea::onWebProject_closed()
{
    m_view->onWebProject_closed();
}

void CanvasPageViewArea::onWebProject_reading_page(WebPageData *page)
{
    // The base version is not called here or in the other project events below: it would keep a
    // second page id and modified flag beside the view's.
    m_view->onWebProject_reading_page(page);
}

void CanvasPageViewArea::onWebProject_error_reading_page(const QString &id)
{
    m_view->onWebProject_error_reading_page(id);
}

void CanvasPageViewArea::onWebProject_error_occured(const QString &text)
{
    m_view->onWebProject_error_occured(text);
}

void CanvasPageViewArea::onWebProject_saving_page(WebPageData *page, bool resetModifiedFlag)
{
    m_view->onWebProject_saving_page(page, resetModifiedFlag);
}

void CanvasPageViewArea::onWebProject_create_new_page(WebPageData *page, bool showWizard, bool &accept)
{
    // The answer comes back through accept, which the view fills in; the base class's
    // unconditional yes does not apply.
    m_view->onWebProject_create_new_page(page, showWizard, accept);
}

void CanvasPageViewArea::onConfirmationClosingCurrentPage(bool &accept, bool &save)
{
    // Both references are answers for the caller: whether the page may close and whether it is to
    // be saved first.
    m_view->onConfirmationClosingCurrentPage(accept, save);
}

void CanvasPageViewArea::onConfirmationDeleteCurrentPage(const QString &id, bool &accept)
{
    m_view->onConfirmationDeleteCurrentPage(id, accept);
}

void CanvasPageViewArea::showUndoHistory()
{
    m_view->showUndoHistory();
}

void CanvasPageViewArea::editPageProperties()
{
    m_view->editPageProperties();
}

void CanvasPageViewArea::editPageProperties_langTab()
{
    m_view->editPageProperties_langTab();
}

void CanvasPageViewArea::onSelectorLangChanged(const QString &language)
{
    // The base version only redraws the placeholder text, which no longer exists here.
    m_view->onSelectorLangChanged(language);
}

#include "moc_CanvasPageViewArea.cpp"
