// Start-up: the command line, the window, the initial OpenGL state, the scene, the
// menus and the callbacks, then the toolkit's event loop.
#pragma once

// Runs the viewer, and answers the exit status where the program ends here: once
// --help, --version or a refused command line has answered, or a setup file has
// failed (2). Any other option must be one of the toolkit's, and the command line
// goes to it unchanged; the toolkit's loop ends the program itself (menu Quit, the
// window closed, a failure of the toolkit, the frame of --save-image saved).
int runViewer(int argc, char** argv);
