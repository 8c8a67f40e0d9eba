/*
 * Colours one line at a time in layers, where each later setFormat replaces the earlier one on the
 * same characters. highlightBlock first applies the general rules to the whole line, then walks
 * its PHP and comment regions, then handles characters from code 127 up, and last the capture
 * rule. A region left open at the end of a line is passed on through the block state, which the
 * next line reads first. The constructors build the rules once, and the two setters rehighlight
 * only when something changed.
 */
#include "widgets/code/HTMLSyntaxHighlighter.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
QTextCharFormat foreground(Qt::GlobalColor color)
{
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    return format;
}
} // namespace

// The base class attaches itself to a QTextEdit parent but not to a QPlainTextEdit, so the
// document is set by hand here, once the rules exist.
HTMLSyntaxHighlighter::HTMLSyntaxHighlighter(QPlainTextEdit *editor) : QSyntaxHighlighter(static_cast<QObject *>(editor))
{
    setupRules();
    if (editor)
        setDocument(editor->document());
}

HTMLSyntaxHighlighter::HTMLSyntaxHighlighter(QTextEdit *editor) : QSyntaxHighlighter(editor)
{
    setupRules();
}

HTMLSyntaxHighlighter::HTMLSyntaxHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    setupRules();
}

HTMLSyntaxHighlighter::HTMLSyntaxHighlighter(QObject *parent) : QSyntaxHighlighter(parent)
{
    setupRules();
}

// Ignores letter case, so "HTML" works too, and returns null for other languages. The result has
// no document yet and belongs to the application object until it is given another parent.
HTMLSyntaxHighlighter *HTMLSyntaxHighlighter::create(const QString &language)
{
    if (language.toLower() != QLatin1String("html"))
        return nullptr;
    return new HTMLSyntaxHighlighter(static_cast<QObject *>(QCoreApplication::instance()));
}

// Moving the parent from the application to the editor makes the highlighter die with the editor.
// With a null editor the highlighter is still returned, but without a document and still owned by
// the application.
HTMLSyntaxHighlighter *HTMLSyntaxHighlighter::attachTo(const QString &language, QObject *editor,
                                                        QTextDocument *document)
{
    HTMLSyntaxHighlighter *highlighter = create(language);
    if (highlighter && editor) {
        highlighter->setDocument(document);
        highlighter->setParent(editor);
    }
    return highlighter;
}

HTMLSyntaxHighlighter *HTMLSyntaxHighlighter::attach(const QString &language, QPlainTextEdit *editor)
{
    return attachTo(language, editor, editor ? editor->document() : nullptr);
}

HTMLSyntaxHighlighter *HTMLSyntaxHighlighter::attach(const QString &language, QTextEdit *editor)
{
    return attachTo(language, editor, editor ? editor->document() : nullptr);
}

// Appends to m_rules, so a second call would double every rule. The order counts: in PHP the line
// comment rule runs after the variable rule, so the $a in "// $a" ends up in the comment colour.
void HTMLSyntaxHighlighter::setupRules()
{
    m_tagFormat = foreground(Qt::red);
    m_tagFormat.setFontWeight(QFont::Bold);
    m_rules.append({ QRegularExpression(QStringLiteral("</?|=|\"|/?>")), m_tagFormat, false });
    m_variableFormat = foreground(Qt::darkMagenta);
    m_rules.append({ QRegularExpression(QStringLiteral("\\$[A-Za-z0-9_]+")), m_variableFormat, true });
    m_lineCommentFormat = foreground(Qt::darkGray);
    m_rules.append({ QRegularExpression(QStringLiteral("//[^\n]*")), m_lineCommentFormat, true });
    m_doubleDollarFormat = foreground(Qt::darkMagenta);
    // Not limited to PHP, so $$name is marked in plain HTML as well, where the single-dollar rule
    // does not run.
    m_rules.append({ QRegularExpression(QStringLiteral("\\$\\$[A-Za-z0-9_]+")), m_doubleDollarFormat, false });
    m_phpFormat = foreground(Qt::darkGreen);
    // Any "<?" opens a region, so "<?=" and an XML declaration count as well as "<?php".
    m_phpStart = QRegularExpression(QStringLiteral("<\\?"));
    m_phpEnd = QRegularExpression(QStringLiteral("\\?>"));
    m_commentStart = QRegularExpression(QStringLiteral("<!--"));
    m_commentEnd = QRegularExpression(QStringLiteral("-->"));
    m_commentFormat = foreground(Qt::gray);
}

void HTMLSyntaxHighlighter::setNonAsciiFormat(const QTextCharFormat &format)
{
    if (format == m_nonAsciiFormat)
        return;
    m_nonAsciiFormat = format;
    rehighlight();
}

void HTMLSyntaxHighlighter::setCaptureRule(const QRegularExpression &expression,
                                           const QTextCharFormat &captureFormat,
                                           const QTextCharFormat &capturedTextFormat)
{
    if (expression == m_captureExpression && captureFormat == m_captureFormat
        && capturedTextFormat == m_capturedTextFormat)
        return;
    m_captureExpression = expression;
    m_captureFormat = captureFormat;
    m_capturedTextFormat = capturedTextFormat;
    rehighlight();
}

// Colours the matches inside [from, regionEnd) (to the end of the text when
// regionEnd is -1). The search never looks past the region: a line of many
// short PHP regions is then read once, not once per region.
void HTMLSyntaxHighlighter::applyRule(const Rule &rule, const QString &text, int from, int regionEnd)
{
    // Cut only on the right, so offsets in the region are also offsets in the line and can go
    // straight to setFormat.
    const QStringView region = regionEnd >= 0 ? QStringView(text).left(regionEnd) : QStringView(text);
    int position = from;
    while (position <= region.size()) {
        const QRegularExpressionMatch match = rule.expression.match(region, position);
        if (!match.hasMatch())
            break;
        const int start = int(match.capturedStart());
        const int length = int(match.capturedLength());
        setFormat(start, length, rule.format);
        // Moves on by at least one character, so an empty match cannot hold the loop in place.
        position = start + qMax(length, 1);
    }
}

void HTMLSyntaxHighlighter::highlightBlock(const QString &text)
{
    const int n = int(text.size());
    for (const Rule &rule : std::as_const(m_rules))
        if (!rule.insidePhpOnly)
            applyRule(rule, text, 0, -1);

    int state = previousBlockState();
    // The first line has no predecessor and gets -1, which equals Outside; any other unknown value
    // is treated the same way.
    if (state != InPhp && state != InComment)
        state = Outside;
    setCurrentBlockState(Outside);
    int position = 0;
    // The next start of each kind at or after the position; a start is searched
    // again only once the position has passed it, so each kind's search crosses
    // the line once however many regions it holds (-1: none left).
    int nextPhp = -2;
    // -2 means not searched yet: it is below every position, so the first call searches.
    int nextComment = -2;
    const auto nextStart = [&text](const QRegularExpression &start, int &cached, int from) {
        if (cached == -1 || (cached >= from))
            return;
        const QRegularExpressionMatch match = start.match(text, from);
        cached = match.hasMatch() ? int(match.capturedStart()) : -1;
    };
    while (true) {
        int s = 0;
        if (state == Outside) {
            nextStart(m_phpStart, nextPhp, position);
            nextStart(m_commentStart, nextComment, position);
            if (nextPhp < 0 && nextComment < 0) {
                setCurrentBlockState(Outside);
                break;
            }
            // The earlier start wins, and a start inside the other kind's region is skipped. In
            // "<!-- a --> <?x?>" the comment at 0 comes before the PHP at 11; it ends at 10, so
            // the cached 11 is kept while the comment start is searched again and becomes -1.
            const bool phpFirst = nextPhp >= 0 && (nextComment < 0 || nextPhp < nextComment);
            s = phpFirst ? nextPhp : nextComment;
            state = phpFirst ? InPhp : InComment;
        } else {
            // Reached only on the first pass, when the region was opened on an earlier line and so
            // covers this one from its first character.
            s = 0;
        }
        setCurrentBlockState(state);
        const QRegularExpression &end = state == InPhp ? m_phpEnd : m_commentEnd;
        const QRegularExpressionMatch endMatch = end.match(text, s);
        int regionEnd = n;
        bool closed = false;
        if (endMatch.hasMatch()) {
            // The end lies past the closing mark, so the mark takes the region's colour.
            regionEnd = int(endMatch.capturedEnd());
            closed = true;
        }
        if (state == InPhp) {
            // Laid down before the PHP rules, because it wipes what the general rules set here and
            // would wipe theirs too.
            setFormat(s, regionEnd - s, m_phpFormat);
            for (const Rule &rule : std::as_const(m_rules))
                if (rule.insidePhpOnly)
                    applyRule(rule, text, s, regionEnd);
        } else {
            setFormat(s, regionEnd - s, m_commentFormat);
        }
        // The block state still names the open region, so the next line continues it. An empty
        // line passes it on the same way, with a region of length 0.
        if (!closed)
            break;
        setCurrentBlockState(Outside);
        state = Outside;
        position = regionEnd;
    }

    if (m_nonAsciiFormat.isCharFormat()) {
        // Counts UTF-16 units, so a character outside the basic plane is formatted as two halves.
        for (int i = 0; i < n; ++i)
            if (text.at(i).unicode() >= 127)
                setFormat(i, 1, m_nonAsciiFormat);
    }

    // An empty pattern switches the capture rule off.
    if (!m_captureExpression.pattern().isEmpty()) {
        int position = 0;
        while (position <= n) {
            const QRegularExpressionMatch match = m_captureExpression.match(text, position);
            if (!match.hasMatch())
                break;
            const int p = int(match.capturedStart());
            setFormat(p, int(match.capturedLength()), m_captureFormat);
            const QString captured = match.captured(1);
            if (!captured.isEmpty()) {
                const int inside = int(match.captured(0).indexOf(captured));
                if (inside >= 0)
                    setFormat(p + inside, int(captured.size()), m_capturedTextFormat);
            }
            // Steps one character past the match's start, not its end, so overlapping matches are
            // found too: "aa" in "aaa" matches at 0 and at 1. It also gets past empty matches.
            position = p + 1;
        }
    }
}

#include "moc_HTMLSyntaxHighlighter.cpp"
