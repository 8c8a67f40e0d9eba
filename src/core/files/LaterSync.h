// Pushes files already written (and checked whole) to the disk on a worker,
// each file then its folder, instead of on the thread that wrote them.
//
// On a slow disk (a USB stick, a network share) a sync takes a large part
// of a second; written by the interface thread, the preferences and the
// profile's settings held the closing window for seconds. The writer makes
// its files inside a CheckedSave::SyncBatch that does not wait, so that a
// full or read-only disk is still told at once, and hands the wait here.
// The program's end waits for it once no window is left to hold, and tells
// the files the disk did not keep.
#pragma once

#include <QStringList>

namespace LaterSync {

// Syncs each file, then its folder, on a thread of its own.
void syncFiles(const QStringList &files);

// Waits for the syncs asked so far; the files whose sync failed since the
// last call (the file holds what was written, but the disk may not keep it).
QStringList waitForAll();

} // namespace LaterSync
