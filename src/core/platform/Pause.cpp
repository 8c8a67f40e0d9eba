#include "core/platform/Pause.h"

#include "core/platform/PlatformFunctions.h"

Pause::Pause(int milliseconds, bool blocking)
{
    if (blocking)
        sleepMilliseconds(milliseconds);
    else
        waitProcessingEvents(milliseconds);
}
