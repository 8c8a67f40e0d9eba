/*
 * Converts the markup to bytes once, in the constructor, and then cuts tokens from them on demand.
 * nextToken() asks match() what starts at the current position and gathers bytes that start
 * nothing into a pending run. A tag or quoted string that ends a run is found before the run has
 * been returned, so it waits in the held fields and comes out on the next call.
 */
#include "model/text/MarkupScanner.h"

#include <cstring>

namespace {

struct Literal
{
    const char *text;
    int token;
};

// In the order of the token table: on equal length the first wins.
constexpr Literal literals[] = {
    {"<br>", MarkupScanner::Br},
    {"<div>", MarkupScanner::Div},
    {"<div align=\"center\">", MarkupScanner::DivCenter},
    {"<div align=\"right\">", MarkupScanner::DivRight},
    {"<div align=\"left\">", MarkupScanner::DivLeft},
    {"</div>", MarkupScanner::DivEnd},
    {"<font STYLE=", MarkupScanner::FontStyle},
    {"</font>", MarkupScanner::FontEnd},
    {">", MarkupScanner::TagClose},
    {"<end>", MarkupScanner::EndMark},
    {"<br w>", MarkupScanner::SoftBreak},
    {"<a href=", MarkupScanner::AHref},
    {"</a>", MarkupScanner::AEnd},
    {"<nd:&nbsp;>", MarkupScanner::Nbsp},
    {"<div align=\"justify\">", MarkupScanner::DivJustify},
};

// Used between match() and nextToken() only. It must be skipped before a token is held, because -1
// in m_heldToken means that nothing is held.
constexpr int whiteSpace = -1;

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

QByteArray MarkupScanner::scannedBytes(const QString &markup)
{
    QByteArray bytes;
    bytes.reserve(markup.size());
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar c = markup.at(i);
        if (c.unicode() == 0)
            break;
        if (c.unicode() < 256) {
            bytes.append(char(c.unicode()));
            continue;
        }
        // One "?" per character, also for one beyond the first 65536.
        if (c.isHighSurrogate() && i + 1 < markup.size() && markup.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append('?');
    }
    return bytes;
}

MarkupScanner::MarkupScanner(const QString &markup)
    : m_input(scannedBytes(markup))
{
}

// Needs m_pos to be inside the input: the first byte is read at once, and left - 1 serves as a
// search length below.
int MarkupScanner::match(qsizetype *length) const
{
    const char *p = m_input.constData() + m_pos;
    const qsizetype left = m_input.size() - m_pos;
    int best = Text;
    qsizetype bestLength = 0;

    for (const Literal &literal : literals) {
        const qsizetype n = qsizetype(std::strlen(literal.text));
        if (n > bestLength && n <= left && std::memcmp(p, literal.text, size_t(n)) == 0) {
            best = literal.token;
            bestLength = n;
        }
    }
    // A quoted string runs to the next quote and may take in tags and blanks on the way. A quote
    // with no partner matches nothing and joins the text run.
    if (*p == '"') {
        const void *close = std::memchr(p + 1, '"', size_t(left - 1));
        if (close) {
            const qsizetype n = static_cast<const char *>(close) - p + 1;
            if (n > bestLength) {
                best = String;
                bestLength = n;
            }
        }
    }
    if (isWhite(*p)) {
        qsizetype n = 1;
        while (n < left && isWhite(p[n]))
            ++n;
        if (n > bestLength) {
            best = whiteSpace;
            bestLength = n;
        }
    }
    *length = bestLength;
    return best;
}

int MarkupScanner::nextToken()
{
    if (m_heldToken >= 0) {
        const int token = m_heldToken;
        m_heldToken = -1;
        m_token = m_heldText;
        m_heldText.clear();
        return token;
    }
    while (m_pos < m_input.size()) {
        qsizetype length = 0;
        const int token = match(&length);
        // White space does not end a run, so "a b" comes out as the single Text "ab".
        if (length == 0) {
            m_pending.append(m_input.at(m_pos));
            ++m_pos;
            continue;
        }
        const qsizetype start = m_pos;
        m_pos += length;
        if (token == whiteSpace)
            continue;
        // The length counts both quotes: a quoted 12 has length 4, and the 2 bytes after the
        // opening quote are kept.
        const QByteArray value = token == String ? m_input.mid(start + 1, length - 2) : QByteArray();
        if (!m_pending.isEmpty()) {
            m_heldToken = token;
            m_heldText = value;
            m_token = m_pending;
            m_pending.clear();
            return Text;
        }
        m_token = value;
        return token;
    }
    if (!m_pending.isEmpty()) {
        // The end is held like a tag, so the run comes out first and EndOfInput follows on the
        // next call.
        m_heldToken = EndOfInput;
        m_heldText.clear();
        m_token = m_pending;
        m_pending.clear();
        return Text;
    }
    m_token.clear();
    return EndOfInput;
}
