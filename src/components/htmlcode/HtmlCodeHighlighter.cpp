/*
 * Adds placeholder colours and error marks to the HTML colouring of a code editor. The base class
 * applies the formats set in the constructor, then highlightBlock underlines each placeholder that
 * isMarkedInvalid rejects. File lookups are remembered by name until setFilesFolder is called.
 */
#include "components/htmlcode/HtmlCodeHighlighter.h"

#include "components/htmlcode/HtmlCodeRecord.h"

#include <QFileInfo>
#include <QPlainTextEdit>

HtmlCodeHighlighter::HtmlCodeHighlighter(QPlainTextEdit *editor)
    : HTMLSyntaxHighlighter(editor)
{
    QTextCharFormat base = editor->currentCharFormat();
    QTextCharFormat nonAscii = base;
    nonAscii.setFontUnderline(true);
    QTextCharFormat placeholder = base;
    placeholder.setForeground(QBrush(Qt::blue));
    placeholder.setFontWeight(QFont::Bold);
    QTextCharFormat fileName = base;
    fileName.setForeground(QBrush(Qt::darkMagenta));
    fileName.setFontWeight(QFont::Bold);
    setNonAsciiFormat(nonAscii);
    setCaptureRule(HtmlCodeRecord::placeholderPattern(), placeholder, fileName);
}

void HtmlCodeHighlighter::setFilesFolder(const QString &folder)
{
    // Cleared even when the folder stays the same, so later marking sees files added or deleted
    // since; only a new folder triggers marking at once.
    m_exists.clear();
    if (folder == m_filesFolder)
        return;
    m_filesFolder = folder;
    rehighlight();
}

bool HtmlCodeHighlighter::isMarkedInvalid(const QString &name) const
{
    if (!HtmlCodeRecord::isSafeFileName(name))
        return true;
    if (m_filesFolder.isEmpty())
        return false;
    // The disk is asked once per name, as highlighting runs again while the user types. The folder
    // must end with a separator.
    auto it = m_exists.constFind(name);
    if (it == m_exists.constEnd())
        it = m_exists.insert(name, QFileInfo(m_filesFolder + name).isFile());
    return !it.value();
}

void HtmlCodeHighlighter::highlightBlock(const QString &text)
{
    // Goes first, because the marks below are laid over the formats it sets.
    HTMLSyntaxHighlighter::highlightBlock(text);
    for (const HtmlCodeRecord::Placeholder &p : HtmlCodeRecord::placeholders(text)) {
        if (!isMarkedInvalid(p.name))
            continue;
        // Done one character at a time because setFormat replaces the whole format: reading each
        // one back keeps the differing colours of placeholder and name.
        for (int i = p.start; i < p.start + p.length; ++i) {
            QTextCharFormat marked = format(i);
            marked.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            marked.setUnderlineColor(Qt::red);
            setFormat(i, 1, marked);
        }
    }
}

#include "moc_HtmlCodeHighlighter.cpp"
