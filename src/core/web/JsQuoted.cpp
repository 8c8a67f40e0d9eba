#include "core/web/JsQuoted.h"

QString escapeJsSingleQuoted(const QString &text)
{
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
            out += (i > 0 && text.at(i - 1) == QLatin1Char('<')) ? QStringLiteral("\\/") : QStringLiteral("/");
            break;
        default: out += QChar(u);
        }
    }
    return out;
}
