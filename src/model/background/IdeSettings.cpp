/*
 * Maps the magnetism flag to the XML boolean inter_comp_magnetism.
 */
#include "model/background/IdeSettings.h"

void IdeSettings::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("inter_comp_magnetism"), m_interCompMagnetism);
}
