#include "core/setup/setup_folder.h"

#include "core/setup/setup_file.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Enough of a file for its first line as a setup has it, a byte-order mark and
// spaces around it.
constexpr std::size_t firstBytes = 64;

bool beginsAsASetup(const FileSystem& files, const std::string& path)
{
    // Not waiting on a FIFO, as a setup is read; only a regular file counts.
    const int descriptor = files.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (descriptor < 0) return false;
    struct stat status;
    char data[firstBytes];
    std::size_t size = 0;
    if (files.fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        while (size < sizeof data) {
            const ssize_t got = files.read(descriptor, data + size, sizeof data - size);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            size += static_cast<std::size_t>(got);
        }
    }
    files.close(descriptor);
    return size > 0 && beginsASetup(data, size);
}

}  // namespace

std::string folderOf(const char* setupFile)
{
    if (!setupFile) return ".";
    const std::string path = setupFile;
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string pathInFolder(const std::string& folder, const std::string& name)
{
    if (folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<std::string> setupsInFolder(const FileSystem& files, const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> setups;
    for (const std::string& name : names) {
        if (static_cast<int>(setups.size()) == setupFolderLimit) break;
        if (beginsAsASetup(files, pathInFolder(folder, name))) setups.push_back(name);
    }
    return setups;
}

int steppedSetup(int place, int count, int sign)
{
    if (count == 0) return -1;
    if (place < 0 || place >= count) return sign > 0 ? 0 : count - 1;
    const int next = place + sign;
    return next >= 0 && next < count ? next : -1;
}
