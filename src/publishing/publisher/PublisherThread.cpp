#include "publishing/publisher/PublisherThread.h"

#include "generation/build/PublicationRequest.h"
#include "project/core/WebProject.h"

#include <QMutexLocker>
#include <QWidget>

PublisherThread::PublisherThread(QObject *parent, PublicationRequest *request)
    : QThread(parent)
    , m_request(request)
{
}

PublisherThread::~PublisherThread()
{
    if (isRunning())
        abort();
    wait();
    endTurn();
    m_publisher.reset();
}

void PublisherThread::endTurn()
{
    SiteWorkerTurn::end(m_turn);
}

bool PublisherThread::startPublication()
{
    if (m_publisher || m_waitingForPages)
        return false;
    // The build reads the pages saved in the background once they are
    // written: on a slow disk that is the disk's time, which the box spends
    // showing that it prepares the site, the window answering.
    if (m_request && m_request->project && m_request->project->hasPageWrites()) {
        m_waitingForPages = true;
        m_request->project->afterPageWrites([self = QPointer<PublisherThread>(this)] {
            if (self && self->m_waitingForPages) {
                self->m_waitingForPages = false;
                self->startPublisher();
            }
        });
        return true;
    }
    startPublisher();
    return true;
}

void PublisherThread::startPublisher()
{
    m_publisher = std::make_unique<Publisher>(nullptr, m_request);
    // The questions of the publication show over the window that runs it.
    m_publisher->setQuestionParent(qobject_cast<QWidget *>(parent()));
    Publisher::registerMetaTypes();
    Publisher *p = m_publisher.get();
    // Direct: the worker only adds to the batch; this thread emits.
    const auto relay = [this, p](auto signal, auto mine, bool urgent) {
        connect(
            p, signal, this,
            [this, mine, urgent](auto... values) {
                m_reports.add([this, mine, values...] { emit(this->*mine)(values...); }, urgent);
            },
            Qt::DirectConnection);
    };
    relay(&Publisher::publisherStarted, &PublisherThread::publisherStarted, true);
    relay(&Publisher::publisherFinished, &PublisherThread::publisherFinished, true);
    relay(&Publisher::busyChanged, &PublisherThread::busyChanged, true);
    relay(&Publisher::stateChanged, &PublisherThread::stateChanged, true);
    relay(&Publisher::statusChanged, &PublisherThread::statusChanged, true);
    relay(&Publisher::transfersQueued, &PublisherThread::transfersQueued, false);
    relay(&Publisher::transfertStarted, &PublisherThread::transfertStarted, false);
    relay(&Publisher::bytesUploaded, &PublisherThread::bytesUploaded, false);
    relay(&Publisher::transfertFinished, &PublisherThread::transfertFinished, false);
    relay(&Publisher::resourceRemoved, &PublisherThread::resourceRemoved, false);
    relay(&Publisher::message, &PublisherThread::message, false);
    relay(&Publisher::generalInformations, &PublisherThread::generalInformations, false);
    relay(&Publisher::informations, &PublisherThread::informations, false);
    relay(&Publisher::consoleInformations, &PublisherThread::consoleInformations, false);
    relay(&Publisher::generationProgress, &PublisherThread::generationProgress, false);
    m_reports.start();
    // Taken once the publisher is made: making it waits for the pages saved
    // in the background, which tell the site they are written.
    if (m_request && m_request->project) {
        m_turn = SiteWorkerTurn::begin(*m_request->project);
        // Queued (the worker emits it): the turn ends on this thread.
        connect(this, &QThread::finished, this, &PublisherThread::endTurn);
    }
    // Both phases run in the worker: the first reads the output folder's
    // publication state, which grows with the site.
    // Stopped while it waited for the pages: it ends at once, as stopped.
    if (m_abortedBeforeStart)
        m_publisher->abort();
    start(QThread::InheritPriority);
}

void PublisherThread::run()
{
    m_publisher->doTraitment_1();
    m_publisher->doTraitment_2();
}

void PublisherThread::abort()
{
    QMutexLocker locker(&m_mutex);
    if (m_waitingForPages)
        m_abortedBeforeStart = true;
    if (isRunning() && m_publisher)
        m_publisher->abort();
}

Publisher::Status PublisherThread::status() const
{
    return m_publisher ? m_publisher->status() : Publisher::NoStatus;
}

bool PublisherThread::isLocked() const
{
    return m_publisher && m_publisher->isLocked();
}

qint64 PublisherThread::generatedSize() const
{
    return m_publisher ? m_publisher->generatedSize() : 0;
}

QString PublisherThread::errorMessage() const
{
    return m_publisher ? m_publisher->errorMessage() : QString();
}

#include "moc_PublisherThread.cpp"
