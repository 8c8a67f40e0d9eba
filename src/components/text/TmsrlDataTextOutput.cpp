// The text component's record in the page data and its part of the page's
// HTML version.
#include "components/buttonstyle/ButtonProperties.h"
#include "components/text/TmsrlDataText.h"
#include "core/general/ColorText.h"
#include "core/locale/Translators.h"
#include "core/web/JsText.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "model/generation/GenerationStream.h"
#include "model/link/HyperLink.h"
#include "model/generation/PublishedLanguage.h"

#include <QStringBuilder>

#include <algorithm>

namespace {

// A text for a single-quoted JavaScript literal: the shared escape, and the
// apostrophe, which that escape leaves to double-quoted literals.
QString textJsSingleQuoted(const QString &text)
{
    // Replaced after the shared escape, so that the backslash added here does not pass through it.
    return escapeJsString(text).replace(QLatin1Char('\''), QStringLiteral("\\u0027"));
}

// The colour comes as bare hexadecimal digits; the "#" is added here.
QString textLinkRule(const QString &colour, bool underlined)
{
    return QStringLiteral("{color:#") + colour + QStringLiteral(";text-decoration:")
           + (underlined ? QStringLiteral("underline") : QStringLiteral("none"))
           + QStringLiteral(";}\n");
}

} // namespace

// From 10 upwards the delay stays at 100 ms and the step grows; below that the step is one pixel
// and the delay grows. Whole-number division rounds down: 25 gives 2 pixels and "0.1", 4 gives 1
// pixel and "0.25", 3 gives 1 pixel and "0.333". Either pointer may be null.
void TmsrlDataText::marqueeTiming(int speed, int *amount, QString *delay)
{
    const int v = std::max(1, speed);
    int steps = 1;
    int milliseconds = 100;
    if (v > 9) {
        steps = v / 10;
        milliseconds = 100;
    } else {
        steps = 1;
        milliseconds = 1000 / v;
    }
    if (amount)
        *amount = steps;
    if (delay)
        *delay = QString::number(milliseconds / 1000.0, 'g', 6);
}

// Every pair ends with a comma, the last included, for example
// "margin=5,marquee=1,marquee-speed=20,orientation=1,hide_scroll_auto=0,". Without a marquee its
// two keys are missing and the orientation is written as 0, whatever is stored.
QString TmsrlDataText::optionText() const
{
    QString text = QStringLiteral("margin=") + QString::number(m_areaStyle.textMargin)
                   + QLatin1Char(',');
    if (m_areaStyle.marquee) {
        // A speed below 1 (never offered, but readable from a file) scrolls at 1.
        text += QStringLiteral("marquee=1,marquee-speed=") + QString::number(std::max(1, m_areaStyle.marqueeSpeed))
                + QLatin1Char(',');
    }
    text += QStringLiteral("orientation=")
            + QString::number(m_areaStyle.marquee ? m_areaStyle.orientation : 0) + QLatin1Char(',');
    text += QStringLiteral("hide_scroll_auto=")
            + QLatin1Char(m_areaStyle.hideScrollbarAutomatically ? '1' : '0') + QLatin1Char(',');
    return text;
}

void TmsrlDataText::writeDataXml(GenerationStream *stream, int z)
{
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompTextData"));
    // The header call is made for a disabled stream too; the fields, the background and the footer
    // are not.
    if (!stream->isEnabled())
        return;
    QString text;
    // Without an entry for the published language the record is still written, with an empty text.
    if (const TmsrlLanguageDataText *entry = existingLanguageData(PublishedLanguage::ofComponent(*this, stream))) {
        text = entry->pageDataText(stream);
        // A password-protected page gets no hidden HTML from the text, so its words are not
        // repeated there.
        if (!stream->isPasswordProtected())
            stream->appendHiddenHtml(entry->hiddenHtml(stream) + QStringLiteral("<br>"));
    }
    stream->writeString(QStringLiteral("text"), text);
    stream->writeString(QStringLiteral("text_opt"), optionText());
    stream->writeColor(QStringLiteral("lnk1_col"), m_areaStyle.normalLinkColor);
    stream->writeBool(QStringLiteral("lnk1_u"), m_areaStyle.normalLinkUnderlined);
    stream->writeColor(QStringLiteral("lnk2_col"), m_areaStyle.overLinkColor);
    stream->writeBool(QStringLiteral("lnk2_u"), m_areaStyle.overLinkUnderlined);
    stream->writeBool(QStringLiteral("blog_enabled"), m_blogEnabled);
    stream->writeColor(QStringLiteral("blog_col_but_bg1"), m_blogButtonBackground);
    // This key differs from "blog_col_button_gloss", the name under which mapExtra stores the same
    // colour.
    stream->writeColor(QStringLiteral("blog_col_but_gloss"), m_blogButtonGloss);
    stream->writeColor(QStringLiteral("blog_col_but_text"), m_blogButtonText);
    stream->writeBool(QStringLiteral("blog_3d_effect"), m_blog3dEffect);
    stream->writeBool(QStringLiteral("blog_but_shadow"), m_blogButtonShadow);
    // writeBlogButton makes the same call for its declaration, so the record and the script carry
    // the same id. Change both together.
    stream->writeString(QStringLiteral("id_blog"), ServerScriptValues::publishedBlogId(stream, m_blogId));
    stream->writeBool(QStringLiteral("blog_form_has_url"), m_blogFormHasUrl);
    stream->writeBool(QStringLiteral("optim_text_adjust"), m_optimizedTextAdjustment);
    writeDataXmlBackground(stream);
    writeDataXmlFooter(stream);
}

void TmsrlDataText::writeHtml(GenerationStream *stream, int z)
{
    // The blog script takes comments for the blogs the build declared to it
    // in the site's private folder, whether the page is sealed or not. Like
    // a picture, the declaration is a file of its own that a page left as it
    // was still lists: declared before the unchanged page's walk stops here,
    // so that its record holds it and the file is kept.
    if (m_blogEnabled)
        ServerScriptValues::declareBlog(stream, m_blogId);
    if (!stream->isEnabled())
        return;
    // The body is made before any markup is written, because only this tells whether link rules
    // and a class name are needed. With no entry for the language the box is still written, empty.
    QString body;
    bool hasLinks = false;
    if (const TmsrlLanguageDataText *entry = existingLanguageData(PublishedLanguage::ofComponent(*this, stream)))
        body = entry->siteHtml(stream, this, &hasLinks);

    writeHtmlHeader(stream, z, false);

    const QRect box = textRect();
    const int shift = background().hasShadow() ? 6 : 0;
    // The sizes leave room for the padding, which CSS adds outside width and height. For a text
    // box from 8 to 91 the width is 91 - 8 - 3 = 80, plus 2 + 2 of padding, and the height 91 - 8
    // - 1 = 82, plus 2 at the top: 84 each way, as in textRect. With a shadow the box moves 6
    // pixels right and down.
    const QString boxStyle =
        QStringLiteral("position:absolute;top:") % QString::number(box.top() + shift)
        % QStringLiteral("px;left:") % QString::number(box.left() + shift)
        % QStringLiteral("px;z-index:10;") % QStringLiteral("width:")
        % QString::number(box.right() - box.left() - 3) % QStringLiteral("px;height:")
        % QString::number(box.bottom() - box.top() - 1) % QStringLiteral("px;")
        % QStringLiteral("padding-left:2px;padding-right:2px;padding-top:2px;");
    // The component's unid in the class name ties the link rules to this text's element.
    const QString className = QStringLiteral("pvCSStext") % unid();

    if (hasLinks) {
        const QString normal = colorToString(m_areaStyle.normalLinkColor.toQColor()).left(6);
        const QString over = colorToString(m_areaStyle.overLinkColor.toQColor()).left(6);
        const QString rule = textLinkRule(normal, m_areaStyle.normalLinkUnderlined);
        stream->styleSheet() += QLatin1Char('.') % className % QStringLiteral(" A:link") % rule;
        stream->styleSheet() += QLatin1Char('.') % className % QStringLiteral(" A:visited") % rule;
        // The hover rule must follow the other two: all three weigh the same in CSS, so the last
        // one that matches wins, and a hovered link also matches A:link or A:visited.
        stream->styleSheet() += QLatin1Char('.') % className % QStringLiteral(" A:hover {color:#")
                                % over % QStringLiteral(";text-decoration:")
                                % (m_areaStyle.overLinkUnderlined ? QStringLiteral("underline")
                                                                  : QStringLiteral("none"))
                                % QStringLiteral(";}\n");
    }

    QString element;
    if (m_areaStyle.marquee) {
        int amount = 1;
        QString delay;
        marqueeTiming(m_areaStyle.marqueeSpeed, &amount, &delay);
        element = QStringLiteral("<MARQUEE ");
        // Orientation 0 scrolls upwards; any other value scrolls to the left.
        element += m_areaStyle.orientation != 0 ? QStringLiteral("direction=\"left\" ")
                                                : QStringLiteral("direction=\"up\" ");
        element += QStringLiteral("SCROLLAMOUNT=\"") % QString::number(amount) % QStringLiteral("\" ");
        element += QStringLiteral("SCROLLDELAY=\"") % delay % QStringLiteral("\" ");
        element += QStringLiteral("style=\"") % boxStyle % QStringLiteral("\" ");
        if (hasLinks)
            element += QStringLiteral("class=\"") % className % QStringLiteral("\" ");
        // The text stands still while the pointer is over it, so that it can be read and its links
        // clicked.
        element += QStringLiteral("onmouseover=\"this.stop()\" onmouseout=\"this.start()\" ");
        element += QLatin1Char('>') % body % QStringLiteral("</MARQUEE>");
    } else {
        element = QStringLiteral("<div style=\"") % boxStyle
                  % QStringLiteral("overflow:auto;word-wrap:break-word;\" ");
        if (hasLinks)
            element += QStringLiteral("class=\"") % className % QLatin1Char('"');
        element += QLatin1Char('>') % body % QStringLiteral("</div>");
    }
    stream->appendHtml(element);

    writeBackgroundScript(stream, rect(), false);
    // The blog was declared to the server script above even for a disabled stream; its button is
    // written only here, on an enabled one.
    if (m_blogEnabled)
        writeBlogButton(stream);
    writeHtmlFooter(stream);
}

// Writes the button that opens the blog in a positioned div, and adds the blog's declaration to
// the page's load script. The click script and the declaration are joined by one reference string.
void TmsrlDataText::writeBlogButton(GenerationStream *stream)
{
    stream->markKindUsed(QStringLiteral("BLOG"));
    const QString label = QStringLiteral("(*) ")
                          + translateForLanguage("WebCommonMessages", "label_message(s)",
                                                 stream->messageLanguage());
    // The over state is switched off, so only the normal state is given the blog's colours.
    ButtonProperties button;
    button.setEnabledOver(false);
    button.setHasShadow(m_blogButtonShadow);
    button.setHas3dEffect(m_blog3dEffect);
    button.state(ButtonProperties::NormalState).background().color() = m_blogButtonBackground;
    button.state(ButtonProperties::NormalState).glowColor() = m_blogButtonGloss;
    button.state(ButtonProperties::NormalState).fontColor() = m_blogButtonText;
    button.textStyle().setFamily(QStringLiteral("Arial"));
    button.textStyle().setRawSize(11);

    // The width is estimated at 6 pixels a character plus 28: a label of 12 characters gives 72 +
    // 28 = 100. In a component 300 wide the button then starts at 192 with a shadow, at 198
    // without.
    const int e = 6 * int(label.size());
    const int width = e + 28;
    const int height = 15;
    const QSize size = geometry().size;
    const int left = m_blogButtonShadow ? size.width() - width - 8 : size.width() - width - 2;
    // The button starts at the component's lower edge, or 6 pixels above it with a shadow, and so
    // reaches below the component.
    const int top = m_blogButtonShadow ? size.height() - 6 : size.height();
    const QString name = QStringLiteral("button-") + unid();
    // Both PV_blog and PV_blog_declare receive this string and it must be the same in the two. The
    // unid keeps it apart from the buttons of other texts.
    const QString reference = name + QStringLiteral("-div0");
    HyperLink link;
    link.setSiteScript(QStringLiteral("javascript:PV_blog('") + reference + QStringLiteral("')"));

    stream->appendHtml(QStringLiteral("<div style=\"position:absolute;top:") + QString::number(top)
                       + QStringLiteral("px;left:") + QString::number(left)
                       + QStringLiteral("px;z-index:10;width:") + QString::number(width)
                       + QStringLiteral("px;height:") + QString::number(height)
                       + QStringLiteral("px;margin:2px;\">"));
    // The rectangle's corners are inclusive: e + 27 and 14 give the same width, e + 28, and
    // height, 15, as the div around it.
    button.toHtml(stream, name, QRect(QPoint(0, 0), QPoint(e + 27, 14)), 0, label, link, QString(), false);
    stream->appendHtml(QStringLiteral("</div>"));

    // The id goes into a single-quoted literal, so it is escaped for one. The last argument is
    // written bare, as a JavaScript boolean.
    stream->loadScript() += QStringLiteral("PV_blog_declare('")
                            + textJsSingleQuoted(ServerScriptValues::publishedBlogId(stream, m_blogId))
                            + QStringLiteral("','") + reference + QStringLiteral("',")
                            + (m_blogFormHasUrl ? QStringLiteral("true") : QStringLiteral("false"))
                            + QStringLiteral(")\n");
}
