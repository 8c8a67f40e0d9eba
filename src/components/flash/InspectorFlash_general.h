/*
 * Declares a sheet whose two fields are built once in the constructor and bound afresh when
 * refresh meets a movie.
 */
#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class QLineEdit;
class TmsrlLinkWidget;

// The Flash movie's title and file, for one selected movie.
class InspectorFlash_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorFlash_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_flash_general.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 500; }

    // Both widgets are children of the sheet, so Qt deletes them with it.
    QLineEdit *component_description;
    TmsrlLinkWidget *link_widget;
};
