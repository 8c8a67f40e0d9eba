#include "model/site/OpenSite.h"

#include <atomic>

namespace {
// Atomic: a closed site is destroyed on a worker thread while the
// interface thread makes the next site current.
std::atomic<OpenSite *> g_currentSite{nullptr};
}

OpenSite::~OpenSite()
{
    OpenSite *self = this;
    g_currentSite.compare_exchange_strong(self, nullptr);
}

OpenSite *OpenSite::current()
{
    return g_currentSite.load();
}

void OpenSite::setCurrent(OpenSite *site)
{
    g_currentSite.store(site);
}
