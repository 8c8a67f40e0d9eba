/*
 * Implements what canvas components share: the unid that identifies them, storage, copying,
 * adapting to another page or site, language entries, and the frame and background of their
 * generated output. Output comes in pairs, a header that opens an element and a footer that closes
 * it, with the content and background written in between. The unid links the pieces, since the
 * canvas element and the script that draws on it must name the same id. Rotated components are
 * positioned so that the left top of the turned bounding box, not the turned corner, lies at the
 * stored position.
 */
#include "model/component/TmsrlDataGeneric.h"

#include "core/web/CssText.h"
#include "core/web/ShortNumberText.h"
#include "core/xml/CopyConstruction.h"
#include "model/component/TmsrlLanguageDataGeneric.h"
#include "model/component/WysiwygClipboardContext.h"
#include "model/generation/GenerationCss.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/PublishedLanguage.h"
#include "model/link/HyperLink.h"
#include "model/site/OpenSite.h"
#include "model/site/SitePage.h"
#include "model/sync/StampText.h"
#include "model/visitor/ProjectVisitor.h"

#include <QStringBuilder>
#include <cmath>
#include <numbers>

namespace {

// Numbers of the generated files: general form, six significant digits.
QString writerNumber(double value)
{
    return shortNumberText(value);
}

int writerRoundHalfUp(double value)
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
    return int(std::floor(value + 0.5));
}

double writerRadians(int degrees)
{
    // The product becomes floating point before the division, so no fraction is lost: 90 gives pi
    // / 2.
    return degrees * 2 * std::numbers::pi / 360;
}

// The offset that brings the rectangle (0, 0, width, height), turned about the
// origin by the angle (y pointing down), back into the positive quarter: the
// negated left and top of its bounding box.
QPointF writerTurnedBoxOffset(double width, double height, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both start at 0 because the fourth corner is the origin, which turning leaves in place. For
    // 100 x 50 turned by 90 degrees the other corners land at (0, 100), (-50, 0) and (-50, 100),
    // so the offset is (50, 0).
    double left = 0;
    double top = 0;
    for (const QPointF &corner : {QPointF(width, 0), QPointF(0, height), QPointF(width, height)}) {
        left = std::min(left, corner.x() * c - corner.y() * s);
        top = std::min(top, corner.x() * s + corner.y() * c);
    }
    return QPointF(-left, -top);
}

} // namespace

TmsrlDataGeneric::TmsrlDataGeneric()
    : m_ownerId(StampText::nextOwnerId())
{
    // A copy takes the unid of what it copies: one made from the clock here
    // would only be overwritten.
    if (!CopyConstruction::isConstructingCopy())
        renewUnid();
}

void TmsrlDataGeneric::renewUnid()
{
    m_unid = StampText::newStamp(m_ownerId);
}

// Accepts only digits, lower-case letters and hyphens. The unid is put unescaped into HTML ids and
// quoted script arguments, where a quote or an angle bracket would break the page.
bool TmsrlDataGeneric::isSafeUnid(const QString &unid)
{
    if (unid.isEmpty())
        return false;
    for (const QChar c : unid) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || u == u'-'))
            return false;
    }
    return true;
}

void TmsrlDataGeneric::map(XmlMappingContext &ctx)
{
    WysiwygComponentData::map(ctx);
    mapString(ctx, QStringLiteral("unid"), m_unid);
    mapStringList(ctx, QStringLiteral("hidden_langs"), m_hiddenLanguages);
    mapBool(ctx, QStringLiteral("text_vector"), m_textVector);
    // Must come after the unid is mapped: a value that fails the check is replaced as soon as it
    // is read, while writing leaves the unid alone.
    if (ctx.isReading() && !isSafeUnid(m_unid))
        renewUnid();
}

void TmsrlDataGeneric::copyFrom(const WysiwygComponentData *other)
{
    WysiwygComponentData::copyFrom(other);
    // Made as a copy, it has no unid of its own until it takes one.
    if (m_unid.isEmpty())
        renewUnid();
    // map() does not itself carry the page id or the template flag, so they are taken over here.
    // The cast gives null for a null source or one of another type, and then both keep their
    // values.
    if (const auto *generic = dynamic_cast<const TmsrlDataGeneric *>(other); generic && generic != this) {
        m_pageId = generic->m_pageId;
        m_fromTemplate = generic->m_fromTemplate;
    }
}

// Copies field by field without going through XML. The template flag is not among the copied
// fields, and the page id is copied only on request.
void TmsrlDataGeneric::assignGenericFields(const TmsrlDataGeneric &other, bool withPageId)
{
    if (&other == this)
        return;
    geometry() = other.geometry();
    languageDataList() = other.languageDataList();
    m_background = other.m_background;
    // The copy shares its unid with the source until renewUnid() is called, as adaptToContext()
    // does for a component that is to stand beside the original.
    m_unid = other.m_unid;
    if (!isSafeUnid(m_unid))
        renewUnid();
    m_hiddenLanguages = other.m_hiddenLanguages;
    m_textVector = other.m_textVector;
    if (withPageId)
        m_pageId = other.m_pageId;
}

void TmsrlDataGeneric::mapExtra(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("background"), m_background);
}

// Fits a copied component to its new place. The unid is renewed even when there is no site and the
// result is false; the remaining steps need the site.
bool TmsrlDataGeneric::adaptToContext(const WysiwygClipboardContext &source,
                                      const WysiwygClipboardContext &target, OpenSite *site)
{
    const bool sameSite = source.key == target.key;
    renewUnid();
    if (!site)
        return false;
    setPage(site->sitePage(target.keyPage));
    // Image and link references belong to the source site, so they are imported or cleared only
    // when the site changes. Within one site they stay as they are.
    if (!sameSite) {
        site->importImages(*this, source.pathResources);
        ProjectVisitor clearLinks(ProjectVisitor::ClearForeignLinks);
        clearLinks.setProject(site);
        visit(&clearLinks);
    }
    // This visit comes last and runs for both cases, after the page, images and links have been
    // settled.
    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    republish.setProject(site);
    visit(&republish);
    return true;
}

void TmsrlDataGeneric::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    // The background is visited before this component is set on the visitor, so during that visit
    // the visitor still names the previous component.
    if (hasBackground())
        m_background.visit(visitor);
    XmlMapping *previous = visitor->component();
    visitor->setComponent(this);
    // A transfer replaces entries in the list instead of visiting them, and
    // languageEntryReplaced() is called once the list is complete.
    if (visitor->kind() == ProjectVisitor::TransferLanguageData) {
        transferLanguageData(visitor->text1(), visitor->text2());
        languageEntryReplaced();
    } else
        visitLanguageData(visitor);
    // Restored so that an enclosing visit goes on with its own component.
    visitor->setComponent(previous);
}

std::unique_ptr<WysiwygLanguageData> TmsrlDataGeneric::publishedLanguageData(const QString &language,
                                                                             const QString &main) const
{
    if (main.isEmpty() || main == language || PublishedLanguage::hasOwnTexts(*this, language)
        || !PublishedLanguage::hasOwnTexts(*this, main))
        return nullptr;
    for (const WysiwygLanguageData *entry : languageDataList().list()) {
        if (!entry->matches(main))
            continue;
        std::unique_ptr<WysiwygLanguageData> shown = entry->cloneAs<WysiwygLanguageData>();
        if (shown)
            shown->setLang(language);
        return shown;
    }
    return nullptr;
}

void TmsrlDataGeneric::visitLanguageData(ProjectVisitor *visitor)
{
    // A search-index visit may be limited to one language.
    const bool oneLanguage = visitor->kind() == ProjectVisitor::CollectSearchIndex
                             && !visitor->text1().isEmpty();
    // Looping over a copy of the list keeps the iteration intact if a visit adds or removes
    // entries. The entries themselves are not copied.
    const QList<WysiwygLanguageData *> entries = languageDataList().list();
    for (WysiwygLanguageData *entry : entries) {
        if (oneLanguage && !entry->matches(visitor->text1()))
            continue;
        if (auto *generic = dynamic_cast<TmsrlLanguageDataGeneric *>(entry))
            generic->visit(visitor);
    }
}

void TmsrlDataGeneric::transferLanguageData(const QString &sourceCode, const QString &targetCode)
{
    QList<WysiwygLanguageData *> &entries = languageDataList().list();
    // The copy is made before anything is removed: source and target may be
    // the same entry.
    std::unique_ptr<WysiwygLanguageData> copy;
    if (WysiwygLanguageData *source = languageDataList().languageData(sourceCode)) {
        copy = source->cloneAs<WysiwygLanguageData>();
        if (copy)
            copy->setLang(targetCode);
    }
    // An existing target is removed even when no source was found, which leaves the target
    // language without that entry. It leaves the list before it is deleted, so the list does not
    // hold a dangling pointer.
    if (WysiwygLanguageData *target = languageDataList().languageData(targetCode)) {
        entries.removeOne(target);
        delete target;
    }
    // The list takes ownership of the copy. If source and target were the same entry, the copy now
    // stands at the end of the list.
    if (copy)
        entries.append(copy.release());
}

void TmsrlDataGeneric::setPage(const SitePage *page)
{
    // A null page leaves the earlier page id in place.
    if (page)
        m_pageId = page->id();
}

void TmsrlDataGeneric::writeDataXml(GenerationStream *, int)
{
}

void TmsrlDataGeneric::writeHtml(GenerationStream *, int)
{
}

QRect TmsrlDataGeneric::rect() const
{
    return QRect(geometry().pos, geometry().size);
}

// The bounding box keeps the stored position and only its size changes, matching the writers,
// which shift a turned component to that position. A 100 x 50 component turned by 90 degrees gives
// 50 x 100.
QRect TmsrlDataGeneric::boundingRect() const
{
    const WysiwygGeometry &g = geometry();
    if (g.rot == 0)
        return rect();
    const double angle = writerRadians((g.rot + 360) % 360);
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    const double w = g.size.width();
    const double h = g.size.height();
    return QRect(g.pos, QSize(writerRoundHalfUp(w * c + h * s), writerRoundHalfUp(w * s + h * c)));
}

// The result is relative to the component's own left top corner, not to the page.
QRect TmsrlDataGeneric::contentRect() const
{
    QRect inner(QPoint(0, 0), geometry().size);
    if (!hasBackground())
        return inner;
    double margin = m_background.borderSize();
    // Rounded corners cut into the box, so a part of the radius is added to the border. With
    // border 2 and corner 20 the margin is 2 + 20 * (1 - 0.7074) = 7.85, cut to 7, and a 100 x 50
    // box leaves 86 x 36.
    if (m_background.cornerSize() > 0)
        margin += m_background.cornerSize() * (1 - std::cos(0.785));
    const int m = int(margin);
    return inner.adjusted(m, m, -m, -m);
}

bool TmsrlDataGeneric::isShownInLanguage(const SitePage *page, const QString &code) const
{
    // The list of hidden languages counts only on a multilanguage page; without a page, or on any
    // other page, the component is shown.
    if (!page || !page->isMultilanguage())
        return true;
    QString language = code;
    // An empty code stands for the site's message language.
    if (language.isEmpty()) {
        if (OpenSite *site = page->site())
            language = site->messageLanguage();
    }
    return !m_hiddenLanguages.contains(language);
}

void TmsrlDataGeneric::queueBackgroundImage(const GenerationStream *stream) const
{
    if (ProjectGeneration *generation = stream->generation())
        generation->queueImage(stream, m_background.image(), HtmlWriteOptions());
}

void TmsrlDataGeneric::writeDataXmlHeader(GenerationStream *stream, int z, const QString &className)
{
    // Queued before the enabled test, so the image is registered even when the stream is to get no
    // output.
    queueBackgroundImage(stream);
    if (!stream->isEnabled())
        return;
    const WysiwygGeometry &g = geometry();
    // A component can be written under another class name; without one its own className() is
    // used.
    const QString name = className.isEmpty() ? this->className() : className;
    stream->writeDataLine(QStringLiteral("<object class='") + name + QStringLiteral("'>"));

    double x = g.pos.x() + stream->originOffset().x();
    double y = g.pos.y() + stream->originOffset().y();
    // The position written is that of the turned top left corner, while lx and ly stay the
    // unturned size. For 100 x 50 at (10, 20) turned by 90 degrees, with no origin offset, x is 60
    // and y is 20.
    if (g.rot != 0) {
        const QPointF offset = writerTurnedBoxOffset(g.size.width(), g.size.height(), writerRadians(g.rot));
        x += offset.x();
        y += offset.y();
    }
    stream->writeString(QStringLiteral("z"), QString::number(z));
    stream->writeString(QStringLiteral("unid"), m_unid);
    stream->writeString(QStringLiteral("x"), writerNumber(x));
    stream->writeString(QStringLiteral("y"), writerNumber(y));
    stream->writeString(QStringLiteral("lx"), QString::number(g.size.width()));
    stream->writeString(QStringLiteral("ly"), QString::number(g.size.height()));
    stream->writeString(QStringLiteral("rot"), QString::number(g.rot));
    stream->writeBool(QStringLiteral("text_vect"), m_textVector);
}

// These fields belong inside the object element, after writeDataXmlHeader() and before
// writeDataXmlFooter().
void TmsrlDataGeneric::writeDataXmlBackground(GenerationStream *stream)
{
    stream->writeString(QStringLiteral("bg_img"), m_background.image().publishedUrl(stream, false, false));
    stream->writeInt(QStringLiteral("bg_alpha"), m_background.opacity());
    stream->writeInt(QStringLiteral("corner"), m_background.cornerSize());
    stream->writeInt(QStringLiteral("border"), m_background.borderSize());
    stream->writeColor(QStringLiteral("border_col"), m_background.borderColor());
    stream->writeBool(QStringLiteral("shadow"), m_background.hasShadow());
    stream->writeInt(QStringLiteral("blur"), m_background.borderBlur());
    stream->writeGradient(QStringLiteral("grad"), m_background.gradient());
}

void TmsrlDataGeneric::writeDataXmlFooter(GenerationStream *stream)
{
    stream->writeDataLine(QStringLiteral("</object>"));
}

// Opens the positioned div and adds its calls to the load script. The box is worked out first,
// from the rotation and the shadow margin, because both the style and the script call depend on
// it.
void TmsrlDataGeneric::writeHtmlHeader(GenerationStream *stream, int z, bool forceShadowMargin)
{
    queueBackgroundImage(stream);
    if (!stream->isEnabled())
        return;
    const WysiwygGeometry &g = geometry();
    // The margin is 6 pixels on each side; a caller can ask for it even when the background has no
    // shadow.
    const bool shadowMargin = forceShadowMargin || m_background.hasShadow();
    QRect box = rect().translated(stream->originOffset());
    QString style = QStringLiteral("position:absolute;z-index:") % QString::number(z)
                    % QLatin1Char(';');
    QString filter;
    QPointF offset;

    if (g.rot != 0) {
        const QString degrees = QString::number(g.rot);
        const double angle = writerRadians(g.rot);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        offset = writerTurnedBoxOffset(g.size.width(), g.size.height(), angle);
        // The transform turns about the top left corner, so the div has to be moved by the offset
        // to bring the turned box back to the stored position.
        style += QStringLiteral("-webkit-transform:rotate(") % degrees % QStringLiteral("deg);")
                 % QStringLiteral("-moz-transform:rotate(") % degrees % QStringLiteral("deg);")
                 % QStringLiteral("-webkit-transform-origin:0 0;")
                 % QStringLiteral("-moz-transform-origin:top left;");
        // The same rotation written as a matrix, with the rows (cos, -sin) and (sin, cos).
        filter = QStringLiteral("filter:progid:DXImageTransform.Microsoft.Matrix(")
                 % QStringLiteral("SizingMethod='auto expand',")
                 % QStringLiteral("FilterType='bilinear',")
                 % QStringLiteral("M11=") % writerNumber(c) % QLatin1Char(',')
                 % QStringLiteral("M12=") % writerNumber(-s) % QLatin1Char(',')
                 % QStringLiteral("M21=") % writerNumber(s) % QLatin1Char(',')
                 % QStringLiteral("M22=") % writerNumber(c) % QStringLiteral(");");
        // Kept as floating point so that the margin below is added before rounding and the
        // position is rounded only once.
        const double movedLeft = box.left() + offset.x();
        const double movedTop = box.top() + offset.y();
        box.moveTo(int(movedLeft), int(movedTop));
        if (shadowMargin) {
            // The margin turns with the element: its corner offset is turned too.
            const double marginX = -6 * c + 6 * s;
            // This is the corner (-6, -6) turned by the angle. At 90 degrees it becomes (6, -6),
            // so a 100 x 50 box at (10, 20), already moved to (60, 20), ends at (66, 14) with size
            // 112 x 62.
            const double marginY = -6 * s - 6 * c;
            box = QRect(writerRoundHalfUp(marginX + movedLeft), writerRoundHalfUp(marginY + movedTop),
                        box.width() + 12, box.height() + 12);
            // The offset must fit the enlarged box, since it is subtracted again below. In the 90
            // degree example it is now (62, 0).
            offset = writerTurnedBoxOffset(g.size.width() + 12, g.size.height() + 12, angle);
        }
    } else if (shadowMargin) {
        // Without rotation the box just grows in place: 100 x 50 at (10, 20) becomes 112 x 62 at
        // (4, 14).
        box.adjust(-6, -6, 6, 6);
    }

    style += cssBoxGeometry(box) % filter;
    stream->appendHtml(QStringLiteral("<div id=\"") % htmlId() % QStringLiteral("\" style=\"") % style
                       % QStringLiteral("\">"));
    stream->uiLoadScript() += QStringLiteral("PV_declare(\"") % htmlId() % QStringLiteral("\");\n");
    if (g.rot != 0) {
        // Subtracting the offset gives the left top of the turned bounding box. The 90 degree
        // example with margin gives (66 - 62, 14 - 0) = (4, 14), the stored position less the
        // margin.
        stream->uiLoadScript() += QStringLiteral("PV_div_offset('") % htmlId() % QStringLiteral("',")
                                  % QString::number(writerRoundHalfUp(box.left() - offset.x()))
                                  % QLatin1Char(',')
                                  % QString::number(writerRoundHalfUp(box.top() - offset.y()))
                                  % QStringLiteral(");\n");
    }
}

void TmsrlDataGeneric::writeHtmlFooter(GenerationStream *stream)
{
    // Uses the same test as the header, so the div stays balanced as long as the stream's enabled
    // state does not change in between.
    if (stream->isEnabled())
        stream->appendHtml(QStringLiteral("</div>\n"));
}

// Opens a plain box: rotation and shadow margin are left out, and the text goes to the page
// through writePageText(). writeHtmlBoxFooter() closes it.
void TmsrlDataGeneric::writeHtmlBoxHeader(GenerationStream *stream, int z)
{
    queueBackgroundImage(stream);
    if (!stream->isEnabled())
        return;
    stream->writePageText(QStringLiteral("<div id=\"html-") % m_unid % QStringLiteral("\" style=\"")
                          % QStringLiteral("position:absolute;")
                          % cssBoxGeometry(rect().translated(stream->originOffset()))
                          % QStringLiteral("z-index:") % QString::number(z) % QStringLiteral(";\">"));
}

void TmsrlDataGeneric::writeHtmlBoxFooter(GenerationStream *stream)
{
    if (stream->isEnabled())
        stream->writePageLine(QStringLiteral("</div>"));
}

void TmsrlDataGeneric::writeCanvasBackground(GenerationStream *stream, const QRect &rect,
                                             bool coverWhenRotated, const HyperLink &link)
{
    // Must agree with the margin in writeHtmlHeader(). With a shadow, a 100 x 50 rectangle gets a
    // 112 x 62 canvas.
    const int pad = m_background.hasShadow() ? 6 : 0;
    QString html = QStringLiteral("<div style=\"position:absolute;left:0px;top:0px;\">");
    // The anchor encloses the canvas script, and its closing tag below depends on the same
    // condition.
    if (link.isDefined()) {
        html += QStringLiteral("<a ") + link.htmlAttributes(stream, stream->project())
                + QStringLiteral(" style=\"cursor:pointer;\">");
    }
    html += QStringLiteral("<script type=\"text/javascript\">\n")
            + QStringLiteral("PV_canvas(\"canvas-") + m_unid + QStringLiteral("\",")
            + writerNumber(rect.width() + 2 * pad) + QLatin1Char(',')
            + writerNumber(rect.height() + 2 * pad) + QStringLiteral(")\n")
            + QStringLiteral("</script>\n");
    if (link.isDefined())
        html += QStringLiteral("</a>");
    html += QStringLiteral("</div>");
    // When asked for, a fully transparent span covers the whole turned element, above content with
    // a z-index below 100.
    if (coverWhenRotated && geometry().rot != 0) {
        html += QStringLiteral("<span style=\"position:absolute;left:0px;top:0px;z-index:100;"
                               "width:100%;height:100%;opacity:0;filter:alpha(opacity=0);\"></span>");
    }
    stream->appendHtml(html);
}

// Builds the argument list for the drawing call. Its first argument must equal the canvas id
// written by writeCanvasBackground().
QString TmsrlDataGeneric::canvasArguments(const GenerationStream *stream, const QRect &rect) const
{
    const int w = rect.width();
    const int h = rect.height();
    // The gradient receives this factor directly, while an image gets it as a separate last
    // argument.
    const double opacityFactor = m_background.opacity() / 100.0;
    // A corner cannot exceed half the shorter side: 40 on a 100 x 50 rectangle becomes 25.
    const int corner = std::min(m_background.cornerSize(), std::min(w, h) / 2);
    const bool hasImage = !m_background.image().ref().isEmpty();
    const QString imageUrl = hasImage ? m_background.image().publishedUrl(stream, true, false)
                                      : QString();

    QString text = QStringLiteral("'canvas-") % m_unid % QStringLiteral("',")
                   % writerNumber(w) % QLatin1Char(',') % writerNumber(h) % QLatin1Char(',')
                   % QString::number(corner) % QLatin1Char(',')
                   % QString::number(m_background.borderSize()) % QLatin1Char(',')
                   % QLatin1Char('\'') % cssColor(m_background.borderColor().toQColor())
                   % QStringLiteral("',") % QLatin1Char('[') % QLatin1Char('\'')
                   % m_background.gradient().toCanvasArguments(QSize(w, h), opacityFactor)
                   % QLatin1Char('\'');
    // An image adds two things, its URL as a further array element and the opacity after the
    // rotation; without one, the call is shorter by both.
    if (hasImage)
        text += QStringLiteral(",'") % imageUrl % QLatin1Char('\'');
    text += QStringLiteral("],") % (m_background.hasShadow() ? QStringLiteral("true")
                                                              : QStringLiteral("false"))
            % QLatin1Char(',') % QString::number(geometry().rot);
    if (hasImage)
        text += QLatin1Char(',') % writerNumber(opacityFactor);
    return text;
}

void TmsrlDataGeneric::writeBackgroundScript(GenerationStream *stream, const QRect &rect,
                                             bool coverWhenRotated)
{
    if (!stream->isEnabled())
        return;
    // The same rectangle goes to the canvas and to the drawing call, so the two sizes agree apart
    // from the shadow padding.
    writeCanvasBackground(stream, rect, coverWhenRotated, HyperLink());
    stream->uiLoadScript() += QStringLiteral("PV_bg(") % canvasArguments(stream, rect)
                              % QStringLiteral(")\n");
}
