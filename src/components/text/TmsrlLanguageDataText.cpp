#include "components/text/TmsrlLanguageDataText.h"

#include "components/text/TextMarkupGlyphCollector.h"
#include "components/text/TextMarkupLinkVisitor.h"
#include "components/text/TextMarkupTag.h"
#include "components/text/TextMarkupToHtmlVersion.h"
#include "components/text/TextMarkupToPlainText.h"
#include "components/text/TextMarkupToPlayerText.h"
#include "components/text/TextMarkupToSiteHtml.h"
#include "components/text/TmsrlDataText.h"
#include "core/locale/Translators.h"
#include "model/collect/SearchWords.h"
#include "model/generation/GenerationStream.h"
#include "model/site/OpenSite.h"
#include "model/visitor/ProjectVisitor.h"

#include <QRegularExpression>

#include <cmath>

XML_MAPPING_REGISTER(TmsrlLanguageDataText);

double scaleFontSize(double value, bool up)
{
    const double scaled = up ? value * 4.0 / 3.0 : value * 3.0 * 0.25;
    // std::round rounds halves away from zero, as wanted for both signs.
    return std::round(scaled);
}

QString TmsrlLanguageDataText::scaleMarkupSizes(const QString &text, bool up)
{
    static const QRegularExpression size(QStringLiteral("s=(\\d+\\.*\\d*) "));
    QString out;
    qsizetype last = 0;
    bool matched = false;
    QRegularExpressionMatchIterator it = size.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        matched = true;
        out += QStringView(text).mid(last, match.capturedStart() - last);
        const double value = match.captured(1).toDouble();
        out += QStringLiteral("s=") + QString::number(qint64(scaleFontSize(value, up)))
               + QLatin1Char(' ');
        last = match.capturedEnd();
    }
    if (!matched)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

void TmsrlLanguageDataText::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    const QString key = QStringLiteral("text");
    if (ctx.isWriting()) {
        QString stored = scaleMarkupSizes(m_text, true);
        mapString(ctx, key, stored);
        return;
    }
    QString read = m_text;
    if (!mapString(ctx, key, read))
        return;
    if (read.startsWith(previousTextMarkupTag())) {
        read = scaleMarkupSizes(read, true);
        read.replace(previousTextMarkupTag(), currentTextMarkupTag());
    }
    if (read.startsWith(currentTextMarkupTag()))
        read = scaleMarkupSizes(read, false);
    m_text = read;
}

QString TmsrlLanguageDataText::plainText() const
{
    TextMarkupToPlainText reader(m_text);
    reader.parse();
    return reader.output();
}

QString TmsrlLanguageDataText::hiddenHtml(const GenerationStream *stream) const
{
    TextMarkupToHtmlVersion reader(stream, m_text);
    reader.parse();
    return reader.output();
}

QString TmsrlLanguageDataText::siteHtml(const GenerationStream *stream, const TmsrlDataText *,
                                        bool *hasLinks) const
{
    TextMarkupToSiteHtml reader(stream, stream ? stream->project() : nullptr, m_text);
    reader.parse();
    if (hasLinks)
        *hasLinks = reader.hasLinks();
    return reader.output();
}

QString TmsrlLanguageDataText::pageDataText(const GenerationStream *stream) const
{
    TextMarkupToPlayerText reader(stream, scaleMarkupSizes(m_text, true));
    reader.parse();
    return reader.output();
}

void TmsrlLanguageDataText::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    switch (visitor->kind()) {
    case ProjectVisitor::CollectFonts: {
        const auto *owner = dynamic_cast<const TmsrlDataText *>(visitor->component());
        if (!owner || !owner->useTextVector())
            return;
        QString language = lang();
        if (language.isEmpty() && OpenSite::current())
            language = OpenSite::current()->messageLanguage();
        if (owner->blogEnabled()) {
            const QString label = QStringLiteral("0123456789(*) ")
                                  + translateForLanguage("WebCommonMessages", "label_message(s)", language);
            TextMarkupGlyphCollector::addText(visitor->glyphs(), label, false, false,
                                              QStringLiteral("Arial"));
        }
        TextMarkupGlyphCollector collector(m_text, visitor->glyphs());
        collector.parse();
        return;
    }
    case ProjectVisitor::CollectSearchIndex:
        SearchWords::addText(visitor->searchWords(), lang(), plainText(), QString(), 3);
        return;
    default: {
        TextMarkupLinkVisitor reader(visitor, m_text);
        reader.parse();
        if (reader.changed() && reader.rewrites())
            m_text = reader.output();
        return;
    }
    }
}
