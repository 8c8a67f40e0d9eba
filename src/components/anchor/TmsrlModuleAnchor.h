#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

// The canvas side of an anchor: the kind's icon with "#" and the name. A new
// anchor is 140 x 35; it cannot be made smaller than 100 x 35.
class TmsrlModuleAnchor : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleAnchor() = default;

    // Only a user's new anchor gets its first size; nothing else to load.
    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override
    {
        return false;
    }
    void paint(QPainter *painter) override;
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;
    QString caption() const;
};
