// The manual's table of contents: one shared file of indented lines, filtered
// per language, completed by the language's keys file.
#include "help/ManualCompiler.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

// Writes the child elements of parent depth first, each nested in its own parent's element. Given
// the document itself, it writes the top sections side by side, with no XML declaration or
// enclosing element.
void writeSections(QXmlStreamWriter &writer, const QDomNode &parent)
{
    for (QDomElement section = parent.firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        writer.writeStartElement(section.tagName());
        // One attribute order, so that the help project is the same from run to run.
        for (const QString &name : {QStringLiteral("title"), QStringLiteral("ref"), QStringLiteral("locales")}) {
            if (section.hasAttribute(name))
                writer.writeAttribute(name, section.attribute(name));
        }
        writeSections(writer, section);
        writer.writeEndElement();
    }
}

// The sections as XML text, one blank of indentation per level.
QString sectionsText(const QDomDocument &document)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writeSections(writer, document);
    return text.trimmed();
}

} // namespace

// Turns the indented lines into a tree of "section" elements, one per line, then filters it by
// language, reads the keys, adds the virtual pages and stores the result as text. The page titles
// must already be in m_titles, or "#" lines become plain headings. m_sectionsXml is assigned here
// only as the last step, after the checks have passed.
bool ManualCompiler::parseToc()
{
    QFile file(m_tocPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QDomDocument document;
    QDomElement previous;
    int previousDepth = 0;
    const QString locale = language();

    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int lineNumber = 0;
    for (QString line : lines) {
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        // The level is the number of leading tabs; leading blanks do not count.
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;

        QStringList locales;
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // "#intro |fr en" gives the languages "fr" and "en" and leaves "#intro". The character
        // before the bar is dropped along with it, so a blank belongs there. The lower bound of 0
        // matters when the bar comes first: left() with a negative length would return the whole
        // line.
        if (bar >= 0) {
            locales = line.mid(bar + 1).simplified().split(QLatin1Char(' '));
            line = line.left(std::max<qsizetype>(bar - 1, 0));
        }
        line = line.trimmed();
        // The first character is a marker and never part of the name, on heading lines as well as
        // on "#" lines.
        const QString key = line.mid(1);

        // Qt's help engine stops reading the contents at the first section
        // without a title: an entry that names nothing is refused, and a page
        // without a title is listed under its name.
        if (key.trimmed().isEmpty()) {
            qWarning().noquote() << QStringLiteral("Toc line %1 of %2 names no page and no title: \"%3\"")
                                        .arg(lineNumber)
                                        .arg(QDir::toNativeSeparators(m_tocPath), lines.at(lineNumber - 1));
            return false;
        }
        QDomElement section = document.createElement(QStringLiteral("section"));
        // A "#" line whose page is not in m_titles still gets a section, but without a "ref" it
        // leads nowhere.
        if (line.startsWith(QLatin1Char('#')) && m_titles.contains(key)) {
            const QString title = m_titles.value(key).trimmed();
            section.setAttribute(QStringLiteral("title"), title.isEmpty() ? key : title);
            section.setAttribute(QStringLiteral("ref"), pageReference(key));
        } else {
            section.setAttribute(QStringLiteral("title"), key);
        }
        section.setAttribute(QStringLiteral("locales"), locales.join(QLatin1Char(';')));

        QDomNode parent;
        if (previous.isNull()) {
            parent = document;
        } else if (depth == previousDepth) {
            parent = previous.parentNode();
        } else if (depth > previousDepth) {
            parent = previous;
        } else {
            parent = previous;
            // Climbing starts at the previous section itself, hence the + 1: from depth 3 back to
            // depth 1 takes three steps, to the section at depth 0 that becomes the parent. The
            // count relies on each level being one tab deeper than its parent.
            for (int up = previousDepth - depth + 1; up > 0 && !parent.isNull(); --up)
                parent = parent.parentNode();
        }
        if (parent.isNull()) {
            // The line returns above the first level: keep it, at the top.
            qWarning() << "Toc line placed at the top level:" << line;
            parent = document;
        }
        parent.appendChild(section);
        previous = section;
        previousDepth = depth;
    }

    // Done before the virtual pages are built, so that they start from this language's sections
    // only.
    filterLocales(document, locale);

    if (!readTocKeys()) {
        qWarning() << "Can't parse virtual toc keys";
        return false;
    }
    if (!buildVirtualPages(document)) {
        qWarning() << "Can't parse virtual toc";
        return false;
    }
    const QString xml = sectionsText(document);
    // No text means that no section was left for this language, which counts as a failure.
    if (xml.isEmpty())
        return false;
    m_sectionsXml = xml;
    return true;
}

// Adds "key=title" lines to m_titles, replacing the title of a key already there. The file is
// optional: when it does not exist the result is still true, and only a file that cannot be opened
// fails.
bool ManualCompiler::readTocKeys()
{
    // "manual.toc" leads to "manual_keys.toc", looked up in the source folder even if the contents
    // file lies elsewhere.
    const QString keysName =
        QFileInfo(m_tocPath).fileName().replace(QStringLiteral(".toc"), QStringLiteral("_keys.toc"));
    QFile file(m_sourceFolder + QLatin1Char('/') + keysName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList pair = line.trimmed().split(QLatin1Char('='), Qt::SkipEmptyParts);
        // Lines that do not split into exactly two non-empty parts are skipped silently, so
        // "a=b=c" adds nothing. Blanks next to the "=" stay part of the key or title.
        if (pair.size() == 2)
            m_titles.insert(pair.at(0), pair.at(1));
    }
    return true;
}

// Removes the sections meant for other languages, each with everything below it, even if a
// subsection names this language. A section with no languages listed is kept for all of them.
void ManualCompiler::filterLocales(QDomNode &node, const QString &locale)
{
    for (QDomNode child = node.lastChild(); !child.isNull();) {
        // Taken before the removal, because a removed node no longer has siblings to continue
        // from.
        QDomNode previous = child.previousSibling();
        const QStringList locales = child.toElement()
                                        .attribute(QStringLiteral("locales"))
                                        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!locales.isEmpty() && !locales.contains(locale))
            node.removeChild(child);
        else if (child.hasChildNodes())
            filterLocales(child, locale);
        child = previous;
    }
}
