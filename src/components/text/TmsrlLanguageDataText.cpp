#include "components/text/TmsrlLanguageDataText.h"

#include "components/text/TextMarkupGlyphCollector.h"
#include "components/text/TextMarkupLinkVisitor.h"
#include "components/text/TextMarkupParser.h"
#include "components/text/TextMarkupTag.h"
#include "components/text/TextMarkupToHtmlVersion.h"
#include "components/text/TextMarkupToPlainText.h"
#include "components/text/TextMarkupToPlayerText.h"
#include "components/text/TextMarkupToSiteHtml.h"
#include "components/text/TextRelayout.h"
#include "components/text/TmsrlDataText.h"
#include "core/locale/Translators.h"
#include "model/collect/SearchWords.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/PublishedLanguage.h"
#include "model/site/OpenSite.h"
#include "model/visitor/HyperLinkVisits.h"
#include "model/visitor/ProjectVisitor.h"

#include <QMutex>
#include <QRegularExpression>

#include <cmath>
#include <mutex>

XML_MAPPING_REGISTER(TmsrlLanguageDataText);

namespace {

// A text whose words are all gone keeps its markup's empty paragraph: it
// holds nothing written all the same.
const bool blankTextTestRegistered =
    PublishedLanguage::registerBlankTest(QStringLiteral("TmsrlLanguageDataText"), [](const WysiwygLanguageData &entry) {
        const auto *text = dynamic_cast<const TmsrlLanguageDataText *>(&entry);
        return text && text->plainText().trimmed().isEmpty();
    });

} // namespace

namespace {

// The largest size of a markup in the unit it is in: pixels (scaled down to
// points) or points (scaled up to pixels).
double maxMarkupSize(bool up)
{
    return up ? maxMarkupPoints : maxMarkupPixels;
}

// Every "s=" size of the markup's tags scaled to pixels (up) or to points; a
// size beyond the range is brought within it, with a warning when reading
// through ctx.
QString scaleMarkupSizesChecked(const QString &text, bool up, XmlMappingContext *ctx);

} // namespace

double scaleFontSize(double value, bool up)
{
    // A size out of the range (a text edited by hand, an older file) is
    // brought within it, so the scaled size stays one the canvas can lay out.
    value = qBound(0.0, value, maxMarkupSize(up));
    const double scaled = up ? value * 4.0 / 3.0 : value * 3.0 * 0.25;
    // std::round rounds halves away from zero, as wanted for both signs.
    return std::round(scaled);
}

QString TmsrlLanguageDataText::scaleMarkupSizes(const QString &text, bool up)
{
    return scaleMarkupSizesChecked(text, up, nullptr);
}

namespace {

// The tags of the markup as its reader finds them: on each line, from a "<"
// to the next ">"; a "<" that no ">" closes on its line starts text up to the
// line's end. Calls tag(start, end) with the places of "<" and ">". The line's
// end and the next ">" are each found once, however many "<" come before
// them: a hostile text is read in one pass.
template<typename TagFunction>
void forEachTag(const QString &text, TagFunction tag)
{
    static const QString lineSeparator = QStringLiteral("&#10;");
    qsizetype position = 0;
    qsizetype lineEnd = -1;
    qsizetype close = -1;
    while (position < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), position);
        if (open < 0)
            return;
        if (lineEnd < open) {
            lineEnd = text.indexOf(lineSeparator, open);
            if (lineEnd < 0)
                lineEnd = text.size();
        }
        if (close < open) {
            close = text.indexOf(QLatin1Char('>'), open);
            if (close < 0)
                return;
        }
        if (close > lineEnd) {
            position = lineEnd;
            continue;
        }
        tag(open, close);
        position = close + 1;
    }
}

QString scaleMarkupSizesChecked(const QString &text, bool up, XmlMappingContext *ctx)
{
    // A size is an item of a tag; the words of the text ("pixels=20000 wide")
    // are left as they are.
    static const QRegularExpression size(QStringLiteral("(?<=[< ])s=(\\d+\\.*\\d*) "));
    QString out;
    qsizetype last = 0;
    bool matched = false;
    forEachTag(text, [&](qsizetype open, qsizetype close) {
        const QString tag = text.mid(open, close - open);
        QRegularExpressionMatchIterator it = size.globalMatch(tag);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            matched = true;
            out += QStringView(text).mid(last, open + match.capturedStart() - last);
            double value = match.captured(1).toDouble();
            if (ctx)
                value = XmlMapping::boundedDouble(*ctx, QStringLiteral("text/s="), match.captured(1), 0, 0,
                                                  maxMarkupSize(up));
            out += QStringLiteral("s=") + QString::number(qint64(scaleFontSize(value, up)))
                   + QLatin1Char(' ');
            last = open + match.capturedEnd();
        }
    });
    if (!matched)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

namespace {

// A stored text as memory holds it once read: the previous markup takes the
// current root tag, and the sizes of the markup return to points. Each
// stored size is checked (and warned about, through ctx) once, where it is
// first read.
QString fromStored(QString read, XmlMappingContext *ctx)
{
    bool checked = false;
    if (read.startsWith(previousTextMarkupTag())) {
        read = scaleMarkupSizesChecked(read, true, ctx);
        read.replace(previousTextMarkupTag(), currentTextMarkupTag());
        checked = true;
    }
    if (read.startsWith(currentTextMarkupTag()))
        read = scaleMarkupSizesChecked(read, false, checked ? nullptr : ctx);
    return read;
}

} // namespace

QString TmsrlLanguageDataText::asReadBack(const QString &text)
{
    return fromStored(scaleMarkupSizes(text, true), nullptr);
}

TmsrlLanguageDataText::TmsrlLanguageDataText(const TmsrlLanguageDataText &other)
    : TmsrlLanguageDataGeneric(other)
{
    const QMutexLocker lock(&other.m_lock);
    m_text = other.m_text;
    m_pending = other.m_pending;
    m_readsBack = other.m_readsBack;
}

TmsrlLanguageDataText &TmsrlLanguageDataText::operator=(const TmsrlLanguageDataText &other)
{
    if (&other == this)
        return *this;
    TmsrlLanguageDataGeneric::operator=(other);
    // Both, in an order that two copies the other way round cannot cross.
    const std::scoped_lock locks(m_lock, other.m_lock);
    m_text = other.m_text;
    m_pending = other.m_pending;
    m_readsBack = other.m_readsBack;
    return *this;
}

const QString &TmsrlLanguageDataText::text() const
{
    std::shared_ptr<PendingText> pending;
    {
        const QMutexLocker lock(&m_lock);
        if (!m_pending)
            return m_text;
        pending = m_pending;
    }
    // Waited for without the lock: other texts are read meanwhile.
    const QString made = pending->result();
    const QMutexLocker lock(&m_lock);
    if (m_pending == pending) {
        m_text = made;
        m_pending.reset();
    }
    return m_text;
}

void TmsrlLanguageDataText::setText(const QString &text)
{
    const QMutexLocker lock(&m_lock);
    m_pending.reset();
    m_text = text;
    m_readsBack = -1;
}

void TmsrlLanguageDataText::setPendingText(std::shared_ptr<PendingText> pending)
{
    const QMutexLocker lock(&m_lock);
    m_pending = std::move(pending);
    m_readsBack = -1;
}

bool TmsrlLanguageDataText::readsBackAsItself() const
{
    const QString current = text();
    {
        const QMutexLocker lock(&m_lock);
        if (m_readsBack >= 0)
            return m_readsBack == 1;
    }
    const bool same = asReadBack(current) == current;
    const QMutexLocker lock(&m_lock);
    m_readsBack = same ? 1 : 0;
    return same;
}

std::shared_ptr<PendingText> TmsrlLanguageDataText::pendingText() const
{
    const QMutexLocker lock(&m_lock);
    return m_pending;
}

void TmsrlLanguageDataText::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    const QString key = QStringLiteral("text");
    if (ctx.isWriting()) {
        QString stored = scaleMarkupSizes(text(), true);
        mapString(ctx, key, stored);
        return;
    }
    QString read = text();
    if (!mapString(ctx, key, read))
        return;
    setText(fromStored(read, &ctx));
    // Every size of a text read is a whole number of points, which stays
    // itself through pixels and back: the text reads back as itself.
    const QMutexLocker lock(&m_lock);
    m_readsBack = 1;
}

QString TmsrlLanguageDataText::plainText() const
{
    TextMarkupToPlainText reader(text());
    reader.parse();
    return reader.output();
}

QString TmsrlLanguageDataText::hiddenHtml(const GenerationStream *stream) const
{
    TextMarkupToHtmlVersion reader(stream, text());
    reader.parse();
    return reader.output();
}

QString TmsrlLanguageDataText::siteHtml(const GenerationStream *stream, const TmsrlDataText *,
                                        bool *hasLinks) const
{
    TextMarkupToSiteHtml reader(stream, stream ? stream->project() : nullptr, text());
    reader.parse();
    if (hasLinks)
        *hasLinks = reader.hasLinks();
    return reader.output();
}

QString TmsrlLanguageDataText::pageDataText(const GenerationStream *stream) const
{
    TextMarkupToPlayerText reader(stream, scaleMarkupSizes(text(), true));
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
        if (language.isEmpty() && visitor->project())
            language = visitor->project()->messageLanguage();
        if (owner->blogEnabled()) {
            const QString label = QStringLiteral("0123456789(*) ")
                                  + translateForLanguage("WebCommonMessages", "label_message(s)", language);
            TextMarkupGlyphCollector::addText(visitor->glyphs(), label, false, false,
                                              QStringLiteral("Arial"));
        }
        TextMarkupGlyphCollector collector(text(), visitor->glyphs());
        collector.parse();
        return;
    }
    case ProjectVisitor::CollectSearchIndex:
        SearchWords::addText(visitor->searchWords(), lang(), plainText(), QString(), 3);
        return;
    default: {
        if (!visitorSeesHyperLinks(visitor->kind()))
            return;
        TextMarkupLinkVisitor reader(visitor, text());
        reader.parse();
        if (reader.changed() && reader.rewrites())
            setText(reader.output());
        return;
    }
    }
}
