#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

// The canvas side of a video: the kind's icon over the whole item and, for
// a Flash video whose bar is shown, a preview of the player's bar along the
// bottom. A video the user inserts starts at 260 x 220.
class TmsrlModuleVideo : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleVideo() = default;

    void reload(bool newComponent) override;
    // Keeps the item at least 100 x 100.
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override { return false; }
    void paint(QPainter *painter) override;
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;
};
