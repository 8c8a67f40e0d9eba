#include "app/sites/ClosedSite.h"

#include "core/general/ReleasedElsewhere.h"
#include "project/core/WebProject.h"

namespace ClosedSite {

void letGo(std::unique_ptr<WebProject> project)
{
    if (!project)
        return;
    // Nothing the interface does reaches it from now on: no signal of its
    // own goes out (its page history's neither), and an event posted to it
    // is never delivered on this thread.
    project->disconnect();
    project->pageHistory().disconnect();
    project->moveToThread(nullptr);
    project->pageHistory().moveToThread(nullptr);
    releaseElsewhere(std::move(project));
}

} // namespace ClosedSite
