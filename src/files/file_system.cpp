/*
 * Fills the table of file and memory calls with the system's own, through small wrappers where a
 * call's parameters differ from those of the table's member.
 */
#include "file_system.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int accessHere(const char* path, int mode)
{
    return faccessat(AT_FDCWD, path, mode, AT_EACCESS | AT_SYMLINK_NOFOLLOW);
}

int openFile(const char* path, int flags, mode_t mode) { return open(path, flags, mode); }

int dupClosedOnExec(int descriptor) { return fcntl(descriptor, F_DUPFD_CLOEXEC, 0); }

// An empty image has no pixel buffer, and fwrite takes no null pointer.
std::size_t writeBytes(const void* data, std::size_t size, std::FILE* file)
{
    return size == 0 ? 0 : std::fwrite(data, 1, size, file);
}

int linkHere(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW); }

}  // namespace

// Set by position, in the order of FileSystem's members: linkHere and rename have the same type,
// so swapping them would still compile.
const FileSystem systemFiles = {
    std::malloc, ::lstat, accessHere, openFile, dupClosedOnExec, ::fdopen, ::fstat, ::fchmod,
    ::read, writeBytes, std::fclose, ::close, linkHere, std::rename, ::unlink,
};
