#include "model/index/ReferenceIndex.h"

#include "core/image/ImageFormats.h"
#include "core/general/TextFunctions.h"
#include "model/notice/ModelNotice.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/site/SitePage.h"
#include "model/site/OpenSite.h"

#include <QMutexLocker>

namespace {

// A copy's name is the source's name with the extension of the format it
// is published in (the source's own when none is given).
void splitPublicationName(const QString &source, const QString &extension, QString *base, QString *suffix)
{
    const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
    *base = dot < 0 ? QString() : source.left(dot);
    suffix->clear();
    if (!extension.isEmpty())
        *suffix = QLatin1Char('.') + extension;
    else if (dot >= 0)
        *suffix = source.mid(dot);
}

} // namespace

std::unique_ptr<ReferenceIndex::Contents> ReferenceIndex::takeContents()
{
    auto contents = std::make_unique<Contents>();
    const QMutexLocker locker(&m_mutex);
    contents->publications.swap(m_publications);
    contents->pageSources.swap(m_pageSources);
    contents->takenNames.swap(m_takenNames);
    return contents;
}

void ReferenceIndex::clear()
{
    const QMutexLocker locker(&m_mutex);
    m_publications.clear();
    m_pageSources.clear();
    m_takenNames.clear();
}

bool ReferenceIndex::rebuild(OpenSite *project, bool withPages, const PageStep &step)
{
    clear();
    if (!withPages || !project)
        return true;
    // One page at a time under the lock: the interface thread, saving a page
    // meanwhile, waits for one page's reading at most.
    const QStringList ids = project->pageIds(OpenSite::Pages | OpenSite::Templates);
    for (const QString &id : ids) {
        readPage(project->sitePage(id));
        if (step && !step())
            return false;
    }
    return true;
}

void ReferenceIndex::readPage(SitePage *page)
{
    if (!page)
        return;
    const QMutexLocker locker(&m_mutex);
    ProjectVisitor visitor(ProjectVisitor::RegisterImages, this);
    page->visit(&visitor);
}

void ReferenceIndex::updatePage(SitePage *page)
{
    if (!page)
        return;
    updatePage(page->id(), [page](ProjectVisitor *visitor) { page->visit(visitor); });
}

void ReferenceIndex::updatePage(const QString &pageId,
                                const std::function<void(ProjectVisitor *)> &visit)
{
    const QMutexLocker locker(&m_mutex);
    removePageLocked(pageId);
    for (int kind : {int(ProjectVisitor::RegisterImages), int(ProjectVisitor::PublishImages)}) {
        ProjectVisitor visitor(kind, this);
        visit(&visitor);
    }
}

void ReferenceIndex::removePage(const QString &pageId)
{
    const QMutexLocker locker(&m_mutex);
    removePageLocked(pageId);
}

void ReferenceIndex::removePageLocked(const QString &pageId)
{
    const auto it = m_pageSources.constFind(pageId);
    if (it == m_pageSources.constEnd())
        return;
    const OrderedIdSet sources = it.value();
    sources.forEach([this, &pageId](const QString &source) { removePageFromSource(pageId, source); });
    m_pageSources.remove(pageId);
}

void ReferenceIndex::removePageFromSource(const QString &pageId, const QString &source)
{
    const QMutexLocker locker(&m_mutex);
    auto it = m_publications.find(source);
    if (it == m_publications.end())
        return;
    SourceCopies &copies = it.value();
    copies.removePage(pageId, [this](const PublishedImage &copy) { forgetName(copy); });
    if (copies.isEmpty())
        m_publications.erase(it);
}

void ReferenceIndex::removeSource(const QString &source, QSet<QString> *pages)
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_publications.constFind(source);
    if (it != m_publications.constEnd())
        it.value().forEach([this](const PublishedImage &copy) { forgetName(copy); });
    m_publications.remove(source);
    for (auto it = m_pageSources.begin(); it != m_pageSources.end(); ++it) {
        if (pages)
            pages->insert(it.key());
        it.value().remove(source);
    }
}

bool ReferenceIndex::contains(const QString &source) const
{
    const QMutexLocker locker(&m_mutex);
    return m_publications.contains(source);
}

QList<PublishedImage> ReferenceIndex::publications(const QString &source) const
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_publications.constFind(source);
    return it == m_publications.constEnd() ? QList<PublishedImage>() : it.value().list();
}

QStringList ReferenceIndex::pageSources(const QString &pageId) const
{
    const QMutexLocker locker(&m_mutex);
    return m_pageSources.value(pageId).toList();
}

QStringList ReferenceIndex::pageIds() const
{
    const QMutexLocker locker(&m_mutex);
    return m_pageSources.keys();
}

SourceCopies::Id ReferenceIndex::addCopy(SourceCopies &copies, const PublishedImage &copy)
{
    if (!copy.synchroPublication().isEmpty())
        ++m_takenNames[copy.synchroPublication()];
    return copies.add(copy);
}

void ReferenceIndex::forgetName(const PublishedImage &copy)
{
    const QString name = copy.synchroPublication();
    if (name.isEmpty())
        return;
    const auto it = m_takenNames.find(name);
    if (it != m_takenNames.end() && --it.value() <= 0)
        m_takenNames.erase(it);
}

void ReferenceIndex::registerImage(const QString &pageId, ImageReference &image)
{
    const QMutexLocker locker(&m_mutex);
    const QString source = image.ref();
    m_pageSources[pageId].insert(source);
    SourceCopies &copies = m_publications[source];
    // A published name is shared. Two unpublished images of one source
    // share a copy only when nothing tells them apart (same stamp, same
    // transformation): one taking another's stamp would keep a changed
    // picture from being made again, or leave it with no stamp at all, made
    // again at every build. Sharing the alike keeps the copies of a source
    // few when every page is rewritten unpublished (a refresh of a picture
    // that every page shows), so a page leaves them in a few steps.
    const bool published = !image.synchroPublication().isEmpty();
    const SourceCopies::Id same =
        published ? copies.findPublished(image.synchroPublication())
                  : copies.findUnpublished(image.synchroModification(), image.transformation());
    if (same) {
        image.setSynchroModification(copies.copy(same).synchroModification());
        copies.addPage(same, pageId);
        return;
    }
    PublishedImage copy(source);
    copy.setSynchroPublication(image.synchroPublication());
    copy.setSynchroModification(image.synchroModification());
    copy.setTransformation(image.transformation());
    copy.setModified(false);
    copy.addPage(pageId);
    addCopy(copies, copy);
}

void ReferenceIndex::publishImage(const QString &pageId, ImageReference &image)
{
    const QString source = image.ref();
    if (source.isEmpty() || !image.synchroPublication().isEmpty())
        return;
    const QMutexLocker locker(&m_mutex);
    // The page is listed with the source, so that removing the page also
    // releases the copy it takes part in.
    m_pageSources[pageId].insert(source);
    SourceCopies &copies = m_publications[source];
    if (const SourceCopies::Id like = copies.findPublishedLike(image.transformation())) {
        const PublishedImage &copy = copies.copy(like);
        image.setSynchroPublication(copy.synchroPublication());
        image.setSynchroModification(copy.synchroModification());
        copies.addPage(like, pageId);
        return;
    }
    const QString format = image.publicationFormat();
    const QString name = newPublicationName(source, format);
    image.setSynchroPublication(name);
    // A copy without a stamp could never be found unchanged: it would be
    // made again at every build. The page being saved keeps the new stamp.
    if (image.synchroModification().isEmpty())
        image.setSynchroModification(SynchronizedElement::newStamp(&image));
    PublishedImage copy(source);
    copy.setPreferedPubFormat(format);
    copy.setSynchroPublication(name);
    copy.setSynchroModification(image.synchroModification());
    copy.setTransformation(image.transformation());
    copy.setModified(false);
    copy.addPage(pageId);
    addCopy(copies, copy);
}

void ReferenceIndex::addPublication(const QString &source, const PublishedImage &image)
{
    const QMutexLocker locker(&m_mutex);
    addCopy(m_publications[source], image);
}

QString ReferenceIndex::newPublicationName(const QString &source, const QString &format) const
{
    const QMutexLocker locker(&m_mutex);
    const QString extension = format.isEmpty() ? QString() : imageFormatExtension(format);
    QString base;
    QString suffix;
    splitPublicationName(source, extension, &base, &suffix);
    return uniqueName([this](const QString &name) { return m_takenNames.contains(name); }, base, suffix);
}

QString ReferenceIndex::uniqueFileName(const QStringList &taken, const QString &source,
                                       const QString &extension)
{
    QString base;
    QString suffix;
    splitPublicationName(source, extension, &base, &suffix);
    return ::uniqueFileName(taken, base, suffix);
}

QString ReferenceIndex::sourceReport(const QString &source) const
{
    const QMutexLocker locker(&m_mutex);
    return sourceReportLocked(source);
}

QString ReferenceIndex::sourceReportLocked(const QString &source) const
{
    QString text = QStringLiteral("<b>%1</b><br>").arg(source.toHtmlEscaped());
    const auto it = m_publications.constFind(source);
    if (it != m_publications.constEnd())
        it.value().forEach([&text](const PublishedImage &copy) { text += copy.report(); });
    return text;
}

QString ReferenceIndex::dump(bool show) const
{
    QString text;
    {
        const QMutexLocker locker(&m_mutex);
        QStringList sources = m_publications.keys();
        sources.sort();
        for (const QString &source : std::as_const(sources))
            text += sourceReportLocked(source);
    }
    // Shown with the lock released: a message waits for the user.
    if (show)
        ModelNotice::show(text);
    return text;
}
