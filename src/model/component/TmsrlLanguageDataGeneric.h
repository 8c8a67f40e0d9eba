#pragma once

#include "model/component/WysiwygLanguageData.h"

class ProjectVisitor;

// The per-language data of every component kind; kinds pass their references
// to a project visitor here.
class TmsrlLanguageDataGeneric : public WysiwygLanguageData
{
public:
    TmsrlLanguageDataGeneric() = default;

    virtual void visit(ProjectVisitor *visitor);

    // The entry's language; an entry without one stands for the open site's
    // message language (empty without an open site).
    QString effectiveLangCode() const;

protected:
    TmsrlLanguageDataGeneric(const TmsrlLanguageDataGeneric &) = default;
    TmsrlLanguageDataGeneric &operator=(const TmsrlLanguageDataGeneric &) = default;
};
