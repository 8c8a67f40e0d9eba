#pragma once

#include "model/component/TmsrlDataGeneric.h"
#include "model/component/TmsrlLanguageDataGeneric.h"

// A component kind made for tests and benchmarks of the canvas: data with a
// background and a per-language caption, written with the shared writers.
// Its module (TestComponentModule.h) paints plain content.

// The caption of one language; counts the visits it receives.
class TmsrlLanguageDataTestBox : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataTestBox)
public:
    TmsrlLanguageDataTestBox() = default;

    QString caption;
    QList<int> visitedKinds; // not stored: the kinds of the visitors received

    void visit(ProjectVisitor *visitor) override;
    void map(XmlMappingContext &ctx) override;
};

class TmsrlDataTestBox : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataTestBox)
public:
    TmsrlDataTestBox() = default;

    // The plain colour the module paints its content with.
    QString fill = QStringLiteral("#3366cc");
    bool live = false;      // not stored: makes the kind report live content
    bool drawsBackground = true; // not stored: makes the kind report a background

    TmsrlLanguageDataTestBox *captionData(const QString &code, bool create);

    using TmsrlDataGeneric::copyFrom;
    // The stored fields, then the test switches, which are not stored.
    void copyFrom(const WysiwygComponentData *other) override;
    void mapExtra(XmlMappingContext &ctx) override;
    WysiwygModuleGeneric *createModule() override;

    bool hasLiveContent() const override { return live; }
    bool hasBackground() const override { return drawsBackground; }
    // The usual sequence of a kind: head, own line, background, tail.
    void writeDataXml(GenerationStream *stream, int z) override;
    // Element, background drawing, caption, end of element.
    void writeHtml(GenerationStream *stream, int z) override;
};

// A kind of the same look whose module cannot turn.
class TmsrlDataTestStill : public TmsrlDataTestBox
{
    XML_MAPPING_CLASS(TmsrlDataTestStill)
public:
    TmsrlDataTestStill() = default;

    WysiwygModuleGeneric *createModule() override;
};

// A kind that shows its caption's HTML live on the canvas.
class TmsrlDataTestWeb : public TmsrlDataTestBox
{
    XML_MAPPING_CLASS(TmsrlDataTestWeb)
public:
    TmsrlDataTestWeb() = default;

    WysiwygModuleGeneric *createModule() override;
};
