// The readout drawn over the frame, its text set in a font taken once from one of the
// toolkit's bitmap fonts.
#pragma once

#include "core/text/readout.h"
#include "core/text/readout_layout.h"
#include "core/text/text_image.h"

// The font, taken from the toolkit's the first time (drawing each character into the
// back buffer and reading it back, so only while the back buffer is about to be
// cleared); false while the window is too small to take it.
bool readoutFontReady();
const ReadoutFont& readoutFont();

// The readout's lines, box and the bars' place (while a point is pinned) in the
// viewport as it is now, at the window's lower left corner, where the scene leaves
// the most room at start-up; no lines and an empty box while there is no font yet.
ReadoutLayout readoutLayout();

// Draws the readout's lines that fit over the frame in the back buffer, and leaves the
// OpenGL state as it found it.
void drawReadout();
