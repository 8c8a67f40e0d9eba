#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

class EmbedPreview;
class TmsrlDataHtml;

// The canvas side of an HTML code component: the rendered code when the
// preview is on and a renderer has drawn it, else the kind's icon with the
// description (or "HTML").
class TmsrlModuleHtml : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleHtml();

    TmsrlDataHtml *htmlData() const;
    EmbedPreview *preview() const { return m_preview; }

    // The code itself, placeholders and variables as they stand, when the
    // preview is on and the code active and not empty; else the preview hides.
    void refreshPreview();

    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    // The preview is compared with what it was last given, and the kind has
    // no background: the previous dump is not read.
    bool readsPreviousDump() const override { return false; }
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override
    {
        return false;
    }
    void paint(QPainter *painter) override;
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;

private:
    EmbedPreview *m_preview;
    // What the preview was last given.
    bool m_shownPreviewFlag = false;
    bool m_shownActive = true;
    QString m_shownCode;
    QSize m_shownSize;
};
