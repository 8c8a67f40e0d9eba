#include "model/index/ReferenceIndex.h"

#include "core/image/ImageFormats.h"
#include "core/general/TextFunctions.h"
#include "core/web/TextLists.h"
#include "model/notice/ModelNotice.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/site/SitePage.h"
#include "model/site/OpenSite.h"

void ReferenceIndex::clear()
{
    m_publications.clear();
    m_pageSources.clear();
}

void ReferenceIndex::rebuild(OpenSite *project, bool withPages)
{
    clear();
    if (!withPages || !project)
        return;
    const QStringList ids = project->pageIds(OpenSite::Pages | OpenSite::Templates);
    for (const QString &id : ids)
        readPage(project->sitePage(id));
}

void ReferenceIndex::readPage(SitePage *page)
{
    if (!page)
        return;
    ProjectVisitor visitor(ProjectVisitor::RegisterImages, this);
    page->visit(&visitor);
}

void ReferenceIndex::updatePage(SitePage *page)
{
    if (!page)
        return;
    removePage(page->id());
    readPage(page);
    ProjectVisitor visitor(ProjectVisitor::PublishImages, this);
    page->visit(&visitor);
}

void ReferenceIndex::removePage(const QString &pageId)
{
    const auto it = m_pageSources.constFind(pageId);
    if (it == m_pageSources.constEnd())
        return;
    const QStringList sources = it.value();
    for (const QString &source : sources)
        removePageFromSource(pageId, source);
    m_pageSources.remove(pageId);
}

void ReferenceIndex::removePageFromSource(const QString &pageId, const QString &source)
{
    auto it = m_publications.find(source);
    if (it == m_publications.end())
        return;
    QList<PublishedImage> &copies = it.value();
    for (qsizetype i = 0; i < copies.size();) {
        if (copies[i].removePage(pageId) && copies[i].pageCount() == 0)
            copies.removeAt(i);
        else
            ++i;
    }
    if (copies.isEmpty())
        m_publications.erase(it);
}

void ReferenceIndex::removeSource(const QString &source, QSet<QString> *pages)
{
    m_publications.remove(source);
    for (auto it = m_pageSources.begin(); it != m_pageSources.end(); ++it) {
        if (pages)
            pages->insert(it.key());
        it.value().removeAll(source);
    }
}

void ReferenceIndex::registerImage(const QString &pageId, ImageReference &image)
{
    const QString source = image.ref();
    appendUnique(m_pageSources[pageId], source);
    QList<PublishedImage> &copies = m_publications[source];
    // Only a published name is shared. Two unpublished images of one source
    // have nothing in common: one taking the other's stamp would keep a
    // changed picture from being made again, or leave it with no stamp at
    // all, made again at every build.
    const bool published = !image.synchroPublication().isEmpty();
    for (PublishedImage &copy : copies) {
        if (published && copy.synchroPublication() == image.synchroPublication()) {
            image.setSynchroModification(copy.synchroModification());
            copy.addPage(pageId);
            return;
        }
    }
    PublishedImage copy(source);
    copy.setSynchroPublication(image.synchroPublication());
    copy.setSynchroModification(image.synchroModification());
    copy.setTransformation(image.transformation());
    copy.setModified(false);
    copy.addPage(pageId);
    copies.append(copy);
}

void ReferenceIndex::publishImage(const QString &pageId, ImageReference &image)
{
    const QString source = image.ref();
    if (source.isEmpty() || !image.synchroPublication().isEmpty())
        return;
    // The page is listed with the source, so that removing the page also
    // releases the copy it takes part in.
    appendUnique(m_pageSources[pageId], source);
    QList<PublishedImage> &copies = m_publications[source];
    for (PublishedImage &copy : copies) {
        if (!copy.synchroPublication().isEmpty() && copy.transformation() == image.transformation()) {
            image.setSynchroPublication(copy.synchroPublication());
            image.setSynchroModification(copy.synchroModification());
            copy.addPage(pageId);
            return;
        }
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
    copies.append(copy);
}

void ReferenceIndex::addPublication(const QString &source, const PublishedImage &image)
{
    m_publications[source].append(image);
}

QString ReferenceIndex::newPublicationName(const QString &source, const QString &format) const
{
    QStringList taken;
    for (const QList<PublishedImage> &copies : m_publications)
        for (const PublishedImage &copy : copies)
            if (!copy.synchroPublication().isEmpty())
                taken.append(copy.synchroPublication());
    const QString extension = format.isEmpty() ? QString() : imageFormatExtension(format);
    return uniqueFileName(taken, source, extension);
}

QString ReferenceIndex::uniqueFileName(const QStringList &taken, const QString &source,
                                       const QString &extension)
{
    const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? QString() : source.left(dot);
    QString suffix;
    if (!extension.isEmpty())
        suffix = QLatin1Char('.') + extension;
    else if (dot >= 0)
        suffix = source.mid(dot);
    return ::uniqueFileName(taken, base, suffix);
}

QString ReferenceIndex::sourceReport(const QString &source) const
{
    QString text = QStringLiteral("<b>%1</b><br>").arg(source.toHtmlEscaped());
    for (const PublishedImage &copy : m_publications.value(source))
        text += copy.report();
    return text;
}

QString ReferenceIndex::dump(bool show) const
{
    QStringList sources = m_publications.keys();
    sources.sort();
    QString text;
    for (const QString &source : std::as_const(sources))
        text += sourceReport(source);
    if (show)
        ModelNotice::show(text);
    return text;
}
