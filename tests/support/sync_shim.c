/*
 * A preloaded stand-in for the C library's syncs (fsync, fdatasync, syncfs,
 * sync), for tests and benchmarks that run the program as on a slow disk
 * (a USB stick, a network share) and look at which thread waits for it.
 *
 *   PAVOLINE_SYNC_DELAY_MS=400  every sync takes that much longer
 *   PAVOLINE_SYNC_TRACE=1       each sync made on the process's main thread
 *                               (the interface thread) is told on stderr,
 *                               with the calls that led to it
 *
 * What the program under test finds with dlsym:
 *   pavoline_sync_main_thread_count()  the syncs made so far on the main
 *                                      thread
 *   pavoline_sync_hold(1)              from now on a sync on any other
 *                                      thread waits until
 *   pavoline_sync_hold(0)              lets them go (and holds no more)
 *   pavoline_sync_held_count()         the syncs that have waited so far
 * A sync on the main thread is counted and never held: held there, it would
 * stop the very thread that has to let it go.
 */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static long mainThreadSyncs;
static long heldSyncs;
static int holding;
static pthread_mutex_t holdMutex = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t holdChanged = PTHREAD_COND_INITIALIZER;

#define REAL(name) \
    static __typeof__(&name) real_##name; \
    if (!real_##name) \
        real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

long pavoline_sync_main_thread_count(void)
{
    return __atomic_load_n(&mainThreadSyncs, __ATOMIC_SEQ_CST);
}

long pavoline_sync_held_count(void)
{
    return __atomic_load_n(&heldSyncs, __ATOMIC_SEQ_CST);
}

void pavoline_sync_hold(int hold)
{
    pthread_mutex_lock(&holdMutex);
    holding = hold;
    pthread_cond_broadcast(&holdChanged);
    pthread_mutex_unlock(&holdMutex);
}

static int onMainThread(void)
{
    return syscall(SYS_gettid) == getpid();
}

static void beforeSync(const char *call)
{
    if (onMainThread()) {
        __atomic_add_fetch(&mainThreadSyncs, 1, __ATOMIC_SEQ_CST);
        if (getenv("PAVOLINE_SYNC_TRACE")) {
            void *frames[40];
            const int count = backtrace(frames, 40);
            fprintf(stderr, "sync shim: %s on the main thread\n", call);
            backtrace_symbols_fd(frames, count, 2);
        }
    } else {
        pthread_mutex_lock(&holdMutex);
        if (holding) {
            __atomic_add_fetch(&heldSyncs, 1, __ATOMIC_SEQ_CST);
            while (holding)
                pthread_cond_wait(&holdChanged, &holdMutex);
        }
        pthread_mutex_unlock(&holdMutex);
    }
    const char *delay = getenv("PAVOLINE_SYNC_DELAY_MS");
    const long ms = delay ? atol(delay) : 0;
    if (ms > 0) {
        struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0) {
        }
    }
}

int fsync(int fd)
{
    REAL(fsync);
    beforeSync("fsync");
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    beforeSync("fdatasync");
    return real_fdatasync(fd);
}

int syncfs(int fd)
{
    REAL(syncfs);
    beforeSync("syncfs");
    return real_syncfs(fd);
}

void sync(void)
{
    REAL(sync);
    beforeSync("sync");
    real_sync();
}
