#include "model/text/MarkupReader.h"

#include "core/general/ColorText.h"
#include "model/text/MarkupEntities.h"
#include "model/text/MarkupFontFamily.h"
#include "model/text/MarkupScanner.h"
#include "model/text/RichCharList.h"
#include "model/text/TextAlignment.h"

namespace {

// The declarations of a font tag split at ";", skipping empty ones. A ";"
// that ends a numeric entity ("&#59;" in an escaped family) does not split.
QStringList declarationsOf(const QString &style)
{
    QStringList parts;
    QString part;
    const qsizetype n = style.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = style.at(i);
        if (c == QLatin1Char('&') && i + 1 < n && style.at(i + 1) == QLatin1Char('#')) {
            qsizetype j = i + 2;
            while (j < n && style.at(j).isDigit() && style.at(j).unicode() < 128)
                ++j;
            if (j > i + 2 && j < n && style.at(j) == QLatin1Char(';')) {
                part += QStringView(style).mid(i, j - i + 1);
                i = j;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            if (!part.isEmpty())
                parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts.append(part);
    return parts;
}

// The declarations of a font tag, on top of the current font and colour.
void applyDeclarations(const QString &style, RichCharFormat &format)
{
    QFont font = format.font();
    const QStringList parts = declarationsOf(style);
    for (const QString &part : parts) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = part.left(colon);
        const QString value = part.mid(colon + 1);
        if (name == QLatin1String("font-size")) {
            QString number = value;
            number.remove(QStringLiteral("px"));
            const int size = number.toInt();
            // Qt refuses sizes below one pixel; the font keeps its size then.
            if (size > 0)
                font.setPixelSize(size);
        } else if (name == QLatin1String("color")) {
            format.setColor(colorFromString(value));
        } else if (name == QLatin1String("font-family")) {
            font.setFamily(fontFamilyFromMarkup(value));
        } else if (name == QLatin1String("font-weight")) {
            if (value == QLatin1String("bold"))
                font.setWeight(QFont::Bold);
        } else if (name == QLatin1String("font-style")) {
            if (value == QLatin1String("italic"))
                font.setItalic(true);
        } else if (name == QLatin1String("text-decoration")) {
            if (value == QLatin1String("underline"))
                font.setUnderline(true);
        }
    }
    format.setFont(font);
}

// The scanner with one token of look-back, so that what follows an
// incomplete tag is read as it stands instead of being swallowed.
class TokenSource
{
public:
    explicit TokenSource(const QString &markup)
        : m_scanner(markup)
    {
    }

    int next()
    {
        if (m_backToken >= 0) {
            const int token = m_backToken;
            m_backToken = -1;
            m_text = m_backText;
            return token;
        }
        const int token = m_scanner.nextToken();
        m_text = m_scanner.tokenText();
        return token;
    }
    void putBack(int token)
    {
        m_backToken = token;
        m_backText = m_text;
    }
    const QByteArray &text() const { return m_text; }

private:
    MarkupScanner m_scanner;
    QByteArray m_text;
    int m_backToken = -1;
    QByteArray m_backText;
};

// The value of a font or link tag: its quoted string, then the ">" that ends
// the tag. Anything else in their place stays in the text. False at the end
// of the text; *found tells whether there was a value.
bool takeTagValue(TokenSource &tokens, QByteArray *value, bool *found)
{
    *found = false;
    const int token = tokens.next();
    if (token == MarkupScanner::EndOfInput)
        return false;
    if (token != MarkupScanner::String) {
        tokens.putBack(token);
        return true;
    }
    *found = true;
    *value = tokens.text();
    const int close = tokens.next();
    if (close == MarkupScanner::EndOfInput)
        return false;
    if (close != MarkupScanner::TagClose)
        tokens.putBack(close);
    return true;
}

} // namespace

namespace MarkupReader {

void read(const QString &markup, RichCharList &chars, const QList<bool> *linkDefined)
{
    chars.clear();
    chars.reserve(int(markup.size()));

    TokenSource tokens(markup);
    RichCharFormat format;
    int alignment = TextAlignment::left;

    for (;;) {
        const int token = tokens.next();
        switch (token) {
        case MarkupScanner::EndOfInput:
            return;
        case MarkupScanner::Text: {
            const QString text = decodeMarkupEntities(tokens.text());
            chars.appendText(text, format, alignment);
            break;
        }
        case MarkupScanner::Nbsp:
            chars.append(RichChar(QChar(u' '), format, alignment));
            break;
        case MarkupScanner::Br:
            chars.append(RichChar(RichChar::LineBreak, format, alignment));
            break;
        case MarkupScanner::Div:
        case MarkupScanner::DivLeft:
        case MarkupScanner::DivEnd:
            alignment = TextAlignment::left;
            break;
        case MarkupScanner::DivCenter:
            alignment = TextAlignment::richCentre;
            break;
        case MarkupScanner::DivRight:
            alignment = TextAlignment::right;
            break;
        case MarkupScanner::DivJustify:
            alignment = TextAlignment::justify;
            break;
        case MarkupScanner::FontStyle: {
            QByteArray style;
            bool found;
            if (!takeTagValue(tokens, &style, &found))
                return;
            if (found)
                applyDeclarations(QString::fromLatin1(style), format);
            break;
        }
        case MarkupScanner::FontEnd: {
            QFont font = format.font();
            font.setUnderline(false);
            font.setWeight(QFont::Normal);
            font.setStyle(QFont::StyleNormal);
            format.setFont(font);
            break;
        }
        case MarkupScanner::AHref: {
            QByteArray number;
            bool found;
            if (!takeTagValue(tokens, &number, &found))
                return;
            if (found && linkDefined) {
                const int n = QString::fromLatin1(number).toInt();
                if (n >= 0 && n < linkDefined->size())
                    format.setLink(linkDefined->at(n) ? n : -1);
            }
            break;
        }
        case MarkupScanner::AEnd:
            format.setLink(-1);
            break;
        default:
            // Wrap points, cut points, stray ">" and quoted text outside tags.
            break;
        }
    }
}

} // namespace MarkupReader
