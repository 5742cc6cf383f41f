// Start-up: the command line, the window, the initial OpenGL state, the scene, the
// menus and the callbacks, then the toolkit's event loop.
#pragma once

// Runs the viewer; never returns. --help and --version answer and exit, any other
// option must be one of the toolkit's, and the command line goes to it unchanged.
[[noreturn]] void runViewer(int argc, char** argv);
