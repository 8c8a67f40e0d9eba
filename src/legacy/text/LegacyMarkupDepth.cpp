/*
 * Measures nesting by going from one tag to the next with a counter, without building a tree or
 * pairing names. depthOf() adds a level for an opening tag unless isEmptyElement() knows it as one
 * without content, and isTooDeep() compares the deepest level with the limit.
 */
#include "legacy/text/LegacyMarkupDepth.h"

namespace LegacyMarkupDepth {

namespace {

bool isEmptyElement(QStringView name)
{
    static const char *const names[] = {"br", "img", "hr", "input", "meta", "link", "col",
                                        "area", "base", "param", "wbr", "end"};
    for (const char *known : names) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    // The rich-text markup's hidden blanks ("<nd:&nbsp;>").
    return name.startsWith(QLatin1String("nd:"), Qt::CaseInsensitive);
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char(':') || c == QLatin1Char('-')
           || c == QLatin1Char('_') || c == QLatin1Char('&') || c == QLatin1Char(';');
}

} // namespace

int depthOf(const QString &markup)
{
    const qsizetype n = markup.size();
    int depth = 0;
    int deepest = 0;
    qsizetype i = markup.indexOf(QLatin1Char('<'));
    while (i >= 0 && i < n) {
        const qsizetype close = markup.indexOf(QLatin1Char('>'), i + 1);
        // A tag without its ">" ends the scan and is not counted.
        if (close < 0)
            break;
        const QStringView tag = QStringView(markup).mid(i + 1, close - i - 1);
        if (tag.startsWith(QLatin1Char('/'))) {
            // Stray closing tags stop at zero; a negative count would hide the nesting that
            // follows. "</b></b><i>" gives 1.
            if (depth > 0)
                --depth;
        } else if (!tag.isEmpty() && tag.front().isLetter() && !tag.endsWith(QLatin1Char('/'))) {
            qsizetype end = 0;
            while (end < tag.size() && isNameChar(tag.at(end)))
                ++end;
            if (!isEmptyElement(tag.left(end))) {
                // "<p><b>x<br></b></p>" reaches 2: the break adds nothing.
                ++depth;
                if (depth > deepest)
                    deepest = depth;
            }
        }
        i = markup.indexOf(QLatin1Char('<'), close + 1);
    }
    return deepest;
}

bool isTooDeep(const QString &markup)
{
    // A depth of exactly maxDepth is still accepted.
    return depthOf(markup) > maxDepth;
}

} // namespace LegacyMarkupDepth
