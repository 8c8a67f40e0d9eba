/*
 * A preloaded stand-in for the C library's file-system calls that breaks one
 * chosen call of a save, so that a test can walk every point where a disk can
 * fail or the process can die and look at what the user is left with.
 *
 * Nothing happens until the program under test arms it (pavoline_fault_arm,
 * found with dlsym): then the calls that change files below the folder named
 * by PAVOLINE_FAULT_ROOT are counted, from every thread. Calls elsewhere (the
 * test's pipes, the system's caches) are neither counted nor broken, so the
 * points a save goes through are the same from run to run.
 *
 * PAVOLINE_FAULT_MODE says what happens at the point PAVOLINE_FAULT_AT
 * (counted from 1):
 *   count  - nothing; the counts are read at disarming
 *   kill   - the process is killed before the chosen changing call
 *   eio    - the chosen changing call or sync fails with EIO, once (a
 *            failing disk refuses a write, a rename or a removal as well
 *            as a sync, or reports at the close of a file written that
 *            what was written may be lost)
 *   enospc - the chosen changing call and every one after fail with ENOSPC
 *   erofs  - the same with EROFS, as a disk turned read-only (syncs pass)
 *   eio-sync - the chosen sync (counted among the syncs alone) fails with
 *            EIO, once, as a disk that failed to write back what it was
 *            given earlier answers
 */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum Mode { ModeCount, ModeKill, ModeEio, ModeEnospc, ModeErofs, ModeEioSync };

static volatile int armed;
static enum Mode mode;
static long at;
static char root[4096];
static size_t rootLength;
static long changes; /* changing calls met while armed */
static long syncs; /* sync calls met while armed */
static int fired;
static char firedAt[4200]; /* the first call broken: its name and file */
static int tracing; /* PAVOLINE_FAULT_TRACE set: each counted call is told on stderr */
static __thread const char *lastCall;
static __thread char lastPath[4096];

/* The C library's own function, found on first use. */
#define REAL(name) \
    static __typeof__(&name) real_##name; \
    if (!real_##name) \
        real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

void pavoline_fault_arm(void)
{
    const char *folder = getenv("PAVOLINE_FAULT_ROOT");
    const char *chosen = getenv("PAVOLINE_FAULT_MODE");
    const char *point = getenv("PAVOLINE_FAULT_AT");
    if (!folder || !chosen)
        return;
    snprintf(root, sizeof root, "%s", folder);
    rootLength = strlen(root);
    while (rootLength > 1 && root[rootLength - 1] == '/')
        root[--rootLength] = '\0';
    mode = strcmp(chosen, "kill") == 0     ? ModeKill
           : strcmp(chosen, "eio") == 0    ? ModeEio
           : strcmp(chosen, "enospc") == 0 ? ModeEnospc
           : strcmp(chosen, "erofs") == 0  ? ModeErofs
           : strcmp(chosen, "eio-sync") == 0 ? ModeEioSync
                                           : ModeCount;
    at = point ? atol(point) : 0;
    tracing = getenv("PAVOLINE_FAULT_TRACE") != NULL;
    __atomic_store_n(&changes, 0, __ATOMIC_SEQ_CST);
    __atomic_store_n(&syncs, 0, __ATOMIC_SEQ_CST);
    __atomic_store_n(&fired, 0, __ATOMIC_SEQ_CST);
    armed = 1;
}

/* Stops breaking calls; the counts of the calls met while armed. */
void pavoline_fault_disarm(long *changing, long *syncing)
{
    armed = 0;
    if (changing)
        *changing = __atomic_load_n(&changes, __ATOMIC_SEQ_CST);
    if (syncing)
        *syncing = __atomic_load_n(&syncs, __ATOMIC_SEQ_CST);
}

/* Whether the chosen point was reached. */
int pavoline_fault_fired(void)
{
    return __atomic_load_n(&fired, __ATOMIC_SEQ_CST);
}

/* The first call broken, its name and its file ("" when none was). */
const char *pavoline_fault_fired_at(void)
{
    return __atomic_load_n(&fired, __ATOMIC_SEQ_CST) ? firedAt : "";
}

static void fire(void)
{
    if (__atomic_exchange_n(&fired, 1, __ATOMIC_SEQ_CST) == 0)
        snprintf(firedAt, sizeof firedAt, "%s %s", lastCall ? lastCall : "?", lastPath);
}

static int below(const char *path)
{
    if (!path || strncmp(path, root, rootLength) != 0)
        return 0;
    return path[rootLength] == '\0' || path[rootLength] == '/';
}

/* Whether the file open at fd lies below the root. */
static int descriptorBelow(int fd)
{
    if (!armed)
        return 0;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    snprintf(lastPath, sizeof lastPath, "%s", path);
    return below(path);
}

/* Whether path, read from the open folder dirfd, lies below the root. */
static int pathBelow(int dirfd, const char *path)
{
    if (!armed || !path)
        return 0;
    if (path[0] != '/' && dirfd != AT_FDCWD) {
        const int concerned = descriptorBelow(dirfd);
        /* The trace names the file, not only its folder. */
        const size_t length = strlen(lastPath);
        snprintf(lastPath + length, sizeof lastPath - length, "/%s", path);
        return concerned;
    }
    {
        snprintf(lastPath, sizeof lastPath, "%s", path);
        if (path[0] == '/')
            return below(path);
        char cwd[4096];
        char full[8192];
        if (!getcwd(cwd, sizeof cwd))
            return 0;
        snprintf(full, sizeof full, "%s/%s", cwd, path);
        return below(full);
    }
}

/* A changing call below the root: 0 to let it run, else the error number it
 * fails with. */
static int changing(int concerned)
{
    if (!armed || !concerned)
        return 0;
    const long point = __atomic_add_fetch(&changes, 1, __ATOMIC_SEQ_CST);
    if (tracing)
        fprintf(stderr, "fault shim %d: change %ld: %s %s\n", (int)getpid(), point, lastCall ? lastCall : "?",
                lastPath);
    switch (mode) {
    case ModeKill:
        if (point == at) {
            fire();
            raise(SIGKILL);
        }
        return 0;
    case ModeEio:
        if (point == at) {
            fire();
            return EIO;
        }
        return 0;
    case ModeEnospc:
    case ModeErofs:
        if (point >= at) {
            fire();
            return mode == ModeEnospc ? ENOSPC : EROFS;
        }
        return 0;
    default:
        return 0;
    }
}

/* A sync below the root: a changing call too. */
static int syncing(int concerned)
{
    if (!armed || !concerned)
        return 0;
    /* A disk turned read-only still answers a sync of what it holds (some
     * file systems refuse a folder's with EROFS, which callers accept): the
     * sync is a point, and the changes after it fail. */
    if (mode == ModeErofs)
        __atomic_add_fetch(&changes, 1, __ATOMIC_SEQ_CST);
    const int failure = mode == ModeErofs ? 0 : changing(1);
    if (failure)
        return failure;
    const long point = __atomic_add_fetch(&syncs, 1, __ATOMIC_SEQ_CST);
    if (tracing)
        fprintf(stderr, "fault shim %d: sync %ld\n", (int)getpid(), point);
    if (mode == ModeEioSync && point == at) {
        fire();
        return EIO;
    }
    return 0;
}

/* The close of a file written below the root: a point too. A failing disk
 * (or a network file system) may tell only there that data written is lost:
 * in the EIO mode the close fails once, the file closed all the same as the
 * system does. A full or read-only disk has refused the writes already: its
 * close is a point that passes, and the changes after it fail. */
static int closing(int fd)
{
    if (!armed)
        return 0;
    const int flags = fcntl(fd, F_GETFL);
    struct stat status;
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !descriptorBelow(fd))
        return 0;
    if (mode != ModeEnospc && mode != ModeErofs)
        return changing(1);
    const long point = __atomic_add_fetch(&changes, 1, __ATOMIC_SEQ_CST);
    if (tracing)
        fprintf(stderr, "fault shim %d: change %ld: %s %s\n", (int)getpid(), point, lastCall ? lastCall : "?",
                lastPath);
    return 0;
}

static int writesFlags(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

#define FAIL_WITH(code) \
    do { \
        errno = (code); \
        return -1; \
    } while (0)

typedef int (*OpenFn)(const char *, int, ...);
typedef int (*OpenAtFn)(int, const char *, int, ...);

static int openCommon(OpenFn real, const char *path, int flags, mode_t modeBits)
{
    if (writesFlags(flags)) {
        const int failure = changing(pathBelow(AT_FDCWD, path));
        if (failure)
            FAIL_WITH(failure);
    }
    return real(path, flags, modeBits);
}

static int openAtCommon(OpenAtFn real, int dirfd, const char *path, int flags, mode_t modeBits)
{
    if (writesFlags(flags)) {
        const int failure = changing(pathBelow(dirfd, path));
        if (failure)
            FAIL_WITH(failure);
    }
    return real(dirfd, path, flags, modeBits);
}

static mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(arguments, int) : 0;
}

int open(const char *path, int flags, ...)
{
    REAL(open);
    lastCall = "open";
    va_list arguments;
    va_start(arguments, flags);
    const mode_t bits = modeOf(flags, arguments);
    va_end(arguments);
    return openCommon(real_open, path, flags, bits);
}

int open64(const char *path, int flags, ...)
{
    REAL(open64);
    lastCall = "open64";
    va_list arguments;
    va_start(arguments, flags);
    const mode_t bits = modeOf(flags, arguments);
    va_end(arguments);
    return openCommon(real_open64, path, flags, bits);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    REAL(openat);
    lastCall = "openat";
    va_list arguments;
    va_start(arguments, flags);
    const mode_t bits = modeOf(flags, arguments);
    va_end(arguments);
    return openAtCommon(real_openat, dirfd, path, flags, bits);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    REAL(openat64);
    lastCall = "openat64";
    va_list arguments;
    va_start(arguments, flags);
    const mode_t bits = modeOf(flags, arguments);
    va_end(arguments);
    return openAtCommon(real_openat64, dirfd, path, flags, bits);
}

/* What a fortified build calls for open and openat without a mode. */
int __open_2(const char *path, int flags)
{
    return open(path, flags);
}

int __open64_2(const char *path, int flags)
{
    return open64(path, flags);
}

int __openat_2(int dirfd, const char *path, int flags)
{
    return openat(dirfd, path, flags);
}

int __openat64_2(int dirfd, const char *path, int flags)
{
    return openat64(dirfd, path, flags);
}

int creat(const char *path, mode_t bits)
{
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, bits);
}

int creat64(const char *path, mode_t bits)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, bits);
}

ssize_t write(int fd, const void *buffer, size_t count)
{
    REAL(write);
    lastCall = "write";
    const int failure = armed ? changing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_write(fd, buffer, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    REAL(pwrite);
    lastCall = "pwrite";
    const int failure = armed ? changing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_pwrite(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off_t offset)
{
    REAL(pwrite64);
    lastCall = "pwrite64";
    const int failure = armed ? changing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_pwrite64(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec *parts, int count)
{
    REAL(writev);
    lastCall = "writev";
    const int failure = armed ? changing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_writev(fd, parts, count);
}

int ftruncate(int fd, off_t length)
{
    REAL(ftruncate);
    lastCall = "ftruncate";
    const int failure = armed ? changing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    REAL(ftruncate64);
    lastCall = "ftruncate64";
    const int failure = armed ? changing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_ftruncate64(fd, length);
}

int close(int fd)
{
    REAL(close);
    lastCall = "close";
    const int failure = closing(fd);
    const int result = real_close(fd);
    if (failure)
        FAIL_WITH(failure);
    return result;
}

int fsync(int fd)
{
    REAL(fsync);
    lastCall = "fsync";
    const int failure = armed ? syncing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    lastCall = "fdatasync";
    const int failure = armed ? syncing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_fdatasync(fd);
}

int syncfs(int fd)
{
    REAL(syncfs);
    lastCall = "syncfs";
    const int failure = armed ? syncing(descriptorBelow(fd)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_syncfs(fd);
}

int rename(const char *from, const char *to)
{
    REAL(rename);
    lastCall = "rename";
    const int failure = changing(pathBelow(AT_FDCWD, from) || pathBelow(AT_FDCWD, to));
    if (failure)
        FAIL_WITH(failure);
    return real_rename(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    REAL(renameat);
    lastCall = "renameat";
    const int failure = changing(pathBelow(fromFolder, from) || pathBelow(toFolder, to));
    if (failure)
        FAIL_WITH(failure);
    return real_renameat(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    REAL(renameat2);
    lastCall = "renameat2";
    const int failure = changing(pathBelow(fromFolder, from) || pathBelow(toFolder, to));
    if (failure)
        FAIL_WITH(failure);
    return real_renameat2(fromFolder, from, toFolder, to, flags);
}

int link(const char *from, const char *to)
{
    REAL(link);
    lastCall = "link";
    const int failure = changing(pathBelow(AT_FDCWD, to));
    if (failure)
        FAIL_WITH(failure);
    return real_link(from, to);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    REAL(linkat);
    lastCall = "linkat";
    const int failure = changing(pathBelow(toFolder, to));
    if (failure)
        FAIL_WITH(failure);
    return real_linkat(fromFolder, from, toFolder, to, flags);
}

int unlink(const char *path)
{
    REAL(unlink);
    lastCall = "unlink";
    const int failure = changing(pathBelow(AT_FDCWD, path));
    if (failure)
        FAIL_WITH(failure);
    return real_unlink(path);
}

int unlinkat(int dirfd, const char *path, int flags)
{
    REAL(unlinkat);
    lastCall = "unlinkat";
    const int failure = changing(pathBelow(dirfd, path));
    if (failure)
        FAIL_WITH(failure);
    return real_unlinkat(dirfd, path, flags);
}

int mkdir(const char *path, mode_t bits)
{
    REAL(mkdir);
    lastCall = "mkdir";
    const int failure = changing(pathBelow(AT_FDCWD, path));
    if (failure)
        FAIL_WITH(failure);
    return real_mkdir(path, bits);
}

int mkdirat(int dirfd, const char *path, mode_t bits)
{
    REAL(mkdirat);
    lastCall = "mkdirat";
    const int failure = changing(pathBelow(dirfd, path));
    if (failure)
        FAIL_WITH(failure);
    return real_mkdirat(dirfd, path, bits);
}

int rmdir(const char *path)
{
    REAL(rmdir);
    lastCall = "rmdir";
    const int failure = changing(pathBelow(AT_FDCWD, path));
    if (failure)
        FAIL_WITH(failure);
    return real_rmdir(path);
}

ssize_t copy_file_range(int in, off_t *inOffset, int out, off_t *outOffset, size_t count, unsigned int flags)
{
    REAL(copy_file_range);
    lastCall = "copy_file_range";
    const int failure = armed ? changing(descriptorBelow(out)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_copy_file_range(in, inOffset, out, outOffset, count, flags);
}

ssize_t sendfile(int out, int in, off_t *offset, size_t count)
{
    REAL(sendfile);
    lastCall = "sendfile";
    const int failure = armed ? changing(descriptorBelow(out)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_sendfile(out, in, offset, count);
}

ssize_t sendfile64(int out, int in, off_t *offset, size_t count)
{
    REAL(sendfile64);
    lastCall = "sendfile64";
    const int failure = armed ? changing(descriptorBelow(out)) : 0;
    if (failure)
        FAIL_WITH(failure);
    return real_sendfile64(out, in, offset, count);
}
