#include "storm/storm_plan.h"

#include "core/model/menu_entries.h"

#include "support/xdriver.h"

#include <X11/keysym.h>

#include <algorithm>
#include <bitset>
#include <iterator>

namespace {

// The keys of the main block, each as its unshifted keysym: Shift is one of the
// modifiers, so the capitals and the shifted symbols ({, |, +) come from it.
const unsigned long characterKeys[] = {
    XK_a, XK_b, XK_c, XK_d, XK_e, XK_f, XK_g, XK_h, XK_i, XK_j, XK_k, XK_l, XK_m,
    XK_n, XK_o, XK_p, XK_q, XK_r, XK_s, XK_t, XK_u, XK_v, XK_w, XK_x, XK_y, XK_z,
    XK_0, XK_1, XK_2, XK_3, XK_4, XK_5, XK_6, XK_7, XK_8, XK_9,
    XK_minus, XK_equal, XK_bracketleft, XK_bracketright, XK_backslash, XK_semicolon,
    XK_apostrophe, XK_grave, XK_comma, XK_period, XK_slash, XK_space, XK_Tab,
    XK_Return, XK_Escape, XK_Delete};

// The captures are rarer than the rest: at the largest size each one reads and
// writes several megabytes.
const struct {
    unsigned long keysym;
    int weight;
} specialKeys[] = {
    {XK_F1, 1},   {XK_F2, 1},   {XK_F3, 4},    {XK_F4, 4},    {XK_F5, 4},    {XK_F6, 4},
    {XK_F7, 4},   {XK_F8, 4},   {XK_F9, 4},    {XK_F10, 4},   {XK_F11, 4},   {XK_F12, 4},
    {XK_Left, 4}, {XK_Up, 4},   {XK_Right, 4}, {XK_Down, 4},
    {XK_Home, 4}, {XK_End, 4},  {XK_Insert, 4}};
// Page Up and Page Down are left out: the finest meshes draw five million triangles a
// frame, half a second on a software renderer, and their lists hold tens of
// megabytes, which is the mesh's cost (make bench, the mesh tests), not a fault that
// a storm looks for.

const unsigned long loneModifiers[] = {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L};

// Per thousand actions.
const struct {
    ActionKind kind;
    bool special;
    int weight;
} kinds[] = {
    {ActionKind::key, false, 450},     {ActionKind::key, true, 250},
    {ActionKind::loneModifier, false, 25}, {ActionKind::drag, false, 100},
    {ActionKind::middleClick, false, 45},  {ActionKind::motion, false, 60},
    {ActionKind::resize, false, 60},       {ActionKind::menu, false, 10}};

int uniform(StormPlan& plan, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(plan.random);
}

bool isFunctionKey(unsigned long keysym) { return keysym >= XK_F1 && keysym <= XK_F12; }

bool isSetupKey(unsigned long keysym) { return keysym == XK_F5 || keysym == XK_F6; }

// F3 answers only while the pointer is in the window, as the toolkit last saw it, so
// the storm takes its answers as they come and asks for none.
bool isReportKey(unsigned long keysym) { return (keysym >= XK_F7 && keysym <= XK_F10) || keysym == XK_F12; }

// Ctrl alone and Alt alone select tables of their own; every other mix is the plain
// table, the one with the reports.
bool selectsPlainTable(unsigned modifiers) { return modifiers != controlKey && modifiers != altKey; }

StormPoint pointInWindow(StormPlan& plan)
{
    return {plan.area.windowX + uniform(plan, 0, plan.width - 1),
            plan.area.windowY + uniform(plan, 0, plan.height - 1)};
}

void moveTo(StormPlan& plan, StormAction& action, StormPoint point)
{
    action.path.push_back(point);
    plan.pointerX = point.x;
    plan.pointerY = point.y;
}

// Focus follows the pointer: a key reaches the program only with the pointer inside.
void moveIntoWindow(StormPlan& plan, StormAction& action)
{
    if (!insideWindow(plan, plan.pointerX, plan.pointerY)) moveTo(plan, action, pointInWindow(plan));
}

void planKey(StormPlan& plan, StormAction& action, bool special)
{
    action.kind = ActionKind::key;
    if (special) {
        int total = 0;
        for (const auto& k : specialKeys) total += k.weight;
        int pick = uniform(plan, 0, total - 1);
        for (const auto& k : specialKeys) {
            if (pick < k.weight) {
                action.keysym = k.keysym;
                break;
            }
            pick -= k.weight;
        }
    } else {
        action.keysym = characterKeys[uniform(plan, 0, std::size(characterKeys) - 1)];
    }
    // The X server keeps Ctrl+Alt with a function key for itself (it switches
    // virtual terminals) and passes nothing on. F5 and F6 go only with Ctrl or Alt,
    // which edit the ambient light: in the plain table they save and reload the
    // setup, and a reload would resize the window behind the plan's back (the setup
    // keys have tests of their own).
    do {
        action.modifiers = static_cast<unsigned>(uniform(plan, 0, 7));
    } while ((isFunctionKey(action.keysym) && action.modifiers == (controlKey | altKey)) ||
             (isSetupKey(action.keysym) && selectsPlainTable(action.modifiers)));
    moveIntoWindow(plan, action);
    if (isReportKey(action.keysym) && selectsPlainTable(action.modifiers)) action.reports = 1;
}

void planDrag(StormPlan& plan, StormAction& action)
{
    action.kind = ActionKind::drag;
    moveTo(plan, action, pointInWindow(plan));
    // Away from the press point in jumps of any length, out of the window too.
    const int steps = uniform(plan, 1, 6);
    for (int i = 0; i < steps; ++i) {
        const StormPoint to = {
            std::clamp(plan.pointerX + uniform(plan, -400, 400), 0, plan.area.screenWidth - 1),
            std::clamp(plan.pointerY + uniform(plan, -400, 400), 0, plan.area.screenHeight - 1)};
        moveTo(plan, action, to);
    }
}

void planResize(StormPlan& plan, StormAction& action)
{
    action.kind = ActionKind::resize;
    const int maxW = plan.area.maxWidth, maxH = plan.area.maxHeight;
    // A quarter of the resizes go to the corners of the range.
    const StormPoint corners[] = {{1, 1}, {maxW, maxH}, {1, maxH}, {maxW, 1}};
    if (uniform(plan, 0, 3) == 0) {
        const StormPoint size = corners[uniform(plan, 0, 3)];
        action.width = size.x;
        action.height = size.y;
    } else {
        action.width = uniform(plan, 1, maxW);
        action.height = uniform(plan, 1, maxH);
    }
    plan.width = action.width;
    plan.height = action.height;
    moveTo(plan, action, pointInWindow(plan));
}

// False when the window leaves no room for a menu that opens at the pointer and
// for a click beside it. The toolkit opens no menu for a click on the window's
// first row or column, nor closes one, so neither click goes there.
bool planMenu(StormPlan& plan, StormAction& action)
{
    const int lastX = std::min(plan.width - 1, plan.area.screenWidth - menuRoomX - plan.area.windowX);
    const int lastY = std::min(plan.height - 1, plan.area.screenHeight - menuRoomY - plan.area.windowY);
    if (lastX < 10 || lastY < 1) return false;
    action.kind = ActionKind::menu;
    const int x = uniform(plan, 10, lastX), y = uniform(plan, 1, lastY);
    action.path.push_back({plan.area.windowX + x, plan.area.windowY + y});
    // Not the help lists: the renderer's memory for drawing one (a bitmap for each
    // character) differs by megabytes from one showing to the next, which would
    // drown what the memory check looks for. The tour shows each of them.
    action.choice = static_cast<MenuChoice>(uniform(plan, 0, static_cast<int>(MenuChoice::smoothShading)));
    action.helpList = uniform(plan, 0, static_cast<int>(helpListEntries().size()) - 1);
    action.helpEntry = uniform(plan, 0, helpListEntries()[action.helpList] - 1);
    if (action.choice == MenuChoice::clickOutside) {
        // Left of the menu, in the window: outside the menu whether the toolkit
        // measures the click from the window or from the screen.
        action.path.push_back({plan.area.windowX + uniform(plan, 1, x - 5),
                               plan.area.windowY + uniform(plan, 1, plan.height - 1)});
        action.button = uniform(plan, 1, 2);
    }
    // The menu leaves the pointer on itself or beside the window.
    plan.pointerX = plan.pointerY = -1;
    return true;
}

// The first actions call up, at the largest window, everything that the program and
// the libraries under it set up once and then keep, and their busiest moment: the
// two largest windows in turn, each captured, and the scene zoomed in until it fills
// the window (the frame that needs the most of the renderer's working memory); the
// code that draws each shade model with and without attenuation, with the readout
// over it and with the passes that explain a pixel; the window of every menu. Memory measured after them has no first-time growth left to come.
struct TourStep {
    ActionKind kind;
    unsigned long keysym;
    unsigned modifiers;
    MenuChoice choice;
    int helpList;
    int times;
    int smaller;  // a resize: this many pixels less than the largest size each way
};

const TourStep tour[] = {
    {ActionKind::resize, 0, 0, {}, 0, 1, 0},
    {ActionKind::key, XK_F1, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_F2, noModifiers, {}, 0, 1, 0},
    {ActionKind::resize, 0, 0, {}, 0, 1, 1},
    {ActionKind::key, XK_F1, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_F2, noModifiers, {}, 0, 1, 0},
    {ActionKind::resize, 0, 0, {}, 0, 1, 0},
    {ActionKind::key, XK_equal, shiftKey, {}, 0, 30, 0},
    {ActionKind::key, XK_F1, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_F2, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_F11, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_F3, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_F1, noModifiers, {}, 0, 1, 0},
    {ActionKind::menu, 0, 0, MenuChoice::flatShading, 0, 1, 0},
    {ActionKind::key, XK_F3, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_l, controlKey, {}, 0, 1, 0},
    {ActionKind::key, XK_F3, noModifiers, {}, 0, 1, 0},
    {ActionKind::menu, 0, 0, MenuChoice::helpEntry, 0, 1, 0},
    {ActionKind::menu, 0, 0, MenuChoice::smoothShading, 0, 1, 0},
    {ActionKind::key, XK_F3, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_l, altKey, {}, 0, 1, 0},
    {ActionKind::key, XK_F11, noModifiers, {}, 0, 1, 0},
    {ActionKind::key, XK_minus, noModifiers, {}, 0, 30, 0},
    {ActionKind::menu, 0, 0, MenuChoice::helpEntry, 1, 1, 0},
    {ActionKind::menu, 0, 0, MenuChoice::helpEntry, 2, 1, 0},
    {ActionKind::menu, 0, 0, MenuChoice::helpEntry, 3, 1, 0},
    {ActionKind::menu, 0, 0, MenuChoice::helpEntry, 4, 1, 0},
};

// The tour's step for an action, or null once the tour is over.
const TourStep* tourStep(long index)
{
    for (const TourStep& step : tour) {
        if (index < step.times) return &step;
        index -= step.times;
    }
    return nullptr;
}

StormAction tourAction(StormPlan& plan, const TourStep& step)
{
    StormAction action;
    switch (step.kind) {
    case ActionKind::resize:
        action.kind = ActionKind::resize;
        action.width = plan.width = plan.area.maxWidth - step.smaller;
        action.height = plan.height = plan.area.maxHeight - step.smaller;
        moveTo(plan, action, pointInWindow(plan));
        break;
    case ActionKind::menu:
        planMenu(plan, action);
        action.choice = step.choice;
        action.helpList = step.helpList;
        action.helpEntry = uniform(plan, 0, helpListEntries()[step.helpList] - 1);
        action.path.resize(1);
        break;
    default:
        action.kind = ActionKind::key;
        action.keysym = step.keysym;
        action.modifiers = step.modifiers;
        moveIntoWindow(plan, action);
        break;
    }
    return action;
}

}  // namespace

bool insideWindow(const StormPlan& plan, int rootX, int rootY)
{
    return rootX >= plan.area.windowX && rootX < plan.area.windowX + plan.width &&
           rootY >= plan.area.windowY && rootY < plan.area.windowY + plan.height;
}

void startPlan(StormPlan& plan, const StormArea& area, unsigned seed, int width, int height)
{
    plan = StormPlan{};
    plan.area = area;
    plan.random.seed(seed);
    plan.width = width;
    plan.height = height;
}

StormAction nextAction(StormPlan& plan)
{
    const long index = plan.actions++;
    if (const TourStep* step = tourStep(index)) return tourAction(plan, *step);
    StormAction action;
    for (;;) {
        int pick = uniform(plan, 0, 999);
        for (const auto& k : kinds) {
            if (pick >= k.weight) {
                pick -= k.weight;
                continue;
            }
            switch (k.kind) {
            case ActionKind::key:
                planKey(plan, action, k.special);
                return action;
            case ActionKind::loneModifier:
                action.kind = k.kind;
                action.keysym = loneModifiers[uniform(plan, 0, std::size(loneModifiers) - 1)];
                moveIntoWindow(plan, action);
                return action;
            case ActionKind::drag:
                planDrag(plan, action);
                return action;
            case ActionKind::middleClick:
                action.kind = k.kind;
                moveTo(plan, action, pointInWindow(plan));
                return action;
            case ActionKind::motion:
                action.kind = k.kind;
                moveTo(plan, action, {uniform(plan, 0, plan.area.screenWidth - 1),
                                      uniform(plan, 0, plan.area.screenHeight - 1)});
                return action;
            case ActionKind::resize:
                planResize(plan, action);
                return action;
            case ActionKind::menu:
                if (planMenu(plan, action)) return action;
                break;
            }
            break;
        }
    }
}

StormAction reportKey(StormPlan& plan, unsigned long keysym)
{
    StormAction action;
    action.kind = ActionKind::key;
    action.keysym = keysym;
    action.reports = 1;
    moveIntoWindow(plan, action);
    return action;
}

int plannedEvents(const StormAction& action)
{
    const int moves = static_cast<int>(action.path.size());
    switch (action.kind) {
    case ActionKind::key:
        return moves + 2 + 2 * static_cast<int>(std::bitset<3>(action.modifiers).count());
    case ActionKind::loneModifier:
    case ActionKind::drag:
    case ActionKind::middleClick:
        return moves + 2;
    case ActionKind::motion:
        return moves;
    case ActionKind::resize:
        return 1 + moves;
    case ActionKind::menu:
        return 0;
    }
    return 0;
}

std::vector<int> helpListEntries()
{
    std::vector<int> counts;
    for (const MenuEntry& list : menuEntries()) {
        if (list.list != MenuList::help) continue;
        counts.push_back(0);
        for (const MenuEntry& e : menuEntries()) counts.back() += e.list == list.submenu;
    }
    return counts;
}
