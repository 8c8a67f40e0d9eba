#include "generation/sitefiles/StampedFileForm.h"

#include "model/generation/ProjectGeneration.h"
#include "model/sitedata/AtomicWrite.h"
#include "model/sync/ModificationStamp.h"

namespace StampedFileForm {

bool write(ProjectGeneration &generation, const QString &name, const QString &stampText,
           const std::function<QString()> &text, const QString &updatedMessage)
{
    ModificationStamp form;
    form.setName(name);
    form.setStamp(stampText);
    if (generation.isFileUnchanged(form))
        return true;
    if (!writeFileAtomically(generation.outputPath(name), text().toUtf8())) {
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
