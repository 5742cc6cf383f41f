// What each input does to the viewer state, apart from the OpenGL and GLUT calls
// that the callbacks make around it: plain functions that a test can call with any
// key, modifiers or pointer position.
#pragma once

#include "bindings.h"

// What the last key, drag or menu choice changed, for the readout: a binding's
// variable, the camera's two angles, a menu's preset, reset or shade model, or the
// whole setup, reloaded.
enum class ChangeKind { none, binding, cameraDrag, menu, setupReloaded };

struct LastChange {
    ChangeKind kind;
    const Binding* binding;  // for ChangeKind::binding
    int menuValue;           // for ChangeKind::menu, a MenuId
};

extern LastChange lastChange;  // nothing at start

// A character key with the modifiers held (GLUT_ACTIVE_* bits, see heldModifiers).
// Returns whether the clear colour is to be sent again: after the plain and Ctrl
// tables, not after Alt.
bool keyboardCommand(unsigned char key, int modifiers);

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
    menuQuit = 1000
};

// What a menu choice leaves for the callback to send to OpenGL or do.
enum class MenuEffect { none, sendSceneAmbient, flatShading, smoothShading, quit };

// A menu choice: edits the state and returns the effect still to be made.
MenuEffect menuChoice(int value);

// Reset Light: the light, its angles and distance, and the global ambient. The
// material, the background and the camera stay.
void resetLight();
