/* Starts a process from a ThreadSanitizer build as a fork, not as a vfork.
 *
 * Qt starts a process (QProcess) with clone(CLONE_VM | CLONE_VFORK): the
 * child runs in the parent's memory until it executes the program.
 * ThreadSanitizer's runtime takes every clone() for a fork: it runs its
 * fork handling for the child in the child, and with a shared memory that
 * handling lands on the parent's own thread state. From then on, in a
 * process with more than one thread, the thread that started the process has
 * its synchronisation and its reads and writes ignored, and its reports
 * suppressed: a hand-off it marks afterwards is lost (a race is reported
 * where there is none) and a real race of that thread is never reported.
 *
 * Loaded before the runtime (LD_PRELOAD) by scripts/sanitize-thread, this
 * clone() turns such a start into a fork: the child gets its own copy of the
 * memory, where the runtime's fork handling belongs. Qt's child only sets
 * itself up (its channels, its folder) and executes the program, which a
 * copy serves as well; the parent learns of a failed start through a pipe
 * either way. Every other clone(), and every clone() of a program without
 * the sanitizer (the helpers the tests run), goes through unchanged.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <sys/types.h>

typedef int (*CloneFunction)(int (*)(void *), void *, int, void *, ...);

int clone(int (*function)(void *), void *stack, int flags, void *argument, ...)
{
    /* The optional arguments are read whether or not the flags use them, as
     * the C library does: the kernel reads only those the flags name. */
    va_list optional;
    va_start(optional, argument);
    pid_t *parentTid = va_arg(optional, pid_t *);
    void *tls = va_arg(optional, void *);
    pid_t *childTid = va_arg(optional, pid_t *);
    va_end(optional);

    /* The next clone(): the sanitizer's, or the C library's without it.
     * Threads may start processes at once: each finds the same answers. */
    static CloneFunction found;
    static int foundSanitized = -1;
    CloneFunction next = __atomic_load_n(&found, __ATOMIC_RELAXED);
    if (!next) {
        next = (CloneFunction)dlsym(RTLD_NEXT, "clone");
        __atomic_store_n(&found, next, __ATOMIC_RELAXED);
    }
    int sanitized = __atomic_load_n(&foundSanitized, __ATOMIC_RELAXED);
    if (sanitized < 0) {
        sanitized = dlsym(RTLD_DEFAULT, "__tsan_init") != NULL;
        __atomic_store_n(&foundSanitized, sanitized, __ATOMIC_RELAXED);
    }

    const int vforkStart = CLONE_VM | CLONE_VFORK;
    if (sanitized && (flags & vforkStart) == vforkStart && !(flags & CLONE_THREAD))
        flags &= ~vforkStart;
    return next(function, stack, flags, argument, parentTid, tls, childTid);
}
