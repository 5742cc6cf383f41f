// The readout drawn over the frame, its text set in a font taken once from one of the
// toolkit's bitmap fonts.
#pragma once

#include "core/text/readout.h"
#include "core/text/text_image.h"

// The font, taken from the toolkit's the first time (drawing each character into the
// back buffer and reading it back, so only while the back buffer is about to be
// cleared); false while the window is too small to take it.
bool readoutFontReady();
const ReadoutFont& readoutFont();

// Draws the readout over the frame in the back buffer, at the window's lower left
// corner, where the scene leaves the most room at start-up, and leaves the OpenGL
// state as it found it.
void drawReadout();

// Where the readout's box lies in the window, from the lower left corner; an empty
// box while the readout is hidden or has no font yet.
void readoutPlace(int& x, int& y, int& width, int& height);
