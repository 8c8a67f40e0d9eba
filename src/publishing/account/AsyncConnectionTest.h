#pragma once

// Finds out, in a worker thread, whether an account can publish: it connects
// the back-end the settings call for, writes a small file at the account's
// root and removes it again. It touches no widget; its signals drive one
// status label and the checkable button that starts and stops the test.

#include "project/account/PublicationSettings.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QMovie;
class VirtualFileSystem;

class AsyncConnectionTest : public QThread
{
    Q_OBJECT

public:
    explicit AsyncConnectionTest(QObject *parent = nullptr);
    ~AsyncConnectionTest() override;

    static QString testFileName() { return QStringLiteral("tamsorel.connect.test"); }
    // The test file below the account's root, joined with one "/".
    static QString testFilePath(const QString &root);

    // Aborts a running test at once; the test then ends without another
    // result line.
    void stop();
    QMovie *movie() const { return m_movie; }

    // Tests: runs first in the worker, before it looks at a Stop (to force
    // a Stop that comes before the worker starts its work).
    static void setStartHook(std::function<void()> hook);

public slots:
    void start(const QString &name, const PublicationSettings &settings, bool checkLocalPublication);
    void start(const QString &name, const PublicationSettings &settings);

signals:
    void error(QString error);
    void clearLabel();
    void setMovieLabel(QMovie *movie);
    void setTextLabel(QString text);
    void setCheckedButton(bool checked);
    void setTextButton(QString text);

protected slots:
    void internal_finished();

protected:
    void run() override;

private:
    static std::function<void()> &startHook();

    mutable QMutex m_guard; // start/stop, and every swap of the back-end
    QMovie *m_movie = nullptr; // child
    QString m_name;
    bool m_checkLocalPublication = false;
    PublicationSettings m_settings;
    std::unique_ptr<VirtualFileSystem> m_backEnd;
    std::atomic<bool> m_abortRequested{false};
};
