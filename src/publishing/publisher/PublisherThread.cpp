#include "publishing/publisher/PublisherThread.h"

#include <QMutexLocker>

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
    m_publisher.reset();
}

bool PublisherThread::startPublication()
{
    if (m_publisher)
        return false;
    m_publisher = std::make_unique<Publisher>(nullptr, m_request);
    Publisher::registerMetaTypes();
    Publisher *p = m_publisher.get();
    connect(p, &Publisher::publisherStarted, this, &PublisherThread::publisherStarted);
    connect(p, &Publisher::publisherFinished, this, &PublisherThread::publisherFinished);
    connect(p, &Publisher::busyChanged, this, &PublisherThread::busyChanged);
    connect(p, &Publisher::stateChanged, this, &PublisherThread::stateChanged);
    connect(p, &Publisher::statusChanged, this, &PublisherThread::statusChanged);
    connect(p, &Publisher::transfertStarted, this, &PublisherThread::transfertStarted);
    connect(p, &Publisher::bytesUploaded, this, &PublisherThread::bytesUploaded);
    connect(p, &Publisher::transfertFinished, this, &PublisherThread::transfertFinished);
    connect(p, &Publisher::resourceRemoved, this, &PublisherThread::resourceRemoved);
    connect(p, &Publisher::message, this, &PublisherThread::message);
    connect(p, &Publisher::generalInformations, this, &PublisherThread::generalInformations);
    connect(p, &Publisher::informations, this, &PublisherThread::informations);
    connect(p, &Publisher::consoleInformations, this, &PublisherThread::consoleInformations);
    connect(p, &Publisher::generationProgress, this, &PublisherThread::generationProgress);
    // Both phases run in the worker: the first reads the output folder's
    // publication state, which grows with the site.
    start(QThread::InheritPriority);
    return true;
}

void PublisherThread::run()
{
    m_publisher->doTraitment_1();
    m_publisher->doTraitment_2();
}

void PublisherThread::abort()
{
    QMutexLocker locker(&m_mutex);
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

qint64 PublisherThread::totalBytes() const
{
    return m_publisher ? m_publisher->totalBytes() : 0;
}

qint64 PublisherThread::generatedSize() const
{
    return m_publisher ? m_publisher->generatedSize() : 0;
}

QString PublisherThread::errorMessage() const
{
    return m_publisher ? m_publisher->errorMessage() : QString();
}
