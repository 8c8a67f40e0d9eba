/*
 * Holds what the inspector tabs share: a properties manager, the scene, and the single working
 * copy being edited along with its module. The scene is the root of most lookups, as the view, the
 * inspector and normally the site are found from it at each call, so setScene() has to come first.
 * The scene and module are held by guarded pointers that turn null when their object dies, and the
 * getters then answer null.
 */
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include "widgets/colors/ColorControlPicker.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/pageview/WidgetSite.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QKeySequence>
#include <QSignalBlocker>
#include <QSpinBox>

WysiwygInspectorSheet::WysiwygInspectorSheet(QWidget *parent)
    : QWidget(parent)
    , m_manager(new WysiwygPropertiesManager(this))
{
    // Forwarded through a lambda so that the virtual call reaches the derived sheet's override,
    // also when the manager itself starts the clearing.
    connect(m_manager, &WysiwygPropertiesManager::cleared, this, [this] { bindingsCleared(); });
}

WysiwygInspectorSheet::~WysiwygInspectorSheet() = default;

bool WysiwygInspectorSheet::handleShortcut(const QKeySequence &)
{
    return false;
}

QString WysiwygInspectorSheet::iconFileName() const
{
    return QStringLiteral("Background.png");
}

int WysiwygInspectorSheet::preferredHeight() const
{
    return 380;
}

WysiwygScene *WysiwygInspectorSheet::scene() const
{
    return m_scene;
}

// The manager must work on the same scene as the sheet, so set it here and not on the manager
// alone.
void WysiwygInspectorSheet::setScene(WysiwygScene *scene)
{
    m_scene = scene;
    m_manager->setScene(scene);
}

WysiwygComponentData *WysiwygInspectorSheet::currentData() const
{
    // Handed out only while its module lives and still owns it.
    return m_currentModule && m_currentModule->workingCopy() == m_currentData ? m_currentData : nullptr;
}

// Set both together: a copy given without its module is never handed out by currentData().
void WysiwygInspectorSheet::setCurrentData(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    m_currentData = workingCopy;
    m_currentModule = module;
}

void WysiwygInspectorSheet::clearBindings()
{
    // The manager goes first, so a bindingsCleared() run by this call can still reach the old
    // current data.
    m_manager->clear();
    setCurrentData(nullptr, nullptr);
}

void WysiwygInspectorSheet::addModule(WysiwygModuleGeneric *module)
{
    // The pickers' dialogs open over the view: told once per selection, not
    // at each of the thousands of modules a whole page binds.
    const bool first = m_manager->moduleCount() == 0;
    // The count was read before this call; read afterwards, it would already include this module.
    m_manager->addModule(module);
    if (!first)
        return;
    WysiwygView *v = view();
    // The search goes through all nested children, so pickers inside groups are found too.
    for (PickerImageWidget *picker : findChildren<PickerImageWidget *>())
        picker->setDialogParent(v);
    for (ColorControlPicker *picker : findChildren<ColorControlPicker *>())
        picker->setParentWindow(v);
}

WysiwygView *WysiwygInspectorSheet::view() const
{
    // Null without a scene, and also when the scene's view is of another class.
    return m_scene ? qobject_cast<WysiwygView *>(m_scene->view()) : nullptr;
}

WebProject *WysiwygInspectorSheet::site() const
{
    WysiwygView *v = view();
    // A shown page settles the answer with its own project; the lent sites are asked only when
    // there is no such page.
    if (auto *pageView = qobject_cast<WysiwygTamsorelView *>(v)) {
        if (WebPageData *page = pageView->currentPage())
            return page->project();
    }
    if (WebProject *project = WidgetSite::of(v))
        return project;
    return WidgetSite::of(parent());
}

WysiwygInspector *WysiwygInspectorSheet::inspector() const
{
    WysiwygView *v = view();
    return v ? v->inspector() : nullptr;
}

void WysiwygInspectorSheet::makeCompact(QWidget *widget)
{
    // This attribute has an effect on macOS only; the font below applies on each platform.
    widget->setAttribute(Qt::WA_MacSmallSize);
    setWidgetFont(widget, 11, false);
}

void WysiwygInspectorSheet::enableSpinBox(QSpinBox *spinBox, bool enabled)
{
    if (!enabled)
        spinBox->clear();
    spinBox->setEnabled(enabled);
}

void WysiwygInspectorSheet::changeSpinBoxValue(QSpinBox *spinBox, int value)
{
    // The blocker restores the previous signal state on return. A value beyond the box's range is
    // cut without any report, so the box may then differ from the data.
    const QSignalBlocker blocker(spinBox);
    spinBox->setValue(value);
}

#include "moc_WysiwygInspectorSheet.cpp"
