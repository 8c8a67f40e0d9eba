/*
 * Decides whether a reference can be copied in memory with the result that writing and reading it
 * back would give, and makes that copy. Call canTakeReference() first: takeReference() checks
 * nothing itself. Both get the publication name from one helper, so the name checked is the name
 * stored.
 */
#include "model/reference/StoredReading.h"

#include "model/paths/ProjectRelativePath.h"
#include "model/reference/ResourceReference.h"

namespace StoredReading {

bool readsBackAsItStands(const QString &text, bool isPath)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Tab and line breaks are below 0x20 too, so a text holding one is refused.
        if (u < 0x20 || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return !isPath || ProjectRelativePath::isSafe(text);
}

namespace {

QString publicationAfterReading(const ResourceReference &target, const ResourceReference &source)
{
    return source.synchroPublication().isEmpty() ? target.synchroPublication() : source.synchroPublication();
}

} // namespace

bool canTakeReference(const ResourceReference &target, const ResourceReference &source)
{
    // A reading keeps the kind of reference the target was made as.
    return target.type() == source.type() && readsBackAsItStands(source.ref(), true)
           && readsBackAsItStands(source.synchroModification(), false)
           && readsBackAsItStands(publicationAfterReading(target, source), true);
}

void takeReference(ResourceReference &target, const ResourceReference &source)
{
    const QString publication = publicationAfterReading(target, source);
    const bool modified = target.isModified();
    target.setRef(source.ref());
    // setRef() raises the modified flag when the name differs, so the earlier value is put back.
    target.setModified(modified);
    target.setMultilang(source.isMultilang());
    if (!source.synchroModification().isEmpty())
        target.setSynchroModification(source.synchroModification());
    target.setSynchroPublication(publication);
}

} // namespace StoredReading
