// What the viewer asks of the toolkit, seen by standing in for the toolkit's menu,
// redisplay and modifier calls: this binary defines them itself, so the viewer's
// callbacks and menu builder call these instead of freeglut's. The menu's texts are
// those a person reads in the pop-up menu, held here as they are meant to be; a
// redisplay that is asked for but not needed shows on screen as nothing at all.
#include "core/model/bindings.h"
#include "core/model/menu_entries.h"
#include "app/handlers.h"
#include "support/viewer_state.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line of a recorded menu. A recorded submenu gets value 0 and an entry gets submenu 0, so
// submenu alone tells the two apart.
struct Entry {
    std::string label;
    int value;    // for an entry
    int submenu;  // for a submenu: its menu, 1 and up; 0 for an entry
};

struct Menu {
    void (*callback)(int);
    std::vector<Entry> entries;
    void* font;  // the last font set, null for none
};

// A menu's number is its index plus 1: menu 3 is menus[2]. Menus are only appended, so a number
// stays good until a test clears the vector.
std::vector<Menu> menus;
// Clearing menus does not reset this. An entry added before a new menu is created still fails
// loudly, since at() throws on the empty vector.
int currentMenu = 0;
// GLUT numbers its buttons from 0, so -1 means that nothing has been attached yet. Both keep their
// values from one test to the next until a menu is attached again.
int attachedMenu = 0, attachedButton = -1;
int redisplays = 0;
int modifiers = 0;
// Counts every call, even one that writes the label an entry already has, so needless relabelling
// shows up in a test.
int changedEntries = 0;

}  // namespace

int FGAPIENTRY glutCreateMenu(void (*callback)(int))
{
    menus.push_back({callback, {}, nullptr});
    currentMenu = static_cast<int>(menus.size());
    return currentMenu;
}

void FGAPIENTRY glutAddMenuEntry(const char* label, int value)
{
    menus.at(currentMenu - 1).entries.push_back({label, value, 0});
}

void FGAPIENTRY glutAddSubMenu(const char* label, int submenu)
{
    menus.at(currentMenu - 1).entries.push_back({label, 0, submenu});
}

// Items count from 1, so item 1 is entries[0], and at() throws for item 0 or one past the end. The
// whole entry is replaced with submenu 0: as in GLUT, a submenu changed by this call turns into a
// plain entry, which expectMenu would report.
void FGAPIENTRY glutChangeToMenuEntry(int item, const char* label, int value)
{
    Menu& menu = menus.at(currentMenu - 1);
    menu.entries.at(item - 1) = {label, value, 0};
    ++changedEntries;
}

// As freeglut 3.4's: the font goes to the current menu, whatever menu is named.
void FGAPIENTRY glutSetMenuFont(int, void* font) { menus.at(currentMenu - 1).font = font; }

int FGAPIENTRY glutGetMenu() { return currentMenu; }

// As the toolkit's: a number that no menu has leaves the current menu as it is.
void FGAPIENTRY glutSetMenu(int menu)
{
    if (menu >= 1 && menu <= static_cast<int>(menus.size())) currentMenu = menu;
}

void FGAPIENTRY glutAttachMenu(int button)
{
    // The call names no menu: whichever is current gets attached, so the builder must have the
    // main menu current at this point.
    attachedMenu = currentMenu;
    attachedButton = button;
}

void FGAPIENTRY glutRemoveMenuItem(int item)
{
    std::vector<Entry>& entries = menus.at(currentMenu - 1).entries;
    entries.erase(entries.begin() + (item - 1));
}

// The window, as the toolkit would place it: its place and size as given last, on a
// screen of 1920 by 1200.
int windowPlace[4] = {60, 70, 500, 400};

void FGAPIENTRY glutPositionWindow(int x, int y)
{
    windowPlace[0] = x;
    windowPlace[1] = y;
}
void FGAPIENTRY glutReshapeWindow(int width, int height)
{
    windowPlace[2] = width;
    windowPlace[3] = height;
}
int FGAPIENTRY glutGet(GLenum what)
{
    switch (what) {
    case GLUT_WINDOW_X:
        return windowPlace[0];
    case GLUT_WINDOW_Y:
        return windowPlace[1];
    case GLUT_WINDOW_WIDTH:
        return windowPlace[2];
    case GLUT_WINDOW_HEIGHT:
        return windowPlace[3];
    case GLUT_SCREEN_WIDTH:
        return 1920;
    case GLUT_SCREEN_HEIGHT:
        return 1200;
    }
    return 0;
}

std::string windowTitle;
void FGAPIENTRY glutSetWindowTitle(const char* title) { windowTitle = title; }

// The toolkit merges several requests into one redraw; counting them keeps a second request
// visible as 2.
void FGAPIENTRY glutPostRedisplay() { ++redisplays; }

int FGAPIENTRY glutGetModifiers() { return modifiers; }

namespace {

// A tree written out by hand. For a node with a submenu only the label and the children are
// compared, not the value.
struct Expected {
    std::string label;
    int value;
    std::vector<Expected> submenu;  // empty for an entry
};

// Gives each line the value 0, so help lines differ only in their text and their place in the
// list.
std::vector<Expected> helpList(const std::vector<std::string>& labels)
{
    std::vector<Expected> list;
    for (const std::string& label : labels) list.push_back({label, 0, {}});
    return list;
}

// This list and the four after it must stay above mainMenu, which copies them. Objects at
// namespace scope in one file are initialised in the order they are defined, so a list placed
// below would be copied before it exists. Order within a list matters too, since menus are
// compared position by position.
const std::vector<Expected> keyOnly = helpList({
    "q - Decrease Material Ambient Red", "w - Decrease Material Ambient Green",
    "e - Decrease Material Ambient Blue", "t - Decrease Material Diffuse Red",
    "y - Decrease Material Diffuse Green", "u - Decrease Material Diffuse Blue",
    "o - Decrease Material Specular Red", "p - Decrease Material Specular Green",
    "[ - Decrease Material Specular Blue", "\\ - Decrease Material Shininess",
    "a - Decrease Material Emission Red", "s - Decrease Material Emission Green",
    "d - Decrease Material Emission Blue", "g - Decrease Background Color Red",
    "h - Decrease Background Color Green", "j - Decrease Background Color Blue", "+ - Zoom In",
    "- - Zoom Out", "UP - Move Camera Up", "DOWN - Move Camera Down", "LEFT - Move Camera Left",
    "RIGHT - Move Camera Right", "F1 - Save Image to VarnoltTGA.tga",
    "F2 - Save Image to VarnoltBMP.bmp", "F4 - Save Image to VarnoltPNG.png", "F7 - Print Ambient Color", "F8 - Print Background Color",
    "F9 - Print Material Settings", "F10 - Print Light Settings",
});

const std::vector<Expected> shiftKey = helpList({
    "q - Increase Material Ambient Red", "w - Increase Material Ambient Green",
    "e - Increase Material Ambient Blue", "t - Increase Material Diffuse Red",
    "y - Increase Material Diffuse Green", "u - Increase Material Diffuse Blue",
    "o - Increase Material Specular Red", "p - Increase Material Specular Green",
    "{ - Increase Material Specular Blue", "| - Increase Material Shininess",
    "a - Increase Material Emission Red", "s - Increase Material Emission Green",
    "d - Increase Material Emission Blue", "g - Increase Background Color Red",
    "h - Increase Background Color Green", "j - Increase Background Color Blue",
    "F4 - Save Image to the First Free VarnoltPNG-001.png, -002, ...",
});

const std::vector<Expected> ctrlKey = helpList({
    "q - Increase Light Ambient Red", "w - Increase Light Ambient Green",
    "e - Increase Light Ambient Blue", "t - Increase Light Diffuse Red",
    "y - Increase Light Diffuse Green", "u - Increase Light Diffuse Blue",
    "a - Increase Light Specular Red", "s - Increase Light Specular Green",
    "d - Increase Light Specular Blue", "v - Increase Light Vertical Angle",
    "b - Increase Light Horizontal Angle", "c - Increase Spot Cutoff", "x - Increase Spot Exponent",
    "j - Increase Spot Attenuation Constant", "k - Increase Spot Attenuation Linear",
    "l - Increase Spot Attenuation Quadratic", "m - Move Light In", "n - Move Light Out",
    "UP - Move Light Up", "DOWN - Move Light Down", "LEFT - Move Light Left",
    "RIGHT - Move Light Right", "F4 - Increase Scene Ambient Red",
    "F5 - Increase Scene Ambient Green", "F6 - Increase Scene Ambient Blue",
    "PAGE DOWN - Load the Folder's Next Setup", "PAGE UP - Load the Folder's Previous Setup",
});

// The Ctrl list with Increase turned to Decrease, less its six lines that move the light: m, n and
// the four arrows.
const std::vector<Expected> altKey = helpList({
    "q - Decrease Light Ambient Red", "w - Decrease Light Ambient Green",
    "e - Decrease Light Ambient Blue", "t - Decrease Light Diffuse Red",
    "y - Decrease Light Diffuse Green", "u - Decrease Light Diffuse Blue",
    "a - Decrease Light Specular Red", "s - Decrease Light Specular Green",
    "d - Decrease Light Specular Blue", "v - Decrease Light Vertical Angle",
    "b - Decrease Light Horizontal Angle", "c - Decrease Spot Cutoff", "x - Decrease Spot Exponent",
    "j - Decrease Spot Attenuation Constant", "k - Decrease Spot Attenuation Linear",
    "l - Decrease Spot Attenuation Quadratic", "F4 - Decrease Scene Ambient Red",
    "F5 - Decrease Scene Ambient Green", "F6 - Decrease Scene Ambient Blue",
});

const std::vector<Expected> moreKeys = helpList({
    "Ctrl+z - Undo the Last Change",
    "Ctrl+Shift+z - Redo the Last Undone Change",
    "Enter - Type a Setup Line (Tab Completes, Up Recalls)",
    "F3 - Explain the Colour Under the Pointer, Pin Its Point",
    "F5 - Save Setup to VarnoltSetup.txt",
    "F6 - Reload Setup from VarnoltSetup.txt",
    "F11 - Show or Hide the Readout",
    "F12 - Print the Setup as OpenGL Code",
    "HOME - Next View: Vertices, Pixels, Difference, Split, Side by Side",
    "END - Show or Hide the Mesh and Normals",
    "PAGE UP - Finer Mesh",
    "PAGE DOWN - Coarser Mesh",
    "INSERT - Show or Hide the Floor",
});

const std::vector<Expected> mainMenu = {
    {"Set Material to Red Plastic", 1, {}},
    {"Set Material to Brass", 3, {}},
    {"Reset Light", 2, {}},
    {"Shading Model", 0, {{"Use Flat Shading", 100, {}}, {"* Use Smooth Shading", 101, {}}}},
    {"Light Model",
     0,
     {{"* Use Local Viewer", 200, {}},
      {"Use Infinite Viewer", 201, {}},
      {"* Use Two-Sided Lighting", 202, {}},
      {"Use One-Sided Lighting", 203, {}},
      {"* Use Positional Light", 204, {}},
      {"Use Directional Light", 205, {}},
      {"Aim the Spot at the Centre", 206, {}},
      {"Aim the Spot at the Pinned Point", 209, {}},
      {"Spot Follows the Light", 207, {}},
      {"* Spot Keeps Its Aim", 208, {}}}},
    {"More Materials",
     0,
     {{"Emerald", 300, {}},         {"Jade", 301, {}},           {"Obsidian", 302, {}},
      {"Pearl", 303, {}},           {"Ruby", 304, {}},           {"Turquoise", 305, {}},
      {"Brass", 306, {}},           {"Bronze", 307, {}},         {"Chrome", 308, {}},
      {"Copper", 309, {}},          {"Gold", 310, {}},           {"Silver", 311, {}},
      {"Black Plastic", 312, {}},   {"Cyan Plastic", 313, {}},   {"Green Plastic", 314, {}},
      {"Red Plastic", 315, {}},     {"White Plastic", 316, {}},  {"Yellow Plastic", 317, {}},
      {"Black Rubber", 318, {}},    {"Cyan Rubber", 319, {}},    {"Green Rubber", 320, {}},
      {"Red Rubber", 321, {}},      {"White Rubber", 322, {}},   {"Yellow Rubber", 323, {}}}},
    {"View",
     0,
     {{"* Lit at the Vertices (OpenGL)", 400, {}},
      {"Lit at Every Pixel (the Equation)", 401, {}},
      {"Difference, Magnified 8 Times", 402, {}},
      {"Split: Vertices Left, Pixels Right", 403, {}},
      {"Side by Side: Vertices and Pixels", 410, {}},
      {"Show Mesh and Normals", 404, {}},
      {"* Hide Mesh and Normals", 405, {}},
      {"Finer Mesh", 406, {}},
      {"Coarser Mesh", 407, {}},
      {"Show Floor", 408, {}},
      {"* Hide Floor", 409, {}},
      {"* Floor in Grey", 413, {}},
      {"Floor in the Copy's Material", 414, {}},
      {"* Show the Spot's Edge", 411, {}},
      {"Hide the Spot's Edge", 412, {}},
      {"* Show the Brass Copy", 415, {}},
      {"Hide the Brass Copy", 416, {}},
      {"Full Screen", 417, {}},
      {"* In a Window", 418, {}}}},
    {"Readout",
     0,
     {{"Show Readout", 500, {}},
      {"* Hide Readout", 501, {}},
      {"Compact Readout", 502, {}},
      {"Larger Text", 503, {}},
      {"Smaller Text", 504, {}},
      {"Text for a Projector", 509, {}},
      {"* Card of the Pixel", 510, {}},
      {"Full Account of the Pixel", 511, {}},
      {"Readout at Top Left", 505, {}},
      {"Readout at Top Right", 506, {}},
      {"* Readout at Bottom Left", 507, {}},
      {"Readout at Bottom Right", 508, {}}}},
    {"Setups", 0, {{"No Setups in the Folder", 799, {}}}},
    {"Save a Numbered Picture (VarnoltPNG-001.png, ...)", 4, {}},
    {"Help",
     0,
     {{"Key Only", 0, keyOnly},
      {"Shift + Key", 0, shiftKey},
      {"CTRL + Key", 0, ctrlKey},
      {"ALT + Key", 0, altKey},
      {"More Keys", 0, moreKeys}}},
    {"Quit", 1000, {}},
};

// Compares the menu with what it should hold, entry by entry, through its submenus.
void expectMenu(int menu, const std::vector<Expected>& expected, const std::string& path)
{
    // These two checks guard the index below. A failed ASSERT returns from this call only, so a
    // broken submenu ends its own comparison and the caller goes on with the entries after it.
    ASSERT_GE(menu, 1) << path;
    ASSERT_LE(menu, static_cast<int>(menus.size())) << path;
    const Menu& m = menus[menu - 1];
    EXPECT_EQ(m.callback, &menuCommand) << path;
    // Must be fatal, because the loop indexes the recorded entries by the expected count.
    ASSERT_EQ(m.entries.size(), expected.size()) << path;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Entry& seen = m.entries[i];
        const Expected& e = expected[i];
        const std::string where = path + " > " + e.label;
        EXPECT_EQ(seen.label, e.label) << path << ", entry " << i;
        if (e.submenu.empty()) {
            EXPECT_EQ(seen.submenu, 0) << where << " is a submenu";
            EXPECT_EQ(seen.value, e.value) << where;
        } else {
            EXPECT_NE(seen.submenu, 0) << where << " is no submenu";
            // A missing submenu has just been reported; going into menu 0 would only add a second
            // failure for the same cause.
            if (seen.submenu != 0) expectMenu(seen.submenu, e.submenu, where);
        }
    }
}

TEST(Menu, TheRightButtonOpensTheMenuWithItsTexts)
{
    menus.clear();
    buildMenus();
    EXPECT_EQ(attachedButton, GLUT_RIGHT_BUTTON);
    expectMenu(attachedMenu, mainMenu, "main menu");
}

// The tree with one entry's label given as another.
void relabel(std::vector<Expected>& tree, const std::string& from, const std::string& to)
{
    // Matches whole labels at any depth, so "Show Floor" leaves "* Show Floor" alone. A label that
    // is not found changes nothing and gives no warning.
    for (Expected& e : tree) {
        if (e.label == from) e.label = to;
        relabel(e.submenu, from, to);
    }
}

// Whatever changes a setting, a choice or a key, the next frame's marking moves the
// mark of its entries to the one in force and changes no other entry; while a menu is
// open the labels wait until it closes.
TEST(Menu, TheMarkFollowsTheSettingInForce)
{
    // The viewer is restarted before the menus are built so that the first labels carry the
    // start-up marks that mainMenu expects.
    menus.clear();
    restartViewer();
    buildMenus();
    // A copy that gathers the changes of all cases. The viewer is not restarted between them, so
    // each case is checked on top of those before it, and their order matters.
    std::vector<Expected> expected = mainMenu;
    const struct {
        const char* input;
        void (*make)();
        std::vector<std::pair<std::string, std::string>> relabelled;  // from, to
    } cases[] = {
        {"Use Flat Shading", [] { menuCommand(menuFlatShading); },
         {{"Use Flat Shading", "* Use Flat Shading"}, {"* Use Smooth Shading", "Use Smooth Shading"}}},
        {"Spot Follows the Light", [] { menuCommand(menuSpotFollowsLight); },
         {{"Spot Follows the Light", "* Spot Follows the Light"}, {"* Spot Keeps Its Aim", "Spot Keeps Its Aim"}}},
        {"Use Directional Light, then Use Infinite Viewer",
         [] {
             // Two settings change before a single marking, so four labels must move: the old and
             // the new choice of each.
             menuCommand(menuDirectionalLight);
             menuCommand(menuInfiniteViewer);
         },
         {{"* Use Positional Light", "Use Positional Light"},
          {"Use Directional Light", "* Use Directional Light"},
          {"* Use Local Viewer", "Use Local Viewer"},
          {"Use Infinite Viewer", "* Use Infinite Viewer"}}},
        {"the key for the next view", [] { specialKeys(GLUT_KEY_HOME, 0, 0); },
         {{"* Lit at the Vertices (OpenGL)", "Lit at the Vertices (OpenGL)"},
          {"Lit at Every Pixel (the Equation)", "* Lit at Every Pixel (the Equation)"}}},
        {"Show Floor", [] { menuCommand(menuShowFloor); },
         {{"Show Floor", "* Show Floor"}, {"* Hide Floor", "Hide Floor"}}},
        {"Aim the Spot at the Centre, a choice of no setting", [] { menuCommand(menuAimSpot); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        c.make();
        for (const auto& r : c.relabelled) relabel(expected, r.first, r.second);
        // Puts a known menu in force, so the check below can tell whether marking restored it
        // after visiting others.
        glutSetMenu(2);
        // Reset after the choice is made, so only the marking's own changes count: 2 for a
        // switched setting, 4 for two of them, 0 for aiming the spot.
        changedEntries = 0;
        markMenus();
        EXPECT_EQ(changedEntries, static_cast<int>(c.relabelled.size()));
        EXPECT_EQ(glutGetMenu(), 2) << "the current menu was not given back";
        expectMenu(attachedMenu, expected, "main menu");
    }

    menuInUse(true);
    menuCommand(menuHideFloor);
    markMenus();
    expectMenu(attachedMenu, expected, "main menu, open");
    // No marking call follows, so closing the menu must itself bring the labels up to date with
    // the floor hidden while it was open.
    menuInUse(false);
    relabel(expected, "* Show Floor", "Show Floor");
    relabel(expected, "Hide Floor", "* Hide Floor");
    expectMenu(attachedMenu, expected, "main menu, closed");
    // Leaves the start-up settings for the tests that follow.
    restartViewer();
}

// Every menu is set in the toolkit's menu font, Helvetica 18, at the start-up text
// size, and in its largest, Times Roman 24, while the text is larger or for a
// projector; while a menu is open the font waits until it closes, and the current
// menu is given back.
TEST(Menu, LargeTextSetsTheMenusInTheLargestFont)
{
    menus.clear();
    restartViewer();
    buildMenus();
    EXPECT_EQ(currentMenu, attachedMenu);
    const auto allIn = [](void* font) {
        for (const Menu& m : menus)
            if (m.font != font) return false;
        return true;
    };
    EXPECT_TRUE(allIn(GLUT_BITMAP_HELVETICA_18));
    const struct {
        const char* input;
        int value;
        void* font;
    } steps[] = {
        {"Larger Text", menuLargerText, GLUT_BITMAP_TIMES_ROMAN_24},
        {"Smaller Text", menuSmallerText, GLUT_BITMAP_HELVETICA_18},
        {"Text for a Projector", menuProjectorText, GLUT_BITMAP_TIMES_ROMAN_24},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.input);
        void* const before = menus.front().font;
        menuInUse(true);
        menuCommand(step.value);
        markMenus();
        EXPECT_TRUE(allIn(before)) << "changed while open";
        glutSetMenu(2);
        menuInUse(false);
        EXPECT_TRUE(allIn(step.font));
        EXPECT_EQ(glutGetMenu(), 2) << "the current menu was not given back";
    }
    restartViewer();
}

// Without a window manager (there is no display here at all) Full Screen lays the
// window over the whole screen from its corner, once however often it is chosen, and
// marks itself; In a Window puts the window back where it was and at its size, which
// the toolkit gave before, and marks itself again.
TEST(Menu, FullScreenAndBackToTheWindowsPlaceAndSize)
{
    menus.clear();
    restartViewer();
    buildMenus();
    menuCommand(menuFullScreen);
    EXPECT_EQ(std::vector<int>(windowPlace, windowPlace + 4), (std::vector<int>{0, 0, 1920, 1200}));
    windowPlace[0] = 5;
    menuCommand(menuFullScreen);
    EXPECT_EQ(windowPlace[0], 5) << "full screen was asked for again";
    markMenus();
    std::vector<Expected> expected = mainMenu;
    relabel(expected, "Full Screen", "* Full Screen");
    relabel(expected, "* In a Window", "In a Window");
    expectMenu(attachedMenu, expected, "main menu, full screen");
    menuCommand(menuInAWindow);
    EXPECT_EQ(std::vector<int>(windowPlace, windowPlace + 4), (std::vector<int>{60, 70, 500, 400}));
    markMenus();
    expectMenu(attachedMenu, mainMenu, "main menu, in a window");
    restartViewer();
}

// The Setups menu lists the folder's setups in place of its row for none, the one
// loaded marked, and that row again once the folder has none.
TEST(Menu, TheSetupsMenuFollowsTheFoldersList)
{
    menus.clear();
    restartViewer();
    buildMenus();
    viewerRun.setupFolder.setups = {"01-ambient.txt", "02-spot.txt"};
    viewerRun.setupFolder.loaded = 1;
    markMenus();
    std::vector<Expected> expected = mainMenu;
    for (Expected& e : expected)
        if (e.label == "Setups") e.submenu = {{"01-ambient.txt", 600, {}}, {"* 02-spot.txt", 601, {}}};
    expectMenu(attachedMenu, expected, "main menu, two setups");
    viewerRun.setupFolder.setups.clear();
    viewerRun.setupFolder.loaded = -1;
    markMenus();
    expectMenu(attachedMenu, mainMenu, "main menu, no setups");
    restartViewer();
}

// Every choice but Quit redraws once, the help entries' included, and so does a
// value of no choice. The numbered picture, which draws and saves a frame, has tests
// of its own.
TEST(Menu, EveryChoiceRedraws)
{
    std::vector<int> values = {7};
    for (const MenuEntry& e : menuEntries())
        if (e.kind == MenuEntryKind::choice && e.value != menuQuit && e.command != Command::saveNumberedPng)
            values.push_back(e.value);
    for (int value : values) {
        redisplays = 0;
        menuCommand(value);
        EXPECT_EQ(redisplays, 1) << "menu value " << value;
    }
}

// Every key redraws once, whether it is bound or not; the function keys that save or
// print have tests of their own.
TEST(Keys, EveryKeyWithAnyModifiersRedrawsOnce)
{
    // The loop counts in the variable that glutGetModifiers returns, so the callbacks see each
    // combination of Shift (1), Ctrl (2) and Alt (4): 5 is Shift with Alt.
    for (modifiers = 0; modifiers < 8; ++modifiers) {
        // An int, since an unsigned char would wrap from 255 to 0 and never end the loop. GLUT's
        // special keys fall in the same range, such as F1 at 1 and HOME at 106.
        for (int key = 0; key < 256; ++key) {
            redisplays = 0;
            keyboard(static_cast<unsigned char>(key), 0, 0);
            EXPECT_EQ(redisplays, 1) << "key " << key << ", modifiers " << modifiers;

            // Looks the key up in the table its modifiers select. An unbound key gives null and is
            // still tried, as is a row whose command is none; only a row with a command is
            // skipped.
            const Binding* row = findBinding(specialBindings(), selectKeyTable(modifiers), key);
            if (row && row->command != Command::none) continue;
            redisplays = 0;
            specialKeys(key, 0, 0);
            EXPECT_EQ(redisplays, 1) << "special key " << key << ", modifiers " << modifiers;
        }
    }
    // The loop ends with 8 here, which later callbacks would otherwise read as a held modifier.
    modifiers = 0;
}

}  // namespace
