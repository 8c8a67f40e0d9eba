#include "components/image/TmsrlLanguageDataImage.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataImage);

XmlMapping *TmsrlLanguageDataImage::copyFrom(const XmlMapping *other)
{
    const auto *source = dynamic_cast<const TmsrlLanguageDataImage *>(other);
    if (!source)
        return nullptr;
    setLang(source->lang());
    toolip = source->toolip;
    return this;
}

void TmsrlLanguageDataImage::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapString(ctx, QStringLiteral("toolip"), toolip);
}
