#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ColorControlPicker;
class QCheckBox;
class QComboBox;
class QToolButton;

// The look of the form's submit and reset buttons, which share one style:
// shape, colours of the normal and mouse-over states, caption font, 3D
// effect and shadow, and whether the reset button is shown. Every widget is
// bound to each selected form.
class InspectorForm_but_design : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorForm_but_design(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("general_button.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

private:
    QComboBox *m_shape;
    ColorControlPicker *m_colors[2][3];
    QComboBox *m_font;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QComboBox *m_size;
    QCheckBox *m_effect;
    QCheckBox *m_shadow;
    QCheckBox *m_reset;
};
