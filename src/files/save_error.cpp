#include "save_error.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string saveFailureReason(const char* fileName, int error)
{
    const std::string name = fileName;
    const std::string::size_type slash = name.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const std::string named = directory == "." ? "the working directory" : "the directory " + directory;
    // A removed directory that a process still stands in keeps its inode, with no
    // links left; a removed one along a path is not found at all.
    struct stat status;
    if (stat(directory.c_str(), &status) == 0) {
        if (status.st_nlink == 0) return named + " no longer exists";
    } else if (errno == ENOENT) {
        return named + " does not exist";
    }
    return std::strerror(error);
}

Failure saveFailure(const char* fileName, int error)
{
    return {std::string("could not save ") + fileName + ": " + saveFailureReason(fileName, error)};
}
