#pragma once

#include "filecopy/copier/CopyRequest.h"
#include "filecopy/copier/QtFileCopier.h"

#include <QAtomicInt>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

#include <memory>

class CopyFileOperations;

// Performs the requests of one QtFileCopier in a thread of its own, in
// ascending id order, and waits for the user's answer when a step fails.
// Its parent is the application object: it deletes itself once its copier is
// gone and its queue is empty.
class QtCopyThread : public QThread
{
    Q_OBJECT

public:
    struct QueuedRequest
    {
        CopyRequest request;
        bool canceled = false;
        bool overwrite = false;
        bool sourceRemovalFailed = false;
    };

    explicit QtCopyThread(QtFileCopier *copier);
    ~QtCopyThread() override;

    void setAutoReset(bool on);
    void setFileOperations(std::shared_ptr<CopyFileOperations> operations);

    // For the steps of the chain (worker thread).
    CopyFileOperations &operations() const { return *m_operations; }
    QMutex &lock() { return m_mutex; }
    QueuedRequest entry(int id);                 // takes the lock
    bool isCanceled(int id);                     // takes the lock
    void setSourceRemovalFailed(int id, bool failed); // takes the lock
    void dropChildren(int id);                   // lock held by the caller
    void reportMoved(int id);
    void reportProgress(int id, qint64 bytes, bool onlyWhenAsked); // takes the lock
    void processRequest(int id);

signals:
    void error(int id, QtFileCopier::Error error, bool stopped);
    void started(int id);
    void dataTransferProgress(int id, qint64 progress);
    void finished(int id, bool error);
    void canceled();

public slots:
    void restart();
    void copy(int id, const CopyRequest &request);
    void copy(const QMap<int, CopyRequest> &requests);
    void cancel();
    void cancel(int id);
    void skip();
    void skipAll();
    void retry();
    void overwrite();
    void overwriteAll();
    void resetOverwrite();
    void resetSkip();
    void progress();
    void copierDestroyed();

protected:
    void run() override;

private:
    void markCanceled(int id);
    void markOverwrite(int id);
    void wakeAnswer();

    QtFileCopier *m_copier;
    QMap<int, QueuedRequest> m_queue;
    QMutex m_mutex;
    QWaitCondition m_newCopyCondition;
    QWaitCondition m_answerCondition;
    bool m_waitingForAnswer = false;
    bool m_stopRequest = false;
    bool m_skipAllAnswer = false;
    QSet<int> m_skipAllErrors;
    bool m_overwriteAllAnswer = false;
    bool m_cancelAllRequest = false;
    int m_currentId = -1;
    QAtomicInt m_progressRequested = 0;
    bool m_autoReset = true;
    std::shared_ptr<CopyFileOperations> m_operations;
};
