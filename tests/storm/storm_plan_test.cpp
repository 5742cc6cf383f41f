// The storm's plan and its report checks, without a display: a storm that could
// choose Quit, press keys with the pointer outside the window or miss a modifier
// mix would make the storm test prove less than it claims, and a report check that
// lets a bad value through would make it prove nothing.
#include "storm/report_limits.h"
#include "storm/storm_plan.h"

#include "support/xdriver.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Plans whole storms into memory and checks them action by action. planStorm collects one seed's
// actions together with the events sent before each and the window's size, and the plan tests walk
// these parallel lists by one index, following the pointer, the menus or the modifier mixes. The
// report tests need no plan: they hand reportProblem lists of lines, acceptable or spoilt in one
// place, and compare its answer to the letter. An ASSERT ends its test at the first failure, so a
// size or range checked that way guards the indexing after it.
constexpr long planEvents = 20000;
// What a menu action sends at least: the report key before it, the click that
// opens it and the click that closes it.
constexpr int menuEvents = 8;

// The vectors run in parallel: index i means the same action in each, so an entry must be added to
// all four at once.
struct PlannedStorm {
    std::vector<StormAction> actions;
    std::vector<long> eventsBefore;  // events sent before each action
    std::vector<int> widths, heights;  // the window's size while each action plays
};

// Runs the planner until the counted events reach planEvents. The last action may pass that
// number, and seeds can give different numbers of actions, since actions differ in how many events
// they send.
PlannedStorm planStorm(unsigned seed)
{
    StormPlan plan;
    startPlan(plan, StormArea{}, seed, 500, 500);
    PlannedStorm storm;
    long events = 0;
    while (events < planEvents) {
        storm.eventsBefore.push_back(events);
        storm.actions.push_back(nextAction(plan));
        // Read after nextAction, so a resize is stored with the size it asks for, not the one
        // before it.
        storm.widths.push_back(plan.width);
        storm.heights.push_back(plan.height);
        const StormAction& action = storm.actions.back();
        events += action.kind == ActionKind::menu ? menuEvents : plannedEvents(action);
    }
    return storm;
}

// The right and lower edges are exclusive: a window 500 wide at x 50 holds 50 to 549, and one of 1
// by 1 holds only the point (50, 50). The default StormArea must stay the one that planStorm
// passes to startPlan.
bool inWindow(StormPoint p, int width, int height)
{
    const StormArea area;
    return p.x >= area.windowX && p.x < area.windowX + width && p.y >= area.windowY &&
           p.y < area.windowY + height;
}

bool onScreen(StormPoint p)
{
    const StormArea area;
    return p.x >= 0 && p.x < area.screenWidth && p.y >= 0 && p.y < area.screenHeight;
}

// Labels a failure with the action's place in the storm, which together with the seed is enough to
// plan it again. The kind is printed as its position in ActionKind, so key is 0 and menu is 6.
std::string describe(const StormAction& action, std::size_t index)
{
    return "action " + std::to_string(index) + " of kind " + std::to_string(static_cast<int>(action.kind)) +
           ", keysym " + std::to_string(action.keysym) + ", modifiers " + std::to_string(action.modifiers);
}

TEST(StormPlanTest, TheSeedDecidesTheStorm)
{
    const PlannedStorm a = planStorm(7), b = planStorm(7), c = planStorm(8);
    // Must come before the loop, which reads b with a's indices.
    ASSERT_EQ(a.actions.size(), b.actions.size());
    // A different number of actions already proves that the seeds gave different storms; otherwise
    // one differing kind or keysym is enough.
    bool differs = a.actions.size() != c.actions.size();
    for (std::size_t i = 0; i < a.actions.size(); ++i) {
        const StormAction &x = a.actions[i], &y = b.actions[i];
        ASSERT_EQ(x.kind, y.kind) << i;
        ASSERT_EQ(x.keysym, y.keysym) << i;
        ASSERT_EQ(x.modifiers, y.modifiers) << i;
        ASSERT_EQ(x.path.size(), y.path.size()) << i;
        for (std::size_t j = 0; j < x.path.size(); ++j) {
            ASSERT_EQ(x.path[j].x, y.path[j].x) << i;
            ASSERT_EQ(x.path[j].y, y.path[j].y) << i;
        }
        // Storm c may be shorter than a, so its length is checked before it is read.
        if (i < c.actions.size() && (x.kind != c.actions[i].kind || x.keysym != c.actions[i].keysym))
            differs = true;
    }
    EXPECT_TRUE(differs);
}

// An action counts if fewer than 1000 planned events come before it, even if it ends later.
// storm_test.cpp takes its first memory measure after warmEvents, also 1000, so the largest
// windows belong before that point and not in the growth measured afterwards.
TEST(StormPlanTest, TheFirstThousandEventsHoldTheTour)
{
    const PlannedStorm storm = planStorm(1);
    bool largest = false, tga = false, bmp = false, flat = false, smooth = false;
    std::set<int> helpLists;
    for (std::size_t i = 0; i < storm.actions.size() && storm.eventsBefore[i] < 1000; ++i) {
        const StormAction& a = storm.actions[i];
        const bool atLargest = storm.widths[i] == 1600 && storm.heights[i] == 1200;
        largest |= a.kind == ActionKind::resize && atLargest;
        // F1 and F2 count only without modifiers and while the window is 1600 by 1200; the same
        // key in a smaller window leaves the flag false.
        tga |= a.kind == ActionKind::key && a.keysym == XK_F1 && a.modifiers == noModifiers && atLargest;
        bmp |= a.kind == ActionKind::key && a.keysym == XK_F2 && a.modifiers == noModifiers && atLargest;
        if (a.kind != ActionKind::menu) continue;
        flat |= a.choice == MenuChoice::flatShading;
        smooth |= a.choice == MenuChoice::smoothShading;
        if (a.choice == MenuChoice::helpEntry) helpLists.insert(a.helpList);
    }
    EXPECT_TRUE(largest);
    EXPECT_TRUE(tga);
    EXPECT_TRUE(bmp);
    EXPECT_TRUE(flat);
    EXPECT_TRUE(smooth);
    // The comparison is exact: a missing list fails, and so does an index outside 0 to 4.
    EXPECT_EQ(helpLists, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(StormPlanTest, KeysGoToTheWindowAndPointsStayOnTheScreen)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const PlannedStorm storm = planStorm(seed);
        // A point outside every window, so a key that comes before any pointer move fails.
        StormPoint pointer = {-1, -1};
        for (std::size_t i = 0; i < storm.actions.size(); ++i) {
            const StormAction& a = storm.actions[i];
            const int w = storm.widths[i], h = storm.heights[i];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + describe(a, i));
            for (const StormPoint& p : a.path) ASSERT_TRUE(onScreen(p));
            if (a.kind == ActionKind::menu) {
                // Where the pointer rests after a menu is not followed here. Forgetting it means
                // that the next key must bring its own move into the window.
                pointer = {-1, -1};
                continue;
            }
            // An action without a path leaves the pointer where it was. That may no longer do
            // after a resize: a pointer at (300, 300) is inside a window of 500 by 500 but outside
            // one of 100 by 100, whose last pixel is (149, 149).
            if (!a.path.empty()) pointer = a.path.back();
            if (a.kind == ActionKind::key || a.kind == ActionKind::loneModifier) {
                ASSERT_TRUE(inWindow(pointer, w, h)) << "key with the pointer at " << pointer.x << "," << pointer.y;
            }
            if (a.kind == ActionKind::resize) {
                ASSERT_GE(a.width, 1);
                ASSERT_LE(a.width, 1600);
                ASSERT_GE(a.height, 1);
                ASSERT_LE(a.height, 1200);
                ASSERT_TRUE(inWindow(pointer, w, h));
            }
            if (a.kind == ActionKind::drag || a.kind == ActionKind::middleClick) {
                // Only the press or click must hit the window. The later points of a drag may
                // leave it, as long as they stay on the screen.
                ASSERT_TRUE(inWindow(a.path[0], w, h));
            }
        }
    }
}

TEST(StormPlanTest, MenusOpenWhereTheyFitAndCloseBesideThemselves)
{
    const StormArea area;
    int menus = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        const PlannedStorm storm = planStorm(seed);
        for (std::size_t i = 0; i < storm.actions.size(); ++i) {
            const StormAction& a = storm.actions[i];
            if (a.kind != ActionKind::menu) continue;
            ++menus;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + describe(a, i));
            const StormPoint open = a.path[0];
            ASSERT_TRUE(inWindow(open, storm.widths[i], storm.heights[i]));
            // Neither on the window's first row nor column, where no click opens or
            // closes a menu.
            ASSERT_GT(open.x, area.windowX);
            ASSERT_GT(open.y, area.windowY);
            // With 400 by 300 pixels of room on a screen of 1920 by 1280, a menu may open at x
            // 1520 and y 980 at most. The largest window reaches x 1649, so being inside the
            // window does not satisfy this by itself.
            ASSERT_LE(open.x + menuRoomX, area.screenWidth);
            ASSERT_LE(open.y + menuRoomY, area.screenHeight);
            if (a.choice == MenuChoice::clickOutside) {
                ASSERT_EQ(a.path.size(), 2u);
                const StormPoint outside = a.path[1];
                ASSERT_TRUE(inWindow(outside, storm.widths[i], storm.heights[i]));
                // Left of the opening point, the click misses a menu that unfolds to the right. As
                // the click must also lie right of the window's first column, x 50, it is at 51 or
                // more and the menu at 52 or more.
                ASSERT_LT(outside.x, open.x);
                ASSERT_GT(outside.x, area.windowX);
                ASSERT_GT(outside.y, area.windowY);
                ASSERT_TRUE(a.button == 1 || a.button == 2);
            }
            if (a.choice == MenuChoice::helpEntry) {
                ASSERT_GE(a.helpList, 0);
                // Both bounds of helpList must hold before it indexes the lengths below.
                ASSERT_LT(a.helpList, static_cast<int>(helpListEntries().size()));
                ASSERT_GE(a.helpEntry, 0);
                ASSERT_LT(a.helpEntry, helpListEntries()[a.helpList]);
            }
        }
    }
    // Without a least number, the checks above would pass on storms that hold no menu at all.
    EXPECT_GE(menus, 40);
}

TEST(StormPlanTest, EveryModifierMixComesAndReportsAreCounted)
{
    const PlannedStorm storm = planStorm(1);
    std::set<unsigned> characterMixes, functionMixes, arrowMixes;
    std::set<int> kinds;
    bool tiny = false, largest = false;
    for (std::size_t i = 0; i < storm.actions.size(); ++i) {
        const StormAction& a = storm.actions[i];
        SCOPED_TRACE(describe(a, i));
        kinds.insert(static_cast<int>(a.kind));
        tiny |= a.kind == ActionKind::resize && a.width == 1 && a.height == 1;
        // The storm's first action is left out, so a largest window there is not enough.
        largest |= a.kind == ActionKind::resize && i > 0 && a.width == 1600 && a.height == 1200;
        if (a.kind != ActionKind::key) continue;
        // The keysyms F1 to F12 are consecutive, and so are Left, Up, Right and Down, so a range
        // test finds each group.
        const bool function = a.keysym >= XK_F1 && a.keysym <= XK_F12;
        const bool arrow = a.keysym >= XK_Left && a.keysym <= XK_Down;
        if (function) {
            // Compares the whole mix, so only Control with Alt and nothing else is barred; the two
            // together with a third modifier pass.
            ASSERT_NE(a.modifiers, static_cast<unsigned>(controlKey | altKey));
            // Never the setup keys' plain table: a reload would resize the window.
            if (a.keysym == XK_F5 || a.keysym == XK_F6) {
                ASSERT_TRUE(a.modifiers == controlKey || a.modifiers == altKey);
            }
            functionMixes.insert(a.modifiers);
        } else if (arrow) {
            arrowMixes.insert(a.modifiers);
        } else if (a.keysym < 0x100) {
            characterMixes.insert(a.modifiers);
        }
        // Control alone or Alt alone takes the report away: plain F8 must count 1, F8 with Control
        // 0. Any key outside this list must count 0 too, or the storm would expect a report that
        // the plan does not foresee.
        const bool report = ((a.keysym >= XK_F7 && a.keysym <= XK_F10) || a.keysym == XK_F12) &&
                            a.modifiers != controlKey && a.modifiers != altKey;
        ASSERT_EQ(a.reports, report ? 1 : 0);
    }
    EXPECT_EQ(characterMixes.size(), 8u);
    // Three modifiers give eight mixes; function keys lack the barred one, which leaves seven.
    EXPECT_EQ(functionMixes.size(), 7u);
    EXPECT_EQ(arrowMixes.size(), 8u);
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_TRUE(tiny);
    EXPECT_TRUE(largest);
}

// Several values sit on a limit that the next test oversteps, such as exponent 10 and attenuation
// 20. The others show that a three-digit exponent and negative positions and directions are
// accepted.
TEST(ReportLimitsTest, AcceptsReportsWithinTheLimits)
{
    const std::vector<std::vector<std::string>> reports = {
        {"Scene Ambient Color ", "Scene Ambient Color: 0.2, 0.2, 0.2, 1"},
        {"Background Color ", "Background Color: 0, 1, 1.49012e-008, 1"},
        {"Materials Structure ", "ambient: 0.3, 0, 0, 1", "diffuse: 1, 0, 0, 1", "specular: 0.8, 0.6, 0.6, 1",
         "emission: 0, 0, 0, 1", "shininess: 1000"},
        {"Light Structure ", "ambient: 0, 0, 0, 1", "diffuse: 1, 1, 1, 1", "specular: 1, 1, 1, 1",
         "spot cutoff: 1", "spot exponent: 10", "spot attenuation: 20, 0, 20",
         "position: -20, 0.707107, 0.5, 1", "direction: -0.5, -1, -0.5"},
        {"Colour Under Pointer", "pixel: 10, 490", "surface: background", "on screen: 0, 0, 0"},
    };
    for (const auto& lines : reports) EXPECT_EQ(reportProblem(lines), "") << lines[0];
}

TEST(ReportLimitsTest, NamesWhatIsWrong)
{
    const std::vector<std::string> light = {
        "Light Structure ",  "ambient: 0, 0, 0, 1",       "diffuse: 1, 1, 1, 1",
        "specular: 1, 1, 1, 1", "spot cutoff: 180",       "spot exponent: 0",
        "spot attenuation: 1, 0, 0", "position: 0.5, 0.707107, 0.5, 1", "direction: -0.5, -0.707107, -0.5"};
    const struct {
        std::size_t line;
        const char* text;
        const char* problem;
    } cases[] = {
        {1, "ambient: 0, 0, 1.1, 1", "\"ambient: 0, 0, 1.1, 1\": value 3 is out of bounds"},
        {2, "diffuse: -0.1, 1, 1, 1", "\"diffuse: -0.1, 1, 1, 1\": value 1 is out of bounds"},
        {4, "spot cutoff: 0.5", "\"spot cutoff: 0.5\": value 1 is out of bounds"},
        {4, "spot cutoff: 182", "\"spot cutoff: 182\": value 1 is out of bounds"},
        {5, "spot exponent: 10.1", "\"spot exponent: 10.1\": value 1 is out of bounds"},
        {6, "spot attenuation: 1, 0, 20.1", "\"spot attenuation: 1, 0, 20.1\": value 3 is out of bounds"},
        {6, "spot attenuation: 1, 0", "\"spot attenuation: 1, 0\": expected \", \" before value 3"},
        {6, "spot attenuation: 1, 0, 0, 0", "\"spot attenuation: 1, 0, 0, 0\": more than 3 values"},
        {7, "position: nan, 0, 0, 1", "\"position: nan, 0, 0, 1\": value 1 is no number"},
        {7, "position: 0, 0, inf, 1", "\"position: 0, 0, inf, 1\": value 3 is no number"},
        {8, "direction: -0.5,-0.7, -0.5", "\"direction: -0.5,-0.7, -0.5\": expected \", \" before value 2"},
        {4, "spot exponent: 0", "\"spot exponent: 0\": expected \"spot cutoff: ...\""},
    };
    // Each case starts from a fresh copy, so that one case's bad line does not reach the next. The
    // answer quotes the line and counts values from 1: in "1, 0, 20.1" the third is at fault.
    for (const auto& c : cases) {
        std::vector<std::string> lines = light;
        lines[c.line] = c.text;
        EXPECT_EQ(reportProblem(lines), c.problem);
    }
    EXPECT_EQ(reportProblem({"Materials Structure ", "ambient: 0, 0, 0, 1", "diffuse: 0, 0, 0, 1",
                             "specular: 0, 0, 0, 1", "emission: 0, 0, 0, 1", "shininess: 0.5"}),
              "\"shininess: 0.5\": value 1 is out of bounds");
    EXPECT_EQ(reportProblem({"Scene Ambient Color ", "Scene Ambient Color: 0.2, 0.2, 1.2, 1"}),
              "\"Scene Ambient Color: 0.2, 0.2, 1.2, 1\": value 3 is out of bounds");
    // The number of lines in the answer includes the heading.
    EXPECT_EQ(reportProblem({"Background Color ", "Background Color: 0, 0, 0, 1", "extra"}),
              "\"Background Color \" with 3 lines");
    EXPECT_EQ(reportProblem({"Background Color", "Background Color: 0, 0, 0, 1"}),
              "unknown heading \"Background Color\"");
    EXPECT_EQ(reportProblem({}), "an empty report");
    // F3's heading and lines end in no space.
    EXPECT_EQ(reportProblem({"Colour Under Pointer ", "pixel: 10, 490", "surface: background", "on screen: 0, 0, 0"}),
              "unknown heading \"Colour Under Pointer \"");
    EXPECT_EQ(reportProblem({"Colour Under Pointer", "pixel: 10, 490", "surface: background", "on screen: 0, 0, 0 "}),
              "\"on screen: 0, 0, 0 \": ends in a space");
}

}  // namespace
