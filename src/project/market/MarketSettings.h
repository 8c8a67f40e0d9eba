#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

class ProjectVisitor;
class WebProject;

// The site's shop settings ("market_settings.xml" in the site folder). One
// object serves the whole program and follows the site it is asked for.
class MarketSettings : public XmlMapping
{
public:
    MarketSettings();
    ~MarketSettings() override;

    // The shop settings of a site (null: the open site), read again from the
    // site's file when they are another site's or none yet. Without a site
    // they are returned as they are.
    static MarketSettings *instance(WebProject *project = nullptr);

    static QString fileName() { return QStringLiteral("market_settings.xml"); }
    // The site folder whose settings are held; empty when none.
    QString siteFolder() const { return m_siteFolder; }

    // Hands the settings' links and file references to a query.
    void registerResources(ProjectVisitor *visitor);

    QString rootTag() const override { return QStringLiteral("MarketOptions"); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_siteFolder;
};
