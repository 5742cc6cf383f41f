#include "core/model/menu_entries.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/model/materials.h"
#include "core/model/run.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Larger and Smaller Text: a size up or down, and from the projector's size (which may
// be a part of a size) the next whole size above or below it, the projector's given
// up; where the projector's is 4 or more there is none larger and it stays.
void stepTextSize(ViewerState& s, int sign)
{
    if (!s.textForProjector) {
        stepParameter(s, parameter(ParameterId::textSize), 0, sign);
        return;
    }
    const double p = viewerRun.projectorTextSize;
    if (sign > 0 && p >= textSizeMax) return;
    const double next = sign > 0 ? std::floor(p) + 1 : std::ceil(p) - 1;
    s.textSize = static_cast<int>(std::clamp(next, double(textSizeMin), double(textSizeMax)));
    s.textForProjector = 0;
}

MenuEntry submenu(MenuList list, const char* label, MenuList opens)
{
    // The value 0 is a filler: findMenuChoice looks at choices alone, so it cannot return a
    // submenu row.
    return {list, MenuEntryKind::submenu, label, opens, 0, "", nullptr, nullptr, false};
}

// A choice with an edit of its own, or none (Quit, the help entries).
MenuEntry choice(MenuList list, int value, const char* label, const char* changeText, void (*edit)(ViewerState&))
{
    return {list, MenuEntryKind::choice, label, list, value, changeText, nullptr, edit, false};
}

// A choice of one setting among others, marked while it is in force.
MenuEntry setting(MenuList list, int value, const char* label, const char* changeText, void (*edit)(ViewerState&))
{
    // The true at the end lets menuEntryInForce try the row out. Such an edit must leave a state
    // that already has the setting unchanged, or the mark would not show.
    return {list, MenuEntryKind::choice, label, list, value, changeText, nullptr, edit, true};
}

// A choice that the window carries out with a command of its own.
MenuEntry windowCommand(MenuList list, int value, const char* label, Command command)
{
    MenuEntry entry = choice(list, value, label, "", nullptr);
    entry.command = command;
    return entry;
}

// A setting of the window, marked while the run says it is in force.
MenuEntry windowSetting(MenuList list, int value, const char* label, Command command,
                        bool (*inForce)(const ViewerRun&))
{
    MenuEntry entry = windowCommand(list, value, label, command);
    entry.setting = true;
    entry.inForceInRun = inForce;
    return entry;
}

// A setting that, chosen again while in force, shows the full account's next page.
MenuEntry turningPages(MenuEntry entry)
{
    entry.again = [](ViewerRun& run) { ++run.accountPage; };
    return entry;
}

// A choice that sets the front material, which the readout names.
MenuEntry setMaterial(MenuList list, int value, const std::string& label, const std::string& name,
                      const MaterialStruct& material)
{
    // The row keeps the material's address, not a copy, so the material has to outlive the table.
    return {list, MenuEntryKind::choice, label, list, value, "Material set to " + name, &material, nullptr, false};
}

// The Help menu's lists, in its order, with the binding rows' groups they list.
const struct {
    HelpGroup group;
    MenuList list;
    const char* title;
} helpLists[] = {
    {HelpGroup::keyOnly, MenuList::keyOnly, "Key Only"},
    {HelpGroup::shiftKey, MenuList::shiftKey, "Shift + Key"},
    {HelpGroup::ctrlKey, MenuList::ctrlKey, "CTRL + Key"},
    {HelpGroup::altKey, MenuList::altKey, "ALT + Key"},
    {HelpGroup::moreKeys, MenuList::moreKeys, "More Keys"},
};

std::vector<MenuEntry> makeEntries()
{
    using L = MenuList;
    std::vector<MenuEntry> entries = {
        setMaterial(L::main, menuRedPlastic, "Set Material to Red Plastic", "Red Plastic", redPlastic),
        setMaterial(L::main, menuBrass, "Set Material to Brass", "Brass", brass),
        choice(L::main, menuResetLight, "Reset Light", "Light reset", resetLight),
        submenu(L::main, "Shading Model", L::shadingModel),
        submenu(L::main, "Light Model", L::lightModel),
        submenu(L::main, "More Materials", L::moreMaterials),
        submenu(L::main, "View", L::view),
        submenu(L::main, "Readout", L::readout),
        submenu(L::main, "Setups", L::setups),
        windowCommand(L::main, menuNumberedPicture, "Save a Numbered Picture (VarnoltPNG-001.png, ...)",
                      Command::saveNumberedPng),
        submenu(L::main, "Help", L::help),
        choice(L::main, menuQuit, "Quit", "", nullptr),

        setting(L::shadingModel, menuFlatShading, "Use Flat Shading", "Flat shading",
                [](ViewerState& s) { s.shadeModel = ShadeModel::flat; }),
        setting(L::shadingModel, menuSmoothShading, "Use Smooth Shading", "Smooth shading",
                [](ViewerState& s) { s.shadeModel = ShadeModel::smooth; }),

        setting(L::lightModel, menuLocalViewer, "Use Local Viewer", "Local viewer",
                [](ViewerState& s) { s.localViewer = 1; }),
        setting(L::lightModel, menuInfiniteViewer, "Use Infinite Viewer", "Infinite viewer",
                [](ViewerState& s) { s.localViewer = 0; }),
        setting(L::lightModel, menuTwoSidedLighting, "Use Two-Sided Lighting", "Two-sided lighting",
                [](ViewerState& s) { s.twoSidedLighting = 1; }),
        setting(L::lightModel, menuOneSidedLighting, "Use One-Sided Lighting", "One-sided lighting",
                [](ViewerState& s) { s.twoSidedLighting = 0; }),
        setting(L::lightModel, menuPositionalLight, "Use Positional Light", "Positional light",
                [](ViewerState& s) { s.light0.position[3] = 1; }),
        setting(L::lightModel, menuDirectionalLight, "Use Directional Light", "Directional light",
                [](ViewerState& s) { s.light0.position[3] = 0; }),
        choice(L::lightModel, menuAimSpot, "Aim the Spot at the Centre", "Spot aimed at the centre", aimSpotAtCentre),
        choice(L::lightModel, menuAimSpotAtPin, "Aim the Spot at the Pinned Point", "Spot aimed at the pinned point",
               [](ViewerState& s) { aimSpotAtPinnedPoint(s); }),
        setting(L::lightModel, menuSpotFollowsLight, "Spot Follows the Light", "Spot follows the light",
                [](ViewerState& s) { s.spotFollowsLight = 1; }),
        setting(L::lightModel, menuSpotKeepsAim, "Spot Keeps Its Aim", "Spot keeps its aim",
                [](ViewerState& s) { s.spotFollowsLight = 0; }),

        setting(L::view, menuVerticesView, "Lit at the Vertices (OpenGL)", "View lit at the vertices (OpenGL)",
                [](ViewerState& s) { s.lightingView = LightingView::vertices; }),
        setting(L::view, menuPixelsView, "Lit at Every Pixel (the Equation)", "View lit at every pixel (the equation)",
                [](ViewerState& s) { s.lightingView = LightingView::pixels; }),
        setting(L::view, menuDifferenceView, "Difference, Magnified 8 Times",
                "View of the difference, magnified 8 times",
                [](ViewerState& s) { s.lightingView = LightingView::difference; }),
        setting(L::view, menuSplitView, "Split: Vertices Left, Pixels Right", "View split: vertices left, pixels right",
                [](ViewerState& s) { s.lightingView = LightingView::split; }),
        setting(L::view, menuSideBySideView, "Side by Side: Vertices and Pixels",
                "View side by side: vertices and pixels",
                [](ViewerState& s) { s.lightingView = LightingView::sideBySide; }),
        setting(L::view, menuShowMesh, "Show Mesh and Normals", "Mesh and normals shown",
                [](ViewerState& s) { s.meshShown = 1; }),
        setting(L::view, menuHideMesh, "Hide Mesh and Normals", "Mesh and normals hidden",
                [](ViewerState& s) { s.meshShown = 0; }),
        choice(L::view, menuFinerMesh, "Finer Mesh", "Finer mesh",
               [](ViewerState& s) { stepParameter(s, parameter(ParameterId::meshDetail), 0, 1); }),
        choice(L::view, menuCoarserMesh, "Coarser Mesh", "Coarser mesh",
               [](ViewerState& s) { stepParameter(s, parameter(ParameterId::meshDetail), 0, -1); }),
        setting(L::view, menuShowFloor, "Show Floor", "Floor shown", [](ViewerState& s) { s.floorShown = 1; }),
        setting(L::view, menuHideFloor, "Hide Floor", "Floor hidden", [](ViewerState& s) { s.floorShown = 0; }),
        setting(L::view, menuGreyFloor, "Floor in Grey", "Floor in grey",
                [](ViewerState& s) { s.floorMaterial = FloorMaterial::grey; }),
        setting(L::view, menuCopyFloor, "Floor in the Copy's Material", "Floor in the copy's material",
                [](ViewerState& s) { s.floorMaterial = FloorMaterial::copy; }),
        setting(L::view, menuShowSpotEdge, "Show the Spot's Edge", "Spot's edge shown",
                [](ViewerState& s) { s.spotEdgeShown = 1; }),
        setting(L::view, menuHideSpotEdge, "Hide the Spot's Edge", "Spot's edge hidden",
                [](ViewerState& s) { s.spotEdgeShown = 0; }),
        setting(L::view, menuShowBrassCopy, "Show the Brass Copy", "Brass copy shown",
                [](ViewerState& s) { s.brassCopyShown = 1; }),
        setting(L::view, menuHideBrassCopy, "Hide the Brass Copy", "Brass copy hidden",
                [](ViewerState& s) { s.brassCopyShown = 0; }),
        windowSetting(L::view, menuFullScreen, "Full Screen", Command::fullScreen,
                      [](const ViewerRun& run) { return run.fullScreen.on; }),
        windowSetting(L::view, menuInAWindow, "In a Window", Command::leaveFullScreen,
                      [](const ViewerRun& run) { return !run.fullScreen.on; }),

        setting(L::readout, menuShowReadout, "Show Readout", "Readout shown",
               [](ViewerState& s) { s.readout = ReadoutMode::shown; }),
        setting(L::readout, menuHideReadout, "Hide Readout", "Readout hidden",
               [](ViewerState& s) { s.readout = ReadoutMode::hidden; }),
        setting(L::readout, menuCompactReadout, "Compact Readout", "Compact readout",
               [](ViewerState& s) { s.readout = ReadoutMode::compact; }),
        choice(L::readout, menuLargerText, "Larger Text", "Larger text", [](ViewerState& s) { stepTextSize(s, 1); }),
        choice(L::readout, menuSmallerText, "Smaller Text", "Smaller text",
               [](ViewerState& s) { stepTextSize(s, -1); }),
        setting(L::readout, menuProjectorText, "Text for a Projector", "Text for a projector",
                [](ViewerState& s) { s.textForProjector = 1; }),
        setting(L::readout, menuPixelCard, "Card of the Pixel", "Card of the pixel shown",
                [](ViewerState& s) { s.fullAccount = 0; }),
        turningPages(setting(L::readout, menuFullAccount, "Full Account of the Pixel",
                             "Full account of the pixel shown", [](ViewerState& s) { s.fullAccount = 1; })),
        setting(L::readout, menuReadoutTopLeft, "Readout at Top Left", "Readout at the top left",
               [](ViewerState& s) { s.readoutCorner = ReadoutCorner::topLeft; }),
        setting(L::readout, menuReadoutTopRight, "Readout at Top Right", "Readout at the top right",
               [](ViewerState& s) { s.readoutCorner = ReadoutCorner::topRight; }),
        setting(L::readout, menuReadoutBottomLeft, "Readout at Bottom Left", "Readout at the bottom left",
               [](ViewerState& s) { s.readoutCorner = ReadoutCorner::bottomLeft; }),
        setting(L::readout, menuReadoutBottomRight, "Readout at Bottom Right", "Readout at the bottom right",
               [](ViewerState& s) { s.readoutCorner = ReadoutCorner::bottomRight; }),

        // Shown in place of the folder's setups where it has none.
        choice(L::setups, menuNoSetups, "No Setups in the Folder", "", nullptr),
    };
    const MaterialTable library = materialLibrary();
    for (std::size_t i = 0; i < library.count; ++i)
        entries.push_back(setMaterial(L::moreMaterials, menuFirstMaterial + static_cast<int>(i),
                                      library.rows[i].name, library.rows[i].name, library.rows[i].material));
    // Each help list holds its group's keyboard rows, then its special-key rows.
    for (const auto& h : helpLists) {
        entries.push_back(submenu(L::help, h.title, h.list));
        for (BindingTable table : {keyboardBindings(), specialBindings()})
            for (std::size_t i = 0; i < table.count; ++i)
                if (table.rows[i].group == h.group)
                    entries.push_back(choice(h.list, menuHelp, table.rows[i].help, "", nullptr));
    }
    return entries;
}

}  // namespace

// The table is not changed once built, so the row pointers that findMenuChoice hands out stay good
// between calls.
const std::vector<MenuEntry>& menuEntries()
{
    static const std::vector<MenuEntry> entries = makeEntries();
    return entries;
}

const MenuEntry* findMenuChoice(int value)
{
    for (const MenuEntry& e : menuEntries())
        if (e.kind == MenuEntryKind::choice && e.value == value) return &e;
    return nullptr;
}

// True means that the row had something to apply, not that the state changed: choosing flat
// shading while it is on is still noted for the readout, but recordChange finds equal states and
// makes no undo step. Quit and the help rows give false, so nothing is noted.
bool applyMenuChoice(ViewerState& state, const MenuEntry& choice)
{
    if (choice.material)
        copyMaterial(state.currentMaterial, *choice.material);
    else if (choice.edit)
        choice.edit(state);
    else
        return false;
    return true;
}

bool menuEntryInForce(const MenuEntry& entry, const ViewerState& state)
{
    if (!entry.setting) return false;
    if (entry.inForceInRun) return entry.inForceInRun(viewerRun);
    ViewerState chosen = state;
    applyMenuChoice(chosen, entry);
    return std::memcmp(&chosen, &state, sizeof state) == 0;
}

// The mark is worked out from the state passed in, so a label has to be asked for again after a
// change.
std::string menuLabel(const MenuEntry& entry, const ViewerState& state)
{
    return menuEntryInForce(entry, state) ? "* " + entry.label : entry.label;
}

bool largeMenuFont(const ViewerState& state) { return state.textSize > textSizeMin || state.textForProjector; }
