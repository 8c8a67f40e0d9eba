#include "project/core/WebProject.h"

#include "core/files/FileSystemUtil.h"
#include "model/index/ElementReference.h"
#include "model/link/HyperLink.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/insertion/AsyncImageInsertion.h"

#include <QFileInfo>

#include <utility>

namespace {

QStringList imageNameFilters()
{
    return ApplicationSettings::imageFileFilter().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void openRoot(std::unique_ptr<VirtualDir> &root, const QString &key, const QString &folder,
              const QStringList &filters)
{
    if (!root)
        root = std::make_unique<VirtualDir>();
    root->openRoot(key, folder, filters, QDir::Files);
}

} // namespace

void WebProject::runItemQuery(ProjectVisitor *visitor, const QStringList &pageIds)
{
    if (!visitor)
        return;
    visitor->setProject(this);
    for (const QString &id : pageIds) {
        if (visitor->isStopped())
            return;
        if (WebPageData *page = this->page(id, true))
            page->visit(visitor);
    }
}

void WebProject::collectPages(ProjectVisitor *visitor)
{
    runItemQuery(visitor, pageIds(Pages | Templates));
}

void WebProject::updateReferences(bool emitLoaded)
{
    openRoot(m_imagesVirtualDir, imagesDirKey(), m_context.imagesFolder(), imageNameFilters());
    openRoot(m_pagesVirtualDir, pagesDirKey(), m_context.pagesFolder(), {QStringLiteral("*.wpml")});
    openRoot(m_templatesVirtualDir, templatesDirKey(), m_context.pagesFolder(), {QStringLiteral("*.wtml")});
    openRoot(m_filesVirtualDir, filesDirKey(), m_context.filesFolder(), {QStringLiteral("[^$]*")});
    m_referenceIndex.rebuild(this, true);
    m_filesInfo.load(this);
    Q_UNUSED(emitLoaded)
}

QStringList WebProject::pagesReferencing(const ElementReference &element)
{
    ElementReference target(element);
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    visitor.setElement(&target);
    collectPages(&visitor);
    return visitor.results();
}

bool WebProject::elementInUse(const ElementReference &element)
{
    return !pagesReferencing(element).isEmpty();
}

QStringList WebProject::pagesUsingLink(const HyperLink &link)
{
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    visitor.setLink(&link);
    collectPages(&visitor);
    return visitor.results();
}

bool WebProject::linkInUse(const HyperLink &link)
{
    return !pagesUsingLink(link).isEmpty();
}

void WebProject::renewImageStamps()
{
    ProjectVisitor visitor(ProjectVisitor::RenewImages);
    collectPages(&visitor);
}

void WebProject::refresh()
{
    // TODO(references)
}

void WebProject::updateSiteFiles()
{
    // TODO(references)
}

bool WebProject::importImages(const std::function<void(ProjectVisitor *)> &visitItem,
                              const QString &sourceResourcesFolder)
{
    if (!visitItem)
        return true;
    const QString imagesFolder = m_context.imagesFolder();
    FileSystemUtil::createPathFolders(imagesFolder);
    if (!m_imagesVirtualDir)
        openRoot(m_imagesVirtualDir, imagesDirKey(), imagesFolder, imageNameFilters());

    ProjectVisitor collect(ProjectVisitor::CollectImages);
    collect.setProject(this);
    visitItem(&collect);

    QString sourceImages = sourceResourcesFolder;
    if (!sourceImages.isEmpty() && !sourceImages.endsWith(QLatin1Char('/')))
        sourceImages += QLatin1Char('/');
    sourceImages += QStringLiteral("images/");
    VirtualDir sourceTree;
    sourceTree.openRoot(imagesDirKey(), sourceImages, imageNameFilters(), QDir::Files);

    // Everything is planned and copied first; the item's references change
    // only once every image is in place, so a failed import leaves it as it was.
    QMap<QString, QString> renames;
    QList<std::pair<QString, QString>> copies;
    QStringList planned;
    QStringList seen;
    AsyncImageInsertion insertion(nullptr, {}, m_imagesVirtualDir.get());
    for (const ImageReference &image : collect.images()) {
        if (!image.isImageReference())
            continue;
        const QString oldName = image.ref();
        if (oldName.isEmpty() || seen.contains(oldName) || !ProjectRelativePath::isSafe(oldName))
            continue;
        seen.append(oldName);
        const QFileInfo source(sourceImages + oldName);
        if (source.suffix().isEmpty())
            continue;
        const QString newName = FileSystemUtil::uniqueFileName(imagesFolder, source.completeBaseName(),
                                                               source.suffix(), &planned);
        if (newName != oldName)
            renames.insert(oldName, newName);

        // The image keeps its place in the virtual folders of the other site.
        const VirtualFileEntry entry = sourceTree.entryForFile(oldName);
        const QString place = entry.name().isEmpty()
                                  ? QString()
                                  : entry.virtualPath() + (newName == oldName ? entry.virtualName() : newName);
        InfoInsertion info;
        info.sourceFilePath = source.filePath();
        info.targetFolder = imagesFolder;
        info.targetName = newName;
        if (insertion.insertImageFile(m_imagesVirtualDir.get(), info, place, false)) {
            copies.append({source.filePath(), imagesFolder + newName});
            planned.append(newName);
        } else if (info.reused) {
            if (info.fileName == oldName)
                renames.remove(oldName);
            else
                renames.insert(oldName, info.fileName);
        } else {
            // Unreadable: the reference is dropped rather than left pointing
            // to an image this site does not have.
            renames.insert(oldName, QString());
        }
    }

    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (FileSystemUtil::copyFile(copies.at(i).first, copies.at(i).second))
            continue;
        for (qsizetype done = 0; done < i; ++done)
            QFile::remove(copies.at(done).second);
        for (const QString &name : std::as_const(planned))
            m_imagesVirtualDir->removeFile(name);
        return false;
    }

    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    republish.setProject(this);
    visitItem(&republish);
    ProjectVisitor rename(ProjectVisitor::RenameImages, &renames);
    rename.setProject(this);
    visitItem(&rename);
    ProjectVisitor resetFileLinks(ProjectVisitor::ResetFileLinks);
    resetFileLinks.setProject(this);
    visitItem(&resetFileLinks);
    return true;
}
