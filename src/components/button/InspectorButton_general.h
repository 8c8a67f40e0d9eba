#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ButtonProperties;
class ButtonStateStyle;
class ColorControlPicker;
class PickerImageWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;

// The button style's sheet: shape, corner, shadow and 3D effect, and the
// look of the normal, mouse-over and active states. It edits the style of a
// button and that of a search box's button (a search box has no active state
// and no pictures on its button).
class InspectorButton_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorButton_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("general_button.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 445; }

    // The widgets of one state's tab; the normal tab has no switches.
    struct StateWidgets
    {
        QGroupBox *enabled = nullptr;
        QGroupBox *ownBackground = nullptr;
        ColorControlPicker *backgroundColor = nullptr;
        QLabel *lightingLabel = nullptr;
        ColorControlPicker *glowColor = nullptr;
        PickerImageWidget *backgroundImage = nullptr;
        QGroupBox *ownPictogram = nullptr;
        PickerImageWidget *pictogram = nullptr;
        QComboBox *pictogramSize = nullptr;
        QGroupBox *ownText = nullptr;
        ColorControlPicker *textColor = nullptr;
        QCheckBox *textShadow = nullptr;
        QCheckBox *underline = nullptr;
    };

    QComboBox *shapeCombo() const { return m_shape; }
    QComboBox *cornerCombo() const { return m_corner; }
    QLabel *cornerLabel() const { return m_cornerLabel; }
    QTabWidget *tabs() const { return m_tabs; }
    const StateWidgets &stateWidgets(int index) const { return m_states[index]; }

public slots:
    void onComboShapeChanged(int index);
    void updateCornerEnabled(int shape);

private:
    QWidget *buildNormalTab();
    QWidget *buildSwitchedTab(int index, const QString &prefix, const QString &enabledTitle,
                              const QString &lightingName);
    void bindState(ButtonStateStyle &state, const StateWidgets &widgets);

    QComboBox *m_shape = nullptr;
    QCheckBox *m_3dEffect = nullptr;
    QCheckBox *m_shadow = nullptr;
    QLabel *m_cornerLabel = nullptr;
    QComboBox *m_corner = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_activeTab = nullptr;
    QGroupBox *m_normalPictogramGroup = nullptr;
    StateWidgets m_states[3];
};
