/*
 * Each wrapper asks injectFault first, which numbers the call in one shared counter and decides
 * whether it fails. A chosen call sets errno and returns the standard call's failure value; the
 * others go straight through.
 */
#include "file_ops.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

FileOpsFault fileOpsFault = {0, 0, 0, nullptr};

static bool injectFault(const char* call, int error)
{
    ++fileOpsFault.calls;
    // Counting comes before the comparison: with failAt 3, calls 1 and 2 pass, the third fails and
    // the fourth passes again, so clean-up after the failure really runs.
    if (fileOpsFault.calls != fileOpsFault.failAt)
        return false;
    fileOpsFault.failedCall = call;
    errno = error;
    return true;
}

static bool injectFault(const char* call) { return injectFault(call, fileOpsFault.error); }

void* captureMalloc(std::size_t size)
{
    return injectFault("malloc", ENOMEM) ? nullptr : std::malloc(size);
}

int captureMkstemp(char* pathTemplate)
{
    return injectFault("mkstemp") ? -1 : mkstemp(pathTemplate);
}

std::FILE* captureFdopen(int descriptor, const char* mode)
{
    return injectFault("fdopen") ? nullptr : fdopen(descriptor, mode);
}

int captureFchmod(int descriptor, mode_t mode)
{
    return injectFault("fchmod") ? -1 : fchmod(descriptor, mode);
}

std::size_t captureFwrite(const void* data, std::size_t size, std::FILE* file)
{
    // A size of 0 is still counted above, and the 0 returned equals the bytes asked for.
    if (injectFault("fwrite")) return 0;
    // An empty image has no pixel buffer, and fwrite takes no null pointer.
    return size == 0 ? 0 : std::fwrite(data, 1, size, file);
}

int captureFflush(std::FILE* file) { return injectFault("fflush") ? EOF : std::fflush(file); }

int captureFclose(std::FILE* file)
{
    if (!injectFault("fclose"))
        return std::fclose(file);
    // The real fclose may change errno, so the injected error is put back after it.
    const int error = errno;
    std::fclose(file);
    errno = error;
    return EOF;
}

int captureClose(int descriptor)
{
    if (!injectFault("close"))
        return close(descriptor);
    // The descriptor is really closed here too, so the caller must not close it again after the
    // -1.
    const int error = errno;
    close(descriptor);
    errno = error;
    return -1;
}

int captureRename(const char* from, const char* to)
{
    return injectFault("rename") ? -1 : std::rename(from, to);
}

int captureUnlink(const char* path) { return injectFault("unlink") ? -1 : unlink(path); }
