#pragma once

#include "legacy/text/TextEffect.h"
#include "model/legacy_base/WebCompData.h"

#include <memory>

class RichTextContent;
class TmsrlDataText;

// A rich text of the previous page format: per language, a text in the
// program's rich-text markup with its links (LanguageDependantDataRichText).
// It converts through a legacy text: each markup is laid out and written as
// HTML, its links become anchors to their link strings and its pixel sizes
// become points; the legacy text then converts that HTML in rich-text mode.
// "margin" and "text_effect" are read but not carried.
class WebCompRichTextData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompRichTextData)
public:
    WebCompRichTextData() = default;

    int margin() const { return m_margin; }
    const TextEffect &textEffect() const { return m_textEffect; }

    // Every "font-size:<n>px;" as "font-size:<n × 0.75>pt;", written as the
    // legacy text writes point sizes (see LegacyFontSizes).
    static QString pixelSizesToPoints(const QString &html);
    // The HTML of one language's markup: laid out without a box, wrap points
    // removed, anchors of link i (counted from 0) opened as
    // <a style='text-decoration:none' href="link string">, sizes in points.
    // Null when the markup nests deeper than LegacyMarkupDepth::maxDepth.
    static QString htmlOf(const RichTextContent &content);

    // Whatever the version: the rich-text conversion of the legacy text is
    // always asked for the current one.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    QString languageDataClassName() const override;
    void mapKind(XmlMappingContext &ctx) override;

protected:
    // The conversion shared with the blog.
    std::unique_ptr<TmsrlDataText> convertRichText();

private:
    int m_margin = 5;
    TextEffect m_textEffect;
};
