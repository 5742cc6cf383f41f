// The only way the capture writers reach the file system and the allocator. Each
// call does what the standard call of the same name does, and counts itself, so that
// a test can make any one of them fail and see what the writers do about it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <sys/types.h>

// The call numbered failAt (counting every call below from 1 since calls was last
// set to 0) fails with errno set to error (ENOMEM for an allocation), doing nothing
// but what the real call does even when it fails; failedCall then names it. failAt 0
// lets every call through.
struct FileOpsFault {
    int calls;
    int failAt;
    int error;
    const char* failedCall;
};
extern FileOpsFault fileOpsFault;

void* captureMalloc(std::size_t size);
int captureMkstemp(char* pathTemplate);
std::FILE* captureFdopen(int descriptor, const char* mode);
int captureFchmod(int descriptor, mode_t mode);
// Returns the number of bytes written.
std::size_t captureFwrite(const void* data, std::size_t size, std::FILE* file);
int captureFflush(std::FILE* file);
// Like fclose, a failing close still releases the stream and its descriptor.
int captureFclose(std::FILE* file);
int captureClose(int descriptor);
int captureRename(const char* from, const char* to);
int captureUnlink(const char* path);
