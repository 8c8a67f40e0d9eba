#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ColorControlPicker;
class QCheckBox;
class QComboBox;
class QGroupBox;

// The first sheet of a text component: link colours and underlining, inner
// margin, scroll bar, automatic scrolling with its speed and direction, the
// optimised layout and text vectorisation, each bound with undo.
class InspectorText_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorText_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("text_general.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 500; }

    QComboBox *marginCombo() const { return m_margin; }
    QComboBox *speedCombo() const { return m_speed; }
    QComboBox *orientationCombo() const { return m_orientation; }

private:
    ColorControlPicker *m_linkColor;
    QCheckBox *m_linkUnderline;
    ColorControlPicker *m_linkOverColor;
    QCheckBox *m_linkOverUnderline;
    QComboBox *m_margin;
    QCheckBox *m_hideScrollbar;
    QGroupBox *m_scrolling;
    QComboBox *m_speed;
    QComboBox *m_orientation;
    QCheckBox *m_optimize;
    QCheckBox *m_vectorization;
};
