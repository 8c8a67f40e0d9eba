#include "core/xml/XmlAttributeWhitespace.h"

namespace {

bool isAsciiCompatible(const QByteArray &source)
{
    if (source.startsWith("\xff\xfe") || source.startsWith("\xfe\xff"))
        return false;
    // UTF-16 or UTF-32 without a byte order mark has a zero byte in its first
    // characters.
    return !source.left(4).contains('\0');
}

// Index just after the first occurrence of end at or after from; size when none.
qsizetype skipPast(const QByteArray &source, qsizetype from, const char *end)
{
    const qsizetype found = source.indexOf(end, from);
    return found < 0 ? source.size() : found + qsizetype(qstrlen(end));
}

// Index just after the '>' that closes a declaration such as <!DOCTYPE ... [ ... ]>.
qsizetype skipDeclaration(const QByteArray &source, qsizetype from)
{
    int depth = 0;
    char quote = 0;
    for (qsizetype i = from; i < source.size(); ++i) {
        const char c = source.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return i + 1;
        }
    }
    return source.size();
}

} // namespace

QByteArray XmlAttributeWhitespace::protect(const QByteArray &source)
{
    if (!isAsciiCompatible(source))
        return source;
    const qsizetype size = source.size();
    QByteArray result;
    qsizetype copied = 0; // source[copied, i) is still to be appended to result
    qsizetype i = 0;
    while (i < size) {
        const qsizetype open = source.indexOf('<', i);
        if (open < 0)
            break;
        const QByteArray rest = QByteArray::fromRawData(source.constData() + open,
                                                        std::min<qsizetype>(9, size - open));
        if (rest.startsWith("<!--")) {
            i = skipPast(source, open + 4, "-->");
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            i = skipPast(source, open + 9, "]]>");
            continue;
        }
        if (rest.startsWith("<?")) {
            i = skipPast(source, open + 2, "?>");
            continue;
        }
        if (rest.startsWith("<!")) {
            i = skipDeclaration(source, open + 2);
            continue;
        }
        // A start or end tag: whitespace inside quoted values is protected.
        char quote = 0;
        qsizetype j = open + 1;
        for (; j < size; ++j) {
            const char c = source.at(j);
            if (!quote) {
                if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
                continue;
            }
            if (c == quote) {
                quote = 0;
                continue;
            }
            if (c != '\n' && c != '\r' && c != '\t')
                continue;
            if (result.isEmpty())
                result.reserve(size + 64);
            result.append(source.constData() + copied, j - copied);
            if (c == '\t') {
                result.append("&#9;");
            } else {
                result.append("&#10;");
                if (c == '\r' && j + 1 < size && source.at(j + 1) == '\n')
                    ++j;
            }
            copied = j + 1;
        }
        i = j + 1;
    }
    if (copied == 0)
        return source;
    result.append(source.constData() + copied, size - copied);
    return result;
}
