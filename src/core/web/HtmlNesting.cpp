#include "core/web/HtmlNesting.h"

#include <QList>
#include <QStringList>

namespace {

bool isVoidElement(const QString &name)
{
    static const QStringList names{"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                   "param", "source", "track", "wbr"};
    return names.contains(name);
}

// Elements that a new one of the same name closes, with what was opened in
// them, when it stands open in the same list, table or block.
bool closesItsLike(const QString &name)
{
    static const QStringList names{"p", "li", "dt", "dd", "tr", "td", "th", "option"};
    return names.contains(name);
}

// Where the search for an element that a new one closes stops.
bool isScope(const QString &name)
{
    static const QStringList names{"ul", "ol", "dl", "table", "div", "body", "html", "select", "blockquote"};
    return names.contains(name);
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

} // namespace

bool HtmlNesting::withinBound(const QString &html, int *line)
{
    QList<QString> open;
    int lineNumber = 1;
    const qsizetype size = html.size();
    qsizetype i = 0;
    const auto advanceTo = [&](qsizetype to) {
        for (; i < to && i < size; ++i)
            if (html.at(i) == QLatin1Char('\n'))
                ++lineNumber;
    };
    while (i < size) {
        if (html.at(i) != QLatin1Char('<')) {
            advanceTo(i + 1);
            continue;
        }
        // Comments and declarations open nothing.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            advanceTo(end < 0 ? size : end + 3);
            continue;
        }
        if (i + 1 < size && (html.at(i + 1) == QLatin1Char('!') || html.at(i + 1) == QLatin1Char('?'))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 2);
            advanceTo(end < 0 ? size : end + 1);
            continue;
        }
        const bool closing = i + 1 < size && html.at(i + 1) == QLatin1Char('/');
        qsizetype nameEnd = i + (closing ? 2 : 1);
        while (nameEnd < size && isNameCharacter(html.at(nameEnd)))
            ++nameEnd;
        const QString name = html.mid(i + (closing ? 2 : 1), nameEnd - i - (closing ? 2 : 1)).toLower();
        // The tag ends at the first ">" outside a quoted value.
        qsizetype end = nameEnd;
        QChar quote;
        for (; end < size; ++end) {
            const QChar c = html.at(end);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        const int tagLine = lineNumber;
        const bool selfClosed = end < size && end > i && html.at(end - 1) == QLatin1Char('/');
        advanceTo(end < size ? end + 1 : size);
        if (name.isEmpty())
            continue; // a "<" that starts no tag
        if (closing) {
            // Closes the latest element of its name and those opened after it;
            // an end tag of nothing open closes nothing.
            for (qsizetype at = open.size() - 1; at >= 0; --at) {
                if (open.at(at) == name) {
                    open.resize(at);
                    break;
                }
            }
            continue;
        }
        if (selfClosed || isVoidElement(name))
            continue;
        if (closesItsLike(name)) {
            for (qsizetype at = open.size() - 1; at >= 0 && !isScope(open.at(at)); --at) {
                if (open.at(at) == name) {
                    open.resize(at);
                    break;
                }
            }
        }
        open.append(name);
        if (open.size() > maximumDepth) {
            if (line)
                *line = tagLine;
            return false;
        }
    }
    return true;
}
