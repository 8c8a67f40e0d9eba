// Page generation of the manual compiler: one HTML page per rubrique block and
// one generated page per section of the table of contents that names no page.
#include "help/ManualCompiler.h"

#include "core/files/CheckedSave.h"
#include "help/ManualPatterns.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace {

QString fileEntry(const QString &name)
{
    return QStringLiteral("<file>%1</file>").arg(ManualCompiler::xmlEscaped(name));
}

QString keywordEntry(const QString &name, const QString &reference)
{
    return QStringLiteral("<keyword name=\"%1\" ref=\"%2\" />")
        .arg(ManualCompiler::xmlEscaped(name), ManualCompiler::xmlEscaped(reference));
}

// Image names come from the manual's text: only names below the source folder
// are taken, so nothing is read or written outside the source and output folders.
bool isPlainRelativeName(const QString &name)
{
    // A backslash is refused on all platforms, since it separates folders on Windows and would
    // slip past the split at "/" below.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    // Compares whole path parts: "img/../a.png" is refused, while "a..b.png" is an ordinary name.
    return !parts.contains(QStringLiteral(".."));
}

// A page file name must stay one name inside the output folder.
bool isPageFileName(const QString &reference)
{
    return !reference.isEmpty() && reference != QLatin1String(".")
        && reference != QLatin1String("..") && !reference.contains(QLatin1Char('/'))
        && !reference.contains(QLatin1Char('\\'));
}

} // namespace

// Works on one copy of the block, replacing the markup kind by kind until it is HTML, and writes
// it into the page template. build() calls it for the blocks of the sources and
// buildVirtualPages() for those it makes up. Titles, keywords and file entries are recorded along
// the way, so they remain even if a later step fails.
bool ManualCompiler::generatePage(const QString &block)
{
    QString page = block;
    QMap<QString, QString> attributes;

    // A block without a rubrique tag has no alias and so an empty reference; it gets as far as the
    // file name check below and fails there.
    const QRegularExpressionMatch head = ManualPatterns::rubrique().match(page);
    if (head.hasMatch()) {
        page.remove(head.capturedStart(), head.capturedLength());
        page = page.trimmed();
        attributes = parseTagAttributes(head.captured());
    }
    const QString alias = attributes.value(QStringLiteral("alias"));
    const QString title = attributes.value(QStringLiteral("ContentData"));
    const QString reference = pageReference(alias);
    if (!attributes.isEmpty()) {
        // Stored under the bare alias, without ".html", which is also the form buildVirtualPages()
        // uses for its lookups. A repeated alias keeps the last title.
        m_titles.insert(alias, title);
        m_fileEntries << fileEntry(reference);
    }

    // Each tag is cut out before the next search, so the loop comes to an end and keywords leave
    // no trace in the page. A name of "setup;install" makes two entries with the same reference.
    for (;;) {
        const QRegularExpressionMatch match = ManualPatterns::keyword().match(page);
        if (!match.hasMatch())
            break;
        page.remove(match.capturedStart(), match.capturedLength());
        page = page.trimmed();
        const QMap<QString, QString> keyword = parseTagAttributes(match.captured());
        if (attributes.isEmpty())
            continue;
        const QStringList names =
            keyword.value(QStringLiteral("name")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &name : names)
            m_keywordEntries << keywordEntry(name, reference);
    }

    for (;;) {
        const QRegularExpressionMatch match = ManualPatterns::image().match(page);
        if (!match.hasMatch())
            break;
        const QString name = match.captured(1);
        const QString source = m_sourceFolder + QLatin1Char('/') + name;
        page.replace(match.capturedStart(), match.capturedLength(),
                     QStringLiteral("<img src=\"%1\" />").arg(name.toHtmlEscaped()));
        // Has to precede the copy, as the name becomes part of both the source and the target
        // path.
        if (!isPlainRelativeName(name)) {
            qWarning() << "Can't find/copy image: " << source;
            return false;
        }
        m_fileEntries << fileEntry(name);
        const QString target = m_outputFolder + QLatin1Char('/') + name;
        // An image shown on several pages is copied once; QFile::copy would fail on the existing
        // target.
        if (QFileInfo::exists(target))
            continue;
        // An image such as "img/a.png" needs the folder "img" in the output before it can be
        // copied.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            qWarning() << "Can't find/copy image: " << source;
            return false;
        }
    }

    for (;;) {
        const QRegularExpressionMatch match = ManualPatterns::link().match(page);
        if (!match.hasMatch())
            break;
        // The target "a#b" becomes href="a.html#b". It is escaped as an attribute value, while the
        // link text is inserted as it stands because it may hold style tags.
        page.replace(match.capturedStart(), match.capturedLength(),
                     QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(pageReference(match.captured(1)).toHtmlEscaped(), match.captured(2)));
    }

    for (;;) {
        const QRegularExpressionMatch match = ManualPatterns::comment().match(page);
        if (!match.hasMatch())
            break;
        // With each "@" replaced, the text put back into the page can't be taken for another "@@"
        // comment on the next turn.
        const QString text = match.captured(2).replace(QLatin1Char('@'), QLatin1Char('-')).trimmed();
        page.replace(match.capturedStart(), match.capturedLength(),
                     QStringLiteral("<!-- %1 -->").arg(text));
    }

    // Windows line ends are reduced first, otherwise "\r\n" would give two breaks. The remaining
    // kinds are gathered under the line separator, which QTextDocument also uses for breaks inside
    // a paragraph. The "<br />" comes last because it brings its own newline, which an earlier
    // step would convert again.
    page.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    page.replace(QLatin1Char('\r'), QChar::LineSeparator);
    page.replace(QLatin1Char('\n'), QChar::LineSeparator);
    page.replace(QChar::LineSeparator, QStringLiteral("<br />\n\t\t"));

    const QString path = m_outputFolder + QLatin1Char('/') + reference;
    CheckedSaveFile file(path);
    // The name is tested first, so that open() is not reached for a reference that would leave the
    // output folder.
    if (!isPageFileName(reference) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Can't open file for writing: " << path;
        return false;
    }
    QString text = ManualPatterns::pageTemplate();
    text.replace(QStringLiteral("$$charset"), QStringLiteral("utf-8"));
    // The title is plain text (the body is markup by design).
    text.replace(QStringLiteral("$$title"), title.toHtmlEscaped());
    // The body goes in last, so placeholders such as "$$title" that occur in the text of a page
    // stay as written.
    text.replace(QStringLiteral("$$body"), page);
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && CheckedSave::commit(file);
}

// Visits the children before the node itself, since a child without a page only gets its ref and
// final title in its own call, and the link made here needs both. A section "Setup" holding a page
// "install.html" titled "Installing" gets the link alias "install" and becomes "Setup.html"
// itself.
bool ManualCompiler::buildVirtualPages(QDomNode &node)
{
    QString links;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!buildVirtualPages(child)) {
            qWarning() << "Can't parse virtual node";
            return false;
        }
        links += QStringLiteral(" <link alias=\"%1\">%2</link>\n")
                     .arg(stripHtmlSuffix(child.attribute(QStringLiteral("ref"))),
                          child.attribute(QStringLiteral("title")));
    }

    if (node.isDocument())
        return true;
    QDomElement element = node.toElement();
    // A section that already names a page keeps it, and the links gathered for it are not used.
    if (element.isNull() || !element.attribute(QStringLiteral("ref")).isEmpty())
        return true;

    // Read before the title is overwritten below: the original title serves as key for the lookup,
    // as alias and as file name. A title containing "/" therefore fails in generatePage().
    const QString key = element.attribute(QStringLiteral("title"));
    const QString heading = m_titles.value(QStringLiteral("internal_links"),
                                           QStringLiteral("See this links :"));
    // A section without an entry in the keys file is titled as the
    // contents name it: an empty title would end the contents there.
    const QString keyTitle = m_titles.value(key).trimmed();
    const QString title = keyTitle.isEmpty() ? key : keyTitle;
    const QString block = QStringLiteral("<rubrique alias=\"%1\">%2</rubrique>\n%3\n%4")
                              .arg(key, title, heading, links);
    if (!generatePage(block)) {
        qWarning() << element.tagName() << "Can't parse virtual node rubrique\n" << block;
        return false;
    }
    // QDomElement shares its data with the node it came from, so these changes reach the caller's
    // tree, where the parent's loop reads them for its own link.
    element.setAttribute(QStringLiteral("title"), title);
    element.setAttribute(QStringLiteral("ref"), pageReference(key));
    return true;
}
