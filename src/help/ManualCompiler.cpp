/*
 * Reads the HTML pages of one language into a single text of manual markup and supplies the
 * helpers that the page and project steps use. The constructor does the reading: each page is
 * checked for its nesting depth, run through htmlToMarkup() and appended to m_content, which
 * build() later cuts into blocks. The static helpers take markup tags apart and convert between
 * page aliases and file names, so that links, titles and contents agree on the same names. A
 * refused page is only recorded during construction; the failure shows when build() is called.
 */
#include "help/ManualCompiler.h"

#include "core/web/HtmlNesting.h"
#include "core/xml/XmlMapping.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <initializer_list>

ManualCompiler::ManualCompiler(const QString &sourceFolder, const QString &outputFolder,
                               const QString &generatorPath)
    : m_sourceFolder(sourceFolder)
    , m_outputFolder(outputFolder)
    , m_tocPath(QDir::cleanPath(QStringLiteral("%1/../%2.toc").arg(sourceFolder, baseName())))
    , m_generatorPath(generatorPath)
{
    const QDir dir(sourceFolder);
    // The sort order decides the order of the pages in m_content, and thus that of the blocks and
    // file entries. A page that can't be opened is left out without a warning.
    const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : pages) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = file.readAll();
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        const QString html = QString::fromUtf8(bytes);
        int line = 0;
        // The depth is checked before htmlToMarkup() hands the text to QTextDocument. After a
        // refusal the loop goes on, so one run reports every page that is nested too deep.
        if (!HtmlNesting::withinBound(html, &line)) {
            qWarning().noquote() << QStringLiteral("The manual page %1 nests its elements deeper than %2 levels "
                                                   "(line %3): it is not read.")
                                        .arg(QDir::toNativeSeparators(file.fileName()))
                                        .arg(HtmlNesting::maximumDepth)
                                        .arg(line);
            m_pagesRefused = true;
            continue;
        }
        // The blank line keeps the end of one page apart from the first tag of the next.
        m_content += htmlToMarkup(html) + QStringLiteral("\n\n");
    }
}

QString ManualCompiler::baseName()
{
    return QStringLiteral("manual");
}

QString ManualCompiler::language() const
{
    // The path is cleaned first because fileName() of "doc/en/" is empty, while that of "doc/en"
    // is "en".
    return QFileInfo(QDir::cleanPath(m_sourceFolder)).fileName();
}

namespace {

// Gives the position of the rightmost marker, or -1 if none occurs, so that two results can be
// compared directly.
qsizetype lastOfAny(const QString &text, std::initializer_list<QLatin1StringView> markers)
{
    qsizetype position = -1;
    for (const QLatin1StringView marker : markers)
        position = std::max(position, text.lastIndexOf(marker));
    return position;
}

// Remembers which style tags are open in the output. Fragments carry complete formats, not
// changes, so the tags have to be derived by comparing each fragment with this state.
struct MarkupStyles
{
    bool bold = false;
    bool italic = false;
    bool underline = false;

    void closeAll(QString &out)
    {
        if (bold)
            out += QStringLiteral("</b>");
        if (italic)
            out += QStringLiteral("</i>");
        if (underline)
            out += QStringLiteral("</u>");
        bold = italic = underline = false;
    }

    // Writes a tag only where the style changes: two bold fragments in a row share one pair of
    // tags. The flag is passed by reference and must be the one that belongs to the given tags.
    static void follow(QString &out, bool &open, bool on, const char *openTag, const char *closeTag)
    {
        if (on && !open)
            out += QLatin1String(openTag);
        else if (!on && open)
            out += QLatin1String(closeTag);
        open = on;
    }
};

} // namespace

// Lets QTextDocument interpret the HTML, then walks its blocks and fragments and writes text,
// style tags, links and images. The style and literal states are kept across blocks, so a tag
// typed over several paragraphs is still followed; closeAll() at the end closes what the last
// fragment left open.
QString ManualCompiler::htmlToMarkup(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);

    QString out;
    MarkupStyles styles;
    bool literal = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString text = fragment.text();
            const QTextCharFormat format = fragment.charFormat();
            const QString target = format.anchorHref();
            const QFont font = format.font();

            // Tags typed as visible text are copied as they stand, without styles
            // breaking into them.
            const qsizetype open = lastOfAny(text, {QLatin1StringView("<rubrique"),
                                                    QLatin1StringView("<keyword"),
                                                    QLatin1StringView("<image"),
                                                    QLatin1StringView("<link"),
                                                    QLatin1StringView("<b>"),
                                                    QLatin1StringView("<u>"),
                                                    QLatin1StringView("<i>")});
            const qsizetype close = lastOfAny(text, {QLatin1StringView("</rubrique"),
                                                     QLatin1StringView("</link>"),
                                                     QLatin1StringView("/>"),
                                                     QLatin1StringView("</b>"),
                                                     QLatin1StringView("</u>"),
                                                     QLatin1StringView("</i>")});
            // In "<b>x</b>" the last opening marker is at 0 and the last closing one at 4, so the
            // fragment is complete and literal falls back to false. In "<b>x</b> <link" the
            // opening marker at 9 lies behind the closing one, and literal stays true until a
            // later fragment brings a closing marker.
            if (open >= 0)
                literal = true;
            if (literal && close >= 0 && close > open)
                literal = false;

            // Linked text gets no style tags either: open styles are closed ahead of it, and the
            // next ordinary fragment opens them again if it needs them.
            if (literal || !target.isEmpty()) {
                styles.closeAll(out);
            } else {
                MarkupStyles::follow(out, styles.bold, font.weight() > QFont::Normal, "<b>", "</b>");
                MarkupStyles::follow(out, styles.italic, font.style() != QFont::StyleNormal, "<i>",
                                     "</i>");
                MarkupStyles::follow(out, styles.underline, font.underline(), "<u>", "</u>");
            }

            if (!target.isEmpty())
                out += QStringLiteral("<link alias=\"%1\">").arg(target);
            out += text;
            if (!target.isEmpty())
                out += QStringLiteral("</link>");
            if (format.isImageFormat())
                out += QStringLiteral("<image alias=\"%1\" />").arg(format.toImageFormat().name());
        }
    }
    styles.closeAll(out);
    return out;
}

// Returns the attributes by name, with the text between opening and closing tag under
// "ContentData". From <rubrique alias="install">Installing</rubrique> come alias = install and
// ContentData = Installing. An attribute with an empty value is not matched and is therefore
// absent; a repeated name keeps its last value.
QMap<QString, QString> ManualCompiler::parseTagAttributes(const QString &tag)
{
    QMap<QString, QString> attributes;
    static const QRegularExpression attribute(QStringLiteral("((\\w+)=\"([^\"]+)\")+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    qsizetype position = 0;
    while (position <= tag.size()) {
        const QRegularExpressionMatch match = attribute.match(tag, position);
        if (!match.hasMatch())
            break;
        attributes.insert(match.captured(2).trimmed(), match.captured(3).trimmed());
        // The extra 1 steps over the character behind the closing quote. In <link alias="a"> the
        // match starts at 6 and is 9 long, so the search resumes at 16, the end of the tag, and
        // finds nothing more.
        position = match.capturedStart() + match.capturedLength() + 1;
    }

    const qsizetype blank = tag.indexOf(QLatin1Char(' '));
    // For "<rubrique alias=..." the blank is at 9, and mid(1, 8) gives "rubrique". The name is
    // then escaped because it becomes part of a pattern.
    const QString name = blank < 0 ? tag.mid(1) : tag.mid(1, blank - 1);
    const QString escaped = QRegularExpression::escape(name);
    // The opening tag ends at the first ">" outside its quoted values: a
    // content that itself ends with ">" stays the content.
    const QRegularExpression content(QStringLiteral("(<%1(?:\"[^\"]*\"|[^\">])*>(.*)</%1>)").arg(escaped),
                                     QRegularExpression::DotMatchesEverythingOption
                                         | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = content.match(tag);
    // A tag without a closing partner has no "ContentData" key, and reading it with value() gives
    // an empty text.
    if (match.hasMatch())
        attributes.insert(QStringLiteral("ContentData"), match.captured(2).trimmed());
    return attributes;
}

QString ManualCompiler::pageReference(const QString &alias)
{
    if (alias.isEmpty() || alias.startsWith(QLatin1String("http")))
        return alias;
    if (!alias.contains(QLatin1Char('#')))
        return alias + QStringLiteral(".html");
    const QStringList pieces = alias.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    // value() returns an empty text for a missing piece, where at() would go out of range. Pieces
    // beyond the second are dropped: "a#b#c" gives "a.html#b".
    return QStringLiteral("%1.html#%2").arg(pieces.value(0), pieces.value(1));
}

QString ManualCompiler::stripHtmlSuffix(const QString &reference)
{
    QString stripped = reference;
    // Removes the suffix wherever it stands, so "a.html#b" becomes "a#b" and pageReference() can
    // turn it back into the same reference.
    return stripped.remove(QStringLiteral(".html"));
}

QPair<QString, QString> ManualCompiler::applicationNameAndVersion()
{
    const QString application = QCoreApplication::applicationName();
    // The name part has to end in a letter, which leaves trailing digits to the version: "Tool2.5"
    // splits into "Tool" and "2.5". Only the first match counts, so "My Tool" gives "my" with the
    // default version.
    static const QRegularExpression pattern(QStringLiteral("(\\w*[A-Za-z])(([\\.\\d]+)?)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString name;
    QString version;
    const QRegularExpressionMatch match = pattern.match(application);
    if (match.hasMatch()) {
        name = match.captured(1);
        version = match.captured(2);
    }
    // Reached with an empty name when nothing matched, for instance for a name of digits alone;
    // the whole application name is then used.
    if (name.isEmpty())
        name = application;
    if (version.isEmpty())
        version = QStringLiteral("1.0");
    return {name.trimmed().toLower(), version.trimmed().toLower()};
}

QString ManualCompiler::xmlEscaped(const QString &value)
{
    return XmlMapping::escapeXml(value);
}
