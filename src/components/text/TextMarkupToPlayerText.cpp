/*
 * Flattens the markup into one string: a run gives a tag with its attributes and then its
 * characters, and line ends become character references. Links are parsed and written again with
 * the stream.
 */
#include "components/text/TextMarkupToPlayerText.h"

#include "model/link/HyperLink.h"

TextMarkupToPlayerText::TextMarkupToPlayerText(const GenerationStream *stream,
                                               const QString &markup)
    : TextMarkupParser(markup)
    , m_stream(stream)
{
}

QString TextMarkupToPlayerText::textRun(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString out = QStringLiteral("<") + attributesText();
    const QString lnk = attribute(QStringLiteral("lnk"));
    if (!lnk.isEmpty()) {
        HyperLink link;
        link.fromLinkString(lnk);
        out += QStringLiteral("lnk=") + link.toLinkString(m_stream) + QLatin1Char(' ');
    }
    out += QLatin1Char('>');
    // isPrint rejects each half of a surrogate pair, so the halves are let through explicitly.
    for (const QChar c : text) {
        if (c.isPrint() || c.isSurrogate())
            out += c;
    }
    return out;
}

QString TextMarkupToPlayerText::line(const QString &runs)
{
    return runs + QStringLiteral("&#10;");
}

QString TextMarkupToPlayerText::emptyLines(int count)
{
    return QStringLiteral("&#10;").repeated(count);
}
