// What the capture tests share: a scratch directory, file contents, and the check
// that every failing file operation leaves things as they were.
#pragma once

#include "image/file_ops.h"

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

inline int openDescriptors()
{
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd");
         it != std::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

struct FailurePoints {
    int calls;
    std::set<std::string> failedCalls; // the names of the calls failed
};

// Counts the seam calls of a normal save, then fails each of them in turn. Every
// failed save must answer false with errno set to the injected error, leave the older
// capture byte for byte and no other file in the directory, and close what it opened.
// A last save must then work again.
inline FailurePoints checkEveryFailurePoint(const std::function<bool(const char*)>& save)
{
    const ScratchDir dir;
    const std::string path = dir.file("capture");
    fileOpsFault = {0, 0, EIO, nullptr};
    EXPECT_TRUE(save(path.c_str()));
    const int calls = fileOpsFault.calls;
    const std::string capture = readFile(path);

    const std::string older(capture.size() + 1000, 'o');
    writeFile(path, older);
    const int descriptors = openDescriptors();
    std::set<std::string> failedCalls;
    for (int failAt = 1; failAt <= calls; ++failAt) {
        fileOpsFault = {0, failAt, EIO, nullptr};
        errno = 0;
        const bool saved = save(path.c_str());
        const int error = errno;
        fileOpsFault.failAt = 0;
        const std::string call = fileOpsFault.failedCall ? fileOpsFault.failedCall : "nothing";
        failedCalls.insert(call);
        SCOPED_TRACE("failing call " + std::to_string(failAt) + " of " + std::to_string(calls)
                     + " (" + call + ")");
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, call == "malloc" ? ENOMEM : EIO) << std::strerror(error);
        EXPECT_TRUE(readFile(path) == older);
        EXPECT_EQ(dir.entries(), std::set<std::string>{"capture"});
        EXPECT_EQ(openDescriptors(), descriptors);
    }
    // Were any of these bypassing the seam, their failures would go untried.
    for (const char* call : {"mkstemp", "fdopen", "fchmod", "fwrite", "fflush", "fclose", "rename"})
        EXPECT_EQ(failedCalls.count(call), 1u) << call << " was never failed";

    fileOpsFault = {0, 0, EIO, nullptr};
    EXPECT_TRUE(save(path.c_str()));
    EXPECT_TRUE(readFile(path) == capture);
    return {calls, failedCalls};
}
