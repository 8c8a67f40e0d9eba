#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ColorControlPicker;
class QCheckBox;
class QComboBox;
class QToolButton;

// The look of the form's labels and inputs: cell fill and outline, the label
// font, size, style and colour, the input text's size and colour, and text
// drawn as vectors. Every widget is bound to each selected form.
class InspectorForm_text_design : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorForm_text_design(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_text_and_design.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

private:
    ColorControlPicker *m_cellColor;
    ColorControlPicker *m_borderColor;
    QComboBox *m_font;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_underline;
    ColorControlPicker *m_textColor;
    QComboBox *m_size;
    ColorControlPicker *m_inputColor;
    QComboBox *m_inputSize;
    QCheckBox *m_vector;
};
