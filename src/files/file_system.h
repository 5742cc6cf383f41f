// The calls through which the file writing, the capture writers and the setup
// reader reach the file system and the allocator, passed to each of them, so that a
// test can hand them a file system of its own that fails any one call.
#pragma once

#include <cstddef>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>

// Each member does what the standard call of the same name does and, failing, sets
// errno as it does.
struct FileSystem {
    void* (*allocate)(std::size_t size);
    int (*lstat)(const char* path, struct stat* status);
    // faccessat at the working directory with the effective ids, not following a link.
    int (*access)(const char* path, int mode);
    int (*open)(const char* path, int flags, mode_t mode);
    int (*dup)(int descriptor);
    std::FILE* (*fdopen)(int descriptor, const char* mode);
    int (*fstat)(int descriptor, struct stat* status);
    int (*fchmod)(int descriptor, mode_t mode);
    ssize_t (*read)(int descriptor, void* data, std::size_t size);
    // fwrite of size bytes; returns the number of bytes written.
    std::size_t (*write)(const void* data, std::size_t size, std::FILE* file);
    // Like fclose, a failing close still releases the stream and its descriptor.
    int (*fclose)(std::FILE* file);
    int (*close)(int descriptor);
    // linkat at the working directory, following a link at from.
    int (*linkat)(const char* from, const char* to);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The system's own calls.
extern const FileSystem systemFiles;
