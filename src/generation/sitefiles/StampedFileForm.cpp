/*
 * Writes an output file when its stamp text differs from the last build's, and reports the outcome
 * to the generation. The text and UTF-8 variants wrap their producer and end in writeParts, so the
 * stamp test, the write and the reports exist once.
 */
#include "generation/sitefiles/StampedFileForm.h"

#include "core/files/GatheredWrite.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/ModificationStamp.h"

namespace StampedFileForm {

bool write(ProjectGeneration &generation, const QString &name, const QString &stampText,
           const std::function<QString()> &text, const QString &updatedMessage)
{
    return writeUtf8(
        generation, name, stampText, [&text]() { return text().toUtf8(); }, updatedMessage);
}

bool writeUtf8(ProjectGeneration &generation, const QString &name, const QString &stampText,
               const std::function<QByteArray()> &bytes, const QString &updatedMessage)
{
    // Declared outside the lambda because the returned view points into it; a local of the lambda
    // would be gone before the bytes are written.
    QByteArray made;
    return writeParts(
        generation, name, stampText,
        [&bytes, &made]() {
            made = bytes();
            return QList<QByteArrayView>{made};
        },
        updatedMessage);
}

bool writeParts(ProjectGeneration &generation, const QString &name, const QString &stampText,
                const std::function<QList<QByteArrayView>()> &parts, const QString &updatedMessage)
{
    ModificationStamp form;
    form.setName(name);
    form.setStamp(stampText);
    if (generation.isFileUnchanged(form))
        return true;
    const QString path = generation.outputPath(name);
    // An empty path ends the test at once, so parts() is not called for a file that has nowhere to
    // go.
    if (path.isEmpty() || !GatheredWrite::writeFile(path, parts())) {
        generation.reportFailed(name, true);
        generation.consoleNotWritten(name);
        return false;
    }
    generation.confirmWritten(name);
    generation.reportResource(name, false);
    if (!updatedMessage.isEmpty())
        emit generation.consoleInformations(updatedMessage);
    return true;
}

} // namespace StampedFileForm
