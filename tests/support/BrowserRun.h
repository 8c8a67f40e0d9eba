#pragma once

// Runs a list of steps in headless Chromium through the runtime tests'
// DevTools driver (tests/runtime/browser/cdp_driver.js, node only) and
// reads its answer: each step's result and the page's console lines.
//
// One browser serves every run of a test process: starting Chromium costs
// seconds on a busy machine, more than most runs. Each run still starts from
// nothing (a browser context of its own: no cookies, storage or cache of an
// earlier run) and sees only its own console lines. The browser ends with the
// process, or after a run that failed to answer (the next run starts another).

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace BrowserRun {

struct Run
{
    QJsonArray steps;
    QJsonArray console;
    QString fatal;

    QJsonValue value(int i) const;
    bool ok(int i) const;
    QString error(int i) const;
    // Console lines of these levels, without the browser's favicon request.
    QStringList lines(const QStringList &levels) const;
    QStringList errors() const { return lines({QStringLiteral("error"), QStringLiteral("exception")}); }
};

// The browser the tests drive.
QString chromium();

// Runs the steps with the driver script at 'driver' (at most 180 s).
Run driveWith(const QString &driver, const QJsonArray &steps);

#ifdef PAVOLINE_TEST_SOURCE_DIR
// Every test folder is tests/<area>/<name>: the driver is found from there.
inline Run drive(const QJsonArray &steps)
{
    return driveWith(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../runtime/browser/cdp_driver.js"), steps);
}
#endif

} // namespace BrowserRun
