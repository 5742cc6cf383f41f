// The real program under a seeded storm of X input events: keys with every mix of
// modifiers, drags, clicks, menus and resizes, sent as fast as the X server takes
// them. Afterwards it must still run, still answer, hold every value within its
// limits, have kept its memory and gone quiet.
#include "storm/report_limits.h"
#include "storm/storm_driver.h"

#include "e2e/test_files.h"
#include "e2e/viewer_fixture.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

constexpr long defaultEvents = 20000;
constexpr long warmEvents = 1000;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's runtime must come before a preloaded probe's, and its allocator
// keeps freed blocks in a quarantine of up to 256 MiB, so that resident memory fills
// towards that much without a leak; there, resident memory is the measure, and the
// leak check as the window closes is the check of the program's records.
constexpr bool probeHeap = false;
constexpr long growthKiB = 1024 + 256 * 1024;
#else
// A leak of the program's own records (a line, a step, a label an event) shows in the
// bytes that malloc has handed out and not had back, counted without the blocks of
// 64 KiB and more, which it maps on their own. Measured at the same settings, they
// grow by up to 3 MiB in the first stretch after the storm, as the renderer's caches
// fill, and by less in each later one (tried: 1,000 bytes kept a key fails here with
// each of four seeds, 300 bytes with one of them).
constexpr bool probeHeap = true;
constexpr long growthKiB = 1536;
#endif
// All resident memory moves by tens of megabytes from one measure to the next, as the
// renderer's caches of shaders and textures do (seen: up to 51 MiB from one stretch
// of the storm to the next): a buffer of the window's size kept an event goes past
// twice that within a stretch.
constexpr long residentBandKiB = 128 * 1024;

// The measure a leak shows in.
long leakMeasure(const Resident& r) { return probeHeap ? r.inUseKiB : r.wholeKiB; }

class StormTest : public ViewerTest {
protected:
    void SetUp() override
    {
        fixMallocThreshold();
        if (probeHeap) {
            ASSERT_FALSE(probeDirectory.path.empty()) << "no directory for the heap probe";
            ASSERT_TRUE(makeHeapProbe(probe, probeDirectory.path)) << std::strerror(errno);
        }
        ViewerTest::SetUp();
    }

    ProgramOptions options() const override
    {
        ProgramOptions o = ViewerTest::options();
        if (!probe.fifo.empty())
            for (const std::string& entry : heapProbeEnvironment(probe, TAVROSK_HEAP_PROBE_PATH))
                o.environment.push_back(entry);
        return o;
    }

    // Removed with the fixture, after TearDown has ended the program.
    const ScratchDir probeDirectory;
    HeapProbe probe;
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
    if (probeHeap) run.heapProbe = &probe;
    ASSERT_TRUE(runStorm(run, warmEvents)) << run.failure << problemsOf(run);
    const Resident warm = settledResident(run);
    ASSERT_GT(warm.wholeKiB, 0) << run.failure;
    ASSERT_TRUE(runStorm(run, events)) << run.failure << problemsOf(run);
    const Resident after = settledResident(run);
    ASSERT_GT(after.wholeKiB, 0) << run.failure;
    std::cout << "storm: " << run.events << " events (" << run.actions << " actions, " << run.menus
              << " menus, " << run.reportsRead << " reports) in " << run.seconds << " s, "
              << static_cast<long>(run.events / run.seconds) << " events/s; in use " << warm.inUseKiB
              << " KiB, VmRSS " << warm.wholeKiB << " KiB after " << warmEvents << " events; " << after.inUseKiB
              << " and " << after.wholeKiB << " KiB after the storm" << std::endl;
    // What is in use steps up now and then as the renderer's caches fill, and so do
    // the toolkit's queues when a loaded machine lets more events wait at once than
    // ever before; a leak grows in every stretch of the storm. Up to three more
    // stretches as long tell the two apart.
    long grown = leakMeasure(after) - leakMeasure(warm);
    Resident last = after;
    for (int stretch = 0; stretch < 3 && grown > growthKiB; ++stretch) {
        ASSERT_TRUE(runStorm(run, run.events + events - warmEvents)) << run.failure << problemsOf(run);
        const Resident again = settledResident(run);
        ASSERT_GT(again.wholeKiB, 0) << run.failure;
        grown = leakMeasure(again) - leakMeasure(last);
        std::cout << "storm: grew by " << grown << " KiB; in use " << again.inUseKiB << " KiB, VmRSS "
                  << again.wholeKiB << " KiB after " << events - warmEvents << " events more" << std::endl;
        last = again;
    }
    EXPECT_LE(grown, growthKiB) << "KiB more after a stretch of the storm";
    if (probeHeap) {
        EXPECT_LE(last.wholeKiB - after.wholeKiB, residentBandKiB) << "KiB more resident";
    }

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
