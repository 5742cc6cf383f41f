// F3's passes, drawn into the back buffer by the frame's own drawing.
#pragma once

#include "core/explain/pixel_terms.h"

// Draws the passes into the back buffer, reading the pixel at (x, y) after each, and
// at the end the picture again, so the back buffer holds what it held and nothing is
// swapped. False, with nothing drawn, when (x, y) lies outside the window.
bool explainPixel(int x, int y, PixelTerms& terms);

// Where the state's pin moved on without F3 (an undo or redo, a reload, a setup at
// start-up), finds what the run keeps of it again, before a frame is drawn: the pinned
// point's pixel in the window is explained as F3 explained it, over the scene alone
// (neither the readout nor the vectors drawn), and nothing is printed. A point out of
// the window, behind another surface or not found there keeps its vectors and the
// state's pin, with no triangle. Draws into the back buffer, which the frame then
// draws over.
void followPin();
