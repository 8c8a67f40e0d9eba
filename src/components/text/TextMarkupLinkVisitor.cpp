/*
 * Visits the links of a text in reading order and, for the visitor kinds rewrites() names, builds
 * the markup again from the parser's hooks. For other kinds the runs come out empty and only
 * changed() tells the result.
 */
#include "components/text/TextMarkupLinkVisitor.h"

#include "components/text/TextMarkupTag.h"
#include "model/link/HyperLink.h"
#include "model/visitor/ProjectVisitor.h"

TextMarkupLinkVisitor::TextMarkupLinkVisitor(ProjectVisitor *visitor, const QString &markup)
    : TextMarkupParser(markup)
    , m_visitor(visitor)
{
}

bool TextMarkupLinkVisitor::rewrites() const
{
    if (!m_visitor)
        return false;
    const int kind = m_visitor->kind();
    return kind == ProjectVisitor::ClearForeignLinks || kind == ProjectVisitor::DeletePageReferences
           || kind == ProjectVisitor::ResetFileLinks;
}

QString TextMarkupLinkVisitor::header()
{
    return rewrites() ? currentTextMarkupTag() : QString();
}

QString TextMarkupLinkVisitor::textRun(const QString &text)
{
    // A tag without text is dropped here; its attributes stay in force and are written with the
    // next run.
    if (text.isEmpty())
        return QString();
    const bool rewriting = rewrites();
    QString out;
    if (rewriting)
        out = QStringLiteral("<") + attributesText();
    const QString lnk = attribute(QStringLiteral("lnk"));
    if (!lnk.isEmpty()) {
        HyperLink link;
        link.fromLinkString(lnk);
        if (m_visitor && m_visitor->visitHyperLink(&link, m_visitor->pageId()))
            m_changed = true;
        // A link the visit left undefined loses its item, and the run remains as plain text.
        if (rewriting && link.isDefined())
            out += QStringLiteral("lnk=") + link.toLinkString(nullptr) + QLatin1Char(' ');
    }
    if (!rewriting)
        return QString();
    return out + QLatin1Char('>') + text;
}

QString TextMarkupLinkVisitor::line(const QString &runs)
{
    // The last line gets a separator as well; parse() counts the empty line behind it but never
    // passes it to emptyLines().
    return runs + QStringLiteral("&#10;");
}

QString TextMarkupLinkVisitor::emptyLines(int count)
{
    return QStringLiteral("&#10;").repeated(count);
}
