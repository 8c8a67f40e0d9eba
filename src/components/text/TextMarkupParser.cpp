/*
 * Reads the text markup and drives the hooks of the readers derived from it. parse() splits the
 * input into lines, scanLine() splits a line into tags and runs, and applyTag() stores a tag's
 * items in m_attributes, which the hooks read through the accessors. A run is handed out before
 * the tag that follows it is applied, so the map holds the values in force for that run.
 */
#include "components/text/TextMarkupParser.h"

#include "components/text/TextMarkupTag.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// escapeText() drops line feeds and escapes "&", so the text it writes never holds this reference
// and lines split only between paragraphs.
const QString markupLineSeparator = QStringLiteral("&#10;");

// Values that end up in generated colour and alignment declarations: anything
// else (a hand-edited or hostile page file) gives the default.
bool isMarkupColour(const QString &value)
{
    // Anchored, so "#fff" or a colour with text behind it fails.
    static const QRegularExpression colour(
        QRegularExpression::anchoredPattern(QStringLiteral("#[0-9a-fA-F]{6}")));
    return colour.match(value).hasMatch();
}

bool isMarkupAlignment(const QString &value)
{
    return value == QLatin1String("left") || value == QLatin1String("right")
           || value == QLatin1String("center") || value == QLatin1String("justify");
}

} // namespace

TextMarkupParser::TextMarkupParser(const QString &markup)
    : m_input(markup)
{
}

QString TextMarkupParser::textRun(const QString &)
{
    return QString();
}

QString TextMarkupParser::line(const QString &)
{
    return QString();
}

QString TextMarkupParser::emptyLines(int)
{
    return QString();
}

void TextMarkupParser::setDefaults()
{
    // Every text of a build starts from these: made once and shared, the
    // map is copied only when a line changes an attribute.
    static const QMap<QString, QString> defaults{
        {QStringLiteral("f"), QStringLiteral("Arial")}, {QStringLiteral("s"), QStringLiteral("10")},
        {QStringLiteral("a"), QStringLiteral("left")},  {QStringLiteral("c"), QStringLiteral("#000000")},
        {QStringLiteral("b"), QStringLiteral("0")},     {QStringLiteral("i"), QStringLiteral("0")},
        {QStringLiteral("u"), QStringLiteral("0")},     {QStringLiteral("y"), QStringLiteral("0")},
        {QStringLiteral("lnk"), QString()}};
    if (m_attributes.isEmpty()) {
        m_attributes = defaults;
        return;
    }
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_attributes.insert(it.key(), it.value());
}

bool TextMarkupParser::parse()
{
    m_output.clear();
    m_attributes.clear();
    // header() runs before the defaults are set and finds no attributes.
    m_output += header();
    setDefaults();
    const QString root = currentTextMarkupTag();
    if (!m_input.startsWith(root))
        return false;
    m_emptyLineCount = 0;
    qsizetype position = root.size();
    while (true) {
        const qsizetype separator = m_input.indexOf(markupLineSeparator, position);
        const QString text = separator < 0 ? m_input.mid(position)
                                           : m_input.mid(position, separator - position);
        if (text.isEmpty()) {
            ++m_emptyLineCount;
        } else {
            // Empty lines are reported in one call, once a line with content follows:
            // "A&#10;&#10;B" gives line(), emptyLines(1), line(). Empty lines at the end are never
            // reported.
            if (m_emptyLineCount > 0) {
                m_output += emptyLines(m_emptyLineCount);
                m_emptyLineCount = 0;
            }
            m_output += line(scanLine(text));
        }
        if (separator < 0)
            break;
        position = separator + markupLineSeparator.size();
    }
    m_output += footer();
    return true;
}

QString TextMarkupParser::scanLine(const QString &text)
{
    static const QString lnk = QStringLiteral("lnk");
    QString runs;
    qsizetype close = -1;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), close < 0 ? 0 : close);
        if (open < 0)
            break;
        if (open > 0) {
            // Between two adjacent tags this run is empty, so hooks must accept empty text; the
            // link of the first tag ends with it.
            runs += textRun(text.mid(close + 1, open - close - 1));
            m_attributes[lnk].clear();
        }
        const qsizetype end = text.indexOf(QLatin1Char('>'), open);
        if (end < 0) {
            // A "<" that no ">" closes on its line: the rest of the line is
            // text, so the scan always ends.
            close = open - 1;
            break;
        }
        close = end;
        applyTag(text.mid(open + 1, close - open - 1));
    }
    // Runs even when nothing follows the last tag: "<b=1 >Hi<b=0 >" gives "Hi" with b=1, then an
    // empty run with b=0.
    runs += textRun(text.mid(close + 1));
    m_attributes[lnk].clear();
    return runs;
}

void TextMarkupParser::applyTag(const QString &content)
{
    const QStringList items = content.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        // Splits at the first "=", so a value may hold further ones. An item without one is
        // ignored.
        const qsizetype equal = item.indexOf(QLatin1Char('='));
        if (equal < 0)
            continue;
        const QString key = item.left(equal);
        QString value = item.mid(equal + 1);
        // A lone quote character both starts and ends the value and counts as empty.
        if (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
            value = value.size() < 2 ? QString() : value.mid(1, value.size() - 2);
        if (key == QLatin1String("c") && !isMarkupColour(value))
            value = QStringLiteral("#000000");
        else if (key == QLatin1String("a") && !isMarkupAlignment(value))
            value = QStringLiteral("left");
        m_attributes.insert(key, value);
    }
}

QString TextMarkupParser::attributeText(const QString &key) const
{
    return key + QLatin1Char('=') + m_attributes.value(key) + QLatin1Char(' ');
}

// lnk is left out: it belongs to one run, and TextMarkupLinkVisitor adds it itself after the
// visit.
QString TextMarkupParser::attributesText() const
{
    QString text;
    for (const char *key : {"f", "s", "a", "c", "b", "i", "u", "y"})
        text += attributeText(QLatin1String(key));
    return text;
}

bool TextMarkupParser::isSet(const QString &key) const
{
    // An empty value counts as set too: "b=" turns bold on.
    return m_attributes.value(key) != QLatin1String("0");
}

double TextMarkupParser::size() const
{
    bool ok = false;
    const double value = m_attributes.value(QStringLiteral("s")).toDouble(&ok);
    // Whatever path the text came by (a size written without its blank is
    // not checked when the page is read), no reader meets a size beyond the
    // range.
    return ok && std::isfinite(value) ? std::clamp(value, 0.0, maxMarkupPoints) : 0.0;
}

QString TextMarkupParser::family() const
{
    return QUrl::fromPercentEncoding(m_attributes.value(QStringLiteral("f")).toUtf8());
}

int pointsToPixels(double points)
{
    return qRound(points * 4.0 / 3.0);
}

int markupPixelSize(double points)
{
    // Bounded so that a hostile size cannot overflow the conversion.
    const double bounded = std::clamp(points, -100000.0, 100000.0);
    // Truncating first gives 13 pixels for 10.5 points, where pointsToPixels() alone gives 14.
    return pointsToPixels(std::trunc(bounded));
}

QString markupNumber(double value)
{
    // 12.0 is written as "12" and 10.5 as "10.5".
    return QString::number(value, 'g', 6);
}
