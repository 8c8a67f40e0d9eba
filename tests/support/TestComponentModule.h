#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

// The module of the test component kind: its background, then its content
// area filled with the data's plain colour.
class TmsrlModuleTestBox : public TmsrlModuleGeneric
{
public:
    TmsrlModuleTestBox() = default;

    void paint(QPainter *painter) override;
    QStringList sheetNames() const override;
    QString title() const override { return QStringLiteral("TestBox properties"); }
    bool canRotate() const override { return true; }
};
