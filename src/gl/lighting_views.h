// The lighting views drawn over the frame: the equation's picture, the difference and
// the split, made in the core from the picture that OpenGL just drew, the surfaces pass
// and the depth buffer, read back.
#pragma once

#include "core/explain/pixel_lighting.h"

#include "core/text/readout_layout.h"

#include <GL/gl.h>

#include <vector>

// Draws the view that the state names over the scene just drawn in the back buffer,
// within the scissor box where the scissor test is on; over the whole window the
// difference view's legend too, and its measure is kept in the run. Leaves the OpenGL
// state as it found it.
void drawLightingView();

// What the difference view's legend covers in a viewport of this size, as
// drawLightingView draws it: its title, bar, mark and labels; nothing in the other
// views or where the window has no room for it.
std::vector<PixelBox> differenceLegendBoxes(int width, int height);

// OpenGL's colour and the equation's at a pixel (rows from the bottom) of the last
// view drawn; false where it did not cover the pixel.
bool lightingViewColours(int x, int row, unsigned char openGL[3], unsigned char equation[3]);

// The frame's surfaces over the viewport, which the picture's pass marked in the
// stencil, and the depth of those that the equation lights, in the box about the
// parts; without OpenGL's picture.
void readPixelSurfaces(const GLint viewport[4], PixelScene& scene);
