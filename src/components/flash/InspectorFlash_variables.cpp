/*
 * Embeds the variables editor above a check box and binds both to the selected movie. The sheet
 * starts in the unbound state, since the constructor ends with bindingsCleared; refresh binds and
 * enables the two widgets, and bindingsCleared disables them again. The variable list travels
 * between movie and editor as XML text, the check box as a plain bool.
 */
#include "components/flash/InspectorFlash_variables.h"

#include "components/flash/TmsrlDataFlash.h"
#include "components/flash/TmsrlModuleFlash.h"
#include "components/flashvars/UIFlashVariablesEditor.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QVBoxLayout>

InspectorFlash_variables::InspectorFlash_variables(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InspectorFlash_variables"));
    resize(203, 495);
    setWindowTitle(QCoreApplication::translate("InspectorFlash_variables", "inspect_flash_generalClass"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    // False asks for the embedded form, without the OK and Cancel row.
    fveVarsEditor = new UIFlashVariablesEditor(this, false);
    fveVarsEditor->setObjectName(QStringLiteral("fveVarsEditor"));
    layout->addWidget(fveVarsEditor);
    cb_fullscreen = new QCheckBox(QCoreApplication::translate("InspectorFlash_variables", "Permit fullscreen mode"), this);
    cb_fullscreen->setObjectName(QStringLiteral("cb_fullscreen"));
    cb_fullscreen->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    layout->addWidget(cb_fullscreen);
    fveVarsEditor->setLabelText(QCoreApplication::translate("InspectorFlash_variables", "Optionnal flash variables"));
    // Has to come last, as it uses both widgets created above.
    bindingsCleared();
}

void InspectorFlash_variables::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *movie = dynamic_cast<TmsrlDataFlash *>(workingCopy);
    if (!qobject_cast<TmsrlModuleFlash *>(module) || !movie)
        return;
    manager()->bindXmlValue(fveVarsEditor, &movie->flash_vars);
    manager()->bindCheckBox(cb_fullscreen, &movie->use_fullscreen);
    // Undoes the disabling in bindingsCleared; without it the widgets would stay grey although a
    // movie is bound.
    fveVarsEditor->setEnabled(true);
    cb_fullscreen->setEnabled(true);
}

void InspectorFlash_variables::bindingsCleared()
{
    // setVariables emits no valueXmlChanged, so emptying the editor is not mistaken for the user
    // deleting the movie's variables.
    fveVarsEditor->setVariables({});
    fveVarsEditor->setEnabled(false);
    cb_fullscreen->setEnabled(false);
}

#include "moc_InspectorFlash_variables.cpp"
