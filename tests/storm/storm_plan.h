// The input storm as a plan: a seeded sequence of user actions (keys with modifiers,
// drags, clicks, resizes, menu choices) decided without a display, so that the same
// seed gives the same storm and the plan can be checked without an X server.
#pragma once

#include <random>
#include <vector>

// Where the storm plays, in root-window coordinates.
struct StormArea {
    int windowX = 50, windowY = 50;  // the window's upper left pixel
    int screenWidth = 1920, screenHeight = 1280;
    int maxWidth = 1600, maxHeight = 1200;  // the largest window the storm asks for
};

// What an open menu needs around the pointer to open there rather than shifted (the
// main menu is 436 by 304 pixels in the toolkit's font at the start-up text size, and
// its rows grow from 25 to 31 pixels in the largest font, which larger text takes).
// Shifted, it would lie under the pointer, and a release could choose an entry, Quit
// among them.
constexpr int menuRoomX = 600;
constexpr int menuRoomY = 420;

enum class ActionKind { key, loneModifier, drag, middleClick, motion, resize, menu };

enum class MenuChoice {
    clickOutside,
    redPlastic,
    brass,
    resetLight,
    flatShading,
    smoothShading,
    helpEntry
};

struct StormPoint {
    int x, y;  // root-window coordinates
};

struct StormAction {
    ActionKind kind = ActionKind::motion;
    // Pointer positions. Key and lone modifier: the moves before the key (none when
    // the pointer is in the window already). Drag: the press point, the motions, the
    // release at the last. Middle click: the click point. Motion: the one point.
    // Resize: where the pointer goes into the new window. Menu: the point where the
    // menu opens, then the point of a click outside.
    std::vector<StormPoint> path;
    unsigned long keysym = 0;
    unsigned modifiers = 0;  // the Modifier bits of the driver
    int width = 0, height = 0;  // resize
    MenuChoice choice = MenuChoice::clickOutside;
    int button = 0;   // the button of a click outside a menu
    int helpList = 0;  // which help list, and which of its entries
    int helpEntry = 0;
    int reports = 0;  // how many reports the action asks the program for
};

struct StormPlan {
    StormArea area;
    std::mt19937 random;
    int width = 0, height = 0;  // the window's size as last asked for
    int pointerX = -1, pointerY = -1;  // where the last move left the pointer
    long actions = 0;
};

void startPlan(StormPlan& plan, const StormArea& area, unsigned seed, int width, int height);

// The next action. A fixed tour comes first (the two largest windows with their
// captures, the scene zoomed in to fill the window, both shade models with and
// without attenuation, every menu), then seeded random actions.
StormAction nextAction(StormPlan& plan);

// A plain press of a report key (F7 to F10), the pointer moved into the window
// first: the program's answer shows that it has handled everything sent before.
StormAction reportKey(StormPlan& plan, unsigned long keysym);

// The X events that an action sends (a menu's own steps are counted as they are sent).
int plannedEvents(const StormAction& action);

bool insideWindow(const StormPlan& plan, int rootX, int rootY);

// The help lists' lengths, in the order of the help submenu, as the menu's rows
// give them.
std::vector<int> helpListEntries();
