// The input storm's throughput on the real program: a seeded storm of X events (keys
// with every mix of modifiers, drags, clicks, menus, resizes from 1 by 1 to 1600 by
// 1200) sent through XTest as fast as the X server takes them, timed from the first
// event sent to the program's answer to the F10 that follows the last one. Beside
// it, the floor: as many events that no client listens to, which is what the X
// server alone takes. Then the program's resident memory after the first 1,000
// events and after the storm, and its processor time once the storm is over.
#include "storm/storm_driver.h"

#include "support/xdriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr long stormLength = 20000;
constexpr long warmEvents = 1000;

// Pointer motions over the root window, where no client asks for them.
double serverOnlyEventsPerSecond(XSession& x, long events)
{
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < events; ++i)
        XTestFakeMotionEvent(x.display, x.screen, static_cast<int>(1700 + i % 200), static_cast<int>(1260 + i % 20),
                             CurrentTime);
    XSync(x.display, False);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return events / elapsed.count();
}

int fail(const char* what, const StormRun& run)
{
    std::fprintf(stderr, "storm bench: %s%s%s\n", what, run.failure.empty() ? "" : ": ", run.failure.c_str());
    return 1;
}

}  // namespace

int main()
{
    const unsigned seed = stormSeed();
    const long events = stormEvents(stormLength);
    fixMallocThreshold();
    XSession x;
    if (!openSession(x)) return 1;
    ProgramOptions options;
    options.path = TAVROSK_PATH;
    Program program;
    XWindow window = 0;
    RgbImage frame;
    StormRun run;
    if (!startProgram(options, program) || !findWindow(x, "Tavrosk", window) || !waitForRedraw(x, window, frame))
        return fail("the program did not start", run);

    const double floor = serverOnlyEventsPerSecond(x, events);
    if (!beginStorm(run, x, window, program, seed) || !runStorm(run, warmEvents))
        return fail("the storm stopped", run);
    const double warmSeconds = run.seconds;
    const long warmSent = run.events;
    const Resident warm = settledResident(run);
    if (warm.wholeKiB < 0 || !runStorm(run, events)) return fail("the storm stopped", run);
    const Resident after = settledResident(run);
    if (after.wholeKiB < 0 || !endStorm(run)) return fail("the storm did not end cleanly", run);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long ticksBefore = cpuTicks(program.pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long idleTicks = cpuTicks(program.pid) - ticksBefore;

    std::printf("Input storm, seed %u (TAVROSK_STORM_SEED replays it): events from the first sent to the\n"
                "answer of the F10 after the last, the memory measurement after the first 1,000 left out\n",
                seed);
    std::printf("%-22s %8s %8s %8s %10s %12s\n", "", "events", "menus", "reports", "seconds", "events/s");
    std::printf("%-22s %8ld %8s %8s %10.2f %12.0f\n", "first 1,000", warmSent, "", "", warmSeconds,
                warmSent / warmSeconds);
    std::printf("%-22s %8ld %8ld %8ld %10.2f %12.0f\n", "whole storm", run.events, run.menus, run.reportsRead,
                run.seconds, run.events / run.seconds);
    std::printf("%-22s %8ld %8s %8s %10.2f %12.0f\n", "X server alone", events, "", "", events / floor, floor);
    std::printf("Resident memory (VmRSS at 64 by 64, the start-up settings): %ld KiB after %ld events, %ld KiB after\n"
                "the storm (%+ld)\n",
                warm.wholeKiB, warmSent, after.wholeKiB, after.wholeKiB - warm.wholeKiB);
    std::printf("Processor time in 2 s, from 1 s after the last answer: %ld ticks\n\n", idleTicks);
    if (run.problemCount > 0) {
        for (const std::string& problem : run.problems) std::printf("problem: %s\n", problem.c_str());
        return 1;
    }
    stopProgram(program);
    closeSession(x);
    return 0;
}
