#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class PickerBoolCheckWidget;
class QComboBox;
class TmsrlLinkWidget;

// The sound's file, whether it starts with the page and loops, and its
// start volume.
class InspectorSound_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorSound_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_sound_general.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 480; }

    TmsrlLinkWidget *link_widget;
    PickerBoolCheckWidget *option_play_at_startup;
    PickerBoolCheckWidget *option_loop_play;
    QComboBox *cb_default_volume;
};
