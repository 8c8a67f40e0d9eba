// The end of what the main window wrote as it closed (the preferences, the
// profile's settings): written whole at the close, pushed to the disk by a
// worker so that a slow disk does not hold the closing window. The
// program's end waits for that worker here, once no window is left, and
// tells the files the disk did not keep, as the window tells a write it
// refused.
#pragma once

// Returns once the syncs are over; false when a file was not kept (told).
bool finishClosingWrites();
