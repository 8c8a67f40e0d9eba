#pragma once

#include "components/buttonstyle/ButtonStateStyle.h"
#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"
#include "model/text/TextStyle.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class ColorPalette;
class GenerationStream;
class ProjectVisitor;
class QPainter;

// The complete look of a generated button: outline, label style and margin,
// drop shadow, 3D effect, the normal, mouse-over and active states, the
// switches of the last two, and the button's link. The button, the form, the
// search box and the blog's comments button keep or build one; it writes
// itself into the player's page data (compact style strings), into the HTML
// version of a page (positioned layers and calls of the site's button
// script) and draws itself as a raster image for the canvas and previews.
//
// Nothing derived is kept: every string, size and image is computed from the
// fields on request.
class ButtonProperties : public XmlMapping
{
public:
    enum Shape { Circle = 1, Rectangle = 2, Rounded = 3, RoundedRect = 4 };
    enum StateIndex { NormalState = 0, OverState = 1, ActiveState = 2 };

    // What a layer fills its outline with (the glow colour resolved).
    struct LayerBackground
    {
        BackgroundFill fill;
        QColor glowColor;
    };
    // The pictogram a layer shows; reference empty for none.
    struct LayerPicture
    {
        ImageReference pictogram;
        int percentSize = 0;
        bool isSet() const { return pictogram.hasRef(); }
    };
    // How a layer's label looks.
    struct LayerText
    {
        TmsrlColor fontColor;
        bool fontShadow = false;
        bool underline = false;
    };
    // The 3D effect of a size: a highlight band at the top (a box of reals)
    // and a glow at the bottom (a box of integers), each with its corner radius.
    struct EffectGeometry
    {
        QRectF highlight;
        int highlightRadius = 0;
        QRect glow;
        int glowRadius = 0;
    };

    ButtonProperties();
    ButtonProperties(const ButtonProperties &) = default;
    ButtonProperties &operator=(const ButtonProperties &) = default;
    ~ButtonProperties() override = default;

    // --- Fields (a non-const object gives references, which the inspector
    // sheets bind) ---
    int shape() const { return m_shape; }
    int &shape() { return m_shape; }
    void setShape(int shape) { m_shape = shape; }
    TextStyle &textStyle() { return m_textStyle; }
    const TextStyle &textStyle() const { return m_textStyle; }
    bool hasShadow() const { return m_hasShadow; }
    bool &hasShadow() { return m_hasShadow; }
    void setHasShadow(bool on) { m_hasShadow = on; }
    bool has3dEffect() const { return m_has3dEffect; }
    bool &has3dEffect() { return m_has3dEffect; }
    void setHas3dEffect(bool on) { m_has3dEffect = on; }
    // Percent of the button's smaller side between the label and its edge.
    int textMargin() const { return m_textMargin; }
    int &textMargin() { return m_textMargin; }
    void setTextMargin(int percent) { m_textMargin = percent; }
    // Corner of the rounded rectangle: radius = corner / 400 of the smaller side.
    int corner() const { return m_corner; }
    int &corner() { return m_corner; }
    void setCorner(int corner) { m_corner = corner; }
    HyperLink &link() { return m_link; }
    const HyperLink &link() const { return m_link; }
    bool enabledOver() const { return m_enabledOver; }
    bool &enabledOver() { return m_enabledOver; }
    void setEnabledOver(bool on) { m_enabledOver = on; }
    bool enabledActive() const { return m_enabledActive; }
    bool &enabledActive() { return m_enabledActive; }
    void setEnabledActive(bool on) { m_enabledActive = on; }

    // State 0 normal, 1 mouse over, 2 active; an index outside that range
    // gives the nearest of them.
    ButtonStateStyle &state(int index);
    const ButtonStateStyle &state(int index) const;

    // The shape drawn: a pill no wider than high is a circle. The stored
    // shape never changes.
    int effectiveShape() const { return m_shape; }
    int effectiveShape(const QSizeF &size) const;
    // The shape's name in page data; empty for an unknown shape.
    static QString shapeName(int shape);

    // --- Page data of the player movie ---
    QString stateStyleString(const GenerationStream *stream, int index) const;
    // "<tag class='ButtonProperties'>" with the general, normal and over strings.
    void toDataXml(GenerationStream *stream, const QString &tag, bool active) const;

    // --- Pictures ---
    // Publication sizes of every state's pictures for a button of that size.
    void resizeImages(const QSize &size);
    // Every state's pictures, then the link; true when the link was changed.
    bool visit(ProjectVisitor *visitor);

    // --- What a layer shows (normal layer: over false; active selects the
    // active state for it) ---
    LayerBackground stateBackground(bool over, bool active) const;
    LayerPicture statePicture(bool over, bool active) const;
    LayerText textEffects(bool over, bool active) const;
    QString textCss(const ColorPalette &palette, bool over, bool active) const;

    // --- Geometry shared by the HTML and the images ---
    // Straight shares (fx, fy) of the outline of a shape at a size.
    QPointF straightFactors(const QSizeF &size, int shape) const;
    // The button's outline in the box (0, 0, width, height).
    QPainterPath outlinePath(const QSizeF &size) const;
    EffectGeometry effectGeometry(const QSizeF &size) const;
    // Corner radius of the stored shape written for the site's script.
    double scriptRadius(const QSizeF &size) const;

    // --- HTML version of a page ---
    // The button's layers, appended inside the component box the caller has
    // opened, and its drawing call in the page's load script.
    void toHtml(GenerationStream *stream, const QString &id, const QRect &rect, int rotation,
                const QString &label, HyperLink link, const QString &tooltip, bool active) const;
    QString labelSpanHtml(const GenerationStream *stream, bool over, bool active,
                          const QString &baseId, const QRect &box, const QString &labelText,
                          bool hidden, const QString &extraCss, int rotation) const;
    QString pictureLabelHtml(const GenerationStream *stream, bool over, bool active,
                             const QString &id, const QRect &box, const QString &labelText,
                             bool hidden, const QString &extraCss, int rotation) const;

    // --- Raster images (user-interface thread for the pixmap) ---
    // One state at a size; the pictures are the state's loaded background
    // picture and pictogram (null for none). The drop shadow is not part of it.
    // Theme colours come from the palette of the site drawn for, given as a
    // value: the image may be drawn on a worker, which knows no site.
    QPixmap statePixmap(int index, const QSize &size, const QString &label,
                        const QPixmap &backgroundPicture, const QPixmap &pictogram,
                        const ColorPalette &palette) const;
    // The same drawing on an image, for code that may not touch pixmaps.
    QImage stateImage(int index, const QSize &size, const QString &label,
                      const QImage &backgroundPicture, const QImage &pictogram,
                      const ColorPalette &palette) const;
    void paintBackground(QPainter &painter, int index, const QSize &size,
                         const QImage &backgroundPicture, const ColorPalette &palette) const;
    void paintEffects(QPainter &painter, int index, const QSize &size,
                      const ColorPalette &palette) const;

    // Assignment, then what reading the stored form adds (the label's
    // alignment as stored, a colour for the normal state).
    XmlMapping *copyFrom(const XmlMapping *other) override;
    void map(XmlMappingContext &ctx) override;

private:
    // The state whose background a state shows (its own or the normal one).
    const ButtonStateStyle &backgroundStateOf(int index) const;
    // The normal state always has a colour, possibly transparent: the
    // runtime and the painters rely on it.
    void giveNormalStateAColour();

    int m_shape = RoundedRect;
    TextStyle m_textStyle;
    bool m_hasShadow = true;
    bool m_has3dEffect = true;
    int m_textMargin = 0;
    int m_corner = 100;
    ButtonStateStyle m_states[3];
    HyperLink m_link;
    bool m_enabledOver = true;
    bool m_enabledActive = false;
};
