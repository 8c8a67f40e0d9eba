#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"
#include "model/reference/BackgroundFill.h"
#include "model/reference/ImageReference.h"

#include <QSize>
#include <QString>

class GenerationStream;
class ProjectVisitor;

// One state of a button style (normal, mouse over or active): its fill, its
// pictogram, the colour of the 3D glow and the look of the label. The three
// "own" switches tell whether the state shows its own background, pictogram
// and label look or the normal state's.
class ButtonStateStyle : public XmlMapping
{
public:
    ButtonStateStyle() = default;
    ButtonStateStyle(const ButtonStateStyle &) = default;
    ButtonStateStyle &operator=(const ButtonStateStyle &) = default;
    ~ButtonStateStyle() override = default;

    BackgroundFill &background() { return m_background; }
    const BackgroundFill &background() const { return m_background; }
    ImageReference &pictogram() { return m_pictogram; }
    const ImageReference &pictogram() const { return m_pictogram; }
    // Scalar fields have a reference accessor on non-const objects, which
    // the inspector sheets bind.

    // Percent of the button's width and height the pictogram is fitted into.
    int pictogramSize() const { return m_pictogramSize; }
    int &pictogramSize() { return m_pictogramSize; }
    void setPictogramSize(int percent) { m_pictogramSize = percent; }
    TmsrlColor &glowColor() { return m_glowColor; }
    const TmsrlColor &glowColor() const { return m_glowColor; }
    TmsrlColor &fontColor() { return m_fontColor; }
    const TmsrlColor &fontColor() const { return m_fontColor; }
    bool fontShadow() const { return m_fontShadow; }
    bool &fontShadow() { return m_fontShadow; }
    void setFontShadow(bool on) { m_fontShadow = on; }
    bool fontUnderline() const { return m_fontUnderline; }
    bool &fontUnderline() { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }
    bool ownBackground() const { return m_ownBackground; }
    bool &ownBackground() { return m_ownBackground; }
    void setOwnBackground(bool on) { m_ownBackground = on; }
    bool ownPictogram() const { return m_ownPictogram; }
    bool &ownPictogram() { return m_ownPictogram; }
    void setOwnPictogram(bool on) { m_ownPictogram = on; }
    bool ownText() const { return m_ownText; }
    bool &ownText() { return m_ownText; }
    void setOwnText(bool on) { m_ownText = on; }

    // Page-data items of the player movie, each "key=value,". Pictures are
    // written only with a stream (their published URL needs the build).
    QString backgroundStyleString(const GenerationStream *stream) const;
    QString pictureStyleString(const GenerationStream *stream) const;
    QString textStyleString() const;

    // The pictogram keeps its ratio inside its share of the button; the
    // background picture is stretched over the whole button. A new size
    // renews the picture's stamp, so the next publication builds it again.
    void resizeImages(const QSize &buttonSize);
    // The background picture, then the pictogram, for the site's image build.
    void queueImages(const GenerationStream *stream) const;
    void visit(ProjectVisitor *visitor);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    BackgroundFill m_background;
    ImageReference m_pictogram;
    TmsrlColor m_glowColor;
    TmsrlColor m_fontColor;
    bool m_fontShadow = false;
    int m_pictogramSize = 30;
    bool m_fontUnderline = false;
    bool m_ownBackground = true;
    bool m_ownPictogram = true;
    bool m_ownText = true;
};
