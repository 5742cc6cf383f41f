// The capture encoders and file handling, without a window: exact bytes of tiny
// images, and what a failing file system leaves behind.
#include "capture_checks.h"
#include "pictures.h"
#include "support/in_child.h"

#include "files/replace_file.h"
#include "image/image_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <linux/capability.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the TGA and BMP writers, and at the end replaceFile on its own, against real directories
// and judges them by what is on disk afterwards: bytes, file mode and directory entries. Both
// writers sit behind one function signature, so most tests loop over them with pictures that lay
// out their own pixels for each format. Faults that need changed capabilities, limits or mounts
// are set up in a child process, which hands back errno or a reserved code while the parent
// inspects the directory. The last two tests pass the save as a callable that accepts any
// FileSystem, so that calls can be made to fail one way or another.
std::string bytesFromHex(const std::string& hex)
{
    std::istringstream in(hex);
    std::string bytes;
    // An integer, because >> into a character type would take one character instead of a hex
    // number.
    unsigned int byte;
    // Any run of white space separates two bytes, so the tables can group them with double spaces;
    // an empty string gives no bytes.
    while (in >> std::hex >> byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

std::string hexFromBytes(const std::string& bytes)
{
    std::string hex;
    // Two digits, a space and the terminating zero fill it exactly.
    char digits[4];
    // Unsigned, since a negative char would be widened and print as ffffff89 instead of 89.
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x ", byte);
        hex += digits;
    }
    return hex;
}

bool saveTga(const FileSystem& files, const char* path, const Picture& picture)
{
    return writeTGA(files, path, picture.bgrRows().data(), picture.width, picture.height);
}

// The BMP writer takes rows that are already padded, so the padding is made here and not by the
// writer.
bool saveBmp(const FileSystem& files, const char* path, const Picture& picture)
{
    return writeBMP(files, path, picture.paddedBgrRows().data(), picture.width, picture.height);
}

struct WriterCase {
    const char* name;
    // On false the cause is in errno, which the child processes below return as their result.
    bool (*save)(const FileSystem& files, const char* path, const Picture& picture);
};

// A row added here goes through each test that loops over the writers.
const WriterCase writers[] = {{"TGA", saveTga}, {"BMP", saveBmp}};

// A picture given as red, green, blue bytes, and the files it makes.
struct EncodingCase {
    int width;
    int height;
    // Bottom row first, as Picture holds it; the bytes swap to blue, green, red on the way to
    // either file.
    const char* rgb;
    const char* tga;
    const char* bmpHeaders; // all but the six zero fields that close the info header
    const char* bmpRows;
};

TEST(Encoders, WriteTinyImagesByteForByte)
{
    // The BMP size field counts 54 header bytes and the padded rows. At 3x2 a row of 9 bytes is
    // padded to 12, so 54 + 2 * 12 = 78, which is 4e; at 300x0 only the headers remain, 36.
    const EncodingCase cases[] = {
        {1, 1, "11 22 33",
         "00 00 02 00 00 00 00 00 00 00 00 00 01 00 01 00 18 00  33 22 11",
         "42 4d 3a 00 00 00 00 00 00 00 36 00 00 00  28 00 00 00 01 00 00 00 01 00 00 00 01 00 18 00",
         "33 22 11 00"},
        {2, 1, "01 02 03 04 05 06",
         "00 00 02 00 00 00 00 00 00 00 00 00 02 00 01 00 18 00  03 02 01 06 05 04",
         "42 4d 3e 00 00 00 00 00 00 00 36 00 00 00  28 00 00 00 02 00 00 00 01 00 00 00 01 00 18 00",
         "03 02 01 06 05 04 00 00"},
        {3, 2, "10 11 12 13 14 15 16 17 18  20 21 22 23 24 25 26 27 28",
         "00 00 02 00 00 00 00 00 00 00 00 00 03 00 02 00 18 00"
         "  12 11 10 15 14 13 18 17 16  22 21 20 25 24 23 28 27 26",
         "42 4d 4e 00 00 00 00 00 00 00 36 00 00 00  28 00 00 00 03 00 00 00 02 00 00 00 01 00 18 00",
         "12 11 10 15 14 13 18 17 16 00 00 00  22 21 20 25 24 23 28 27 26 00 00 00"},
        // The 16-bit TGA fields and the 32-bit BMP fields beyond their lowest byte.
        {300, 0, "", "00 00 02 00 00 00 00 00 00 00 00 00 2c 01 00 00 18 00",
         "42 4d 36 00 00 00 00 00 00 00 36 00 00 00  28 00 00 00 2c 01 00 00 00 00 00 00 01 00 18 00",
         ""},
    };
    // Six fields of four bytes. With the 30 bytes spelt out in each case they make 54, or 36 in
    // hex, the pixel offset that the header itself states.
    const std::string bmpZeros(24, '\0');
    const ScratchDir dir;
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string rgb = bytesFromHex(c.rgb);
        const Picture picture{c.width, c.height, {rgb.begin(), rgb.end()}};
        ASSERT_TRUE(saveTga(systemFiles, dir.file("t.tga").c_str(), picture));
        // The expected text goes through bytes and back too, which evens out its spacing;
        // comparing hex keeps a failure readable.
        EXPECT_EQ(hexFromBytes(readFile(dir.file("t.tga"))), hexFromBytes(bytesFromHex(c.tga)));
        ASSERT_TRUE(saveBmp(systemFiles, dir.file("b.bmp").c_str(), picture));
        EXPECT_EQ(hexFromBytes(readFile(dir.file("b.bmp"))),
                  hexFromBytes(bytesFromHex(c.bmpHeaders) + bmpZeros + bytesFromHex(c.bmpRows)));
    }
}

TEST(Encoders, BmpRowsFollowTheHeaderAsGiven)
{
    // Widths up to 20 give every length of padding several times; 1001 by 777 is a
    // file larger than the stream's buffer.
    std::vector<std::pair<int, int>> sizes;
    for (int width = 1; width <= 20; ++width)
        sizes.push_back({width, 3});
    sizes.push_back({1001, 777});
    const ScratchDir dir;
    for (const auto& size : sizes) {
        const Picture picture = patternPicture(size.first, size.second);
        ASSERT_TRUE(saveBmp(systemFiles, dir.file("b.bmp").c_str(), picture));
        const std::vector<unsigned char> bgr = picture.bgrRows();
        std::string rows;
        for (int y = 0; y < picture.height; ++y) {
            rows.append(bgr.begin() + std::size_t(y) * picture.width * 3,
                        bgr.begin() + std::size_t(y + 1) * picture.width * 3);
            // Widths 1, 2, 3 and 4 need 1, 2, 3 and 0 bytes here: 4 - 3, 8 - 6, 12 - 9 and 12 -
            // 12.
            rows.append(bmpRowBytes(picture.width) - picture.width * 3, '\0');
        }
        const std::string file = readFile(dir.file("b.bmp"));
        // The size is compared first because compare throws when the file is shorter than 54
        // bytes. A plain truth value keeps megabytes of pixels out of the failure message.
        EXPECT_TRUE(file.size() == 54 + rows.size() && file.compare(54, std::string::npos, rows) == 0)
            << picture.width << "x" << picture.height;
    }
}

TEST(Encoders, BmpRowBytesRoundUpToFour)
{
    // Three bytes a pixel, then up to a multiple of four: 501 gives 1503 and so 1504, while 500
    // gives 1500 and stays.
    const struct {
        int width;
        int rowBytes;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {500, 1500}, {501, 1504}, {503, 1512}};
    for (const auto& c : cases)
        EXPECT_EQ(bmpRowBytes(c.width), c.rowBytes) << "width " << c.width;
}

TEST(Encoders, NewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    // Lies outside the permission bits that the cases use, so it cannot be taken for an older
    // file's mode.
    const mode_t none = 01000; // no older file (printed as 1000)
    // A new file gets 0666 less the umask, so 022 leaves 0644. An older 0666 stays 0666 under the
    // same umask, which tells a kept mode from a fresh one.
    const struct {
        mode_t older;
        mode_t umask;
        mode_t mode;
    } cases[] = {{none, 022, 0644}, {none, 077, 0600}, {none, 0, 0666},
                 {0640, 022, 0640}, {0666, 022, 0666}, {0604, 077, 0604}, {0600, 0, 0600}};
    const ScratchDir dir;
    // The umask belongs to the whole process, so it is put back after the loops for the tests that
    // follow.
    const mode_t original = umask(022);
    for (const auto& c : cases)
        for (const WriterCase& writer : writers) {
            char trace[64];
            std::snprintf(trace, sizeof trace, "%s, older file %o, umask %03o", writer.name,
                          static_cast<unsigned>(c.older), static_cast<unsigned>(c.umask));
            SCOPED_TRACE(trace);
            const std::string path = dir.file("capture");
            // The round before left its capture here, which would turn a case without an older
            // file into a replacement.
            std::filesystem::remove(path);
            if (c.older != none) {
                writeFile(path, "older");
                // Set explicitly, since the mode a file is created with depends on the umask.
                std::filesystem::permissions(path, std::filesystem::perms(c.older));
            }
            umask(c.umask);
            ASSERT_TRUE(writer.save(systemFiles, path.c_str(), patternPicture(2, 2)));
            struct stat status;
            ASSERT_EQ(stat(path.c_str(), &status), 0);
            // Masks off the file type and keeps the set-id and sticky bits, so that a stray one
            // would show.
            EXPECT_EQ(status.st_mode & 07777, c.mode);
            // The umask can be read only by setting it; this also restores 022 for making the next
            // round's older file.
            EXPECT_EQ(umask(022), c.umask) << "the writer left the umask changed";
        }
    umask(original);
}

TEST(Encoders, SymbolicLinkAtTheNameIsReplacedNotFollowed)
{
    for (const WriterCase& writer : writers) {
        SCOPED_TRACE(writer.name);
        const ScratchDir dir;
        const Picture picture = patternPicture(5, 3);
        ASSERT_TRUE(writer.save(systemFiles, dir.file("reference").c_str(), picture));
        writeFile(dir.file("target"), "not a capture");
        // Link targets are relative, so they resolve inside the scratch directory; the second
        // names no file.
        const struct {
            const char* link;
            const char* points;
        } links[] = {{"to-target", "target"}, {"dangling", "absent"}};
        for (const auto& l : links) {
            ASSERT_EQ(symlink(l.points, dir.file(l.link).c_str()), 0);
            ASSERT_TRUE(writer.save(systemFiles, dir.file(l.link).c_str(), picture)) << l.link;
            // symlink_status looks at the name itself. A plain status would follow a surviving
            // link to its target and call that regular.
            EXPECT_TRUE(std::filesystem::is_regular_file(
                std::filesystem::symlink_status(dir.file(l.link))))
                << l.link;
            EXPECT_TRUE(readFile(dir.file(l.link)) == readFile(dir.file("reference"))) << l.link;
        }
        EXPECT_EQ(readFile(dir.file("target")), "not a capture");
        // Without "absent" in the set, this also shows that the dangling link's target was not
        // created.
        EXPECT_EQ(dir.entries(),
                  (std::set<std::string>{"reference", "target", "to-target", "dangling"}));
    }
}

const int unexpectedSuccess = 0;
// Linux errno numbers are positive and well below this, so neither reserved code can be mistaken
// for one.
const int setupFailed = 254;

// Without these root writes into any directory, whatever its mode.
bool dropDirectoryOverride()
{
    // Process id 0 means the caller itself.
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3];
    // The present sets are read first, so that capset changes just the two bits cleared below.
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Each set is spread over 32-bit words. CAP_DAC_OVERRIDE is 1 and CAP_DAC_READ_SEARCH is
        // 2, so both fall in word 0, as bits 2 and 4.
        data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        // Cleared as well, because a capability left in the permitted set could be made effective
        // again.
        data[CAP_TO_INDEX(capability)].permitted &= ~CAP_TO_MASK(capability);
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// The writer's save in a child that has dropped the override: errno, or
// unexpectedSuccess.
int saveWithoutDirectoryOverride(const ScratchDir& dir, const WriterCase& writer, const Picture& picture)
{
    // A dropped capability does not come back, so only a child gives it up and the test process
    // keeps its own.
    return inChild([&] {
        if (!dropDirectoryOverride())
            return setupFailed;
        return writer.save(systemFiles, dir.file("capture").c_str(), picture) ? unexpectedSuccess : errno;
    });
}

// A failure in the file system: the older capture of that name survives byte for
// byte, and nothing else is left in the directory.
struct FileSystemFault {
    const char* name;
    int error;
    // Brings the fault about and then saves; expects the older capture to be in the directory
    // already.
    int (*saveFailing)(const ScratchDir& dir, const WriterCase& writer, const Picture& picture);
};

const FileSystemFault fileSystemFaults[] = {
    {"unwritable directory", EACCES,
     [](const ScratchDir& dir, const WriterCase& writer, const Picture& picture) {
         std::filesystem::permissions(dir.path, std::filesystem::perms(0555));
         return saveWithoutDirectoryOverride(dir, writer, picture);
     }},
    {"older file that may not be written", EACCES,
     [](const ScratchDir& dir, const WriterCase& writer, const Picture& picture) {
         // The directory stays writable, so a rename over this file would be allowed by the
         // system. The expected EACCES therefore depends on the writer respecting the older file's
         // own mode.
         std::filesystem::permissions(dir.file("capture"), std::filesystem::perms(0444));
         return saveWithoutDirectoryOverride(dir, writer, picture);
     }},
    // The program ignores SIGXFSZ; here the test does it for the writer alone.
    {"file size limit in the middle of the pixels", EFBIG,
     [](const ScratchDir& dir, const WriterCase& writer, const Picture& picture) {
         return inChild([&] {
             // Half the pixel bytes: for 1001 by 777 that is 2333331 / 2 = 1166665.
             const rlim_t limit = 3 * picture.width * picture.height / 2;
             const rlimit fileSize = {limit, limit};
             // Left at its default action, SIGXFSZ would kill the child at the limit; ignored, it
             // lets the write fail with EFBIG.
             if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                 return setupFailed;
             return writer.save(systemFiles, dir.file("capture").c_str(), picture) ? unexpectedSuccess : errno;
         });
     }},
};

TEST(Encoders, FileSystemFaultLosesNothing)
{
    // Pixels larger than the stream's buffer, so that the size limit strikes in the
    // middle of their write.
    const Picture picture = patternPicture(1001, 777);
    for (const FileSystemFault& fault : fileSystemFaults)
        for (const WriterCase& writer : writers) {
            SCOPED_TRACE(std::string(writer.name) + ", " + fault.name);
            // New for each round, since a fault may leave the directory or the file with a changed
            // mode.
            const ScratchDir dir;
            const std::string older = "an older capture";
            writeFile(dir.file("capture"), older);
            const int status = fault.saveFailing(dir, writer, picture);
            EXPECT_EQ(status, fault.error) << (status == unexpectedSuccess ? "saved" : std::strerror(status));
            EXPECT_EQ(readFile(dir.file("capture")), older);
            EXPECT_EQ(dir.entries(), std::set<std::string>{"capture"});
        }
}

// A file without a name is named through /proc/self/fd; with /proc unmounted in a
// mount namespace of the child's own, the save must still work, under a name beside
// the capture's, and leave only the capture.
TEST(Encoders, WithoutProcTheSaveStillSucceeds)
{
    // Like the codes above, 253 is no errno value, so a missing precondition is told apart from a
    // failed save.
    const int saved = 0, noNamespace = 253;
    const Picture picture = patternPicture(5, 3);
    for (const WriterCase& writer : writers)
        for (const bool olderFile : {true, false}) {
            SCOPED_TRACE(std::string(writer.name) + (olderFile ? ", over an older file" : ", a new file"));
            // The reference is saved by the parent, with its /proc as it is, so the final
            // comparison sets the two ways of saving side by side.
            const ScratchDir reference, dir;
            ASSERT_TRUE(writer.save(systemFiles, reference.file("capture").c_str(), picture));
            if (olderFile)
                writeFile(dir.file("capture"), "an older capture");
            // The order matters: first a namespace of its own, then all mounts made private, since
            // an unmount in a shared one would spread to the parent's. The detaching unmount works
            // even while /proc is in use, and the access check confirms that no other /proc shows
            // beneath.
            const int status = inChild([&] {
                // In a chroot, say, there may be no /proc of the child's own to take away.
                if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                    || umount2("/proc", MNT_DETACH) != 0 || access("/proc/self/fd", F_OK) == 0)
                    return noNamespace;
                return writer.save(systemFiles, dir.file("capture").c_str(), picture) ? saved : errno;
            });
            // Ends the whole test and not just this round, as the other rounds need the same
            // namespace.
            if (status == noNamespace)
                GTEST_SKIP() << "no mount namespace of its own, or no /proc in it to unmount, for the test";
            EXPECT_EQ(status, saved) << std::strerror(status);
            EXPECT_EQ(dir.entries(), std::set<std::string>{"capture"});
            EXPECT_TRUE(readFile(dir.file("capture")) == readFile(reference.file("capture")));
        }
}

TEST(Encoders, EveryFailingCallLosesNothing)
{
    for (const WriterCase& writer : writers) {
        SCOPED_TRACE(writer.name);
        const Picture picture = patternPicture(3, 2);
        // The callable passes on the FileSystem it is given. With systemFiles in its place, an
        // injected failure would never reach the writer.
        const FailurePoints points = checkEveryFailurePoint(
            [&](const FileSystem& files, const char* path) { return writer.save(files, path, picture); });
        // Neither encoder allocates: the pixels go to the file as given.
        EXPECT_EQ(points.failedCalls.count("malloc"), 0u);
        std::printf("%s encoder at 3x2: %d failure points in six ways of saving\n", writer.name, points.calls);
    }
}

TEST(ReplaceFile, BytesFromMemoryLoseNothingWhereverACallFails)
{
    const std::string text = "a few lines\nof text\n";
    // No encoder is involved: the bytes go to replaceFile in one piece, so a failure here with the
    // encoder tests passing points to that path.
    checkEveryFailurePoint(
        [&](const FileSystem& files, const char* path) { return replaceFile(files, path, text.data(), text.size()); });
}

} // namespace
