// The reason a failed save gives: the directory, where it has been removed under the
// viewer, instead of what the kernel answers for the file that the save made; and the
// line that tells of the failed save.
#include "files/file_system.h"
#include "files/replace_file.h"
#include "files/save_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Stands in a directory of its own that is then removed, and goes back to where the
// test started however the test ends.
struct RemovedWorkingDirectory {
    char previous[PATH_MAX];
    char path[32] = "/tmp/tavrosk-gone-XXXXXX";
    bool ready = false;

    RemovedWorkingDirectory()
    {
        if (!getcwd(previous, sizeof previous) || !mkdtemp(path)) return;
        if (chdir(path) != 0) return;
        ready = rmdir(path) == 0;
    }
    ~RemovedWorkingDirectory()
    {
        if (chdir(previous) != 0) ADD_FAILURE() << "cannot go back to " << previous;
        rmdir(path);
    }
};

TEST(SaveFailureReason, NamesADirectoryThatIsGoneAndOtherwiseTheError)
{
    const RemovedWorkingDirectory gone;
    ASSERT_TRUE(gone.ready) << std::strerror(errno);
    const std::string removed = gone.path;
    const struct {
        std::string fileName;
        int error;
        std::string reason;
    } cases[] = {
        {"VarnoltTGA.tga", EPERM, "the working directory no longer exists"},
        {"./VarnoltSetup.txt", ENOENT, "the working directory no longer exists"},
        {removed + "/VarnoltBMP.bmp", ENOENT, "the directory " + removed + " does not exist"},
        {removed + "/sub/VarnoltBMP.bmp", ENOENT, "the directory " + removed + "/sub does not exist"},
        {"/tmp/VarnoltTGA.tga", ENOSPC, "No space left on device"},
        {"/VarnoltTGA.tga", EACCES, "Permission denied"},
        {"/dev/null/VarnoltTGA.tga", ENOTDIR, "Not a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saveFailureReason(c.fileName.c_str(), c.error), c.reason) << c.fileName;
    }

    // What a save in the removed directory answers, whatever the kernel's error.
    const char bytes[] = "tavrosk setup 1\n";
    errno = 0;
    ASSERT_FALSE(replaceFile(systemFiles, "VarnoltSetup.txt", bytes, sizeof bytes - 1));
    const int error = errno;
    EXPECT_NE(error, 0);
    EXPECT_EQ(saveFailureReason("VarnoltSetup.txt", error), "the working directory no longer exists")
        << "the save failed with " << std::strerror(error);
}

// The whole message of a failed save, as printed: one line even for a name with a
// newline in it.
TEST(SaveFailure, NamesTheFileAndTheReasonOnOneLine)
{
    EXPECT_EQ(saveFailure("/tmp/VarnoltTGA.tga", ENOSPC).message,
              "could not save /tmp/VarnoltTGA.tga: No space left on device");
    EXPECT_EQ(failureLine(saveFailure("/tmp/two\nlines.png", EACCES)),
              "tavrosk: could not save /tmp/two\\nlines.png: Permission denied\n");
}

}  // namespace
