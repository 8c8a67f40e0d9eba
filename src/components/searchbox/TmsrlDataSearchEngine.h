#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "model/color/TmsrlColor.h"
#include "model/component/TmsrlDataGeneric.h"

class TmsrlLanguageDataSearchEngine;

// A search box: a text field and a button (a button style with a label and a
// tooltip per language). Every page that writes one makes the build update
// the site's search index.
class TmsrlDataSearchEngine : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataSearchEngine)
public:
    TmsrlDataSearchEngine();

    // The button's width as stored; the canvas keeps it between 20 pixels
    // and the component's width less 15.
    int buttonWidth = 80;
    int fieldCorner = 2;
    TmsrlColor fieldBorderColor{QColor(Qt::black)};
    int fieldFontSize = 11;

    ButtonProperties &buttonGraphics() { return m_buttonGraphics; }
    const ButtonProperties &buttonGraphics() const { return m_buttonGraphics; }

    // The texts of a language, made when missing.
    TmsrlLanguageDataSearchEngine *languageData(const QString &code);
    // The texts of a language, or null: the writers run in the build and must
    // not add entries to the open site.
    const TmsrlLanguageDataSearchEngine *existingLanguageData(const QString &code) const;
    // The texts shown for a language: its own when it has a label, else those
    // of the first language that has one, so that a language the user has not
    // written the button for yet still shows a labelled button; null when none.
    const TmsrlLanguageDataSearchEngine *shownLanguageData(const QString &code) const;

    // Field height (at most 30), drawn button width and drawn field width. The
    // HTML version uses the drawn width too, never below 0.
    int fieldHeight() const;
    int drawnButtonWidth() const;
    int drawnFieldWidth() const;

    WysiwygModuleGeneric *createModule() override;
    // "background", "button_width", "field_corner", "field_border_color",
    // "field_font_size", "button_graphics".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    ButtonProperties m_buttonGraphics;
};
