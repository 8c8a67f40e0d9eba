#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class HtmlCodeHighlighter;
class PickerBoolCheckWidget;
class PlainTextHighlighter;
class QGroupBox;
class QLineEdit;
class StylizedGroupButton;
class TmsrlDataHtml;

// The HTML code component's sheet: description, preview switch, the "activate
// code" box and the code editor, with a button that puts the placeholder of a
// project file (chosen in the resources dialog) at the cursor.
class InspectorHtml_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorHtml_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_html.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 445; }

    // The placeholder strictly around the editor's selection: its range and
    // name; false when there is none.
    bool placeholderAtSelection(int *start, int *end, QString *name) const;

    QLineEdit *html_description = nullptr;
    PickerBoolCheckWidget *cb_enabled_preview = nullptr;
    QGroupBox *main_box = nullptr;
    StylizedGroupButton *group_button_html = nullptr;
    PlainTextHighlighter *code_edit = nullptr;
    HtmlCodeHighlighter *highlighter = nullptr;

public slots:
    void onInsertUrl();

private:
    TmsrlDataHtml *current() const;
    void rebuildAttachedFiles();
};
