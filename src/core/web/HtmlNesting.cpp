#include "core/web/HtmlNesting.h"

#include <QHash>
#include <QStringList>

#include <iterator>
#include <vector>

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

// What the check needs of an element name, found once per name.
struct ElementName
{
    int id = 0;
    bool isVoid = false;
    bool closesItsLike = false;
    bool isScope = false;
};

// The elements open at a point, outermost first, with where each name and
// each scope last stands: an end tag or a new item finds what it closes
// without walking the open elements, so that every tag costs the same
// whatever the depth.
class OpenElements
{
public:
    // The name of a tag (not empty, in lower case). The few names a page
    // uses again and again are found in a small cache before the table,
    // whose hashing would otherwise cost more than the rest of the check.
    ElementName name(const QString &text)
    {
        const size_t slot = (size_t(text.front().unicode()) * 31 + size_t(text.back().unicode()) * 7
                             + size_t(text.size()))
                            % std::size(m_recent);
        Recent &recent = m_recent[slot];
        if (recent.text == text)
            return recent.name;
        auto it = m_names.constFind(text);
        if (it == m_names.cend()) {
            const ElementName added{int(m_places.size()), isVoidElement(text), closesItsLike(text), isScope(text)};
            it = m_names.insert(text, added);
            m_places.emplace_back();
        }
        recent = {text, *it};
        return *it;
    }

    qsizetype size() const { return qsizetype(m_open.size()); }

    void open(const ElementName &name)
    {
        m_places[name.id].push_back(size());
        if (name.isScope)
            m_scopes.push_back(size());
        m_open.push_back(name);
    }

    // Where the latest open element of that name stands; -1 for none.
    qsizetype latest(const ElementName &name) const
    {
        const std::vector<qsizetype> &places = m_places[name.id];
        return places.empty() ? -1 : places.back();
    }

    // Where the latest open scope stands; -1 for none.
    qsizetype latestScope() const { return m_scopes.empty() ? -1 : m_scopes.back(); }

    // Closes the element at that place and every one opened after it.
    void closeFrom(qsizetype at)
    {
        while (size() > at) {
            const ElementName name = m_open.back();
            m_open.pop_back();
            m_places[name.id].pop_back();
            if (name.isScope)
                m_scopes.pop_back();
        }
    }

private:
    struct Recent
    {
        QString text;
        ElementName name;
    };
    Recent m_recent[61];
    QHash<QString, ElementName> m_names;
    std::vector<std::vector<qsizetype>> m_places; // by name id
    std::vector<qsizetype> m_scopes;
    std::vector<ElementName> m_open;
};

} // namespace

bool HtmlNesting::withinBound(const QString &html, int *line)
{
    OpenElements open;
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
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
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
        const QString nameText = html.mid(i + (closing ? 2 : 1), nameEnd - i - (closing ? 2 : 1)).toLower();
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
        if (nameText.isEmpty())
            continue; // a "<" that starts no tag
        const ElementName name = open.name(nameText);
        if (closing) {
            // Closes the latest element of its name and those opened after it;
            // an end tag of nothing open closes nothing.
            const qsizetype at = open.latest(name);
            if (at >= 0)
                open.closeFrom(at);
            continue;
        }
        if (selfClosed || name.isVoid)
            continue;
        if (name.closesItsLike) {
            const qsizetype at = open.latest(name);
            if (at > open.latestScope())
                open.closeFrom(at);
        }
        open.open(name);
        if (open.size() > maximumDepth) {
            if (line)
                *line = tagLine;
            return false;
        }
    }
    return true;
}
