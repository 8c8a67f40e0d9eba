// Arranging the selection: alignment on a common edge or centre line, moves in
// the stacking order and turns by steps of 45 degrees. Each operation is one
// geometry command, so one undo reverts it whole.

#include "wysiwyg/canvas/WysiwygScene.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <climits>

// Computes new stacking values, positions or angles for the selected components and hands them to
// pushGeometryChanged as a list of components and a list of geometries built side by side. The
// stacking entries all reduce to a signed distance for moveSelectionZ: 4 for one level, or the gap
// to minZ or maxZ for the two ends. That 4 is also the spacing renumberStacking writes, directly
// and outside the undo stack. Alignment and rotation call selectionChange once their geometries
// are pushed.
bool WysiwygScene::componentZLess(const WysiwygComponent *a, const WysiwygComponent *b)
{
    return a->stackingValue() < b->stackingValue();
}

// Returns 999999999 when no component is editable.
int WysiwygScene::minZ() const
{
    int result = 999999999;
    for (const WysiwygComponent *item : m_components) {
        if (item->isEditable())
            result = std::min(result, item->stackingValue());
    }
    return result;
}

// Returns -1 when no component is editable.
int WysiwygScene::maxZ() const
{
    int result = -1;
    for (const WysiwygComponent *item : m_components) {
        if (item->isEditable())
            result = std::max(result, item->stackingValue());
    }
    return result;
}

void WysiwygScene::refreshZ(bool renumber)
{
    // The map is walked in key order, so among equal stacking values the component with the
    // smaller key ends up lower after a renumbering.
    QList<WysiwygComponent *> editable;
    for (WysiwygComponent *item : std::as_const(m_components)) {
        if (item->isEditable())
            editable.append(item);
    }
    // Comes before the updateZValue loop so that the items update with their new values already
    // stored.
    if (renumber)
        renumberStacking(editable);
    for (WysiwygComponent *item : std::as_const(editable))
        item->updateZValue();
}

void WysiwygScene::renumberStacking(QList<WysiwygComponent *> items)
{
    // The list was passed by value, so sorting it leaves the caller's order alone. Stored values
    // 3, 3 and 10 become 0, 4 and 8.
    std::stable_sort(items.begin(), items.end(), componentZLess);
    int z = 0;
    for (WysiwygComponent *item : std::as_const(items)) {
        // Only the stacking value changes: no command, no re-rendering.
        item->setStackingValue(z);
        z += 4;
    }
}

// Shifts the selection as a block past the nearest other component at least delta away, then lets
// the displaced ones drop into the values left vacant. With A, B, C, D at 0, 4, 8, 12 and A sent
// up by 12, A takes 12, D falls to 8, C to 4 and B to 0, so the others keep their relative order.
void WysiwygScene::moveSelectionZ(int delta)
{
    QList<WysiwygComponent *> selected;
    QList<WysiwygComponent *> others;
    QMap<int, bool> taken;
    for (WysiwygComponent *item : std::as_const(m_components)) {
        if (!item->isEditable())
            continue;
        (item->isSelected() ? selected : others).append(item);
        // Keys are the stacking values in use before the move; false means still vacant, true
        // means claimed for the new order.
        taken.insert(item->stackingValue(), false);
    }
    if (selected.isEmpty() || others.isEmpty() || delta == 0)
        return;
    const bool down = delta < 0;
    auto rising = componentZLess;
    auto falling = [](const WysiwygComponent *a, const WysiwygComponent *b) { return componentZLess(b, a); };
    std::stable_sort(selected.begin(), selected.end(), rising);
    if (down)
        std::stable_sort(others.begin(), others.end(), falling);
    else
        std::stable_sort(others.begin(), others.end(), rising);
    // The edge that leads the move: the lowest selected value going down, the highest going up.
    const int l = down ? selected.first()->stackingValue() : selected.last()->stackingValue();
    const int target = l + delta;
    const WysiwygComponent *passed = nullptr;
    // The others are sorted outward from the selection's side, so the first match is the nearest
    // one. Moving up by 4 from 4 with others at 5 and 12, the target is 8: 5 is skipped and 12 is
    // passed.
    for (const WysiwygComponent *item : std::as_const(others)) {
        const int z = item->stackingValue();
        if (down ? z <= target : z >= target) {
            passed = item;
            break;
        }
    }
    // Nothing lies that far out, so the order stays as it is and no command is pushed.
    if (!passed)
        return;
    const int offset = passed->stackingValue() - l;
    // Reversed for the second pass: the others now claim values starting from the end the
    // selection moves towards, which lets each displaced one push the next along.
    if (down)
        std::stable_sort(others.begin(), others.end(), rising);
    else
        std::stable_sort(others.begin(), others.end(), falling);

    QList<WysiwygComponent *> items;
    QList<WysiwygGeometry> geometries;
    for (WysiwygComponent *item : std::as_const(selected)) {
        WysiwygGeometry g = item->geometry();
        // One offset for all selected components keeps the spacing between them.
        g.z += offset;
        taken.insert(g.z, true);
        items.append(item);
        geometries.append(g);
    }
    for (WysiwygComponent *item : std::as_const(others)) {
        const int z = item->stackingValue();
        // Its own value is still vacant, so this component stays put and is left out of the
        // command.
        if (!taken.value(z, false)) {
            taken.insert(z, true);
            continue;
        }
        int free = 0;
        bool found = false;
        // Going down takes the lowest vacant value, going up the highest, relying on the map's
        // sorted keys.
        if (down) {
            for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
                if (!it.value()) {
                    free = it.key();
                    found = true;
                    break;
                }
            }
        } else {
            for (auto it = taken.cend(); it != taken.cbegin();) {
                --it;
                if (!it.value()) {
                    free = it.key();
                    found = true;
                    break;
                }
            }
        }
        // Components sharing a stacking value share one key, so the vacant values can run out
        // before the components do.
        if (!found)
            free = 0;
        taken.insert(free, true);
        WysiwygGeometry g = item->geometry();
        g.z = free;
        items.append(item);
        geometries.append(g);
    }
    if (!items.isEmpty())
        pushGeometryChanged(items, QStringLiteral("z_index"), geometries, false);
}

void WysiwygScene::action_toBackZindex()
{
    QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    // When the lowest selected component already sits at minZ the distance is 0 and nothing moves,
    // even if other selected ones lie higher.
    const int lowest = (*std::min_element(selected.begin(), selected.end(), componentZLess))->stackingValue();
    moveSelectionZ(minZ() - lowest);
}

void WysiwygScene::action_toFrontZindex()
{
    QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    const int highest = (*std::max_element(selected.begin(), selected.end(), componentZLess))->stackingValue();
    moveSelectionZ(maxZ() - highest);
}

void WysiwygScene::action_forwardZindex()
{
    moveSelectionZ(4);
}

void WysiwygScene::action_backwardZindex()
{
    moveSelectionZ(-4);
}

void WysiwygScene::alignObjects(Qt::AlignmentFlag alignment)
{
    QString operation;
    switch (alignment) {
    case Qt::AlignLeft: operation = QStringLiteral("align_left"); break;
    case Qt::AlignRight: operation = QStringLiteral("align_right"); break;
    case Qt::AlignHCenter: operation = QStringLiteral("align_center"); break;
    case Qt::AlignTop: operation = QStringLiteral("align_top"); break;
    case Qt::AlignBottom: operation = QStringLiteral("align_bottom"); break;
    case Qt::AlignVCenter: operation = QStringLiteral("align_middle"); break;
    // Any other flag, combined ones included, ends here, which is why the default of the second
    // switch can only mean AlignVCenter.
    default: return;
    }
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    double left = 0, top = 0, right = 0, bottom = 0;
    if (selected.size() > 1) {
        left = top = std::numeric_limits<double>::max();
        // lowest() is the most negative double; min() is the smallest positive one and would hide
        // edges at negative coordinates.
        right = bottom = std::numeric_limits<double>::lowest();
        for (const WysiwygComponent *item : selected) {
            const QRectF box = item->boxRect();
            left = std::min(left, item->pos().x());
            top = std::min(top, item->pos().y());
            right = std::max(right, item->pos().x() + box.width());
            bottom = std::max(bottom, item->pos().y() + box.height());
        }
    } else {
        // A lone component has nothing to align with, so it uses the scene from 0,0, less 20 in
        // width and 10 in height. In a scene 1020 wide, a box 200 wide is centred at x = 500 - 100
        // = 400.
        right = sceneRect().width() - 20;
        bottom = sceneRect().height() - 10;
    }
    const double cx = left + (right - left) * 0.5;
    const double cy = top + (bottom - top) * 0.5;

    QList<WysiwygComponent *> items;
    QList<WysiwygGeometry> geometries;
    for (WysiwygComponent *item : selected) {
        const QRectF box = item->boxRect();
        WysiwygGeometry g = item->geometry();
        const QPoint before = g.pos;
        switch (alignment) {
        case Qt::AlignLeft: g.pos.setX(int(std::trunc(left))); break;
        case Qt::AlignRight: g.pos.setX(int(std::trunc(right - box.width()))); break;
        case Qt::AlignHCenter: g.pos.setX(int(std::trunc(cx - box.width() * 0.5))); break;
        case Qt::AlignTop: g.pos.setY(int(std::trunc(top))); break;
        case Qt::AlignBottom: g.pos.setY(int(std::trunc(bottom - box.height()))); break;
        default: g.pos.setY(int(std::trunc(cy - box.height() * 0.5))); break;
        }
        // Components already in place are skipped in both lists, so repeating an alignment pushes
        // no command.
        if (g.pos == before)
            continue;
        items.append(item);
        geometries.append(g);
    }
    if (items.isEmpty())
        return;
    pushGeometryChanged(items, operation, geometries, true);
    selectionChange(false);
}

void WysiwygScene::action_alignLeft() { alignObjects(Qt::AlignLeft); }
void WysiwygScene::action_alignCenter() { alignObjects(Qt::AlignHCenter); }
void WysiwygScene::action_alignRight() { alignObjects(Qt::AlignRight); }
void WysiwygScene::action_alignTop() { alignObjects(Qt::AlignTop); }
void WysiwygScene::action_alignMiddle() { alignObjects(Qt::AlignVCenter); }
void WysiwygScene::action_alignBottom() { alignObjects(Qt::AlignBottom); }

void WysiwygScene::changeSelectionRotation(int rot_offset)
{
    // Also guards the division by rot_offset below.
    if (rot_offset == 0)
        return;
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    QList<WysiwygGeometry> geometries;
    for (const WysiwygComponent *item : selected) {
        if (!item->module() || !item->module()->canRotate())
            continue;
        WysiwygGeometry g = item->geometry();
        // With integer angles the division drops the remainder, so a clockwise turn lands on a
        // multiple of 45: 50 gives 45 + 45 * 1 = 90. Anticlockwise from 90 gives -45 + -45 * -2 =
        // 45, and from 0 it passes -45 to setRotation.
        g.setRotation(rot_offset + rot_offset * (g.rot / rot_offset));
        geometries.append(g);
    }
    // A component that cannot turn leaves the lists apart: nothing is recorded.
    pushGeometryChanged(selected, QStringLiteral("rotation"), geometries, true);
    selectionChange(false);
}

void WysiwygScene::action_rotateClockwise() { changeSelectionRotation(45); }
void WysiwygScene::action_rotateAnticlockwise() { changeSelectionRotation(-45); }
