#pragma once

#include "model/component/WysiwygLanguageData.h"

class OpenSite;
class ProjectVisitor;

// The per-language data of every component kind; kinds pass their references
// to a project visitor here.
class TmsrlLanguageDataGeneric : public WysiwygLanguageData
{
public:
    TmsrlLanguageDataGeneric() = default;

    virtual void visit(ProjectVisitor *visitor);

    // The entry's language; an entry without one stands for the message
    // language of site, the one it belongs to (empty without one).
    QString effectiveLangCode(const OpenSite *site) const;

protected:
    TmsrlLanguageDataGeneric(const TmsrlLanguageDataGeneric &) = default;
    TmsrlLanguageDataGeneric &operator=(const TmsrlLanguageDataGeneric &) = default;
};
