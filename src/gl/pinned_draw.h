// The point that F3 pinned, drawn while the readout is shown: its vectors in the
// scene, and the terms there as bars beside the readout.
#pragma once

// N, L, V and H from the pinned point and the spot's axis from the light, each a short
// line in its own colour with its letter, in world coordinates, so that they stay on
// the surface as the camera moves. Leaves the OpenGL state as it found it.
void drawPinnedVectors();

// The stacked bars of the terms at the pinned point, beside the readout's box where
// the readout's layout puts them.
void drawTermBars();
