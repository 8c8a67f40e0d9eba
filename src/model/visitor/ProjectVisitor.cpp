/*
 * Carries out one query, chosen by its kind, on the references handed to it. A constructor or
 * setup call fixes the kind and its inputs; the visit operations then switch on the kind and
 * either record what they meet or change the value in place. References and images without a case
 * of their own end in visitElement(), which compares them with the target element, while searches
 * through page links and page-naming texts go through matchesTarget(). Answers gather in the found
 * flag, the sorted result names and the image list, which reset() does not empty.
 */
#include "model/visitor/ProjectVisitor.h"
#include "model/visitor/HyperLinkVisits.h"

#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/index/ReferenceIndex.h"
#include "model/link/HyperLink.h"
#include "model/sync/ModificationStamp.h"

ProjectVisitor::ProjectVisitor()
{
    reset(None);
}

ProjectVisitor::ProjectVisitor(int kind)
{
    reset(kind);
}

ProjectVisitor::ProjectVisitor(int kind, const QMap<QString, QString> *renameMap)
{
    reset(kind);
    // Set after reset(), which nulls the pointer. The map is not copied, so it must outlive the
    // visits.
    m_renameMap = renameMap;
}

ProjectVisitor::ProjectVisitor(int kind, ReferenceIndex *index)
{
    reset(kind);
    m_index = index;
}

// Defined here because the unique_ptr members need the complete GlyphCollector and SearchWords
// types to delete them, and the header only declares those.
ProjectVisitor::~ProjectVisitor() = default;

void ProjectVisitor::reset(int kind)
{
    m_kind = kind;
    m_targetElement = nullptr;
    m_replacementElement = nullptr;
    m_targetLink = nullptr;
    m_index = nullptr;
    m_renameMap = nullptr;
    m_pageId.clear();
    m_stopped = false;
    m_component = nullptr;
    m_project = nullptr;
}

void ProjectVisitor::setupReplaceReference(SynchronizedElement *target,
                                           SynchronizedElement *replacement)
{
    // Must come first: reset() also clears both element pointers.
    reset(ReplaceReference);
    m_targetElement = target;
    m_replacementElement = replacement;
}

void ProjectVisitor::setupRemoveReference(SynchronizedElement *target)
{
    reset(RemoveReference);
    m_targetElement = target;
}

void ProjectVisitor::setupDeleteReferences(const QString &pageId)
{
    reset(DeletePageReferences);
    m_text1 = pageId;
}

void ProjectVisitor::setupTransferLanguageData(const QString &sourceCode,
                                               const QString &targetCode)
{
    // The codes are read back through text1() and text2(); no visit operation below acts on this
    // kind.
    reset(TransferLanguageData);
    m_text1 = sourceCode;
    m_text2 = targetCode;
}

void ProjectVisitor::setupCollectFonts()
{
    reset(CollectFonts);
    // Until this setup has run, glyphs() returns null; searchWords() likewise depends on its own
    // setup.
    m_glyphs = std::make_unique<GlyphCollector>();
}

void ProjectVisitor::setupCollectSearchIndex()
{
    reset(CollectSearchIndex);
    m_searchWords = std::make_unique<SearchWords>();
}

void ProjectVisitor::setupCollectReferences()
{
    reset(CollectReferences);
}

bool ProjectVisitor::hasImage(const QString &ref) const
{
    return m_imageRefs.contains(ref);
}

bool ProjectVisitor::cachedPageResult(const QString &pageId, bool *result) const
{
    const auto it = m_pageResults.constFind(pageId);
    if (it == m_pageResults.constEnd())
        return false;
    if (result)
        *result = it.value();
    return true;
}

// The return value tells whether the page was new, not whether something was found. Recording a
// page as false returns true; recording it again as true returns false but upgrades the flag, and
// a later false leaves it true.
bool ProjectVisitor::setPageResult(const QString &pageId, bool found)
{
    auto it = m_pageResults.find(pageId);
    if (it == m_pageResults.end()) {
        m_pageResults.insert(pageId, found);
        return true;
    }
    if (found)
        it.value() = true;
    return false;
}

void ProjectVisitor::visitElement(SynchronizedElement *element, const QString &name)
{
    if (!element)
        return;
    // Handled before the target check because this kind applies to every element and has no
    // target.
    if (m_kind == ForceRepublish) {
        m_found = true;
        element->setSynchroModification(QString());
        element->setModified(true);
        element->applyModification();
        return;
    }
    // The types must agree as well, so equal reference texts on elements of different types do not
    // match. A search set up with only a target link passes elements by here.
    if (!m_targetElement || m_targetElement->type() != element->type())
        return;
    switch (m_kind) {
    case RemoveReference:
        if (m_targetElement->reference() == element->reference()) {
            m_found = true;
            element->clearReference();
        }
        break;
    case ReplaceReference:
        // Without a replacement the element keeps its reference and the found flag stays as it
        // was.
        if (m_replacementElement && m_targetElement->reference() == element->reference()) {
            m_found = true;
            element->setReference(m_replacementElement->reference());
        }
        break;
    case FindReferences:
        if (element->reference() == m_targetElement->reference())
            recordUse(name);
        break;
    default:
        break;
    }
}

void ProjectVisitor::visitReference(SynchronizedElement *element, const QString &name)
{
    if (m_stopped || !element)
        return;
    if (m_kind == CollectReferences) {
        const QString reference = element->reference();
        // An element without a reference is still listed, under the name its holder passed.
        record(reference.isEmpty() ? name : reference);
        return;
    }
    visitElement(element, name);
}

void ProjectVisitor::visitImage(ImageReference *image, const QString &name)
{
    if (m_stopped || !image)
        return;
    switch (m_kind) {
    case CollectImages:
        // Each ref is listed once; the copy put in the list is built from the ref alone.
        if (!hasImage(image->ref())) {
            m_imageRefs.insert(image->ref());
            m_images.append(ImageReference(image->ref()));
        }
        break;
    // The map is applied once per visit: with a to b and b to c, an image a becomes b, not c.
    case RenameImages:
        if (m_renameMap && m_renameMap->contains(image->ref()))
            image->setRef(m_renameMap->value(image->ref()));
        break;
    case RegisterImages:
        if (m_index)
            m_index->registerImage(m_pageId, *image);
        break;
    case PublishImages:
        if (m_index)
            m_index->publishImage(m_pageId, *image);
        break;
    case RenewImages: {
        // The publication stamp is read before the image is marked as modified and put back last,
        // so it ends up unchanged whatever the calls between do to it.
        const QString publication = image->synchroPublication();
        image->setModified(true);
        image->applyModification();
        image->setSynchroPublication(publication);
        m_found = true;
        break;
    }
    default:
        // Searching, replacing, removing and forced republishing treat an image like any other
        // element.
        visitElement(image, name);
        break;
    }
}

// A target link takes precedence: once one is set, the target element is not consulted, even if
// the urls differ.
bool ProjectVisitor::matchesTarget(const QString &target) const
{
    if (m_targetLink)
        return m_targetLink->url() == target;
    if (m_targetElement && m_targetElement->isElementReference())
        return m_targetElement->reference() == target;
    return false;
}

// A kind listed here may act on only one sort of link: RemoveReference, for example, changes file
// links but leaves page links alone.
bool visitorSeesHyperLinks(int kind)
{
    // Every kind visitHyperLink below acts on; keep the two together.
    switch (kind) {
    case ProjectVisitor::ClearForeignLinks:
    case ProjectVisitor::DeletePageReferences:
    case ProjectVisitor::CollectReferences:
    case ProjectVisitor::FindReferences:
    case ProjectVisitor::CollectFileLinks:
    case ProjectVisitor::ResetFileLinks:
    case ProjectVisitor::RemoveReference:
        return true;
    default:
        return false;
    }
}

bool ProjectVisitor::visitHyperLink(HyperLink *link, const QString &name)
{
    if (!link)
        return false;
    // Kept as a copy, since the cases below may empty the link's url.
    const QString target = link->url();
    auto clearLink = [link]() {
        link->setUrl(QString());
        link->setRawType(HyperLink::NoLink);
    };
    // For page links, only the two clearing kinds return true, and only after they emptied a link
    // that had a target; collecting and searching leave the link as it is.
    if (link->type() == HyperLink::PageLink) {
        switch (m_kind) {
        case ClearForeignLinks:
            if (target.isEmpty())
                return false;
            m_found = true;
            clearLink();
            return true;
        case DeletePageReferences:
            if (target.isEmpty() || target != m_text1)
                return false;
            m_found = true;
            clearLink();
            return true;
        case CollectReferences:
            if (!target.isEmpty())
                record(target);
            return false;
        case FindReferences:
            if (matchesTarget(target))
                recordUse(name);
            return false;
        default:
            return false;
        }
    }
    if (link->type() == HyperLink::FileLink) {
        switch (m_kind) {
        case FindReferences:
            // Compared with the target link only; a target element plays no part for file links in
            // a search.
            if (m_targetLink && m_targetLink->url() == target)
                recordUse(name);
            return false;
        case CollectFileLinks:
            record(target);
            return false;
        case ClearForeignLinks:
            if (!target.isEmpty())
                clearLink();
            m_found = true;
            return false;
        case ResetFileLinks:
            *link = HyperLink();
            m_found = true;
            return true;
        case RemoveReference:
            if (m_targetElement && m_targetElement->reference() == target) {
                m_found = true;
                if (!target.isEmpty())
                    clearLink();
            }
            return false;
        default:
            return false;
        }
    }
    return false;
}

// The text is the holder's own, so the clearing kinds empty it in place. DeletePageReferences
// clears only the text equal to the page id given at setup; another page's id stays.
void ProjectVisitor::visitString(QString &text, const QString &name)
{
    switch (m_kind) {
    case CollectReferences:
        if (!text.isEmpty())
            record(text);
        break;
    case FindReferences:
        if (matchesTarget(text))
            recordUse(name);
        break;
    case ClearForeignLinks:
        if (!text.isEmpty())
            text.clear();
        break;
    case DeletePageReferences:
        if (!text.isEmpty() && text == m_text1)
            text.clear();
        break;
    default:
        break;
    }
}

// Stamps react to forced republishing alone; a null stamp is accepted.
void ProjectVisitor::visitStamp(ModificationStamp *stamp)
{
    if (stamp && m_kind == ForceRepublish)
        stamp->touch();
}

void ProjectVisitor::addName(const QString &text)
{
    // Names are keys of a sorted map, so a name added twice appears once in results().
    if (!m_stopped && m_kind == CollectNames)
        record(text);
}
