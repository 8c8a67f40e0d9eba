#pragma once

#include "components/counter/CounterAspect.h"
#include "model/component/TmsrlDataGeneric.h"

class CounterPluginDefinition;

// A visit counter: an image of the hosting provider's counter service in the
// look the user picked when the provider offers a counter plug-in, else HTML
// code of the user's own. It has a background.
class TmsrlDataCounter : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataCounter)
public:
    TmsrlDataCounter() = default;

    CounterAspect &aspect() { return m_aspect; }
    const CounterAspect &aspect() const { return m_aspect; }
    QString html;

    // The build's counter definition and the address of the counter image;
    // false when the build's host has no valid definition.
    bool counterAddress(const GenerationStream *stream, QString *address) const;
    // `<img border=0 style="...">` of the counter image, its address escaped.
    QString imageElement(const QString &address) const;

    WysiwygModuleGeneric *createModule() override;
    // "background", "counter_data", "html".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    bool hasBackground() const override { return true; }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    QString ownCode(const GenerationStream *stream) const;

    CounterAspect m_aspect;
};
