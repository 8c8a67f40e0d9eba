/*
 * Holds a component's data together with a working copy for editing, and supplies neutral defaults
 * for the hooks that the kinds override. The copy is made on first demand and checked against the
 * data by revision number, so that editing starts from the current state without cloning each
 * time. Stacking, repainting, removal and the inspector go through the canvas item and its scene,
 * and fall back or do nothing while there is no item.
 */
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/ModulePixmapCache.h"

#include <QCoreApplication>

WysiwygModuleGeneric::WysiwygModuleGeneric() = default;

WysiwygModuleGeneric::~WysiwygModuleGeneric() = default;

// Takes ownership of the data. The working copy belongs to the old data and is dropped with it, so
// pointers obtained earlier from either one must not be used afterwards.
void WysiwygModuleGeneric::setData(std::unique_ptr<WysiwygComponentData> data)
{
    m_data = std::move(data);
    m_workingCopy.reset();
}

WysiwygComponentData *WysiwygModuleGeneric::workingCopy() const
{
    // Cloned on first use, and null while there is no data. An existing copy is returned as it is,
    // even if the data has changed since; currentWorkingCopy() is the one that catches up.
    if (!m_workingCopy && m_data) {
        m_workingCopy = m_data->cloneAs<WysiwygComponentData>();
        m_copyRevision = m_dataRevision;
    }
    return m_workingCopy.get();
}

WysiwygComponentData *WysiwygModuleGeneric::currentWorkingCopy()
{
    if (!m_workingCopy || !m_data)
        return workingCopy();
    if (m_copyRevision != m_dataRevision) {
        // Writing both out costs far less than reading one back: most
        // changes reach the data through the copy, which holds them already.
        const QString tag = QStringLiteral("dump");
        // The copy is overwritten in place and not cloned anew, so pointers to it stay valid.
        if (m_workingCopy->toXml(tag, true) != m_data->toXml(tag, true))
            m_workingCopy->copyFrom(static_cast<const WysiwygComponentData *>(m_data.get()));
        // Recorded even when both were equal, so the next call skips the comparison until the data
        // changes again.
        m_copyRevision = m_dataRevision;
    }
    return m_workingCopy.get();
}

QPixmap WysiwygModuleGeneric::cachedPixmap(const QString &key, const QString &filePath,
                                           const QSize &size)
{
    return ModulePixmapCache::pixmap(key, filePath, size);
}

void WysiwygModuleGeneric::populateContextMenu(QMenu *)
{
}

void WysiwygModuleGeneric::releaseCaches()
{
}

void WysiwygModuleGeneric::reload(bool)
{
}

void WysiwygModuleGeneric::onDataChanged(const QString &)
{
}

void WysiwygModuleGeneric::onGeometryChanged(const QSize &)
{
    // A kind that handles data changes also gets geometry changes this way, with an empty previous
    // state; one that wants to treat them apart overrides this method.
    onDataChanged(QString());
}

void WysiwygModuleGeneric::dropMimeData(QGraphicsSceneDragDropEvent *)
{
}

bool WysiwygModuleGeneric::acceptsMimeData(const QMimeData *) const
{
    return false;
}

bool WysiwygModuleGeneric::applyPropertyChange(QObject *, WysiwygComponentData *,
                                               WysiwygComponentData *)
{
    // False tells the caller that the working copy was not adjusted.
    return false;
}

void WysiwygModuleGeneric::handleShortcut(const QKeySequence &)
{
}

QString WysiwygModuleGeneric::componentName() const
{
    // The meta object gives the class of the actual kind, so each kind is looked up under its own
    // name.
    const QString name = translatedKindName(metaObject()->className());
    return name.isEmpty() ? QString::fromLatin1(metaObject()->className()) : name;
}

QString WysiwygModuleGeneric::translatedKindName(const char *moduleClassName)
{
    static const char key[] = "Component Name";
    const QString name = QCoreApplication::translate(moduleClassName, key);
    // translate() returns the key itself when there is no translation. That is turned into an
    // empty string, which lets componentName() fall back to the class name.
    return name == QLatin1String(key) ? QString() : name;
}

void WysiwygModuleGeneric::sheetActivated(QWidget *)
{
}

// Items fall into three bands one million apart. With a stacking value of 5, an item that is not
// editable gets -999995, a normal one 5 and a selected one 1000005. Stacking values must stay well
// below that step for the bands not to mix. Without an item the z of the data counts, or 0.
int WysiwygModuleGeneric::displayZValue() const
{
    if (!m_item)
        return m_data ? m_data->geometry().z : 0;
    const int z = m_item->stackingValue();
    if (!m_item->isEditable())
        return z - 1000000;
    return m_item->isSelected() ? z + 1000000 : z;
}

void WysiwygModuleGeneric::setEditMode(bool)
{
}

QList<WysiwygCanvasButton *> WysiwygModuleGeneric::createCanvasButtons()
{
    return {};
}

void WysiwygModuleGeneric::prepareRefresh()
{
}

void WysiwygModuleGeneric::updateBackground()
{
}

QSize WysiwygModuleGeneric::keepRatioSize(const WysiwygComponentData *data) const
{
    return data ? data->geometry().size_kp_ratio : QSize();
}

int WysiwygModuleGeneric::borderWidth(const WysiwygComponentData *) const
{
    return 0;
}

void WysiwygModuleGeneric::repaintComponent()
{
    if (m_item)
        m_item->repaintAll();
}

void WysiwygModuleGeneric::action_remove()
{
    WysiwygScene *scene = m_item ? m_item->wysiwygScene() : nullptr;
    // Removal goes through the scene by uid; the module does not delete its item itself.
    if (scene)
        scene->removeComponents({ m_item->uid() });
}

void WysiwygModuleGeneric::action_show_inspector()
{
    WysiwygScene *scene = m_item ? m_item->wysiwygScene() : nullptr;
    if (!scene)
        return;
    // The tool tip is a mere hint; the inspector is asked for in both cases.
    if (const WysiwygView *view = scene->wysiwygView(); view && view->isInspectorVisible())
        scene->showToolTip(tr("Properties Inspector is already visible !"));
    scene->showInspector();
}

#include "moc_WysiwygModuleGeneric.cpp"
