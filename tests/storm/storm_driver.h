// Plays a storm plan on the real program through XTest as fast as the X server takes
// the events: no wait after an event, a flush after each batch of a few hundred, and
// a report key at the end of each batch; a batch goes out once the program has
// answered the one before the last, so it falls behind by two batches at most. Its
// answers (the reports that the storm's F7 to F10 ask for) are read and checked as
// they come, so that its output pipe never fills. The menus are played in step with
// the program, since an open menu chooses an entry on any button release over it,
// and Quit is an entry.
#pragma once

#include "storm/storm_plan.h"
#include "support/xdriver.h"

#include <sys/types.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Generous: the program may be working off two batches, a capture of the largest
// window or a menu on a loaded machine.
constexpr double stormAnswerTimeout = 60;

// The heap probe (heap_probe.cpp), preloaded into the program: its FIFO, and how many
// answers have been asked of it.
struct HeapProbe {
    std::string fifo;
    long asked = 0;
};

struct StormRun {
    XSession* x = nullptr;
    XWindow window = 0;
    Program* program = nullptr;
    StormPlan plan;
    long events = 0;        // X input events sent, menus and answers included
    long actions = 0;
    long menus = 0;
    long reportsAsked = 0;  // reports that the keys sent so far ask for
    long reportsRead = 0;
    // The heading of each report asked for and not yet read, with the action that
    // asked, so that a report missing or of the wrong kind is named.
    std::deque<std::pair<std::string, std::string>> reportsAwaited;
    std::vector<std::string> reportLines;  // the report being read
    long problemCount = 0;                 // reports out of bounds, lines on standard error
    std::vector<std::string> problems;     // the first few of them
    std::string failure;                   // why the storm could not go on
    double seconds = 0;  // summed over the runs: first event to the answer after the last
    int savedAutoRepeat = 1;
    HeapProbe* heapProbe = nullptr;  // where set, each measure reads malloc's bytes in use too
};

// The seed and the length of a storm: TAVROSK_STORM_SEED and TAVROSK_STORM_EVENTS
// when set (to replay a storm), a fresh seed and the fallback length otherwise.
unsigned stormSeed();
long stormEvents(long fallback);

// Plans the storm for the window where it is now. Key repeat is turned off for the
// storm: an event flood can delay a release long enough for the server to repeat a
// key, and every report must be asked for exactly once.
bool beginStorm(StormRun& run, XSession& x, XWindow window, Program& program, unsigned seed);

// Sends actions until run.events reaches events, then a plain F10, and waits until
// the program has answered everything up to that F10.
bool runStorm(StormRun& run, long events);

// Releases whatever key or button is still down, turns Caps Lock off and key repeat
// back on. False (with run.failure) when a modifier, Caps Lock or a button is still
// held afterwards.
bool endStorm(StormRun& run);

// For the program about to be started: glibc's malloc maps each block of 64 KiB and
// more on its own and gives it back when it is freed; only smaller blocks share its
// arenas. Left to itself, malloc raises that threshold to the largest block freed so
// far, so that which of the window's, the pictures' and the renderer's buffers count
// as in use in the arenas, and how far the heap reaches, would follow the order of the
// window sizes. The renderer's 64 KiB blocks of each frame's work are mapped too.
void fixMallocThreshold();

// The size at which resident memory is measured: small, so that what the window's
// own buffers hold is a few kilobytes whatever came before.
constexpr int measureWidth = 64, measureHeight = 64;

// What a program holds, in KiB: all of its resident memory (VmRSS) and, where its
// heap probe answers, the bytes in use in malloc's arenas. -1 where it is not known.
struct Resident {
    long wholeKiB = -1;
    long inUseKiB = -1;
};

// Resizes the window to the measuring size, brings back the start-up settings (F6
// with a setup of that size alone), has the program capture and answer there, waits
// for a frame and then for the program to go idle (the frame is on the screen before
// the program is done with it, and its memory still moves), and reads what it holds.
// -1s (and run.failure) when the program does not settle.
Resident settledResident(StormRun& run);

// VmRSS alone.
Resident residentOf(pid_t pid);

// The probe's FIFO, made in a directory of the test's before the program starts, and
// the environment that preloads the probe's library into the program.
bool makeHeapProbe(HeapProbe& probe, const std::string& directory);
std::vector<std::string> heapProbeEnvironment(const HeapProbe& probe, const std::string& library);
// The bytes in use in the program's malloc arenas, in KiB; -1 when the probe gives no
// answer within the answer timeout.
long heapInUseKiB(HeapProbe& probe);

// utime + stime of /proc/PID/stat in clock ticks, all threads; -1 when unreadable.
long cpuTicks(pid_t pid);
