#include "BrowserRun.h"

#include "TestTools.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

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

Run driveWith(const QString &driver, const QJsonArray &steps)
{
    Run run;
    QTemporaryDir work;
    QTemporaryDir profile;
    QFile file(work.filePath(QStringLiteral("steps.json")));
    if (!file.open(QIODevice::WriteOnly)) {
        run.fatal = QStringLiteral("cannot write the steps");
        return run;
    }
    file.write(QJsonDocument(steps).toJson());
    file.close();
    const TestTools::RunResult r = TestTools::run(
        QStringLiteral("node"),
        {driver, chromium(), profile.path(),
         file.fileName()},
        {}, 180000);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    run.steps = o.value(QStringLiteral("steps")).toArray();
    run.console = o.value(QStringLiteral("console")).toArray();
    run.fatal = o.value(QStringLiteral("fatal")).toString();
    if (run.steps.size() != steps.size()) {
        qWarning() << "driver:" << r.out << r.err;
        if (run.fatal.isEmpty())
            run.fatal = QStringLiteral("the driver answered %1 of %2 steps").arg(run.steps.size()).arg(steps.size());
    }
    // The browser's helpers may still be writing into the profile briefly.
    for (int i = 0; i < 50 && !profile.remove(); ++i)
        QThread::msleep(100);
    return run;
}

} // namespace BrowserRun
