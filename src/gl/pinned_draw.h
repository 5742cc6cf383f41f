// The point that F3 pinned, drawn while the readout is shown: its vectors in the
// scene, and the terms there as bars beside the readout.
#pragma once

#include "core/explain/pinned_vectors.h"

// The vectors' shapes on screen as drawPinnedVectors draws them in the viewport as it
// is now, their letters set at the readout's text size and kept off its boxes.
PinnedVectorsShape pinnedVectorsShape();

// N, L, H and the spot's axis D from the pinned point, each an arrow in its own colour
// a sixth of the viewport's height long on screen, with its letter; V, towards the
// eye, a ring round the point. Over the scene, in window pixels; leaves the OpenGL
// state as it found it.
void drawPinnedVectors();

// The stacked bars of the terms at the pinned point with their legend, beside the
// readout's box where the readout's layout puts them.
void drawTermBars();
