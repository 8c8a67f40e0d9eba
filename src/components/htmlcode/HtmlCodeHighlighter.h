#pragma once

#include "widgets/code/HTMLSyntaxHighlighter.h"

#include <QHash>
#include <QString>

// The HTML colouring of the code editor, with the placeholders of project
// files in bold blue, their names in bold magenta, and a red wavy underline
// under a placeholder whose name is not one plain file name or whose file is
// missing. The marking lives only in the editor: the code is never changed.
class HtmlCodeHighlighter : public HTMLSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit HtmlCodeHighlighter(QPlainTextEdit *editor);

    // The folder the named files must be in; empty checks names only. Marks
    // again when it changes.
    void setFilesFolder(const QString &folder);
    bool isMarkedInvalid(const QString &name) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    QString m_filesFolder;
    mutable QHash<QString, bool> m_exists;
};
