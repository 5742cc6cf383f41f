/*
 * Turns the actions of a storm plan into X input for a running program and matches each report it
 * prints with the key that asked for it. beginStorm prepares the run, runStorm may then be called
 * repeatedly, and endStorm puts the keyboard and the buttons back. Sending and reading meet in
 * StormRun: sendAction counts events and queues the headings awaited, while waitForAnswers reads
 * lines and takes the headings off again in the same order. Between storms, settledResident brings
 * the program to a fixed state and measures its memory, with the help of /proc and an optional
 * heap probe.
 */
#include "storm/storm_driver.h"

#include "storm/report_limits.h"

#include "e2e/initial_reports.h"
#include "e2e/menu_paths.h"
#include "e2e/test_files.h"

#include "core/setup/setup_file.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Events in a batch: enough to keep the server and the program busy, few enough
// that the program's backlog stays small. Xlib keeps every event-queue entry it ever
// needed, so an unbounded backlog would show in the memory check as the sender's
// lead, not as anything the program keeps.
constexpr long flushEvents = 256;
// Only the texts are limited to this number; problemCount goes on counting past it.
constexpr std::size_t keptProblems = 10;

void noteProblem(StormRun& run, const std::string& problem)
{
    if (run.problems.size() < keptProblems) run.problems.push_back(problem);
    ++run.problemCount;
}

// Collects lines until an empty one closes the report, then judges the whole. An empty line with
// nothing collected is judged too, as a report without lines.
void takeStdoutLine(StormRun& run, const std::string& line)
{
    if (!line.empty()) {
        run.reportLines.push_back(line);
        return;
    }
    const std::string problem = reportProblem(run.reportLines);
    // F3's account is checked but neither counted nor matched, because awaitReport never queues
    // it. Counting it would let waitForAnswers return one report too early.
    if (!run.reportLines.empty() && run.reportLines[0] == pointerColourHeading) {
        if (!problem.empty()) noteProblem(run, "F3: " + problem);
        run.reportLines.clear();
        return;
    }
    ++run.reportsRead;
    const std::string name = "report " + std::to_string(run.reportsRead);
    if (!problem.empty()) noteProblem(run, name + ": " + problem);
    if (run.reportsAwaited.empty()) {
        noteProblem(run, name + " was not asked for");
    } else {
        // Keys are handled in the order sent, so the oldest heading belongs to this report. Both
        // names refer into the front element of the deque, which therefore may be popped only
        // after the message is built.
        const auto& [heading, askedBy] = run.reportsAwaited.front();
        if (run.reportLines.empty() || run.reportLines[0] != heading)
            noteProblem(run, name + " is no \"" + heading + "\", which " + askedBy + " asked for");
        run.reportsAwaited.pop_front();
    }
    run.reportLines.clear();
}

// The timeout of 0 takes only what has already arrived. This is the one place where lines on
// standard error become problems, so they are noticed after each wait that succeeds.
void drainOutput(StormRun& run)
{
    pendingStderr(*run.program);  // reads both pipes
    std::string line;
    while (readStdoutLine(*run.program, line, 0)) takeStdoutLine(run, line);
    while (readStderrLine(*run.program, line, 0)) noteProblem(run, "standard error: " + line);
}

// Until the program has answered the first `count` reports asked for.
bool waitForAnswers(StormRun& run, long count)
{
    // One deadline covers the whole wait, not each line: a program that keeps printing without
    // finishing its reports still runs out of time.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(stormAnswerTimeout));
    std::string line;
    // Counts from the start of the run, so the wait is over at once when those reports were read
    // earlier. F3 accounts that pass through here do not bring the end nearer.
    while (run.reportsRead < count) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0 || !readStdoutLine(*run.program, line, left)) {
            run.failure = "answered " + std::to_string(run.reportsRead) + " of " +
                          std::to_string(count) + " reports";
            return false;
        }
        takeStdoutLine(run, line);
    }
    drainOutput(run);
    return true;
}

// The point is in screen coordinates, and CurrentTime, which is 0, stands here for no delay. Xlib
// buffers the request, so it may not reach the server before a flush.
void fakeMotion(StormRun& run, StormPoint point)
{
    XTestFakeMotionEvent(run.x->display, run.x->screen, point.x, point.y, CurrentTime);
    ++run.events;
}

void fakeKey(StormRun& run, unsigned long keysym, bool down)
{
    // XTest presses physical keys, so the keysym becomes a keycode first. A shifted symbol needs
    // Shift pressed as an event of its own, which sendKey does.
    XTestFakeKeyEvent(run.x->display, XKeysymToKeycode(run.x->display, keysym), down ? True : False,
                      CurrentTime);
    ++run.events;
}

void fakeButton(StormRun& run, int button, bool down)
{
    XTestFakeButtonEvent(run.x->display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    ++run.events;
}

// The reports of F7 to F10 and F12, by their headings.
void awaitReport(StormRun& run, const StormAction& action)
{
    if (action.reports == 0) return;
    // Indexed by the distance from F7: F9 gives 2, "Materials Structure". F12 would give 5, past
    // the end, hence its own case below. Only these five keys may carry a report count.
    const char* const headings[] = {"Scene Ambient Color ", "Background Color ", "Materials Structure ",
                                    "Light Structure ", setupCodeHeading};
    std::ostringstream askedBy;
    askedBy << "action " << run.actions << " (keysym " << std::hex << action.keysym << std::dec
            << ", modifiers " << action.modifiers << ", window " << run.plan.width << "x"
            << run.plan.height << ")";
    run.reportsAwaited.emplace_back(headings[action.keysym == XK_F12 ? 4 : action.keysym - XK_F7], askedBy.str());
    // One heading is queued whatever the count, so the two stay in step only while an action asks
    // for at most one report, as the plan's actions do.
    run.reportsAsked += action.reports;
}

void sendKey(StormRun& run, const StormAction& action)
{
    const struct {
        Modifier modifier;
        unsigned long keysym;
    } order[] = {{shiftKey, XK_Shift_L}, {controlKey, XK_Control_L}, {altKey, XK_Alt_L}};
    // The moves come first because the key reaches the program only with the pointer in its
    // window.
    for (const StormPoint& p : action.path) fakeMotion(run, p);
    for (const auto& m : order)
        if (action.modifiers & m.modifier) fakeKey(run, m.keysym, true);
    fakeKey(run, action.keysym, true);
    fakeKey(run, action.keysym, false);
    // Released in reverse order, so no modifier outlives its action. Shift+Ctrl+F9 sends Shift
    // down, Ctrl down, F9 down, F9 up, Ctrl up, Shift up: six events besides the moves.
    for (auto m = std::rbegin(order); m != std::rend(order); ++m)
        if (action.modifiers & m->modifier) fakeKey(run, m->keysym, false);
}

// Returns false in every case, so that a caller can record the reason and give up in one
// statement.
bool menuFailure(StormRun& run, const std::string& what)
{
    run.failure = "menu " + std::to_string(run.menus) + ": " + what;
    return false;
}

// In step with the program: it has answered everything before the menu opens (so
// that its output cannot fill up while the menu waits), the menu must open at the
// pointer, and the storm goes on only once every menu is closed again.
bool sendMenu(StormRun& run, const StormAction& action)
{
    ++run.menus;
    const StormAction probe = reportKey(run.plan, XK_F8);
    sendKey(run, probe);
    awaitReport(run, probe);
    XFlush(run.x->display);
    // Waits for every report asked for, the probe's included, where runStorm lets one batch stay
    // open.
    if (!waitForAnswers(run, run.reportsAsked)) return false;

    XSession& x = *run.x;
    const StormArea& area = run.plan.area;
    const StormPoint at = action.path[0];
    PopupMenu menu;
    // The places and counts of the entries, as the menu's rows give them.
    const std::vector<MenuStep> shading = menuPath(menuFlatShading), help = menuPath(menuEntryAt(MenuList::help, 0));
    // The plan's points are on the screen, while the menu helpers take them from the window's
    // corner: with the window at 100,50 the point 160,90 becomes 60,40.
    if (!openMenu(x, run.window, at.x - area.windowX, at.y - area.windowY, shading[0].entries, menu))
        return menuFailure(run, "did not open");
    // The menu helpers do not go through the counting functions above, so their events are added
    // by hand, here and in each case below.
    run.events += 3;
    if (menu.geometry.x != at.x || menu.geometry.y != at.y)
        return menuFailure(run, "opened at " + std::to_string(menu.geometry.x) + "," +
                                    std::to_string(menu.geometry.y) + ", not at the pointer");
    PopupMenu submenu, list;
    switch (action.choice) {
    // The second point of the path exists only for this choice; planMenu adds it and the tour cuts
    // it off.
    case MenuChoice::clickOutside:
        click(x, run.window, action.path[1].x - area.windowX, action.path[1].y - area.windowY,
              action.button);
        run.events += 3;
        break;
    case MenuChoice::redPlastic:
    case MenuChoice::brass:
    case MenuChoice::resetLight:
        clickMenuEntry(x, menu, menuPath(action.choice == MenuChoice::redPlastic ? menuRedPlastic
                                         : action.choice == MenuChoice::brass    ? menuBrass
                                                                                  : menuResetLight)[0].entry);
        run.events += 3;
        break;
    case MenuChoice::flatShading:
    case MenuChoice::smoothShading:
        // Flat and smooth shading share one submenu and differ only in the second step of their
        // paths, so flat's path serves to open it for both.
        if (!openSubmenu(x, menu, shading[0].entry, shading[1].entries, submenu))
            return menuFailure(run, "no shading submenu");
        clickMenuEntry(x, submenu, menuPath(action.choice == MenuChoice::flatShading ? menuFlatShading : menuSmoothShading)[1].entry);
        run.events += 4;
        break;
    case MenuChoice::helpEntry:
        if (!openSubmenu(x, menu, help[0].entry, help[1].entries, submenu)) return menuFailure(run, "no help submenu");
        // The entry count passed here comes from the same table that bounded helpEntry in the
        // plan, so the entry clicked lies within the list.
        if (!openSubmenu(x, submenu, action.helpList, helpListEntries()[action.helpList], list))
            return menuFailure(run, "no help list " + std::to_string(action.helpList));
        clickMenuEntry(x, list, action.helpEntry);
        run.events += 5;
        break;
    }
    // Input sent while a menu is still up would go to the menu, so the next action has to wait for
    // this.
    if (!waitForMenusClosed(x)) return menuFailure(run, "stayed open");
    // The pointer is wherever the menu left it; the next key moves it into the window.
    run.plan.pointerX = run.plan.pointerY = -1;
    return true;
}

bool sendAction(StormRun& run, const StormAction& action)
{
    // Counted before anything is sent, so that awaitReport names this action by its own number.
    ++run.actions;
    switch (action.kind) {
    case ActionKind::key:
        sendKey(run, action);
        break;
    case ActionKind::loneModifier:
        for (const StormPoint& p : action.path) fakeMotion(run, p);
        fakeKey(run, action.keysym, true);
        fakeKey(run, action.keysym, false);
        break;
    case ActionKind::drag:
        // The first point is where the button goes down; the others are travelled with it held,
        // and it is released at the last.
        fakeMotion(run, action.path[0]);
        fakeButton(run, 1, true);
        for (std::size_t i = 1; i < action.path.size(); ++i) fakeMotion(run, action.path[i]);
        fakeButton(run, 1, false);
        break;
    case ActionKind::middleClick:
        fakeMotion(run, action.path[0]);
        fakeButton(run, 2, true);
        fakeButton(run, 2, false);
        break;
    case ActionKind::motion:
        fakeMotion(run, action.path[0]);
        break;
    case ActionKind::resize:
        // Both requests use one connection, so the server takes the resize before the motion,
        // whose point was drawn inside the new size.
        XResizeWindow(run.x->display, run.window, static_cast<unsigned>(action.width),
                      static_cast<unsigned>(action.height));
        ++run.events;
        fakeMotion(run, action.path[0]);
        break;
    case ActionKind::menu:
        if (!sendMenu(run, action)) return false;
        break;
    }
    // Queued after the keys are sent, which is early enough: output is read only in
    // waitForAnswers, never while an action is being sent. A menu action asks for no report
    // itself.
    awaitReport(run, action);
    return true;
}

bool modifierOrButtonHeld(XSession& x)
{
    // LockMask is Caps Lock and Mod1Mask is usually Alt. The other modifier bits, such as the one
    // Num Lock usually has, do not count as held.
    const unsigned held = ShiftMask | LockMask | ControlMask | Mod1Mask | Button1Mask | Button2Mask |
                          Button3Mask | Button4Mask | Button5Mask;
    return (pointerMask(x) & held) != 0;
}

}  // namespace

unsigned stormSeed()
{
    // The text is read as decimal; one without leading digits gives seed 0, not a random seed.
    if (const char* text = std::getenv("TAVROSK_STORM_SEED"))
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

long stormEvents(long fallback)
{
    if (const char* text = std::getenv("TAVROSK_STORM_EVENTS")) return std::strtol(text, nullptr, 10);
    return fallback;
}

bool beginStorm(StormRun& run, XSession& x, XWindow window, Program& program, unsigned seed)
{
    // Clears everything, the counters and heapProbe included, so a heap probe has to be set after
    // this call.
    run = StormRun{};
    run.x = &x;
    run.window = window;
    run.program = &program;
    WindowGeometry geometry;
    if (!windowGeometry(x, window, geometry)) {
        run.failure = "no window";
        return false;
    }
    StormArea area;
    area.windowX = geometry.x;
    area.windowY = geometry.y;
    area.screenWidth = DisplayWidth(x.display, x.screen);
    area.screenHeight = DisplayHeight(x.display, x.screen);
    // Every size up to the largest must fit where the window stands now: at x 100 with a largest
    // width of 1000, the screen must be at least 1100 wide.
    if (area.windowX + area.maxWidth > area.screenWidth || area.windowY + area.maxHeight > area.screenHeight) {
        run.failure = "the screen is too small for the largest window";
        return false;
    }
    startPlan(run.plan, area, seed, geometry.width, geometry.height);

    XKeyboardState keyboard;
    XGetKeyboardControl(x.display, &keyboard);
    // Kept for endStorm to restore. The checks that can fail come earlier, so a failed start
    // leaves the keyboard as it was.
    run.savedAutoRepeat = keyboard.global_auto_repeat;
    XKeyboardControl control;
    control.auto_repeat_mode = AutoRepeatModeOff;
    XChangeKeyboardControl(x.display, KBAutoRepeatMode, &control);
    XSync(x.display, False);
    return true;
}

// The target is a total for the run, not for this call: after a call with 10000, a call with 20000
// sends about 10000 more.
bool runStorm(StormRun& run, long events)
{
    const Clock::time_point start = Clock::now();
    long flushed = run.events;
    long answeredBefore = run.reportsAsked;
    while (run.events < events) {
        if (!sendAction(run, nextAction(run.plan))) return false;
        // Looked at between actions, so a batch may run somewhat past the limit but never cuts an
        // action in two.
        if (run.events - flushed < flushEvents) continue;
        // Each batch ends with a report key; the next batch goes out once the
        // program has answered the one before, so that it is never more than two
        // batches behind.
        const StormAction probe = reportKey(run.plan, XK_F8);
        sendAction(run, probe);
        XFlush(run.x->display);
        // Suppose the first batch ends at report 40 and the second at 75. After the first this
        // waits for 0 reports and returns at once; after the second it waits for 40.
        if (!waitForAnswers(run, answeredBefore)) return false;
        answeredBefore = run.reportsAsked;
        flushed = run.events;
    }
    sendAction(run, reportKey(run.plan, XK_F10));
    XFlush(run.x->display);
    const bool answered = waitForAnswers(run, run.reportsAsked);
    // Added before the result is looked at, so a last wait that fails counts in the time too.
    run.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!answered) return false;
    if (const int error = takeXError(*run.x)) {
        run.failure = "X error " + std::to_string(error);
        return false;
    }
    return true;
}

// Goes by what the server says is down, not by what the run sent, so it also works after a storm
// that broke off in the middle of an action.
bool endStorm(StormRun& run)
{
    XSession& x = *run.x;
    char keys[32];
    XQueryKeymap(x.display, keys);
    // The keymap is 256 bits, one for each keycode: code 50 is bit 2 of byte 6.
    for (int code = 0; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8)))
            XTestFakeKeyEvent(x.display, static_cast<unsigned>(code), False, CurrentTime);
    Window rootReturn, child;
    int rootX, rootY, wx, wy;
    unsigned int mask = 0;
    XQueryPointer(x.display, x.root, &rootReturn, &child, &rootX, &rootY, &wx, &wy, &mask);
    // The button masks are consecutive bits, so shifting Button1Mask by 2 gives Button3Mask.
    for (unsigned button = 1; button <= 5; ++button)
        if (mask & (Button1Mask << (button - 1))) XTestFakeButtonEvent(x.display, button, False, CurrentTime);
    XKeyboardControl control;
    control.auto_repeat_mode = run.savedAutoRepeat ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(x.display, KBAutoRepeatMode, &control);
    // The server must have handled the releases before the state is queried below.
    XSync(x.display, False);
    if (!setCapsLock(x, false)) {
        run.failure = "Caps Lock stays on";
        return false;
    }
    if (modifierOrButtonHeld(x)) {
        run.failure = "a modifier or a button is still held";
        return false;
    }
    return true;
}

// Changes this process's environment, which the program inherits. glibc reads the tunables when a
// process starts, so the call must come before the program is launched.
void fixMallocThreshold()
{
    const std::string threshold = "glibc.malloc.mmap_threshold=65536";
    // Tunables already set are kept, with the threshold joined on after a colon. A second call
    // finds it there and adds nothing.
    const char* others = std::getenv("GLIBC_TUNABLES");
    if (others == nullptr) {
        setenv("GLIBC_TUNABLES", threshold.c_str(), 1);
    } else if (std::string(others).find(threshold) == std::string::npos) {
        setenv("GLIBC_TUNABLES", (std::string(others) + ":" + threshold).c_str(), 1);
    }
}

namespace {

// Until the program's processor time stands still for a few samples in a row: the
// frame that the wait saw is on screen before the program has finished with it.
bool waitUntilIdle(pid_t pid)
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(answerTimeout));
    long last = cpuTicks(pid);
    // Any change starts the count again: after a first reading of 120, the readings 120, 121, 121,
    // 121, 121 give 1, 0, 1, 2, 3. Idle thus means three quiet intervals of 50 ms.
    for (int still = 0; still < 3;) {
        if (last < 0 || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long now = cpuTicks(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return true;
}

}  // namespace

Resident settledResident(StormRun& run)
{
    XSession& x = *run.x;
    RgbImage frame;
    std::vector<std::string> answer;
    // What the program holds follows what it shows (the readout's lines, F3's panel,
    // a lighting view): each measure is taken at the start-up settings, which a setup
    // of the window's size alone brings back. Escape first closes a typed line, in
    // which F6 would do nothing.
    writeFile(run.program->workingDirectory + "/" + setupFileName,
              std::string(setupHeader) + "\nwindow size: " + std::to_string(measureWidth) + ", " +
                  std::to_string(measureHeight) + "\n");
    // F1 too: the front buffer, which only F1 reads, keeps the size of the last F1
    // until the next one.
    const bool settled = resizeWindow(x, run.window, measureWidth, measureHeight, frame) &&
                         tapKey(x, run.window, XK_Escape) && tapKey(x, run.window, XK_F6) &&
                         tapKey(x, run.window, XK_F1) && tapKey(x, run.window, XK_F8) &&
                         readReport(*run.program, answer) && waitForRedraw(x, run.window, frame) &&
                         waitUntilIdle(run.program->pid);
    // The window was resized outside the plan. With the old size, insideWindow would accept points
    // that now lie beside the window, and the next storm's keys would miss it.
    run.plan.width = measureWidth;
    run.plan.height = measureHeight;
    if (!settled) {
        run.failure = "the program did not settle at the measuring size";
        return {};
    }
    // The answer is F8's, the background colour, which serves as the sign that F6 took effect.
    if (answer != initialBackgroundReport) {
        run.failure = "F6 did not bring back the start-up settings before the measure";
        return {};
    }
    Resident r = residentOf(run.program->pid);
    // Without a probe inUseKiB stays -1 and that is no failure. With one, a missing answer
    // discards the VmRSS figure as well.
    if (run.heapProbe != nullptr && (r.inUseKiB = heapInUseKiB(*run.heapProbe)) < 0) {
        run.failure = "the heap probe did not answer";
        return {};
    }
    return r;
}

Resident residentOf(pid_t pid)
{
    Resident r;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The number starts after the six characters of "VmRSS:"; strtol skips the blanks and stops at
    // the unit. If the file or the line is missing, the result stays -1.
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) r.wholeKiB = std::strtol(line.c_str() + 6, nullptr, 10);
    return r;
}

bool makeHeapProbe(HeapProbe& probe, const std::string& directory)
{
    probe.fifo = directory + "/heap-probe";
    probe.asked = 0;
    // mkfifo fails when the path already exists, so each probe needs a directory without an
    // earlier one.
    return mkfifo(probe.fifo.c_str(), 0600) == 0;
}

std::vector<std::string> heapProbeEnvironment(const HeapProbe& probe, const std::string& library)
{
    return {"LD_PRELOAD=" + library, "TAVROSK_HEAP_PROBE=" + probe.fifo};
}

// Sends one byte through the FIFO as the question, then polls a file beside it for the answer: the
// question's number and a count of bytes. Both waits share one deadline.
long heapInUseKiB(HeapProbe& probe)
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(answerTimeout));
    // Without a reader (the probe's thread between two openings, or no program) the
    // FIFO does not open for writing: asked again until the deadline.
    int fd = -1;
    // With O_NONBLOCK, opening a FIFO that has no reader fails with ENXIO instead of blocking. Any
    // other error ends the attempt at once.
    while ((fd = open(probe.fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
        if (errno != ENXIO || Clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool sent = write(fd, "?", 1) == 1;
    close(fd);
    if (!sent) return -1;
    // Counted only once the question is sent, since an answer is accepted by this number.
    ++probe.asked;
    while (Clock::now() < deadline) {
        long answered = 0;
        unsigned long long bytes = 0;
        std::ifstream answer(probe.fifo + ".answer");
        // The number tells a new answer from the previous one still in the file. A file not yet
        // there just fails to read and is tried again.
        if (answer >> answered >> bytes && answered == probe.asked) return static_cast<long>(bytes / 1024);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return -1;
    // The command name in parentheses may hold spaces; the fields after it do not.
    const std::string::size_type close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    long utime = -1, stime = -1;
    // After the name: state is field 3 of the file, utime 14 and stime 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::strtol(field.c_str(), nullptr, 10);
        if (number == 15) stime = std::strtol(field.c_str(), nullptr, 10);
    }
    // A line that ends before field 15 leaves one of them at -1, and no partial sum is returned.
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}
