// The triangle that F3 explained, marked on the surface while the pinned point's
// vectors are drawn: a disc at each vertex in OpenGL's colour there, and its label.
#pragma once

#include "core/text/readout_layout.h"

#include <vector>

// The marks of the run's triangle over the scene, in window pixels at the overlay
// scale, while it was found for the state's pin (its floor shown); labels off the
// readout, its panel and bars. Leaves the OpenGL state as it found it.
void drawVertexMarks();

// The squares round the discs and the labels' boxes, in window pixels, as the frame
// draws them now: what F3's card keeps clear of.
std::vector<PixelBox> vertexMarksBoxes();
