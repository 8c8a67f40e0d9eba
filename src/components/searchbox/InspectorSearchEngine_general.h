#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class ColorControlPicker;
class QCheckBox;
class QComboBox;
class QPushButton;

// The search box's own sheet: the button's width and the field's corner,
// border colour and font size, and the button that opens the site's search
// indexation settings. The button's look and texts are edited in the button
// sheets; the vector-text switch too, so this sheet keeps its own hidden.
class InspectorSearchEngine_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorSearchEngine_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_search_engine_general.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 455; }

    QComboBox *cb_button_size = nullptr;
    QComboBox *cb_button_corner = nullptr;
    ColorControlPicker *field_border_color = nullptr;
    QComboBox *cb_field_font_size = nullptr;
    QCheckBox *cb_text_vectorization = nullptr;
    QPushButton *pbSettings = nullptr;

public slots:
    void on_pbSettings_clicked();
};
