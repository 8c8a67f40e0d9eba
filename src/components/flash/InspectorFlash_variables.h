#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class QCheckBox;
class UIFlashVariablesEditor;

// The variables handed to one selected Flash movie and its full-screen
// permission. The embedded editor is bound to the working copy's list
// through the properties manager like any other field, so its edits reach
// the movie bound at that moment and nothing once the bindings are gone;
// without a bound movie it is emptied and disabled.
class InspectorFlash_variables : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorFlash_variables(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_flash_variables.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 500; }

    UIFlashVariablesEditor *fveVarsEditor;
    QCheckBox *cb_fullscreen;

protected:
    void bindingsCleared() override;
};
