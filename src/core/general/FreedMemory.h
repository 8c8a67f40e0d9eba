// Gives the memory freed after a large piece of work back to the system.
//
// Reading or building a site of thousands of pages allocates and frees
// hundreds of megabytes in small pieces, on several threads. The C library
// keeps what was freed for later allocations, in one heap per thread that
// allocated: after a 5,000-page site's opening the process kept about as
// much freed memory as it held. Called on a worker once such work has ended,
// so the resident memory follows what the open site still holds. It walks
// the free lists of every heap, each under its lock, the interface thread's
// heap among them: never on the interface thread, and not where the window
// allocates much meanwhile. After an opening and after a whole build no
// wait of the window's was seen; while a closed site was destroyed as the
// next one opened, the window waited on it a third of a second.
#pragma once

void giveBackFreedMemory();
