/*
 * Holds one runner for the whole program and wraps it with the checks and follow-up work around a
 * site's shop options; setRunner() must come before openSettings() can do anything.
 */
#include "components/market/MarketSettingsOpener.h"

#include "model/sitedata/SiteGlobalSettings.h"
#include "project/core/WebProject.h"

#include <QDebug>
#include <QDialog>
#include <QPointer>

namespace {

MarketSettingsOpener::Runner &registeredRunner()
{
    // Built on the first call, so a runner can be registered even during static initialisation.
    static MarketSettingsOpener::Runner runner;
    return runner;
}

} // namespace

void MarketSettingsOpener::setRunner(Runner runner)
{
    registeredRunner() = std::move(runner);
}

bool MarketSettingsOpener::hasRunner()
{
    return bool(registeredRunner());
}

bool MarketSettingsOpener::openSettings(WebProject *site, QWidget *parent)
{
    if (!site || !site->hasOpenSite())
        return false;
    if (!registeredRunner()) {
        qDebug() << "MarketSettingsOpener: no shop options dialog registered";
        return false;
    }
    // Becomes null if the project is destroyed while the runner is busy; the raw site pointer must
    // not be used after that call.
    const QPointer<WebProject> project = site;
    if (registeredRunner()(site, parent) != QDialog::Accepted)
        return false;
    // The dialog may have closed the site meanwhile: ask again.
    if (!project || !project->hasOpenSite())
        return false;
    if (SiteGlobalSettingsFile *settings = project->siteGlobalSettings())
        settings->touch();
    project->updateElement(QStringLiteral("market_print_form_php"));
    project->save();
    return true;
}
