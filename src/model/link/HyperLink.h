#pragma once

#include "core/xml/XmlMapping.h"

#include <QList>
#include <QMetaType>
#include <QString>

class GenerationStream;
class ProjectGeneration;
class OpenSite;

// A link target: none, a page of the site, a web address, a switch of the
// site language, a file of the site's user files, an e-mail address or the
// shop cart, with how it opens, an anchor and a target language. It turns
// itself into the forms the generated site reads: HTML attributes, page-data
// XML, a JavaScript object and the compact link string of rich text.
//
// Output forms take the stream of the page being generated, or none in the
// editor; a link that cannot be resolved gives a null text.
class HyperLink : public XmlMapping
{
public:
    enum Type { NoLink = 0, PageLink = 1, WebLink = 2, LanguageLink = 3, FileLink = 4,
                EmailLink = 5, MarketCartLink = 6 };
    enum Rendering { HtmlRendering = 1, FlashRendering = 2 };

    HyperLink() = default;
    HyperLink(const HyperLink &) = default;
    HyperLink &operator=(const HyperLink &) = default;
    // Over the six stored fields, so that variants holding links compare by value.
    bool operator==(const HyperLink &other) const
    {
        return m_type == other.m_type && m_url == other.m_url && m_opening == other.m_opening
               && m_targetLanguage == other.m_targetLanguage && m_anchor == other.m_anchor
               && m_frameTarget == other.m_frameTarget;
    }
    bool operator!=(const HyperLink &other) const { return !(*this == other); }
    ~HyperLink() override = default;

    // Setting the shop-cart kind also empties the url.
    void setType(int type);
    void setRawType(int type) { m_type = type; }
    int type() const { return m_type; }
    bool isDefined() const { return m_type != NoLink; }
    bool isPageLink() const { return m_type == PageLink; }
    bool isWebLink() const { return m_type == WebLink; }
    bool isLanguageLink() const { return m_type == LanguageLink; }
    bool isFileLink() const { return m_type == FileLink; }
    bool isEmailLink() const { return m_type == EmailLink; }
    bool isMarketCartLink() const { return m_type == MarketCartLink; }

    void setUrl(const QString &url)
    {
        m_url = url;
        m_siteScript = false;
    }
    // Trimmed.
    QString url() const { return m_url.trimmed(); }
    QString rawUrl() const { return m_url; }
    // A web address opening in the current window.
    void setExternalUrl(const QString &address);
    // A call of the site's own runtime ("javascript:PV_form_submit('f')")
    // that the build itself makes: the only link whose scheme is not checked.
    // Never stored: a link read from a file is always checked.
    void setSiteScript(const QString &call);
    bool isSiteScript() const { return m_siteScript; }
    // Whether the build leaves the address out: a web address whose scheme a
    // generated page may not name (see isSafePageAddress).
    bool isRefusedAddress(const QString &builtAddress) const;
    void clear();

    // -1 default (web addresses in a new window), 0 current window, 1 new
    // window or the frame named by the frame target.
    void setOpening(int opening) { m_opening = opening; }
    int opening() const { return m_opening; }
    bool opensInNewWindow() const { return m_opening == 1; }
    bool opensInCurrentWindow() const { return m_opening == 0; }

    void setAnchor(const QString &anchor) { m_anchor = anchor; }
    QString anchor() const { return m_anchor; }
    static QString anchorPrefix() { return QStringLiteral("anchor-"); }

    void setTargetLanguage(const QString &code) { m_targetLanguage = code; }
    // Empty for a given project that is not multilingual.
    QString targetLanguage(const OpenSite *project) const;

    void setFrameTarget(const QString &target) { m_frameTarget = target; }
    QString frameTarget() const { return m_frameTarget; }
    // The frame target, else "_blank" for a link opening in a new window.
    QString htmlTarget() const;

    // The mark a page generated with a link to another language's pages
    // carries among its used kinds (GenerationStream::markKindUsed).
    static QString languageLinkKind(const QString &code) { return languageLinkPrefix() + code; }
    static QString languageLinkPrefix() { return QStringLiteral("language-link:"); }

    // Whether the link leads to the page the stream generates (in its language).
    bool pointsToPage(const GenerationStream *stream) const;

    // project: the site the link belongs to; without one, links to its pages
    // and files lead nowhere.
    QString buildUrl(bool isPreview, const QString &fileLanguage, const QString &pageName,
                     OpenSite *project, const ProjectGeneration *generation,
                     int rendering) const;
    QString buildFlashUrl(bool isPreview, const QString &fileLanguage, const QString &pageName,
                          OpenSite *project, const ProjectGeneration *generation) const;
    // The url for the page a stream generates, or for the editor without a stream.
    QString urlForPage(const GenerationStream *stream, OpenSite *project, int rendering) const;

    QString htmlUrl(const GenerationStream *stream, OpenSite *project) const;
    // 'href="url" ' plus 'target="frame" ' when there is a target.
    QString htmlAttributes(const GenerationStream *stream, OpenSite *project) const;
    QString hrefAttributes(const GenerationStream *stream) const;
    QString toJsObject(const GenerationStream *stream, OpenSite *project) const;
    QString toDataXml(const GenerationStream *stream, const QString &tag,
                      OpenSite *project) const;

    QString toLinkString(const GenerationStream *stream) const;
    void fromLinkString(const QString &text);

    QString displayText(OpenSite *project, bool shortForm) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

    // The completion of a stored web address that lacks its scheme.
    static QString completedWebAddress(const QString &address);

private:
    QString pageFileUrl(OpenSite *project, const QString &pageId, const QString &language,
                        int rendering) const;
    QString frameTargetParameter() const;

    int m_type = NoLink;
    QString m_url;
    int m_opening = -1;
    QString m_targetLanguage;
    QString m_anchor;
    QString m_frameTarget;
    bool m_siteScript = false;
};

Q_DECLARE_METATYPE(HyperLink)
