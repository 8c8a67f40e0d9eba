#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>

class BackgroundProperties;
class ColorControlPicker;
class PickerImageWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TmsrlDataImage;
class TransparencySlider;

// The image component's first inspector sheet: the normal and mouse-over
// pictures, the tooltip of the language the canvas shows, the border (corner
// radius, width, feathering, colour), the effect, the opacity and the switch
// that plays a GIF as an animation. Every edit goes through the properties
// manager onto the undo stack.
//
// The normal picture can be replaced but never removed. An animated GIF is
// drawn as it is: the controls that would change its look are disabled, and
// the geometry sheet hides its rotation. The feathered edge is offered only
// without shadow or reflection.
class InspectorImage_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorImage_general(QWidget *parent = nullptr);
    ~InspectorImage_general() override;

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 395; }

    // The widgets, by their form names.
    QWidget *form() const { return m_form; }
    PickerImageWidget *bt_image_0 = nullptr;
    PickerImageWidget *bt_image_1 = nullptr;
    QLineEdit *edit_tooltip = nullptr;
    QGroupBox *groupBox = nullptr;
    QComboBox *cb_corner = nullptr;
    QComboBox *cb_border_size = nullptr;
    QComboBox *cb_blur = nullptr;
    ColorControlPicker *bt_color_border = nullptr;
    QComboBox *cb_effect = nullptr;
    TransparencySlider *slider_opacity = nullptr;
    QCheckBox *cb_animated_gif = nullptr;

public slots:
    void onTooltipChanged(const QString &text);
    void refreshGifCheckbox();
    void refreshWidgetWithAnimatedGif();
    void onEffectChanged(int index);

private:
    int selectionCount() const;
    void allowLinkTypes(int types);
    void showRotationControls(bool visible);

    // The working copy of the module last refreshed, while that module lives.
    TmsrlDataImage *current() const;

    QWidget *m_form = nullptr;
    QPointer<WysiwygModuleGeneric> m_currentModule;
    QString m_langCode;
};
