/*
 * Turns one button state into the player's "key=value," text, sizes its two pictures for the
 * button, and hands them to the image build, the visitor and the XML mapping. The style strings
 * and queueImages() test the same hasRef() conditions, so a picture whose URL is written is also
 * one that gets queued. Keep those conditions in step when changing either side.
 */
#include "components/buttonstyle/ButtonStateStyle.h"

#include "model/generation/GenerationStream.h"
#include "model/generation/HtmlWriteOptions.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"

namespace {

// The closing comma lets items be joined by plain concatenation: "font-shadow" with "1" gives
// "font-shadow=1,".
QString buttonStateItem(const char *key, const QString &value)
{
    return QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char(',');
}

QString buttonStateFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Unset parts are left out altogether, so a state without colour, picture or glow gives an empty
// string.
QString ButtonStateStyle::backgroundStyleString(const GenerationStream *stream) const
{
    QString out;
    if (m_background.color().isValid())
        out += buttonStateItem("bg_col", m_background.color().toString());
    if (stream && m_background.image().hasRef())
        out += buttonStateItem("bg_img", m_background.image().publishedUrl(stream, true, false));
    if (m_glowColor.isValid())
        out += buttonStateItem("gloss-color", m_glowColor.toString());
    return out;
}

QString ButtonStateStyle::pictureStyleString(const GenerationStream *stream) const
{
    if (!stream || !m_pictogram.hasRef())
        return QString();
    return buttonStateItem("picto", m_pictogram.publishedUrl(stream, true, false))
           + buttonStateItem("picto_size", QString::number(m_pictogramSize));
}

// Here the three keys are written in every case; an unset colour gives "font-color=,".
QString ButtonStateStyle::textStyleString() const
{
    const QString color = m_fontColor.isValid() ? m_fontColor.toString() : QString();
    return buttonStateItem("font-color", color)
           + buttonStateItem("font-underline", buttonStateFlag(m_fontUnderline))
           + buttonStateItem("font-shadow", buttonStateFlag(m_fontShadow));
}

void ButtonStateStyle::resizeImages(const QSize &buttonSize)
{
    const int width = buttonSize.width();
    const int height = buttonSize.height();

    // transformation() is changed through a local variable, so it must be set back to take effect.
    // At 30 percent a 125 x 33 button gives 37 x 9 here, while the canvas image rounds the same
    // shares to 38 x 10.
    ImageTransformation pictogram = m_pictogram.transformation();
    pictogram.setBiggerThanOriginal(false);
    pictogram.setKeepRatio(true);
    m_pictogram.setTransformation(pictogram);
    // Integer arithmetic truncates toward zero, as the published size must.
    m_pictogram.setSize(QSize(width * m_pictogramSize / 100, height * m_pictogramSize / 100));

    ImageTransformation background = m_background.image().transformation();
    background.setSize(buttonSize);
    background.setBiggerThanOriginal(false);
    background.setKeepRatio(false);
    m_background.image().setTransformation(background);
    m_background.image().setSize(buttonSize);
}

// Without a stream, or with a stream that has no generation, nothing is queued.
void ButtonStateStyle::queueImages(const GenerationStream *stream) const
{
    ProjectGeneration *build = stream ? stream->generation() : nullptr;
    if (!build)
        return;
    if (m_background.image().hasRef())
        build->queueImage(stream, m_background.image(), HtmlWriteOptions());
    if (m_pictogram.hasRef())
        build->queueImage(stream, m_pictogram, HtmlWriteOptions());
}

void ButtonStateStyle::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    m_background.visit(visitor);
    visitor->visitImage(&m_pictogram, visitor->pageId());
}

// The strings are the stored names and must stay as they are for saved pages to load. The glow
// colour is "gloss_color" here but "gloss-color" in the player's text.
void ButtonStateStyle::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("bg"), m_background);
    mapObject(ctx, QStringLiteral("picto"), m_pictogram);
    mapInt(ctx, QStringLiteral("picto_percent_size"), m_pictogramSize, 0, 100);
    mapObject(ctx, QStringLiteral("gloss_color"), m_glowColor);
    mapObject(ctx, QStringLiteral("font_color"), m_fontColor);
    mapBool(ctx, QStringLiteral("font_shadow"), m_fontShadow);
    mapBool(ctx, QStringLiteral("font_underline"), m_fontUnderline);
    mapBool(ctx, QStringLiteral("personalized_bg"), m_ownBackground);
    mapBool(ctx, QStringLiteral("personalized_picto"), m_ownPictogram);
    mapBool(ctx, QStringLiteral("personalized_text"), m_ownText);
}
