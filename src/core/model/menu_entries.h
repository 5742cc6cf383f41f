// The pop-up menu: one row an entry, each with the menu that holds it, the label the
// menu shows, and for a choice the value that the toolkit hands back, what the readout
// says once it is chosen and the edit it makes. The menus, the Help lists, the
// readout's words and the documents' menu lists come from these rows, as the keys'
// come from the binding rows, so that an entry is added in one place.
#pragma once

#include "core/model/bindings.h"
#include "core/model/run.h"
#include "core/model/state.h"

#include <string>
#include <vector>

// The values that the toolkit hands back for the choices.
enum MenuId {
    menuHelp = 0,
    menuRedPlastic = 1,
    menuResetLight = 2,
    menuBrass = 3,
    menuNumberedPicture = 4,
    menuFlatShading = 100,
    menuSmoothShading = 101,
    menuLocalViewer = 200,
    menuInfiniteViewer = 201,
    menuTwoSidedLighting = 202,
    menuOneSidedLighting = 203,
    menuPositionalLight = 204,
    menuDirectionalLight = 205,
    menuAimSpot = 206,
    menuSpotFollowsLight = 207,
    menuSpotKeepsAim = 208,
    menuAimSpotAtPin = 209,
    // The library's materials, in its order: menuFirstMaterial + the row's index.
    menuFirstMaterial = 300,
    menuVerticesView = 400,
    menuPixelsView = 401,
    menuDifferenceView = 402,
    menuSplitView = 403,
    menuShowMesh = 404,
    menuHideMesh = 405,
    menuFinerMesh = 406,
    menuCoarserMesh = 407,
    menuShowFloor = 408,
    menuHideFloor = 409,
    menuSideBySideView = 410,
    menuShowSpotEdge = 411,
    menuHideSpotEdge = 412,
    menuGreyFloor = 413,
    menuCopyFloor = 414,
    menuShowBrassCopy = 415,
    menuHideBrassCopy = 416,
    menuFullScreen = 417,
    menuInAWindow = 418,
    menuShowReadout = 500,
    menuHideReadout = 501,
    menuCompactReadout = 502,
    menuLargerText = 503,
    menuSmallerText = 504,
    menuReadoutTopLeft = 505,
    menuReadoutTopRight = 506,
    menuReadoutBottomLeft = 507,
    menuReadoutBottomRight = 508,
    menuProjectorText = 509,
    menuPixelCard = 510,
    menuFullAccount = 511,
    // The folder's setups, in their order: menuFirstSetup + the place in the list.
    menuFirstSetup = 600,
    menuNoSetups = 799,
    menuQuit = 1000
};

// The menus: the main one and its submenus, the Help menu's five lists of the key
// bindings among them.
enum class MenuList {
    main,
    shadingModel,
    lightModel,
    moreMaterials,
    view,
    readout,
    setups,
    help,
    keyOnly,
    shiftKey,
    ctrlKey,
    altKey,
    moreKeys
};

// A choice, or an entry that opens a submenu.
enum class MenuEntryKind { choice, submenu };

struct MenuEntry {
    MenuList list;  // the menu that holds the entry
    MenuEntryKind kind;
    std::string label;  // as the menu shows it
    MenuList submenu;   // for a submenu: the menu it opens
    int value;          // for a choice: what the toolkit hands back, a MenuId
    // For a choice: the readout's headline once it is chosen, and its edit, the
    // material it sets or another edit of the state; Quit and the help entries have
    // neither and change nothing.
    std::string changeText;
    const MaterialStruct* material;
    void (*edit)(ViewerState&);
    // A choice of one setting among others (flat or smooth shading, a view): the menu
    // marks it while it is in force, that is while choosing it would change nothing.
    bool setting;
    // What a setting does when it is chosen while in force, to what the run keeps
    // (the full account turns its page); null for most, which then do nothing.
    void (*again)(ViewerRun&) = nullptr;
    // For a choice that the window carries out, as a key does (a capture, full
    // screen): its command; none for the others.
    Command command = Command::none;
    // For a setting of the window rather than of the state (full screen): whether it
    // is in force, from what the run keeps; null for the others.
    bool (*inForceInRun)(const ViewerRun&) = nullptr;
};

// Every entry of every menu, each menu's in its order.
const std::vector<MenuEntry>& menuEntries();

// The choice of a value, or null for a value that no choice has. The help entries
// share menuHelp: the first of them stands for all.
const MenuEntry* findMenuChoice(int value);

// Makes the choice's edit in the state; false for a choice that has none.
bool applyMenuChoice(ViewerState& state, const MenuEntry& choice);

// Whether the entry is a setting that is in force in the state.
bool menuEntryInForce(const MenuEntry& entry, const ViewerState& state);

// Whether the menus are set in the toolkit's largest font: while the readout's text is
// set larger than at start-up, or for a projector, so that the room reads them too.
bool largeMenuFont(const ViewerState& state);

// The label the menu shows in a state: a setting in force marked with a leading "* ",
// every other entry's as its row has it (as the Help lists and the documents name it).
std::string menuLabel(const MenuEntry& entry, const ViewerState& state);
