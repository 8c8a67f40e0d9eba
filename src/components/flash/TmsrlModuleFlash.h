#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

// The canvas side of a Flash movie: the kind's icon with the movie's title
// (or "flash") as caption, stacked above the ordinary components.
class TmsrlModuleFlash : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleFlash() = default;

    void reload(bool) override {}
    // Keeps the item at least 5 x 5.
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override { return false; }
    void paint(QPainter *painter) override;
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;
};
