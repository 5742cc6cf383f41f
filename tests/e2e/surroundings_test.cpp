// The real program started and run as launchers, shells and users do outside its
// window: without standard descriptors, with its output into a pipe whose reader
// has gone or onto a full disk, under a file-size limit, and over older captures it
// may not write or whose mode it must keep. It goes on answering throughout, and
// what it cannot save it says and leaves no trace of.
#include "small_file_system.h"
#include "test_files.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// At the window's first size of 500 by 500.
constexpr std::uintmax_t tgaBytes = 18 + 3 * 500 * 500;
constexpr std::uintmax_t bmpBytes = 54 + 3 * 500 * 500;

void writeFile(const std::string& path, const std::string& bytes, fs::perms mode)
{
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

// A file appears under its name only once it is complete; this waits for it.
bool waitForFile(const std::string& path, std::uintmax_t bytes)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(answerTimeout);
    std::error_code error;
    while (fs::file_size(path, error) != bytes || error) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string reportText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + "\n";
}

// Every test starts the program its own way, some of them several times.
class SurroundingsTest : public ViewerTest {
protected:
    void SetUp() override { ASSERT_NE(x.display, nullptr) << "no X server"; }

    std::string file(const char* name) const { return program.workingDirectory + "/" + name; }

    void expectRunning()
    {
        EXPECT_FALSE(waitForExit(program, 0)) << "tavrosk ended: " << describeStatus(program.status);
    }
};

TEST_F(SurroundingsTest, StartedWithoutStandardDescriptorsItStillSavesAndReports)
{
    const std::vector<int> cases[] = {{STDOUT_FILENO}, {STDERR_FILENO}, {STDOUT_FILENO, STDERR_FILENO}};
    for (const std::vector<int>& closed : cases) {
        std::string trace = "closed:";
        for (int descriptor : closed) trace += " " + std::to_string(descriptor);
        SCOPED_TRACE(trace);
        ProgramOptions o = options();
        o.closedDescriptors = closed;
        restart(o);
        ASSERT_FALSE(HasFatalFailure());
        // A directory holds the TGA capture's name, so that F1 has a failure to tell.
        ASSERT_TRUE(fs::create_directory(file("VarnoltTGA.tga")));
        press(XK_F1);
        press(XK_F7);
        press(XK_F2);
        EXPECT_TRUE(waitForFile(file("VarnoltBMP.bmp"), bmpBytes)) << "F2 saved nothing";
        RgbImage image;
        EXPECT_TRUE(waitForRedraw(x, window, image)) << "the window no longer answers";
        const auto isClosed = [&](int d) { return std::count(closed.begin(), closed.end(), d) > 0; };
        std::string line;
        if (!isClosed(STDERR_FILENO)) {
            EXPECT_TRUE(readStderrLine(program, line));
            EXPECT_EQ(line, "tavrosk: could not save VarnoltTGA.tga: Is a directory");
        }
        if (!isClosed(STDOUT_FILENO)) {
            std::vector<std::string> lines;
            EXPECT_TRUE(readReport(program, lines));
            EXPECT_EQ(lines, initialSceneAmbientReport);
        }
        expectRunning();
    }
}

TEST_F(SurroundingsTest, ReportsIntoAPipeWhoseReaderHasGoneFailAndTheProgramGoesOn)
{
    restart(options());
    ASSERT_FALSE(HasFatalFailure());
    close(program.out.fd);
    program.out.fd = -1;
    program.out.closed = true;
    for (unsigned long key : reportKeys) press(key);
    press(XK_F1);
    EXPECT_TRUE(waitForFile(file("VarnoltTGA.tga"), tgaBytes)) << "F1 after the reports saved nothing";
    expectRunning();
}

TEST_F(SurroundingsTest, ReportsComeBackWhenAFullDiskHasRoomAgain)
{
    {
        const SmallFileSystem disk;
        if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        ASSERT_TRUE(disk.fill("filler"));
        ProgramOptions o = options();
        o.standardOutputFile = disk.path + "/output";
        restart(o);
        ASSERT_FALSE(HasFatalFailure());
        press(XK_F7);
        // Answered once F7's report has failed.
        press(XK_F1);
        ASSERT_TRUE(waitForFile(file("VarnoltTGA.tga"), tgaBytes));
        EXPECT_EQ(readFile(o.standardOutputFile), "");
        fs::remove(disk.path + "/filler");

        press(XK_F8);
        const std::string expected = reportText(initialBackgroundReport);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(answerTimeout);
        std::string output;
        while ((output = readFile(o.standardOutputFile)) != expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(output, expected);
        expectRunning();
        // Before the file system is detached.
        TearDown();
        window = 0;
    }
}

// What F1 and F2 say when they cannot save, and what the directory holds afterwards.
struct SaveRefusal {
    const char* name;
    void (*adjust)(ProgramOptions& o);
    const char* olderCaptures; // written at mode 0444 before the keys; null: none
    const char* reason;
};

TEST_F(SurroundingsTest, CapturesThatCannotBeSavedAreSaidAndLeaveNothing)
{
    const SaveRefusal refusals[] = {
        {"a file-size limit of 200 KiB", [](ProgramOptions& o) { o.fileSizeLimit = 200 * 1024; },
         nullptr, "File too large"},
        {"older captures that may not be written",
         [](ProgramOptions& o) { o.withoutPermissionOverride = true; }, "an older capture",
         "Permission denied"},
    };
    const char* const names[] = {"VarnoltTGA.tga", "VarnoltBMP.bmp"};
    for (const SaveRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        ProgramOptions o = options();
        refusal.adjust(o);
        restart(o);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> left;
        if (refusal.olderCaptures) {
            for (const char* name : names) writeFile(file(name), refusal.olderCaptures, fs::perms(0444));
            left.assign(std::begin(names), std::end(names));
            std::sort(left.begin(), left.end());
        }
        for (const char* name : names) {
            press(std::string(name) == "VarnoltTGA.tga" ? XK_F1 : XK_F2);
            std::string line;
            EXPECT_TRUE(readStderrLine(program, line));
            EXPECT_EQ(line, std::string("tavrosk: could not save ") + name + ": " + refusal.reason);
        }
        EXPECT_EQ(report(XK_F10), initialLightReport);
        EXPECT_EQ(filesIn(program.workingDirectory), left);
        if (refusal.olderCaptures) {
            for (const char* name : names) EXPECT_EQ(readFile(file(name)), refusal.olderCaptures) << name;
        }
        expectRunning();
    }
}

TEST_F(SurroundingsTest, ReplacedCapturesKeepTheirMode)
{
    // 0666 under the umask 022: bits that creating a file with that umask would drop.
    const struct {
        fs::perms mode;
        mode_t umask;
    } cases[] = {{fs::perms(0640), 022}, {fs::perms(0666), 022}};
    const mode_t original = umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " (decimal)");
        umask(c.umask);
        restart(options());
        ASSERT_FALSE(HasFatalFailure());
        writeFile(file("VarnoltTGA.tga"), "an older capture", c.mode);
        writeFile(file("VarnoltBMP.bmp"), "an older capture", c.mode);
        press(XK_F1);
        press(XK_F2);
        // Answered after both keys' handlers have returned.
        EXPECT_EQ(report(XK_F10), initialLightReport);
        for (const auto& f : {std::make_pair("VarnoltTGA.tga", tgaBytes), std::make_pair("VarnoltBMP.bmp", bmpBytes)}) {
            EXPECT_EQ(fs::file_size(file(f.first)), f.second) << f.first;
            EXPECT_EQ(fs::status(file(f.first)).permissions(), c.mode) << f.first;
        }
    }
    umask(original);
}

}  // namespace
