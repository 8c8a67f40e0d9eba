#include "components/image/TmsrlDataImage.h"

#include "components/image/TmsrlLanguageDataImage.h"
#include "components/image/TmsrlModuleImage.h"
#include "core/web/HtmlText.h"
#include "core/xml/XmlRangedFields.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/HtmlWriteOptions.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/generation/PublishedLanguage.h"

XML_MAPPING_REGISTER(TmsrlDataImage);

TmsrlDataImage::TmsrlDataImage()
{
    geometry().size = QSize(100, 100);
    geometry().kp_ratio = true;
}

TmsrlLanguageDataImage *TmsrlDataImage::languageData(const QString &code)
{
    return dynamic_cast<TmsrlLanguageDataImage *>(WysiwygComponentData::languageData(
        code, true, TmsrlLanguageDataImage::staticClassName));
}

bool TmsrlDataImage::isGif() const
{
    return roll_over.img.ref().toLower().endsWith(QLatin1String(".gif"));
}

// A shadow is the image's effect, never its background's: the background's
// shadow would widen the published box by the shadow's margin, the effect
// does not.
void TmsrlDataImage::takeShadowFromBackground()
{
    if (background().hasShadow()) {
        background().setShadow(false);
        type_effect = ShadowEffect;
    }
}

QRect TmsrlDataImage::imageRect() const
{
    const QSize size = geometry().size;
    const int b = background().borderSize();
    if (b > 0)
        return QRect(QPoint(b, b), QPoint(size.width() - 1 - b, size.height() - 1 - b));
    return QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
}

// An image copies in memory when it holds what reading would give: its
// shadow as its effect (older pages kept it on the background), an effect
// reading knows. Any other is copied through its stored form.
bool TmsrlDataImage::assignStoredFields(const WysiwygComponentData &other)
{
    const TmsrlDataImage *source = sameComponentKind(this, other);
    if (!source)
        return false;
    if (source->background().hasShadow() || source->type_effect < NoEffect || source->type_effect > ReflectionEffect)
        return false;
    return copySameKind(this, other, [this](const TmsrlDataImage &source) {
        assignGenericFields(source, false);
        has_animated_gif = source.has_animated_gif;
        type_effect = source.type_effect;
        link.copyFrom(&source.link);
        roll_over.copyFrom(&source.roll_over);
        // A change not yet stamped is not stored: the copy, like the
        // component read back, has none.
        roll_over.img.setModified(false);
        roll_over.img_over.setModified(false);
    });
}

WysiwygModuleGeneric *TmsrlDataImage::createModule()
{
    return new TmsrlModuleImage;
}

void TmsrlDataImage::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx); // "background"
    mapBool(ctx, QStringLiteral("has_animated_gif"), has_animated_gif);
    XmlRanged::mapChoice(ctx, QStringLiteral("type_effect"), type_effect, NoEffect, ReflectionEffect, NoEffect);
    if (ctx.isReading()) {
        // Older pages: "reflect" said "1" for a reflection, anything else for
        // none; and a shadow was the background's. The shadow wins.
        QString reflect;
        mapString(ctx, QStringLiteral("reflect"), reflect);
        if (!reflect.isEmpty())
            type_effect = reflect == QLatin1String("1") ? ReflectionEffect : NoEffect;
        takeShadowFromBackground();
    }
    mapObject(ctx, QStringLiteral("link"), link);
    mapObject(ctx, QStringLiteral("roll_over"), roll_over);
}

void TmsrlDataImage::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    roll_over.visit(visitor);
    visitor->visitHyperLink(&link, visitor->pageId());
}

bool TmsrlDataImage::hasLiveContent() const
{
    return has_animated_gif && isGif();
}

bool TmsrlDataImage::hasContent() const
{
    return roll_over.img.hasRef() || roll_over.img_over.hasRef();
}

void TmsrlDataImage::queuePictures(const GenerationStream *stream) const
{
    ProjectGeneration *build = stream->generation();
    if (!build)
        return;
    if (roll_over.img.hasRef())
        build->queueImage(stream, roll_over.img, HtmlWriteOptions());
    if (roll_over.img_over.hasRef()) {
        HtmlWriteOptions overOptions;
        overOptions.second = true;
        build->queueImage(stream, roll_over.img_over, overOptions);
    }
}

void TmsrlDataImage::writeDataXml(GenerationStream *stream, int z)
{
    const bool animated = has_animated_gif && isGif();
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompImageData"));
    queuePictures(stream);
    if (!stream->isEnabled())
        return;
    const QString tooltip = languageData(PublishedLanguage::ofComponent(*this, stream))->toolip;
    if (!animated) {
        writeDataXmlBackground(stream);
        stream->writeInt(QStringLiteral("type_effect"), type_effect);
        stream->writeString(QStringLiteral("img_tooltip"), tooltip);
        stream->writeResourceUrl(QStringLiteral("normal_img"), roll_over.img);
        stream->writeResourceUrl(QStringLiteral("over_img"), roll_over.img_over);
        stream->writeLink(QStringLiteral("link"), link);
        stream->writeInt(QStringLiteral("opacity"), roll_over.opacity);
    }
    writeDataXmlFooter(stream);
    if (!animated || !roll_over.img.hasRef())
        return;

    // The player cannot play a GIF: the picture is laid over the movie.
    writeHtmlBoxHeader(stream, z);
    if (link.isDefined())
        stream->writePageText(QStringLiteral("<a ") + link.hrefAttributes(stream) + QStringLiteral(">"));
    stream->writePageText(QStringLiteral("<img style=\"border:0;width:100%;height:100%;\" alt=\"\" title=\"")
                          + htmlEntities(tooltip, true) + QStringLiteral("\" src=\"")
                          + roll_over.img.publishedUrl(stream, true, false) + QStringLiteral("\">"));
    if (link.isDefined())
        stream->writePageLine(QStringLiteral("</a>"));
    writeHtmlBoxFooter(stream);
}
