#pragma once

#include "model/language/LanguageDependantDataHolder.h"
#include "project/settings/SearchIndexationSettings.h"

// The project's general settings: the site's texts per language and the
// search indexation choices.
class ProjectGeneralSettings : public LanguageDependantDataHolder
{
public:
    ProjectGeneralSettings() = default;
    ProjectGeneralSettings(const ProjectGeneralSettings &) = default;
    ProjectGeneralSettings &operator=(const ProjectGeneralSettings &) = default;

    const char *perLanguageClassName() const override { return "LanguageDependantDataProject"; }

    SearchIndexationSettings &searchIndexation() { return m_searchIndexation; }
    const SearchIndexationSettings &searchIndexation() const { return m_searchIndexation; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    SearchIndexationSettings m_searchIndexation;
};
