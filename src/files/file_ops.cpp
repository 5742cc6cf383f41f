/*
 * Wraps the system's calls so that a chosen one can be made to fail. Each wrapper first goes
 * through injectFault, which counts the call in the shared fileOpsFault and sets errno when its
 * number is failAt; otherwise the real call runs. The two closing wrappers release their resource
 * in either case. A call failed by tmpfileError or procError has been counted before that.
 */
#include "file_ops.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

FileOpsFault fileOpsFault = {0, 0, 0, nullptr, 0, 0};

static bool injectFault(const char* call, int error)
{
    ++fileOpsFault.calls;
    // The count is raised first, so after a reset to 0 it is at least 1 here and failAt 0 matches
    // nothing; with failAt 3 the third call fails and the fourth goes through again.
    if (fileOpsFault.calls != fileOpsFault.failAt)
        return false;
    fileOpsFault.failedCall = call;
    errno = error;
    return true;
}

static bool injectFault(const char* call) { return injectFault(call, fileOpsFault.error); }

static bool missingProc(const char* path)
{
    if (fileOpsFault.procError == 0 || std::strncmp(path, "/proc/", 6) != 0)
        return false;
    errno = fileOpsFault.procError;
    return true;
}

void* ioMalloc(std::size_t size)
{
    return injectFault("malloc", ENOMEM) ? nullptr : std::malloc(size);
}

int ioLstat(const char* path, struct stat* status)
{
    return injectFault("lstat") || missingProc(path) ? -1 : lstat(path, status);
}

int ioAccess(const char* path, int mode)
{
    return injectFault("faccessat") ? -1
                                    : faccessat(AT_FDCWD, path, mode, AT_EACCESS | AT_SYMLINK_NOFOLLOW);
}

int ioOpen(const char* path, int flags, mode_t mode)
{
    if (injectFault("open"))
        return -1;
    // On Linux O_TMPFILE has several bits, O_DIRECTORY among them, so all of them must be set: a
    // plain open of a directory does not match.
    if ((flags & O_TMPFILE) == O_TMPFILE && fileOpsFault.tmpfileError != 0) {
        errno = fileOpsFault.tmpfileError;
        return -1;
    }
    return open(path, flags, mode);
}

int ioDup(int descriptor) { return injectFault("dup") ? -1 : fcntl(descriptor, F_DUPFD_CLOEXEC, 0); }

std::FILE* ioFdopen(int descriptor, const char* mode)
{
    return injectFault("fdopen") ? nullptr : fdopen(descriptor, mode);
}

int ioFstat(int descriptor, struct stat* status)
{
    return injectFault("fstat") ? -1 : fstat(descriptor, status);
}

int ioFchmod(int descriptor, mode_t mode)
{
    return injectFault("fchmod") ? -1 : fchmod(descriptor, mode);
}

std::size_t ioFwrite(const void* data, std::size_t size, std::FILE* file)
{
    if (injectFault("fwrite")) return 0;
    // An empty image has no pixel buffer, and fwrite takes no null pointer.
    return size == 0 ? 0 : std::fwrite(data, 1, size, file);
}

int ioFclose(std::FILE* file)
{
    if (!injectFault("fclose"))
        return std::fclose(file);
    // The real close may change errno, so the injected error is kept across it. The stream is gone
    // although EOF is returned, and must not be closed again.
    const int error = errno;
    std::fclose(file);
    errno = error;
    return EOF;
}

int ioClose(int descriptor)
{
    if (!injectFault("close"))
        return close(descriptor);
    const int error = errno;
    close(descriptor);
    errno = error;
    return -1;
}

int ioLinkat(const char* from, const char* to)
{
    return injectFault("linkat") || missingProc(from) ? -1
                                                      : linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

int ioRename(const char* from, const char* to)
{
    return injectFault("rename") ? -1 : std::rename(from, to);
}

int ioUnlink(const char* path) { return injectFault("unlink") ? -1 : unlink(path); }
