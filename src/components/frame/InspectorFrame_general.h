#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class PickerBoolCheckWidget;
class QLabel;
class QLineEdit;
class TmsrlDataFrame;
class TmsrlLinkWidget;

// The frame's sheet: its title, the element name links use to open inside
// it (following the title while it is typed), the preview switch and the link
// (no link, a page, a web address or a file).
class InspectorFrame_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorFrame_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_frame.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 510; }

    QLineEdit *component_description = nullptr;
    QLabel *label_frame_id = nullptr;
    PickerBoolCheckWidget *cb_enabled_preview = nullptr;
    TmsrlLinkWidget *link_widget = nullptr;

public slots:
    void onPropertiesChanged();
};
