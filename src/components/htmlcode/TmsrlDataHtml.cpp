/*
 * Turns the user's stored HTML code into the text written into a page. codeHtml works on a copy:
 * it converts old rich text, replaces placeholders with file addresses, expands variables and adds
 * the surrounding marks, and both writers send out its result. The project visitor sees the files
 * through the record's attached links instead, so that list must already match the code when visit
 * runs.
 */
#include "components/htmlcode/TmsrlDataHtml.h"

#include "components/htmlcode/TmsrlModuleHtml.h"
#include "core/locale/Translators.h"
#include "core/web/HtmlNesting.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/site/OpenSite.h"
#include "model/visitor/ProjectVisitor.h"

#include <QTextBlock>
#include <QTextDocument>

XML_MAPPING_REGISTER(TmsrlDataHtml);

namespace {

// Code pasted from the rich-text editor of earlier versions: characters in
// dark green were to be escaped for a script, in dark red for HTML.
QString htmlCodeFromRichText(const QString &code)
{
    // The old code was kept as a formatted document whose visible text is the code, so reading it
    // as a document strips the formatting and leaves the colours to be examined.
    QTextDocument document;
    document.setHtml(code);
    const QColor scriptColour(0x00, 0x80, 0x00);
    const QColor entityColour(0x80, 0x00, 0x00);
    QString result;
    bool firstBlock = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each block is one line of the code; the newline goes between blocks, so none is added at
        // the start or the end.
        if (!firstBlock)
            result += QLatin1Char('\n');
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QBrush brush = fragment.charFormat().foreground();
            // Text without a colour of its own has an unset brush, so the style is tested before
            // the colour is trusted.
            const bool solid = brush.style() == Qt::SolidPattern;
            const QString text = fragment.text();
            if (solid && brush.color() == scriptColour)
                result += escapeJsString(text);
            else if (solid && brush.color() == entityColour)
                result += TmsrlDataHtml::numericEntities(text);
            else
                result += text;
        }
    }
    return result;
}

} // namespace

TmsrlDataHtml::TmsrlDataHtml()
{
    geometry().size = QSize(100, 100);
}

// Characters up to 127 stay as they are, markup included; "é", code 233, becomes "&#233;".
QString TmsrlDataHtml::numericEntities(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 127)
            result += QStringLiteral("&#") + QString::number(c.unicode()) + QLatin1Char(';');
        else
            result += c;
    }
    return result;
}

QString TmsrlDataHtml::codeHtml(const GenerationStream *stream) const
{
    if (!m_record.isActive())
        return QString();
    QString text = m_record.code();
    // Only old rich-text code goes through a document: a plain code would lose
    // its carriage returns and no-break spaces there. One nested beyond what
    // the document reads in reasonable time is left out (and kept stored).
    if (text.contains(QLatin1String("<meta name=\"qrichtext"))) {
        // Receives the line number quoted in the warning.
        int line = 0;
        if (!HtmlNesting::withinBound(text, &line)) {
            const QString label = stream ? stream->logLabel() : QString();
            const QString warning = translateText("ProjectGeneration",
                                                  "%1: the HTML code nests its elements deeper than %2 levels "
                                                  "(line %3); it is left out of the page")
                                        .arg(label)
                                        .arg(HtmlNesting::maximumDepth)
                                        .arg(line);
            // The key holds the label, so code written several times under the same label warns
            // once. Without a stream the text goes to the program's log.
            if (stream)
                stream->warnOnce(QStringLiteral("deep-html-code:") + label, warning);
            else
                qWarning("%s", qPrintable(warning));
            return QString();
        }
        text = htmlCodeFromRichText(text);
    }
    // Reading an old project renames its marks for broken placeholders to exactly this text. They
    // are removed because the name in them is not a safe file name, and the loop below would leave
    // them visible in the page.
    text.remove(HtmlCodeRecord::placeholderName() + QStringLiteral("[*invalid*]"));

    // Published pages refer to the files by a relative folder; a preview needs the full path on
    // this computer.
    QString filesBase = OpenSite::dataFilesFolderName() + QLatin1Char('/');
    if (stream && stream->isPreview()) {
        const OpenSite *site = stream->project();
        filesBase = QStringLiteral("file://") + (site ? site->filesFolder() : QString());
    }
    // Built from the pieces between placeholders. In "x PV_INTERN_URL[a.png] y" the match starts
    // at 2 and is 20 long: "x " is copied, then the file's address, and copying goes on from 22.
    QString resolved;
    int copied = 0;
    int skipUntil = 0;
    // A placeholder with an unsafe name stays as typed and does not move the limit, so a valid one
    // nested in it can still be replaced.
    for (const HtmlCodeRecord::Placeholder &p : HtmlCodeRecord::placeholders(text)) {
        // Overlapping matches (a "PV_INTERN_URL[" inside a name) are one placeholder.
        if (p.start < skipUntil || !HtmlCodeRecord::isSafeFileName(p.name))
            continue;
        resolved += QStringView(text).mid(copied, p.start - copied);
        resolved += filesBase + p.name;
        copied = p.start + p.length;
        skipUntil = copied;
    }
    resolved += QStringView(text).mid(copied);

    // Comes after the replacement, so text brought in by a variable is not searched for
    // placeholders, while variables inside file names are expanded too.
    if (stream && stream->generation())
        stream->generation()->expandVariables(stream, resolved);
    return QStringLiteral("\n<!--BEGIN CUSTOM HTML CODE-->\n") + resolved
           + QStringLiteral("\n<!--END CUSTOM HTML CODE-->\n");
}

bool TmsrlDataHtml::assignStoredFields(const WysiwygComponentData &other)
{
    const auto *source = dynamic_cast<const TmsrlDataHtml *>(&other);
    // Data of another kind is refused before any field changes.
    if (!source)
        return false;
    if (source == this)
        return true;
    assignGenericFields(*source, false);
    m_record = source->m_record;
    description = source->description;
    previewEnabled = source->previewEnabled;
    return true;
}

WysiwygModuleGeneric *TmsrlDataHtml::createModule()
{
    return new TmsrlModuleHtml;
}

void TmsrlDataHtml::mapExtra(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("html_data"), m_record);
    mapString(ctx, QStringLiteral("html_desc"), description);
    mapBool(ctx, QStringLiteral("enabled_preview"), previewEnabled);
}

void TmsrlDataHtml::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    HtmlCodeRecord &record = m_record;
    // The visitor works on a copy of the list, which goes back into the record only if a link
    // changed. Skipped links keep their place, so the order still follows the code.
    QList<HyperLink> links = record.attachedFiles();
    bool changed = false;
    for (HyperLink &link : links) {
        // A name that is not one plain file name is never published.
        if (link.isFileLink() && !HtmlCodeRecord::isSafeFileName(link.url()))
            continue;
        // Kept for the comparison, since the visitor may change the link through the pointer.
        const HyperLink before = link;
        visitor->visitHyperLink(&link, visitor->pageId());
        changed = changed || link != before;
    }
    if (changed)
        record.setAttachedFiles(links);
}

void TmsrlDataHtml::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    writeHtmlBoxHeader(stream, z);
    // codeHtml does not look at whether the stream is enabled, so the test is made here; the box
    // header and footer are called either way.
    if (stream->isEnabled())
        stream->writePageText(codeHtml(stream));
    writeHtmlBoxFooter(stream);
}

void TmsrlDataHtml::writeHtml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);
    stream->appendHtml(codeHtml(stream));
    writeHtmlFooter(stream);
}
