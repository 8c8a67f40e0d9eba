#pragma once

class ProjectVisitor;

// Something a project query can be carried through (a page).
class ProjectVisitable
{
public:
    virtual ~ProjectVisitable() = default;
    virtual void visit(ProjectVisitor *visitor) = 0;
};
