/*
 * Maps the look code and the image height, limited to 0 to 3000.
 */
#include "components/counter/CounterAspect.h"

void CounterAspect::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("aspect_code"), m_code);
    mapInt(ctx, QStringLiteral("original_heigth"), m_imageHeight, 0, 3000);
}
