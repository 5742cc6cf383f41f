// A narrow spot's edge drawn on the surfaces in every lighting view: a thin line where
// the equation's spot factor at the true surface point under each pixel changes from
// 0 to more than 0.
#pragma once

// The line's colour: a green that neither the copies' materials, the floor nor the
// difference view's colour map have.
constexpr unsigned char spotEdgeColour[3] = {0, 255, 0};

// Draws the edge over the frame in the back buffer (not in feedback mode) while the state shows it and its
// spot has one (spotHasEdge), a pixel wide times the overlay scale. The edge is found
// from the surfaces pass and the depth, read back, and kept while the state and the
// viewport hold (a view of two halves keeps one for each); a frame drawn in a scissor
// box draws the edge kept, and none where the state moved on. Leaves the OpenGL state
// as it found it.
void drawSpotEdge();
