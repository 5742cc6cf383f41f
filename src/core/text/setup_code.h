// F12: the viewer's setup as a block of C that sets the same OpenGL state as the frame:
// pasted into a function of a C99 or C++ program with a current context, it gives the
// front material, the light and the view that the viewer draws with.
#pragma once

#include <ostream>
#include <string>

// The block: a comment heading, then one braced block with the light model, the
// clear colour, the front material on both faces, the light's colours and spot as
// OpenGL is sent them, the viewport and perspective of the window's size, the camera,
// and after it the light's position and direction, which the camera's transform
// carries into world coordinates as in the viewer, and the shade model. An empty line
// closes it.
void writeSetupCode(std::ostream& out);

// The same on standard output, flushed.
void printSetupCode();
