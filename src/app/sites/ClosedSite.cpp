#include "app/sites/ClosedSite.h"

#include "core/general/FreedMemory.h"
#include "core/general/ReleasedElsewhere.h"
#include "project/core/WebProject.h"

namespace ClosedSite {

void letGo(std::unique_ptr<WebProject> project, Then then)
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
    // Once destroyed, the memory of a site no longer shown goes back.
    releaseElsewhere(std::move(project), then == Then::GiveMemoryBack ? giveBackFreedMemory : nullptr);
}

} // namespace ClosedSite
