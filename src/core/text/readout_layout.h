// Where the readout lies in the window: the lines that fit, its box, and the place of
// the term bars beside it. Its drawing, F3's answer of what lies under the pointer and
// the bars all take their places from here, so that F3 names the readout exactly where
// it is drawn.
#pragma once

#include "core/text/text_image.h"

#include <string>
#include <vector>

// A rectangle of window pixels, from the lower left corner; empty with no width or no
// height.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Whether the pixel (x, y), its row counted from the bottom, lies in the box.
bool inBox(const PixelBox& box, int x, int y);

struct ReadoutLayout {
    std::vector<std::string> lines;  // those that fit, the headline first
    PixelBox box;
    PixelBox bars;  // empty where no bars were asked for or none fit
};

constexpr int readoutMargin = 4;  // from the window's edges to the box
constexpr int barsGap = 2;        // from the box to the bars

// The readout of these lines in this font in a window of this size: the box at the
// lower left corner, with as many lines as the window's height leaves room for (the
// headline at least). With `bars`, the term bars' place (with their legend): just above the box, or where
// the window is too low for that, to the right of the box; none where neither fits
// inside the margins.
ReadoutLayout layOutReadout(std::vector<std::string> lines, const ReadoutFont& font, int windowWidth,
                            int windowHeight, bool bars);
