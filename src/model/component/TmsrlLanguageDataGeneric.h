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

protected:
    TmsrlLanguageDataGeneric(const TmsrlLanguageDataGeneric &) = default;
    TmsrlLanguageDataGeneric &operator=(const TmsrlLanguageDataGeneric &) = default;
};
