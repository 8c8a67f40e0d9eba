#include "BrowserRun.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>

namespace BrowserRun {

QJsonValue Run::value(int i) const
{
    return steps.at(i).toObject().value(QStringLiteral("value"));
}

bool Run::ok(int i) const
{
    return steps.at(i).toObject().value(QStringLiteral("ok")).toBool();
}

QString Run::error(int i) const
{
    return steps.at(i).toObject().value(QStringLiteral("error")).toString();
}

QStringList Run::lines(const QStringList &levels) const
{
    QStringList out;
    for (const QJsonValue &v : console) {
        const QJsonObject o = v.toObject();
        const QString level = o.value(QStringLiteral("level")).toString();
        const QString text = o.value(QStringLiteral("text")).toString();
        if (levels.contains(level) && !text.contains(QLatin1String("favicon.ico")))
            out << level + QStringLiteral(": ") + text;
    }
    return out;
}

QString chromium()
{
    return QStringLiteral("chromium");
}

namespace {

// The driver with its browser, kept open between runs. Runs are answered in
// order, one line each.
class Session
{
public:
    explicit Session(const QString &driver)
    {
        m_process.setProgram(QStringLiteral("node"));
        m_process.setArguments({driver, chromium(), m_profile.path(), QStringLiteral("--serve")});
        // The driver's own messages go where the test's go.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        m_started = m_process.waitForStarted(10000);
    }

    ~Session()
    {
        // The driver ends the browser when its input ends; the browser's helpers
        // may still be writing into the profile briefly.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        for (int i = 0; i < 50 && !m_profile.remove(); ++i)
            QThread::msleep(100);
    }

    bool usable() const { return m_started && m_process.state() == QProcess::Running; }

    // The driver's answer to the steps, or an empty array when it gave none in time.
    QByteArray answer(const QJsonArray &steps, int timeoutMs)
    {
        m_process.write(QJsonDocument(steps).toJson(QJsonDocument::Compact) + '\n');
        const QDeadlineTimer deadline(timeoutMs);
        while (!m_process.canReadLine()) {
            if (m_process.state() != QProcess::Running || deadline.hasExpired())
                return m_process.readAll();
            m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        }
        return m_process.readLine();
    }

private:
    QTemporaryDir m_profile;
    QProcess m_process;
    bool m_started = false;
};

// The open sessions of this process, one per driver script, ended with the
// application object (before it goes, while QProcess can still wait).
std::map<QString, std::unique_ptr<Session>> &sessions()
{
    static std::map<QString, std::unique_ptr<Session>> open;
    return open;
}

void endSessions()
{
    sessions().clear();
}

Session &sessionFor(const QString &driver)
{
    auto &open = sessions();
    auto it = open.find(driver);
    if (it != open.end() && !it->second->usable())
        open.erase(it);
    it = open.find(driver);
    if (it == open.end()) {
        static const bool endsWithApplication = (qAddPostRoutine(endSessions), true);
        Q_UNUSED(endsWithApplication);
        it = open.emplace(driver, std::make_unique<Session>(driver)).first;
    }
    return *it->second;
}

} // namespace

Run driveWith(const QString &driver, const QJsonArray &steps)
{
    Run run;
    Session &session = sessionFor(driver);
    if (!session.usable()) {
        run.fatal = QStringLiteral("cannot start the driver");
        sessions().erase(driver);
        return run;
    }
    const QByteArray out = session.answer(steps, 180000);
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    run.steps = o.value(QStringLiteral("steps")).toArray();
    run.console = o.value(QStringLiteral("console")).toArray();
    run.fatal = o.value(QStringLiteral("fatal")).toString();
    if (run.steps.size() != steps.size()) {
        qWarning() << "driver:" << out;
        if (run.fatal.isEmpty())
            run.fatal = QStringLiteral("the driver answered %1 of %2 steps").arg(run.steps.size()).arg(steps.size());
    }
    // A run that was not answered leaves the driver in an unknown state: the
    // next run starts another.
    if (o.isEmpty() || !run.fatal.isEmpty())
        sessions().erase(driver);
    return run;
}

} // namespace BrowserRun
