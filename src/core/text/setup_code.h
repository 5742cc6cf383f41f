// F12: the viewer's setup as a block of C that sets the same OpenGL state as the frame
// and draws the front copy: pasted into the display function of a C99 or C++ program
// with a freeglut window (the solids are the toolkit's, as in the viewer), it gives the
// front material, the light, the view and the four solids that the viewer draws.
#pragma once

#include <ostream>
#include <string>

// The block: a comment heading, then one braced block with the light model, the
// clear colour, the front material on both faces, the light's colours and spot as
// OpenGL is sent them, the viewport and perspective of the window's size, the camera,
// and after it the light's position and direction, which the camera's transform
// carries into world coordinates as in the viewer; then the buffers cleared and the
// scene list's calls: each solid's move, turn, size and slices at the state's mesh
// detail, between a push and a pop of the modelview matrix (from the factor 2 the cube
// as a loop over its faces' quads), and the front copy's floor, a loop over its quads
// after the grey floor's material when the state chooses it, while it is shown. An
// empty line closes it. The brass copy and the light's marker are not in it.
void writeSetupCode(std::ostream& out);

// The same on standard output, flushed.
void printSetupCode();
