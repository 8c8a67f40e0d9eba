#include "wysiwyg/canvas/WysiwygView.h"

#include "core/installation/InstallationData.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygUndoHistoryDialog.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QUndoView>


WysiwygView::WysiwygView(QWidget *parent)
    : QGraphicsView(parent)
{
    setCacheMode(QGraphicsView::CacheBackground);
    // A scroll moves what is already drawn. At a fractional scale (150 %)
    // the logical distance is not a whole number of device pixels, and at
    // any scale a component's move still waiting to be drawn when the canvas
    // scrolls under the mouse (a drag near its edge, on a busy machine) is
    // drawn where it no longer is: strips of a dragged component's old place
    // stayed on screen. The canvas is drawn again whole after every scroll,
    // which costs what the screen shows, not what the page holds.
    const auto redrawAfterScroll = [this] {
        resetCachedContent();
        viewport()->update();
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, redrawAfterScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, redrawAfterScroll);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::RubberBandDrag);
    applyZoom();
}

WysiwygView::~WysiwygView() = default;

void WysiwygView::installScene(WysiwygScene *scene)
{
    if (!scene)
        scene = new WysiwygScene(parent());
    scene->setSkinPath(InstallationData::path(ApplicationSettings::skinImagesFolder()));
    scene->setView(this);
    setScene(scene);
    connect(scene, &WysiwygScene::selectionChanged, this, [this] { selectionChange(); });
    connect(scene, &WysiwygScene::inspector_required, this, &WysiwygView::showInspector);
}

WysiwygScene *WysiwygView::wysiwygScene() const
{
    return qobject_cast<WysiwygScene *>(scene());
}

void WysiwygView::initializeWysiwygView()
{
    createInspector();
    createInspectorSheets();
}

WysiwygInspector *WysiwygView::inspector() const
{
    return m_inspector;
}

bool WysiwygView::hasInspector() const
{
    return !m_inspector.isNull();
}

bool WysiwygView::isInspectorClosedByUser() const
{
    return m_inspector && m_inspector->isClosedByUser();
}

bool WysiwygView::isInspectorVisible() const
{
    return m_inspector && m_inspector->isVisible();
}

bool WysiwygView::inspectorHandleShortcut(const QKeySequence &keys)
{
    WysiwygInspectorSheet *sheet = m_inspector ? m_inspector->currentSheet() : nullptr;
    return sheet && sheet->handleShortcut(keys);
}

void WysiwygView::createInspector()
{
    delete m_inspector;
    WysiwygScene *s = wysiwygScene();
    m_inspector = new WysiwygInspector(m_inspectorParent ? m_inspectorParent.data() : this, s);
    if (!s)
        return;
    connect(s, &WysiwygScene::selectionChanged, m_inspector,
            qOverload<const QList<WysiwygComponent *> &, bool>(&WysiwygInspector::slot_selectionChanged));
    connect(s, &WysiwygScene::geometryOfSingleSelectionChanged, m_inspector, &WysiwygInspector::geometryChanged);
}

void WysiwygView::createInspectorSheets()
{
    WysiwygInspectorSheetFactory::createSheets(m_inspector);
}

void WysiwygView::fadeInInspector()
{
    if (m_inspector)
        m_inspector->fadeIn();
}

void WysiwygView::fadeOutInspector()
{
    if (m_inspector)
        m_inspector->fadeOut(false);
}

void WysiwygView::showInspectorOnRequest()
{
    if (m_inspector)
        m_inspector->setUserShown(true);
}

void WysiwygView::reinitialize()
{
    hideInspector();
    initializeWysiwygView();
    if (WysiwygScene *s = wysiwygScene())
        s->refreshUndoRedoTexts();
}

void WysiwygView::showInspector()
{
    // The request lifts the user's close; the window itself follows the
    // selection, so an empty one leaves it hidden.
    if (hasInspector())
        showInspectorOnRequest();
    selectionChange();
}

void WysiwygView::hideInspector()
{
    if (!hasInspector())
        return;
    if (WysiwygScene *s = wysiwygScene())
        s->leaveEditModeAll();
    fadeOutInspector();
}

void WysiwygView::selectionChange()
{
    WysiwygScene *s = wysiwygScene();
    if (!hasInspector() || !s)
        return;
    if (s->selectedComponentsInAnyOrder().isEmpty())
        fadeOutInspector();
    else if (!s->isSelectionBlocked())
        fadeInInspector();
}

void WysiwygView::action_unselectAllComponents()
{
    if (WysiwygScene *s = wysiwygScene())
        s->clearSelection();
}

void WysiwygView::setModified(bool on)
{
    // Kept here, not as the widget's window-modified flag: the view is no
    // window and has no title to mark, and Qt warns on each edit when asked to.
    m_modified = on;
    emit modified(on);
}

void WysiwygView::applyZoom()
{
    setTransform(QTransform::fromScale(m_zoomFactor, m_zoomFactor), false);
}

void WysiwygView::zoomIn()
{
    m_zoomFactor = std::min(m_zoomFactor + 0.2, 4.0);
    applyZoom();
}

void WysiwygView::zoomOut()
{
    m_zoomFactor = std::max(m_zoomFactor - 0.2, 0.2);
    applyZoom();
}

void WysiwygView::resetZoom()
{
    m_zoomFactor = 1.0;
    applyZoom();
}

void WysiwygView::showUndoHistory()
{
    if (m_undoHistory) {
        m_undoHistory->show();
        m_undoHistory->raise();
        return;
    }
    WysiwygScene *s = wysiwygScene();
    if (!s)
        return;
    m_undoHistory = new WysiwygUndoHistoryDialog(this, s);
    m_undoHistory->undoView()->setEmptyLabel(m_undoEmptyLabel);
    m_undoHistory->show();
}

void WysiwygView::refreshAllItems()
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->type() != WysiwygComponent::Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (WysiwygModuleGeneric *module = component->module()) {
            module->prepareRefresh();
            module->releaseCaches();
            module->onDataChanged(QString());
        }
        component->refreshGeometry();
    }
}

bool WysiwygView::handleKey(QKeyEvent *event)
{
    WysiwygScene *s = wysiwygScene();
    if (!s)
        return false;
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        s->action_global_Delete();
        return true;
    }
    QPointF offset;
    switch (event->key()) {
    case Qt::Key_Up: offset = QPointF(0, -1); break;
    case Qt::Key_Down: offset = QPointF(0, 1); break;
    case Qt::Key_Left: offset = QPointF(-1, 0); break;
    case Qt::Key_Right: offset = QPointF(1, 0); break;
    default: return false;
    }
    if (s->selectedComponents().isEmpty())
        return false;
    s->moveSelectionBy(offset);
    return true;
}

void WysiwygView::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void WysiwygView::keyReleaseEvent(QKeyEvent *event)
{
    QGraphicsView::keyReleaseEvent(event);
}

#include "moc_WysiwygView.cpp"
