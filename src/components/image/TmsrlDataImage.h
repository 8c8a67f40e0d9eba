#pragma once

#include "components/image/ImageRollover.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/link/HyperLink.h"

#include <QPoint>
#include <QRect>

class TmsrlLanguageDataImage;

// The image component: one picture on a page, optionally replaced by a second
// one while the mouse is over it, with a link, a tooltip per language, a
// border, rounded corners, an opacity and one effect (shadow or reflection);
// a GIF may be played as an animation.
//
// Of the shared background the image uses the corners, the border and its
// colour; it draws no background of its own. Older pages stored the effect as
// "reflect" and as the background's shadow flag: reading turns both into
// "type_effect" once, and saving writes only the current keys.
//
// The page-data record of the player movie is written here; the HTML
// version of the page is in TmsrlDataImageHtml.cpp.
class TmsrlDataImage : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataImage)
public:
    enum Effect { NoEffect = 0, ShadowEffect = 1, ReflectionEffect = 2 };

    // 100 x 100, keeping its ratio.
    TmsrlDataImage();

    bool has_animated_gif = false;
    int type_effect = NoEffect;
    HyperLink link;
    ImageRollover roll_over;

    // The entry of a language, created when missing.
    TmsrlLanguageDataImage *languageData(const QString &code);

    // The normal picture is a GIF (by its name, in any letter case).
    bool isGif() const;
    // The picture's area inside the border, by its inclusive corners.
    QRect imageRect() const;
    // A shadow set on the background (older pages and older components kept
    // it there) becomes the image's effect, as reading the page makes it: an
    // image made in memory from such a source then builds and draws the same
    // before and after the site is saved and opened again.
    void takeShadowFromBackground();

    // Where the reflection strip of a turned component goes: the anchor the
    // reflection box turns about, its angle and the edge of the component it
    // mirrors (0 top, 1 right, 2 bottom, 3 left, -1 none).
    struct Reflection
    {
        QPoint anchor;
        int angle = 0;
        int edge = -1;
    };
    static Reflection reflectionGeometry(const QRect &rect, int rotation);

    WysiwygModuleGeneric *createModule() override;
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    // The per-language entries, both pictures, the link.
    void visit(ProjectVisitor *visitor) override;
    bool hasLiveContent() const override;
    bool hasContent() const override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    // Both pictures go to the image build, also for an unchanged page, so
    // that their published copies stay.
    void queuePictures(const GenerationStream *stream) const;
    void writeReflectionBox(GenerationStream *stream, int z, const QPoint &anchor, int angle,
                            int edge);
};
