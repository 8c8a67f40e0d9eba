/*
 * Turns a stored link into the forms in which it is put out: HTML attributes, a JavaScript object,
 * page data XML and a compact link string. buildUrl() makes the address by link type; urlForPage()
 * feeds it with the stream's page, language and project, or with preview values when there is no
 * stream, and the writers wrap what comes back. A refused web address comes back empty, and the
 * writers of attributes then leave out the link. toLinkString() and fromLinkString() are the two
 * directions of the compact form, while map() handles the XML form and corrects addresses after
 * reading.
 */
#include "model/link/HyperLink.h"

#include "core/locale/Translators.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "core/web/PageAddress.h"
#include "core/xml/XmlRangedFields.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/site/SitePage.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"

#include <cstring>

namespace {

// The initialiser runs during static initialisation and registers the types by name; the integer
// exists only to make it run.
const int registered = [] {
    qRegisterMetaType<HyperLink>("HyperLink");
    qRegisterMetaType<QList<HyperLink>>("QList<HyperLink>");
    return 0;
}();

// UTF-8 percent-encoding (upper-case digits) that leaves unreserved characters,
// the separators of addresses and queries, and existing escapes as they are.
// QUrl::toPercentEncoding always escapes "%", so it cannot keep the escapes.
QString percentEncoded(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    // A lower estimate: each escaped byte takes three characters, and the string grows when
    // needed.
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar u = uchar(c);
        const bool unreserved = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
                                || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_'
                                || u == '~';
        // strchr also finds the terminating zero of its string, so a zero byte has to be ruled out
        // first; otherwise it would pass unescaped.
        if (unreserved || (u != 0 && u < 0x80 && std::strchr("&=:/?@#%", c))) {
            out += QLatin1Char(c);
        } else {
            out += QLatin1Char('%');
            // The high half of the byte comes first: a space becomes "%20", and "é" with its two
            // UTF-8 bytes becomes "%C3%A9".
            out += QLatin1Char(hex[u >> 4]);
            out += QLatin1Char(hex[u & 0xf]);
        }
    }
    return out;
}

// A url inside a double-quoted HTML attribute: quotes and angle brackets of
// page or file names may not end the attribute. Entities already in the url
// (those of anchors) stay as they are.
QString attributeUrl(const QString &url)
{
    QString text = url;
    text.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

// These values name no frame; the callers write a new window in their place.
bool isNoFrameName(const QString &target)
{
    return target.isEmpty() || target == QLatin1String("0") || target == QLatin1String("1");
}

} // namespace

void HyperLink::setType(int type)
{
    m_type = type;
    // A cart link needs no address, so the old one is dropped; other types keep the url, which the
    // caller may set before or after the type.
    if (type == MarketCartLink)
        m_url.clear();
}

void HyperLink::setExternalUrl(const QString &address)
{
    m_url = address;
    m_type = WebLink;
    // With 0 the link gets no "_blank"; a frame target already set still applies.
    m_opening = 0;
}

void HyperLink::setSiteScript(const QString &call)
{
    setExternalUrl(call);
    // Exempts this address from the check in isRefusedAddress(), which a script call is not meant
    // to pass.
    m_siteScript = true;
}

bool HyperLink::isRefusedAddress(const QString &builtAddress) const
{
    // Expects the address as it is about to be written, not the stored one, since encoding and
    // variables can change it.
    return isWebLink() && !m_siteScript && !isSafePageAddress(builtAddress);
}

void HyperLink::clear()
{
    m_siteScript = false;
    m_url.clear();
    setType(NoLink);
}

QString HyperLink::targetLanguage(const OpenSite *project) const
{
    // Without a project the stored code is returned as it is; a project that is not multilingual
    // has no target language.
    if (project && !project->languages().isMultilanguage())
        return QString();
    return m_targetLanguage;
}

QString HyperLink::htmlTarget() const
{
    // A named frame wins over the opening mode. Without one, 1 means a new window for any link and
    // -1 means it for web links alone.
    if (!m_frameTarget.isEmpty())
        return m_frameTarget;
    if (m_opening == 1 || (m_opening == -1 && isWebLink()))
        return QStringLiteral("_blank");
    return QString();
}

bool HyperLink::pointsToPage(const GenerationStream *stream) const
{
    if (!stream || !isPageLink() || url() != stream->pageName())
        return false;
    const QString dataLanguage = stream->dataLanguage();
    const QString target = targetLanguage(stream->project());
    // An empty language on either side fits any. With page data in "de", a link to this page with
    // target "en" does not point to it, while one without a target does.
    return dataLanguage.isEmpty() || target.isEmpty() || dataLanguage == target;
}

QString HyperLink::pageFileUrl(OpenSite *project, const QString &pageId,
                               const QString &language, int rendering) const
{
    if (!project)
        return QString();
    QString ignored;
    // sitePage() takes a second output argument, whose value is not needed here.
    SitePage *page = project->sitePage(pageId, &ignored);
    if (!page)
        return QString();
    QString name;
    if (rendering == FlashRendering)
        name = page->publishedFlashFileName(language);
    else if (rendering == HtmlRendering)
        name = page->publishedHtmlFileName(language);
    else
        return QString();
    // The anchor goes in already encoded as entities, which is why attributeUrl() leaves "&"
    // alone.
    if (!m_anchor.isEmpty())
        name += QLatin1Char('#') + anchorPrefix() + htmlEntities(m_anchor);
    return name;
}

QString HyperLink::buildUrl(bool isPreview, const QString &fileLanguage, const QString &pageName,
                            OpenSite *project, const ProjectGeneration *generation,
                            int rendering) const
{
    if (!isDefined())
        return QString();

    switch (m_type) {
    case PageLink: {
        QString language = fileLanguage;
        if (!m_targetLanguage.isEmpty())
            language = targetLanguage(project);
        // A file without a language links to files without one, whatever the target: file "de" and
        // target "en" give "en", but file "" and target "en" give "".
        if (fileLanguage.isEmpty())
            language.clear();
        return pageFileUrl(project, url(), language, rendering);
    }
    case WebLink: {
        QString address = url();
        // Variables are filled in before the encoding and the check, so both see the address that
        // will stand on the page.
        if (generation)
            generation->expandVariables(fileLanguage, address);
        address = percentEncoded(address);
        return isRefusedAddress(address) ? QString() : address;
    }
    case EmailLink: {
        QString address = QStringLiteral("mailto:") + percentEncoded(url());
        if (generation)
            generation->expandVariables(fileLanguage, address);
        return address;
    }
    case LanguageLink: {
        // Stays on the page being written, hence pageName instead of url(); without a target
        // language the link leads to the file's own language.
        QString language = fileLanguage;
        if (!m_targetLanguage.isEmpty())
            language = targetLanguage(project);
        return pageFileUrl(project, pageName, language, rendering);
    }
    case FileLink:
        // A file of the site's user files: a name that leaves that folder is no file of it.
        if (url().isEmpty() || !ProjectRelativePath::isSafe(url()))
            return QString();
        if (!isPreview)
            return OpenSite::dataFilesFolderName() + QLatin1Char('/') + url();
        // The project is not used for the address itself, but a preview without one has no
        // resources folder to point to.
        if (!project)
            return QString();
        return QStringLiteral("../resources/") + OpenSite::dataFilesFolderName()
               + QLatin1Char('/') + url();
    case MarketCartLink:
        // Gives the compact form, "market_card|" followed by its parameters, not a file address.
        return toLinkString(nullptr);
    default:
        return QString();
    }
}

QString HyperLink::buildFlashUrl(bool isPreview, const QString &fileLanguage,
                                 const QString &pageName, OpenSite *project,
                                 const ProjectGeneration *generation) const
{
    return buildUrl(isPreview, fileLanguage, pageName, project, generation, FlashRendering);
}

QString HyperLink::urlForPage(const GenerationStream *stream, OpenSite *project,
                              int rendering) const
{
    if (stream) {
        const QString built = buildUrl(stream->isPreview(), stream->fileLanguage(), stream->pageName(),
                                       stream->project(), stream->generation(), rendering);
        // buildUrl() has no stream to warn through, so a web link that had an address and came
        // back empty is reported here.
        if (built.isEmpty() && isWebLink() && !url().isEmpty())
            stream->warnRefusedAddress(url());
        // The languages a visitor can go to from this page: the build tells
        // of a language no page leads to.
        const QString target = targetLanguage(stream->project());
        // Only a link that was really built and leads to another language than the file's own
        // counts as a way there.
        if (!built.isEmpty() && (isLanguageLink() || isPageLink()) && !target.isEmpty()
            && target != stream->fileLanguage())
            stream->markKindUsed(languageLinkKind(target));
        return built;
    }
    // Without a stream there is no current language, so the literal "@lng@" is passed in place of
    // a code and the address is built as for a preview.
    return buildUrl(true, QStringLiteral("@lng@"), QString(), project, nullptr, rendering);
}

QString HyperLink::htmlUrl(const GenerationStream *stream, OpenSite *project) const
{
    if (isMarketCartLink()) {
        // Whatever links to the cart, its page loads the cart.
        if (stream)
            stream->markKindUsed(QStringLiteral("EMARKET"));
        return QStringLiteral("javascript:PV_showMarketCart()");
    }
    return urlForPage(stream, project, HtmlRendering);
}

QString HyperLink::htmlAttributes(const GenerationStream *stream, OpenSite *project) const
{
    if (!isDefined())
        return QString();
    // The space after the quote lets the next attribute follow directly.
    const QString close = QStringLiteral("\" ");
    const QString url = htmlUrl(stream, project);
    // An address left out leaves no link: an empty href would reload the page.
    if (url.isEmpty() && isWebLink())
        return QString();
    QString text = QStringLiteral("href=\"") + attributeUrl(url) + close;
    const QString target = htmlTarget();
    if (!target.isEmpty())
        text += QStringLiteral("target=\"") + escapeXml(target) + close;
    return text;
}

QString HyperLink::hrefAttributes(const GenerationStream *stream) const
{
    if (!isDefined())
        return QString();
    // Takes the Flash file names where htmlAttributes() takes the HTML ones. No project is passed:
    // with a stream its own is used, without one a page link gets an empty address.
    const QString url = urlForPage(stream, nullptr, FlashRendering);
    if (url.isEmpty() && isWebLink())
        return QString();
    QString text = QStringLiteral("href=\"") + attributeUrl(url) + QStringLiteral("\" ");
    // A frame name is not looked at here, unlike in htmlAttributes(); only the opening mode
    // decides.
    if (m_opening == 1 || (m_opening == -1 && isWebLink()))
        text += QStringLiteral("target=\"_blank\" ");
    return text;
}

QString HyperLink::toJsObject(const GenerationStream *stream, OpenSite *project) const
{
    // An undefined link becomes the JavaScript value false, so a script can test for it.
    if (!isDefined())
        return QStringLiteral("false");
    // For the cart htmlUrl() would answer with a script call; the object carries the stored url
    // instead and leaves the rest to its type.
    const QString target = isMarketCartLink() ? m_url : htmlUrl(stream, project);
    return QLatin1Char('{') + jsIntMember(QStringLiteral("type"), m_type) + QLatin1Char(',')
           + jsIntMember(QStringLiteral("open"), m_opening) + QLatin1Char(',')
           + jsStringMember(QStringLiteral("url"), target) + QLatin1Char('}');
}

QString HyperLink::toDataXml(const GenerationStream *stream, const QString &tag,
                             OpenSite *project) const
{
    if (!isDefined())
        return QString();
    QStringList lines;
    lines << QLatin1Char('<') + tag + QStringLiteral(" class='HyperLink'>");
    lines << QStringLiteral("<url v=\"") + escapeXml(urlForPage(stream, project, FlashRendering))
                 + QStringLiteral("\" />");
    // A target is written for an explicit 1 only; -1 writes none, even for a web link.
    if (m_opening == 1) {
        const QString target = isNoFrameName(m_frameTarget) ? QStringLiteral("_blank")
                                                            : escapeXml(m_frameTarget);
        lines << QStringLiteral("<target v=\"") + target + QStringLiteral("\"/>");
    }
    // Files of the site count as external here, together with web links.
    lines << QStringLiteral("<is_external v=\"")
                 + QLatin1String(isWebLink() || isFileLink() ? "1" : "0") + QStringLiteral("\" />");
    lines << QStringLiteral("</") + tag + QLatin1Char('>');
    return lines.join(QLatin1Char('\n'));
}

QString HyperLink::frameTargetParameter() const
{
    // With opening 1, an empty frame name gives "win=new&" and a frame "side" gives "win=side&";
    // other modes give nothing.
    if (m_opening != 1)
        return QString();
    if (isNoFrameName(m_frameTarget))
        return QStringLiteral("win=new&");
    return QStringLiteral("win=") + m_frameTarget + QLatin1Char('&');
}

QString HyperLink::toLinkString(const GenerationStream *stream) const
{
    QString text;
    switch (m_type) {
    case PageLink: text = QStringLiteral("tmsrl://"); break;
    case WebLink:
        text = percentEncoded(m_url);
        // Only a page's form is checked: the editor keeps what the user typed.
        if (stream && isRefusedAddress(text)) {
            stream->warnRefusedAddress(m_url);
            text.clear();
        }
        break;
    case LanguageLink: text = QStringLiteral("chang_lang://"); break;
    case FileLink: text = QStringLiteral("tmsrl_file://"); break;
    case EmailLink: text = QStringLiteral("email://"); break;
    case MarketCartLink: text = QStringLiteral("market_card"); break;
    default: break;
    }
    // The schemes set above end in "//" and still need their address; the cart's word is complete
    // as it is.
    if (text.endsWith(QStringLiteral("//"))) {
        if (!stream) {
            text += m_url;
            // Kept unencoded, because fromLinkString() reads the anchor back without decoding it.
            if (!m_anchor.isEmpty())
                text += QLatin1Char('#') + anchorPrefix() + m_anchor;
        } else {
            // With a stream the built address takes the place of the page id, so reading this form
            // back does not restore the stored link.
            text += urlForPage(stream, nullptr, FlashRendering);
        }
    }
    text += QLatin1Char('|');
    text += frameTargetParameter();
    if (!m_targetLanguage.isEmpty())
        text += QStringLiteral("lng=") + m_targetLanguage + QLatin1Char('&');
    return text;
}

void HyperLink::fromLinkString(const QString &text)
{
    // Stays in force when no scheme below fits, so unknown text leaves an undefined link.
    m_type = NoLink;
    if (text.isEmpty())
        return;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    QString target = bar < 0 ? text : text.left(bar);
    const QString parameters = bar < 0 ? QString() : text.mid(bar + 1);

    const bool web = target.startsWith(QStringLiteral("http://"))
                     || target.startsWith(QStringLiteral("https://"));
    // In a web address the "#" part belongs to the url; toLinkString() writes no separate anchor
    // for web links either.
    if (!web) {
        const qsizetype hash = target.indexOf(QLatin1Char('#'));
        if (hash >= 0) {
            QString anchor = target.mid(hash + 1);
            // The prefix is added again on output, so it must not be stored with the anchor.
            if (anchor.startsWith(anchorPrefix()))
                anchor.remove(0, anchorPrefix().size());
            m_anchor = anchor;
            target.truncate(hash);
        }
    }
    const qsizetype scheme = target.indexOf(QStringLiteral("://"));
    const QString rest = scheme < 0 ? QString() : target.mid(scheme + 3);

    // A parameter that is absent means its default, so values from an earlier link are cleared
    // first.
    m_opening = 0;
    m_targetLanguage.clear();
    m_frameTarget.clear();
    if (bar >= 0) {
        const QStringList parts = parameters.split(QLatin1Char('&'));
        for (const QString &part : parts) {
            const QStringList pieces = part.split(QLatin1Char('='));
            // "win=side" splits into two pieces and gives "side"; a part with a second "=" gives
            // an empty value. The empty part after the last "&" matches neither name.
            const QString value = pieces.size() == 2 ? pieces.at(1) : QString();
            if (part.startsWith(QStringLiteral("win="))) {
                m_opening = 1;
                // "new" is what frameTargetParameter() writes when there is no frame name, so it
                // is not taken as one.
                if (value != QLatin1String("new"))
                    m_frameTarget = value;
            } else if (part.startsWith(QStringLiteral("lng="))) {
                m_targetLanguage = value;
            }
        }
    }

    if (target.startsWith(QStringLiteral("tmsrl://"))) {
        m_type = PageLink;
        m_url = rest;
    } else if (web) {
        m_type = WebLink;
        m_url = target;
    } else if (target.startsWith(QStringLiteral("chang_lang://"))) {
        m_type = LanguageLink;
        m_url = rest;
    } else if (target.startsWith(QStringLiteral("tmsrl_file://"))) {
        m_type = FileLink;
        m_url = rest;
    } else if (target.startsWith(QStringLiteral("email://"))) {
        m_type = EmailLink;
        m_url = rest;
    } else if (target.startsWith(QStringLiteral("script_fct://"))) {
        // Here the rest of the text is kept as the url, which toJsObject() passes on; the plain
        // cart word below has none.
        m_type = MarketCartLink;
        m_url = rest;
    } else if (target == QLatin1String("market_card")) {
        // The form toLinkString writes for the shop cart.
        m_type = MarketCartLink;
        m_url.clear();
    }
}

QString HyperLink::displayText(OpenSite *project, bool shortForm) const
{
    if (!isDefined())
        return translateText("HyperLink", "No link defined");
    if (!isPageLink())
        return url();
    QString virtualPath;
    QString virtualName;
    if (project)
        project->pagePlace(url(), &virtualPath, &virtualName);
    QString name;
    // For a page "Today" in "news/" the short form is "../Today" and the full one "news/Today";
    // the path has to bring its own separator.
    if (shortForm)
        name = (virtualPath.isEmpty() ? QString() : QStringLiteral("../")) + virtualName;
    else
        name = virtualPath + virtualName;
    // The default object is not multilingual, so without a project no language is shown.
    const ProjectLanguages languages = project ? project->languages() : ProjectLanguages();
    QString languagePart;
    if (languages.isMultilanguage() && !m_targetLanguage.isEmpty())
        languagePart = QLatin1Char('(') + m_targetLanguage + QLatin1Char(')');
    return name + QLatin1Char(' ') + languagePart;
}

QString HyperLink::completedWebAddress(const QString &address)
{
    // A complete address is kept as it is, unless its scheme could run
    // code: "javascript://..." holds "://" too. (The build leaves out every
    // address a page may not name; an ftp one stays stored as typed.)
    const QString scheme = pageAddressScheme(address);
    if (address.contains(QStringLiteral("://"))
        && (isSafePageAddress(address) || scheme == QLatin1String("ftp")))
        return address;
    QString text = address;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // A colon at index 5 or earlier is taken as the end of a scheme, which is replaced:
    // "htp:/host" becomes "http:/host". Text without such a colon gets the scheme put in front.
    if (colon >= 0 && colon <= 5)
        text = QStringLiteral("http:") + text.mid(colon + 1);
    else
        text.prepend(QStringLiteral("http:"));
    if (text.startsWith(QStringLiteral("http:")) && !text.startsWith(QStringLiteral("http:/")))
        text.replace(QStringLiteral("http:"), QStringLiteral("http://"));
    if (text.startsWith(QStringLiteral("http:/")) && !text.startsWith(QStringLiteral("http://")))
        text.replace(QStringLiteral("http:/"), QStringLiteral("http://"));
    return text;
}

void HyperLink::map(XmlMappingContext &ctx)
{
    // The exemption for script calls is not stored, so a link that is read anew never carries it
    // over from before.
    if (ctx.isReading())
        m_siteScript = false;
    mapString(ctx, QStringLiteral("url"), m_url);
    XmlRanged::mapChoice(ctx, QStringLiteral("type"), m_type, NoLink, MarketCartLink, NoLink);
    XmlRanged::mapChoice(ctx, QStringLiteral("opening"), m_opening, -1, 1, -1);
    mapString(ctx, QStringLiteral("anchor"), m_anchor);
    // Empty optional values leave no element when written; reading always maps them, so that a
    // stored one is found.
    if (ctx.isReading() || !m_targetLanguage.isEmpty())
        mapString(ctx, QStringLiteral("target_language"), m_targetLanguage);
    if (ctx.isReading() || !m_frameTarget.isEmpty())
        mapString(ctx, QStringLiteral("frm_target"), m_frameTarget);
    if (!ctx.isReading())
        return;
    // Has to follow the mapping of the type, which decides whether the url is completed as a web
    // address or checked as a file name.
    if (isWebLink())
        m_url = completedWebAddress(m_url);
    else if (isFileLink() && !ProjectRelativePath::isSafe(url()))
        m_url.clear(); // a file outside the site's user files is not linked
}
