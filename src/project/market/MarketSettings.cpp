#include "project/market/MarketSettings.h"

#include "project/core/WebProject.h"

#include <memory>

MarketSettings::MarketSettings() = default;

MarketSettings::~MarketSettings() = default;

MarketSettings *MarketSettings::instance(WebProject *project)
{
    // Callers keep the pointer: a reload refills the same object.
    static const std::unique_ptr<MarketSettings> settings = std::make_unique<MarketSettings>();
    if (!project)
        project = WebProject::current();
    if (!project)
        return settings.get();
    const QString folder = project->context().folder();
    if (settings->m_siteFolder.isEmpty() || settings->m_siteFolder != folder) {
        *settings = MarketSettings();
        settings->m_siteFolder = folder;
        if (!folder.isEmpty())
            settings->loadFile(folder + fileName());
    }
    return settings.get();
}

void MarketSettings::registerResources(ProjectVisitor *visitor)
{
    // The settings hold no link or file reference yet: the payment and
    // sales-condition records that carry them come with the shop dialogs.
    Q_UNUSED(visitor)
}

void MarketSettings::map(XmlMappingContext &ctx)
{
    Q_UNUSED(ctx)
}
