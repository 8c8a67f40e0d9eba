/*
 * Stores a colour and an image under two names, and hands the image alone to a visitor.
 */
#include "model/reference/BackgroundFill.h"

#include "model/visitor/ProjectVisitor.h"

void BackgroundFill::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("color"), m_color);
    mapObject(ctx, QStringLiteral("img"), m_image);
}

void BackgroundFill::visit(ProjectVisitor *visitor)
{
    if (visitor)
        visitor->visitImage(&m_image, visitor->pageId());
}
