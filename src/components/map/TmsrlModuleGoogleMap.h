#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

class EmbedPreview;

// The canvas side of a map: a web preview of an empty document and the
// framework's selection frame; nothing is painted.
class TmsrlModuleGoogleMap : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleGoogleMap();

    EmbedPreview *preview() const { return m_preview; }

    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override
    {
        return false;
    }
    void paint(QPainter *) override {}
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;

private:
    EmbedPreview *m_preview;
};
