// What each input does to the viewer state, apart from the toolkit calls that the
// callbacks make around it: plain functions that a test can call with any key,
// modifiers or pointer position. They change the shared state and nothing else; the
// next frame sends what OpenGL needs.
#pragma once

#include "bindings.h"

// What the last key, drag or menu choice changed, for the readout: a binding's
// value, the camera's two angles, a menu's preset, reset or shade model, or the
// whole setup, reloaded.
enum class ChangeKind { none, binding, cameraDrag, menu, setupReloaded };

struct LastChange {
    ChangeKind kind;
    const Binding* binding;  // for ChangeKind::binding
    int menuValue;           // for ChangeKind::menu, a MenuId
};

extern LastChange lastChange;  // nothing at start

// The drag's bookkeeping, apart from the state: it is no part of a setup.
extern int dragging;  // 1 while the left button is held
extern int lastMouseX, lastMouseY;

// The toolkit's left button and its press, as the mouse callback delivers them.
constexpr int toolkitLeftButton = 0, toolkitButtonDown = 0;

// A character key with the modifiers held (see heldModifiers).
void keyboardCommand(unsigned char key, int modifiers);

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

// Reset Light: the light (positional again), its angles and distance, the light
// model and the global ambient, as at start-up. The material, the background, the
// camera and the shade model stay.
void resetLight(ViewerState& state);
