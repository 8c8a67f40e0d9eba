/*
 * Holds an image component's two pictures and its opacity, and passes them to visitors and to the
 * XML mapping.
 */
#include "components/image/ImageRollover.h"

#include "model/visitor/ProjectVisitor.h"

void ImageRollover::setImage(const QString &path)
{
    // The whole reference is replaced, so setSize belongs after this call, not before it.
    img = ImageReference(path);
}

void ImageRollover::setSize(const QSize &size)
{
    img.setSize(size);
    img_over.setSize(size);
}

void ImageRollover::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    // The visitor gets the address of the member itself, not of a copy.
    if (img.hasRef())
        visitor->visitImage(&img, visitor->pageId());
    if (img_over.hasRef())
        visitor->visitImage(&img_over, visitor->pageId());
}

void ImageRollover::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("img"), img);
    mapObject(ctx, QStringLiteral("img_over"), img_over);
    mapInt(ctx, QStringLiteral("opacity"), opacity, 0, 100);
}
