#include "support/xdriver.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <type_traits>

// The functions here take and fill either name without a conversion, references included, so the
// two must be one type.
static_assert(std::is_same_v<XWindow, Window>, "XWindow is Xlib's Window");

namespace {

using Clock = std::chrono::steady_clock;

// The first wait in this process that ran out of time: once an answer has failed to
// come, the program is taken to be broken, and every later wait looks once and gives
// up at once instead of waiting out its own timeout.
std::string firstMissedAnswer;

// A wait for something: its deadline, and what it waits for, to be named should it
// never come. A wait of no time is a look, not a wait for an answer.
struct Wait {
    Clock::time_point deadline;
    // The seconds asked for, kept even when the deadline has been cut to now: expired tells a mere
    // look from a wait by this value.
    double timeout;
    // The text is not copied and must outlive the wait; the callers pass string literals.
    const char* what;
};

Wait startWait(double seconds, const char* what)
{
    const Clock::time_point now = Clock::now();
    // After a miss the deadline is already here, so a loop that looks before it asks expired still
    // gets its one look: a wait of 10 seconds then ends after the first try.
    if (!firstMissedAnswer.empty()) return {now, seconds, what};
    return {now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)),
            seconds, what};
}

// Whether the wait has run out of time; the first wait for an answer that does is
// remembered.
bool expired(const Wait& wait)
{
    if (Clock::now() < wait.deadline) return false;
    // Just the first miss is kept, as the later ones may be mere consequences of it. A timeout of
    // 0 never counts as a miss.
    if (wait.timeout > 0 && firstMissedAnswer.empty()) firstMissedAnswer = wait.what;
    return true;
}

int millisecondsLeft(const Wait& wait)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wait.deadline - Clock::now());
    // Never negative, since poll takes a negative timeout as no limit at all. The rest is cut to
    // whole milliseconds: 0.4 ms left gives 0, a poll that returns at once.
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Between two looks at something that gives no notice of its change (the window
// tree, the pixels, a child's exit).
void shortWait()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The code of the latest X error since takeXError last cleared it, 0 for none. An earlier one not
// yet taken is overwritten.
int lastXError = 0;

// Xlib's default handler ends the process. This one notes the code and returns, so a request on a
// window that has just vanished fails like an ordinary call. Xlib ignores the result.
int recordXError(Display*, XErrorEvent* event)
{
    lastXError = event->error_code;
    return 0;
}

}  // namespace

// --- The X server ---------------------------------------------------------------

const std::string& missedAnswer() { return firstMissedAnswer; }

bool openSession(XSession& x, double timeout)
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr, "xdriver: DISPLAY is not set\n");
        return false;
    }
    const Wait wait = startWait(timeout, "a connection to the X server");
    // Tried again every 100 ms, so that a server still starting up is waited for.
    while ((x.display = XOpenDisplay(name)) == nullptr) {
        if (expired(wait)) {
            std::fprintf(stderr, "xdriver: cannot connect to %s\n", name);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The handler is one for the whole process, so it also serves the connections that the helper
    // threads below open for themselves.
    XSetErrorHandler(recordXError);
    x.screen = DefaultScreen(x.display);
    x.root = RootWindow(x.display, x.screen);
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(x.display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "xdriver: the X server has no XTest extension\n");
        closeSession(x);
        return false;
    }
    // Our own requests must not stall behind a grab of the program under test.
    XTestGrabControl(x.display, True);
    // A lock left on would change what the tapped keys mean: under Caps Lock an a arrives as A.
    // Both start off, so that the tests begin from the same keyboard.
    return setLock(x, XK_Caps_Lock, false, timeout) && setLock(x, XK_Num_Lock, false, timeout);
}

void closeSession(XSession& x)
{
    if (x.display != nullptr) XCloseDisplay(x.display);
    // Cleared so that a second call does nothing.
    x.display = nullptr;
}

int takeXError(XSession& x)
{
    // Xlib buffers requests and errors arrive late. The round trip makes the server handle
    // everything sent so far and brings its errors in, so that the code read next belongs to these
    // requests and not to a later one.
    XSync(x.display, False);
    const int error = lastXError;
    lastXError = 0;
    return error;
}

// --- The program -----------------------------------------------------------------

namespace {

// Without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH root is held to the permission
// bits like anyone else. Dropping them from the bounding set and the inheritable and
// ambient sets keeps them from coming back on exec.
bool dropPermissionOverride()
{
    if (geteuid() != 0) return true;
    if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0) return false;
    if (prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0) return false;
    if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0) return false;
    // Version 3 splits each capability set into two 32-bit words, hence the array; the pid of 0
    // means the calling process.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // On exec root is given its inheritable set together with the bounding set, so a capability
    // left in either would return. The permitted and effective sets stay as they are, because exec
    // works them out anew.
    for (__user_cap_data_struct& d : data) d.inheritable = 0;
    return syscall(SYS_capset, &header, data) == 0;
}

[[noreturn]] void failChild(int status)
{
    // Saved first, since the write may change errno.
    const int error = errno;
    const ssize_t written = write(status, &error, sizeof error);
    // The status is 127 when the parent has been told the reason, 126 when the report itself
    // failed.
    _exit(written == sizeof error ? 127 : 126);
}

// The child's side of startProgram; reports a failure as errno on the status pipe.
[[noreturn]] void execChild(const ProgramOptions& options, char* const* argv, char* const* envp,
                            const std::string& directory, pid_t parent, int out, int err, int status)
{
    // The kernel kills the program should the test die, so that no stray window stays on the
    // display.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test may have died between the fork and the prctl, and then no signal would come any
    // more. A changed parent shows that case.
    if (getppid() != parent) _exit(127);
    const int input = open("/dev/null", O_RDONLY);
    // The pipe ends are close-on-exec but their dup2 copies are not, so the program keeps the
    // copies and the originals go away at exec.
    if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(err, STDERR_FILENO) < 0)
        failChild(status);
    // Opened before the chdir, so a relative name is taken from the test's directory. Standard
    // output then leaves the pipe, whose last write end closes at exec: readStdoutLine finds the
    // pipe ended and does not wait.
    if (!options.standardOutputFile.empty()) {
        const int file = open(options.standardOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, STDOUT_FILENO) < 0) failChild(status);
        close(file);
    }
    // Done after the redirection, so that a test can also start the program without descriptor 0,
    // 1 or 2.
    for (int descriptor : options.closedDescriptors) close(descriptor);
    // The test's own signal handling stays with the test.
    for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
    // A signal mask passes through exec, as ignored signals do. Without this a signal blocked in
    // the test would stay blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // 0 means no limit. A write beyond the limit raises SIGXFSZ, whose default action, restored
    // above, ends a program that neither handles nor ignores it.
    if (options.fileSizeLimit != 0) {
        const rlimit limit = {options.fileSizeLimit, options.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) failChild(status);
    }
    if (chdir(directory.c_str()) != 0) failChild(status);
    // Root would write into a directory of mode 0555 regardless, so a read-only directory needs
    // the override dropped as well.
    if ((options.readOnlyDirectory || options.withoutPermissionOverride) && !dropPermissionOverride())
        failChild(status);
    // Returns only on failure. A relative path is looked up from the new working directory, as the
    // chdir is already done.
    execve(options.path.c_str(), argv, envp);
    failChild(status);
}

void closePipe(OutputPipe& pipe)
{
    // A second call finds -1 and closes nothing. Text already in pending stays there for the
    // readers.
    if (pipe.fd >= 0) close(pipe.fd);
    pipe.fd = -1;
    pipe.closed = true;
}

// Reads what has arrived on either pipe, waiting up to timeoutMs for something.
void pumpOutput(Program& program, int timeoutMs)
{
    // Both pipes are read whichever one the caller wants: a program stuck on a full standard error
    // would never write the awaited line on standard output.
    OutputPipe* pipes[2] = {&program.out, &program.err};
    pollfd fds[2];
    OutputPipe* polled[2];
    nfds_t count = 0;
    for (OutputPipe* pipe : pipes) {
        if (pipe->closed) continue;
        fds[count] = {pipe->fd, POLLIN, 0};
        polled[count++] = pipe;
    }
    // With both pipes ended there is nothing to poll. The sleep keeps a loop such as waitForExit's
    // from spinning.
    if (count == 0) {
        if (timeoutMs > 0) shortWait();
        return;
    }
    if (poll(fds, count, timeoutMs) <= 0) return;
    for (nfds_t i = 0; i < count; ++i) {
        // A hangup is reported here though it was not asked for, so the end of a pipe reaches the
        // read below as well.
        if (fds[i].revents == 0) continue;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                polled[i]->pending.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The descriptors do not block, so EAGAIN means empty for now and the pipe stays open.
            // A result of 0 is the end of the output; that and other errors close it.
            if (n == 0 || errno != EAGAIN) closePipe(*polled[i]);
            break;
        }
    }
}

bool readLine(Program& program, OutputPipe& pipe, std::string& line, const Wait& wait)
{
    // One look without waiting, so that a line already in the pipe is found even when the deadline
    // has passed.
    pumpOutput(program, 0);
    for (;;) {
        // A last piece without its newline is not handed out as a line; it stays in pending.
        const std::string::size_type end = pipe.pending.find('\n');
        if (end != std::string::npos) {
            line = pipe.pending.substr(0, end);
            pipe.pending.erase(0, end + 1);
            return true;
        }
        // Tested after the search, so that lines left over from an ended pipe are still delivered.
        // An ended pipe gives false before expired is asked, and so is not recorded as a missed
        // answer.
        if (pipe.closed || expired(wait)) return false;
        pumpOutput(program, millisecondsLeft(wait));
    }
}

}  // namespace

bool startProgram(const ProgramOptions& options, Program& program)
{
    // Overwrites the record, pid and descriptors included, so a program still running in it must
    // be stopped beforehand.
    program = Program{};
    program.workingDirectory = options.workingDirectory;
    if (program.workingDirectory.empty()) {
        char pattern[] = "/tmp/tavrosk-e2e-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::perror("xdriver: mkdtemp");
            return false;
        }
        // mkdtemp has put the real name into the pattern. ownsDirectory makes stopProgram delete
        // the directory; one that the test supplied is left in place.
        program.workingDirectory = pattern;
        program.ownsDirectory = true;
    }
    if (options.readOnlyDirectory && chmod(program.workingDirectory.c_str(), 0555) != 0) {
        std::perror("xdriver: chmod");
        stopProgram(program);
        return false;
    }
    int out[2], err[2], status[2];
    // Close-on-exec keeps the pipe ends out of the new program. The status pipe depends on it: its
    // closing at exec is the sign of success.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 || pipe2(status, O_CLOEXEC) != 0) {
        std::perror("xdriver: pipe");
        stopProgram(program);
        return false;
    }
    // A test reads the program's output between its waits for frames: a megabyte of
    // pipe holds what a run of reports (F12's code of the subdivided solids is 3 KB
    // each) prints meanwhile, so that the program never waits on a full pipe while
    // the test waits for its frame. Where the system allows less, the default stays.
    fcntl(out[0], F_SETPIPE_SZ, 1 << 20);
    // Taken before the fork, for the child to compare with its own parent.
    const pid_t parent = getpid();
    // Made before the fork: the child only execs.
    std::vector<char*> argv{const_cast<char*>(options.path.c_str())};
    // The arrays point into the strings of options, which outlive the call. The cast is there for
    // execve's signature, which takes pointers to non-const characters.
    for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The test's entries first, which the program's lookups then find.
    std::vector<char*> envp;
    for (const std::string& entry : options.environment) envp.push_back(const_cast<char*>(entry.c_str()));
    for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
    envp.push_back(nullptr);
    program.pid = fork();
    if (program.pid == 0)
        execChild(options, argv.data(), envp.data(), program.workingDirectory, parent, out[1], err[1], status[1]);
    // The parent lets go of the write ends; otherwise the pipes would never end when the program
    // does, and the read of the status pipe below would wait forever.
    close(out[1]);
    close(err[1]);
    close(status[1]);
    program.out.fd = out[0];
    program.err.fd = err[0];
    // This affects the reading side alone: the program's own writes still block in the ordinary
    // way.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    // Checked after the descriptors are in the record, so that stopProgram closes them too.
    if (program.pid < 0) {
        std::perror("xdriver: fork");
        close(status[0]);
        stopProgram(program);
        return false;
    }
    // The status pipe closes on a successful exec and carries errno otherwise.
    int childError = 0;
    ssize_t n;
    // Blocks until the child has replaced itself or failed, so the exec is settled when
    // startProgram returns. A missing program, for example, sends ENOENT, and its text goes into
    // the message below.
    while ((n = read(status[0], &childError, sizeof childError)) < 0 && errno == EINTR) {}
    close(status[0]);
    if (n > 0) {
        std::fprintf(stderr, "xdriver: cannot start %s: %s\n", options.path.c_str(),
                     std::strerror(childError));
        stopProgram(program);
        return false;
    }
    return true;
}

bool readStdoutLine(Program& program, std::string& line, double timeout)
{
    return readLine(program, program.out, line, startWait(timeout, "a line on standard output"));
}

bool readStderrLine(Program& program, std::string& line, double timeout)
{
    return readLine(program, program.err, line, startWait(timeout, "a line on standard error"));
}

bool readReport(Program& program, std::vector<std::string>& lines, double timeout)
{
    lines.clear();
    // One deadline covers the whole report, however many lines it has. An empty line ends it; when
    // that never comes, the lines read so far stay in the vector.
    const Wait wait = startWait(timeout, "a report on standard output");
    std::string line;
    while (readLine(program, program.out, line, wait)) {
        if (line.empty()) return true;
        lines.push_back(line);
    }
    return false;
}

std::string pendingStderr(Program& program)
{
    pumpOutput(program, 0);
    // A copy: the text remains for readStderrLine to read later.
    return program.err.pending;
}

std::string takeStdout(Program& program)
{
    pumpOutput(program, 0);
    std::string taken;
    // Takes an unfinished last line too and leaves pending empty, so that what is read next was
    // printed later.
    taken.swap(program.out.pending);
    return taken;
}

bool waitForExit(Program& program, double timeout)
{
    const Wait wait = startWait(timeout, "the program's exit");
    while (!program.exited) {
        // No program was started, so there is nothing to wait for.
        if (program.pid < 0) return false;
        // WNOHANG returns at once while the program runs, which leaves room to drain its pipes
        // between looks. Once the child is reaped, exited keeps it from being waited for again.
        const pid_t done = waitpid(program.pid, &program.status, WNOHANG);
        if (done == program.pid) {
            program.exited = true;
            break;
        }
        if (done < 0 && errno != EINTR) return false;
        if (expired(wait)) return false;
        // Keeps the pipes drained, so that a program writing on its way out cannot block.
        pumpOutput(program, 10);
    }
    // Picks up what the program wrote just before it ended.
    pumpOutput(program, 0);
    return true;
}

void stopProgram(Program& program)
{
    // A reaped pid may already belong to another process, so a program that has exited gets no
    // signal.
    if (program.pid > 0 && !program.exited) {
        kill(program.pid, SIGKILL);
        while (waitpid(program.pid, &program.status, 0) < 0 && errno == EINTR) {}
        program.exited = true;
    }
    closePipe(program.out);
    closePipe(program.err);
    if (program.ownsDirectory) {
        // A directory made read-only would refuse the removal of its entries, so its owner gets
        // write permission back first.
        chmod(program.workingDirectory.c_str(), 0700);
        std::error_code ignored;
        std::filesystem::remove_all(program.workingDirectory, ignored);
        program.ownsDirectory = false;
    }
}

std::string describeStatus(int status)
{
    // The raw status of waitpid packs both cases into one number: 256 reads as exit status 1, 9 as
    // killed by signal 9.
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const char* name = strsignal(WTERMSIG(status));
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               (name != nullptr ? name : "?") + ")";
    }
    return "status " + std::to_string(status);
}

// --- Windows -----------------------------------------------------------------------

std::string windowTitle(XSession& x, XWindow window)
{
    char* name = nullptr;
    std::string title;
    // A window without a name gives an empty title. An X error from a window that has gone is left
    // for the caller to take.
    if (XFetchName(x.display, window, &name) && name != nullptr) title = name;
    if (name != nullptr) XFree(name);
    return title;
}

bool findWindow(XSession& x, const std::string& title, Window& window, double timeout)
{
    const Wait wait = startWait(timeout, "the program's window");
    for (;;) {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned int count = 0;
        bool found = false;
        // Looks at the direct children of the root alone, so no window manager may have put the
        // program's window inside a frame of its own.
        if (XQueryTree(x.display, x.root, &rootReturn, &parent, &children, &count)) {
            // Top of the stacking order first: a new window is created on top.
            for (unsigned int i = count; i-- > 0 && !found;) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(x.display, children[i], &attributes) &&
                    attributes.map_state == IsViewable && windowTitle(x, children[i]) == title) {
                    window = children[i];
                    found = true;
                }
            }
            if (children != nullptr) XFree(children);
        }
        // A window that went away between the query and the look at it is no error.
        takeXError(x);
        if (found) return true;
        if (expired(wait)) return false;
        shortWait();
    }
}

bool windowGeometry(XSession& x, XWindow window, WindowGeometry& geometry)
{
    XWindowAttributes attributes;
    Window child;
    // The attributes give a position relative to the parent; translating the window's (0, 0) gives
    // its corner on the screen, inside the border.
    if (!XGetWindowAttributes(x.display, window, &attributes) ||
        !XTranslateCoordinates(x.display, window, x.root, 0, 0, &geometry.x, &geometry.y, &child)) {
        takeXError(x);
        return false;
    }
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return true;
}

bool waitForWindowGone(XSession& x, XWindow window, double timeout)
{
    const Wait wait = startWait(timeout, "the window's end");
    for (;;) {
        XWindowAttributes attributes;
        const bool exists = XGetWindowAttributes(x.display, window, &attributes) != 0;
        // The failed query is the expected answer here. Its error is taken so that it is not
        // blamed on a later request.
        takeXError(x);
        if (!exists) return true;
        if (expired(wait)) return false;
        shortWait();
    }
}

namespace {

// A channel of a TrueColor pixel, scaled to 8 bits.
int channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no lowest bit, and the search for one would not end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long maximum = mask >> shift;
    // A mask of 0xf800 gives shift 11 and maximum 31, so a red of 31 becomes 255 and one of 16
    // becomes 16 * 255 / 31 = 131.
    return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

unsigned long pixelValue(const Visual* visual, Rgb colour)
{
    const auto place = [](int value, unsigned long mask) {
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long maximum = mask >> shift;
        // The reverse of channel, rounded to the nearest level. With 8 bits a channel a value
        // survives both ways: (254 * 255 + 127) / 255 is 254 again.
        return ((static_cast<unsigned long>(value) * maximum + 127) / 255) << shift;
    };
    return place(colour.r, visual->red_mask) | place(colour.g, visual->green_mask) |
           place(colour.b, visual->blue_mask);
}

// A colour that a frame of the viewer holds in a few stray pixels at most: the
// background steps by tenths and never reaches these levels, and a lit surface
// would need almost pure green light on almost pure green material.
const Rgb sentinel = {1, 254, 3};

// The match is exact, so it needs a visual with 8 bits a channel; fewer bits would not give the
// painted 254 back.
int countSentinelPixels(const RgbImage& image)
{
    int count = 0;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3)
        if (image.rgb[i] == sentinel.r && image.rgb[i + 1] == sentinel.g &&
            image.rgb[i + 2] == sentinel.b)
            ++count;
    return count;
}

bool paintOver(XSession& x, XWindow window, XWindowAttributes& attributes)
{
    // The attributes go back to the caller as well: the visual's masks make the pixel here, and
    // paintAndExpose takes the size for its event.
    if (!XGetWindowAttributes(x.display, window, &attributes)) {
        takeXError(x);
        return false;
    }
    GC gc = XCreateGC(x.display, window, 0, nullptr);
    XSetForeground(x.display, gc, pixelValue(attributes.visual, sentinel));
    XFillRectangle(x.display, window, gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    XFreeGC(x.display, gc);
    // The round trip also means that the paint is on the window before anything else is asked of
    // the program.
    return takeXError(x) == 0;
}

bool paintAndExpose(XSession& x, XWindow window)
{
    XWindowAttributes attributes;
    if (!paintOver(x, window, attributes)) return false;
    // Drawing on a window causes no Expose by itself, so one is made by hand. It covers the whole
    // window, and a count of 0 says that no further Expose follows.
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.display = x.display;
    expose.xexpose.window = window;
    expose.xexpose.width = attributes.width;
    expose.xexpose.height = attributes.height;
    expose.xexpose.count = 0;
    XSendEvent(x.display, window, False, ExposureMask, &expose);
    return takeXError(x) == 0;
}

// The painted colour is gone: a whole frame has been put over it (a frame is put in
// one request, so it is never half there). With exposeAgain, the Expose is sent again
// each quarter second while the colour stays: a frame drawn at the size the window had
// before the program resized it covers only part of it, and nothing else would ask
// for the next.
bool waitForSentinelGone(XSession& x, XWindow window, RgbImage& image, const Wait& wait, bool exposeAgain = false)
{
    auto exposed = std::chrono::steady_clock::now();
    for (;;) {
        if (grabWindow(x, window, image)) {
            const int left = countSentinelPixels(image);
            if (left == 0 || left * 100LL < static_cast<long long>(image.width) * image.height) return true;
        }
        if (expired(wait)) return false;
        if (exposeAgain && std::chrono::steady_clock::now() - exposed > std::chrono::milliseconds(250)) {
            XEvent expose{};
            expose.xexpose.type = Expose;
            expose.xexpose.display = x.display;
            expose.xexpose.window = window;
            expose.xexpose.width = image.width;
            expose.xexpose.height = image.height;
            XSendEvent(x.display, window, False, ExposureMask, &expose);
            XFlush(x.display);
            takeXError(x);
            exposed = std::chrono::steady_clock::now();
        }
        shortWait();
    }
}

// The pixels of a rectangle of the window, in its own coordinates.
bool grabArea(XSession& x, XWindow window, const Visual* visual, const WindowGeometry& area,
              RgbImage& image)
{
    // The server refuses a rectangle that reaches outside the window or off the screen, and a
    // window that is not viewable. That comes back as null together with an error, which is taken
    // below.
    XImage* shot = XGetImage(x.display, window, area.x, area.y, static_cast<unsigned>(area.width),
                             static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        takeXError(x);
        return false;
    }
    image.width = area.width;
    image.height = area.height;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    unsigned char* p = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        // Inside this loop x is the column and hides the session of the same name.
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            *p++ = static_cast<unsigned char>(channel(pixel, visual->red_mask));
            *p++ = static_cast<unsigned char>(channel(pixel, visual->green_mask));
            *p++ = static_cast<unsigned char>(channel(pixel, visual->blue_mask));
        }
    }
    XDestroyImage(shot);
    return true;
}

}  // namespace

bool grabWindow(XSession& x, XWindow window, RgbImage& image)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, window, &attributes)) {
        takeXError(x);
        return false;
    }
    return grabArea(x, window, attributes.visual, {0, 0, attributes.width, attributes.height}, image);
}

bool grabScreen(XSession& x, const WindowGeometry& area, RgbImage& image)
{
    // A picture of the root takes in the windows visible on it, menus included, and its
    // coordinates are the screen's.
    return grabArea(x, x.root, DefaultVisual(x.display, x.screen), area, image);
}

bool paintOverScreen(XSession& x)
{
    XGCValues values;
    values.foreground = pixelValue(DefaultVisual(x.display, x.screen), sentinel);
    // By default drawing on the root is clipped by the windows on it. This mode paints across them
    // too.
    values.subwindow_mode = IncludeInferiors;
    GC gc = XCreateGC(x.display, x.root, GCForeground | GCSubwindowMode, &values);
    XFillRectangle(x.display, x.root, gc, 0, 0, static_cast<unsigned>(DisplayWidth(x.display, x.screen)),
                   static_cast<unsigned>(DisplayHeight(x.display, x.screen)));
    XFreeGC(x.display, gc);
    XSync(x.display, False);
    return takeXError(x) == 0;
}

bool waitForScreen(XSession& x, const WindowGeometry& area, const std::function<bool(const RgbImage&)>& drawn,
                   RgbImage& image, double timeout)
{
    const Wait wait = startWait(timeout, "a picture on the screen");
    for (;;) {
        // The predicate sees an image only after a successful grab. On false the image is the last
        // one grabbed, if any.
        if (grabScreen(x, area, image) && drawn(image)) return true;
        if (expired(wait)) return false;
        shortWait();
    }
}

bool waitForChange(XSession& x, XWindow window, const RgbImage& before, RgbImage& after,
                   double timeout)
{
    const Wait wait = startWait(timeout, "a change of the window's pixels");
    for (;;) {
        // A new size counts as a change; a failed grab does not.
        if (grabWindow(x, window, after) &&
            (after.width != before.width || after.height != before.height || after.rgb != before.rgb))
            return true;
        if (expired(wait)) return false;
        shortWait();
    }
}

bool waitForPicture(XSession& x, XWindow window, const RgbImage& expected, RgbImage& image,
                    double timeout)
{
    const Wait wait = startWait(timeout, "the window's expected picture");
    for (;;) {
        // Every byte must match, with no tolerance. When the wait runs out, image still holds the
        // last picture grabbed, for the test to compare.
        if (grabWindow(x, window, image) && image.width == expected.width &&
            image.height == expected.height && image.rgb == expected.rgb)
            return true;
        if (expired(wait)) return false;
        shortWait();
    }
}

bool waitForRedraw(XSession& x, XWindow window, RgbImage& image, double timeout)
{
    // Twice: the first paint may be covered by a frame that the program was drawing
    // already, before it had read the latest events. That frame is then done, and
    // whatever covers the second paint comes from a later turn of the program's event
    // loop, one that has handled every event sent before it.
    const Wait wait = startWait(timeout, "a frame after an Expose");
    for (int round = 0; round < 2; ++round) {
        if (!paintAndExpose(x, window) || !waitForSentinelGone(x, window, image, wait, true))
            return false;
    }
    return true;
}

bool waitForFrameAtSize(XSession& x, XWindow window, int width, int height, RgbImage& image, double timeout)
{
    const Wait wait = startWait(timeout, "a frame at the size the program gave its window");
    for (;;) {
        for (int round = 0; round < 2; ++round)
            if (!paintAndExpose(x, window) || !waitForSentinelGone(x, window, image, wait, true)) return false;
        if (image.width == width && image.height == height) return true;
        if (expired(wait)) return false;
    }
}

bool paintOverWindow(XSession& x, XWindow window)
{
    XWindowAttributes attributes;
    // No Expose is sent, so the paint stays until the program draws of its own accord;
    // waitForOwnRedraw then watches for that.
    return paintOver(x, window, attributes);
}

bool waitForOwnRedraw(XSession& x, XWindow window, RgbImage& image, double timeout)
{
    return waitForSentinelGone(x, window, image, startWait(timeout, "a frame of the program's own"));
}

bool resizeWindow(XSession& x, XWindow window, int width, int height, RgbImage& image,
                  double timeout)
{
    // A frame that keys sent before the resize asked for may still come at the old
    // size, and a program busy with its own start may size its window after the
    // request: after each frame at another size, ask again and wait on, within the
    // one timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
        XResizeWindow(x.display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (takeXError(x) != 0) return false;
        if (!waitForRedraw(x, window, image, timeout)) return false;
        if (image.width == width && image.height == height) return true;
        // The next round gets what is left: of 5 seconds with 2 spent, 3.
        timeout = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (timeout <= 0) return false;
    }
}

// Shared by the test and the cover's thread, hence the atomics. The caller owns it until
// stopRaisedCover deletes it.
struct RaisedCover {
    std::atomic<bool> stop{false};
    std::atomic<long> raises{0};
    std::thread thread;
};

RaisedCover* startRaisedCover(const WindowGeometry& area)
{
    RaisedCover* cover = new RaisedCover;
    cover->thread = std::thread([cover, area] {
        // A connection of its own, so that the session's Display is used by one thread alone.
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        // An ordinary window, not an override-redirect one, so mappedPopups does not take it for a
        // menu.
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), area.x, area.y,
                                                  static_cast<unsigned>(area.width),
                                                  static_cast<unsigned>(area.height), 0, 0, 0x00ff00);
        XMapWindow(display, window);
        while (!cover->stop) {
            XRaiseWindow(display, window);
            // Waits for the server, so that raises counts requests already carried out and the
            // loop does not pile them up.
            XSync(display, False);
            ++cover->raises;
        }
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    });
    // Over the area before anything else is started.
    const Wait wait = startWait(answerTimeout, "a cover raised over the screen");
    while (cover->raises == 0 && !expired(wait)) shortWait();
    return cover;
}

bool stopRaisedCover(RaisedCover* cover)
{
    cover->stop = true;
    // The thread uses the cover until its end, so it must be joined before the delete.
    cover->thread.join();
    // False when the cover never came up, for instance without a connection; a test must not rely
    // on such a run.
    const bool raised = cover->raises > 0;
    delete cover;
    return raised;
}

struct IconWindowManager {
    std::atomic<bool> stop{false};
    // Set once the thread has asked for the redirection, which is what startIconWindowManager
    // waits for.
    std::atomic<bool> managing{false};
    std::atomic<int> icons{0};
    std::thread thread;
};

namespace {

void manageWindows(IconWindowManager* manager)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    // With this selected on the root, other clients' requests to map or configure top-level
    // windows come here as events and take no effect until this thread carries them out. The
    // server grants it to one client at a time.
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
    // The selection must be in force before managing says so, or a window mapped right after the
    // start would slip past.
    XSync(display, False);
    const Atom changeState = XInternAtom(display, "WM_CHANGE_STATE", False);
    manager->managing = true;
    for (;;) {
        if (XPending(display) == 0) {
            // Once stopped, what the server sent before is taken still.
            if (manager->stop) {
                XSync(display, False);
                if (XPending(display) == 0) break;
                continue;
            }
            // Sleeps until the server sends something, but 10 ms at most, so that a stop is
            // noticed soon.
            pollfd connection = {ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            XWMHints* hints = XGetWMHints(display, event.xmaprequest.window);
            // initial_state means something only when its flag is set. A window that asks to start
            // as an icon is counted and stays unmapped.
            const bool icon = hints && (hints->flags & StateHint) && hints->initial_state == IconicState;
            if (hints) XFree(hints);
            if (icon) {
                ++manager->icons;
            } else {
                XMapWindow(display, event.xmaprequest.window);
            }
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            // Passed on as asked, with value_mask telling which fields count. Without this, a
            // resize by the program or by resizeWindow would have no effect.
            XWindowChanges changes = {request.x,     request.y,     request.width, request.height,
                                      request.border_width, request.above, request.detail};
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
        } else if (event.type == ClientMessage && event.xclient.message_type == changeState &&
                   event.xclient.data.l[0] == IconicState) {
            // Counted, not unmapped: the window may be gone by now, and the error of an
            // unmap would reach the session's error handler.
            ++manager->icons;
        }
        XFlush(display);
    }
    XCloseDisplay(display);
}

}  // namespace

IconWindowManager* startIconWindowManager()
{
    IconWindowManager* manager = new IconWindowManager;
    manager->thread = std::thread(manageWindows, manager);
    const Wait wait = startWait(answerTimeout, "a window manager");
    while (!manager->managing && !expired(wait)) shortWait();
    return manager;
}

int stopIconWindowManager(IconWindowManager* manager)
{
    manager->stop = true;
    // The thread takes the events already sent before it ends, so the count is read after the
    // join.
    manager->thread.join();
    const int icons = manager->icons;
    delete manager;
    return icons;
}

void grabServer(XSession& x)
{
    XGrabServer(x.display);
    // The grab is in force on return. Until ungrabServer the server handles no other client's
    // requests, so waiting meanwhile for a frame of the program would be in vain.
    XSync(x.display, False);
}

void ungrabServer(XSession& x)
{
    XUngrabServer(x.display);
    XSync(x.display, False);
}

void sendDeleteWindow(XSession& x, XWindow window)
{
    // The message that a window manager sends for its close button. It is a request: the program
    // decides itself how to end, unlike with stopProgram.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.display = x.display;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window.
    XSendEvent(x.display, window, False, NoEventMask, &message);
    XSync(x.display, False);
}

// --- Keys ----------------------------------------------------------------------------

namespace {

struct KeyLookup {
    // 0 when no key carries the keysym.
    KeyCode code = 0;
    bool needsShift = false;
};

KeyLookup keyFor(XSession& x, unsigned long keysym)
{
    KeyLookup press;
    press.code = XKeysymToKeycode(x.display, keysym);
    if (press.code == 0) return press;
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(x.display, press.code, 1, &perCode);
    if (syms != nullptr) {
        // The first two columns are the plain and the shifted level. On a US keyboard plus is
        // second on the key of the equals sign, so it needs Shift, and the equals sign does not.
        press.needsShift = perCode > 1 && syms[0] != keysym && syms[1] == keysym;
        XFree(syms);
    }
    return press;
}

void fakeKey(XSession& x, KeyCode code, bool down)
{
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the event happens at
    // once.
    XTestFakeKeyEvent(x.display, code, down ? True : False, CurrentTime);
}

}  // namespace

void pointerIntoWindow(XSession& x, XWindow window)
{
    Window rootReturn, child;
    int rootX, rootY, wx, wy;
    unsigned int mask;
    WindowGeometry geometry;
    if (!windowGeometry(x, window, geometry)) return;
    XQueryPointer(x.display, window, &rootReturn, &child, &rootX, &rootY, &wx, &wy, &mask);
    // While no window holds the input focus, keys go to the window under the pointer. A pointer
    // already inside stays put, so that a key does not disturb a position the test has chosen.
    if (wx < 0 || wy < 0 || wx >= geometry.width || wy >= geometry.height)
        movePointer(x, window, geometry.width / 2, geometry.height / 2);
}

namespace {

// The codes of the modifier keys to hold for the keysym, Shift first: those asked
// for, and Shift where the keyboard has the keysym only on its shifted level.
struct HeldKeys {
    KeyCode codes[3];
    int count = 0;
};

bool modifierKeys(XSession& x, const KeyLookup& key, unsigned modifiers, HeldKeys& held)
{
    // Joined as a bit, so Shift is pressed once even when it is both asked for and needed.
    if (key.needsShift) modifiers |= shiftKey;
    const struct {
        Modifier modifier;
        unsigned long keysym;
    } order[] = {{shiftKey, XK_Shift_L}, {controlKey, XK_Control_L}, {altKey, XK_Alt_L}};
    for (const auto& m : order) {
        if ((modifiers & m.modifier) == 0) continue;
        held.codes[held.count] = XKeysymToKeycode(x.display, m.keysym);
        // Fails before any key is pressed, as the callers send their events after this returns.
        if (held.codes[held.count] == 0) return false;
        ++held.count;
    }
    return true;
}

}  // namespace

bool tapKey(XSession& x, XWindow window, unsigned long keysym, unsigned modifiers)
{
    // The first step already refuses a keysym or modifier that has no key, so the chain does not
    // stop with a modifier held down.
    return holdModifiers(x, window, keysym, modifiers) && tapKeyAlone(x, window, keysym) &&
           releaseModifiers(x, keysym, modifiers);
}

bool holdModifiers(XSession& x, XWindow window, unsigned long keysym, unsigned modifiers)
{
    const KeyLookup key = keyFor(x, keysym);
    HeldKeys held;
    if (key.code == 0 || !modifierKeys(x, key, modifiers, held)) return false;
    pointerIntoWindow(x, window);
    for (int i = 0; i < held.count; ++i) fakeKey(x, held.codes[i], true);
    XSync(x.display, False);
    return true;
}

bool tapKeyAlone(XSession& x, XWindow window, unsigned long keysym)
{
    const KeyLookup key = keyFor(x, keysym);
    if (key.code == 0) return false;
    pointerIntoWindow(x, window);
    // Adds no Shift of its own: a keysym of the shifted level comes out right only between
    // holdModifiers and releaseModifiers.
    fakeKey(x, key.code, true);
    fakeKey(x, key.code, false);
    XSync(x.display, False);
    return true;
}

bool releaseModifiers(XSession& x, unsigned long keysym, unsigned modifiers)
{
    const KeyLookup key = keyFor(x, keysym);
    // The held keys are not remembered but worked out again, so the keysym and modifiers must be
    // those given to holdModifiers.
    HeldKeys held;
    if (key.code == 0 || !modifierKeys(x, key, modifiers, held)) return false;
    // Let go in the reverse order of pressing, Shift last.
    for (int i = held.count; i-- > 0;) fakeKey(x, held.codes[i], false);
    XSync(x.display, False);
    return true;
}

bool keyDown(XSession& x, XWindow window, unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(x.display, keysym);
    if (code == 0) return false;
    pointerIntoWindow(x, window);
    // The key stays down on the server, and may repeat, until keyUp is called for the same keysym.
    fakeKey(x, code, true);
    XSync(x.display, False);
    return true;
}

bool keyUp(XSession& x, unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(x.display, keysym);
    if (code == 0) return false;
    fakeKey(x, code, false);
    XSync(x.display, False);
    return true;
}

unsigned pointerMask(XSession& x)
{
    Window rootReturn, child;
    int rootX, rootY, wx, wy;
    unsigned int mask = 0;
    XQueryPointer(x.display, x.root, &rootReturn, &child, &rootX, &rootY, &wx, &wy, &mask);
    // The buttons and modifiers down at this moment, with the locks among the modifiers.
    return mask;
}

unsigned lockMask(XSession& x, unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(x.display, keysym);
    if (code == 0) return 0;
    XModifierKeymap* map = XGetModifierMapping(x.display);
    unsigned mask = 0;
    // The map has eight rows of max_keypermod codes, and a row's number is its bit in the mask. A
    // Num Lock in row 4 gives 1 << 4 = 16. A key in no row gives 0.
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (map->modifiermap[modifier * map->max_keypermod + i] == code) mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask;
}

bool lockOn(XSession& x, unsigned long keysym)
{
    const unsigned mask = lockMask(x, keysym);
    return mask != 0 && (pointerMask(x) & mask) != 0;
}

bool setLock(XSession& x, unsigned long keysym, bool on, double timeout)
{
    const unsigned mask = lockMask(x, keysym);
    if (mask == 0) return false;
    // A lock key toggles, so a tap when the state is already right would turn it the wrong way.
    if (((pointerMask(x) & mask) != 0) == on) return true;
    const KeyCode code = XKeysymToKeycode(x.display, keysym);
    fakeKey(x, code, true);
    fakeKey(x, code, false);
    XSync(x.display, False);
    const Wait wait = startWait(timeout, "a lock key's state");
    // Asks the server for the state itself, since a tap sent is not yet a lock changed.
    while (((pointerMask(x) & mask) != 0) != on) {
        if (expired(wait)) return false;
        shortWait();
    }
    return true;
}

bool capsLockOn(XSession& x) { return lockOn(x, XK_Caps_Lock); }

bool setCapsLock(XSession& x, bool on, double timeout) { return setLock(x, XK_Caps_Lock, on, timeout); }

// --- Mouse ---------------------------------------------------------------------------

void movePointer(XSession& x, XWindow window, int wx, int wy)
{
    int rootX, rootY;
    Window child;
    // XTest moves in screen coordinates, so the window's are translated first. With the root as
    // the window they stay the same, which the menu functions use. If the window is gone, the
    // pointer stays where it is.
    if (!XTranslateCoordinates(x.display, window, x.root, wx, wy, &rootX, &rootY, &child)) {
        takeXError(x);
        return;
    }
    XTestFakeMotionEvent(x.display, x.screen, rootX, rootY, CurrentTime);
    XSync(x.display, False);
}

void buttonDown(XSession& x, int button)
{
    // Pressed where the pointer stands, so movePointer comes first. Until the release the server
    // keeps sending the pointer's events to the client that got the press.
    XTestFakeButtonEvent(x.display, static_cast<unsigned>(button), True, CurrentTime);
    XSync(x.display, False);
}

void buttonUp(XSession& x, int button)
{
    XTestFakeButtonEvent(x.display, static_cast<unsigned>(button), False, CurrentTime);
    XSync(x.display, False);
}

void click(XSession& x, XWindow window, int wx, int wy, int button)
{
    movePointer(x, window, wx, wy);
    buttonDown(x, button);
    buttonUp(x, button);
}

void drag(XSession& x, XWindow window, int button, int fromX, int fromY, int toX, int toY,
          int steps)
{
    movePointer(x, window, fromX, fromY);
    buttonDown(x, button);
    for (int i = 1; i <= steps; ++i)
        movePointer(x, window, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    buttonUp(x, button);
}

// --- Pop-up menus ----------------------------------------------------------------------

std::vector<Popup> mappedPopups(XSession& x)
{
    std::vector<Popup> popups;
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x.display, x.root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Menus set override_redirect to stay out of a window manager's hands, which tells
            // them from the program's main window.
            if (!XGetWindowAttributes(x.display, children[i], &attributes) ||
                attributes.map_state != IsViewable || !attributes.override_redirect)
                continue;
            popups.push_back({children[i], {attributes.x, attributes.y, attributes.width, attributes.height}});
        }
        if (children != nullptr) XFree(children);
    }
    // A menu may close between the list and the look at it; its error ends here.
    takeXError(x);
    return popups;
}

bool waitForPopups(XSession& x, std::size_t count, std::vector<Popup>& popups, double timeout)
{
    const Wait wait = startWait(timeout, "the pop-up menus");
    for (;;) {
        popups = mappedPopups(x);
        // The number must match exactly, so a menu too many is waited out like one too few.
        if (popups.size() == count) return true;
        if (expired(wait)) return false;
        shortWait();
    }
}

namespace {

// The one pop-up mapped now that was not among before.
bool waitForNewPopup(XSession& x, const std::vector<Popup>& before, Popup& popup, double timeout)
{
    std::vector<Popup> now;
    // Exactly one more than before: if an old menu closes as the new one opens, the count does not
    // grow and the wait runs out.
    if (!waitForPopups(x, before.size() + 1, now, timeout)) return false;
    for (const Popup& p : now) {
        // Compared by window, since a new menu may come up in the place of another.
        const bool old = std::any_of(before.begin(), before.end(),
                                     [&](const Popup& b) { return b.window == p.window; });
        if (!old) {
            popup = p;
            return true;
        }
    }
    return false;
}

bool asMenu(const Popup& popup, int entries, PopupMenu& menu)
{
    menu.window = popup.window;
    menu.geometry = popup.geometry;
    menu.entries = entries;
    const int inside = popup.geometry.height - 2 * menuBorder;
    // The height inside the borders must divide evenly: 90 pixels make 5 entries of 18, but 4
    // would leave 2 over. This catches many a menu whose number of entries is not the one the test
    // expects.
    if (entries <= 0 || inside <= 0 || inside % entries != 0) {
        std::fprintf(stderr, "xdriver: a pop-up of %d by %d pixels is no menu of %d entries\n",
                     popup.geometry.width, popup.geometry.height, entries);
        return false;
    }
    menu.entryHeight = inside / entries;
    return true;
}

}  // namespace

int menuEntryX(const PopupMenu& menu) { return menu.geometry.x + menu.geometry.width / 3; }

int menuEntryY(const PopupMenu& menu, int entry)
{
    // The middle of the entry, counted from 0 at the top. With entries of 18 pixels, entry 2 lies
    // 2 * 18 + 9 = 45 below the inner edge.
    return menu.geometry.y + menuBorder + entry * menu.entryHeight + menu.entryHeight / 2;
}

bool openMenu(XSession& x, XWindow window, int wx, int wy, int entries, PopupMenu& menu,
              double timeout)
{
    // Listed before the click; afterwards the new menu could pass for an old one.
    const std::vector<Popup> before = mappedPopups(x);
    click(x, window, wx, wy, 3);
    Popup popup;
    return waitForNewPopup(x, before, popup, timeout) && asMenu(popup, entries, menu);
}

bool openSubmenu(XSession& x, const PopupMenu& menu, int entry, int entries, PopupMenu& submenu,
                 double timeout)
{
    const std::vector<Popup> before = mappedPopups(x);
    // The submenu opens from the pointer on its entry, with no click. No sibling submenu should be
    // open: one closing as the other opens would leave the count unchanged.
    movePointer(x, x.root, menuEntryX(menu), menuEntryY(menu, entry));
    Popup popup;
    return waitForNewPopup(x, before, popup, timeout) && asMenu(popup, entries, submenu);
}

void clickMenuEntry(XSession& x, const PopupMenu& menu, int entry, int button)
{
    // The same point that openSubmenu moves to, here followed by a press and a release.
    movePointer(x, x.root, menuEntryX(menu), menuEntryY(menu, entry));
    buttonDown(x, button);
    buttonUp(x, button);
}

bool waitForMenusClosed(XSession& x, double timeout)
{
    std::vector<Popup> popups;
    // Counts every visible override-redirect window on the screen, so one of another program would
    // keep this waiting.
    return waitForPopups(x, 0, popups, timeout);
}

bool pointerUngrabbed(XSession& x)
{
    const int status = XGrabPointer(x.display, x.root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                    None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(x.display, CurrentTime);
    XSync(x.display, False);
    return status == GrabSuccess;
}

bool waitForPointerGrabbed(XSession& x, double timeout)
{
    const Wait wait = startWait(timeout, "the pointer grabbed");
    for (;;) {
        if (!pointerUngrabbed(x)) return true;
        if (expired(wait)) return false;
        shortWait();
    }
}
