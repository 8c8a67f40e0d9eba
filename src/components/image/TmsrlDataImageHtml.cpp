// The image in the HTML version of a page: a plain picture element when
// nothing needs drawing, else a canvas the site's script draws (PV_img), with
// the roll-over handlers, the link, the tooltip and the reflection box.
#include "components/image/TmsrlDataImage.h"

#include "components/image/TmsrlLanguageDataImage.h"
#include "core/web/CssText.h"
#include "core/web/HtmlText.h"
#include "model/generation/GenerationCss.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/HtmlWriteOptions.h"
#include "model/generation/ProjectGeneration.h"
#include "model/paths/ProjectRelativePath.h"
#include "project/core/WebProject.h"
#include "model/generation/PublishedLanguage.h"

#include <QImageReader>
#include <QStringBuilder>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

// A real with at most 6 significant digits and no trailing zeros.
QString imageShortNumber(double value)
{
    // At most 6 significant digits: 0.4 gives "0.4", 1/3 gives "0.333333", and 90.0 gives "90", so
    // whole pixel sizes carry no decimals into the CSS.
    return QString::number(value, 'g', 6);
}

// Halves go towards positive infinity on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where
// std::round would give -3. Corners left of or above the origin so round the same way as the
// others.
int imageRoundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// The rectangle (0, 0)-(w, h) turned clockwise about (0, 0) by the angle in
// degrees, y pointing down.
QPolygonF imageTurnedBox(double w, double h, double degrees)
{
    // The points keep their order through the turn: 0 top-left, 1 top-right, 2 bottom-right, 3
    // bottom-left of the unturned box. reflectionGeometry names edges by these indices, so the
    // order must not change.
    QTransform turn;
    turn.rotate(degrees);
    return turn.map(QPolygonF({ QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h) }));
}

// A PNG picture with an alpha channel cannot be written as a plain picture
// element. A file that cannot be read counts as having none.
bool imageHasAlpha(const QString &imagesFolder, const QString &ref)
{
    // The name decides first, so no other kind of file is opened here; an empty reference ends
    // here too.
    if (!ref.toLower().endsWith(QLatin1String(".png")))
        return false;
    if (imagesFolder.isEmpty() || !ProjectRelativePath::isSafe(ref))
        return false;
    // Only the header is needed for most files: a 1 x 1 image in the announced format already
    // tells whether that format has an alpha channel. The whole picture is decoded only for an
    // indexed, a mono or an unknown format.
    QImageReader reader(imagesFolder + ref);
    const QImage::Format format = reader.imageFormat();
    if (format != QImage::Format_Invalid && format != QImage::Format_Indexed8
        && format != QImage::Format_Mono && format != QImage::Format_MonoLSB)
        return QImage(1, 1, format).hasAlphaChannel();
    // Paletted pictures carry their transparency in the palette.
    const QImage image = reader.read();
    return !image.isNull() && image.hasAlphaChannel();
}

// Empty when the stream's project is not a WebProject; imageHasAlpha then answers false without
// reading a file.
QString imagesFolderOf(const GenerationStream *stream)
{
    auto *project = dynamic_cast<WebProject *>(stream->project());
    return project ? project->context().imagesFolder() : QString();
}

// Writes the opacity twice, as a percentage for the filter property and as a factor for the
// standard one: 40 and 0.4 give "filter:alpha(opacity=40);opacity:0.4;". Both arguments must
// describe the same value.
QString imageOpacityCss(int opacity, double factor)
{
    return QStringLiteral("filter:alpha(opacity=") % QString::number(opacity) % QStringLiteral(");")
           % QStringLiteral("opacity:") % imageShortNumber(factor) % QLatin1Char(';');
}

} // namespace

// Turns the box, takes its two lowest corners as the edge to mirror, and reflects corner 1 at the
// lowest line to get the anchor. A 100 x 50 box at (0, 0) without rotation has corners 2 and 3
// lowest, so edge 2, anchor (100, 100) and angle 180: turned about that point, a box of the same
// size covers y 50 to 100, right below the picture.
TmsrlDataImage::Reflection TmsrlDataImage::reflectionGeometry(const QRect &rect, int rotation)
{
    // QRect::right() and bottom() lie one pixel inside the real edge, hence the + 1.
    const double w = rect.right() - rect.left() + 1;
    const double h = rect.bottom() - rect.top() + 1;
    const QPolygonF turned = imageTurnedBox(w, h, rotation);
    // The turn is made about the top-left corner, which can leave corners at negative coordinates.
    // This offset brings the turned box's bounding rectangle back to the component's own top-left
    // position.
    const QRectF bounds = turned.boundingRect();
    const QPointF offset(-bounds.left(), -bounds.top());

    QPoint corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = QPoint(imageRoundHalfUp(turned.at(i).x()) + rect.left(),
                            imageRoundHalfUp(turned.at(i).y()) + rect.top());

    // Of corners at the same height the first in corner order wins.
    auto lowestOf = [&](int skipped) {
        int best = -1;
        int bestY = -1000000;
        for (int i = 0; i < 4; ++i) {
            if (i != skipped && corners[i].y() > bestY) {
                best = i;
                bestY = corners[i].y();
            }
        }
        return best;
    };
    // The first call skips no corner, the second skips the winner. At 90 degrees a 100 x 50 box
    // has corners 1 and 2 at y 100, so the result is edge 1, the right side that now points down.
    const int lowest = lowestOf(-1);
    const int second = lowestOf(lowest);
    const int low = std::min(lowest, second);
    const int high = std::max(lowest, second);

    // Only neighbouring corners form an edge, and 0 with 3 is the left one. A diagonal pair
    // matches no case and leaves the edge at -1.
    Reflection result;
    if (low == 2 && high == 3)
        result.edge = 2;
    else if (low == 1 && high == 2)
        result.edge = 1;
    else if (low == 0 && high == 1)
        result.edge = 0;
    else if (low == 0 && high == 3)
        result.edge = 3;

    // t is zero or negative, the height of corner 1 above the lowest line, so subtracting it puts
    // the anchor as far below that line. For the unturned 100 x 50 box the line is 50 and t is
    // -50, which gives y 100.
    const double lowLine = corners[lowest].y() + offset.y();
    const int t = int(corners[1].y() + offset.y() - int(lowLine));
    result.anchor = QPoint(int(corners[1].x() + offset.x()), int(lowLine - t));
    result.angle = 180 - rotation;
    return result;
}

// Opens the reflection's div and leaves it open: the caller appends the strip and then the closing
// tag. The anchor is the point the box turns about, so it becomes the box's top-left corner before
// the turn.
void TmsrlDataImage::writeReflectionBox(GenerationStream *stream, int z, const QPoint &anchor,
                                        int angle, int edge)
{
    // Stands before the enabled test, so the background's picture is queued for the build even
    // when the stream takes no text.
    if (ProjectGeneration *build = stream->generation())
        build->queueImage(stream, background().image(), HtmlWriteOptions());
    if (!stream->isEnabled())
        return;
    QString style = QStringLiteral("position:absolute;") % QStringLiteral("z-index:") % QString::number(z)
                    % QLatin1Char(';');
    // Moving the top-left corner keeps the size. The origin offset is added last, since the anchor
    // is computed from the component's rectangle alone.
    QRect r = rect();
    r.moveTopLeft(anchor);
    r.translate(stream->originOffset());

    QString filter;
    QPointF offset;
    if (angle != 0) {
        const QRectF bounds
            = imageTurnedBox(geometry().size.width(), geometry().size.height(), angle).boundingRect();
        // Distance from the anchor to the top-left of the turned box's bounds. Turned by 180
        // degrees, a 100 x 50 box spans (-100, -50) to (0, 0), so the offset is (100, 50), and
        // with the anchor at (100, 100) the script call below receives (0, 50).
        offset = QPointF(-bounds.left(), -bounds.top());
        const QString degrees = QString::number(angle);
        style += QStringLiteral("-webkit-transform:rotate(") % degrees % QStringLiteral("deg);")
                 % QStringLiteral("-moz-transform:rotate(") % degrees % QStringLiteral("deg);")
                 % QStringLiteral("-webkit-transform-origin:0 0;")
                 % QStringLiteral("-moz-transform-origin:top left;");
        // The matrix is the same clockwise turn as the CSS rotation above, with y pointing down:
        // cosine on the diagonal, minus sine at M12 and sine at M21. The two have to change
        // together.
        const double radians = angle * M_PI / 180.0;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        filter = QStringLiteral("filter:progid:DXImageTransform.Microsoft.Matrix(")
                 % QStringLiteral("SizingMethod='auto expand',") % QStringLiteral("FilterType='bilinear',")
                 % QStringLiteral("M11=") % imageShortNumber(c) % QLatin1Char(',') % QStringLiteral("M12=")
                 % imageShortNumber(-s) % QLatin1Char(',') % QStringLiteral("M21=") % imageShortNumber(s)
                 % QLatin1Char(',') % QStringLiteral("M22=") % imageShortNumber(c) % QStringLiteral(");");
    }

    // The strip is a quarter of the component along the mirrored edge.
    if (edge == 0 || edge == 2)
        r.setBottom(r.top() + int((r.bottom() - r.top() + 1) * 0.25) - 1);
    else if (edge == 1 || edge == 3)
        r.setRight(r.left() + int((r.right() - r.left() + 1) * 0.25) - 1);

    // The trimming above keeps the top-left corner of r, so the point the box turns about has not
    // moved.
    style += cssBoxGeometry(r) % filter;
    stream->appendHtml(QStringLiteral("<div id=\"") % htmlId() % QStringLiteral("-reflex-")
                       % QStringLiteral("\" style=\"") % style % QStringLiteral("\">"));
    if (angle != 0) {
        // Browsers that turn the box with the filter grow it from its
        // top-left corner: the script moves it back.
        stream->loadScript() += QStringLiteral("PV_div_offset('") % htmlId() % QStringLiteral("-reflex-")
                                % QStringLiteral("',") % QString::number(imageRoundHalfUp(r.left() - offset.x()))
                                % QLatin1Char(',') % QString::number(imageRoundHalfUp(r.top() - offset.y()))
                                % QStringLiteral(");\n");
    }
}

// Writes one of three forms: an img for an animated GIF, a styled img when nothing needs drawing,
// or a canvas filled by script. The reflection follows as a box of its own after the footer. Since
// a reflection rules out the plain form, it is only written along with the canvas form.
void TmsrlDataImage::writeHtml(GenerationStream *stream, int z)
{
    const bool animated = has_animated_gif && isGif();
    // Has to precede the enabled test, or a page that is not written again would not queue its
    // pictures.
    queuePictures(stream);
    if (!stream->isEnabled())
        return;

    OpenSite *project = stream->project();
    const QString rawTooltip = languageData(PublishedLanguage::ofComponent(*this, stream))->toolip;
    const QString tooltip = htmlText(rawTooltip);
    const QString id = htmlId();
    const bool linked = link.isDefined();
    const QString linkAttributes = linked ? link.htmlAttributes(stream, project) : QString();
    const QString normalUrl = roll_over.img.publishedUrl(stream, true, false);

    // From here on each way out has to pass through writeHtmlFooter; the animated branch calls it
    // before its own return.
    writeHtmlHeader(stream, z, false);

    // This branch returns early, so the border, corner, opacity, roll-over and reflection steps
    // further down do not apply to an animated picture. The img fills the component by
    // percentages.
    if (animated && roll_over.img.hasRef()) {
        // The browser plays the animation itself. The tooltip is escaped
        // once, from its own text: escaping the display form again would
        // show its entities literally.
        if (linked)
            stream->appendHtml(QStringLiteral("<a ") % linkAttributes % QStringLiteral(">"));
        stream->appendHtml(QStringLiteral("<img style=\"border:0;width:100%;height:100%;\" alt=\"\" title=\"")
                           % htmlEntities(rawTooltip, true) % QStringLiteral("\" src=\"") % normalUrl
                           % QStringLiteral("\">"));
        if (linked)
            stream->appendHtml(QStringLiteral("</a>\n"));
        writeHtmlFooter(stream);
        return;
    }

    const BackgroundProperties &bg = background();
    const QString imagesFolder = imagesFolderOf(stream);
    // Border and opacity are absent from this test because plain CSS can express them. Rounded
    // corners, a turn, an effect, a PNG with alpha in either picture or a GIF as the normal
    // picture lead to the canvas form.
    const bool plain = bg.cornerSize() == 0 && !imageHasAlpha(imagesFolder, roll_over.img.ref())
                       && !imageHasAlpha(imagesFolder, roll_over.img_over.ref())
                       && !(imagesFolder + roll_over.img.ref()).toLower().endsWith(QLatin1String(".gif"))
                       && type_effect != ShadowEffect && type_effect != ReflectionEffect
                       && geometry().rot == 0;

    QString handlers;
    if (roll_over.img_over.hasRef()) {
        if (plain) {
            // The element passed as "this" is the img without a link and the surrounding anchor
            // with one, because the handlers are attached to the outer of the two.
            handlers = QStringLiteral("onmouseover=\"javascript:PV_over_img_html(this,'")
                       % roll_over.img_over.publishedUrl(stream, false, false) % QStringLiteral("',true)\" ")
                       % QStringLiteral("onmouseout=\"javascript:PV_over_img_html(this,false,false)\" ");
        } else {
            // The id is enough here: both picture addresses are handed to PV_img below.
            handlers = QStringLiteral("onmouseover=\"") % QStringLiteral("PV_over_img('") % id
                       % QStringLiteral("',true)") % QStringLiteral("\" ") % QStringLiteral("onmouseout=\"")
                       % QStringLiteral("PV_over_img('") % id % QStringLiteral("',false)")
                       % QStringLiteral("\" ");
        }
    }

    // The picture's box inside the border.
    QRect r = rect();
    // Only the plain img uses this style. The canvas form passes the same border and radius to
    // PV_img and puts the opacity on its wrapping div.
    QString css;
    // Stays 0 without a border, so 2 * b + w is the full component width in either case: 100
    // pixels with a border of 5 give w 90, and 2 * 5 + 90 is 100 again.
    int b = 0;
    QColor borderColor;
    if (bg.borderSize() > 0) {
        b = bg.borderSize();
        r.adjust(b, b, -b, -b);
        borderColor = bg.borderColor().toQColor();
        css += QStringLiteral("border-color:") % cssColor(borderColor) % QLatin1Char(';');
        css += QStringLiteral("border-width:") % QString::number(b) % QStringLiteral("px;");
        css += QStringLiteral("border-style:solid;");
    }
    const double w = r.right() - r.left() + 1;
    const double h = r.bottom() - r.top() + 1;
    // The radius cannot exceed half the shorter side: a corner of 30 on a 90 x 40 picture becomes
    // 20. Halves of odd sides are cut down, so 45 gives 22.
    int radius = 0;
    if (bg.cornerSize() > 0) {
        radius = bg.cornerSize();
        if (radius > std::min(w, h) * 0.5)
            radius = int(std::min(w, h) * 0.5);
    }
    css += QStringLiteral("width:") % imageShortNumber(w) % QStringLiteral("px;height:") % imageShortNumber(h)
           % QStringLiteral("px;");

    // A percentage; from 100 upwards no opacity is written and the factor stays 1, which the later
    // "factor < 1" tests rely on.
    const int opacity = roll_over.opacity;
    double factor = 1.0;
    if (opacity < 100) {
        factor = opacity / 100.0;
        css += imageOpacityCss(opacity, factor);
    }

    // Computed ahead of its box because PV_img needs the edge as its last argument; without the
    // effect that is -1. It uses the whole component rectangle, border included.
    Reflection reflection;
    if (type_effect == ReflectionEffect)
        reflection = reflectionGeometry(rect(), geometry().rot);

    if (plain) {
        if (linked)
            stream->appendHtml(QStringLiteral("<a ") % linkAttributes % QStringLiteral(" ") % handlers
                               % QStringLiteral(">"));
        stream->appendHtml(QStringLiteral("<img ") % QStringLiteral("style=\"border:0;") % css
                           % QStringLiteral("\" alt=\"\" title=\"") % tooltip % QStringLiteral("\" ")
                           % QStringLiteral("src=\"") % normalUrl % QStringLiteral("\" "));
        // Handlers go on exactly one element: here on the img, or on the anchor above when there
        // is a link.
        if (!linked)
            stream->appendHtml(handlers);
        stream->appendHtml(QStringLiteral(">"));
        if (linked)
            stream->appendHtml(QStringLiteral("</a>"));
    } else {
        // The anchor lies over the canvas and fills the component, so it takes the clicks and the
        // mouse and carries the tooltip and the handlers. Without a link the span below does the
        // same work.
        if (linked) {
            stream->appendHtml(QStringLiteral("<a ") % linkAttributes % QStringLiteral(" ")
                               % QStringLiteral("style=\"position:absolute;left:0px;top:0px;z-index:200;"
                                                "width:100%;height:100%;\" ")
                               % handlers % QStringLiteral("title=\"") % tooltip % QStringLiteral("\" ")
                               % QStringLiteral(">") % QStringLiteral("</a>"));
        }
        // Names the normal picture in a hidden img; what the visitor sees is drawn on the canvas.
        stream->appendHtml(QStringLiteral("<img id='") % id % QStringLiteral("-cache") % QStringLiteral("' ")
                           % QStringLiteral("style=\"border:0;display:none;\" ") % QStringLiteral("src=\"")
                           % normalUrl % QStringLiteral("\" alt=\"\" >"));
        QString block;
        // The red fill is never seen, because the span's opacity is 0; it is there to receive the
        // mouse and show the tooltip.
        if (!linked) {
            block += QStringLiteral("<span ") % QStringLiteral("title=\"") % tooltip % QStringLiteral("\" ")
                     % QStringLiteral("style=\"position:absolute;left:0px;top:0px;z-index:100;width:100%;"
                                      "height:100%;background-color:#ff0000;opacity:0;"
                                      "filter:alpha(opacity=0);\" ")
                     % handlers % QStringLiteral("></span>");
        }
        block += QStringLiteral("<div style=\"position:absolute;");
        // Room for the shadow on each side. The div moves 6 pixels up and left and the canvas
        // grows by 12, so a 100 x 50 component gets a 112 x 62 canvas with its picture still in
        // place. The two offsets and the margin must stay equal.
        int margin = 0;
        if (type_effect == ShadowEffect) {
            block += QStringLiteral("left:") % QStringLiteral("-6") % QStringLiteral("px;") % QStringLiteral("top:")
                     % QStringLiteral("-6") % QStringLiteral("px;");
            margin = 6;
        }
        if (factor < 1)
            block += imageOpacityCss(opacity, factor);
        block += QStringLiteral("\" ") % QStringLiteral(">") % QLatin1Char('\n');
        const int cw = int(2 * b + w);
        const int ch = int(2 * b + h);
        block += QStringLiteral("<script type=\"text/javascript\">") % QLatin1Char('\n')
                 % QStringLiteral("PV_canvas(\"") % id % QStringLiteral("-canvas") % QStringLiteral("\",")
                 % QString::number(cw + 2 * margin) % QLatin1Char(',') % QString::number(ch + 2 * margin)
                 % QStringLiteral(")") % QLatin1Char('\n') % QStringLiteral("</script>") % QLatin1Char('\n');
        // PV_canvas stands in the page itself, while this call goes to the load script. The size
        // passed is the component's without the shadow margin, although the canvas was created
        // with it.
        stream->loadScript() += QStringLiteral("PV_img('") % id % QStringLiteral("',") % QString::number(cw)
                                % QLatin1Char(',') % QString::number(ch) % QLatin1Char(',')
                                % QString::number(radius) % QLatin1Char(',') % QString::number(b)
                                % QLatin1Char(',') % QLatin1Char('\'') % cssColor(borderColor)
                                % QStringLiteral("',") % QStringLiteral("[") % QLatin1Char('\'')
                                % roll_over.img.publishedUrl(stream, false, true) % QStringLiteral("',")
                                % QLatin1Char('\'') % roll_over.img_over.publishedUrl(stream, false, true)
                                % QLatin1Char('\'') % QStringLiteral("],")
                                % (type_effect == ShadowEffect ? QStringLiteral("true") : QStringLiteral("false"))
                                % QLatin1Char(',') % QString::number(geometry().rot) % QLatin1Char(',')
                                % QString::number(reflection.edge) % QStringLiteral(")") % QLatin1Char('\n');
        block += QStringLiteral("</div>");
        stream->appendHtml(block);
    }

    writeHtmlFooter(stream);

    if (type_effect != ReflectionEffect)
        return;
    // The full component size again, border included, as for the main canvas.
    const int rw = int(2 * b + w);
    const int rh = int(2 * b + h);
    int canvasWidth = rw;
    int canvasHeight = rh;
    writeReflectionBox(stream, z, reflection.anchor, reflection.angle, reflection.edge);
    QString strip = QStringLiteral("<div style=\"position:absolute;width:100%;") % QStringLiteral("height:100%;");
    if (factor < 1)
        strip += imageOpacityCss(opacity, factor);
    // The strip has to lie against the edge that touches the picture. For edges 0 and 1 as coded
    // here it starts at the box's origin; for 2 and 3 it is pushed to the far side. With a height
    // of 50 and edge 2 the canvas is 12 high and starts at 38, and after the half turn it meets
    // the picture's bottom.
    switch (reflection.edge) {
    case 0:
        canvasHeight = rh / 4;
        break;
    case 1:
        canvasWidth = int(rw * 0.25);
        break;
    case 2:
        canvasHeight = rh / 4;
        strip += QStringLiteral("top:") % QString::number(rh - rh / 4) % QStringLiteral("px;");
        break;
    case 3:
        canvasWidth = int(rw * 0.25);
        strip += QStringLiteral("left:") % QString::number(rw - canvasWidth) % QStringLiteral("px;");
        break;
    default:
        break;
    }
    strip += QStringLiteral("\">");
    strip += QStringLiteral("<script type=\"text/javascript\">") % QLatin1Char('\n') % QStringLiteral("PV_canvas(\"")
             % id % QStringLiteral("-canvas") % QStringLiteral("-reflex") % QStringLiteral("\",")
             % QString::number(canvasWidth) % QLatin1Char(',') % QString::number(canvasHeight)
             % QStringLiteral(")") % QLatin1Char('\n') % QStringLiteral("</script>") % QLatin1Char('\n')
             % QStringLiteral("</div>");
    stream->appendHtml(strip);
    // Closes the div that writeReflectionBox left open; the strip closed its own just before.
    stream->appendHtml(QStringLiteral("</div>"));
}
