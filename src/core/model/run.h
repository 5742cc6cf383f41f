// What a run keeps beside the viewer state and a setup does not: the last change
// that the readout names, the drag in progress, the last save's words, the scale of
// the picture drawn, the triangle under the pinned point, the typed line and the undo
// history. One record, whose one instance every callback shares, with one reset to
// its start; the readout's texture is kept on the drawing side, keyed on its text, so
// that it follows a reset with nothing of its own.
#pragma once

#include "core/model/change.h"
#include "core/model/history.h"
#include "core/model/pinned_point.h"
#include "core/model/typed_line.h"

#include <string>
#include <vector>

// What the difference view measured over the whole window at its last frame: the
// largest difference (in steps of 1/255), its pixel (from the upper left) and surface,
// and the mean over the pixels that the equation lit.
struct LightingDifference {
    bool measured;
    int largest;
    int x, y;
    Surface surface;
    double mean;
};

// F3's card of the pinned point, what the window shows of the account in panelLines
// while that is there: the two colours (each channel from 0 to 1) and their values,
// the difference with its cause, and the factors at each vertex of the triangle, all
// as the account words them.
constexpr int cardFactorCount = 5;  // N.L, specular on or off, (N.H)^s, spot, attenuation
struct PixelCard {
    float openGL[3] = {}, equation[3] = {};
    std::string openGLText, equationText;
    std::string difference;  // "difference 2.5 / 255: " and why
    int vertexCount = 0;
    std::string factors[3][cardFactorCount];
};

// What a left press lands on: the scene, whose camera the drag orbits; a value of the
// readout (its row and part), which the drag steps; the light's marker, which the
// drag moves; or the readout beside its values, where the press does nothing. A value
// and the marker take one step for every `pixelsPerStep` pixels the pointer goes.
enum class PressOn { scene, value, lightMarker, readout };
struct PressTarget {
    PressOn on = PressOn::scene;
    const Parameter* row = nullptr;
    int part = 0;
    int pixelsPerStep = 1;
};

// The folder of setups to step through: the folder, its setups' names in order, the
// place of the one last loaded from it (the readout and the window's title name it)
// and of the one last tried, from which Ctrl+Page Down and Up step on, past a faulty
// one too; -1 for none.
struct SetupFolder {
    std::string folder = ".";
    std::vector<std::string> setups;
    int loaded = -1, tried = -1;
};

// Full screen, and the window's place and size before it, which it goes back to.
struct FullScreen {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
};

struct ViewerRun {
    LastChange lastChange = {ChangeKind::none, nullptr, 0};  // nothing at start
    // The drag's bookkeeping: 1 while the left button is held, the pointer's last
    // place, and the half pixel that a motion event leaves over, -1, 0 or 1 for each
    // axis, zero at each press.
    int dragging = 0;
    int lastMouseX = 0, lastMouseY = 0;
    int dragCarryX = 0, dragCarryY = 0;
    // For a press on a value or the marker: what it landed on, where, the steps taken
    // since along each axis (those a limit held back among them), and whether the
    // pointer went a step's way from there, which makes the press no click.
    PressTarget pressed;
    int pressX = 0, pressY = 0;
    int stepsX = 0, stepsY = 0;
    bool movedAway = false;
    // What the readout's headline says of the last save: "Saved VarnoltTGA.tga (500 x
    // 500)", or why it failed. Set with lastChange's ChangeKind::saved.
    std::string lastSaveText;
    // The picture's pixels to one of the window's: 1, or --save-image's scale, by which
    // text, lines and the vectors grow with the picture.
    int drawScale = 1;
    // The text size that "Text for a Projector" gave the window when it was last drawn
    // (a quarter's multiple, may be above 4), from which Larger and Smaller Text step.
    double projectorTextSize = 1;
    // The triangle under the state's pinned point, and the pin it was found for.
    PinnedTriangle pinnedTriangle = {0, Surface::background, {0, 0, 0}, false, {}, 0};  // nothing at start
    // F3's account of the pinned point, a line a string, for the panel beside the
    // readout; none while no point is pinned.
    std::vector<std::string> panelLines;
    PixelCard card;
    // The page of the full account shown, counted on from the first whatever their
    // number; back to the first with each new account.
    int accountPage = 0;
    History history;
    TypedLine typedLine;  // closed, nothing entered
    LightingDifference lightingDifference = {false, 0, 0, 0, Surface::background, 0};
    SetupFolder setupFolder;
    FullScreen fullScreen;
};

extern ViewerRun viewerRun;

// Everything the run kept, back to its start: no change, drag, save, pinned triangle,
// panel, typed line or undo step.
void resetRun();
