#pragma once

#include "legacy/button/ButtonLinkStyle.h"
#include "model/legacy_base/WebCompData.h"
#include "model/link/HyperLink.h"
#include "model/reference/ImageReference.h"

class WebCompAdvButtonData;

// A simple button of the previous page format: a text link drawn as a box,
// with a text style, a box colour, styles under the pointer and while pressed
// and up to three state pictures, its text stored per language in the old
// text markup. Reading an old page turns it into a temporary advanced button
// of that format (style mapped onto the current button style, texts cleaned
// into labels), which then becomes a current button.
class WebCompButtonData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompButtonData)
public:
    enum StateImage { NormalImage = 0, OverImage = 1, ActiveImage = 2 };

    WebCompButtonData() = default;

    HyperLink &link() { return m_link; }
    ButtonLinkStyle &style() { return m_style; }
    const ButtonLinkStyle &style() const { return m_style; }
    ImageReference &image(int index);
    const ImageReference &image(int index) const;

    // A new TmsrlDataButton, whatever the version (the temporary advanced
    // button is converted as 2.5); null when the current button class is not
    // registered.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    // "LanguageDependantDataButton".
    QString languageDataClassName() const override;
    // "margin", "text_effect", "link", "style", "image0" to "image2" (each
    // picture written only when set).
    void mapKind(XmlMappingContext &ctx) override;

    // The advanced button the conversion goes through, filled but not yet
    // converted: base fields, page, style and the cleaned labels.
    std::unique_ptr<WebCompAdvButtonData> toAdvancedButton();

private:
    // Blinking and scrolling of the old text; nothing shows them any more.
    class TextEffectFlags : public XmlMapping
    {
    public:
        bool blinking = false;
        bool marqueed = false;
        void map(XmlMappingContext &ctx) override;
    };

    int m_margin = 0;
    TextEffectFlags m_textEffect;
    HyperLink m_link;
    ButtonLinkStyle m_style;
    ImageReference m_images[3];
};
