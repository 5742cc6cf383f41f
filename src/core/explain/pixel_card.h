// F3's card: the few things of its account that a room can read in the window, taken
// from the account's own terms and worded as the account words them.
#pragma once

#include "core/explain/pixel_terms.h"
#include "core/model/run.h"

// OpenGL's colour at the pixel and the equation's at the point (clamped, as the
// screen shows it), the largest difference in steps of 1/255 with the sentence of its
// cause, and the factors of the light at each vertex of the triangle found; an empty
// card where the true surface point was not found.
PixelCard pixelCard(const PixelTerms& terms);
