// What the capture tests share: a scratch directory, file contents, a file system
// that fails the call a test names, and the check that every failing file operation
// leaves things as they were.
#pragma once

#include "files/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

// A fresh directory under the system's temporary directory, removed with all it holds.
struct ScratchDir {
    std::filesystem::path path;

    ScratchDir()
    {
        std::string name = (std::filesystem::temp_directory_path() / "tavrosk-image.XXXXXX").string();
        if (!mkdtemp(&name[0]))
            ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        path = name;
    }
    ~ScratchDir()
    {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(path);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }

    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.insert(entry.path().filename().string());
        return names;
    }
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The descriptors open on files in the directory, unnamed ones included. Only these:
// the process has others that come and go by themselves, such as those of the
// threads that write Mesa's shader cache.
inline int openDescriptors(const std::filesystem::path& directory)
{
    const std::string prefix = directory.string() + "/";
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// What faultyFiles does. The call numbered failAt (counting every call from 1 since
// calls was last set to 0) fails with errno set to error (ENOMEM for an allocation),
// doing nothing but what the system's call does even when it fails; failedCall then
// names it. failAt 0 lets every call through. A tmpfileError other than 0 makes every
// open with O_TMPFILE fail with it, as on a file system that has no files without a
// name; a procError other than 0 makes every lstat and linkat of a path under /proc
// fail with it, as where /proc is not mounted (ENOENT).
struct FaultPlan {
    int calls;
    int failAt;
    int error;
    const char* failedCall;
    int tmpfileError;
    int procError;
};
inline FaultPlan faultPlan = {0, 0, 0, nullptr, 0, 0};

inline bool injectFault(const char* call, int error)
{
    ++faultPlan.calls;
    if (faultPlan.calls != faultPlan.failAt) return false;
    faultPlan.failedCall = call;
    errno = error;
    return true;
}

inline bool injectFault(const char* call) { return injectFault(call, faultPlan.error); }

inline bool missingProc(const char* path)
{
    if (faultPlan.procError == 0 || std::strncmp(path, "/proc/", 6) != 0) return false;
    errno = faultPlan.procError;
    return true;
}

// A failing close still closes, as the system's does.
template <typename Close, typename Handle>
int closeFailing(const char* call, Close close, Handle handle, int failed)
{
    if (!injectFault(call)) return close(handle);
    const int error = errno;
    close(handle);
    errno = error;
    return failed;
}

// The system's file calls, through faultPlan.
inline const FileSystem faultyFiles = {
    [](std::size_t size) { return injectFault("malloc", ENOMEM) ? nullptr : systemFiles.allocate(size); },
    [](const char* path, struct stat* status) {
        return injectFault("lstat") || missingProc(path) ? -1 : systemFiles.lstat(path, status);
    },
    [](const char* path, int mode) { return injectFault("faccessat") ? -1 : systemFiles.access(path, mode); },
    [](const char* path, int flags, mode_t mode) {
        if (injectFault("open")) return -1;
        if ((flags & O_TMPFILE) == O_TMPFILE && faultPlan.tmpfileError != 0) {
            errno = faultPlan.tmpfileError;
            return -1;
        }
        return systemFiles.open(path, flags, mode);
    },
    [](int descriptor) { return injectFault("dup") ? -1 : systemFiles.dup(descriptor); },
    [](int descriptor, const char* mode) {
        return injectFault("fdopen") ? nullptr : systemFiles.fdopen(descriptor, mode);
    },
    [](int descriptor, struct stat* status) { return injectFault("fstat") ? -1 : systemFiles.fstat(descriptor, status); },
    [](int descriptor, mode_t mode) { return injectFault("fchmod") ? -1 : systemFiles.fchmod(descriptor, mode); },
    [](int descriptor, void* data, std::size_t size) {
        return injectFault("read") ? ssize_t(-1) : systemFiles.read(descriptor, data, size);
    },
    [](const void* data, std::size_t size, std::FILE* file) {
        return injectFault("fwrite") ? std::size_t(0) : systemFiles.write(data, size, file);
    },
    [](std::FILE* file) { return closeFailing("fclose", systemFiles.fclose, file, EOF); },
    [](int descriptor) { return closeFailing("close", systemFiles.close, descriptor, -1); },
    [](const char* from, const char* to) {
        return injectFault("linkat") || missingProc(from) ? -1 : systemFiles.linkat(from, to);
    },
    [](const char* from, const char* to) { return injectFault("rename") ? -1 : systemFiles.rename(from, to); },
    [](const char* path) { return injectFault("unlink") ? -1 : systemFiles.unlink(path); },
};

struct FailurePoints {
    int calls; // in the six ways of saving together
    std::set<std::string> failedCalls; // the names of the calls failed
};

// Calls whose failure must not fail a save: those that only put an older file's mode
// back, and the close of a file that is complete under its name.
inline bool harmlessFailure(const std::string& call)
{
    return call == "fstat" || call == "fchmod" || call == "close";
}

// The three ways a new file comes to be: without a name, named through /proc once
// complete; under a name beside the capture's where /proc is not mounted; the same
// where the file system has no files without a name.
struct FileSystemKind {
    const char* name;
    int tmpfileError;
    int procError;
};

inline const FileSystemKind fileSystemKinds[] = {
    {"with unnamed files", 0, 0},
    {"without /proc", 0, ENOENT},
    {"without unnamed files", EOPNOTSUPP, 0},
};

inline void setFaultPlan(const FileSystemKind& kind, int failAt)
{
    faultPlan = {0, failAt, EIO, nullptr, kind.tmpfileError, kind.procError};
}

// Counts the file system calls of a normal save through faultyFiles, then fails
// each of them in turn, over an
// older file (whose mode the umask would change) and where there is none, on each
// kind of file system above. Every failed save must answer
// false with errno set to the injected error, leave the older capture byte for byte
// (or nothing) and no other file in the directory, and close what it opened. A last
// save must then work again.
inline FailurePoints checkEveryFailurePoint(const std::function<bool(const FileSystem&, const char*)>& save)
{
    FailurePoints points{0, {}};
    const mode_t originalUmask = umask(022);
    for (const FileSystemKind& kind : fileSystemKinds)
        for (const bool olderFile : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + (olderFile ? "over an older file" : "a new file"));
            const ScratchDir dir;
            const std::string path = dir.file("capture");
            setFaultPlan(kind, 0);
            EXPECT_TRUE(save(faultyFiles, path.c_str()));
            const std::string capture = readFile(path);

            const std::string older(capture.size() + 1000, 'o');
            const auto putOlder = [&] {
                std::filesystem::remove(path);
                if (!olderFile) return;
                writeFile(path, older);
                std::filesystem::permissions(path, std::filesystem::perms(0666));
            };
            putOlder();
            const std::set<std::string> leftAlone =
                olderFile ? std::set<std::string>{"capture"} : std::set<std::string>{};
            setFaultPlan(kind, 0);
            EXPECT_TRUE(save(faultyFiles, path.c_str()));
            const int calls = faultPlan.calls;
            points.calls += calls;
            putOlder();
            const int descriptors = openDescriptors(dir.path);
            for (int failAt = 1; failAt <= calls; ++failAt) {
                setFaultPlan(kind, failAt);
                errno = 0;
                const bool saved = save(faultyFiles, path.c_str());
                const int error = errno;
                faultPlan.failAt = 0;
                const std::string call = faultPlan.failedCall ? faultPlan.failedCall : "nothing";
                points.failedCalls.insert(call);
                SCOPED_TRACE("failing call " + std::to_string(failAt) + " of " + std::to_string(calls)
                             + " (" + call + ")");
                if (harmlessFailure(call)) {
                    EXPECT_TRUE(saved) << std::strerror(error);
                    EXPECT_TRUE(readFile(path) == capture);
                    EXPECT_EQ(dir.entries(), std::set<std::string>{"capture"});
                    putOlder();
                } else {
                    EXPECT_FALSE(saved);
                    EXPECT_EQ(error, call == "malloc" ? ENOMEM : EIO) << std::strerror(error);
                    EXPECT_TRUE(!olderFile || readFile(path) == older);
                    EXPECT_EQ(dir.entries(), leftAlone);
                }
                EXPECT_EQ(openDescriptors(dir.path), descriptors);
            }
            setFaultPlan(kind, 0);
            EXPECT_TRUE(save(faultyFiles, path.c_str()));
            EXPECT_TRUE(readFile(path) == capture);
        }
    setFaultPlan(fileSystemKinds[0], 0);
    umask(originalUmask);
    // Were any of these bypassing the file system given, their failures would go untried.
    for (const char* call : {"lstat", "faccessat", "open", "dup", "fdopen", "fstat", "fchmod",
                             "fwrite", "fclose", "linkat", "rename", "close"})
        EXPECT_EQ(points.failedCalls.count(call), 1u) << call << " was never failed";
    return points;
}
