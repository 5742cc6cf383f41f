// Where the readout lies in the window: the lines that fit, its box in the corner
// chosen, F3's panel beside it, the place of the term bars, and the text size they are
// set at. Its drawing, F3's answer of what lies under the pointer and the bars all take
// their places from here, so that F3 names the readout exactly where it is drawn.
#pragma once

#include "core/model/state.h"
#include "core/text/text_image.h"

#include <functional>
#include <string>
#include <vector>

// A rectangle of window pixels, from the lower left corner; empty with no width or no
// height.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Whether the pixel (x, y), its row counted from the bottom, lies in the box.
bool inBox(const PixelBox& box, int x, int y);

// What is to be laid out: the readout's lines, F3's account for the panel (none: no
// panel), whether the bars are asked for, the corner, the text size asked for (1 to
// 4) and the window's size.
struct ReadoutRequest {
    std::vector<std::string> lines;
    std::vector<std::string> panel;
    bool bars = false;
    ReadoutCorner corner = ReadoutCorner::bottomLeft;
    int textSize = 1;
    int windowWidth = 0, windowHeight = 0;
};

struct ReadoutLayout {
    std::vector<std::string> lines;  // those that fit, the headline first
    PixelBox box;
    std::vector<std::string> panel;  // F3's account where it fits whole, else none
    PixelBox panelBox;
    PixelBox bars;     // empty where no bars were asked for or none fit
    int textSize = 1;  // the size the text is set at
};

constexpr int readoutMargin = 4;  // from the window's edges to the box
constexpr int barsGap = 2;        // from the box to the panel and to the bars

// The font of a text size, 1 to 4.
using ReadoutFonts = std::function<const ReadoutFont&(int textSize)>;

// The box in the request's corner, margins from the window's edges; the panel beside
// it, towards the window's middle, level with it on the corner's side; the bars on the
// box's other side from the corner's edge (above a box at the bottom, below one at the
// top), with their legend in the same font, or where there is no room for that, beside
// the box and the panel; none where neither fits inside the margins. Together they never cover more than half of the
// window: where they would, the text is set a size smaller, down to 1, then the panel
// gives way, at the largest size that leaves room without it, and last the lines at
// size 1 from the end, the headline kept whatever the window's size.
ReadoutLayout layOutReadout(const ReadoutRequest& request, const ReadoutFonts& fonts);
