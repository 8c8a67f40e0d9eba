// The pool our own long background work runs on: destroying what a closed
// site held, laying out a large text again.
//
// Qt's raster painting splits every large fill over its global thread pool
// and waits for the pieces; a window paint (a progress bar, the canvas) is
// then as quick as the global pool is free. Work of ours that takes seconds
// on that pool made the interface thread's paints wait behind it (a
// 400 ms stall at the end of a large site's opening). The global pool is
// left to Qt; long work of ours goes here, or to a pool the open site owns.
#pragma once

class QThreadPool;

// Waits for the tasks it started as the application object goes (before
// QApplication is destroyed: a closed site still being destroyed there is
// gone before Qt's globals); null from then on, and the callers then do
// their work on their own thread.
QThreadPool *longWorkPool();
