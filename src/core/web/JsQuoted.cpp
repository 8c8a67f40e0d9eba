/*
 * Escapes text for a JavaScript literal in single quotes. A first scan gives back a text with
 * nothing to escape; otherwise a second pass builds the escaped copy. The scan and the switch must
 * name the same characters, since a text that passes the scan never reaches the switch.
 */
#include "core/web/JsQuoted.h"

QString escapeJsSingleQuoted(const QString &text)
{
    // Ids, folders and stamps rarely hold anything to escape: such a text is
    // given back as it is, without building a copy character by character.
    const auto plain = [](QStringView view) {
        char16_t previous = 0;
        for (const QChar c : view) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'\'' || u == u'"' || u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029
                || (u == u'/' && previous == u'<'))
                return false;
            previous = u;
        }
        return true;
    };
    // A null text fails this test, takes the long way and comes back empty.
    if (!text.isNull() && plain(text))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        switch (u) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\'': out += QStringLiteral("\\'"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case 0x2028: out += QStringLiteral("\\u2028"); break;
        case 0x2029: out += QStringLiteral("\\u2029"); break;
        case u'/':
            // Looks back at the input, not at the output: "</b>" becomes "<\/b>", while the slash
            // of "a/b" stays.
            out += (i > 0 && text.at(i - 1) == QLatin1Char('<')) ? QStringLiteral("\\/") : QStringLiteral("/");
            break;
        default: out += QChar(u);
        }
    }
    return out;
}
