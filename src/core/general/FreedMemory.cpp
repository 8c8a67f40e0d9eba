#include "core/general/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    // Also returns the free pages inside each heap, not only its top.
    malloc_trim(0);
#endif
}
