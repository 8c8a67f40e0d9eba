/*
 * Shows one page of the open site on the canvas and writes the canvas back into the page on
 * saving. Reading clones the components of the page and its master page into the scene, batch by
 * batch; saving replaces the page's list with clones of the editable items, so in between the
 * edits live on the canvas only. Work that needs every component calls finishAddingComponents()
 * first. A change starts a timer whose end draws the thumbnail. Background results check that
 * their view or page is still the one meant before they touch it.
 */
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include "core/image/AsyncImage.h"
#include "core/painting/LargeImageWork.h"
#include "model/color/ColorPalette.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/index/ReferenceIndex.h"
#include "model/language/LanguageDependantData.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SitemapFile.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "wysiwyg/canvas/CanvasTextTag.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/PageViewDialogs.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Shows the wait cursor for the life of the object.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors stack, so a copy would restore twice what was set once.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Gives null both for a null item and for data of another class, so callers need one test only.
TmsrlDataGeneric *genericData(const WysiwygComponent *item)
{
    return item ? dynamic_cast<TmsrlDataGeneric *>(item->componentData()) : nullptr;
}

// The tolerance is relative: for 1000 it is 1e-9, so 1000 and 1000.0000000005 count as equal. Zero
// has no tolerance of its own: 0 and 1e-20 differ, as the allowance there is only 1e-32.
bool nearlyEqual(double a, double b)
{
    if (a == b)
        return true;
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

} // namespace

WysiwygTamsorelView::WysiwygTamsorelView(QWidget *parent)
    : WysiwygView(parent)
{
    setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Starting the timer again restarts its half second, so a run of edits gives one thumbnail,
    // after the last of them.
    m_snapshotTimer.setSingleShot(true);
    m_snapshotTimer.setInterval(500);
}

WysiwygTamsorelView::~WysiwygTamsorelView()
{
    m_snapshotTimer.stop();
    // Deleted here rather than left to the QObject base, which deletes children only after this
    // class's members are gone.
    delete m_backgroundLoader;
}

// Has to run before a page is read: without the scene installed here pageScene() gives null, and
// reading a page returns without showing it.
void WysiwygTamsorelView::init(QWidget *mainWindow)
{
    setInspectorParent(mainWindow);
    auto *scene = new WysiwygTmsrlScene(parent());
    installScene(scene);
    connect(scene, &WysiwygScene::sceneModified, this, qOverload<>(&WysiwygView::setModified));
    connect(&m_snapshotTimer, &QTimer::timeout, this, &WysiwygTamsorelView::onTimeoutSnapshot);
    // Every announcement of the modified state goes to the thumbnail timer, one that says "not
    // modified" included.
    connect(this, &WysiwygView::modified, this, &WysiwygTamsorelView::onPageModified);
    connect(scene->languageTransferAction(), &QAction::triggered, this,
            &WysiwygTamsorelView::transfertLanguagesDatas);
    setUndoEmptyLabel(QLatin1Char('<') + tr("Begin page") + QLatin1Char('>'));
    reinitialize();
}

WysiwygTmsrlScene *WysiwygTamsorelView::pageScene() const
{
    return qobject_cast<WysiwygTmsrlScene *>(scene());
}

bool WysiwygTamsorelView::isPageMultilanguage() const
{
    return m_currentPage && m_currentPage->multilanguageSupport().isEnabled();
}

WysiwygComponent *WysiwygTamsorelView::addNewComponent(const QString &className, const QString &text)
{
    WysiwygTmsrlScene *s = pageScene();
    // Nothing is inserted while a paste or duplicate is still adding its
    // components.
    return s && !s->isAddingComponents() ? s->addNewComponent(className, text) : nullptr;
}

// Fills the canvas again from the page's own data and empties the undo stack. Edits not yet
// written into the page by a save are lost, so a caller that wants them saves first.
void WysiwygTamsorelView::reloadCurrentPage()
{
    if (m_currentPage)
        onWebProject_reading_page(m_currentPage);
}

void WysiwygTamsorelView::refreshLanguage()
{
    // Edit mode is left while the language members still name the language being edited; only then
    // are they worked out again. Unlike applyLanguageVisibility(), this leaves each item's
    // visibility as it is.
    if (WysiwygTmsrlScene *s = pageScene())
        s->leaveEditModeAll();
    updateLanguages();
    refreshAllItems();
    if (WysiwygTmsrlScene *s = pageScene())
        s->selectionChange(true);
}

void WysiwygTamsorelView::refreshPageLook()
{
    if (!m_currentPage)
        return;
    // A page built on a master page takes workspace, colour and background picture from the
    // master; its own count only when it has none.
    WebPageData *look = m_currentPage->templatePage();
    applyPageLook(look ? look : m_currentPage);
}

void WysiwygTamsorelView::refreshComponentData()
{
    for (WysiwygComponent *item : editableItems())
        if (TmsrlDataGeneric *data = genericData(item))
            data->refresh();
}

// The page's own components in the scene's order. Those of the master page are left out, so
// whatever goes through this list (saving, references, language transfer) cannot change or store
// them. Callers that need the stacking order sort the list.
QList<WysiwygComponent *> WysiwygTamsorelView::editableItems() const
{
    QList<WysiwygComponent *> editable;
    if (WysiwygTmsrlScene *s = pageScene()) {
        const QList<WysiwygComponent *> all = s->componentItems();
        for (WysiwygComponent *item : all)
            if (item->isEditable())
                editable.append(item);
    }
    return editable;
}

// Works out the language of the page's own components (m_currentLanguage) and that of the master
// page's (m_otherLanguage). In a multilingual site, a single-language page on a multilingual
// master gets an empty code and the site's message language; when both are multilingual, both get
// the language of m_languageSource. A site of one language empties both. Without a site, page or
// language source the former values stay.
void WysiwygTamsorelView::updateLanguages()
{
    WebProject *project = openSite();
    if (!project || !m_currentPage || !m_languageSource)
        return;
    m_currentLanguage.clear();
    m_otherLanguage.clear();
    if (!project->languages().isMultilanguage())
        return;
    const bool pageMultilanguage = m_currentPage->multilanguageSupport().isEnabled();
    if (pageMultilanguage)
        m_currentLanguage = *m_languageSource;
    WebPageData *templatePage = m_currentPage->templatePage();
    if (templatePage && templatePage->multilanguageSupport().isEnabled())
        m_otherLanguage = pageMultilanguage ? *m_languageSource : project->messageLanguage();
}

void WysiwygTamsorelView::applyLanguageVisibility()
{
    if (!m_currentPage)
        return;
    WysiwygTmsrlScene *s = pageScene();
    if (!s)
        return;
    s->leaveEditModeAll();
    updateLanguages();
    WebPageData *templatePage = m_currentPage->templatePage();
    const QList<WysiwygComponent *> all = s->componentItems();
    for (WysiwygComponent *item : all) {
        TmsrlDataGeneric *data = genericData(item);
        if (!data)
            continue;
        // Own components are judged on the page with its language, the others on the master page
        // with theirs. If the page has no master page any more, the others keep the visibility
        // they had.
        if (item->isEditable())
            item->setVisible(data->isShownInLanguage(m_currentPage, m_currentLanguage));
        else if (templatePage)
            item->setVisible(data->isShownInLanguage(templatePage, m_otherLanguage));
    }
    refreshAllItems();
    s->selectionChange(true);
}

void WysiwygTamsorelView::applyPageLook(WebPageData *page)
{
    WysiwygTmsrlScene *s = pageScene();
    if (!page || !s)
        return;
    // The page given may be the master of the one on show, so the properties are read from the
    // argument and not from m_currentPage.
    const PageProperties properties = page->pageProperties();
    setAlignment(properties.workspace().isCentered() ? Qt::AlignTop | Qt::AlignHCenter
                                                     : Qt::AlignTop | Qt::AlignLeft);
    WebProject *project = openSite();
    const QColor colour = project ? properties.color().toQColor(project->palette()) : properties.color().toQColor();
    // The plain brush also drops the picture of the page shown before at once. The colour stays
    // until the new picture has loaded, and for good when it does not load.
    s->setBackgroundBrush(colour.isValid() ? colour : QColor(Qt::white));

    // A load still running for the page shown before must not reach this one.
    delete m_backgroundLoader;
    if (!properties.imageRef().isEmpty() && project) {
        auto *loader = new AsyncImage(this);
        // Tagged with the page on show, even when the picture is the master page's, because
        // updateBackgroundPixmap() compares the tag with m_currentPage.
        loader->setProperty("page_id", m_currentPage ? m_currentPage->id() : QString());
        m_backgroundLoader = loader;
        connect(loader, &AsyncImage::loaded, this, &WysiwygTamsorelView::updateBackgroundPixmap);
        loader->load(ImageLoadRequest(project->context().imagesFolder() + properties.imageRef()), nullptr, {},
                     true);
    }
    updateSceneRect();
}

void WysiwygTamsorelView::updateBackgroundPixmap()
{
    // sender() is set only while a signal is being delivered, so this works as the slot of
    // loaded() and does nothing when called directly.
    auto *loader = qobject_cast<AsyncImage *>(sender());
    if (!loader || loader != m_backgroundLoader || !m_currentPage
        || loader->property("page_id").toString() != m_currentPage->id())
        return;
    const QPixmap pixmap = loader->pixmap();
    WysiwygTmsrlScene *s = pageScene();
    if (pixmap.isNull() || !s)
        return;
    QBrush brush = s->backgroundBrush();
    // A texture makes the brush repeat the picture over the whole background.
    brush.setTexture(pixmap);
    s->setBackgroundBrush(brush);
}

void WysiwygTamsorelView::updateSceneRect()
{
    WysiwygTmsrlScene *s = pageScene();
    if (!s || !m_currentPage)
        return;
    WebPageData *templatePage = m_currentPage->templatePage();
    // The workspace comes from the master page when there is one, but the components measured
    // below are the page's stored ones. They are known before the first batch is shown, and edits
    // on the canvas count only once a save has written them to the page.
    const QSize workspace = (templatePage ? templatePage : m_currentPage)->pageProperties().workspace().size();
    QList<WysiwygGeometry> geometries;
    const QList<TmsrlDataGeneric *> components = m_currentPage->components();
    for (const TmsrlDataGeneric *data : components)
        geometries.append(data->geometry());
    const QRectF bounds = s->geometriesBoundingRect(geometries);
    const int width = int(std::max<double>(workspace.width(), std::trunc(bounds.x() + bounds.width())));
    const int height = int(std::max<double>(workspace.height(), std::trunc(bounds.y() + bounds.height())));
    // Ten units of margin at the left, right and bottom, none at the top. A workspace of 960 x 600
    // whose components reach 1000.7 and 500 gives width 1000 and height 600, hence the rectangle
    // -10, 0, 1020 x 610.
    s->setSceneRect(-10, 0, width + 20, height + 10);
}

void WysiwygTamsorelView::onWebProject_wired(WebProject *project)
{
    m_site = project;
}

WebProject *WysiwygTamsorelView::openSite() const
{
    // The wired project object can outlive the site opened in it, so it is given out only while it
    // has one open. Callers ask at each use and treat null as "no site".
    return m_site && m_site->hasOpenSite() ? m_site.data() : nullptr;
}

QString WysiwygTamsorelView::snapshotPath(const QString &pageId) const
{
    WebProject *project = openSite();
    if (!project)
        return QString();
    return project->context().snapshotsFolder() + WebPageData::snapshotFileName(pageId);
}

// ---------------------------------------------------------------------------
// The site's signals and questions
// ---------------------------------------------------------------------------

void WysiwygTamsorelView::onWebProject_closed()
{
    // The timer and the loader go first, so that neither acts on a page whose canvas is being
    // emptied.
    m_snapshotTimer.stop();
    delete m_backgroundLoader;
    if (WysiwygTmsrlScene *s = pageScene()) {
        s->clearComponents();
        s->undoStack()->clear();
    }
    // Forgotten along with the cleared canvas, since drawForeground() would otherwise go on using
    // it.
    m_underConstructionTag = nullptr;
    // The closed site's pages go with it: the view keeps none of them.
    m_currentPage = nullptr;
}

void WysiwygTamsorelView::onWebProject_reading_page(WebPageData *page)
{
    WysiwygTmsrlScene *s = pageScene();
    if (!page || !s)
        return;
    WaitCursor wait;
    // Set before the calls below, as updateLanguages(), refreshPageLook() and each batch read the
    // page from this member.
    m_currentPage = page;
    updateLanguages();
    emit pagePropertiesChanged();

    s->clearComponents();
    m_underConstructionTag = new CanvasTextTag(tr("Under Construction"));
    m_underConstructionTag->hide();
    s->addItem(m_underConstructionTag);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    refreshPageLook();
    // Emptied after the canvas was cleared, so that no step is left that refers to components of
    // the former page.
    s->undoStack()->clear();
    setModified(false);

    // The master page's components first (not editable), then the page's
    // own. A page of hundreds of components is shown a batch per turn, so
    // that the window answers while it fills; the master page is held
    // until the last one is shown.
    auto showing = std::make_shared<PageShowing>();
    showing->page = page;
    showing->master = page->sharedTemplatePage();
    showing->masterCount = showing->master ? showing->master->componentCount() : 0;
    // Components of equal stacking stack as the page lists them: each gets
    // its rank now, so that no batch has to look at the others.
    const QList<TmsrlDataGeneric *> own = page->components();
    std::vector<qsizetype> order(size_t(own.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&own](qsizetype a, qsizetype b) {
        return own.at(a)->geometry().z < own.at(b)->geometry().z;
    });
    // Turns the sorted order round into a value per component. Stacking values 5, 2, 5 sort as
    // components 1, 0, 2 and give 4, 0, 8: the lowest gets 0, and the two equal ones keep their
    // order in the page.
    showing->stacking.resize(order.size());
    for (size_t rank = 0; rank < order.size(); ++rank)
        showing->stacking[size_t(order[rank])] = int(rank) * 4;
    // The scene may call back after this method has returned, so the callbacks hold a guarded
    // pointer to the view and share the ownership of the showing.
    const QPointer<WysiwygTamsorelView> view(this);
    s->showComponents(
        showing->masterCount + own.size(),
        [view, showing](qsizetype index) {
            if (view)
                view->showPageComponent(*showing, index);
        },
        [view] {
            if (view && view->pageScene())
                view->pageScene()->updateActions();
        });
    // Called now for the page as far as it is shown, and once more by the callback above when the
    // last component is there.
    s->updateActions();
    setFocus(Qt::OtherFocusReason);
}

void WysiwygTamsorelView::showPageComponent(const PageShowing &showing, qsizetype index)
{
    WysiwygTmsrlScene *s = pageScene();
    // The page shown meanwhile is another: that one's own showing runs.
    if (!s || m_currentPage != showing.page)
        return;
    const bool shared = index < showing.masterCount;
    WebPageData *from = shared ? showing.master.get() : showing.page;
    // Indices run through the master page's components first, then the page's own: with three on
    // the master, index 4 is the page's component 1.
    const qsizetype at = shared ? index : index - showing.masterCount;
    // The list is looked at anew for each index, as it may have become shorter since the showing
    // began.
    if (!from || at >= from->componentCount())
        return;
    const TmsrlDataGeneric *data = from->componentAt(at);
    if (!data)
        return;
    // A copy made in memory is what reading the component's dump gives,
    // without writing the whole component out and reading it back.
    std::unique_ptr<WysiwygComponentData> copy = data->cloneAs<WysiwygComponentData>();
    if (!copy)
        return;
    // Only the copy on the canvas gets the new stacking value; the page's component keeps its own
    // until a save replaces it.
    if (!shared && size_t(at) < showing.stacking.size())
        copy->geometry().z = showing.stacking[size_t(at)];
    WysiwygComponent *item = s->componentItem(s->createComponent(std::move(copy), !shared, QString(), false));
    if (!item)
        return;
    // The copy is told the page it was taken from, which for a shared component is the master page
    // and not the page on show.
    if (TmsrlDataGeneric *made = genericData(item))
        made->setPage(from);
    // The master page's masking is judged on the master page, as a language
    // change judges it later.
    item->setVisible(data->isShownInLanguage(from, shared ? m_otherLanguage : m_currentLanguage));
}

void WysiwygTamsorelView::onWebProject_error_reading_page(const QString &) {}

void WysiwygTamsorelView::onWebProject_error_occured(const QString &errorString)
{
    StylizedMessageBox::showMessage(nullptr, windowTitle(), errorString, QString(), QString(),
                                    QDialogButtonBox::Ok);
}

void WysiwygTamsorelView::onWebProject_saving_page(WebPageData *page, bool resetModifiedFlag)
{
    // The page given has to be the one on the canvas: its list is replaced by the canvas's
    // editable components without a comparison with m_currentPage.
    WebProject *project = openSite();
    WysiwygTmsrlScene *s = pageScene();
    if (!project || !page || !s)
        return;
    // What a paste or duplicate is still adding is written with the page.
    s->finishAddingComponents();
    // An unmodified page keeps its list as it is, and no thumbnail is made. A caller that changed
    // something other than the canvas has to set the flag before asking for a save.
    if (!isModified())
        return;
    WaitCursor wait;
    // Edit mode ends before the references are collected and the components cloned, so that both
    // steps see the same data.
    s->leaveEditModeAll();
    updatePageReferences(page);
    page->setModified();
    // Registering the page names the pictures and files its components hold.
    for (WysiwygComponent *item : editableItems()) {
        // The raised revision makes the next currentWorkingCopy() compare the copy with the data,
        // so that a later edit starts from the names just given.
        if (WysiwygModuleGeneric *module = item->module())
            module->markDataChanged();
    }

    // The page's list becomes copies of the canvas, in stacking order.
    QList<WysiwygComponent *> items = editableItems();
    // The order of the list carries the stacking of equal components: reading the page ranks them
    // as listed. The stable sort therefore keeps those that compare equal in the canvas's order.
    std::stable_sort(items.begin(), items.end(), WysiwygScene::componentZLess);
    std::vector<std::unique_ptr<TmsrlDataGeneric>> clones;
    clones.reserve(size_t(items.size()));
    for (const WysiwygComponent *item : std::as_const(items)) {
        const TmsrlDataGeneric *data = genericData(item);
        if (!data)
            continue;
        if (auto clone = data->cloneAs<TmsrlDataGeneric>())
            clones.push_back(std::move(clone));
    }
    // The old list goes only after all the clones are made. Pointers to its components should not
    // be kept across a save, since the page holds new objects afterwards.
    while (page->componentCount() > 0)
        page->takeComponent(page->componentAt(0));
    for (std::unique_ptr<TmsrlDataGeneric> &clone : clones)
        page->addComponent(std::move(clone));
    s->markSaved();

    // Without the reset the view stays modified, so the next save writes the canvas again instead
    // of returning early.
    if (resetModifiedFlag) {
        setModified(false);
        // Stopped after setModified(), whose signal would start the timer again whatever the flag
        // says; the thumbnail is made just below anyway.
        m_snapshotTimer.stop();
        // Announces the page's new snapshot; for a master page, those who
        // show the thumbnails of the pages built on it redraw the ones they
        // show (looking through every page of the site here held the window
        // in proportion to the site).
        createSnapShot(page, true);
    }
}

void WysiwygTamsorelView::onWebProject_page_not_saved(const QString &id)
{
    // A save may fail after the flag was reset. Raising it again keeps the next save from being
    // skipped, but only if the page that failed is still the one on show.
    if (m_currentPage && m_currentPage->id() == id)
        setModified(true);
}

void WysiwygTamsorelView::onWebProject_create_new_page(WebPageData *page, bool, bool &)
{
    // The code is empty unless updateLanguages() last found the shown page multilingual, so a new
    // page takes over that state from the page the user comes from.
    if (page && openSite())
        page->multilanguageSupport().setEnabled(!m_currentLanguage.isEmpty());
}

void WysiwygTamsorelView::onConfirmationClosingCurrentPage(bool &accept, bool &save)
{
    // Stopped before the question, since timers go on firing while the box waits for its answer.
    m_snapshotTimer.stop();
    accept = true;
    save = false;
    if (!isModified())
        return;
    const int answer = StylizedMessageBox::showInfo(
        nullptr, QString(), tr("msgbox_confirm_save_changes_before_change_page"),
        tr("If you click on \"No\", your work will be lost"), QString(),
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QDialogButtonBox::Yes);
    // Yes leaves accept and save both true, No leaves accept alone. Any other answer, Cancel
    // included, refuses the change of page.
    if (answer == QDialogButtonBox::Yes) {
        save = true;
    } else if (answer != QDialogButtonBox::No) {
        accept = false;
    }
}

void WysiwygTamsorelView::onConfirmationDeleteCurrentPage(const QString &id, bool &accept)
{
    WebProject *project = openSite();
    if (!project) {
        accept = false;
        return;
    }
    QString name;
    // A page that is not found leaves the name empty, and the question is asked all the same.
    if (const WebPageData *page = project->page(id, true)) {
        const VirtualFileEntry entry = page->virtualFile();
        name = entry.virtualPath() + entry.virtualName();
    }
    QString text;
    if (WebPageData::isTemplateId(id)) {
        text = tr("msgbox_confirm_delete_template %1").arg(name);
    } else {
        // Catalogues name the page once or twice.
        const QString pattern = tr("msgbox_confirm_delete_page %1");
        // Passing both names in one call fills the two places in a single pass, so a "%2" inside
        // the page's name is not taken for a place to fill.
        text = pattern.contains(QLatin1String("%2")) ? pattern.arg(name, name) : pattern.arg(name);
    }
    const int answer = StylizedMessageBox::showMessage(
        nullptr, QApplication::applicationName(), text, tr("Delete is irreversible."), QString(),
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    accept = answer == QDialogButtonBox::Ok;
}

// ---------------------------------------------------------------------------
// References and snapshots
// ---------------------------------------------------------------------------

void WysiwygTamsorelView::updatePageReferences(WebPageData *page)
{
    WebProject *project = openSite();
    if (!project || !page)
        return;
    // The id is that of the page given, but visitPage() walks m_currentPage and the canvas. The
    // two have to be the same page, or the index would file these references under the wrong id.
    project->referenceIndex().updatePage(page->id(), [this](ProjectVisitor *visitor) { visitPage(visitor); });
}

void WysiwygTamsorelView::visitPage(ProjectVisitor *visitor)
{
    if (!m_currentPage || m_currentPage->id().isEmpty())
        return;
    // Without this, a page still being filled would lose the references of the components not yet
    // on the canvas.
    if (WysiwygTmsrlScene *s = pageScene())
        s->finishAddingComponents();
    visitor->setPageId(m_currentPage->id());
    m_currentPage->pageProperties().visit(visitor, m_currentPage->id());
    for (WysiwygComponent *item : editableItems())
        if (TmsrlDataGeneric *data = genericData(item))
            data->visit(visitor);
}

void WysiwygTamsorelView::onPageModified(bool)
{
    // A start while the timer runs begins the half second again.
    m_snapshotTimer.start();
}

void WysiwygTamsorelView::onTimeoutSnapshot()
{
    // A component whose first image a worker still makes is drawn as its
    // outline: the thumbnail waits for the images (a while at most).
    // So is one whose page is still being shown.
    constexpr int mostWaits = 20;
    const WysiwygTmsrlScene *s = pageScene();
    // Twenty more waits of 500 ms put the drawing off by about ten seconds; after that it is done
    // with whatever images there are. An edit in between restarts the timer but not the count.
    if (WebProject *project = openSite();
        project && (imageWorkers(project)->activeThreadCount() > 0 || (s && s->isAddingComponents()))
        && m_snapshotWaits < mostWaits) {
        ++m_snapshotWaits;
        m_snapshotTimer.start();
        return;
    }
    m_snapshotWaits = 0;
    createSnapShot(m_currentPage, true);
}

void WysiwygTamsorelView::createSnapShot(WebPageData *page, bool force)
{
    WysiwygTmsrlScene *s = pageScene();
    WebProject *project = openSite();
    if (!project || !page || !s)
        return;
    const QString id = page->id();
    const QString path = snapshotPath(id);
    // Unless forced, a file already there is good enough and is only announced. The page given
    // supplies the id and the path, while the picture is drawn from the scene, so it has to be the
    // page on show.
    if (force || !QFileInfo::exists(path)) {
        // The picture is of the whole page.
        s->finishAddingComponents();
        const QPixmap pixmap = s->renderSnapshot(QSize(200, 200), !page->hasTemplate());
        if (!pixmap.isNull()) {
            // Encoded and written by the site's writer (a synced write would
            // hold the window), whole or not at all: page pickers read this
            // file, and learn of it once it is there.
            const QPointer<WysiwygTamsorelView> view(this);
            project->writeFileInBackground(
                path,
                [image = pixmap.toImage()] {
                    // Works on a QImage made before the call, because a QPixmap may be used on the
                    // GUI thread only. A failed encoding gives an empty array.
                    QByteArray png;
                    QBuffer buffer(&png);
                    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? png : QByteArray();
                },
                [view, id, path](bool written, const QString &error) {
                    // A failed write is logged and the change announced even so.
                    if (!written)
                        qWarning("page view: snapshot not written: %s %s", qPrintable(path), qPrintable(error));
                    if (!view)
                        return;
                    emit view->sig_snapShotWebPageChanged(id);
                });
            // The announcement now belongs to the callback; going on would send it before the file
            // is written.
            return;
        }
    }
    // Reached when the existing file was kept or the scene gave no picture.
    emit sig_snapShotWebPageChanged(id);
}

// ---------------------------------------------------------------------------
// Page properties and language transfer
// ---------------------------------------------------------------------------

void WysiwygTamsorelView::editPageProperties()
{
    editPageProperties(QString());
}

void WysiwygTamsorelView::editPageProperties_langTab()
{
    editPageProperties(QStringLiteral("tab_multilangage"));
}

void WysiwygTamsorelView::editPageProperties(const QString &default_tab)
{
    WebProject *project = openSite();
    WebPageData *page = m_currentPage;
    if (!project || !page)
        return;
    // Making the page multilingual gives its main language the texts of
    // every component of the page, shown or still to be.
    if (WysiwygTmsrlScene *s = pageScene())
        s->finishAddingComponents();
    PageViewDialogs *dialogs = PageViewDialogs::installed();
    if (!dialogs) {
        qDebug("page view: no page properties dialog installed");
        return;
    }
    // The dialog fills this struct, and the page takes it over only after the user accepted.
    PageViewDialogs::PageSettings settings;
    settings.properties = page->pageProperties();
    settings.multilanguage = project->languages().isMultilanguage() && page->multilanguageSupport().isEnabled();
    settings.isProtected = page->isProtected();
    settings.languageData = page->languageDataList();
    if (!dialogs->editPageProperties(this, default_tab, page, m_currentLanguage, settings))
        return;

    // Read before setEnabled() below changes it: only a step from single-language to multilingual
    // calls startMainLanguage().
    const bool wasMultilanguage = project->languages().isMultilanguage() && page->multilanguageSupport().isEnabled();
    // Works on settings.languageData itself, so it has to come before that list is handed to the
    // page.
    if (settings.multilanguage && !wasMultilanguage)
        startMainLanguage(settings.languageData);
    page->multilanguageSupport().setEnabled(settings.multilanguage);
    page->setLanguageDataList(settings.languageData);
    // Needs the page's new multilingual state, from which updateLanguages() works out the codes.
    refreshLanguage();
    // The name and the password state are noted before the new properties and protection go in, as
    // both are compared with the new ones further down.
    const QString previousName = page->customPageName();
    const bool wasPasswordProtected = page->isPasswordProtected();
    page->setPageProperties(settings.properties);
    page->setProtected(settings.isProtected);
    if (page->isPasswordProtected() != wasPasswordProtected)
        page->collectSearchIndex();
    if (SearchIndex *index = project->searchIndex())
        index->touch();
    if (SitemapFile *sitemap = project->sitemap())
        sitemap->touch();
    // Saving skips an unmodified view, and a change of properties alone leaves the canvas
    // untouched.
    setModified(true);
    // Written as Save writes it: a long page does not hold the window, and
    // the rewrite a new page name asks for waits for its file.
    project->savePageInBackground(QString());
    project->save();
    if (page->customPageName() != previousName)
        project->rebuildPages(true);
    // Comes after the save was asked for, because the canvas is filled again from the page's data.
    reloadCurrentPage();
    emit pagePropertiesChanged();
}

void WysiwygTamsorelView::startMainLanguage(LanguageDependantDataList &pageTexts)
{
    WebProject *project = openSite();
    const QString main = project ? project->languages().mainLanguage() : QString();
    if (main.isEmpty())
        return;
    // Only where the main language has nothing yet: texts it already holds
    // (the page was multilingual before) stay as they are.
    ProjectVisitor visitor(ProjectVisitor::TransferLanguageData);
    // The empty code is the entry of a single-language page. With "en" as main language, texts
    // under the empty code go to "en", provided "en" has no entry yet; the page's own texts and
    // each component are judged separately.
    visitor.setupTransferLanguageData(QString(), main);
    if (pageTexts.find(QString()) && !pageTexts.find(main))
        pageTexts.visit(&visitor);
    // Changes the data on the canvas directly, without an undo step; the page's stored components
    // get the texts with the next save.
    for (WysiwygComponent *item : editableItems()) {
        TmsrlDataGeneric *data = genericData(item);
        if (data && data->languageDataList().languageData(QString()) && !data->languageDataList().languageData(main))
            data->visit(&visitor);
    }
}

void WysiwygTamsorelView::transfertLanguagesDatas()
{
    WebProject *project = openSite();
    WebPageData *page = m_currentPage;
    WysiwygTmsrlScene *s = pageScene();
    if (!project || !page || !s)
        return;
    s->finishAddingComponents();
    PageViewDialogs *dialogs = PageViewDialogs::installed();
    if (!dialogs) {
        qDebug("page view: no language transfer dialog installed");
        return;
    }
    QString source;
    const QString target = m_currentLanguage;
    if (!dialogs->chooseTransferSource(this, target, project->languages().languageCodes(), page, source))
        return;

    // The page's own texts: the target entry becomes a copy of the source's.
    LanguageDependantData *from = page->languageData(source, true);
    LanguageDependantData *to = page->languageData(target, true);
    // Choosing the target itself as source leaves nothing to copy.
    if (from && to && from != to) {
        to->fromXml(from->toXml(QStringLiteral("dump"), false), QStringLiteral("dump"));
        // The entry was filled from the source's dump, so its own language code is put back.
        to->setLanguage(target);
    }

    QList<WysiwygComponent *> items;
    QStringList dumps;
    ProjectVisitor visitor(ProjectVisitor::TransferLanguageData);
    visitor.setupTransferLanguageData(source, target);
    for (WysiwygComponent *item : editableItems()) {
        WysiwygModuleGeneric *module = item->module();
        auto *copy = module ? dynamic_cast<TmsrlDataGeneric *>(module->currentWorkingCopy()) : nullptr;
        if (!copy)
            continue;
        // The transfer is made on the working copy, so the component's data still holds the old
        // texts when the undoable step is pushed.
        copy->visit(&visitor);
        module->applyPropertyChange(nullptr, module->componentData(), copy);
        items.append(item);
        // Dumped after applyPropertyChange(), which may still adjust the copy. Items and dumps
        // grow together: the same index means the same component in both.
        dumps.append(copy->toXml(QStringLiteral("dump"), true));
    }
    if (items.isEmpty())
        return;
    s->pushPropertiesChanged(items, dumps);
    // The empty dump asks each module for a full refresh, as there is no single former state to
    // compare with.
    for (WysiwygComponent *item : std::as_const(items))
        if (WysiwygModuleGeneric *module = item->module())
            module->onDataChanged(QString());
}

void WysiwygTamsorelView::onSelectorLangChanged(const QString &)
{
    // The new code is not taken from the argument: updateLanguages() reads m_languageSource, which
    // has to hold it by now.
    applyLanguageVisibility();
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

void WysiwygTamsorelView::mousePressEvent(QMouseEvent *event)
{
    if (openSite())
        WysiwygView::mousePressEvent(event);
}

void WysiwygTamsorelView::mouseDoubleClickEvent(QMouseEvent *event)
{
    WysiwygTmsrlScene *s = pageScene();
    // A selection keeps the double click for its components. Otherwise a master page component
    // under the pointer is explained, and only what is left opens the page properties.
    if (s && s->selectedCount() > 0) {
        WysiwygView::mouseDoubleClickEvent(event);
        return;
    }
    if (tellMasterPageContent(event->position().toPoint()))
        return;
    if (s && s->pagePropertiesAction())
        s->pagePropertiesAction()->trigger();
}

bool WysiwygTamsorelView::tellMasterPageContent(const QPoint &position)
{
    WebPageData *master = m_currentPage ? m_currentPage->templatePage() : nullptr;
    if (!master)
        return false;
    // The topmost component under the pointer: one of the master page's is
    // shown but not editable here.
    const QList<QGraphicsItem *> under = items(position);
    for (QGraphicsItem *item : under) {
        // The item hit may be a child of the component, so the search climbs its parents. Items
        // that belong to no component are passed over, and the next one below is tried.
        for (QGraphicsItem *up = item; up; up = up->parentItem()) {
            auto *component = dynamic_cast<WysiwygComponent *>(up);
            if (!component)
                continue;
            // One of the page's own components lies on top, so there is nothing to explain even if
            // master page content is beneath it.
            if (component->isEditable())
                return false;
            QString name = master->virtualFile().virtualName();
            if (name.isEmpty())
                name = master->id();
            StylizedMessageBox::showMessage(
                this, QApplication::applicationName(),
                tr("This belongs to the master page \"%1\": it is the same on every page built on it.").arg(name),
                tr("To change it, open \"%1\" in the master page list, under the pages.").arg(name), QString(),
                QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            return true;
        }
    }
    return false;
}

void WysiwygTamsorelView::drawForeground(QPainter *painter, const QRectF &rect)
{
    WysiwygView::drawForeground(painter, rect);
    if (!m_currentPage || !m_underConstructionTag)
        return;
    const bool underConstruction = m_currentPage->isUnderConstruction();
    if (underConstruction) {
        const QPointF corner = mapToScene(QPoint(3, 3));
        const QPointF at = m_underConstructionTag->pos();
        // The tag stays three pixels from the view's corner however the page is scrolled. It is
        // moved only on a real difference: moving an item while painting asks for another
        // painting, and rounding alone could keep that going.
        if (!nearlyEqual(at.x(), corner.x()) || !nearlyEqual(at.y(), corner.y()))
            m_underConstructionTag->setPos(corner);
    }
    if (m_underConstructionTag->isVisible() != underConstruction)
        m_underConstructionTag->setVisible(underConstruction);
}

#include "moc_WysiwygTamsorelView.cpp"
