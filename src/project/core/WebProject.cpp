#include "project/core/WebProject.h"

#include "project/core/WebPageData.h"

#include "core/files/FileSystemUtil.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/libraries/WebLibraries.h"

#include <QDir>

namespace {
WebProject *s_current = nullptr;
}

WebProject::WebProject(QObject *parent)
    : QObject(parent)
    , m_webLibraries(std::make_unique<WebLibraries>())
{
    m_webLibraries->setProject(this);
}

WebProject::~WebProject()
{
    if (s_current == this)
        s_current = nullptr;
}

WebProject *WebProject::current()
{
    return s_current;
}

void WebProject::setCurrent(WebProject *project)
{
    s_current = project;
}

int WebProject::removeSiteFolders(const QString &siteFolder)
{
    ProjectContext context(siteFolder);
    const QStringList folders{context.filesFolder(),     context.imagesFolder(),
                              context.pagesFolder(),     context.snapshotsFolder(),
                              context.distantFolder(),   context.previewFolder()};
    for (const QString &folder : folders)
        FileSystemUtil::removeFolder(folder, false);
    return 0;
}

