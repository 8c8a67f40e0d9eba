#pragma once

#include "model/sitedata/DefinitionFile.h"

class QTextStream;
class TmsrlDataMarketPlace;

// The shop's definition script, one "market-definition.js" per site
// language in the shop's folder: it fills the shop's entry of the site
// script's shop table with the products of that language and the grid.
class MarketDefinitionFile : public DefinitionFile
{
public:
    MarketDefinitionFile();
    ~MarketDefinitionFile() override;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner) override;
    // The whole script for a shop, as writeContent writes it.
    QString content(const GenerationStream *stream, const TmsrlDataMarketPlace &shop) const;
    void writeProducts(const GenerationStream *stream, const TmsrlDataMarketPlace &shop, QTextStream &out) const;
};
