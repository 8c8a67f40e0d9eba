#pragma once

#include "components/buttonstyle/TextAreaStyle.h"
#include "model/legacy_base/WebCompData.h"

#include <memory>

class TmsrlDataText;

// A text component of the previous page format: HTML texts per language
// (LanguageDependantDataText) and the look of the text area. Read only to be
// converted into the current text component, whose markup records the layout
// of each paragraph: the conversion lays each text out at the width of the new
// component's text box.
//
// The conversion also ends the conversion of the previous format's rich texts
// and blogs ("rich-text mode"), whose texts arrive here as HTML written from
// the rich-text markup.
class WebCompTextData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompTextData)
public:
    WebCompTextData() = default;

    TextAreaStyle &areaStyle() { return m_areaStyle; }
    const TextAreaStyle &areaStyle() const { return m_areaStyle; }

    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    // The current text component, or null: for a version other than 2.5,
    // without the current class, or when a text nests its markup beyond
    // LegacyMarkupDepth::maxDepth (a warning says so). In rich-text mode the
    // rewritten texts are stored back into this object's records.
    std::unique_ptr<TmsrlDataText> convertToText(double sourceVersion, bool fromRichText);

    // The line breaks, colours and sizes of one text made ready for Qt's HTML
    // reader. Plain mode: each "<br />" and "<br>" becomes a blank and an
    // empty paragraph. Rich-text mode (texts not starting with "<html"): the
    // same with a hard break kept, "#" put before the colours of style
    // attributes, and point sizes normalised.
    static QString rewriteText(const QString &text, bool fromRichText);
    // "color:" followed by "#" inside every style attribute (its quoted
    // value); the text between tags is left alone.
    static QString hashStyleColors(const QString &html);
    // The text component's markup of html laid out at width pixels, on a
    // page width × 100000.
    static QString layOut(const QString &html, int width);

    QString languageDataClassName() const override;
    void mapKind(XmlMappingContext &ctx) override;

private:
    TextAreaStyle m_areaStyle;
};
