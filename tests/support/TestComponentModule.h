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
    QString componentName() const override { return QStringLiteral("TestBox"); }
};

// The module of the kind that cannot turn.
class TmsrlModuleTestStill : public TmsrlModuleTestBox
{
public:
    bool canRotate() const override { return false; }
    QString componentName() const override { return QStringLiteral("TestStill"); }
};

// The module of the kind with a live preview: the HTML of its fill colour.
class TmsrlModuleTestWeb : public TmsrlModuleTestBox
{
public:
    bool hasWebPreview() const override { return true; }
    QString previewHtml() const override;
    QString componentName() const override { return QStringLiteral("TestWeb"); }
};
