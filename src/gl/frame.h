// The frame: the camera, the light, both copies of the scene and the light's marker,
// drawn from the viewer state, which it sends whole, and the projection.
#pragma once

#include "core/explain/pixel_lighting.h"
#include "core/explain/pixel_terms.h"

// What a frame draws: the picture as the window shows it, the picture lit with one
// material term alone, each surface in its flat colour, unlit, or the picture's
// scene alone, without the readout and what shows with it (the pinned point's
// vectors and the term bars).
enum class FramePass { picture, emission, ambient, diffuse, specular, surfaces, scene };

// The pass that draws this term alone.
FramePass termPass(MaterialTerm term);

// Draws the current frame into the back buffer without swapping, so that a capture
// can read exactly what the next swap would show. The picture and the scene pass
// show the lighting view that the state names, and the mesh overlay over it while it
// is shown; the picture has the readout over it while the readout is shown, and the
// typed line while it is open; the other
// passes draw the scene alone (the scene pass as the picture does), and set the
// OpenGL state back as the picture leaves it.
// The side-by-side view draws each of its pictures so in its box, the readout and the
// typed line over the whole window.
// With `alone` one of the solids or the marker, only that surface's geometry is drawn,
// lit by everything the frame sends as ever: feedback mode then returns its polygons
// alone.
void drawFrame(FramePass pass = FramePass::picture, Surface alone = Surface::background);

// The side-by-side view draws each of its pictures as a frame of its own: while one
// is entered, the viewport and the projection are its box's and the state's view the
// one it shows (OpenGL's left, the equation's right), so that a frame draws that
// picture alone, as a window of the box's size would; leaving sets back the window's
// viewport and projection and the side-by-side view. Entered in the side-by-side
// view only, from the window's viewport; the modelview matrix stays as it is.
void enterPicture(SideBySideHalf half);
void leavePicture();
// The window's viewport, which the readout and what is laid out with it take:
// OpenGL's, or while a picture is entered, the one it was entered from.
void windowViewport(int viewport[4]);

// Whether the picture draws the pinned point's vectors and the term bars: while the
// readout is shown and a point is pinned.
bool pinnedVectorsShown();

// The viewport and the 50-degree perspective for a window of this size; a height of
// 0 is taken as 1.
void setProjection(int width, int height);
