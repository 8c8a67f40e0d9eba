/*
 * Reads and writes the fields that components share and puts a component out either as HTML or as
 * an object of the page data. map() handles the shared fields and then hands over to mapKind().
 * For HTML, writeHtml() runs opening, content and closing in that order; a data object needs its
 * header, values and footer called in the same way. Both openings queue the background image
 * before they look whether the stream is enabled. Questions about the page go through m_page,
 * which may be null and then gives an empty or false answer.
 */
#include "model/legacy_base/WebCompData.h"
#include "core/xml/XmlRangedFields.h"

#include <limits>

#include "core/xml/XmlRecordList.h"
#include "model/generation/HtmlWriteOptions.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationCss.h"
#include "model/generation/GenerationStream.h"
#include "model/sync/StampText.h"
#include "model/site/SitePage.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"

#include <cmath>

// A new object starts with a stamp of its own; map() and copyBaseFrom() replace it with the stored
// or the copied one.
WebCompData::WebCompData()
    : m_unid(StampText::newStamp(StampText::nextOwnerId()))
{
}

WebCompData::~WebCompData() = default;

void WebCompData::map(XmlMappingContext &ctx)
{
    // Pages of the previous format are bounded, with their own warnings, as
    // they are converted (LegacyBounds).
    XmlRanged::mapSignedRect(ctx, QStringLiteral("rect"), m_rect, std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max());
    mapObject(ctx, QStringLiteral("ide_settings"), m_ideSettings);
    mapInt(ctx, QStringLiteral("z_index"), m_zIndex, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

    // The codes are kept as a plain string list, so a temporary XmlTextList carries them through
    // the mapping in both directions.
    XmlTextList hidden;
    if (ctx.isWriting()) {
        for (const QString &code : std::as_const(m_hiddenLanguages))
            hidden.append(code);
    }
    mapObject(ctx, QStringLiteral("hidden_lang"), hidden);
    if (!ctx.isWriting())
        m_hiddenLanguages += hidden.records;

    mapObject(ctx, QStringLiteral("bg_properties"), m_background);
    mapString(ctx, QStringLiteral("unid"), m_unid);
    mapDateTime(ctx, QStringLiteral("modified_datetime"), m_modified);
    // When writing, an empty list leaves no element behind. A kind that returns a null class name
    // skips the element in both directions.
    if (!languageDataClassName().isNull() && (!ctx.isWriting() || m_languageData.count() > 0))
        mapObject(ctx, QStringLiteral("data_depend_lang"), m_languageData);
    // Runs last, so a kind's own mapping finds the shared fields already read.
    mapKind(ctx);
}

std::unique_ptr<XmlMapping> WebCompData::convert(double)
{
    return nullptr;
}

void WebCompData::writeHtml(GenerationStream &stream, int z)
{
    writeHtmlOpen(stream, z);
    // The content gets the box less the border inset, in the component's own coordinates, without
    // the stream's origin offset.
    writeHtmlContent(stream, contentRect());
    writeHtmlClose(stream);
}

void WebCompData::writeHtmlContent(GenerationStream &, const QRect &)
{
}

QString WebCompData::languageDataClassName() const
{
    return QString();
}

void WebCompData::visit(ProjectVisitor *visitor)
{
    m_background.visit(visitor);
    m_languageData.visit(visitor);
}

LanguageDependantData *WebCompData::languageData(const QString &code, bool create,
                                                 const char *className)
{
    return m_languageData.languageData(code, create, className);
}

LanguageDependantData *WebCompData::dataForLanguage(const QString &code, bool create,
                                                    const char *className)
{
    // Off a multilingual page the data lies under the empty code, so whichever code is asked for
    // leads to the same entry.
    return languageData(isOnMultilanguagePage() ? code : QString(), create, className);
}

void WebCompData::copyLanguageDataFrom(const WebCompData &other)
{
    m_languageData = other.m_languageData;
}

QString WebCompData::pageId() const
{
    return m_page ? m_page->id() : QString();
}

QRect WebCompData::rectWithEdges() const
{
    // QRect::right() is left + width - 1: a box at left 10 with width 100 has right 109, and the
    // result has right 110.
    return QRect(QPoint(m_rect.left(), m_rect.top()),
                 QPoint(m_rect.right() + 1, m_rect.bottom() + 1));
}

void WebCompData::setBackground(const BackgroundProperties &background)
{
    m_background = background;
}

void WebCompData::touch()
{
    m_modified = QDateTime::currentDateTime();
}

bool WebCompData::isOnTemplatePage() const
{
    return m_page && m_page->isTemplate();
}

bool WebCompData::isOnMultilanguagePage() const
{
    return m_page && m_page->isMultilanguage();
}

bool WebCompData::isShownInLanguage(const QString &code) const
{
    if (!m_page)
        return false;
    QString effective = code;
    // The empty code is resolved only on a multilingual page that has a site; elsewhere it is
    // looked up as it is.
    if (effective.isEmpty() && m_page->isMultilanguage() && m_page->site())
        effective = m_page->site()->languages().mainLanguage();
    return !m_hiddenLanguages.contains(effective);
}

void WebCompData::copyBaseFrom(const WebCompData &other)
{
    // The page pointer and the per-language entries are not copied; copyLanguageDataFrom() is
    // there for the entries.
    m_unid = other.m_unid;
    m_rect = other.m_rect;
    m_background = other.m_background;
    m_hiddenLanguages = other.m_hiddenLanguages;
    m_zIndex = other.m_zIndex;
    m_modified = other.m_modified;
    m_ideSettings.setMagnetismEnabled(other.m_ideSettings.isMagnetismEnabled());
}

int WebCompData::borderInset() const
{
    const int border = m_background.borderSize();
    const int corner = m_background.cornerSize();
    if (corner <= 0)
        return border;
    // A rounded corner of radius r comes in by r * (1 - cos 45°), about 0.29 r, on each side along
    // the diagonal. With corner 20 and border 2 this is 5.85 + 2 = 7.85, cut to 7.
    return int((1.0 - std::cos(0.785)) * corner + border);
}

QRect WebCompData::contentRect() const
{
    const int inset = borderInset();
    return m_rect.adjusted(inset, inset, -inset, -inset);
}

QRect WebCompData::rectOnPage(const GenerationStream &stream) const
{
    return m_rect.translated(stream.originOffset());
}

QString WebCompData::cssPosition(const GenerationStream &stream) const
{
    return QStringLiteral("position:absolute;") + cssBoxGeometry(rectOnPage(stream));
}

void WebCompData::queueBackgroundImage(GenerationStream &stream)
{
    // A stream without a generation has no build to take the image, so nothing is queued.
    if (ProjectGeneration *generation = stream.generation())
        generation->queueImage(&stream, m_background.image(), HtmlWriteOptions());
}

void WebCompData::writeHtmlOpen(GenerationStream &stream, int z)
{
    queueBackgroundImage(stream);
    if (!stream.isEnabled())
        return;
    // The stacking order is the caller's z, not the stored m_zIndex. The div stays open until
    // writeHtmlClose().
    stream.writePageText(QStringLiteral("<div style=\"") + cssPosition(stream)
                         + QStringLiteral("z-index:") + QString::number(z)
                         + QStringLiteral(";\">"));
}

void WebCompData::writeHtmlClose(GenerationStream &stream)
{
    if (stream.isEnabled())
        stream.writePageLine(QStringLiteral("</div>"));
}

void WebCompData::writeDataXmlHeader(GenerationStream &stream, int z)
{
    queueBackgroundImage(stream);
    if (!stream.isEnabled())
        return;
    // The object element stays open for the values that follow, until writeDataXmlFooter() closes
    // it.
    stream.writeDataLine(QStringLiteral("<object class='") + className() + QStringLiteral("'>"));
    const QRect box = rectOnPage(stream);
    stream.writeString(QStringLiteral("z_index"), QString::number(z));
    stream.writeString(QStringLiteral("left"), QString::number(box.left()));
    stream.writeString(QStringLiteral("top"), QString::number(box.top()));
    // The right edge of a QRect is inclusive, hence the + 1: left 10 and right 109 give a width of
    // 100.
    stream.writeString(QStringLiteral("width"), QString::number(box.right() - box.left() + 1));
    stream.writeString(QStringLiteral("height"), QString::number(box.bottom() - box.top() + 1));
}

void WebCompData::writeBackgroundValues(GenerationStream &stream)
{
    stream.writeString(QStringLiteral("comp_common_bg_image"),
                       m_background.image().publishedUrl(&stream, false, false));
    stream.writeInt(QStringLiteral("comp_common_bg_opacity"), m_background.opacity());
    stream.writeInt(QStringLiteral("comp_common_bg_corner_size"), m_background.cornerSize());
    stream.writeInt(QStringLiteral("comp_common_bg_border_size"), m_background.borderSize());
    stream.writeColor(QStringLiteral("comp_common_bg_border_color"), m_background.borderColor());
    stream.writeBool(QStringLiteral("comp_common_bg_has_shadow"), m_background.hasShadow());
    stream.writeInt(QStringLiteral("comp_common_border_blur"), m_background.borderBlur());
    stream.writeGradient(QStringLiteral("gradient"), m_background.gradient());
}

void WebCompData::writeDataXmlFooter(GenerationStream &stream)
{
    stream.writeDataLine(QStringLiteral("</object>"));
}
