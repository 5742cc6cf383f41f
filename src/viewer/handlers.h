// The toolkit's callbacks. Each reads its input (key, modifiers, pointer), hands it to
// the plain functions of commands.h, sends what must reach OpenGL at once and posts
// the redisplay.
#pragma once

#include "bindings.h"
#include "rendering.h"  // display, reshape

void keyboard(unsigned char key, int x, int y);
void specialKeys(int key, int x, int y);

// What the two key callbacks do once they have read the modifiers (GLUT_ACTIVE_*
// bits); the toolkit answers glutGetModifiers only inside an input callback, so tests
// call these with the modifiers of their choice.
void keyboardInput(unsigned char key, int modifiers);
// (x, y) is the pointer's position in the window as the toolkit passes it.
void specialKeyInput(int key, int modifiers, int x, int y);
void mouseButton(int button, int state, int x, int y);
void mouseMotion(int x, int y);

// Creates the menu tree and attaches it to the right mouse button.
void buildMenus();
void menuCommand(int value);

// The special-key handler's commands: the captures (the current frame is drawn into
// the back buffer first, so the file holds what is on screen; a failure is reported
// on standard error), the reports, F3 at the pointer's position (x, y), the readout
// and the setup code.
void runCommand(Command command, int x, int y);
