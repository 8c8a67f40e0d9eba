/*
 * Builds the sheet for a movie's title and link, and ties both fields to the movie being edited.
 * The constructor only creates and arranges the widgets; nothing is connected to data there.
 * Later, refresh hands the properties manager each widget together with the address of the
 * matching field, so edits travel through the manager and no code here copies values.
 */
#include "components/flash/InspectorFlash_general.h"

#include "components/flash/TmsrlDataFlash.h"
#include "components/flash/TmsrlModuleFlash.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Serves the object name alone. The translate calls spell the same context out as a literal, so a
// change here leaves the translations untouched.
const char *const flashGeneralContext = "inspect_flash_generalClass";
}

InspectorFlash_general::InspectorFlash_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(flashGeneralContext));
    resize(202, 528);
    setWindowTitle(QCoreApplication::translate("inspect_flash_generalClass", "inspect_flash_generalClass"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QCoreApplication::translate("inspect_flash_generalClass", "Title"), this);
    title->setObjectName(QStringLiteral("label_2"));
    title->setStyleSheet(small);
    layout->addWidget(title);
    component_description = new QLineEdit(this);
    component_description->setObjectName(QStringLiteral("component_description"));
    component_description->setStyleSheet(small);
    layout->addWidget(component_description);
    link_widget = new TmsrlLinkWidget(this, 111);
    link_widget->setObjectName(QStringLiteral("link_widget"));
    link_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(link_widget);
    link_widget->setAllowedLinkTypes(TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);
    // Taken from the constructor's argument; a missing parent, or one that is not an inspector,
    // gives null here.
    link_widget->setInspector(qobject_cast<WysiwygInspector *>(parent));
}

void InspectorFlash_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Runs before the check, so it happens even when nothing gets bound, and before the binding,
    // so that the bound value is set last.
    link_widget->reload();
    auto *movie = dynamic_cast<TmsrlDataFlash *>(workingCopy);
    if (!qobject_cast<TmsrlModuleFlash *>(module) || !movie)
        return;
    // The manager receives the addresses of the movie's own fields, so the working copy has to
    // outlive these bindings.
    manager()->bindLineEdit(component_description, &movie->comp_desc);
    manager()->bindXmlValue(link_widget, &movie->file);
}

#include "moc_InspectorFlash_general.cpp"
