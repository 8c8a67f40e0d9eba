#pragma once

// The page footprints of one open site (see PageFootprint) and its targets'
// publication records as it last read or wrote them (KeptTargetRecords),
// kept by the site itself: a child of its project object, so that they go
// with it, and emptied when the site is closed. Made on the project's own thread (the
// publisher makes it when it prepares a publication, on the interface
// thread); a build in a worker thread only uses it.

#include "model/generation/PageFootprint.h"
#include "model/sync/KeptTargetRecords.h"

#include <QObject>

class WebProject;

class SiteFootprints : public QObject
{
    Q_OBJECT
public:
    // The project's records, made when missing and called on the project's
    // thread; null when missing and called from another thread.
    static PageFootprints *of(WebProject &project);
    static KeptTargetRecords *targetRecordsOf(WebProject &project);

private:
    explicit SiteFootprints(WebProject &project);

    // The site's own, made on its thread (null from another).
    static SiteFootprints *keptBy(WebProject &project);

    PageFootprints m_records;
    KeptTargetRecords m_targetRecords;
};
