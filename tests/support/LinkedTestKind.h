#pragma once

#include "TestComponentKind.h"
#include "TestComponentModule.h"

#include "model/link/HyperLink.h"
#include "wysiwyg/sheets/InspectorModuleFields.h"

// Test kinds that carry a link and a picture the way the image, colour-zone
// and button kinds do, for the shared geometry and hyperlink sheets: their
// modules answer the sheets' questions about those fields.
class TmsrlDataLinkBox : public TmsrlDataTestBox
{
    XML_MAPPING_CLASS(TmsrlDataLinkBox)
public:
    TmsrlDataLinkBox() = default;

    HyperLink link;
    QString picture; // a key in the site's images folder

    void mapExtra(XmlMappingContext &ctx) override;
    WysiwygModuleGeneric *createModule() override;
};

// Like a button: its link editor tells about '%' in the caption.
class TmsrlDataCartBox : public TmsrlDataLinkBox
{
    XML_MAPPING_CLASS(TmsrlDataCartBox)
public:
    TmsrlDataCartBox() = default;
    WysiwygModuleGeneric *createModule() override;
};

class TmsrlModuleLinkBox : public TmsrlModuleTestBox, public InspectorModuleFields
{
    Q_OBJECT
public:
    static QStringList sheets;
    QStringList sheetNames() const override { return sheets; }
    QString title() const override { return QStringLiteral("LinkBox properties"); }

    HyperLink *linkField(WysiwygComponentData *workingCopy) override;
    bool hasOriginalSize() const override { return true; }
    QString originalSizePicture(const WysiwygComponentData *workingCopy) const override;
};

class TmsrlModuleCartBox : public TmsrlModuleLinkBox
{
    Q_OBJECT
public:
    bool linkShowsCartCountNote() const override { return true; }
    bool hasOriginalSize() const override { return false; }
};
