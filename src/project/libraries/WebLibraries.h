#pragma once

#include "core/xml/XmlMapping.h"

#include <QStringList>

class WebProject;

// The runtime files a generated site needs (player movies, scripts, style
// sheets...), copied from the installation into each build.
class WebLibraries : public XmlMapping
{
public:
    WebLibraries();
    ~WebLibraries() override;

    WebProject *project() const { return m_project; }
    void setProject(WebProject *project) { m_project = project; }

    // Picks the newest versioned copy of each file; true when something changed.
    bool resolveVersions(QStringList *changed);

    void map(XmlMappingContext &ctx) override;

private:
    WebProject *m_project = nullptr;
};
