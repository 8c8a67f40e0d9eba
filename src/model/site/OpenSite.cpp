#include "model/site/OpenSite.h"

namespace {
OpenSite *g_currentSite = nullptr;
}

OpenSite::~OpenSite()
{
    if (g_currentSite == this)
        g_currentSite = nullptr;
}

OpenSite *OpenSite::current()
{
    return g_currentSite;
}

void OpenSite::setCurrent(OpenSite *site)
{
    g_currentSite = site;
}
