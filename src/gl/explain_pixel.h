// F3's passes, drawn into the back buffer by the frame's own drawing.
#pragma once

#include "core/explain/pixel_terms.h"

// Draws the passes into the back buffer, reading the pixel at (x, y) after each, and
// at the end the picture again, so the back buffer holds what it held and nothing is
// swapped. False, with nothing drawn, when (x, y) lies outside the window.
bool explainPixel(int x, int y, PixelTerms& terms);
