#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

class QLineEdit;

// The anchor's sheet: its name, limited while typing to letters A to Z, digits,
// "_" and "-", at most 15 of them, so that it works in an address as it is.
class InspectorAnchor_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorAnchor_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_anchor.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

    QLineEdit *edit_anchor_name = nullptr;
};
