// What the capture tests share: a scratch directory, file contents, and the check
// that every failing file operation leaves things as they were.
#pragma once

#include "files/file_ops.h"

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

inline void setFileOpsFault(const FileSystemKind& kind, int failAt)
{
    fileOpsFault = {0, failAt, EIO, nullptr, kind.tmpfileError, kind.procError};
}

// Counts the seam calls of a normal save, then fails each of them in turn, over an
// older file (whose mode the umask would change) and where there is none, on each
// kind of file system above. Every failed save must answer
// false with errno set to the injected error, leave the older capture byte for byte
// (or nothing) and no other file in the directory, and close what it opened. A last
// save must then work again.
inline FailurePoints checkEveryFailurePoint(const std::function<bool(const char*)>& save)
{
    FailurePoints points{0, {}};
    const mode_t originalUmask = umask(022);
    for (const FileSystemKind& kind : fileSystemKinds)
        for (const bool olderFile : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + (olderFile ? "over an older file" : "a new file"));
            const ScratchDir dir;
            const std::string path = dir.file("capture");
            setFileOpsFault(kind, 0);
            EXPECT_TRUE(save(path.c_str()));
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
            setFileOpsFault(kind, 0);
            EXPECT_TRUE(save(path.c_str()));
            const int calls = fileOpsFault.calls;
            points.calls += calls;
            putOlder();
            const int descriptors = openDescriptors(dir.path);
            for (int failAt = 1; failAt <= calls; ++failAt) {
                setFileOpsFault(kind, failAt);
                errno = 0;
                const bool saved = save(path.c_str());
                const int error = errno;
                fileOpsFault.failAt = 0;
                const std::string call = fileOpsFault.failedCall ? fileOpsFault.failedCall : "nothing";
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
            setFileOpsFault(kind, 0);
            EXPECT_TRUE(save(path.c_str()));
            EXPECT_TRUE(readFile(path) == capture);
        }
    setFileOpsFault(fileSystemKinds[0], 0);
    umask(originalUmask);
    // Were any of these bypassing the seam, their failures would go untried.
    for (const char* call : {"lstat", "faccessat", "open", "dup", "fdopen", "fstat", "fchmod",
                             "fwrite", "fclose", "linkat", "rename", "close"})
        EXPECT_EQ(points.failedCalls.count(call), 1u) << call << " was never failed";
    return points;
}
