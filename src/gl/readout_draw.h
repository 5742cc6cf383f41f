// The readout and F3's panel drawn over the frame, and every other text drawn in the
// window, set in the font that fontconfig finds (FreeType's glyphs, antialiased), or in
// the toolkit's bitmap font where none is found.
#pragma once

#include "core/text/readout.h"
#include "core/text/readout_layout.h"
#include "core/text/text_image.h"

#include <string>

// The text's size at the text size 1, in points of the screen's resolution (the X
// resource Xft.dpi, else the screen's size): 11 pixels an em at 96 dots an inch, lines
// 13 pixels apart. DejaVu Sans is wider than the toolkit's 12-pixel font that the
// readout had before (lines 15 apart), and at this size its lines are as long as they
// were there, so that the longest note still fits a window 500 pixels wide.
constexpr double readoutPoints = 8;

// The font at the size that the text size and the picture's scale ask for. The first
// time there is none, one line on standard error says so, and the toolkit's font is
// taken instead (drawing each character into the back buffer and reading it back, so
// only while the back buffer is about to be cleared); false while the window is too
// small to take it.
bool readoutFontReady();
// The screen's resolution at which the overlay's sizes at the text size 1 are as they
// are given in pixels (the X servers' usual 96, and the 100 of the tests' Xvfb, round
// to it).
constexpr double screenDpiAtScaleOne = 96;
// The scale of everything drawn over the scene at the text size 1: the screen's
// resolution over screenDpiAtScaleOne, to the nearest quarter (at least a quarter),
// times the picture's scale.
double screenScale();
// The scale of everything drawn over the scene (text, bars, arrows, legends, lines,
// the typed line): the size the text is shown at (the readout's, after it gave way to
// a small window; the size asked for while the readout is hidden; the projector's
// while that is chosen) times screenScale(); 1 at start-up on a screen of about 96
// dots an inch. Read in the whole window's viewport: the readout is laid out in it.
double overlayScale();
// The font at the size shown.
const ReadoutFont& readoutFont();
// The same at another text size (1 to 4, or the projector's and the whole sizes below
// it), for text that shrinks where the window is small; a font with no glyphs while
// there is none. Each size's font is kept while its size holds.
const ReadoutFont& readoutFontAt(double textSize);

// The readout's lines, box, and while a point is pinned F3's panel and the bars' place,
// in the viewport as it is now, in the state's corner and at its text size (or the
// projector's for the viewport's height) where the window leaves room, above the typed
// line's bar while it is open and at screenScale(); no lines and an empty box while
// there is no font yet. Laid out again only when what it stands on changed.
ReadoutLayout readoutLayout();

// Draws the readout's lines that fit and the panel over the frame in the back buffer,
// and leaves the OpenGL state as it found it.
void drawReadout();

// One line of text in the readout's font, its pen starting at the current raster
// position on the baseline, blended over what is there in this colour; the raster
// position and the rest of the OpenGL state stay as they were. Each text is set once
// a font and drawn from a texture kept while its image holds.
void drawTextHere(const std::string& text, const unsigned char colour[3]);
