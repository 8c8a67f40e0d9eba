#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class PickerComboListStringWidget;
class PlainTextHighlighter;
class QLabel;
class QStackedWidget;

// The visit counter's sheet: the looks the host's counter service offers, or,
// for a host without counter, the user's own HTML code. One counter at a time.
class InspectorCounter_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorCounter_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_counter.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 445; }

    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_predefined_counter = nullptr;
    QWidget *page_html_counter = nullptr;
    PickerComboListStringWidget *main_aspect_list = nullptr;
    QLabel *snapshot = nullptr;
    PlainTextHighlighter *edit_html = nullptr;
};
