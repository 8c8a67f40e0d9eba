#pragma once

#include "components/playernavbar/NavbarDesignWidgets.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <memory>

class PickerBoolCheckWidget;
class PlainTextHighlighter;
class QComboBox;
class QStackedWidget;
class QTabWidget;
class TmsrlLinkWidget;

// The video's one sheet: the kind of video, then either the pasted online
// code, or the Flash video file with its start options ("General" tab) and
// the look of the player's bar ("Design" tab).
class InspectorVideo_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorVideo_general(QWidget *parent = nullptr);
    ~InspectorVideo_general() override;

    QString iconFileName() const override { return QStringLiteral("inspect_video_general.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 480; }

    QComboBox *cb_type_video;
    QStackedWidget *stackedWidget;
    QTabWidget *tabWidget;
    TmsrlLinkWidget *link_widget;
    PickerBoolCheckWidget *option_play_at_startup;
    PickerBoolCheckWidget *option_loop_play;
    QComboBox *cb_default_volume;
    PlainTextHighlighter *edit_online_code;
    std::unique_ptr<NavbarDesignWidgets> navbar;

public slots:
    void onChangeTypeVideo(int index);
};
