/*
 * Owns the one build driver in a function-local static; install() destroys the previous one,
 * ending pointers installed() gave out.
 */
#include "model/generation/SiteBuildDriver.h"

namespace {

std::unique_ptr<SiteBuildDriver> &slot()
{
    static std::unique_ptr<SiteBuildDriver> driver;
    return driver;
}

} // namespace

SiteBuildDriver::~SiteBuildDriver() = default;

SiteBuildDriver *SiteBuildDriver::installed()
{
    return slot().get();
}

void SiteBuildDriver::install(std::unique_ptr<SiteBuildDriver> driver)
{
    slot() = std::move(driver);
}
