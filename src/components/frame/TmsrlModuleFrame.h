#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

class EmbedPreview;
class TmsrlDataFrame;

// The canvas side of a frame: a live picture of its web address or file when
// the preview is on, else the kind's icon with the description (or the link's
// text). Pages of the site are not previewed.
class TmsrlModuleFrame : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleFrame();

    TmsrlDataFrame *frameData() const;
    EmbedPreview *preview() const { return m_preview; }

    // The address the preview shows, empty when the link cannot be previewed
    // (preview off, no link, a page link, a file name that is not one plain
    // name, no open site).
    QString previewAddress() const;
    void refreshPreview();

    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    void paint(QPainter *painter) override;
    void updateBackground() override {}
    QStringList sheetNames() const override;
    QString title() const override;
    QString caption() const;

private:
    EmbedPreview *m_preview;
};
