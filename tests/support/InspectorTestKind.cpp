/*
 * Ties the test kinds' fields to their names in the XML and gives each kind its own module class.
 * The sheet lists are static, so what a test puts in them stays for later modules until it is
 * changed.
 */
#include "InspectorTestKind.h"

XML_MAPPING_REGISTER(TmsrlDataPropsBox);
XML_MAPPING_REGISTER(TmsrlDataPropsOther);

QStringList TmsrlModulePropsBox::sheets;
QStringList TmsrlModulePropsBox::editSheets;
QStringList TmsrlModulePropsOther::sheets;

void TmsrlDataPropsBox::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataTestBox::mapExtra(ctx);
    mapInt(ctx, QStringLiteral("count"), count);
    mapBool(ctx, QStringLiteral("flag"), flag);
    mapString(ctx, QStringLiteral("text"), text);
    mapColor(ctx, QStringLiteral("plain"), plain);
    mapValue(ctx, QStringLiteral("color"), color);
}

WysiwygModuleGeneric *TmsrlDataPropsBox::createModule()
{
    return new TmsrlModulePropsBox;
}

WysiwygModuleGeneric *TmsrlDataPropsOther::createModule()
{
    return new TmsrlModulePropsOther;
}

#include "moc_InspectorTestKind.cpp"
