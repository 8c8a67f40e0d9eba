#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ColorControlPicker;
class GroupTextAlignmentButtonWidget;
class PickerBoolCheckWidget;
class PickerBoolGroupWidget;
class PickerComboListIntWidget;
class PickerGradientWidget;
class QCheckBox;
class QComboBox;
class QTabWidget;
class QToolButton;

// The dynamic menu's look: one page for the bar and one for the sub-menus
// (font, size, alignment, styles and colour of the text, background, the
// style under the mouse, corners and borders), and the vector-text flag.
// Works through bindings only, so it edits every selected menu at once.
class InspectorDynMenu_design : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorDynMenu_design(QWidget *parent = nullptr);
    ~InspectorDynMenu_design() override;

    QString iconFileName() const override { return QStringLiteral("dynmenu_design.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 445; }

    // The widgets of one page (0: the bar, 1: the sub-menus).
    struct LevelPage {
        QComboBox *font = nullptr;
        QComboBox *size = nullptr;
        QToolButton *bold = nullptr;
        QToolButton *italic = nullptr;
        QToolButton *underline = nullptr;
        ColorControlPicker *textColor = nullptr;
        GroupTextAlignmentButtonWidget *align = nullptr;
        PickerBoolGroupWidget *overBox = nullptr;
        ColorControlPicker *overTextColor = nullptr;
        ColorControlPicker *overBgColor = nullptr;
        PickerBoolCheckWidget *overUnderlined = nullptr;
        PickerGradientWidget *gradient = nullptr;
        PickerComboListIntWidget *corner = nullptr;
        ColorControlPicker *borderColor = nullptr;
    };
    const LevelPage &page(int index) const { return m_pages[index]; }
    ColorControlPicker *separatorColor() const { return m_separatorColor; }
    PickerBoolCheckWidget *shadowCheck() const { return m_shadow; }
    QCheckBox *vectorizationCheck() const { return m_vectorization; }
    QTabWidget *tabs() const { return m_tabs; }

    // The toolkit's own word for "No" (Qt's catalogue first), without "&".
    static QString noText();

private:
    QWidget *buildPage(int index);

    QTabWidget *m_tabs = nullptr;
    LevelPage m_pages[2];
    ColorControlPicker *m_separatorColor = nullptr;
    PickerBoolCheckWidget *m_shadow = nullptr;
    QCheckBox *m_vectorization = nullptr;
};
