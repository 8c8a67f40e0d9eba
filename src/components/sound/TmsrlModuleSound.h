#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

// The canvas side of a sound: a preview of the player's bar over the whole
// item, or the kind's icon while the bar is hidden. A sound the user inserts
// starts at 290 x 25.
class TmsrlModuleSound : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleSound() = default;

    void reload(bool newComponent) override;
    // Keeps the item at least 100 x 15.
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override { return false; }
    void paint(QPainter *painter) override;
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;
};
