/*
 * Data classes store the link and picture and create their matching module; the module then
 * reaches those fields through the working copy it is handed. The cart kind inherits the storage
 * and replaces only its module.
 */
#include "LinkedTestKind.h"

XML_MAPPING_REGISTER(TmsrlDataLinkBox);
XML_MAPPING_REGISTER(TmsrlDataCartBox);

QStringList TmsrlModuleLinkBox::sheets = { QStringLiteral("InspectorGeometry"), QStringLiteral("InspectorBackground"),
                                           QStringLiteral("InspectorHyperlink") };

void TmsrlDataLinkBox::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataTestBox::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("link"), link);
    mapString(ctx, QStringLiteral("picture"), picture);
}

WysiwygModuleGeneric *TmsrlDataLinkBox::createModule()
{
    return new TmsrlModuleLinkBox;
}

WysiwygModuleGeneric *TmsrlDataCartBox::createModule()
{
    return new TmsrlModuleCartBox;
}

HyperLink *TmsrlModuleLinkBox::linkField(WysiwygComponentData *workingCopy)
{
    auto *data = dynamic_cast<TmsrlDataLinkBox *>(workingCopy);
    // Points into the working copy itself, so it is valid only while that copy lives; another kind
    // of data gives null.
    return data ? &data->link : nullptr;
}

QString TmsrlModuleLinkBox::originalSizePicture(const WysiwygComponentData *workingCopy) const
{
    const auto *data = dynamic_cast<const TmsrlDataLinkBox *>(workingCopy);
    return data ? data->picture : QString();
}


#include "moc_LinkedTestKind.cpp"
