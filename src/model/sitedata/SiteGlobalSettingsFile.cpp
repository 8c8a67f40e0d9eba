/*
 * Gives the settings file its output name; build() writes nothing and returns false, which
 * update() treats as a failure.
 */
#include "model/sitedata/SiteGlobalSettingsFile.h"

#include <QString>

SiteGlobalSettingsFile::SiteGlobalSettingsFile()
{
    setFileName(QStringLiteral("tmsrl_site_global_settings.xml"));
}

SiteGlobalSettingsFile::~SiteGlobalSettingsFile() = default;

bool SiteGlobalSettingsFile::build(const PublicationRequest &, const QString &)
{
    // TODO(owner): write the file's content
    return false;
}
