#include "project/core/SiteWorkerTurn.h"

SiteWorkerTurn::SiteWorkerTurn(QObject &site)
    : QObject(&site)
    , m_signalsWereBlocked(site.blockSignals(true))
{
    setObjectName(QStringLiteral("SiteWorkerTurn"));
}

SiteWorkerTurn::~SiteWorkerTurn()
{
    if (QObject *site = parent())
        site->blockSignals(m_signalsWereBlocked);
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
    // Turns of one site nest (the last begun ends first): the latest is the
    // one whose end comes first, and a wait for it looks again then.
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
