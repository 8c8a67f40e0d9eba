#pragma once

#include "components/buttonstyle/TextAreaStyle.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "model/color/TmsrlColor.h"
#include "model/component/TmsrlDataGeneric.h"

#include <QRect>

// A box of rich text on a page: the text of each language (in the
// component's markup), the text area's style (margin, scrolling, link
// colours), the blog that can be published with it and the flag of the
// optimised layout of the published text.
//
// Reading converts texts of old pages: the previous markup gets the current
// root tag, and HTML becomes markup laid out in the text box. HTML nested
// beyond what Qt's HTML reader takes in reasonable time is not converted: the
// component is then unusable, and the page keeps it as it stands.
class TmsrlDataText : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataText)
public:
    TmsrlDataText();

    // The bases' mapping; a text read without a blog id takes its stored
    // unid, so that the blog keeps its comments from one load to the next.
    void map(XmlMappingContext &ctx) override;
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    WysiwygModuleGeneric *createModule() override;
    // A pasted copy starts a blog of its own.
    void onPasted() override;
    bool hasBackground() const override { return true; }
    QString unusableReason() const override { return m_unusableReason; }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    TmsrlLanguageDataText *languageData(const QString &code, bool create);
    const TmsrlLanguageDataText *existingLanguageData(const QString &code) const;

    // The text box inside the component: the border, the part of the rounded
    // corner the text keeps clear of, and the margin.
    int textInset() const;
    QRect textRect() const;

    // Every "font-size:Npt;" of an HTML text scaled (up: to pixels).
    static QString scaleHtmlFontSizes(const QString &text, bool up);
    // HTML of an old page as current markup, laid out in this component's box.
    QString convertHtmlText(const QString &html) const;

    TextAreaStyle &areaStyle() { return m_areaStyle; }
    const TextAreaStyle &areaStyle() const { return m_areaStyle; }

    bool blogEnabled() const { return m_blogEnabled; }
    void setBlogEnabled(bool on) { m_blogEnabled = on; }
    TmsrlColor &blogButtonBackground() { return m_blogButtonBackground; }
    const TmsrlColor &blogButtonBackground() const { return m_blogButtonBackground; }
    TmsrlColor &blogButtonGloss() { return m_blogButtonGloss; }
    const TmsrlColor &blogButtonGloss() const { return m_blogButtonGloss; }
    TmsrlColor &blogButtonText() { return m_blogButtonText; }
    const TmsrlColor &blogButtonText() const { return m_blogButtonText; }
    bool blog3dEffect() const { return m_blog3dEffect; }
    void setBlog3dEffect(bool on) { m_blog3dEffect = on; }
    bool blogButtonShadow() const { return m_blogButtonShadow; }
    void setBlogButtonShadow(bool on) { m_blogButtonShadow = on; }
    QString blogId() const { return m_blogId; }
    void setBlogId(const QString &id) { m_blogId = id; }
    bool blogFormHasUrl() const { return m_blogFormHasUrl; }
    void setBlogFormHasUrl(bool on) { m_blogFormHasUrl = on; }
    bool optimizedTextAdjustment() const { return m_optimizedTextAdjustment; }
    void setOptimizedTextAdjustment(bool on) { m_optimizedTextAdjustment = on; }

    // Fields the sheets bind by reference.
    bool &blogEnabledField() { return m_blogEnabled; }
    bool &blog3dEffectField() { return m_blog3dEffect; }
    bool &blogButtonShadowField() { return m_blogButtonShadow; }
    QString &blogIdField() { return m_blogId; }
    bool &blogFormHasUrlField() { return m_blogFormHasUrl; }
    bool &optimizedTextAdjustmentField() { return m_optimizedTextAdjustment; }

    // The option text of the page data ("margin=0,orientation=0,...").
    QString optionText() const;
    // The marquee's step in pixels and its delay in seconds for a speed in
    // pixels per second; speeds below 1 count as 1.
    static void marqueeTiming(int speed, int *amount, QString *delay);

private:
    void convertOldTexts();
    void writeBlogButton(GenerationStream *stream);

    TextAreaStyle m_areaStyle;
    bool m_blogEnabled = false;
    TmsrlColor m_blogButtonBackground;
    TmsrlColor m_blogButtonGloss;
    TmsrlColor m_blogButtonText;
    bool m_blog3dEffect = true;
    bool m_blogButtonShadow = true;
    QString m_blogId;
    bool m_blogFormHasUrl = true;
    bool m_optimizedTextAdjustment = false;
    QString m_unusableReason; // from the last reading; not stored
};
