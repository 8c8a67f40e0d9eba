#include "components/market/MarketSettingsOpener.h"

#include "model/sitedata/SiteGlobalSettings.h"
#include "project/core/WebProject.h"

#include <QDebug>
#include <QDialog>

namespace {

MarketSettingsOpener::Runner &registeredRunner()
{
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

bool MarketSettingsOpener::openSettings(QWidget *parent)
{
    if (!WebProject::current())
        return false;
    if (!registeredRunner()) {
        qDebug() << "MarketSettingsOpener: no shop options dialog registered";
        return false;
    }
    if (registeredRunner()(parent) != QDialog::Accepted)
        return false;
    // The dialog may have closed the site meanwhile: ask again.
    WebProject *project = WebProject::current();
    if (!project)
        return false;
    if (SiteGlobalSettingsFile *settings = project->siteGlobalSettings())
        settings->touch();
    project->updateElement(QStringLiteral("market_print_form_php"));
    project->save();
    return true;
}
