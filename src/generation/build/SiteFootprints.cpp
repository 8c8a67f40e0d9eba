#include "generation/build/SiteFootprints.h"

#include "project/core/WebProject.h"

#include <QThread>

SiteFootprints::SiteFootprints(WebProject &project)
    : QObject(&project)
{
    setObjectName(QStringLiteral("SiteFootprints"));
    connect(&project, &WebProject::sig_project_closed, this, [this] { m_records.clear(); });
}

PageFootprints *SiteFootprints::of(WebProject &project)
{
    if (QThread::currentThread() != project.thread())
        return nullptr;
    auto *kept = project.findChild<SiteFootprints *>(QString(), Qt::FindDirectChildrenOnly);
    if (!kept)
        kept = new SiteFootprints(project);
    return &kept->m_records;
}
