/*
 * Writes a page's look as CSS and XML and hands its names and image to a visitor. toCss() does
 * more than build text: when the stream belongs to a build, it first queues the background image
 * there. The template name decides how much visit() reports.
 */
#include "model/background/PageProperties.h"

#include "model/visitor/ProjectVisitor.h"

#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"

PageProperties::PageProperties()
    : m_color(QColor(Qt::white))
{
}

void PageProperties::setImage(const ImageReference &image)
{
    m_image = image;
    m_image.setModified(true);
    m_image.applyModification();
}

QString PageProperties::toCss(const GenerationStream *stream) const
{
    if (!stream)
        return QString();
    // Comes before the isEnabled() test, so a disabled stream still gets the image queued although
    // it receives no CSS.
    if (ProjectGeneration *build = stream->generation())
        build->queueImage(stream, m_image, HtmlWriteOptions());
    if (!stream->isEnabled())
        return QString();
    QString css = QStringLiteral("");
    if (m_image.hasRef())
        css += QStringLiteral("background-image:url(") + m_image.publishedUrl(stream, true, false)
               + QStringLiteral(");");
    const QColor colour = m_color.toQColor();
    if (colour.isValid()) {
        // QColor::name() has the form #rrggbb and carries no alpha.
        QString name = colour.name();
        if (!name.startsWith(QLatin1Char('#')))
            name.prepend(QLatin1Char('#'));
        css += QStringLiteral("background-color:") + name + QLatin1Char(';');
    }
    if (m_fixedBackground)
        css += QStringLiteral("background-attachment:fixed;");
    return css;
}

void PageProperties::map(XmlMappingContext &ctx)
{
    // An unset image is left out when writing, while reading looks for the element in either case.
    if (ctx.isReading() || m_image.hasRef())
        mapObject(ctx, QStringLiteral("img"), m_image);
    mapObject(ctx, QStringLiteral("color"), m_color);
    // A colour that is invalid or fully transparent after reading becomes white, which is also the
    // constructor's default.
    if (ctx.isReading() && (!m_color.isValid() || m_color.alphaF() == 0))
        m_color.setColor(QColor(Qt::white));
    mapString(ctx, QStringLiteral("template_name"), m_templateName);
    mapObject(ctx, QStringLiteral("workspace"), m_workspace);
    mapString(ctx, QStringLiteral("page_footer"), m_pageFooter);
    mapString(ctx, QStringLiteral("custom_page_name"), m_customPageName);
    mapString(ctx, QStringLiteral("head_code"), m_headCode);
}

void PageProperties::visit(ProjectVisitor *visitor, const QString &pageId)
{
    if (!visitor)
        return;
    visitor->visitString(m_templateName, pageId);
    if (hasTemplate())
        return;
    visitor->visitImage(&m_image, pageId);
    visitor->visitString(m_pageFooter, pageId);
}
