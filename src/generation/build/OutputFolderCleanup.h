#pragma once

// The last step of a build: every file below the output folder that is not
// part of the site is deleted, then the folders left empty.
//
// The clean-up deletes files, so it checks where it is first: it runs only in
// the project's own "$preview/" or "$distant/" folder, reached without any
// symbolic link, and it never enters or follows a link below it (a link is
// removed as a link, its target is left alone).

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class OutputFolderCleanup
{
public:
    // projectFolder: the project's folder; outputFolder: the build's output.
    OutputFolderCleanup(const QString &projectFolder, const QString &outputFolder);

    // Whether the output folder is the project's "$preview/" or "$distant/",
    // named as the project folder's own child, exists and is no symbolic link.
    bool isAllowed() const;

    // Deletes every file below the output folder whose relative name is not
    // kept, calling removed(name) before each deletion, then removes the
    // empty folders. Nothing happens when the folder is not allowed (false).
    bool run(const QSet<QString> &kept, const std::function<void(const QString &)> &removed);

    // The same, when the files the last build left there are known: only
    // those of them that are not kept are deleted, then the folders they
    // leave empty; the folder is not listed. A name that passes through a
    // symbolic link is left alone.
    bool run(const QSet<QString> &lastFiles, const QSet<QString> &kept,
             const std::function<void(const QString &)> &removed);

private:
    QString m_projectFolder;
    QString m_outputFolder;
};
