// The only way the file writing and the capture writers reach the file system and
// the allocator. Each call does what the standard call of the same name does, and
// counts itself, so that a test can make any one of them fail and see what the
// writers do about it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>

// The call numbered failAt (counting every call below from 1 since calls was last
// set to 0) fails with errno set to error (ENOMEM for an allocation), doing nothing
// but what the real call does even when it fails; failedCall then names it. failAt 0
// lets every call through. A tmpfileError other than 0 makes every open with
// O_TMPFILE fail with it, as on a file system that has no files without a name; a
// procError other than 0 makes every lstat and linkat of a path under /proc fail
// with it, as where /proc is not mounted (ENOENT).
struct FileOpsFault {
    int calls;
    int failAt;
    int error;
    const char* failedCall;
    int tmpfileError;
    int procError;
};
extern FileOpsFault fileOpsFault;

void* ioMalloc(std::size_t size);
int ioLstat(const char* path, struct stat* status);
// faccessat at the working directory with the effective ids, not following a link.
int ioAccess(const char* path, int mode);
int ioOpen(const char* path, int flags, mode_t mode);
int ioDup(int descriptor);
std::FILE* ioFdopen(int descriptor, const char* mode);
int ioFstat(int descriptor, struct stat* status);
int ioFchmod(int descriptor, mode_t mode);
// Returns the number of bytes written.
std::size_t ioFwrite(const void* data, std::size_t size, std::FILE* file);
// Like fclose, a failing close still releases the stream and its descriptor.
int ioFclose(std::FILE* file);
int ioClose(int descriptor);
// linkat at the working directory, following a link at from.
int ioLinkat(const char* from, const char* to);
int ioRename(const char* from, const char* to);
int ioUnlink(const char* path);
