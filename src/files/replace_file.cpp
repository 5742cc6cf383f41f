#include "replace_file.h"

#include "file_system.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

// Names beside the file are drawn at random; this many taken in a row is a fault
// of its own.
static const int tempNameTries = 100;

static const char procSelfFd[] = "/proc/self/fd";

// fileName.XXXXXX, the six letters drawn from the clock, the process and a count.
static std::string tempNameFor(const std::string& fileName)
{
    static unsigned long long count;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long bits = static_cast<unsigned long long>(now.tv_sec) * 1000000007ULL
        + static_cast<unsigned long long>(now.tv_nsec) + (++count << 32)
        + static_cast<unsigned long long>(getpid()) * 0x9e3779b97f4a7c15ULL;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9ULL;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111ebULL;
    bits ^= bits >> 31;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = fileName + ".";
    for (int i = 0; i < 6; ++i) {
        name += letters[bits % 62];
        bits /= 62;
    }
    return name;
}

static std::string directoryOf(const std::string& fileName)
{
    const std::string::size_type slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

// Closes and removes whatever the replacement has made, keeping the failure's errno.
static bool abandon(ReplacementFile& file, int descriptor)
{
    const int error = errno;
    if (file.stream)
        file.files->fclose(file.stream);
    else if (descriptor >= 0)
        file.files->close(descriptor);
    if (file.unnamed >= 0)
        file.files->close(file.unnamed);
    if (!file.tempName.empty())
        file.files->unlink(file.tempName.c_str());
    file.stream = nullptr;
    file.unnamed = -1;
    file.tempName.clear();
    errno = error;
    return false;
}

// A new file beside fileName, for a file system that has no files without a name.
static int openBeside(ReplacementFile& file, mode_t mode)
{
    for (int tries = 1;; ++tries) {
        const std::string name = tempNameFor(file.fileName);
        const int descriptor = file.files->open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            file.tempName = name;
            return descriptor;
        }
        if (errno != EEXIST || tries == tempNameTries)
            return -1;
    }
}

// The umask takes its bits from the mode a file is created with; an older file's
// bits are put back. A file system that refuses them still gets the file.
static void keepMode(const ReplacementFile& file, int descriptor, mode_t mode)
{
    struct stat created;
    if (file.files->fstat(descriptor, &created) == 0 && (created.st_mode & 0777) != mode)
        file.files->fchmod(descriptor, mode);
}

// The name of a series' file: VarnoltPNG-001.png for number 1.
static std::string numberedName(const ReplacementFile& file, int number)
{
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return file.prefix + digits + file.suffix;
}

static bool beginNewFile(ReplacementFile& file, mode_t mode, bool replacingRegularFile);

bool beginNumberedFile(ReplacementFile& file, const FileSystem& files, const char* prefix, const char* suffix)
{
    file = {&files, "", "", nullptr, -1, 0, true, prefix, suffix};
    // The first name stands for the series where the new file is made beside it.
    file.fileName = numberedName(file, 1);
    return beginNewFile(file, 0666, false);
}

bool beginReplacement(ReplacementFile& file, const FileSystem& files, const char* fileName)
{
    file = {&files, fileName, "", nullptr, -1, 0, false, "", ""};
    struct stat older;
    bool replacingRegularFile = false;
    if (file.files->lstat(fileName, &older) == 0) {
        if (S_ISDIR(older.st_mode)) {
            errno = EISDIR;
            return false;
        }
        // A file that opening for writing would refuse is not replaced either; a
        // symbolic link or any other kind of file is.
        if (S_ISREG(older.st_mode)) {
            if (file.files->access(fileName, W_OK) != 0)
                return false;
            replacingRegularFile = true;
        }
    } else if (errno != ENOENT) {
        return false;
    }
    return beginNewFile(file, replacingRegularFile ? older.st_mode & 0777 : 0666, replacingRegularFile);
}

static bool beginNewFile(ReplacementFile& file, mode_t mode, bool replacingRegularFile)
{
    // A file without a name is given one through /proc/self/fd. Where /proc is not
    // mounted it could never have one, and where the file system has no such files
    // there is none: then the new file is made under a name beside fileName.
    struct stat procFds;
    const bool procMounted = file.files->lstat(procSelfFd, &procFds) == 0;
    if (!procMounted && errno != ENOENT)
        return false;
    int descriptor = -1;
    if (procMounted) {
        descriptor = file.files->open(directoryOf(file.fileName).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            file.unnamed = file.files->dup(descriptor);
            if (file.unnamed < 0)
                return abandon(file, descriptor);
        } else if (errno != EOPNOTSUPP && errno != EISDIR) {
            return false;
        }
    }
    if (descriptor < 0)
        descriptor = openBeside(file, mode);
    if (descriptor < 0)
        return false;
    if (replacingRegularFile)
        keepMode(file, descriptor, mode);
    file.stream = file.files->fdopen(descriptor, "wb");
    if (!file.stream)
        return abandon(file, descriptor);
    return true;
}

bool writeReplacement(ReplacementFile& file, const void* bytes, std::size_t size)
{
    if (file.error != 0)
        return false;
    errno = 0;
    if (file.files->write(bytes, size, file.stream) != size)
        file.error = errno != 0 ? errno : EIO;
    return file.error == 0;
}

// The first free name of the series, by links that fail where a name is taken: from
// the file without a name, or from the new file's name beside, which then goes.
static bool giveNumberedName(ReplacementFile& file, const std::string& from)
{
    for (int number = 1; number <= numberedFileLimit; ++number) {
        const std::string name = numberedName(file, number);
        if (file.files->linkat(from.c_str(), name.c_str()) == 0) {
            file.fileName = name;
            if (!file.tempName.empty()) {
                file.files->unlink(file.tempName.c_str());
                file.tempName.clear();
            }
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// linkat never replaces a name: over an older file the new one takes a name of its
// own beside it first, for as long as the rename takes. Only a name that this call
// made goes into tempName, for abandon to remove.
static bool giveName(ReplacementFile& file)
{
    if (file.numbered)
        return giveNumberedName(file, file.unnamed < 0 ? file.tempName
                                                       : std::string(procSelfFd) + "/" + std::to_string(file.unnamed));
    if (file.unnamed < 0)
        return file.files->rename(file.tempName.c_str(), file.fileName.c_str()) == 0;
    const std::string self = std::string(procSelfFd) + "/" + std::to_string(file.unnamed);
    if (file.files->linkat(self.c_str(), file.fileName.c_str()) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // Renamed over an older file, a file whose blocks are not yet allocated has them
    // allocated inside the rename (ext4 does so, for the sake of a crash), which then
    // takes tens of milliseconds for a large capture while the temporary name stands.
    // Starting the write-back here moves that work to before the name exists; what it
    // answers changes nothing.
    sync_file_range(file.unnamed, 0, 0, SYNC_FILE_RANGE_WRITE);
    for (int tries = 1;; ++tries) {
        const std::string name = tempNameFor(file.fileName);
        if (file.files->linkat(self.c_str(), name.c_str()) == 0) {
            file.tempName = name;
            break;
        }
        if (errno != EEXIST || tries == tempNameTries)
            return false;
    }
    return file.files->rename(file.tempName.c_str(), file.fileName.c_str()) == 0;
}

bool finishReplacement(ReplacementFile& file)
{
    if (file.error == 0 && std::ferror(file.stream))
        file.error = EIO;
    // The stream is closed, and what closing it may report is known, before the file
    // has a name; a file without one stays open through the second descriptor.
    const int closed = file.files->fclose(file.stream);
    file.stream = nullptr;
    if (closed != 0 && file.error == 0)
        file.error = errno;
    if (file.error != 0) {
        errno = file.error;
        return abandon(file, -1);
    }
    // A signal that ended the program between a link under a temporary name and the
    // rename over the older file would leave that name behind: the signals that can
    // be held back wait until the file has its own name or none. (SIGKILL cannot be
    // held; that window is two system calls wide.) A mask is a thread's own; Mesa
    // starts its threads with the signals blocked, so the thread that saves is the
    // one that takes the process's signals, and its mask holds them back.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    const bool named = giveName(file);
    if (!named)
        abandon(file, -1);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (!named)
        return false;
    file.tempName.clear();
    // The file is complete under its name: closing a descriptor that wrote nothing
    // cannot take that back, whatever it answers.
    if (file.unnamed >= 0)
        file.files->close(file.unnamed);
    file.unnamed = -1;
    return true;
}

bool replaceFile(const FileSystem& files, const char* fileName, const void* bytes, std::size_t size)
{
    ReplacementFile file;
    if (!beginReplacement(file, files, fileName))
        return false;
    writeReplacement(file, bytes, size);
    return finishReplacement(file);
}
