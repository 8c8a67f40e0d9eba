#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class QCheckBox;
class UIFlashVariablesEditor;

// The variables handed to one selected Flash movie and its full-screen
// permission. The embedded editor works on the working copy's own list:
// it is attached again at every refresh (working copies are replaced
// between refreshes) and detached when another kind is shown or the sheet
// is hidden, so it never edits a list that is gone; shown again, it takes
// the current working copy's list.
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
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
