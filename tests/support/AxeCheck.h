#pragma once

// axe-core, run in headless Chromium on a page of a generated site, for what
// assistive technology meets there: the serious and critical violations in
// the page shown (its windows open, if any), but those of the rules the
// site's published markup is held to by design (listed with their reasons in
// AxeCheck.cpp). axe-core is installed from npm by `scripts/install-deps
// --test`, at the version tests/runtime/browser/axe pins.

#include <QJsonArray>
#include <QString>

namespace AxeCheck {

// axe-core's script, where the installation put it beside the browser driver
// ('driverFolder': tests/runtime/browser).
QString scriptIn(const QString &driverFolder);

// The steps that bring axe-core into the page shown and answer (the last
// step's value) one line per violation left: rule, impact, and the elements
// with their markup. Empty on a sound page.
QJsonArray steps(const QString &script);

// True when axe-core is installed; otherwise the calling test is skipped, or
// failed in continuous integration, as for any missing oracle.
bool require(const QString &script, const char *file, int line);

#ifdef PAVOLINE_TEST_SOURCE_DIR
// Every test folder is tests/<area>/<name>: the driver's folder is found from there.
inline QString script()
{
    return scriptIn(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../runtime/browser"));
}
#endif

} // namespace AxeCheck

// Ends the calling test function (skipped, or failed in CI) unless axe-core is installed.
#define REQUIRE_AXE(script)                                                                        \
    do {                                                                                           \
        if (!AxeCheck::require((script), __FILE__, __LINE__))                                      \
            return;                                                                                \
    } while (false)
