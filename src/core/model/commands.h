// What each input does to the viewer state, apart from the toolkit calls that the
// callbacks make around it: plain functions that a test can call with any key,
// modifiers or pointer position. They change the shared state and nothing else; the
// next frame sends what OpenGL needs.
#pragma once

#include "core/model/bindings.h"

#include <string>

// What the last key, drag or menu choice changed, for the readout: a binding's
// value, the camera's two angles, a menu's preset, reset or shade model, the whole
// setup, reloaded, a change undone or redone (or none there to be), or the last save.
enum class ChangeKind {
    none,
    binding,
    cameraDrag,
    menu,
    setupReloaded,
    undone,
    redone,
    nothingToUndo,
    nothingToRedo,
    saved
};

struct LastChange {
    ChangeKind kind;
    const Binding* binding;  // for ChangeKind::binding, and a binding undone or redone
    int menuValue;           // for ChangeKind::menu, a MenuId
    // For ChangeKind::undone and redone: the kind of the change, and the values that
    // the undo or redo left (a binding's value, or the camera's azimuth and elevation).
    ChangeKind step = ChangeKind::none;
    double from[2] = {};
};

extern LastChange lastChange;  // nothing at start

// The drag's bookkeeping, apart from the state: it is no part of a setup.
extern int dragging;  // 1 while the left button is held
extern int lastMouseX, lastMouseY;
// The half pixel that a motion event leaves over, -1, 0 or 1 for each axis; zero at
// each press.
extern int dragCarryX, dragCarryY;

// What the readout's headline says of the last save: "Saved VarnoltTGA.tga (500 x
// 500)", or why it failed. Set with lastChange's ChangeKind::saved.
extern std::string lastSaveText;
void noteSave(const std::string& text);

// The toolkit's left button and its press, as the mouse callback delivers them.
constexpr int toolkitLeftButton = 0, toolkitButtonDown = 0;

// A character key with the modifiers held (see heldModifiers). Edits the state, or
// undoes or redoes a change, and returns Command::undo or Command::redo for an undo
// or redo (so that the window can follow the size it restored), else Command::none.
Command keyboardCommand(unsigned char key, int modifiers);

// A special key with the modifiers held. Edits the state and returns the command
// that the key asks for (a capture or a report), or Command::none.
Command specialKeyCommand(int key, int modifiers);

// A mouse button event: a left press starts a drag, anything else ends it.
void mouseButtonCommand(int button, int state, int x, int y);

// Pointer motion with a button held. Returns whether the camera was turned, that is
// whether a redisplay is due.
bool mouseMotionCommand(int x, int y);

// The values of the menu entries.
enum MenuId {
    menuHelp = 0,
    menuRedPlastic = 1,
    menuResetLight = 2,
    menuBrass = 3,
    menuFlatShading = 100,
    menuSmoothShading = 101,
    menuLocalViewer = 200,
    menuInfiniteViewer = 201,
    menuTwoSidedLighting = 202,
    menuOneSidedLighting = 203,
    menuPositionalLight = 204,
    menuDirectionalLight = 205,
    // The library's materials, in its order: menuFirstMaterial + the row's index.
    menuFirstMaterial = 300,
    menuQuit = 1000
};

// A menu choice's edit of the state; Quit and the help entries change nothing.
void menuChoice(int value);

// The camera's azimuth after a drag turned it, back in 0 to 360 however far it went.
double wrappedAzimuth(double degrees);

// Reset Light: the light (positional again), its angles and distance, the light
// model and the global ambient, as at start-up. The material, the background, the
// camera and the shade model stay.
void resetLight(ViewerState& state);
