#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ColorControlPicker;
class PickerGradientWidget;
class PickerImageWidget;
class QCheckBox;
class QComboBox;
class QStackedWidget;
class TransparencySlider;

// The inspector tab that edits a component's background: fill colours or
// gradient, picture, opacity, corner rounding, border width and colour, blur
// and shadow. It holds no data: every control is bound to one field of the
// "background" record of the selected components' working copies. The kind
// combo box only chooses which page of controls shows; what kind of
// background a component has is not stored.
//
// The border box keeps the object name "cb_border_size": modules recognise
// a border-width change by it and grow the component to keep its content
// in place.
class InspectorBackground : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorBackground(QWidget *parent = nullptr);

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

public slots:
    void on_cbBackground_currentIndexChanged(int index);

private:
    QComboBox *m_kind;
    QStackedWidget *m_pages;
    PickerGradientWidget *m_gradient;
    PickerImageWidget *m_image;
    QComboBox *m_corner;
    QComboBox *m_borderSize;
    QComboBox *m_blur;
    ColorControlPicker *m_borderColor;
    QCheckBox *m_shadow;
    TransparencySlider *m_opacity;
};
