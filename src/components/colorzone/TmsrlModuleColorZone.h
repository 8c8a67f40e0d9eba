#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

// The canvas side of a colour zone: the common background, and the link
// marker when the zone has a link. A zone the user inserts starts as a
// 150 x 100 box with a top-to-bottom blue-grey gradient and corner 5.
class TmsrlModuleColorZone : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleColorZone() = default;

    void reload(bool newComponent) override;
    // Keeps the item at least as large as its border on both sides.
    void onDataChanged(const QString &previous) override;
    void paint(QPainter *painter) override;
    bool canRotate() const override { return true; }
    QStringList sheetNames() const override;
    QString title() const override;
};
