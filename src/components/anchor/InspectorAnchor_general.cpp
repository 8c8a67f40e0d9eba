/*
 * Supplies the inspector sheet on which the name of an anchor component is edited. The sheet type
 * registers itself with the sheet factory at program start, so no other code has to name it. The
 * constructor builds the label and the restricted input field, and refresh() ties that field to
 * the anchor being edited.
 */
#include "components/anchor/InspectorAnchor_general.h"

#include "components/anchor/TmsrlDataAnchor.h"
#include "components/anchor/TmsrlModuleAnchor.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Exists only for its initializer, which runs the registration during static initialization; the
// value itself carries nothing.
const bool anchorSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorAnchor_general>();
    return true;
}();

} // namespace

InspectorAnchor_general::InspectorAnchor_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    const char *context = "inspect_anchor_generalClass";
    setObjectName(QLatin1String(context));
    setWindowTitle(QCoreApplication::translate("inspect_anchor_generalClass", "inspect_anchor_generalClass"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QCoreApplication::translate("inspect_anchor_generalClass", "Anchor name"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    layout->addWidget(label);
    edit_anchor_name = new QLineEdit(this);
    edit_anchor_name->setObjectName(QStringLiteral("edit_anchor_name"));
    edit_anchor_name->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    // The whole text must match: "part-2_b" is accepted, while a space or an accented letter
    // cannot be typed. An empty field counts as unfinished input, so the user can clear it and
    // start again.
    edit_anchor_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9_-]+")), this));
    edit_anchor_name->setMaxLength(15);
    layout->addWidget(edit_anchor_name);
    layout->addSpacerItem(new QSpacerItem(20, 290, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Finds children by object name, so it has to come after the widgets are created and named.
    QMetaObject::connectSlotsByName(this);
}

void InspectorAnchor_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *anchor = dynamic_cast<TmsrlDataAnchor *>(workingCopy);
    // Both the module and its data must be of the anchor kind; for anything else, null included,
    // the field keeps its present state.
    if (!qobject_cast<TmsrlModuleAnchor *>(module) || !anchor)
        return;
    // The manager gets the address of the name inside the working copy, so each new copy needs
    // another refresh().
    manager()->bindLineEdit(edit_anchor_name, &anchor->anchorName);
}

#include "moc_InspectorAnchor_general.cpp"
