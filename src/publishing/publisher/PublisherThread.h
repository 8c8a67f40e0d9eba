#pragma once

// Owns the publisher of one publication: runs both its phases in this
// thread (the first reads the output folder's publication state, the second
// builds and sends the site), and relays its signals to the publishing
// dialog in batches, in their order: a state change at once, the reports of
// each file at most every 50 ms (see BatchedReports). Starting a publication
// costs the calling thread nothing that grows with the site, and the flood
// of a large site's files never holds it for long.
//
// The build reads the project the window shows: from the start of the
// worker to its end (finished, failed or aborted) the publication has the
// site's worker turn, so that what comes back to the interface thread
// meanwhile and would act on the site waits for the build's end.

#include "model/sync/PublishedElementInfo.h"
#include "publishing/publisher/BatchedReports.h"
#include "publishing/publisher/Publisher.h"
#include "project/core/SiteWorkerTurn.h"

#include <QMutex>
#include <QPointer>
#include <QThread>

#include <memory>

struct PublicationRequest;

class PublisherThread : public QThread
{
    Q_OBJECT

public:
    PublisherThread(QObject *parent, PublicationRequest *request);
    ~PublisherThread() override;

    // False when a publication was already started. Pages still being
    // written in the background are waited for on no thread: the worker
    // starts once they are.
    bool startPublication();
    void abort();

    Publisher::Status status() const;
    bool isLocked() const;
    qint64 generatedSize() const;
    QString errorMessage() const;
    Publisher *publisher() const { return m_publisher.get(); }
    // Frames each batch of the signals below.
    BatchedReports *reports() { return &m_reports; }

signals:
    void publisherStarted();
    void publisherFinished(bool success);
    void busyChanged(bool busy);
    void stateChanged(const Publisher::State &state);
    void statusChanged(const Publisher::Status &status);
    void transfersQueued(qint64 totalBytes);
    void transfertStarted(const PublishedElementInfo &element);
    void bytesUploaded(QString filename, qint64 sent, qint64 total);
    void transfertFinished(const PublishedElementInfo &element);
    void resourceRemoved(const PublishedElementInfo &element);
    void message(QString message);
    void generalInformations(QString msg);
    void informations(QString msg);
    void consoleInformations(QString msg);
    void generationProgress(QString msg, int current, int total);

protected:
    void run() override;

private:
    void startPublisher();
    // Gives the site back once the worker has left it.
    void endTurn();

    mutable QMutex m_mutex;
    PublicationRequest *m_request = nullptr;
    // Declared before the publisher, which reports into it until it goes.
    // Its reports emit this object's signals: they go with it.
    BatchedReports m_reports;
    std::unique_ptr<Publisher> m_publisher;
    // The site's worker turn, from the start of the worker to its end.
    QPointer<SiteWorkerTurn> m_turn;
    bool m_waitingForPages = false;
    bool m_abortedBeforeStart = false;
};
