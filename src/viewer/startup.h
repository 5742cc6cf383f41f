// Start-up: the window, the initial OpenGL state, the scene, the menus and the
// callbacks, then the toolkit's event loop.
#pragma once

// The initial OpenGL state, the editable records and the scene list; needs a current
// context. The global ambient and the shade model change later; the rest stays.
void initializeScene();

// Runs the viewer; never returns. --help and --version answer and exit, any other
// option must be one of the toolkit's, and the command line goes to it unchanged.
[[noreturn]] void runViewer(int argc, char** argv);
