// Seeded random sequences of what a user does on the canvas, on a page of
// every kind of component, each step checked against a model of what the page
// must hold: the components' kinds and ids, their geometry and stacking, and
// their stored form byte for byte. The model knows what each operation may
// change; every undo and redo must give back exactly the page as it stood at
// that point of the history; a save must write exactly what the canvas holds;
// a reload or a page switch must bring it back unchanged.
//
// A failing sequence is shrunk (steps taken out while it still fails) and
// printed step by step. By default a short run; PAVOLINE_CANVAS_RANDOM_STEPS
// (steps per seed) and PAVOLINE_CANVAS_RANDOM_SEEDS (how many seeds) make
// long runs, PAVOLINE_CANVAS_RANDOM_SEED runs one seed again. The number of
// operations run is printed at the end.

#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"
#include "StoredForm.h"

#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <map>

namespace {

enum OpType {
    Insert, Click, ShiftClick, SelectAll, Drag, DragOffPage, Arrow, Resize, Align, Stacking, Copy, Cut,
    Paste, PasteOnOtherPage, Duplicate, Delete, SheetEdit, UndoRun, RedoRun, Save, Reload, SwitchPage,
    OpCount
};

const char *const opNames[OpCount] = {
    "insert", "click", "shift-click", "select all", "drag", "drag off the page", "arrow", "resize", "align",
    "stacking", "copy", "cut", "paste", "paste on another page", "duplicate", "delete", "sheet edit", "undo run",
    "redo run", "save", "reload", "switch page",
};

// The handles of a selected component are numbered clockwise from its
// top-left corner, edges' middles between.
constexpr int bottomRightHandle = 4;

// One step as drawn: its kind and three numbers that pick what it works on
// from whatever the page holds when it runs, so that a sequence still means
// something with steps taken out.
struct Op
{
    int type;
    quint32 a, b, c;
};

QString describe(const Op &op)
{
    return QStringLiteral("%1 (%2, %3, %4)").arg(QLatin1String(opNames[op.type])).arg(op.a).arg(op.b).arg(op.c);
}

struct Entry
{
    QString kind;
    WysiwygGeometry geometry;
    QString stored;
    QString id; // the component's own id, which a page read again keeps
};

// The page as the canvas holds it, by component key.
using Shot = std::map<QString, Entry>;

// The same by the components' own ids: a page read again gives its
// components keys in the order it lists them, which need not be the keys
// they had.
Shot byOwnId(const Shot &shot)
{
    Shot result;
    for (const auto &[key, entry] : shot)
        result[entry.id.isEmpty() ? key : entry.id] = entry;
    return result;
}

QString withoutGeometry(const QString &stored)
{
    static const QRegularExpression geometry(QStringLiteral("<geometry\\b[^>]*/>|<geometry\\b.*?</geometry>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString(stored).remove(geometry);
}

// The stored form less its stacking value: opening a page numbers the
// stacking afresh (0, 4, 8 ... in the stored order) without it being a change
// to save, so the file and the canvas agree on the order, not the numbers.
QString withoutStackingValue(const QString &stored)
{
    static const QRegularExpression z(QStringLiteral("<z val=\"-?\\d+\"/>"));
    return QString(stored).remove(z);
}

// The page as it reads again: opening numbers the stacking afresh in the
// same order, so a page read again is compared by that order.
Shot restacked(Shot shot)
{
    QList<std::pair<int, QString>> order;
    for (const auto &[key, entry] : shot)
        order.append({ entry.geometry.z, key });
    std::sort(order.begin(), order.end());
    static const QRegularExpression z(QStringLiteral("<z val=\"-?\\d+\"/>"));
    for (qsizetype i = 0; i < order.size(); ++i) {
        Entry &entry = shot[order.at(i).second];
        entry.geometry.z = int(i) * 4;
        entry.stored.replace(z, QStringLiteral("<z val=\"%1\"/>").arg(entry.geometry.z));
    }
    return shot;
}

bool isRecordLine(const QString &line, const char *record)
{
    return line.trimmed().startsWith(QStringLiteral("<synchro_%1 ").arg(QLatin1String(record)));
}

// Whether 'after' is 'before' with publication names given to pictures and
// files that had none (a save names them as it registers the page with the
// site), each with the stamp of the copy it now shares; a generated file
// not yet named gets its name and folder with them. A shop's definition
// script follows the shop's page and id to its folder at every save, whether
// or not it had a name.
bool namedOnSave(const QString &before, const QString &after)
{
    const QStringList was = before.split(QLatin1Char('\n'));
    const QStringList now = after.split(QLatin1Char('\n'));
    static const QRegularExpression unnamed(QStringLiteral("^\\s*(<(?:ref|folder) val=)\"\"/>$"));
    static const QRegularExpression folder(QStringLiteral("^\\s*<folder val=\"[^\"]*\"/>$"));
    static const QRegularExpression shopFolder(QStringLiteral("^\\s*<folder val=\"tmsrl_market_[^\"/]+/\"/>$"));
    bool namedAny = false;
    qsizetype i = 0, j = 0;
    while (j < now.size()) {
        if (i < was.size() && was.at(i) == now.at(j)) {
            ++i;
            ++j;
            continue;
        }
        const bool named = j + 1 < now.size() && isRecordLine(now.at(j + 1), "publication")
                           && !(i + 1 < was.size() && isRecordLine(was.at(i + 1), "publication"));
        if (isRecordLine(now.at(j), "modification") && i < was.size() && isRecordLine(was.at(i), "modification") && named) {
            ++i; // a stamp taken from the shared copy
            ++j;
        } else if (isRecordLine(now.at(j), "publication") || (isRecordLine(now.at(j), "modification") && named)) {
            namedAny = namedAny || isRecordLine(now.at(j), "publication");
            ++j; // a record the save added
        } else if (namedAny && i < was.size() && unnamed.match(was.at(i)).hasMatch()
                   && now.at(j).trimmed().startsWith(unnamed.match(was.at(i)).captured(1))) {
            ++i; // a generated file and its folder named with its publication
            ++j;
        } else if (i < was.size() && folder.match(was.at(i)).hasMatch() && shopFolder.match(now.at(j)).hasMatch()) {
            ++i; // a shop's definition moved to the shop's own folder
            ++j;
        } else {
            return false;
        }
    }
    return i == was.size();
}

QString geometryText(const WysiwygGeometry &g)
{
    return QStringLiteral("(%1, %2, %3 x %4, z %5, rot %6)")
        .arg(g.pos.x()).arg(g.pos.y()).arg(g.size.width()).arg(g.size.height()).arg(g.z).arg(g.rot);
}

class Session
{
public:
    explicit Session(int components)
    {
        m_ready = m_site.openPageWith(components);
        // The page is written here outside the editor: the first opening
        // renders the kinds' files (an image's pictures) and records them on
        // the canvas. Saved once, it starts as the editor itself saves a page.
        if (m_ready) {
            m_site.view()->setModified();
            m_ready = m_site.project().savePage(QString());
        }
        m_site.window()->activateWindow();
        m_site.view()->setFocus(Qt::OtherFocusReason);
        // A change merged into the step on top leaves the stack's index and
        // count as they were; the stack still says so.
        QObject::connect(stack(), &QUndoStack::indexChanged, &m_stackWatch, [this] { ++m_stackChanges; });
        restartHistory();
    }

    bool ready() const { return m_ready; }

    // Runs one step; an empty text when the page is what the model says.
    QString run(const Op &op);

private:
    WysiwygTmsrlScene *scene() const { return m_site.scene(); }
    QUndoStack *stack() const { return scene()->undoStack(); }
    // Many pasted components are added a batch per turn of the event loop;
    // the next step starts once the last is there.
    void finishAdding() const
    {
        while (scene()->isAddingComponents())
            QCoreApplication::processEvents();
    }

    Shot shot() const
    {
        Shot s;
        for (WysiwygComponent *item : scene()->componentItems()) {
            if (!item->isEditable())
                continue;
            WysiwygComponentData *data = item->componentData();
            const auto *generic = dynamic_cast<const TmsrlDataGeneric *>(data);
            s[item->uid()] = Entry{data->className(), data->geometry(), data->toXml(QStringLiteral("dump"), true),
                                   generic ? generic->unid() : QString()};
        }
        return s;
    }

    void restartHistory()
    {
        m_savedInHistory = false;
        m_history.clear();
        m_history[stack()->index()] = shot();
    }

    // After a step: the history gets the page as the step left it when the
    // step made an undo step.
    void record(int indexBefore, int countBefore, int changesBefore)
    {
        const int index = stack()->index();
        if (index == indexBefore && stack()->count() == countBefore && m_stackChanges == changesBefore)
            return;
        for (auto it = m_history.begin(); it != m_history.end();) {
            if (it->first >= index)
                it = m_history.erase(it);
            else
                ++it;
        }
        m_history[index] = shot();
    }

    QList<WysiwygComponent *> items() const { return m_site.items(true); }

    WysiwygComponent *pick(quint32 n) const
    {
        const QList<WysiwygComponent *> all = items();
        return all.isEmpty() ? nullptr : all.at(int(n % quint32(all.size())));
    }

    // A point of the component that no hover button or handle covers and where the
    // component is the topmost one; none when there is no such point. The
    // mouse goes down on a whole pixel of the view, and the view gives the
    // press to what covers any part of that pixel: a handle a fraction of a
    // pixel away takes it. So the point is a pixel's corner, checked as the
    // view sees it.
    bool pointOn(const WysiwygComponent *item, quint32 seed, QPointF *point) const
    {
        const QRectF box = item->sceneBoundingRect();
        for (int attempt = 0; attempt < 12; ++attempt) {
            const quint32 h = seed * 2654435761u + quint32(attempt) * 40503u;
            const QPointF drawn(box.left() + 2 + (h % 97) / 97.0 * std::max(0.0, box.width() - 4),
                                box.top() + 2 + ((h / 97) % 89) / 89.0 * std::max(0.0, box.height() - 4));
            const QPoint pixel = viewportPoint(drawn);
            if (!m_site.view()->viewport()->rect().contains(pixel))
                continue;
            bool blocked = false;
            QGraphicsItem *top = nullptr;
            for (QGraphicsItem *under : m_site.view()->items(pixel)) {
                // A hover button or a handle takes the press for itself.
                if ((under->type() == WysiwygCanvasButton::Type || under->type() == WysiwygSelectionFrame::Type)
                    && under->isVisible()) {
                    blocked = true;
                    break;
                }
                if (under->type() == WysiwygComponent::Type && !top)
                    top = under;
            }
            if (!blocked && top == item) {
                *point = m_site.view()->mapToScene(pixel);
                return true;
            }
        }
        return false;
    }

    // The pixel of the view under a point of the page, and the part of the
    // page that pixel covers.
    QPoint viewportPoint(const QPointF &scenePoint) const { return m_site.view()->mapFromScene(scenePoint); }
    QRectF pixelOnPage(const QPointF &scenePoint) const
    {
        return m_site.view()->mapToScene(QRect(viewportPoint(scenePoint), QSize(1, 1))).boundingRect();
    }

    void mouse(QEvent::Type type, const QPointF &p, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
    {
        QWidget *viewport = m_site.view()->viewport();
        const QPoint local = viewportPoint(p);
        const QPoint global = viewport->mapToGlobal(local);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    void click(const QPointF &p, Qt::KeyboardModifiers modifiers)
    {
        mouse(QEvent::MouseButtonPress, p, modifiers, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, modifiers, Qt::NoButton);
    }

    void drag(const QPointF &from, const QPointF &to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::NoModifier, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoModifier, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoModifier, Qt::NoButton);
    }

    QStringList selectedKeys() const
    {
        QStringList keys;
        for (const WysiwygComponent *item : scene()->selectedComponents())
            keys.append(item->uid());
        return keys;
    }

    bool switchTo(const char *page)
    {
        if (!m_site.project().savePage(QString()))
            return false;
        return m_site.project().openPage(QString::fromLatin1(page), false);
    }

    // 'selection': the selection's box on the canvas before the move.
    QString checkMove(const Shot &before, const Shot &after, const QStringList &moved, const QRectF &selection) const;
    // 'saved': a save came between, which may name pictures and files.
    QString checkOnly(const Shot &before, const Shot &after, const QStringList &changed, bool saved = false) const;
    QString checkSaved();

    EveryKindCanvas m_site;
    bool m_ready = false;
    // The page at each point of the undo history, by the stack's index.
    std::map<int, Shot> m_history;
    QStringList m_copiedKinds;
    int m_pastedElsewhere = 0;
    int m_stackChanges = 0;
    bool m_savedInHistory = false;
    // Goes before the page (declared after it), and the connection with it.
    QObject m_stackWatch;
};

// Every component but 'changed' is exactly as before, and none came or went.
QString Session::checkOnly(const Shot &before, const Shot &after, const QStringList &changed, bool saved) const
{
    if (before.size() != after.size())
        return QStringLiteral("%1 components instead of %2").arg(after.size()).arg(before.size());
    for (const auto &[key, entry] : before) {
        const auto found = after.find(key);
        if (found == after.end())
            return QStringLiteral("component %1 (%2) lost").arg(key, entry.kind);
        if (found->second.kind != entry.kind)
            return QStringLiteral("component %1 changed kind").arg(key);
        if (!changed.contains(key) && found->second.stored != entry.stored
            && !(saved && namedOnSave(entry.stored, found->second.stored)))
            return QStringLiteral("component %1 (%2) changed: %3").arg(key, entry.kind,
                                                                      firstDifference(found->second.stored, entry.stored));
    }
    return QString();
}

// The moved components all moved by the same offset and stay on the page
// when they were on it; nothing else about any component changed. A
// selection wider (taller) than the page cannot fit in it on that axis: a
// move puts its right (bottom) edge on the page's right (bottom) bound, and
// its components may leave the page by the left (top) edge.
QString Session::checkMove(const Shot &before, const Shot &after, const QStringList &moved,
                           const QRectF &selection) const
{
    QString error = checkOnly(before, after, moved);
    if (!error.isEmpty())
        return error;
    const QRectF page = scene()->pageRect();
    const bool wide = selection.width() > page.width();
    const bool tall = selection.height() > page.height();
    QPoint offset;
    bool first = true;
    for (const QString &key : moved) {
        const Entry &was = before.at(key);
        const Entry &now = after.at(key);
        if (withoutGeometry(now.stored) != withoutGeometry(was.stored))
            return QStringLiteral("moving %1 (%2) changed more than its place: %3")
                .arg(key, was.kind, firstDifference(withoutGeometry(now.stored), withoutGeometry(was.stored)));
        if (now.geometry.size != was.geometry.size || now.geometry.z != was.geometry.z
            || now.geometry.rot != was.geometry.rot)
            return QStringLiteral("moving %1 changed its geometry %2 to %3")
                .arg(key, geometryText(was.geometry), geometryText(now.geometry));
        const QPoint d = now.geometry.pos - was.geometry.pos;
        if (first)
            offset = d;
        else if (d != offset)
            return QStringLiteral("the selection came apart: %1 moved by (%2, %3), another by (%4, %5)")
                .arg(key).arg(d.x()).arg(d.y()).arg(offset.x()).arg(offset.y());
        first = false;
        const QRectF wasBox(was.geometry.pos, was.geometry.size);
        const QRectF nowBox(now.geometry.pos, now.geometry.size);
        const bool leftAcross = !wide && (nowBox.left() < page.left() || nowBox.right() > page.right());
        const bool leftAlong = !tall && (nowBox.top() < page.top() || nowBox.bottom() > page.bottom());
        if (page.contains(wasBox) && (leftAcross || leftAlong))
            return QStringLiteral("%1 left the page: %2").arg(key, geometryText(now.geometry));
    }
    // Against the far bound, to the rounding of a position to whole pixels.
    if (wide && offset.x() != 0 && std::abs(selection.right() + offset.x() - page.right()) > 1)
        return QStringLiteral("a selection wider than the page moved to %1, not against the right bound %2")
            .arg(selection.right() + offset.x()).arg(page.right());
    if (tall && offset.y() != 0 && std::abs(selection.bottom() + offset.y() - page.bottom()) > 1)
        return QStringLiteral("a selection taller than the page moved to %1, not against the bottom bound %2")
            .arg(selection.bottom() + offset.y()).arg(page.bottom());
    return QString();
}

// The page file holds exactly what the canvas holds.
QString Session::checkSaved()
{
    WebPageData page(&m_site.project(), QString::fromLatin1(EveryKindCanvas::firstPage));
    QString error;
    if (!page.load(QString(), &error))
        return QStringLiteral("the saved page does not read: ") + error;
    std::map<QString, Entry> canvas; // by the components' own ids
    for (const auto &[key, entry] : shot()) {
        auto *generic = dynamic_cast<TmsrlDataGeneric *>(scene()->componentItem(key)->componentData());
        canvas[generic ? generic->unid() : key] = entry;
    }
    if (page.components().size() != qsizetype(canvas.size()))
        return QStringLiteral("the file holds %1 components, the canvas %2").arg(page.components().size()).arg(canvas.size());
    // Bottom to top as the file stacks them (equal values in the file's order)
    // and as the canvas does.
    QList<TmsrlDataGeneric *> fileOrder = page.components();
    std::stable_sort(fileOrder.begin(), fileOrder.end(),
                     [](TmsrlDataGeneric *a, TmsrlDataGeneric *b) { return a->geometry().z < b->geometry().z; });
    QList<std::pair<int, QString>> canvasOrder;
    for (const auto &[id, entry] : canvas)
        canvasOrder.append({ entry.geometry.z, id });
    std::sort(canvasOrder.begin(), canvasOrder.end());
    for (qsizetype i = 0; i < fileOrder.size(); ++i) {
        TmsrlDataGeneric *data = fileOrder.at(i);
        const auto found = canvas.find(data->unid());
        if (found == canvas.end())
            return QStringLiteral("the file holds %1, which the canvas does not").arg(data->unid());
        if (canvasOrder.at(i).second != data->unid())
            return QStringLiteral("the file stacks %1 at %2, the canvas %3").arg(data->unid()).arg(i).arg(canvasOrder.at(i).second);
        const QString stored = withoutStackingValue(data->toXml(QStringLiteral("dump"), true));
        const QString onCanvas = withoutStackingValue(found->second.stored);
        if (stored != onCanvas)
            return QStringLiteral("the file's %1 (%2) is not the canvas's: %3")
                .arg(data->unid(), found->second.kind, firstDifference(stored, onCanvas));
    }
    return QString();
}

QString Session::run(const Op &op)
{
    const Shot before = shot();
    const int indexBefore = stack()->index();
    const int countBefore = stack()->count();
    const int changesBefore = m_stackChanges;
    const QStringList selected = selectedKeys();
    const QRectF selectionBox = scene()->selectionBoundingRect();
    QString error;

    switch (op.type) {
    case Insert: {
        const QStringList kinds = EveryKindComponents::kinds();
        const QString kind = kinds.at(int(op.a % quint32(kinds.size())));
        m_site.view()->addNewComponent(kind, QString());
        EveryKindCanvas::settle(&m_site.project());
        const Shot after = shot();
        if (after.size() != before.size() + 1)
            return QStringLiteral("inserting made %1 components of %2").arg(after.size()).arg(before.size());
        QStringList added;
        for (const auto &[key, entry] : after) {
            if (!before.count(key)) {
                added.append(key);
                if (entry.kind != kind)
                    return QStringLiteral("inserted a %1 for a %2").arg(entry.kind, kind);
            }
        }
        Shot without = after;
        for (const QString &key : added)
            without.erase(key);
        error = checkOnly(before, without, {});
        break;
    }
    case Click:
    case ShiftClick: {
        WysiwygComponent *item = op.type == ShiftClick && !selected.isEmpty() ? scene()->componentItem(selected.first())
                                                                              : pick(op.a);
        QPointF p;
        if (!item || !pointOn(item, op.b, &p))
            return QString();
        click(p, op.type == ShiftClick ? Qt::ShiftModifier : Qt::NoModifier);
        EveryKindCanvas::settle(&m_site.project());
        QStringList now = selectedKeys();
        // Shift-click on a selected component over another hands its
        // selection to the one below; the rest of the selection stays. The
        // one below may have been selected already (after select all).
        QStringList kept = selected;
        kept.removeOne(item->uid());
        const bool handedOn = op.type == ShiftClick && !kept.isEmpty() && now.size() != 1;
        if (handedOn) {
            for (const QString &key : std::as_const(kept)) {
                if (!now.removeOne(key))
                    return QStringLiteral("a Shift-click unselected %1").arg(key);
            }
            if (now.contains(item->uid()))
                return QStringLiteral("a Shift-click handing the selection on kept %1 selected").arg(item->uid());
        }
        if (now.size() != 1 && !(handedOn && now.isEmpty()))
            return QStringLiteral("a click left %1 components selected").arg(now.size() + (handedOn ? kept.size() : 0));
        const WysiwygComponent *chosen = now.isEmpty() ? nullptr : scene()->componentItem(now.first());
        if (!now.isEmpty() && (!chosen || !chosen->sceneBoundingRect().intersects(pixelOnPage(p))))
            return QStringLiteral("a click selected a component away from the mouse");
        if (stack()->index() != indexBefore)
            return QStringLiteral("a click made an undo step: %1").arg(stack()->undoText());
        error = checkOnly(before, shot(), {});
        break;
    }
    case SelectAll:
        scene()->editAction(QStringLiteral("select_all"))->trigger();
        if (selectedKeys().size() != qsizetype(before.size()))
            return QStringLiteral("select all selected %1 of %2").arg(selectedKeys().size()).arg(before.size());
        error = checkOnly(before, shot(), {});
        break;
    case Drag:
    case DragOffPage: {
        if (selected.isEmpty())
            return QString();
        WysiwygComponent *grip = scene()->componentItem(selected.at(int(op.a % quint32(selected.size()))));
        QPointF p;
        if (!grip || !pointOn(grip, op.b, &p))
            return QString();
        const QPointF d = op.type == Drag ? QPointF(int(op.c % 121) - 60, int((op.c / 121) % 121) - 60)
                                          : QPointF((op.c % 2 ? 1 : -1) * 3000.0, (op.c % 3) * 700.0 - 700.0);
        drag(p, p + d);
        EveryKindCanvas::settle(&m_site.project());
        error = checkMove(before, shot(), selected, selectionBox);
        break;
    }
    case Arrow: {
        if (selected.isEmpty())
            return QString();
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const int repeats = 1 + int(op.b % 3);
        for (int i = 0; i < repeats; ++i)
            QTest::keyClick(m_site.view(), Qt::Key(keys[op.a % 4]));
        EveryKindCanvas::settle(&m_site.project());
        error = checkMove(before, shot(), selected, selectionBox);
        break;
    }
    case Resize: {
        if (selected.size() != 1)
            return QString();
        WysiwygComponent *item = scene()->componentItem(selected.first());
        const QSize size(30 + int(op.a % 250), 30 + int(op.b % 200));
        // As the bottom-right handle makes it: a change per mouse move, then
        // on release the proportions kept (a component that keeps them fits
        // its content again, its top-left corner staying) and the content
        // made for the final size.
        item->setResizing(true);
        WysiwygGeometry next = item->componentData()->geometry();
        next.size = (next.size + size) / 2;
        scene()->pushResize(item, next, false);
        next.size = size;
        scene()->pushResize(item, next, false);
        item->applyKeepRatio(bottomRightHandle);
        item->setResizing(false);
        item->module()->updateBackground();
        item->refreshGeometry();
        EveryKindCanvas::settle(&m_site.project());
        const Shot after = shot();
        error = checkOnly(before, after, selected);
        if (error.isEmpty() && after.at(selected.first()).geometry.size != size && !item->keepRatio())
            error = QStringLiteral("resized to %1 x %2, holds %3").arg(size.width()).arg(size.height())
                        .arg(geometryText(after.at(selected.first()).geometry));
        break;
    }
    case Align: {
        if (selected.size() < 2)
            return QString();
        const bool left = op.a % 2;
        if (left)
            scene()->action_alignLeft();
        else
            scene()->action_alignTop();
        EveryKindCanvas::settle(&m_site.project());
        const Shot after = shot();
        error = checkOnly(before, after, selected);
        int edge = INT_MAX;
        for (const QString &key : selected)
            edge = std::min(edge, left ? before.at(key).geometry.pos.x() : before.at(key).geometry.pos.y());
        for (const QString &key : selected) {
            if (error.isEmpty() && (left ? after.at(key).geometry.pos.x() : after.at(key).geometry.pos.y()) != edge
                && !after.at(key).geometry.rot)
                error = QStringLiteral("aligning left %1 at %2").arg(key, geometryText(after.at(key).geometry));
        }
        break;
    }
    case Stacking: {
        if (selected.isEmpty())
            return QString();
        scene()->action_toFrontZindex();
        const Shot after = shot();
        QStringList all;
        for (const auto &[key, entry] : before)
            all.append(key);
        error = checkOnly(before, after, all);
        int top = INT_MIN;
        for (const auto &[key, entry] : after) {
            if (withoutGeometry(entry.stored) != withoutGeometry(before.at(key).stored))
                return QStringLiteral("stacking changed more than %1's geometry").arg(key);
            if (!selected.contains(key))
                top = std::max(top, entry.geometry.z);
        }
        for (const QString &key : selected) {
            if (error.isEmpty() && after.at(key).geometry.z <= top)
                error = QStringLiteral("%1 brought to the front stands at %2 under %3").arg(key).arg(after.at(key).geometry.z).arg(top);
        }
        break;
    }
    case Copy:
        if (selected.isEmpty())
            return QString();
        scene()->editAction(QStringLiteral("copy"))->trigger();
        m_copiedKinds.clear();
        for (const QString &key : selected)
            m_copiedKinds.append(before.at(key).kind);
        error = checkOnly(before, shot(), {});
        break;
    case Cut: {
        if (selected.isEmpty())
            return QString();
        scene()->editAction(QStringLiteral("cut"))->trigger();
        m_copiedKinds.clear();
        Shot expected = before;
        for (const QString &key : selected) {
            m_copiedKinds.append(before.at(key).kind);
            expected.erase(key);
        }
        error = checkOnly(expected, shot(), {});
        break;
    }
    case Paste:
    case Duplicate: {
        QStringList kinds = m_copiedKinds;
        if (op.type == Duplicate) {
            kinds.clear();
            for (const QString &key : selected)
                kinds.append(before.at(key).kind);
        }
        if (kinds.isEmpty())
            return QString();
        // Duplicating copies the selection and pastes it: what a later paste
        // gives is the duplicated selection.
        if (op.type == Duplicate)
            m_copiedKinds = kinds;
        // A selected picture would take a pasted picture as its own.
        if (op.type == Paste)
            scene()->editAction(QStringLiteral("unselect"))->trigger();
        scene()->editAction(op.type == Paste ? QStringLiteral("paste") : QStringLiteral("duplicate"))->trigger();
        finishAdding();
        EveryKindCanvas::settle(&m_site.project());
        const Shot after = shot();
        QStringList newKinds;
        Shot old;
        for (const auto &[key, entry] : after) {
            if (before.count(key))
                old[key] = entry;
            else
                newKinds.append(entry.kind);
        }
        std::sort(kinds.begin(), kinds.end());
        std::sort(newKinds.begin(), newKinds.end());
        if (newKinds != kinds)
            return QStringLiteral("%1 gave %2 for %3").arg(QLatin1String(opNames[op.type]), newKinds.join(QLatin1Char(' ')),
                                                           kinds.join(QLatin1Char(' ')));
        error = checkOnly(before, old, {});
        break;
    }
    case PasteOnOtherPage: {
        if (m_copiedKinds.isEmpty())
            return QString();
        if (!switchTo(EveryKindCanvas::secondPage))
            return QStringLiteral("could not switch to the other page");
        const int there = int(items().size());
        scene()->editAction(QStringLiteral("paste"))->trigger();
        finishAdding();
        EveryKindCanvas::settle(&m_site.project());
        if (items().size() != there + m_copiedKinds.size())
            return QStringLiteral("pasting %1 on the other page made %2 of %3").arg(m_copiedKinds.size()).arg(items().size()).arg(there);
        if (!switchTo(EveryKindCanvas::firstPage))
            return QStringLiteral("could not switch back");
        EveryKindCanvas::settle(&m_site.project());
        error = checkOnly(byOwnId(restacked(before)), byOwnId(restacked(shot())), {}, true);
        restartHistory();
        return error;
    }
    case Delete: {
        if (selected.isEmpty())
            return QString();
        scene()->editAction(QStringLiteral("delete"))->trigger();
        Shot expected = before;
        for (const QString &key : selected)
            expected.erase(key);
        error = checkOnly(expected, shot(), {});
        if (!error.isEmpty()) {
            QWidget *focus = QApplication::focusWidget();
            QStringList editing;
            for (WysiwygComponent *item : scene()->componentItems())
                if (item->isInEditMode())
                    editing.append(item->uid());
            error += QStringLiteral(" [focus %1 %2, editing %3, selected %4]")
                         .arg(focus ? QLatin1String(focus->metaObject()->className()) : QLatin1String("none"),
                              focus ? focus->objectName() : QString(), editing.join(QLatin1Char(',')),
                              selectedKeys().join(QLatin1Char(',')));
        }
        break;
    }
    case SheetEdit: {
        if (selected.size() != 1)
            return QString();
        WysiwygComponent *item = scene()->componentItem(selected.first());
        std::unique_ptr<WysiwygComponentData> edited =
            XmlMapping::createInstanceOf<WysiwygComponentData>(before.at(selected.first()).kind);
        edited->fromXml(before.at(selected.first()).stored, QStringLiteral("dump"));
        if (auto *generic = dynamic_cast<TmsrlDataGeneric *>(edited.get()))
            generic->background().setBorderSize(int(op.a % 9));
        if (op.b % 2)
            edited->geometry().kp_ratio = !edited->geometry().kp_ratio;
        scene()->pushPropertiesChanged({item}, QStringList{edited->toXml(QStringLiteral("dump"), true)});
        EveryKindCanvas::settle(&m_site.project());
        error = checkOnly(before, shot(), selected);
        break;
    }
    case UndoRun:
    case RedoRun: {
        const int runs = 1 + int(op.a % 4);
        for (int i = 0; i < runs; ++i) {
            const bool undo = op.type == UndoRun;
            if (undo ? !stack()->canUndo() : !stack()->canRedo())
                break;
            if (undo)
                scene()->undo();
            else
                scene()->redo();
            // A redo of many additions gives them back a batch per turn.
            finishAdding();
            EveryKindCanvas::settle(&m_site.project());
            const auto expected = m_history.find(stack()->index());
            if (expected == m_history.end())
                continue; // before the history this session saw
            const Shot now = shot();
            if (now.size() != expected->second.size())
                return QStringLiteral("%1 to step %2: %3 components, %4 expected").arg(undo ? "undo" : "redo")
                    .arg(stack()->index()).arg(now.size()).arg(expected->second.size());
            for (const auto &[key, entry] : expected->second) {
                const auto found = now.find(key);
                if (found == now.end())
                    return QStringLiteral("%1 to step %2 lost %3 (%4)").arg(undo ? "undo" : "redo").arg(stack()->index()).arg(key, entry.kind);
                // Names a save gave since may stay or go with a step that
                // gives back the component as it was before the save.
                const bool named = m_savedInHistory && (namedOnSave(entry.stored, found->second.stored)
                                                        || namedOnSave(found->second.stored, entry.stored));
                if (found->second.stored != entry.stored && !named)
                    return QStringLiteral("%1 to step %2: %3 (%4) is not as it was: %5").arg(undo ? "undo" : "redo")
                        .arg(stack()->index()).arg(key, entry.kind, firstDifference(found->second.stored, entry.stored));
            }
        }
        return QString();
    }
    case Save: {
        if (!m_site.project().savePage(QString()))
            return QStringLiteral("saving failed");
        error = checkSaved();
        if (error.isEmpty())
            error = checkOnly(before, shot(), {}, true);
        m_savedInHistory = true;
        break;
    }
    case Reload:
    case SwitchPage:
        if (op.type == Reload) {
            if (!m_site.project().savePage(QString()))
                return QStringLiteral("saving failed");
            m_site.view()->reloadCurrentPage();
        } else if (!switchTo(EveryKindCanvas::secondPage) || !switchTo(EveryKindCanvas::firstPage)) {
            return QStringLiteral("switching pages failed");
        }
        EveryKindCanvas::settle(&m_site.project());
        error = checkOnly(byOwnId(restacked(before)), byOwnId(restacked(shot())), {}, true);
        restartHistory();
        return error;
    default:
        break;
    }
    record(indexBefore, countBefore, changesBefore);
    return error;
}

// Steps drawn with weights close to what a user does most.
QList<Op> draw(quint32 seed, int count)
{
    static const int weights[OpCount] = {
        6, 10, 3, 3, 8, 2, 5, 5, 2, 3, 3, 2, 3, 1, 2, 3, 4, 5, 4, 2, 1, 1,
    };
    int total = 0;
    for (int w : weights)
        total += w;
    QRandomGenerator random(seed);
    QList<Op> ops;
    for (int i = 0; i < count; ++i) {
        int r = int(random.bounded(total));
        int type = 0;
        while (r >= weights[type])
            r -= weights[type++];
        ops.append({type, random.generate(), random.generate(), random.generate()});
    }
    return ops;
}

// Runs the steps on a fresh page; the index of the step that failed (or -1)
// and what was wrong.
int replay(const QList<Op> &ops, int components, QString *error, int *ran = nullptr)
{
    Session session(components);
    if (!session.ready()) {
        *error = QStringLiteral("the page did not open");
        return 0;
    }
    for (int i = 0; i < ops.size(); ++i) {
        *error = session.run(ops.at(i));
        if (ran)
            ++*ran;
        if (!error->isEmpty())
            return i;
    }
    return -1;
}

// What kind of failure a message tells, without the numbers and names that
// change with the steps: the words before its first colon that hold no digit.
QString failureKind(const QString &message)
{
    QStringList words;
    for (const QString &word : message.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            words.append(word);
    }
    return words.join(QLatin1Char(' '));
}

// Takes out steps while the sequence still fails the same way: halves, then
// quarters and so on down to single steps.
QList<Op> shrink(QList<Op> ops, int components, QString *error)
{
    const QString kind = failureKind(*error);
    int replays = 0;
    for (int chunk = std::max<int>(1, int(ops.size()) / 2); chunk >= 1; chunk /= 2) {
        for (int start = 0; start < ops.size() && replays < 400;) {
            QList<Op> fewer = ops;
            fewer.remove(start, std::min<qsizetype>(chunk, fewer.size() - start));
            QString message;
            ++replays;
            const int failed = replay(fewer, components, &message);
            if (failed >= 0 && failureKind(message) == kind) {
                ops = fewer.mid(0, failed + 1);
                *error = message;
            } else {
                start += chunk;
            }
        }
    }
    return ops;
}

int settingOr(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

class TestCanvasRandom : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void cleanupTestCase();

private:
    int m_operations = 0;
};

void TestCanvasRandom::sequences_data()
{
    QTest::addColumn<quint32>("seed");
    // One seed again, to follow a failure.
    if (const int one = settingOr("PAVOLINE_CANVAS_RANDOM_SEED", 0)) {
        QTest::addRow("seed %d", one) << quint32(one);
        return;
    }
    const int seeds = settingOr("PAVOLINE_CANVAS_RANDOM_SEEDS", 2);
    for (int i = 0; i < seeds; ++i) {
        const quint32 seed = 1000u + quint32(i) * 7919u;
        QTest::addRow("seed %u", seed) << seed;
    }
}

void TestCanvasRandom::sequences()
{
    QFETCH(quint32, seed);
    const int steps = settingOr("PAVOLINE_CANVAS_RANDOM_STEPS", 60);
    const int components = int(EveryKindComponents::kinds().size());
    const QList<Op> ops = draw(seed, steps);
    QString error;
    const int failed = replay(ops, components, &error, &m_operations);
    if (failed < 0)
        return;
    QString shrunkError = error;
    const QList<Op> shortest = shrink(ops.mid(0, failed + 1), components, &shrunkError);
    QStringList lines;
    for (const Op &op : shortest)
        lines.append(QStringLiteral("  ") + describe(op));
    QFAIL(qPrintable(QStringLiteral("step %1 of seed %2 failed: %3\nshortest failing sequence (%4 steps): %5\n%6")
                         .arg(failed + 1).arg(seed).arg(error).arg(shortest.size()).arg(shrunkError,
                                                                                     lines.join(QLatin1Char('\n')))));
}

void TestCanvasRandom::cleanupTestCase()
{
    qInfo("operations run: %d", m_operations);
}

QTEST_MAIN(TestCanvasRandom)
#include "test_canvas_random.moc"
