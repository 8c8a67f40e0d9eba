/*
 * Turns clipboard and dropped content into components of the open page, and keeps the editing
 * actions and the context menu in step with the selection and the clipboard. Paste and drop meet
 * in pasteMimeData, which chooses between images, copied components and plain text; images and
 * text then end in addPasted, which places, stacks and selects the new component. A right click
 * leaves its scene point in m_pastePosition for the paste that may follow. Work that needs the
 * site asks openSite() first and does nothing when that is null.
 */
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include "model/component/ComponentClipboard.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/PastedComponents.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <cmath>

namespace {

// Reads the ordinary clipboard, not the mouse selection some platforms keep beside it. The
// clipboard owns the result and may invalidate it when its content changes, so use it at once and
// don't store it; it can be null.
const QMimeData *clipboardData()
{
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

} // namespace

WysiwygTmsrlScene::WysiwygTmsrlScene(QObject *parent)
    : WysiwygScene(parent)
{
    // Created without text: retranslate() below fills it in, so the action has to exist before
    // that call.
    m_languageTransferAction =
        new QAction(QIcon(QStringLiteral(":/images/Resources/actions/transfert_languages_datas.png")), QString(), this);
    m_languageTransferAction->setObjectName(QStringLiteral("transfert_languages_datas"));
    retranslate();
    // Paste follows what the clipboard holds, not only the selection: a copy
    // (here or in another program) makes it available at once.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { setActionEnabled(QStringLiteral("paste"), canPaste()); });
}

WysiwygTmsrlScene::~WysiwygTmsrlScene() = default;

WysiwygTamsorelView *WysiwygTmsrlScene::pageView() const
{
    return qobject_cast<WysiwygTamsorelView *>(view());
}

// Serves both the constructor and a later change of language, which is why the action's text is
// set here and nowhere else in these methods.
void WysiwygTmsrlScene::retranslate()
{
    refreshUndoRedoTexts();
    if (m_languageTransferAction)
        m_languageTransferAction->setText(tr("menu_lbl_transfert_languages_datas"));
}

// Null when the scene has no view, when the view is of another kind, or when that view has no open
// site; callers test for it.
WebProject *WysiwygTmsrlScene::openSite() const
{
    const auto *view = qobject_cast<const WysiwygTamsorelView *>(wysiwygView());
    return view ? view->openSite() : nullptr;
}

// Leaves the three strings untouched when no site is open, so callers check openSite() first or
// start from empty strings. The pointers themselves must not be null.
void WysiwygTmsrlScene::projectContext(QString *key, QString *pathResources, QString *keyPage) const
{
    WebProject *project = openSite();
    if (!project)
        return;
    *key = project->context().folder() + project->fileName();
    *pathResources = project->context().resourcesFolder();
    *keyPage = project->currentPageId();
}

// ---------------------------------------------------------------------------
// Actions and data
// ---------------------------------------------------------------------------

bool WysiwygTmsrlScene::updateActions()
{
    // Whether there is a selection and what it can do: no order needed.
    const QList<WysiwygComponent *> selected = selectedComponentsInAnyOrder();
    const bool any = !selected.isEmpty();
    // Starts from "any" so that an empty selection disables rotation; after that, one component
    // without a module, or whose module can't rotate, is enough to disable it for the whole
    // selection.
    bool allRotate = any;
    for (const WysiwygComponent *item : selected)
        allRotate = allRotate && item->module() && item->module()->canRotate();
    rotationActionGroup()->setEnabled(allRotate);
    stackingActionGroup()->setEnabled(any);
    alignmentActionGroup()->setEnabled(any);
    for (const char *name : {"cut", "copy", "unselect", "duplicate", "delete"})
        setActionEnabled(QString::fromLatin1(name), any);
    // Paste doesn't depend on the selection, but stays off while components are still being added.
    setActionEnabled(QStringLiteral("paste"), !isAddingComponents() && canPaste());
    refreshUndoActionMenu();
    return true;
}

// Ties the data to the page shown at this moment. Data of another type, or a scene without a
// current page, is left as it is.
void WysiwygTmsrlScene::attachComponentData(WysiwygComponentData *data)
{
    auto *generic = dynamic_cast<TmsrlDataGeneric *>(data);
    WysiwygTamsorelView *view = pageView();
    if (generic && view && view->currentPage())
        generic->setPage(view->currentPage());
}

// A drop follows the same path as a paste, with the drop point in place of m_pastePosition.
void WysiwygTmsrlScene::dropMimeData(QGraphicsSceneDragDropEvent *event)
{
    pasteMimeData(event->mimeData(), event->scenePos().toPoint());
    event->acceptProposedAction();
}

bool WysiwygTmsrlScene::canPaste() const
{
    const QMimeData *data = clipboardData();
    if (!data)
        return false;
    // The same three kinds that pasteMimeData handles: a kind added there must be added here too,
    // or the paste action stays disabled for it.
    return AsyncImageInsertion::acceptsMimeData(data) || mimeDataHasComponents(data) || data->hasText();
}

void WysiwygTmsrlScene::action_copySelection()
{
    if (!openSite())
        return;
    QString key, resources, page;
    projectContext(&key, &resources, &page);
    WysiwygClipboard::copyComponentsToClipboard(selectedComponents(), key, resources, page);
}

// The position is the one contextMenuEvent stored; a paste started without the menu uses whatever
// point is there already.
void WysiwygTmsrlScene::action_pasteSelection()
{
    pasteMimeData(clipboardData(), m_pastePosition);
}

void WysiwygTmsrlScene::action_duplicate()
{
    const QString text = triggeringActionText();
    // One list serves both the clipboard copy's successor and the duplicates, and one offset is
    // taken for the whole group, so the duplicates are all given the same shift.
    const QList<WysiwygComponent *> selected = selectedComponents();
    action_copySelection();
    if (!openSite())
        return;
    QString key, resources, page;
    projectContext(&key, &resources, &page);
    // The copy on the clipboard is for a later paste; the duplicates are
    // made from the components themselves, a batch at a time.
    const QPoint offset = WysiwygClipboard::nextDuplicateOffset();
    // The function passed to addDuplicates can run after this method has returned, hence the
    // captures by value. The guarded pointer turns null if the site is destroyed between two
    // batches, instead of dangling.
    QPointer<WebProject> site = openSite();
    addDuplicates(text, selected, [key, resources, page, offset, site](const WysiwygComponent *item) {
        return WysiwygClipboard::duplicateOf(item, key, resources, page, site.data(), offset);
    });
}

// ---------------------------------------------------------------------------
// Pasting
// ---------------------------------------------------------------------------

void WysiwygTmsrlScene::pasteMimeData(const QMimeData *data, const QPoint &position)
{
    if (!openSite() || !data)
        return;
    // The first match wins: data offering both an image and text is pasted as an image. Copied
    // components are pasted without the requested position, which pasteComponents doesn't receive.
    if (AsyncImageInsertion::acceptsMimeData(data)) {
        pasteImages(tr("paste image"), data, position);
    } else if (mimeDataHasComponents(data)) {
        QString key, resources, page;
        projectContext(&key, &resources, &page);
        pasteComponents(tr("Paste elements"), data, key, resources, page);
    } else if (data->hasText()) {
        pasteText(tr("Paste text"), data, position);
    }
}

// Clamps to the top left first, then to the far edges. On a page 800 wide, a component 200 wide
// requested at x = 700 lands at 600, and one requested at -30 lands at 0. The far edge has the
// last word: a component wider than the page gets a negative x.
QPoint WysiwygTmsrlScene::placement(const QSize &size, const QPoint &requested, const QRectF &page)
{
    int x = std::max(requested.x(), 0);
    if (x > page.width() - size.width())
        x = int(std::trunc(page.width() - size.width()));
    int y = std::max(requested.y(), 0);
    if (y + size.height() > page.height())
        y = int(std::trunc(page.height() - size.height()));
    return QPoint(x, y);
}

// Limits the longer side to 200 and keeps the proportions: 800 x 400 becomes 200 x 100, while 150
// x 200 is unchanged. Small images are never enlarged.
QSize WysiwygTmsrlScene::shownImageSize(const QSize &pixelSize)
{
    if (pixelSize.width() > 200 || pixelSize.height() > 200)
        return pixelSize.scaled(200, 200, Qt::KeepAspectRatio);
    return pixelSize;
}

QString WysiwygTmsrlScene::pastedTextHtml(const QString &text)
{
    QString plain = text;
    // U+2028 is Unicode's line separator; turned into a newline, it splits lines like any other.
    plain.replace(QChar(0x2028), QLatin1Char('\n'));
    const QStringList lines = plain.split(QLatin1Char('\n'));
    QString html;
    // One block per line, empty lines included: "a", an empty line and "b" give three blocks.
    // Escaping each line makes pasted markup show as text rather than act as HTML.
    for (const QString &line : lines)
        html += QStringLiteral("<div style='font-family:Arial;font-size:13px;'>") + line.toHtmlEscaped()
                + QStringLiteral("</div>");
    return html;
}

// The caller sets geometry.size beforehand, since the placement is computed from it. The data
// stays owned here and is freed on return. Null data adds nothing.
void WysiwygTmsrlScene::addPasted(std::unique_ptr<TmsrlDataGeneric> data, const QString &text,
                                  const QPoint &position)
{
    if (!data)
        return;
    WysiwygGeometry &geometry = data->geometry();
    geometry.pos = placement(geometry.size, position, pageRect());
    // Above the highest stacking value in the scene, so the pasted component isn't hidden behind
    // others.
    geometry.z = maxZ() + 4;
    geometry.rot = 0;
    const QPoint at = geometry.pos;
    WysiwygComponent *item = addComponentFromData(data.get(), text, &at, false);
    if (item)
        item->setSelected(true);
}

void WysiwygTmsrlScene::pasteImages(const QString &text, const QMimeData *data, const QPoint &position)
{
    WebProject *project = openSite();
    if (!project || !data || !AsyncImageInsertion::acceptsMimeData(data))
        return;
    // Looked up among AsyncImageInsertion's translations, not this class's; the %1 is handed over
    // unfilled.
    const QString folder = QCoreApplication::translate("AsyncImageInsertion", "Image import (%1)")
                           + QLatin1Char('/');
    AsyncImageInsertion import(this, data, project->context().imagesFolder(), folder,
                               project->imagesVirtualDir(), view());
    if (!import.exec(view()))
        return;
    QList<InfoInsertion> inserted;
    const QVector<InfoInsertion> results = import.results();
    AsyncImageInsertion::tellFailures(view(), results);
    for (const InfoInsertion &record : results)
        if (!record.failed && !record.fileName.isEmpty())
            inserted.append(record);
    // Just one imported image goes on the canvas. With three files of which two failed, the
    // remaining one is placed; with two successes the import is done but no component is added.
    if (inserted.size() != 1)
        return;
    const InfoInsertion &image = inserted.first();
    const QSize shown = shownImageSize(image.size);
    std::unique_ptr<TmsrlDataGeneric> component = PastedComponents::makeImage(image, shown);
    if (!component)
        return;
    WysiwygGeometry &geometry = component->geometry();
    geometry.kp_ratio = true;
    // The proportions are kept from the full pixel size, not from the reduced one, whose rounding
    // would distort them slightly.
    geometry.size_kp_ratio = image.size;
    geometry.size = shown;
    addPasted(std::move(component), text, position);
}

void WysiwygTmsrlScene::pasteText(const QString &text, const QMimeData *data, const QPoint &position)
{
    if (!openSite() || !data || !data->hasText())
        return;
    const WysiwygTamsorelView *view = pageView();
    const QString language = view ? view->currentLanguage() : QString();
    std::unique_ptr<TmsrlDataGeneric> component = PastedComponents::makeText(language, pastedTextHtml(data->text()));
    if (!component)
        return;
    WysiwygGeometry &geometry = component->geometry();
    // A starting size, needed before addPasted can keep the component within the page.
    geometry.size = QSize(100, 100);
    geometry.kp_ratio = false;
    addPasted(std::move(component), text, position);
}

// ---------------------------------------------------------------------------
// Context menu
// ---------------------------------------------------------------------------

void WysiwygTmsrlScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (!openSite())
        return;
    // Stored before the menu opens, because exec() blocks until it closes and a paste chosen there
    // reads this point.
    m_pastePosition = event->scenePos().toPoint();
    QMenu menu(event->widget());
    fillContextMenu(&menu);
    menu.exec(event->screenPos());
}

void WysiwygTmsrlScene::fillContextMenu(QMenu *menu)
{
    WebProject *project = openSite();
    if (!project || !menu)
        return;
    // Brings the enabled states up to date before the actions are shown in the menu.
    updateActions();
    const QList<WysiwygComponent *> selected = selectedComponents();
    // The module's own entries come first, and just for a single component: with several selected,
    // no one module could speak for them all.
    if (selected.size() == 1 && selected.first()->module()) {
        selected.first()->module()->populateContextMenu(menu);
        menu->addSeparator();
    }
    if (selected.isEmpty()) {
        addActionTo(menu, QStringLiteral("paste"));
    } else {
        addActionTo(menu, QStringLiteral("delete"));
        menu->addSeparator();
        populateContextMenu(menu);
        menu->addSeparator();
        for (const char *name : {"cut", "copy", "paste", "duplicate"})
            addActionTo(menu, QString::fromLatin1(name));
        menu->addSeparator();
    }
    if (m_pagePropertiesAction)
        menu->addAction(m_pagePropertiesAction);
    menu->addSeparator();
    addActionTo(menu, QStringLiteral("select_all"));
    addActionTo(menu, QStringLiteral("unselect"));
    // Copying texts between languages makes sense only on a multilingual site, so the entry is
    // left out otherwise.
    if (project->languages().isMultilanguage() && m_languageTransferAction) {
        menu->addSeparator();
        menu->addAction(m_languageTransferAction);
    }
}

#include "moc_WysiwygTmsrlScene.cpp"
