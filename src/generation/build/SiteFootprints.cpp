/*
 * Finds, or makes on first demand, the holder of records parented to a project, and hands out
 * pointers into it that the project goes on owning.
 */
#include "generation/build/SiteFootprints.h"

#include "project/core/WebProject.h"

#include <QThread>

SiteFootprints::SiteFootprints(WebProject &project)
    : QObject(&project)
{
    setObjectName(QStringLiteral("SiteFootprints"));
    connect(&project, &WebProject::sig_project_closed, this, [this] {
        m_records.clear();
        m_targetRecords.clear();
    });
}

SiteFootprints *SiteFootprints::keptBy(WebProject &project)
{
    // Any other thread gets null, even when the holder exists: a QObject's children may be
    // searched or added only on its own thread.
    if (QThread::currentThread() != project.thread())
        return nullptr;
    auto *kept = project.findChild<SiteFootprints *>(QString(), Qt::FindDirectChildrenOnly);
    if (!kept)
        kept = new SiteFootprints(project);
    return kept;
}

PageFootprints *SiteFootprints::of(WebProject &project)
{
    SiteFootprints *kept = keptBy(project);
    return kept ? &kept->m_records : nullptr;
}

KeptTargetRecords *SiteFootprints::targetRecordsOf(WebProject &project)
{
    SiteFootprints *kept = keptBy(project);
    return kept ? &kept->m_targetRecords : nullptr;
}

#include "moc_SiteFootprints.cpp"
