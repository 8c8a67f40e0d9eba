#include "project/core/SiteWorkerTurn.h"

SiteWorkerTurn::SiteWorkerTurn(QObject &site)
    : QObject(&site)
{
    setObjectName(QStringLiteral("SiteWorkerTurn"));
    site.blockSignals(true);
}

SiteWorkerTurn::~SiteWorkerTurn()
{
    // Still a child while this runs: the site is given its signals back only
    // when no other turn is under way on it.
    QObject *site = parent();
    if (!site)
        return;
    const QList<SiteWorkerTurn *> turns = site->findChildren<SiteWorkerTurn *>(Qt::FindDirectChildrenOnly);
    for (SiteWorkerTurn *turn : turns)
        if (turn != this)
            return;
    site->blockSignals(false);
}

QPointer<SiteWorkerTurn> SiteWorkerTurn::begin(QObject &site)
{
    return new SiteWorkerTurn(site);
}

void SiteWorkerTurn::end(QPointer<SiteWorkerTurn> &turn)
{
    delete turn.data();
    turn = nullptr;
}

SiteWorkerTurn *SiteWorkerTurn::of(const QObject &site)
{
    // Turns of one site may end in any order: a wait for one looks again
    // when it ends, and acts once none is left.
    const QList<SiteWorkerTurn *> turns = site.findChildren<SiteWorkerTurn *>(Qt::FindDirectChildrenOnly);
    return turns.isEmpty() ? nullptr : turns.constLast();
}

bool SiteWorkerTurn::actAfter(QObject &site, QObject *context, const std::function<void()> &act)
{
    SiteWorkerTurn *turn = of(site);
    if (!turn)
        return false;
    QPointer<QObject> guardedSite = &site;
    connect(
        turn, &QObject::destroyed, context,
        [guardedSite, context, act] {
            if (guardedSite && actAfter(*guardedSite, context, act))
                return;
            act();
        },
        Qt::QueuedConnection);
    return true;
}

#include "moc_SiteWorkerTurn.cpp"
