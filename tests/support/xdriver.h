// Drives a real program through the X server as a person would: starts it with its
// output on pipes, finds its window, reads the window's pixels, and sends keys and
// mouse events through XTest. Everything waits on an answer from the program (a
// line, an exit, a change of pixels), each wait with a timeout, never on a sleep.
//
// There is no window manager: keyboard focus follows the pointer, so the key
// functions first make sure that the pointer is inside the window.
#pragma once

#include "support/images.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Generous, for a loaded machine: a wait that succeeds returns as soon as it can.
constexpr double answerTimeout = 30;

// What the first wait of this process that ran out of time waited for ("a report on
// standard output", ...), or empty. From then on the program under test is taken to
// be broken: every wait looks once and returns at once, so that a broken program
// fails a test binary in one timeout rather than in one timeout a wait. A wait of no
// time (a look) never counts as missed.
const std::string& missedAnswer();

// Xlib's Display and Window, declared here so that the tests need not include Xlib,
// whose macros (None, Bool, Status) clash with GoogleTest.
struct _XDisplay;
using XWindow = unsigned long;

// --- The X server ---------------------------------------------------------------

struct XSession {
    _XDisplay* display = nullptr;
    XWindow root = 0;
    int screen = 0;
};

// Connects to $DISPLAY, retrying a refused connection for up to timeout seconds
// (the server may still be starting), installs an error handler that records X
// errors instead of ending the test, and turns Caps Lock and Num Lock off.
bool openSession(XSession& x, double timeout = answerTimeout);
void closeSession(XSession& x);

// The last X error code seen since the previous call (0: none), then forgets it.
int takeXError(XSession& x);

// --- The program -----------------------------------------------------------------

struct ProgramOptions {
    std::string path;
    std::vector<std::string> arguments;  // after the program's name
    // Empty: a fresh temporary directory, removed again by stopProgram.
    std::string workingDirectory;
    // Makes the working directory unwritable for the program even when the tests run
    // as root: the directory loses its write bits and the program is started without
    // the capabilities that override file permissions.
    bool readOnlyDirectory = false;
    // The same loss of capabilities alone, the directory left as it is.
    bool withoutPermissionOverride = false;
    // Standard descriptors (of 0, 1 and 2) that the program starts without, as some
    // launchers start programs.
    std::vector<int> closedDescriptors;
    // Not empty: standard output goes to this file, made afresh, instead of a pipe.
    std::string standardOutputFile;
    // Not 0: the program's own limit on the size of a file it writes, in bytes.
    unsigned long fileSizeLimit = 0;
    // "NAME=value" entries added to the test's own environment for the program.
    std::vector<std::string> environment;
};

struct OutputPipe {
    int fd = -1;
    std::string pending;  // read but not yet taken
    bool closed = false;
};

struct Program {
    pid_t pid = -1;
    std::string workingDirectory;
    bool ownsDirectory = false;
    OutputPipe out;
    OutputPipe err;
    bool exited = false;
    int status = 0;  // as waitpid gives it, once exited
};

// Forks and execs the program in its working directory, standard input from
// /dev/null, standard output and standard error on pipes, every signal at its
// default action and none blocked, as a launcher starts it. The program is killed
// should the test process die. False (and a message on standard error) when the
// directory cannot be made or the program cannot be started.
bool startProgram(const ProgramOptions& options, Program& program);

// One line of standard output or standard error, without its newline. False on
// timeout or when the stream ended first.
bool readStdoutLine(Program& program, std::string& line, double timeout = answerTimeout);
bool readStderrLine(Program& program, std::string& line, double timeout = answerTimeout);

// A report: lines up to the empty line that closes it, the empty line not included.
bool readReport(Program& program, std::vector<std::string>& lines, double timeout = answerTimeout);

// What has arrived on standard error and not been taken as a line, after reading
// whatever is available without waiting.
std::string pendingStderr(Program& program);

// Everything that has arrived on standard output and not been taken as a line, after
// reading whatever is available without waiting; it is taken, not left.
std::string takeStdout(Program& program);

// Waits for the program to end; its waitpid status is then in program.status.
bool waitForExit(Program& program, double timeout = answerTimeout);

// Kills the program if it still runs, reaps it, closes the pipes and removes the
// temporary working directory. Safe to call twice.
void stopProgram(Program& program);

// "exit status 0", "killed by signal 9", ...
std::string describeStatus(int status);

// --- Windows -----------------------------------------------------------------------

struct WindowGeometry {
    int x = 0, y = 0;  // relative to the root window
    int width = 0, height = 0;
};

// The mapped top-level window with exactly this title, waiting for it to appear.
bool findWindow(XSession& x, const std::string& title, XWindow& window, double timeout = answerTimeout);
bool windowGeometry(XSession& x, XWindow window, WindowGeometry& geometry);
std::string windowTitle(XSession& x, XWindow window);

// Waits until the window no longer exists (the server destroys it once its client
// is gone), so that a later search cannot find a stale window of the same title.
bool waitForWindowGone(XSession& x, XWindow window, double timeout = answerTimeout);

// The window's pixels as they are on screen. False when the window cannot be read
// (gone, or not wholly on the screen).
bool grabWindow(XSession& x, XWindow window, RgbImage& image);

// Waits until the window's pixels differ from before in some byte (or in size).
bool waitForChange(XSession& x, XWindow window, const RgbImage& before, RgbImage& after,
                   double timeout = answerTimeout);

// Waits until the window's pixels are exactly those of expected.
bool waitForPicture(XSession& x, XWindow window, const RgbImage& expected, RgbImage& image,
                    double timeout = answerTimeout);

// The screen as it shows now in area (root-window coordinates, wholly on the
// screen), whatever windows lie there.
bool grabScreen(XSession& x, const WindowGeometry& area, RgbImage& image);

// Paints the whole screen, every window on it, in the colour that waitForRedraw
// paints with. A window mapped afterwards without a background of its own (as the
// toolkit's menus are) then shows that colour wherever it has not drawn, rather than
// what an earlier window left on the screen there.
bool paintOverScreen(XSession& x);

// Waits until the screen's pixels in area are drawn as the test takes them to be; the
// last look is left in image.
bool waitForScreen(XSession& x, const WindowGeometry& area, const std::function<bool(const RgbImage&)>& drawn,
                   RgbImage& image, double timeout = answerTimeout);

// Waits until the program has drawn a frame after everything sent so far: the
// window is painted over in a colour that frames all but never hold, asked to redraw
// (an Expose, as the server sends one), then the wait lasts until the colour is
// gone. Events sent before reach the program before the Expose, so the frame shows
// their effect. The new frame is left in image.
bool waitForRedraw(XSession& x, XWindow window, RgbImage& image, double timeout = answerTimeout);

// Waits for a frame after everything sent so far, as waitForRedraw does, at this size:
// for a window that the program resizes itself, which the server may not have done
// when the first frame comes.
bool waitForFrameAtSize(XSession& x, XWindow window, int width, int height, RgbImage& image,
                        double timeout = answerTimeout);

// The same wait for a frame that the program draws of its own accord, after a key
// or a drag: paintOverWindow paints the window over and asks for nothing, and
// waitForOwnRedraw waits until a frame has covered the paint. With nothing else
// pending, a frame that comes is the answer to the events sent in between.
bool paintOverWindow(XSession& x, XWindow window);
bool waitForOwnRedraw(XSession& x, XWindow window, RgbImage& image, double timeout = answerTimeout);

// Resizes the window (there is no window manager to ask), then waits until the
// program has drawn a frame at the new size. The window must stay wholly on the
// screen, or its pixels cannot be read.
bool resizeWindow(XSession& x, XWindow window, int width, int height, RgbImage& image,
                  double timeout = answerTimeout);

// Another client's window over area, kept on top of every other window: from a
// connection and a thread of its own it raises the window again as fast as the
// server takes it, until stopped. With no window manager a window maps where it
// asks, so a cover over the place a program's window asks for covers that window.
// Returns once the cover has been raised a first time.
struct RaisedCover;
RaisedCover* startRaisedCover(const WindowGeometry& area);
// Stops the raising, and answers whether the cover was raised at least once.
bool stopRaisedCover(RaisedCover* cover);

// A window manager of the least kind, from a connection and a thread of its own: it
// maps each window that asks to be mapped unless the window's hints ask for an icon,
// keeps those unmapped as a window manager keeps icons, notes a window that asks to
// become an icon (WM_CHANGE_STATE, as XIconifyWindow sends it), and lets every window
// have the size and place it asks for. Returns once it manages the screen; stopped, it
// takes what the server sent it until then and leaves the screen without one.
struct IconWindowManager;
IconWindowManager* startIconWindowManager();
// Stops it, and answers how many windows it kept or made icons.
int stopIconWindowManager(IconWindowManager* manager);

// Grabs the server for this session's connection, as a client may: until the grab
// ends, the server answers no other client, a connection being opened neither.
void grabServer(XSession& x);
void ungrabServer(XSession& x);

// Asks the program to close its window as a window manager does: a WM_PROTOCOLS
// ClientMessage carrying WM_DELETE_WINDOW.
void sendDeleteWindow(XSession& x, XWindow window);

// --- Keys ----------------------------------------------------------------------------

// Modifier sets: the left Shift, Control and Alt keys (Alt is Mod1).
enum Modifier : unsigned {
    noModifiers = 0,
    shiftKey = 1,
    controlKey = 2,
    altKey = 4
};

// Moves the pointer to the window's centre unless it is inside the window already.
void pointerIntoWindow(XSession& x, XWindow window);

// Presses the modifiers, presses and releases the key, releases the modifiers in
// reverse. A keysym that the keyboard map only has on its shifted level (a capital
// letter, '!') gets Shift added. False when no key carries the keysym.
bool tapKey(XSession& x, XWindow window, unsigned long keysym, unsigned modifiers = noModifiers);

// tapKey in three parts, for a test that must tell the program's answer to the key
// from its answer to the modifier keys (the toolkit hands each modifier key to the
// special-key handler too): hold the modifiers that tapKey would hold, press and
// release the key alone, release the modifiers.
bool holdModifiers(XSession& x, XWindow window, unsigned long keysym, unsigned modifiers);
bool tapKeyAlone(XSession& x, XWindow window, unsigned long keysym);
bool releaseModifiers(XSession& x, unsigned long keysym, unsigned modifiers);

// One key down or up by itself, for sequences that tapKey cannot express (a
// modifier held over several keys, a modifier pressed alone).
bool keyDown(XSession& x, XWindow window, unsigned long keysym);
bool keyUp(XSession& x, unsigned long keysym);

// The modifier and button state the server holds now (Xlib's ShiftMask, LockMask,
// Button1Mask, ... bits).
unsigned pointerMask(XSession& x);

// Caps Lock and Num Lock are state of the X server that outlives the program: a test
// that turns one on turns it off again. A lock key (XK_Caps_Lock, XK_Num_Lock) is on
// while the modifier bit the keyboard map gives it is set; lockMask is that bit, 0
// when the key sets none. setLock taps the key when needed and waits until the
// server holds the state; false when it does not within the timeout.
unsigned lockMask(XSession& x, unsigned long keysym);
bool lockOn(XSession& x, unsigned long keysym);
bool setLock(XSession& x, unsigned long keysym, bool on, double timeout = answerTimeout);
bool capsLockOn(XSession& x);
bool setCapsLock(XSession& x, bool on, double timeout = answerTimeout);

// --- Mouse ---------------------------------------------------------------------------

// Window coordinates: (0, 0) is the window's upper left pixel.
void movePointer(XSession& x, XWindow window, int wx, int wy);
void buttonDown(XSession& x, int button);
void buttonUp(XSession& x, int button);
// Moves there, then presses and releases.
void click(XSession& x, XWindow window, int wx, int wy, int button);
// Moves to from, presses, moves in steps motion events along the line to to,
// releases there.
void drag(XSession& x, XWindow window, int button, int fromX, int fromY, int toX, int toY,
          int steps);

// --- Pop-up menus ------------------------------------------------------------------

// The mapped override-redirect top-level windows: the toolkit's pop-up menus.
struct Popup {
    XWindow window = 0;
    WindowGeometry geometry;
};
std::vector<Popup> mappedPopups(XSession& x);

// Waits until exactly count pop-ups are mapped.
bool waitForPopups(XSession& x, std::size_t count, std::vector<Popup>& popups,
                   double timeout = answerTimeout);

// A freeglut menu, as screenshots show it: its window opens with its upper left
// corner at the pointer (where it fits on the screen), and holds a column of entries
// of one height inside a border of menuBorder pixels. A submenu opens beside its
// entry when the pointer rests on the entry. The entry height comes from the window's
// height and the number of entries, so no font size is assumed.
constexpr int menuBorder = 2;

struct PopupMenu {
    XWindow window = 0;
    WindowGeometry geometry;  // root-window coordinates
    int entries = 0;
    int entryHeight = 0;
};

// Where the pointer goes to choose an entry, in root-window coordinates.
int menuEntryX(const PopupMenu& menu);
int menuEntryY(const PopupMenu& menu, int entry);

// Clicks the right button at (wx, wy) of the window and waits for the menu's window.
// (Pressing, dragging onto an entry and releasing is unreliable with freeglut when the
// window is not at the screen's origin; a click to open and a click on the entry is
// what works.)
bool openMenu(XSession& x, XWindow window, int wx, int wy, int entries, PopupMenu& menu,
              double timeout = answerTimeout);

// Rests the pointer on an entry of an open menu and waits for its submenu's window.
bool openSubmenu(XSession& x, const PopupMenu& menu, int entry, int entries, PopupMenu& submenu,
                 double timeout = answerTimeout);

// Moves the pointer onto the entry and clicks it.
void clickMenuEntry(XSession& x, const PopupMenu& menu, int entry, int button = 1);

// Waits until no menu is open.
bool waitForMenusClosed(XSession& x, double timeout = answerTimeout);

// Whether no client holds the pointer grabbed: this session grabs it, and lets it go
// at once, where it can.
bool pointerUngrabbed(XSession& x);

// Waits until another client holds the pointer grabbed (each look that finds it free
// grabs it for a moment).
bool waitForPointerGrabbed(XSession& x, double timeout = answerTimeout);
