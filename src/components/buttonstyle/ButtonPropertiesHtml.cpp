// The HTML version of a button: the canvas the site's script draws the
// button on, the area that takes clicks and hovers, and the label layers of
// the normal and the mouse-over state.

#include "components/buttonstyle/ButtonProperties.h"

#include "core/general/GeometryFunctions.h"
#include "core/image/ImageLoadRequest.h"
#include "core/web/CssText.h"
#include "core/web/HtmlText.h"
#include "core/web/ShortNumberText.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "project/core/WebProject.h"

#include <QStringBuilder>
#include <algorithm>
#include <cmath>

namespace {

QString buttonShortNumber(double value)
{
    return shortNumberText(value);
}

QString buttonNumber(int value)
{
    return QString::number(value);
}

// The folder every image reference of the site being written resolves in.
QString buttonImagesFolder(const GenerationStream *stream)
{
    // Without a stream, or with a project of another type, the folder is empty and a reference is
    // used as it stands.
    const WebProject *project = stream ? dynamic_cast<const WebProject *>(stream->project()) : nullptr;
    return project ? project->context().imagesFolder() : QString();
}

// Published URLs in the HTML version carry neither the preview prefix nor
// the stamp.
QString buttonHtmlUrl(const GenerationStream *stream, const ImageReference &image)
{
    return image.publishedUrl(stream, false, false);
}

// The theme colours the button is written in.
const ColorPalette &buttonPalette(const GenerationStream *stream)
{
    // Without a stream the palette currently in scope stands in.
    return stream ? stream->palette() : ColorPalette::inScope();
}

QString buttonCssBackground(const GenerationStream *stream, const BackgroundFill &fill)
{
    // A picture takes precedence over the colour, which is then not written at all. The
    // parentheses set a picture's URL apart from a colour in the same script argument.
    if (fill.image().hasRef())
        return QLatin1Char('(') % buttonHtmlUrl(stream, fill.image()) % QLatin1Char(')');
    return cssColor(fill.color().toQColor(buttonPalette(stream)));
}

// Added to the label layers and the click area only when the button is rotated.
const QLatin1String buttonFilterCss("filter:alpha(opacity=100);");

} // namespace

// Writes a label without a pictogram as one absolutely placed span. The digit after baseId tells
// the layers apart, 0 for the visible one and 1 for the hidden one, so the caller passes the id
// without it. labelText is inserted as it is and must already be escaped.
QString ButtonProperties::labelSpanHtml(const GenerationStream *stream, bool over, bool active,
                                        const QString &baseId, const QRect &box,
                                        const QString &labelText, bool hidden,
                                        const QString &extraCss, int rotation) const
{
    const LayerText text = textEffects(over, active);
    // A line height equal to the box height centres a single line vertically. The extra CSS stands
    // before the text CSS, so the latter wins if both set the same property.
    QString out = QStringLiteral("<span id=\"") % baseId % (hidden ? QLatin1Char('1') : QLatin1Char('0'))
                  % QStringLiteral("\" style=\"position:absolute;z-index:50;left:")
                  % buttonNumber(box.left()) % QStringLiteral("px;top:") % buttonNumber(box.top())
                  % QStringLiteral("px;text-align:") % m_textStyle.alignName()
                  % QStringLiteral(";vertical-align:middle;width:") % buttonNumber(box.width())
                  % QStringLiteral("px;height:") % buttonNumber(box.height())
                  % QStringLiteral("px;line-height:") % buttonNumber(box.height()) % QStringLiteral("px;")
                  % extraCss % textCss(buttonPalette(stream), over, active);
    // The flag comes from the same textEffects() choice that textCss() made, so the two agree
    // about the underline.
    if (!text.underline)
        out += QStringLiteral("text-decoration:none;");
    if (hidden)
        out += QStringLiteral("visibility:hidden;");
    if (rotation != 0)
        out += buttonFilterCss;
    out += QStringLiteral("\">") % labelText % QStringLiteral("</span>");
    return out;
}

// Writes a label with its pictogram as a one-row table, picture first. Unlike labelSpanHtml() it
// takes the complete id, digit included, and it still works without a picture by leaving that cell
// out.
QString ButtonProperties::pictureLabelHtml(const GenerationStream *stream, bool over, bool active,
                                           const QString &id, const QRect &box,
                                           const QString &labelText, bool hidden,
                                           const QString &extraCss, int rotation) const
{
    const LayerPicture picture = statePicture(over, active);
    QSize fitted;
    if (picture.isSet()) {
        // Whole-number division drops fractions: 50 percent of a 120 by 41 box gives 60 by 20.
        const QSize fitBox(box.width() * picture.percentSize / 100,
                           box.height() * picture.percentSize / 100);
        // The size is taken from the image file and then fitted into the percentage box; the
        // result goes into the img style below.
        fitted = ProjectGeneration::imageFileSize(stream, buttonImagesFolder(stream) % picture.pictogram.ref());
        fitSizeInto(fitted, fitBox);
    }

    QString position = QStringLiteral("position:absolute;z-index:50;");
    // toHtml() passes a box at 0,0 when there is no shadow, and the layer then simply fills its
    // parent. With a shadow the box starts at 6,6 and needs explicit lengths.
    if (box.left() < 1 && box.top() < 1) {
        position += QStringLiteral("width:100%;height:100%;");
    } else {
        // Lengths without a unit are ignored by browsers in standards mode.
        position += QStringLiteral("left:") % buttonNumber(box.left()) % QStringLiteral("px;top:")
                    % buttonNumber(box.top()) % QStringLiteral("px;width:")
                    % buttonShortNumber(box.width()) % QStringLiteral("px;height:")
                    % buttonShortNumber(box.height()) % QStringLiteral("px;");
    }

    QString out = QStringLiteral("<div id=\"") % id % QStringLiteral("\" align=\"")
                  % m_textStyle.alignName() % QStringLiteral("\" style=\"") % position;
    if (hidden)
        out += QStringLiteral("visibility:hidden;");
    if (rotation != 0)
        out += buttonFilterCss;
    out += QStringLiteral("\"><table border=0 cellpadding=0 cellspacing=0  style='height:100%'><tr>");
    if (picture.isSet()) {
        // The width of 1 lets this column shrink to the picture, leaving the rest of the row to
        // the label.
        out += QStringLiteral("<td width=1><img src=\"") % buttonHtmlUrl(stream, picture.pictogram)
               % QStringLiteral("\" alt=\"\" style=\"border:0px;width:") % buttonNumber(fitted.width())
               % QStringLiteral("px;height:") % buttonNumber(fitted.height())
               % QStringLiteral("px;\"></td>");
    }
    out += QStringLiteral("<td  style=\"") % extraCss % textCss(buttonPalette(stream), over, active)
           % QStringLiteral("\">");
    // Keeps the label off the picture; without a picture there is nothing to separate.
    if (picture.isSet())
        out += QStringLiteral("&nbsp;");
    // The text has an id of its own, derived from the layer's, for example "b7-div0-text" for the
    // layer "b7-div0".
    out += QStringLiteral("<span id=\"") % id % QStringLiteral("-text\" >") % labelText
           % QStringLiteral("</span></td></tr></table></div>");
    return out;
}

// Produces two outputs: a drawing call added to the page's load script and the markup appended at
// the end. Only the width and height of rect are used, because the caller's box already holds the
// position. The link is taken by value so that it can be cleared here without touching the
// button's own.
void ButtonProperties::toHtml(GenerationStream *stream, const QString &id, const QRect &rect,
                              int rotation, const QString &label, HyperLink link,
                              const QString &tooltip, bool active) const
{
    // A page unchanged since the last publication writes nothing.
    if (!stream || !stream->isEnabled())
        return;
    const int w = rect.width();
    const int h = rect.height();
    // Label and tooltip are escaped once here; the layer functions insert the label unchanged, so
    // escaping it there too would show the entities as text.
    const QString labelText = htmlEntities(label, true);
    const QString tooltipText = htmlEntities(tooltip, false);
    // A shadow needs 6 pixels of room on each side. A 120 by 40 button then gets a 132 by 52
    // canvas, with its labels and click area moved to 6,6.
    const int m = m_hasShadow ? 6 : 0;
    const int s = std::min(w, h);
    // Percent of the smaller side, rounded down: 12 percent of 40 is 4.8 and gives 4 pixels.
    const int margin = int(std::floor(double(s) * m_textMargin / 100.0));
    const double radius = scriptRadius(QSizeF(w, h));
    // A margin only means something beside a label that starts or ends at an
    // edge; a centred or justified label gets none.
    QString marginCss;
    const QString alignName = m_textStyle.alignName();
    if (margin > 0 && (alignName == QLatin1String("left") || alignName == QLatin1String("right")))
        marginCss = QStringLiteral("margin-") % alignName % QLatin1Char(':') % buttonNumber(margin)
                    % QStringLiteral("px;");
    // One flag governs both the mouse handlers and the hidden label layer, so they appear or stay
    // away together. An active button has neither.
    const bool overOn = !active && m_enabledOver;
    const QString filterCss = rotation != 0 ? QString(buttonFilterCss) : QString();
    const QRect layerBox(m, m, w, h);
    const QString positionCss = QStringLiteral("left:") % buttonNumber(m) % QStringLiteral("px;top:")
                                % buttonNumber(m) % QStringLiteral("px;width:") % buttonNumber(w)
                                % QStringLiteral("px;height:") % buttonNumber(h) % QStringLiteral("px;");

    // 1. An active button links nowhere: it is the page the visitor is on.
    if (active && link.isPageLink())
        link = HyperLink();

    // 2. The 3D effect.
    EffectGeometry effect;
    // Without the effect the geometry stays zero and is not read, because the drawing call tests
    // the same switch.
    if (m_has3dEffect)
        effect = effectGeometry(QSizeF(w, h));

    // 3. Mouse handlers.
    QString handlers;
    // The handlers carry the mouse-over fill and glow, in single quotes because the attributes use
    // double ones. They are written once, on the link if there is one and otherwise on the click
    // area.
    if (overOn) {
        const LayerBackground overBackground = stateBackground(true, false);
        handlers = QStringLiteral("onmouseover=\"PV_but_over('") % id % QStringLiteral("','")
                   % buttonCssBackground(stream, overBackground.fill) % QStringLiteral("',")
                   % QLatin1Char('\'') % cssColor(overBackground.glowColor) % QLatin1Char('\'')
                   % QStringLiteral(")\" ") % QStringLiteral("onmouseout=\"PV_but_out('") % id
                   % QStringLiteral("')\" ");
    }

    // 5. The drawing call (in the load script, so it may come first).
    const LayerBackground normalBackground = stateBackground(false, active);
    // Either two arrays, highlight and glow, or two false values: both forms fill the same two
    // arguments, so the shadow and rotation after them keep their places.
    QString effects;
    if (m_has3dEffect) {
        effects = QLatin1Char('[') % buttonShortNumber(effect.highlight.x()) % QLatin1Char(',')
                  % buttonShortNumber(effect.highlight.y()) % QLatin1Char(',')
                  % buttonShortNumber(effect.highlight.width()) % QLatin1Char(',')
                  % buttonShortNumber(effect.highlight.height()) % QLatin1Char(',')
                  % buttonNumber(effect.highlightRadius) % QStringLiteral("],[")
                  % buttonShortNumber(effect.glow.left()) % QLatin1Char(',')
                  % buttonShortNumber(effect.glow.top()) % QLatin1Char(',')
                  % buttonShortNumber(effect.glow.width()) % QLatin1Char(',')
                  % buttonShortNumber(effect.glow.height()) % QLatin1Char(',')
                  % buttonNumber(effect.glowRadius) % QStringLiteral(",'")
                  % cssColor(normalBackground.glowColor) % QStringLiteral("']");
    } else {
        effects = QStringLiteral("false,false");
    }
    // The stored shape number is passed, not the effective one, and the radius comes from the
    // stored shape as well. The background is the active state's when the button is active and has
    // one of its own.
    stream->loadScript() += QStringLiteral("PV_but('") % id % QStringLiteral("',") % buttonNumber(m_shape)
                            % QLatin1Char(',') % buttonShortNumber(w) % QLatin1Char(',')
                            % buttonShortNumber(h) % QLatin1Char(',') % buttonShortNumber(radius)
                            % QStringLiteral(",'") % buttonCssBackground(stream, normalBackground.fill)
                            % QStringLiteral("',") % effects % QLatin1Char(',')
                            % (m_hasShadow ? QStringLiteral("true") : QStringLiteral("false"))
                            % QLatin1Char(',') % buttonNumber(rotation) % QStringLiteral(")\n");

    // 4. The canvas block.
    QString html;
    if (rotation != 0)
        html += QStringLiteral("<span style=\"position:absolute;left:0px;top:0px;width:100%;height:100%;"
                               "filter:alpha(opacity=0);\" ></span>");
    html += QStringLiteral("<div style=\"position:absolute;");
    if (m > 0)
        html += QStringLiteral("left:0px;top:0px;");
    // This script runs while the page is being parsed, and its canvas call uses the same id as the
    // later drawing call. The shadow's room is added on both sides, hence twice m.
    html += QStringLiteral("\" >") % QStringLiteral("<script type=\"text/javascript\">\n")
            % QStringLiteral("PV_canvas(\"") % id % QStringLiteral("\",") % buttonShortNumber(w + 2 * m)
            % QLatin1Char(',') % buttonShortNumber(h + 2 * m) % QStringLiteral(")\n")
            % QStringLiteral("</script>\n") % QStringLiteral("</div>");

    // 6. The hover and click area.
    const bool linked = link.isDefined();
    const QString linkAttributes = linked ? link.htmlAttributes(stream, stream->project()) : QString();
    // The colour is invisible at opacity 0, yet the span still covers the area and receives the
    // pointer.
    const QString catcher = QStringLiteral(
        "<span style=\"position:absolute;left:0px;top:0px;z-index:100;width:100%;height:100%;"
        "background-color:#ff0000;opacity:0;filter:alpha(opacity=0);\"></span>");
    // Without a link the span carries the button's offset and size itself. With one, the anchor
    // carries them and the span just fills its parent.
    const QString spanPlace = linked ? QStringLiteral("left:0px;top:0px;width:100%;height:100%;")
                                     : QString(positionCss % filterCss);
    // Decides both the form of the click area and that of the normal label. For an active button
    // only a pictogram of the active state counts.
    const bool normalHasPictogram = statePicture(false, active).isSet();
    if (normalHasPictogram) {
        // Here the anchor is empty and closed at once, lying at z-index 100 above the click area
        // at 60 and the label at 50.
        if (linked)
            html += QStringLiteral("<a ") % linkAttributes
                    % QStringLiteral(" style=\"position:absolute;z-index:100;cursor:pointer;")
                    % positionCss % filterCss % QStringLiteral("\" ") % handlers % QStringLiteral("></a>");
        html += QStringLiteral("<span ") % (linked ? QString() : handlers)
                % QStringLiteral("style=\"position:absolute;z-index:60;") % spanPlace
                % QStringLiteral("\">") % catcher % QStringLiteral("</span>");
    } else {
        // In this form the anchor stays open around the click area; the closing tag below depends
        // on the same flag.
        if (linked)
            html += QStringLiteral("<a ") % linkAttributes % QLatin1Char(' ') % handlers
                    % QStringLiteral("style=\"position:absolute;z-index:100;") % positionCss % filterCss
                    % QStringLiteral("cursor:pointer;text-decoration:none;\" title=\"") % tooltipText
                    % QStringLiteral("\">");
        html += QStringLiteral("<span ") % (linked ? QString() : handlers)
                % QStringLiteral("style=\"position:absolute;z-index:60;") % spanPlace % QLatin1Char('"');
        // A linked button already has its tooltip on the anchor.
        if (!linked)
            html += QStringLiteral(" title=\"") % tooltipText % QLatin1Char('"');
        html += QLatin1Char('>') % catcher % QStringLiteral("</span>");
        if (linked)
            html += QStringLiteral("</a>");
    }

    // 7. The normal label layer.
    if (normalHasPictogram)
        html += pictureLabelHtml(stream, false, active, id % QStringLiteral("-div0"), layerBox,
                                 labelText, false, marginCss, rotation);
    else
        html += labelSpanHtml(stream, false, active, id % QStringLiteral("-div"), layerBox, labelText,
                              false, marginCss, rotation);

    // 8. The mouse-over label layer, hidden until the pointer comes.
    if (overOn) {
        // The choice depends on the mouse-over state's own pictogram, so this layer may be plain
        // text while the normal one shows a picture. Both forms end up with an id ending in
        // "-div1", as the normal layer's ends in "-div0" either way.
        if (statePicture(true, false).isSet())
            html += pictureLabelHtml(stream, true, false, id % QStringLiteral("-div1"), layerBox,
                                     labelText, true, marginCss, rotation);
        else
            html += labelSpanHtml(stream, true, false, id % QStringLiteral("-div"), layerBox, labelText,
                                  true, marginCss, rotation);
    }
    // The markup is handed over in one piece, after every layer has been built.
    stream->appendHtml(html);
}
