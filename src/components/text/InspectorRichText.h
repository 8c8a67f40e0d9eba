#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

// The sheet that holds the formatting toolbar while a text is edited in
// place; the text item puts the toolbar into it and shows it.
class InspectorRichText : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorRichText(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("text.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
};
