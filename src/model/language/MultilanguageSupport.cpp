/*
 * Maps one flag between the object and its stored form.
 */
#include "model/language/MultilanguageSupport.h"

void MultilanguageSupport::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("multilanguage_support"), m_enabled);
}
