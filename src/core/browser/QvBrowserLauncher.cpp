/*
 * Picks a browser program, builds its arguments and starts it, either detached or as a process the
 * launcher remembers. openUrl() first ends the remembered process, then tries the chosen program,
 * the system default and finally the desktop's handler. The configured path is shared by all
 * launchers, while the process belongs to one launcher's state.
 */
#include "core/browser/QvBrowserLauncher.h"

#include "core/platform/PlatformFunctions.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace {

// A start reports exec failures quickly; this only bounds a stuck system.
constexpr int StartWaitMs = 10000;

// A function-local static is created on first use, so the path can be set or read at any point of
// start-up.
QString &configuredBrowserPath()
{
    static QString path;
    return path;
}

bool isExecutableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// "file:///" form of a local file; an address in that form stays as it is.
QString fileUrlText(const QString &address)
{
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return address;
    return QUrl::fromLocalFile(address).toString();
}

} // namespace

QvBrowserLauncher::QvBrowserLauncher(QObject *parent)
    : QObject(parent)
{
}

void QvBrowserLauncher::setBrowserPath(const QString &path)
{
    configuredBrowserPath() = path.trimmed();
}

BrowserSettings QvBrowserLauncher::currentBrowserSettings()
{
    const QString &configured = configuredBrowserPath();
    return BrowserSettings(configured.isEmpty() ? defaultBrowserPath() : configured);
}

bool QvBrowserLauncher::open(const QString &address, bool detached)
{
    // The launcher is only needed for this call. Deleting it does not end an attached browser,
    // since the process is not its child.
    auto *launcher = new QvBrowserLauncher;
    const bool opened = launcher->openUrl(address, QString(), detached);
    launcher->deleteLater();
    return opened;
}

QStringList QvBrowserLauncher::browserArguments(const QString &address, const QString &browserPath)
{
    const QString kind = browserPath.toLower();
    // The kind is looked for anywhere in the lower-cased path, folder names included.
    const bool safari = kind.contains(QLatin1String("safari"));
    if (address.toLower().startsWith(QLatin1String("http")))
        return safari ? QStringList{QStringLiteral("-url"), address} : QStringList{address};
    // A local file.
    if (kind.contains(QLatin1String("woobrowser")))
        return {address};
    if (safari)
        return {QStringLiteral("-url"), fileUrlText(address)};
    return {fileUrlText(address)};
}

bool QvBrowserLauncher::openUrl(const QString &address, const QString &browser, bool detached)
{
    m_detached = detached;
    if (!browser.isEmpty())
        m_browserPath = browser;
    else if (!configuredBrowserPath().isEmpty())
        m_browserPath = configuredBrowserPath();
    else
        m_browserPath = defaultBrowserPath();

    // This comes before the detached case is told apart, so a detached opening also ends the
    // earlier attached browser.
    closeProcess();

    QString candidate = m_browserPath;
    // A configured program that was removed or is not executable gives way to the system default;
    // without that one either, the desktop handles the address.
    if (!isExecutableFile(candidate))
        candidate = defaultBrowserPath();
    if (!isExecutableFile(candidate))
        return openWithDesktop(address);

    const QStringList arguments = browserArguments(address, m_browserPath);
    if (detached) {
        // A failed detached start still falls back to the desktop, whereas a failed attached start
        // below returns false.
        if (!QProcess::startDetached(candidate, arguments))
            return openWithDesktop(address);
        return true;
    }

    // A program without a QApplication has no windows to ask for, so the process then gets no
    // parent. With a parent, destroying that window destroys the QProcess, which kills the
    // browser.
    QWidget *window = qobject_cast<QApplication *>(QCoreApplication::instance())
                          ? QApplication::activeWindow()
                          : nullptr;
    auto *process = new QProcess(window);
    m_process = process;
    process->start(candidate, arguments, QIODevice::ReadWrite);
    // This blocks the calling thread until the program has started or failed, for at most 10
    // seconds.
    if (!process->waitForStarted(StartWaitMs)) {
        qWarning() << "QvBrowserLauncher: cannot start" << candidate << process->errorString();
        m_process = nullptr;
        process->deleteLater();
        return false;
    }
    return true;
}

void QvBrowserLauncher::closeProcess()
{
    if (!m_process)
        return;
    // The browser is first asked to quit; close() then kills it if it is still running. The
    // guarded pointer is tested again in case the object has gone in between.
    m_process->terminate();
    if (m_process) {
        m_process->close();
        m_process->deleteLater();
    }
    m_process = nullptr;
}

bool QvBrowserLauncher::openWithDesktop(const QString &address)
{
    // A bare local path has no scheme; a one-letter scheme is a drive letter.
    const QUrl url(address);
    if (url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(address));
}

#include "moc_QvBrowserLauncher.cpp"
