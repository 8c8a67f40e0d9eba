#pragma once

#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include "core/painting/LargeImageWork.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QUrl>

class AsyncImage;
class ColorPalette;
class TmsrlDataGeneric;
class QThreadPool;
class WebProject;
#include "wysiwyg/webpreview/WebPreviewProxy.h"

// Base of every component kind's module. It renders and caches the
// component's background (picture, gradient, rounded corners, border, soft
// edge, shadow and opacity), keeps it up to date with the least work when the
// data changes, widens the component outward when its border grows, and
// offers the kinds painters that give them one look: the background with its
// shadow, the shadow of any image, an information box, the link marker and
// the placeholder of a kind without visible content.
//
// Painting only draws images rendered beforehand; nothing is rendered again
// while the item is being resized by its handles (the resize ends with
// updateBackground()).
class TmsrlModuleGeneric : public WysiwygModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleGeneric();
    ~TmsrlModuleGeneric() override;

    // The component's data.
    TmsrlDataGeneric *data() const;
    // Kinds that show their HTML live on the canvas: the HTML to show, or a
    // page stored on this computer (which wins when set). The picture of it is
    // redone after each data change when a renderer is installed; otherwise,
    // while it is not drawn yet, and when both are empty, such kinds are seen
    // through their own painting (their placeholder).
    virtual bool hasWebPreview() const { return false; }
    virtual QString previewHtml() const { return QString(); }
    virtual QUrl previewPage() const { return QUrl(); }
    WebPreviewProxy *webPreview() const { return m_preview; }

    // The site of the page view the item is drawn in (see WidgetSite); null
    // while it is in none, or its site is closed.
    WebProject *site() const;
    // The theme palette of that site (the default colours while in none):
    // what the item's images are drawn with, wherever they are drawn.
    ColorPalette sitePalette() const;

    // The language in which the item shows its texts, from the canvas's view;
    // with no view a developer's warning and the empty code.
    QString getCurrentLangCode() const;
    // getCurrentLangCode(), or the open site's message language when empty.
    QString getEffectiveLangCode() const;
    // The site's language codes when the item shows a language, else one
    // empty code.
    QStringList languageCodes() const;

    // Per-language masking entries on a multilingual site.
    void populateContextMenu(QMenu *menu) override;
    // Remove and properties.
    QList<WysiwygCanvasButton *> createCanvasButtons() override;
    void releaseCaches() override;
    void reload(bool fromCache) override;
    void onDataChanged(const QString &previous) override;
    // Grows or shrinks the working copy outward when the background sheet's
    // border size changes, so the content keeps its place.
    bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                             WysiwygComponentData *workingCopy) override;
    int displayZValue() const override;
    void updateBackground() override;
    int borderWidth(const WysiwygComponentData *data) const override;

    // The background pipeline: render from the loaded picture, load the
    // picture again (synchronously) and render, or redo only the shadow. The
    // first background and a large one are rendered in a worker and shown
    // when they are done.
    void renderBackground(const TmsrlDataGeneric *data);
    void loadBackgroundImage(const TmsrlDataGeneric *data);
    void updateShadow(const TmsrlDataGeneric *data);
    // The workers of the item's site that make its large images.
    QThreadPool *siteImageWorkers() const;

    // Shadow and displayed background, in the item's coordinates.
    void paintBackground(QPainter *painter);
    // The soft shadow of an image drawn in rect; returns where to draw it.
    QRect makeShadow(const QRect &rect, const QImage &image, QImage &output) const;
    // A centred message in a dark rounded box.
    void paintInfoText(QPainter *painter, const QRect &rect, const QString &text) const;
    // The link marker in the top-right corner when markers hold "link".
    void paintLinkIcons(QPainter *painter, const QRect &rect, const QStringList &markers) const;
    // The placeholder of a kind without visible content: box, kind icon and
    // an optional caption (dropped when it leaves no room).
    void paintComponentIcon(QPainter *painter, const QRect &rect, const QString &caption) const;
    void paintIconBox(QPainter *painter, const QRect &rect) const;

    // The background as rendered (full opacity), as shown, and the shadow as shown.
    const QImage &renderedBackground() const { return m_rendered; }
    const QImage &displayedBackground() const { return m_displayed; }
    const QImage &displayedShadow() const { return m_displayedShadow; }

protected slots:
    void imageBgUpdated();
    void action_masking_component_in_lang();

private:
    void updateWebPreview();
    bool isItemResizing() const;
    bool isItemEditable() const;
    void clearImages();
    // Takes the rendered background of source when it shows the same
    // background at the same size, rendered and not waiting for a worker;
    // false, nothing changed, otherwise. A background with a picture is not
    // taken: its loaded picture, which a later resize renders from, stays
    // with the loader of source.
    bool takeBackgroundOf(const WysiwygModuleGeneric *source);
    // Takes a rendered background (full opacity) and its shadow as the
    // component's, shown at the opacity.
    void showBackground(const QImage &rendered, const QImage &shadow, int opacity);

    QImage m_rendered;
    QImage m_renderedCopy; // the source of opacity changes
    QImage m_displayed;
    QImage m_shadow;
    QImage m_displayedShadow;
    QPointer<AsyncImage> m_loader;
    QPointer<WebPreviewProxy> m_preview;
    int m_previewRequest = 0;
    ImageRequests m_backgroundImages;   // renderings of the background
};
