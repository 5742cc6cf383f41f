// A file system with no room left, for the tests of what cannot be saved.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A tmpfs of a few pages, mounted for the test in a scratch directory of its own and
// detached again, the directory removed with it.
struct SmallFileSystem {
    std::string scratch;
    std::string path;  // the mount point
    bool mounted = false;

    SmallFileSystem()
    {
        char pattern[] = "/tmp/tavrosk-disk-XXXXXX";
        if (!mkdtemp(pattern)) return;
        scratch = pattern;
        path = scratch + "/disk";
        mounted = std::filesystem::create_directory(path) && mount("tavrosk-test", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
        if (scratch.empty()) return;
        rmdir(path.c_str());
        rmdir(scratch.c_str());
    }
    // Writes a file until the file system has no room left.
    bool fill(const std::string& name) const
    {
        std::FILE* filler = std::fopen((path + "/" + name).c_str(), "wb");
        if (!filler) return false;
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        const bool full = errno == ENOSPC;
        std::fclose(filler);
        return full;
    }
};
