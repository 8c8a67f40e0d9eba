/*
 * Finds the file placeholders in a piece of HTML code and keeps a list of file links to match. The
 * scan in placeholders feeds both rebuildAttachedFiles and invalidPlaceholders. Setting the code
 * does not touch the list, so it has to be rebuilt before the two are compared.
 */
#include "components/htmlcode/HtmlCodeRecord.h"

#include "core/xml/XmlMappingContext.h"

#include <QFileInfo>

const QRegularExpression &HtmlCodeRecord::placeholderPattern()
{
    // The inverted option makes the plus sign minimal: in "PV_INTERN_URL[a.png] [b]" the name is
    // "a.png", not "a.png] [b".
    static const QRegularExpression pattern(placeholderName() + QStringLiteral("\\[([^)]+)\\]"),
                                            QRegularExpression::InvertedGreedinessOption);
    return pattern;
}

// Callers append the name straight to a folder path, so a separator or ".." would lead out of that
// folder.
bool HtmlCodeRecord::isSafeFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f:*?\"<>|]")));
}

QList<HtmlCodeRecord::Placeholder> HtmlCodeRecord::placeholders(const QString &code)
{
    QList<Placeholder> found;
    qsizetype from = 0;
    while (from <= code.size()) {
        const QRegularExpressionMatch match = placeholderPattern().match(code, from);
        if (!match.hasMatch())
            break;
        const QString whole = match.captured(0);
        const QString name = match.captured(1);
        if (!name.isEmpty() && whole.contains(name))
            found.append({int(match.capturedStart(0)), int(match.capturedLength(0)), name});
        // Going on from the start, not the end, also finds nested ones:
        // "PV_INTERN_URL[PV_INTERN_URL[a.png]" gives matches at 0 and 14.
        from = match.capturedStart(0) + 1;
    }
    return found;
}

void HtmlCodeRecord::addAttachedFile(const QString &name)
{
    HyperLink link;
    link.setType(HyperLink::FileLink);
    link.setUrl(name);
    m_attached.append(link);
}

void HtmlCodeRecord::rebuildAttachedFiles()
{
    // Emptied first, or each rebuild would add the names again. A file used twice in the code gets
    // two links.
    clearAttachedFiles();
    for (const Placeholder &p : placeholders(m_code))
        if (isSafeFileName(p.name))
            addAttachedFile(p.name);
}

QList<HtmlCodeRecord::Placeholder> HtmlCodeRecord::invalidPlaceholders(bool checkFiles,
                                                                       const QString &baseFolder) const
{
    QList<Placeholder> invalid;
    int rank = 0;
    for (const Placeholder &p : placeholders(m_code)) {
        // The rank test also guards the access to the list below.
        bool valid = isSafeFileName(p.name) && rank < m_attached.count();
        if (valid) {
            const HyperLink &link = m_attached.at(rank);
            valid = link.isFileLink() && link.url() == p.name;
        }
        // The disk is asked only for placeholders that passed the other tests.
        if (valid && checkFiles)
            valid = QFileInfo(baseFolder + p.name).isFile();
        if (!valid)
            invalid.append(p);
        ++rank;
    }
    return invalid;
}

void HtmlCodeRecord::map(XmlMappingContext &ctx)
{
    // The old field is read before "code_html" so that the newer one can replace it; an empty old
    // field leaves the code alone.
    if (ctx.isReading()) {
        QString previous;
        mapString(ctx, QStringLiteral("code"), previous);
        if (!previous.isEmpty())
            m_code = previous.replace(QStringLiteral("TAMSOREL_URL"), placeholderName());
    }
    mapString(ctx, QStringLiteral("code_html"), m_code);
    mapBool(ctx, QStringLiteral("active"), m_active);
    mapObject(ctx, QStringLiteral("attached_files"), m_attached);
}
