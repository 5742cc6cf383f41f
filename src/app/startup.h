// Start-up: the command line, the window, the initial OpenGL state, the scene, the
// menus and the callbacks, then the toolkit's event loop.
#pragma once

// Runs the viewer and answers the program's exit status: that of --help, --version
// or a refused command line, 2 for a setup file that fails, the save's for
// --save-image, and 0 once the window has closed. Any other option must be one of
// the toolkit's, and the command line goes to it unchanged. Only menu Quit (status
// 0), a failure of the toolkit itself (1) and --save-image's deadline on the frame
// (1) end the program elsewhere.
int runViewer(int argc, char** argv);
