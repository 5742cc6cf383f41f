// A capture as large as the screen holds, ended by SIGKILL or SIGTERM at a random
// moment while it is saved (half the time while its file is open): afterwards the directory holds the captures and nothing
// else, each either the older capture byte for byte or a whole new one.
#include "viewer_fixture.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The screen is 7680 by 4320 and the window opens at 50,50.
constexpr int width = 7630, height = 4270;

// In one read: a capture here is 100 MB.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::string littleEndian(unsigned value, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(value >> (8 * i) & 0xff);
    return s;
}

struct CaptureFile {
    const char* name;
    unsigned long key;
    std::string header;  // what a whole file begins with
    std::uintmax_t bytes;
};

// Whether the program has a file of the directory open: a capture on its way.
bool capturing(pid_t pid, const std::string& directory)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.string().rfind(directory + "/", 0) == 0) return true;
    }
    return false;
}

// Waits, looking every millisecond, until the program has (or no longer has) a
// file of the directory open.
bool waitForCapturing(pid_t pid, const std::string& directory, bool open)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(answerTimeout));
    while (capturing(pid, directory) != open) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class CaptureKillTest : public ViewerTest {
protected:
    void SetUp() override { ASSERT_NE(x.display, nullptr) << "no X server"; }

    // The window opens at its full size: no frame is waited for (a frame of this size
    // is slow to read back), the reports that follow tell when the keys are handled.
    void startLarge(const ProgramOptions& o)
    {
        ASSERT_NO_FATAL_FAILURE(startAnother(o));
        WindowGeometry geometry;
        ASSERT_TRUE(windowGeometry(x, window, geometry));
        ASSERT_EQ(geometry.width, width);
        ASSERT_EQ(geometry.height, height);
    }
};

TEST_F(CaptureKillTest, AKillAtAnyMomentLeavesTheOlderCaptureOrTheNewOneAndNothingElse)
{
    const std::uintmax_t pixels = std::uintmax_t(width) * height;
    const unsigned bmpRow = (3 * width + 3) / 4 * 4;
    const CaptureFile files[] = {
        {"VarnoltTGA.tga", XK_F1,
         std::string("\0\0\2\0\0\0\0\0\0\0\0\0", 12) + littleEndian(width, 2) + littleEndian(height, 2) + "\x18" + '\0',
         18 + 3 * pixels},
        {"VarnoltBMP.bmp", XK_F2,
         "BM" + littleEndian(54 + bmpRow * height, 4) + littleEndian(0, 4) + littleEndian(54, 4) + littleEndian(40, 4)
             + littleEndian(width, 4) + littleEndian(height, 4),
         54 + std::uintmax_t(bmpRow) * height},
    };
    char pattern[] = "/tmp/tavrosk-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    ProgramOptions o = options();
    o.workingDirectory = directory;
    o.arguments = {"-geometry", std::to_string(width) + "x" + std::to_string(height) + "+50+50"};

    // The older captures; how long a save takes from its key to the next answer, and
    // how long of that its file is open.
    startLarge(o);
    ASSERT_FALSE(HasFatalFailure());
    std::string older[2];
    double seconds[2], writing[2];
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(report(XK_F8), initialBackgroundReport);
        const Clock::time_point start = Clock::now();
        press(files[f].key);
        ASSERT_TRUE(waitForCapturing(program.pid, directory, true));
        const Clock::time_point opened = Clock::now();
        ASSERT_TRUE(waitForCapturing(program.pid, directory, false));
        writing[f] = std::chrono::duration<double>(Clock::now() - opened).count();
        EXPECT_EQ(report(XK_F7), initialSceneAmbientReport);
        seconds[f] = std::chrono::duration<double>(Clock::now() - start).count();
        older[f] = readFile(directory + "/" + files[f].name);
        ASSERT_EQ(older[f].size(), files[f].bytes) << files[f].name;
        std::printf("%s of %dx%d: %.0f ms from its key to the next report, its file open for %.0f ms\n",
                    files[f].name, width, height, 1000 * seconds[f], 1000 * writing[f]);
    }

    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const int trials = 24;
    int killedWhileSaving = 0, replaced = 0, killedWhileRenaming = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int f = trial % 2;
        const int signal = trial / 2 % 2 == 0 ? SIGKILL : SIGTERM;
        // Half the kills at any moment of the whole save, half while its file is open.
        const bool fromOpening = trial / 4 % 2 == 1;
        const double delay =
            std::uniform_real_distribution<double>(0, 1.25 * (fromOpening ? writing[f] : seconds[f]))(random);
        SCOPED_TRACE(std::string(files[f].name) + ", " + strsignal(signal) + " "
                     + std::to_string(static_cast<int>(1000 * delay)) + " ms after "
                     + (fromOpening ? "its file opened" : "its key") + ", trial " + std::to_string(trial));
        if (trial > 0) startLarge(o);
        ASSERT_FALSE(HasFatalFailure());
        // A background of its own, so that a new capture differs from the older one.
        for (int i = 0; i <= trial % 9; ++i) press(XK_G);
        // Answered once the keys before are handled, as in the timing above.
        std::vector<std::string> background;
        EXPECT_TRUE(tapKey(x, window, XK_F8) && readReport(program, background));

        press(files[f].key);
        if (fromOpening) {
            ASSERT_TRUE(waitForCapturing(program.pid, directory, true));
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        killedWhileSaving += capturing(program.pid, directory);
        ASSERT_EQ(kill(program.pid, signal), 0);
        ASSERT_TRUE(waitForExit(program));
        EXPECT_TRUE(WIFSIGNALED(program.status) && WTERMSIG(program.status) == signal)
            << describeStatus(program.status);

        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            // Linux cannot link a file without a name over an older one: for the instant
            // between its link under a temporary name and the rename, a whole new capture
            // has that name too, and only SIGKILL can end the program then.
            if (signal == SIGKILL && name.size() == std::strlen(files[f].name) + 7
                && name.compare(0, name.size() - 7, std::string(files[f].name) + ".") == 0
                && readFile(directory + "/" + files[f].name) == older[f]) {
                const std::string whole = readFile(directory + "/" + name);
                EXPECT_EQ(whole.size(), files[f].bytes) << name << " is not a whole capture";
                EXPECT_EQ(whole.compare(0, files[f].header.size(), files[f].header), 0) << name;
                fs::remove(directory + "/" + name);
                ++killedWhileRenaming;
                continue;
            }
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"VarnoltBMP.bmp", "VarnoltTGA.tga"}));
        EXPECT_TRUE(readFile(directory + "/" + files[1 - f].name) == older[1 - f]) << files[1 - f].name;
        const std::string now = readFile(directory + "/" + files[f].name);
        if (now != older[f]) {
            EXPECT_EQ(now.size(), files[f].bytes) << "neither the older capture nor a whole new one";
            EXPECT_EQ(now.compare(0, files[f].header.size(), files[f].header), 0) << "not a capture's header";
            older[f] = now;
            ++replaced;
        }
    }
    std::printf("%d kills of %d came while a capture was open, %d after a new capture was in place, "
                "%d in the instant before its rename\n",
                killedWhileSaving, trials, replaced, killedWhileRenaming);
    fs::remove_all(directory);
}

}  // namespace
