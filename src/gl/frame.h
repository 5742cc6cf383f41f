// The frame: the camera, the light, both copies of the scene and the light's marker,
// drawn from the viewer state, which it sends whole, and the projection.
#pragma once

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
// With `alone` one of the solids or the marker, only that surface's geometry is drawn,
// lit by everything the frame sends as ever: feedback mode then returns its polygons
// alone.
void drawFrame(FramePass pass = FramePass::picture, Surface alone = Surface::background);

// Whether the picture draws the pinned point's vectors and the term bars: while the
// readout is shown and a point is pinned.
bool pinnedVectorsShown();

// The viewport and the 50-degree perspective for a window of this size; a height of
// 0 is taken as 1.
void setProjection(int width, int height);
