#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

// The map's sheet: a map has nothing of its own to edit.
class InspectorGoogleMap_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorGoogleMap_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("general_image.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *, WysiwygModuleGeneric *) override {}
};
