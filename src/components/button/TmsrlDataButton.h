#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "model/component/TmsrlDataGeneric.h"

class TmsrlLanguageDataButton;

// A clickable button on a page: its look and link (a button style, stored
// as "graphic_props") and, per language, its label and tooltip. It writes a
// "WebCompAdvButtonData" object for the player movie and its HTML version;
// on the page its link leads to it shows its active state.
class TmsrlDataButton : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataButton)
public:
    TmsrlDataButton() = default;

    ButtonProperties &style() { return m_style; }
    const ButtonProperties &style() const { return m_style; }

    // The texts of a language; with create, made when missing.
    TmsrlLanguageDataButton *languageData(const QString &code, bool create);

    // Whether the button shows its active state on the stream's page: its
    // link leads to that very page and the active state is switched on.
    bool isActiveOn(const GenerationStream *stream) const;
    // The pictures of the states the page shows, for the site's image build.
    void queueStateImages(const GenerationStream *stream) const;

    WysiwygModuleGeneric *createModule() override;
    // "background", "graphic_props".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    // The texts, every state's pictures, then the link.
    void visit(ProjectVisitor *visitor) override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    // The general page-data description at the component's size.
    QString generalDescription() const;

private:
    // Label (on one line) and tooltip of the stream's data language; empty
    // when the language has no texts.
    void textsFor(const GenerationStream *stream, QString *label, QString *tooltip);

    ButtonProperties m_style;
};
