// The readout and F3's panel drawn over the frame, their text set in a font taken once
// from one of the toolkit's bitmap fonts.
#pragma once

#include "core/text/readout.h"
#include "core/text/readout_layout.h"
#include "core/text/text_image.h"

// The font, taken from the toolkit's the first time (drawing each character into the
// back buffer and reading it back, so only while the back buffer is about to be
// cleared); false while the window is too small to take it.
bool readoutFontReady();
// The font at a text size, 1 to 4: the toolkit's glyphs made that many times as large.
const ReadoutFont& readoutFont(int textSize);

// The readout's lines, box, and while a point is pinned F3's panel and the bars' place,
// in the viewport as it is now, in the state's corner and at its text size where the
// window leaves room; no lines and an empty box while there is no font yet.
ReadoutLayout readoutLayout();

// Draws the readout's lines that fit and the panel over the frame in the back buffer,
// and leaves the OpenGL state as it found it.
void drawReadout();
