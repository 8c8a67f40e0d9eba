#pragma once

// One form of a site-wide file (its XML form, or the script of one language)
// that a stamp says is unchanged or not since the last build. The file is
// written only when its stamp changed, recorded in the output's state only
// once it is on disk, and a failed write keeps the state entry of the last
// build so that the next build tries again.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

class ProjectGeneration;

namespace StampedFileForm {

// Writes the text (UTF-8) as the output file name when the stamp text differs
// from the last build's; updatedMessage, when not empty, goes to the build log
// once written. False only when the write failed (reported in the log). The
// text is made only when the file is written: a site-wide file reads every
// page, which an unchanged file must not cost.
bool write(ProjectGeneration &generation, const QString &name, const QString &stampText,
           const std::function<QString()> &text, const QString &updatedMessage = QString());
// The same for a text already in UTF-8: a large file is converted once,
// not once for its digest and again for the disk.
bool writeUtf8(ProjectGeneration &generation, const QString &name, const QString &stampText,
               const std::function<QByteArray()> &bytes, const QString &updatedMessage = QString());
// The same for a text kept in parts (UTF-8), written one after the other
// without being joined: the parts must stay as they are until it returns.
bool writeParts(ProjectGeneration &generation, const QString &name, const QString &stampText,
                const std::function<QList<QByteArrayView>()> &parts, const QString &updatedMessage = QString());

} // namespace StampedFileForm
