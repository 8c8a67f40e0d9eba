#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QSet>
#include <QApplication>

#include "model/component/WysiwygComponentData.h"
#include "widgets/events/QvEventFilter.h"
#include "widgets/misc/ShownPageStackedLayout.h"
#include "widgets/styled/ScaledIcon.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/InspectorPlacement.h"
#include "wysiwyg/sheets/WysiwygGeometryDisplay.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QTimeLine>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString classNameOf(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// The part of the screen a window's own area may take: the screen's usable
// area less the window manager's frame (its title bar).
QRect roomOnScreen(const QWidget *window)
{
    QScreen *shown = window->screen();
    if (!shown)
        return QRect(QPoint(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    return shown->availableGeometry() - frame;
}

// Where a window placed at `place` (its frame's top left) and `height`
// tall goes instead so that it shows whole from top to bottom: moved up as
// far as it runs past the screen's bottom, never above the screen's top.
QPoint keptOnScreen(const QWidget *window, QPoint place, int height)
{
    const QRect room = roomOnScreen(window);
    const int titleBar = window->geometry().top() - window->frameGeometry().top();
    const int top = place.y() + titleBar;
    if (top + height > room.bottom() + 1)
        place.ry() -= top + height - (room.bottom() + 1);
    if (place.y() + titleBar < room.top())
        place.setY(room.top() - titleBar);
    return place;
}

// What the window stands among on the screen: the canvas, the part of the
// page it shows, the components shown and the selection.
InspectorPlacement::Surroundings surroundingsOf(const QWidget *window, const QGraphicsView *canvas,
                                                const WysiwygScene *scene)
{
    const QWidget *viewport = canvas->viewport();
    InspectorPlacement::Surroundings around;
    around.canvas = QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    around.screen = window->screen() ? window->screen()->availableGeometry() : around.canvas;
    const auto onScreen = [&](const QRectF &inScene) {
        const QRect inView = canvas->mapFromScene(inScene).boundingRect();
        return QRect(viewport->mapToGlobal(inView.topLeft()), inView.size()) & around.canvas;
    };
    if (scene) {
        around.page = onScreen(scene->pageRect());
        for (const WysiwygComponent *item : scene->componentItems()) {
            if (!item->isVisible())
                continue;
            const QRect shown = onScreen(item->mapRectToScene(item->boxRect()));
            if (!shown.isEmpty())
                around.shown.append(shown);
        }
        if (const QRectF selection = scene->selectionBoundingRect(); !selection.isEmpty())
            around.selected = onScreen(selection);
    }
    return around;
}

// Where a shown window whose frame stood at `before` goes once its frame is
// `grown`: beside the page, it grows away from it; elsewhere it grows to the
// left, so that one against the canvas's right edge stays inside the canvas.
QPoint widenedPlace(const QWidget *window, const WysiwygScene *scene, const QRect &before, const QSize &grown)
{
    const QGraphicsView *canvas = scene ? scene->view() : nullptr;
    if (!canvas || !canvas->isVisible())
        return QPoint(before.right() + 1 - grown.width(), before.top());
    return InspectorPlacement::grownPlace(before, grown, surroundingsOf(window, canvas, scene));
}

// Whether the window, as it stands, covers some of the page or runs off the
// screen.
bool standsInTheWay(const QWidget *window, const WysiwygScene *scene)
{
    const QGraphicsView *canvas = scene ? scene->view() : nullptr;
    if (!canvas || !canvas->isVisible())
        return false;
    const InspectorPlacement::Surroundings around = surroundingsOf(window, canvas, scene);
    const QRect frame = window->frameGeometry();
    return frame.intersects(around.page) || !around.screen.contains(frame);
}

} // namespace

WysiwygInspector::WysiwygInspector(QWidget *parent, WysiwygScene *scene)
    : QWidget(parent, Qt::Tool)
    , m_buttonGroup(new QButtonGroup(this))
    , m_fade(new QTimeLine(300, this))
    , m_scene(scene)
{
    setWindowOpacity(0.0);
    setWindowTitle(tr("Properties inspector"));
    // The window comes and goes with the selection; the keyboard stays where
    // the user works (the canvas, whose Edit commands would otherwise act on
    // a field of this window) until the user clicks into it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(m_fade, &QTimeLine::frameChanged, this, &WysiwygInspector::setOpacityValue);
    // A fade towards 0 that starts at 0 plays no frame: its end must hide the
    // window all the same, or an invisible (or, without a compositor, fully
    // drawn) window would stay on screen.
    connect(m_fade, &QTimeLine::finished, this, [this] {
        if (m_fade->endFrame() == 0)
            setOpacityValue(0);
    });

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(0);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setAlignment(Qt::AlignLeft);
    outer->addLayout(m_buttonRow);
    // The sheets scroll when the screen is too short for them (a large
    // scale, a large system font, a small screen): every field stays
    // reachable and the window never runs off the screen.
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("inspector_sheets_scroll"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *area = new QWidget;
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(8, 8, 8, 8);
    // The scrolled area asks for the room of the sheet shown, not of the
    // tallest sheet: a short sheet shows no scroll bar over room it does not
    // use, and a tall one still gets all the height its texts need.
    m_stack = new ShownPageStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    areaLayout->addLayout(m_stack);
    scrollArea->setWidget(area);
    outer->addWidget(scrollArea);
    m_buttonGroup->setExclusive(true);

    setGeometry(x(), y(), 210, 350);
    m_closedByUser = false;
    fadeOut(true);
}

WysiwygInspector::~WysiwygInspector() = default;

void WysiwygInspector::addSheet(WysiwygInspectorSheet *sheet)
{
    if (!sheet)
        return;
    const QString name = classNameOf(sheet);
    if (m_sheetsByName.contains(name))
        return;
    for (QComboBox *combo : sheet->findChildren<QComboBox *>()) {
        if (!combo->isEditable())
            combo->installEventFilter(this);
    }
    QvEventFilter::instance()->registerStandardEditCommands(sheet);
    sheet->hide();
    sheet->setMinimumWidth(210);
    // A sheet that shows more fields once bound (the gradient editor of a
    // gradient background) asks for more room: the window grows to give it.
    sheet->installEventFilter(this);
    // Its place among the sheets made: after those that stand before it.
    const qsizetype rank = internal_rank(name);
    qsizetype place = 0;
    while (place < m_sheets.size() && internal_rank(classNameOf(m_sheets.at(place))) <= rank)
        ++place;
    m_sheets.insert(place, sheet);
    m_sheetsByName.insert(name, sheet);

    auto *button = new QToolButton(this);
    button->setIconSize(QSize(30, 30));
    const QString folder = m_scene ? m_scene->skinPath() + QStringLiteral("wysiwyg/") : QString();
    // Drawn for the screen's scale: a sheet's picture names its bitmap, and
    // the vector drawing beside it, when there is one, is what shows.
    button->setIcon(iconAtEveryScale(folder + sheet->iconFileName()));
    sheet->setSheetButton(button);
    m_buttonsByName.insert(name, button);
    button->setCheckable(true);
    button->setToolTip(sheet->windowTitle());
    const QPointer<WysiwygInspectorSheet> target(sheet);
    connect(button, &QToolButton::clicked, this, [this, target] {
        if (target)
            buttonSheetClicked(target);
    });
    button->hide();
    m_buttonRow->insertWidget(int(place), button, 0, Qt::AlignLeft);
    m_buttonGroup->addButton(button);
    m_stack->addWidget(sheet);
}

void WysiwygInspector::setSheetMakers(QList<std::pair<QString, SheetMaker>> makers)
{
    m_makers = std::move(makers);
}

qsizetype WysiwygInspector::internal_rank(const QString &className) const
{
    for (qsizetype i = 0; i < m_makers.size(); ++i) {
        if (m_makers.at(i).first == className)
            return i;
    }
    return m_makers.size();
}

WysiwygInspectorSheet *WysiwygInspector::internal_makeSheet(const QString &className)
{
    if (WysiwygInspectorSheet *made = m_sheetsByName.value(className, nullptr))
        return made;
    for (const auto &[name, make] : std::as_const(m_makers)) {
        if (name != className || !make)
            continue;
        WysiwygInspectorSheet *sheet = make(this);
        if (!sheet)
            return nullptr;
        if (classNameOf(sheet) != name)
            qDebug() << "Inspector: the sheet registered as" << name << "is a" << sheet->metaObject()->className();
        addSheet(sheet);
        return m_sheetsByName.value(classNameOf(sheet), nullptr);
    }
    return nullptr;
}

WysiwygInspectorSheet *WysiwygInspector::sheet(const QString &className) const
{
    // Made on first request: to the caller, every sheet the window can show
    // is there.
    return const_cast<WysiwygInspector *>(this)->internal_makeSheet(className);
}

WysiwygInspectorSheet *WysiwygInspector::currentSheet() const
{
    return m_stack ? qobject_cast<WysiwygInspectorSheet *>(m_stack->currentWidget()) : nullptr;
}

WysiwygInspectorSheet *WysiwygInspector::geometrySheet() const
{
    return sheet(QStringLiteral("InspectorGeometry"));
}

WysiwygGeometryDisplay *WysiwygInspector::geometryDisplay() const
{
    if (auto *display = dynamic_cast<WysiwygGeometryDisplay *>(geometrySheet()))
        return display;
    for (WysiwygInspectorSheet *s : m_sheets) {
        if (auto *display = dynamic_cast<WysiwygGeometryDisplay *>(s))
            return display;
    }
    return nullptr;
}

QList<WysiwygInspectorSheet *> WysiwygInspector::sheets() const
{
    for (const auto &maker : std::as_const(m_makers))
        sheet(maker.first);
    return m_sheets;
}

QToolButton *WysiwygInspector::sheetButton(const QString &className) const
{
    sheet(className);
    return m_buttonsByName.value(className, nullptr);
}

QList<WysiwygModuleGeneric *> WysiwygInspector::selectedModules() const
{
    QList<WysiwygModuleGeneric *> result;
    for (const QPointer<WysiwygModuleGeneric> &m : m_selectedModules) {
        if (m)
            result.append(m);
    }
    return result;
}

void WysiwygInspector::deactivateAllSheets()
{
    for (WysiwygInspectorSheet *s : std::as_const(m_sheets))
        s->setActive(false);
}

void WysiwygInspector::releaseSelection()
{
    m_selectedModules.clear();
    m_shownSelection.clear();
    for (WysiwygInspectorSheet *s : std::as_const(m_sheets))
        s->clearBindings();
}

void WysiwygInspector::slot_selectionChanged(const QList<WysiwygComponent *> &components)
{
    slot_selectionChanged(components, true);
}

void WysiwygInspector::slot_selectionChanged(const QList<WysiwygComponent *> &components, bool init)
{
    const bool shownAlready = !components.isEmpty() && internal_isShownSelection(components);
    if (!init && shownAlready) {
        // Shown already: only the working copies follow what changed their
        // data meanwhile (an alignment, a stacking step), so that the next
        // edit through a sheet does not carry the old values back.
        for (const QPointer<WysiwygModuleGeneric> &m : std::as_const(m_selectedModules)) {
            if (m)
                m->currentWorkingCopy();
        }
        return;
    }
    // Sheets shown for another selection than the one they are bound to
    // would edit the components no longer selected.
    init = init || !shownAlready;
    if (components.isEmpty()) {
        deactivateAllSheets();
        // The view fades the window out; the sheets must not keep pointers
        // into working copies of components that may be deleted next.
        releaseSelection();
        return;
    }

    // Each module's sheet names, asked once: a selection of every component
    // of a page meets every sheet.
    QList<WysiwygModuleGeneric *> modules;
    QList<QSet<QString>> moduleSheets;
    for (WysiwygComponent *c : components) {
        WysiwygModuleGeneric *module = c ? c->module() : nullptr;
        if (!module)
            continue;
        QStringList names = module->sheetNames();
        if (c->isInEditMode())
            names += module->editModeSheetNames();
        modules.append(module);
        moduleSheets.append(QSet<QString>(names.cbegin(), names.cend()));
    }
    // The sheets the selection names are made before they are looked at;
    // one no selected module names stays inactive, made or not.
    for (const QSet<QString> &names : std::as_const(moduleSheets)) {
        for (const QString &name : names)
            internal_makeSheet(name);
    }
    const bool multi = components.size() > 1;
    QList<WysiwygModuleGeneric *> selected;
    QSet<const WysiwygModuleGeneric *> taken;
    WysiwygModuleGeneric *titled = nullptr;

    // The sheets stay made, bound or not: only what the new selection
    // changes (a sheet coming or going, its button shown or hidden) is done.
    for (auto it = m_sheetsByName.cbegin(); it != m_sheetsByName.cend(); ++it) {
        WysiwygInspectorSheet *s = it.value();
        bool active = !modules.isEmpty() && !(multi && !s->acceptsMultiSelection());
        if (active) {
            for (qsizetype i = 0; i < modules.size(); ++i) {
                WysiwygModuleGeneric *module = modules.at(i);
                if (moduleSheets.at(i).contains(it.key())) {
                    if (!taken.contains(module)) {
                        taken.insert(module);
                        selected.append(module);
                    }
                    if (!multi)
                        titled = module;
                } else {
                    active = false;
                }
            }
        }
        s->setActive(active);
        if (QToolButton *b = s->sheetButton(); b && b->isHidden() == active)
            b->setVisible(active);
        // A sheet the new selection does not use must let go of the previous
        // selection's working copies: its widgets would still edit them.
        if (!active)
            s->clearBindings();
    }
    if (multi)
        setWindowTitle(tr("Properties inspector (%1 elements)").arg(components.size()));
    else if (titled)
        setWindowTitle(titled->title());
    m_selectedModules.clear();
    for (WysiwygModuleGeneric *m : std::as_const(selected))
        m_selectedModules.append(m);
    m_shownSelection.clear();
    for (WysiwygComponent *c : components)
        m_shownSelection.append({ c ? c->module() : nullptr, c && c->isInEditMode() });

    // The sheet to show: the one last chosen for this kind of component, else
    // the one shown when it still applies, else the first that applies.
    WysiwygInspectorSheet *shown = nullptr;
    if (!selected.isEmpty()) {
        const QString remembered = m_rememberedSheets.value(classNameOf(selected.first()));
        for (WysiwygInspectorSheet *s : std::as_const(m_sheets)) {
            if (s->isActive() && classNameOf(s) == remembered) {
                shown = s;
                break;
            }
        }
    }
    if (!shown) {
        for (WysiwygInspectorSheet *s : std::as_const(m_sheets)) {
            if (s->isActive() && s->sheetButton() && s->sheetButton()->isChecked()) {
                shown = s;
                break;
            }
        }
    }
    if (!shown) {
        for (WysiwygInspectorSheet *s : std::as_const(m_sheets)) {
            if (s->isActive()) {
                shown = s;
                break;
            }
        }
    }
    // Made current before the sheets bind (a sheet may ask which one
    // shows); sized once after, for what the binding put in it.
    if (shown && m_stack) {
        m_stack->setCurrentWidget(shown);
        if (QToolButton *b = shown->sheetButton())
            b->setChecked(true);
    }

    // The sheets start from the stored values; a working copy is compared
    // with its data only when the data changed since.
    for (WysiwygModuleGeneric *m : std::as_const(selected))
        m->currentWorkingCopy();
    if (init) {
        for (WysiwygInspectorSheet *s : std::as_const(m_sheets)) {
            if (s->isActive())
                initialiseSheet(s);
        }
    }
    if (auto *geometry = geometryDisplay())
        geometry->setSingleSelection(components.size() == 1);
    if (WysiwygInspectorSheet *current = m_stack ? qobject_cast<WysiwygInspectorSheet *>(m_stack->currentWidget()) : nullptr;
        current && current->isActive())
        showSheet(current);
}

bool WysiwygInspector::internal_isShownSelection(const QList<WysiwygComponent *> &components) const
{
    if (components.size() != m_shownSelection.size())
        return false;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const WysiwygComponent *c = components.at(i);
        const ShownComponent &shown = m_shownSelection.at(i);
        if (!c || !shown.module || shown.module != c->module() || shown.editing != c->isInEditMode())
            return false;
    }
    return true;
}

void WysiwygInspector::initialiseSheet(WysiwygInspectorSheet *sheet)
{
    sheet->setScene(m_scene);
    sheet->clearBindings();
    for (WysiwygModuleGeneric *module : selectedModules()) {
        sheet->addModule(module);
        WysiwygComponentData *copy = module->workingCopy();
        if (!copy)
            continue;
        if (!sheet->acceptsMultiSelection())
            sheet->setCurrentData(copy, module);
        sheet->refresh(copy, module);
    }
}

void WysiwygInspector::refreshSheets()
{
    if (m_closedByUser || !isVisible())
        return;
    for (WysiwygInspectorSheet *s : std::as_const(m_sheets)) {
        if (s->isActive())
            initialiseSheet(s);
    }
}

void WysiwygInspector::showSheet(WysiwygInspectorSheet *sheet)
{
    if (!sheet || !m_stack)
        return;
    const int preferred = sheet->preferredHeight();
    m_stack->setCurrentWidget(sheet);
    if (QToolButton *b = sheet->sheetButton())
        b->setChecked(true);
    const int rowHeight = m_buttonRow ? m_buttonRow->minimumSize().height() : 0;
    // Wide and tall enough for the sheet's texts in the user's font: a
    // smaller window would cut them. A sheet laid out by hand gives its size
    // as its minimum size, one with a layout as its hint.
    const QSize sheetNeeds = sheet->minimumSizeHint().expandedTo(sheet->minimumSize());
    int needed = sheetNeeds.width();
    int neededHeight = sheetNeeds.height();
    if (QWidget *area = m_stack->parentWidget(); area && area->layout()) {
        const QMargins margins = area->layout()->contentsMargins();
        needed += margins.left() + margins.right();
        neededHeight += margins.top() + margins.bottom();
    }
    // A sheet whose texts wrap needs the height its scroll area gives it at
    // the window's width, which may be more than its minimum size says: a
    // window sized to the minimum alone would show a scroll bar beside a
    // sheet that fits.
    if (const QWidget *content = m_stack->parentWidget(); content && content->hasHeightForWidth())
        neededHeight = std::max(neededHeight, content->heightForWidth(std::max(width(), needed)));
    int newHeight = std::max(300, std::max(preferred, neededHeight) + rowHeight);
    // No taller than the screen: the sheet scrolls instead, beside its
    // scroll bar.
    const int room = roomOnScreen(this).height();
    newHeight = std::min(newHeight, room);
    // The sheet scrolls, beside its scroll bar, when it needs more height
    // than the window has.
    const QWidget *content = m_stack->parentWidget();
    const int contentHeight = content ? content->minimumSizeHint().height() : neededHeight;
    if (contentHeight > newHeight - rowHeight)
        needed += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    needed = std::max(needed, widthForTitle());
    internal_resizeKeepingRightEdge(std::max(width(), needed), newHeight);
}

void WysiwygInspector::internal_resizeKeepingRightEdge(int newWidth, int newHeight)
{
    const int wider = newWidth - width();
    const int taller = newHeight - height();
    QPoint place = pos();
    if ((wider > 0 || taller > 0) && isVisible()) {
        // A taller sheet moves the window up as far as it would run off the
        // screen's bottom: that move, too, keeps it clear of the page and of
        // the selection where it was.
        const QRect frame = frameGeometry();
        place = widenedPlace(this, m_scene, frame, frame.size() + QSize(std::max(wider, 0), taller));
    } else if (wider > 0) {
        place.rx() -= wider;
    }
    place = keptOnScreen(this, place, newHeight);
    if (place != pos())
        move(place);
    resize(newWidth, newHeight);
}

QPoint WysiwygInspector::firstPlaceOver(const QGraphicsView *canvas) const
{
    // The frame the window manager adds is known only once the window has
    // shown; before, a title bar of the title font's height is counted.
    QSize frame = frameGeometry().size();
    if (frame == size())
        frame.rheight() += QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).height() + 8;
    return InspectorPlacement::firstPlace(frame, surroundingsOf(this, canvas, m_scene));
}

int WysiwygInspector::widthForTitle() const
{
    // Title bars draw in a bold face of about the system's size, or in the
    // title face the desktop names, whichever is wider; the buttons (close,
    // and whatever else the window manager adds) take about a title bar's
    // height each.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics bold(titleFont);
    const QFontMetrics desktop(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int textHeight = std::max(bold.height(), desktop.height());
    const int bar = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), textHeight + 8);
    const QString title = windowTitle();
    return std::max(bold.horizontalAdvance(title), desktop.horizontalAdvance(title)) + 4 * bar;
}

void WysiwygInspector::selectSheet(WysiwygInspectorSheet *sheet)
{
    if (!sheet)
        return;
    const QList<WysiwygModuleGeneric *> modules = selectedModules();
    if (modules.size() == 1)
        m_rememberedSheets.insert(classNameOf(modules.first()), classNameOf(sheet));
    showSheet(sheet);
}

void WysiwygInspector::buttonSheetClicked(QWidget *widget)
{
    auto *s = qobject_cast<WysiwygInspectorSheet *>(widget);
    if (!s)
        return;
    selectSheet(s);
    for (WysiwygModuleGeneric *module : selectedModules())
        module->sheetActivated(s);
}

void WysiwygInspector::geometryChanged(const QRect &rect, int rotation, bool)
{
    if (auto *geometry = geometryDisplay())
        geometry->showGeometry(rect, rotation);
}

void WysiwygInspector::setOpacityValue(int percent)
{
    setWindowOpacity(percent / 100.0);
    if (percent == 0)
        hide();
    else if (percent == 100)
        show();
}

void WysiwygInspector::fadeOut(bool immediately)
{
    // A window not shown has nothing to fade: showing it first would leave it
    // on screen wherever the fade cannot make it transparent.
    if (!isVisible()) {
        m_fade->stop();
        setWindowOpacity(0.0);
        return;
    }
    if (immediately || int(windowOpacity() * 100) == 0) {
        m_fade->stop();
        setOpacityValue(0);
        return;
    }
    m_fade->setFrameRange(int(windowOpacity() * 100), 0);
    if (m_fade->state() != QTimeLine::Running)
        m_fade->start();
}

void WysiwygInspector::fadeIn()
{
    if (m_closedByUser)
        return;
    if (!m_placed && !isVisible()) {
        // First appearance: inside the canvas's top-right corner, rather
        // than over the menus and panels at the screen's corner. Later the
        // window stays where the user puts it.
        m_placed = true;
        QGraphicsView *canvas = m_scene ? m_scene->view() : nullptr;
        // Its sheet sizes it after it shows: a taller window is placed again
        // as it grows (internal_resizeKeepingRightEdge).
        if (canvas && canvas->isVisible())
            move(keptOnScreen(this, firstPlaceOver(canvas), height()));
    }
    m_fade->setFrameRange(int(windowOpacity() * 100), 100);
    if (m_fade->state() != QTimeLine::Running)
        m_fade->start();
    if (!isVisible()) {
        // However late the platform's activation comes (a busy machine may
        // hand it over long after the window showed), it goes back: only the
        // user moves the keyboard here, and the mouse enters this window
        // before the user clicks into it.
        QWidget *working = QApplication::activeWindow();
        if (working && working != this)
            m_giveActivationBackTo = working;
    }
    show();
}

bool WysiwygInspector::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // A row with one more sheet button widens the window through its
        // layout, before the sheet is sized, keeping its left edge: one that
        // then covers the page or runs off the screen is placed again as if
        // it had grown from where it stood. A width the user gave it is left
        // as it is.
        if (const auto *resized = static_cast<QResizeEvent *>(event);
            isVisible() && resized->oldSize().isValid() && resized->size().width() > resized->oldSize().width()
            && resized->oldSize().width() < minimumWidth() && standsInTheWay(this, m_scene)) {
            const QRect frame = frameGeometry();
            const QRect before(frame.topLeft(), resized->oldSize() + (frame.size() - size()));
            if (const QPoint place = widenedPlace(this, m_scene, before, frame.size()); place != pos())
                move(place);
        }
        break;
    case QEvent::WindowActivate:
        if (m_giveActivationBackTo) {
            QPointer<QWidget> working = m_giveActivationBackTo;
            m_giveActivationBackTo.clear();
            working->activateWindow();
        }
        break;
    case QEvent::Enter:
    case QEvent::Hide:
        m_giveActivationBackTo.clear();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WysiwygInspector::setUserShown(bool shown)
{
    // Showing is left to the view, which fades the window in only while
    // something is selected.
    m_closedByUser = !shown;
}

bool WysiwygInspector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && watched == currentSheet() && isVisible()) {
        const QPointer<WysiwygInspectorSheet> sheet(currentSheet());
        // Once the sheet's layout has taken its new size.
        QTimer::singleShot(0, this, [this, sheet] {
            if (sheet && sheet == currentSheet())
                showSheet(sheet);
        });
    }
    // A key the combo box does not take goes on to this window, and from
    // there to the canvas.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox *>(watched))
        event->ignore();
    return QWidget::eventFilter(watched, event);
}

void WysiwygInspector::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (event->isAccepted() || !m_scene || !m_scene->view())
        return;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(m_scene->view(), &copy);
    event->setAccepted(copy.isAccepted());
}

void WysiwygInspector::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_lastPosition = pos();
}

void WysiwygInspector::closeEvent(QCloseEvent *event)
{
    if (m_scene)
        m_scene->leaveEditModeAll();
    m_closedByUser = true;
    fadeOut(false);
    event->accept();
}

void WysiwygInspector::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        setWindowState(windowState() & Qt::WindowActive);
        event->ignore();
        return;
    }
    if (event->type() == QEvent::WindowTitleChange) {
        if (const int needed = widthForTitle(); width() < needed)
            internal_resizeKeepingRightEdge(needed, height());
    }
    QWidget::changeEvent(event);
}

#include "moc_WysiwygInspector.cpp"
