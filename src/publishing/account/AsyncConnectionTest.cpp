/*
 * Runs one publishing check on a worker thread and reports it through signals. start() copies the
 * settings and launches run(), which creates a back-end, connects, checks the login, then writes
 * and removes a test file, looking at the abort flag along the way. stop() sets that flag and
 * aborts the back-end from the caller's thread, with m_guard keeping it from meeting a back-end
 * that is being replaced. Once the thread ends, internal_finished() resets the button.
 */
#include "publishing/account/AsyncConnectionTest.h"

#include "publishing/vfs/VirtualFileSystem.h"

#include <QMetaType>
#include <QMovie>
#include <QMutexLocker>

AsyncConnectionTest::AsyncConnectionTest(QObject *parent)
    : QThread(parent)
{
    // The worker's signals reach objects of other threads through queued connections, which need
    // the pointer type registered.
    qRegisterMetaType<QMovie *>("QMovie*");
    m_movie = new QMovie(QStringLiteral(":/images/Resources/actions/loading.gif"), QByteArray(), this);
    m_movie->start();
    connect(this, &QThread::finished, this, &AsyncConnectionTest::internal_finished);
}

AsyncConnectionTest::~AsyncConnectionTest()
{
    // run() uses the members of this object, so they must not go before it has returned.
    wait();
}

// An empty root or "/" gives the bare file name; "/www" and "/www/" both give
// "/www/tamsorel.connect.test".
QString AsyncConnectionTest::testFilePath(const QString &root)
{
    if (root.isEmpty() || root == QLatin1String("/"))
        return testFileName();
    return root.endsWith(QLatin1Char('/')) ? root + testFileName() : root + QLatin1Char('/') + testFileName();
}

void AsyncConnectionTest::start(const QString &name, const PublicationSettings &settings,
                                bool checkLocalPublication)
{
    QMutexLocker locker(&m_guard);
    // A start during a running test is ignored, so the settings are not changed while the worker
    // reads them.
    if (isRunning())
        return;
    m_name = name;
    m_settings = settings;
    m_checkLocalPublication = checkLocalPublication;
    // Cleared here, never in the worker: a Stop that comes before the worker
    // runs its first line stops this test all the same.
    m_abortRequested = false;
    QThread::start(QThread::InheritPriority);
}

void AsyncConnectionTest::start(const QString &name, const PublicationSettings &settings)
{
    start(name, settings, false);
}

void AsyncConnectionTest::stop()
{
    QMutexLocker locker(&m_guard);
    // Set under the lock that run() holds while it creates the back-end: either the back-end is
    // already there to be aborted here, or run() finds the flag right after creating it.
    m_abortRequested = true;
    if (m_backEnd)
        m_backEnd->abort();
    emit clearLabel();
    emit error(tr("Abort by user"));
}

// Runs in the thread this object lives in, whichever way run() ended, so the early returns there
// need not reset the button.
void AsyncConnectionTest::internal_finished()
{
    {
        QMutexLocker locker(&m_guard);
        if (m_backEnd)
            m_backEnd->disconnect();
    }
    emit setCheckedButton(false);
    emit setTextButton(tr("Test Connection"));
}

void AsyncConnectionTest::setStartHook(std::function<void()> hook)
{
    startHook() = std::move(hook);
}

std::function<void()> &AsyncConnectionTest::startHook()
{
    // One hook for all instances, empty until setStartHook() is called.
    static std::function<void()> hook;
    return hook;
}

void AsyncConnectionTest::run()
{
    if (startHook())
        startHook()();
    if (m_abortRequested)
        return;
    emit setTextButton(tr("Stop Test"));
    const int kind = m_settings.accessKind();
    if (kind == -1) {
        emit error(tr("There is no possible VFS for your configuration, cancelled."));
        return;
    }
    emit clearLabel();
    emit setMovieLabel(m_movie);

    VirtualFileSystem *vfs = nullptr;
    {
        // stop() may call abort() on the back-end from the GUI thread.
        QMutexLocker locker(&m_guard);
        m_backEnd.reset(VirtualFileSystem::create(kind, nullptr));
        // The slow calls below use this pointer without the lock, so that stop() can get in. It
        // stays valid because the back-end is replaced nowhere but here.
        vfs = m_backEnd.get();
        // A Stop that came while there was no back-end to abort.
        if (vfs && m_abortRequested)
            vfs->abort();
    }
    if (m_abortRequested)
        return;
    if (!vfs) {
        emit error(tr("There is no possible VFS for your configuration, cancelled."));
        return;
    }
    if (!vfs->connect(VFSConnectionParameters::fromSettings(m_settings))) {
        emit error(tr("Can't connect to host."));
        return;
    }
    // The login first: a refused password is told as such, not as a test
    // file that could not be written.
    const bool loggedIn = vfs->checkAccess();
    if (m_abortRequested)
        return;
    if (!loggedIn) {
        emit clearLabel();
        // The error text is escaped because the label receives it as part of rich text.
        emit setTextLabel(QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\"> %2")
                              .arg(QStringLiteral(":/mod_backup/failed.png"), vfs->errorString().toHtmlEscaped()));
        return;
    }
    const QString path = testFilePath(vfs->connectionParameters().path);
    const bool written = vfs->putData(path.toUtf8(), path, true);
    if (m_abortRequested)
        return;
    // Stays false when the write failed, so success needs both steps.
    bool removed = false;
    if (written) {
        removed = vfs->removeResource(path);
        if (m_abortRequested)
            return;
    }
    emit clearLabel();
    if (written && removed)
        emit setTextLabel(QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\"> %2")
                              .arg(QStringLiteral(":/mod_backup/ok.png"), tr("Success")));
    else
        emit setTextLabel(QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\"> %2")
                              .arg(QStringLiteral(":/mod_backup/failed.png"), vfs->errorString().toHtmlEscaped()));
}

#include "moc_AsyncConnectionTest.cpp"
