// The real program under a seeded storm of X input events: keys with every mix of
// modifiers, drags, clicks, menus and resizes, sent as fast as the X server takes
// them. Afterwards it must still run, still answer, hold every value within its
// limits, have kept its memory and gone quiet.
#include "storm/report_limits.h"
#include "storm/storm_driver.h"

#include "e2e/viewer_fixture.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace {

constexpr long defaultEvents = 20000;
constexpr long warmEvents = 1000;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator keeps freed blocks in a quarantine of up to 256 MiB
// before it hands them out again, so resident memory fills towards that much
// without a leak; there, the leak check as the window closes is the memory check.
constexpr long residentGrowthKiB = 1024 + 256 * 1024;
#else
// Resident memory is coarse: the room that the tour's busiest moment leaves free in
// the heap takes a leak of a few megabytes before it shows (tried: 2,000 bytes lost
// a redisplay fails here every time, 500 passes). The sanitizer build's leak check
// finds the smaller ones.
constexpr long residentGrowthKiB = 1024;
#endif

class StormTest : public ViewerTest {
protected:
    void SetUp() override
    {
        fixMallocThreshold();
        ViewerTest::SetUp();
    }
};

std::string problemsOf(const StormRun& run)
{
    std::string text;
    for (const std::string& problem : run.problems) text += "\n" + problem;
    return text;
}

TEST_F(StormTest, ProgramKeepsAnsweringWithinLimitsWithoutGrowingOrSpinning)
{
    const unsigned seed = stormSeed();
    const long events = stormEvents(defaultEvents);
    std::cout << "storm: seed " << seed << " (TAVROSK_STORM_SEED), " << events
              << " events (TAVROSK_STORM_EVENTS)" << std::endl;
    StormRun run;
    ASSERT_TRUE(beginStorm(run, x, window, program, seed)) << run.failure;
    ASSERT_TRUE(runStorm(run, warmEvents)) << run.failure << problemsOf(run);
    const long warm = settledResidentKiB(run);
    ASSERT_GT(warm, 0) << run.failure;
    ASSERT_TRUE(runStorm(run, events)) << run.failure << problemsOf(run);
    const long after = settledResidentKiB(run);
    ASSERT_GT(after, 0) << run.failure;
    long grown = after - warm;
    std::cout << "storm: " << run.events << " events (" << run.actions << " actions, " << run.menus
              << " menus, " << run.reportsRead << " reports) in " << run.seconds << " s, "
              << static_cast<long>(run.events / run.seconds) << " events/s; VmRSS " << warm << " KiB after "
              << warmEvents << " events, " << after << " KiB after the storm" << std::endl;
    // The renderer's heap steps up now and then, when its free room is too cut up for
    // a large buffer, and so do the toolkit's queues when a loaded machine lets more
    // events wait at once than ever before; a leak grows in every stretch of the storm.
    // Up to three more stretches as long tell the two apart.
    long before = after;
    for (int stretch = 0; stretch < 3 && grown > residentGrowthKiB; ++stretch) {
        ASSERT_TRUE(runStorm(run, run.events + events - warmEvents)) << run.failure << problemsOf(run);
        const long again = settledResidentKiB(run);
        ASSERT_GT(again, 0) << run.failure;
        std::cout << "storm: grew by " << grown << " KiB; " << again << " KiB after "
                  << events - warmEvents << " events more" << std::endl;
        grown = again - before;
        before = again;
    }
    EXPECT_LE(grown, residentGrowthKiB) << "KiB more resident after the storm";

    EXPECT_TRUE(endStorm(run)) << run.failure;
    // A busy loop would show as ticks; an idle program waits for X and uses none.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long ticksBefore = cpuTicks(program.pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long idleTicks = cpuTicks(program.pid) - ticksBefore;
    std::cout << "storm: " << idleTicks << " ticks in 2 s after 1 s idle" << std::endl;
    ASSERT_GE(ticksBefore, 0);
    EXPECT_LE(idleTicks, 2);

    EXPECT_EQ(run.problemCount, 0) << problemsOf(run);
    EXPECT_FALSE(waitForExit(program, 0)) << "the program ended: " << describeStatus(program.status);
    RgbImage sane;
    ASSERT_TRUE(resizeWindow(x, window, 500, 500, sane));
    for (const unsigned long key : {XK_F7, XK_F8, XK_F9, XK_F10}) {
        const std::vector<std::string> lines = report(key);
        EXPECT_EQ(reportProblem(lines), "") << "keysym " << std::hex << key;
    }

    // Under the sanitizers the program looks for leaks as the window closes.
    sendDeleteWindow(x, window);
    ASSERT_TRUE(waitForExit(program));
    EXPECT_EQ(describeStatus(program.status), "exit status 0");
}

}  // namespace
