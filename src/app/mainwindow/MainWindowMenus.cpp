/*
 * Fills the menus whose content depends on the component kinds, the language and the project, and
 * turns a chosen kind into a new component on the page. Each kind has one action, kept in a
 * registry under its class name and shared by the Insertion menu and the popup; the tool bar
 * buttons copy their data and tool tip from it. A click from any of them ends in addNewComponent,
 * which reads the class name from the action's data.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/view/PageViewArea.h"
#include "core/xml/XmlMapping.h"
#include "model/component/WysiwygComponentData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QToolBar>

namespace {

const QString componentsGroup = QStringLiteral("components_class_v3");

// The kind's name as its module's translation context gives it.
QString componentDisplayName(const QString &className)
{
    std::unique_ptr<WysiwygComponentData> data = XmlMapping::createInstanceOf<WysiwygComponentData>(className);
    if (!data)
        return QString();
    // The module is needed only to learn its class name. Declared after the data, it is destroyed
    // before it.
    std::unique_ptr<WysiwygModuleGeneric> module(data->createModule());
    if (!module)
        return QString();
    const QString name = WysiwygModuleGeneric::translatedKindName(module->metaObject()->className());
    // Makes a missing translation visible, for example "*TmsrlDataImage *(untranslated)".
    if (name.isEmpty())
        return QLatin1Char('*') + className + QStringLiteral(" *(untranslated)");
    return name;
}

} // namespace

// Each inner list becomes one section of the menu, in this order.
QList<QStringList> MainWindow::componentGroups()
{
    return {
        {QStringLiteral("TmsrlDataImage"), QStringLiteral("TmsrlDataText"), QStringLiteral("TmsrlDataColorZone"),
         QStringLiteral("TmsrlDataButton"), QStringLiteral("TmsrlDataPhotoAlbum"), QStringLiteral("TmsrlDataDynMenu")},
        {QStringLiteral("TmsrlDataSearchEngine"), QStringLiteral("TmsrlDataMarketPlace"),
         QStringLiteral("TmsrlDataForm")},
        {QStringLiteral("TmsrlDataSound"), QStringLiteral("TmsrlDataVideo"), QStringLiteral("TmsrlDataFlash")},
        {QStringLiteral("TmsrlDataAnchor"), QStringLiteral("TmsrlDataFrame"), QStringLiteral("TmsrlDataHtml"),
         QStringLiteral("TmsrlDataCounter")},
    };
}

QAction *MainWindow::componentAction(QObject *owner, QMenu *menu, NamedActionRegistry &registry,
                                     const QString &className)
{
    // An action is created and connected only on first use, so rebuilding a menu does not connect
    // the slot twice.
    QAction *action = registry.action(className);
    if (!action) {
        action = new QAction(QIcon(QStringLiteral(":/icones_components/") + className + QStringLiteral(".png")),
                             QString(), owner);
        action->setObjectName(QStringLiteral("component_") + className);
        action->setData(className);
        connect(action, &QAction::triggered, this, &MainWindow::addNewComponent);
        registry.registerAction(className, action, componentsGroup);
    }
    // Renewed on each call, also for a reused action, so a rebuild brings in the current language.
    const QString name = componentDisplayName(className);
    action->setText(name);
    action->setToolTip(tr("Add %1").arg(name));
    if (menu)
        menu->addAction(action);
    return action;
}

void MainWindow::fillComponentMenu(QObject *owner, QMenu *menu, NamedActionRegistry &registry)
{
    // The actions belong to the owner, not to the menu, so clear() detaches them without deleting
    // them.
    menu->clear();
    const QList<QStringList> groups = componentGroups();
    for (int group = 0; group < groups.size(); ++group) {
        if (group > 0)
            menu->addSeparator();
        for (const QString &className : groups.at(group))
            componentAction(owner, menu, registry, className);
    }
}

void MainWindow::rebuildEditMenus()
{
    PageViewArea *view = m_ui.graphicsView;
    // Clearing a menu leaves the sub-menus it made (the alignments): each
    // rebuild would keep one more, in the words of its time.
    for (QMenu *menu : {m_ui.menuDisposition, m_ui.menuEdition})
        qDeleteAll(menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    m_ui.menuDisposition->clear();
    view->fillDispositionMenu(m_ui.menuDisposition);
    m_ui.menuEdition->clear();
    view->fillEditMenu(m_ui.menuEdition);
    fillComponentMenu(this, m_ui.menuInsertion, m_namedActions);
    WebProject *project = m_project.get();
    // Ends up true only if the transfer entry was really added: the project must be multilingual
    // and the view must supply an action.
    m_editMenusTransferLanguages = false;
    if (project && project->languages().isMultilanguage()) {
        if (QAction *transfer = view->languageTransferAction()) {
            m_ui.menuEdition->addSeparator();
            m_ui.menuEdition->addAction(transfer);
            m_editMenusTransferLanguages = true;
        }
    }
}

// Call it once, after fillComponentMenu has registered the kinds: buttons without a registered
// action are skipped, and a second call would make one click add two components.
void MainWindow::connectToolBarComponents()
{
    for (QAction *action : m_ui.mainToolBar->actions()) {
        QAction *named = m_namedActions.action(action->objectName().mid(6));
        if (!named || action == m_ui.actionAddComponent)
            continue;
        action->setData(named->data());
        action->setToolTip(named->toolTip());
        connect(action, &QAction::triggered, this, &MainWindow::addNewComponent);
    }
    connect(m_ui.actionAddComponent, &QAction::triggered, this, &MainWindow::raiseMenuInsertAllComponents);
}

void MainWindow::raiseMenuInsertAllComponents()
{
    // On the heap because popup() returns at once, while the menu is still open.
    auto *menu = new QMenu(this);
    fillComponentMenu(this, menu, m_namedActions);
    menu->popup(QCursor::pos());
}

void MainWindow::addNewComponent()
{
    // sender() is null in a direct call, so this works only as a slot.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString className = action->data().toString();
    if (className.isEmpty())
        return;
    m_ui.graphicsView->addNewComponent(className, action->toolTip());
    // Clicking a button can leave the focus elsewhere; this sends the next keys to the page.
    m_ui.graphicsView->setFocus(Qt::OtherFocusReason);
}
