// The input storm's throughput on the real program: a seeded storm of X events (keys
// with every mix of modifiers, drags, clicks, menus, resizes from 1 by 1 to 1600 by
// 1200) sent through XTest as fast as the X server takes them, timed from the first
// event sent to the program's answer to the F10 that follows the last one, once with
// the storm test's malloc setting and once without it. Beside them, the floor: as
// many events that no client listens to, which is what the X server alone takes.
// Then the program's resident memory at start-up, after the first 1,000 events and
// after the storm, and its processor time once the storm is over.
#include "storm/storm_driver.h"

#include "support/xdriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// One storm on a fresh program: its times, and what the program holds at start-up
// (before the first event), after the first 1,000 events and after the storm.
struct StormMeasure {
    StormRun run;
    double warmSeconds = 0;
    long warmSent = 0;
    Resident startUp, warm, after;
    long idleTicks = -1;
    std::string failure;
};

bool measureStorm(XSession& x, unsigned seed, long events, StormMeasure& m)
{
    ProgramOptions options;
    options.path = TAVROSK_PATH;
    Program program;
    XWindow window = 0;
    RgbImage frame;
    StormRun& run = m.run;
    const auto failed = [&](const char* what) {
        m.failure = std::string(what) + (run.failure.empty() ? "" : ": ") + run.failure;
        stopProgram(program);
        return false;
    };
    if (!startProgram(options, program) || !findWindow(x, "Tavrosk", window) || !waitForRedraw(x, window, frame))
        return failed("the program did not start");
    // Measured at the measuring size, then back at the start-up size, where the storm
    // has always begun.
    WindowGeometry startSize;
    StormRun measure;
    measure.x = &x;
    measure.window = window;
    measure.program = &program;
    if (!windowGeometry(x, window, startSize) || (m.startUp = settledResident(measure)).wholeKiB < 0 ||
        !resizeWindow(x, window, startSize.width, startSize.height, frame)) {
        run.failure = measure.failure;
        return failed("the program did not settle at start-up");
    }
    if (!beginStorm(run, x, window, program, seed) || !runStorm(run, warmEvents)) return failed("the storm stopped");
    m.warmSeconds = run.seconds;
    m.warmSent = run.events;
    if ((m.warm = settledResident(run)).wholeKiB < 0 || !runStorm(run, events)) return failed("the storm stopped");
    if ((m.after = settledResident(run)).wholeKiB < 0 || !endStorm(run))
        return failed("the storm did not end cleanly");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long ticksBefore = cpuTicks(program.pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    m.idleTicks = cpuTicks(program.pid) - ticksBefore;
    stopProgram(program);
    return true;
}

void printMeasure(const char* heading, const StormMeasure& m)
{
    const StormRun& run = m.run;
    std::printf("%s\n", heading);
    std::printf("  %-20s %8s %8s %8s %10s %12s\n", "", "events", "menus", "reports", "seconds", "events/s");
    std::printf("  %-20s %8ld %8s %8s %10.2f %12.0f\n", "first 1,000", m.warmSent, "", "", m.warmSeconds,
                m.warmSent / m.warmSeconds);
    std::printf("  %-20s %8ld %8ld %8ld %10.2f %12.0f\n", "whole storm", run.events, run.menus, run.reportsRead,
                run.seconds, run.events / run.seconds);
    std::printf("  Resident memory (VmRSS at 64 by 64, the start-up settings): %ld KiB at start-up, %ld KiB after\n"
                "  %ld events, %ld KiB after the storm (%+ld since start-up)\n",
                m.startUp.wholeKiB, m.warm.wholeKiB, m.warmSent, m.after.wholeKiB,
                m.after.wholeKiB - m.startUp.wholeKiB);
    std::printf("  Processor time in 2 s, from 1 s after the last answer: %ld ticks\n", m.idleTicks);
}

}  // namespace

int main()
{
    const unsigned seed = stormSeed();
    const long events = stormEvents(stormLength);
    // The storm test's malloc setting, for its leak check, and malloc left to itself,
    // as a person runs the program: the same seeded storm on a fresh program each.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const std::string ownTunables = tunables ? tunables : "";
    XSession x;
    if (!openSession(x)) return 1;
    const double floor = serverOnlyEventsPerSecond(x, events);
    fixMallocThreshold();
    StormMeasure fixed, plain;
    const bool fixedRan = measureStorm(x, seed, events, fixed);
    if (tunables)
        setenv("GLIBC_TUNABLES", ownTunables.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
    const bool plainRan = fixedRan && measureStorm(x, seed, events, plain);
    closeSession(x);
    if (!fixedRan || !plainRan) {
        std::fprintf(stderr, "storm bench: %s\n", (fixedRan ? plain : fixed).failure.c_str());
        return 1;
    }

    std::printf("Input storm, seed %u (TAVROSK_STORM_SEED replays it): events from the first sent to the\n"
                "answer of the F10 after the last, the memory measurements left out\n",
                seed);
    printMeasure("With the storm test's malloc setting (mmap_threshold 65536, for its leak check):", fixed);
    printMeasure("With malloc left to itself, as the program runs for a person:", plain);
    std::printf("  %-20s %8ld %8s %8s %10.2f %12.0f\n\n", "X server alone", events, "", "", events / floor, floor);
    int status = 0;
    for (const StormMeasure* m : {&fixed, &plain}) {
        for (const std::string& problem : m->run.problems) std::printf("problem: %s\n", problem.c_str());
        if (m->run.problemCount > 0) status = 1;
    }
    return status;
}
