#pragma once

// A site the main window has closed, destroyed in one piece on a pool
// thread. Destroying a large site (its reference index, its virtual folders,
// its listings) costs in proportion to the site; on the interface thread it
// paused the window between two sites.
//
// Closing stays on the interface thread: the questions, the saves, the
// widgets letting go of the site's pages and items. Closing hands the page
// cache to a worker itself (a page is plain data that never looks at its
// project as it goes), so nothing here walks the cache: switching sites
// costs the same for a site of ten pages as for one of thousands. What is
// left is then owned by one thread at a time: the interface thread until
// letGo(), the pool's task after it, which only destroys it. Nothing of the
// interface reaches it any more: the project's signals are cut and it leaves
// the interface thread's event loop (nothing posted to it is delivered
// there).

#include <memory>

class WebProject;

namespace ClosedSite {

// Hands the closed project to a pool thread, which destroys it. May be null.
// The memory it held stays with the process for the next site: handing it
// back to the system (malloc_trim) holds each heap's lock while it walks
// what was freed, and the interface thread, which allocates for any label's
// layout or any paint, waited on it as long (a third of a second after a
// site of 1,000 pages; nearly a second after an opening, and the whole trim
// of a build on a heap as a long session leaves it). No worker gives memory
// back that way: what one piece of work frees is used again by the next.
void letGo(std::unique_ptr<WebProject> project);

} // namespace ClosedSite
