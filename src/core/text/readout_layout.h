// Where the readout lies in the window: the lines that fit, its box in the corner
// chosen, F3's panel beside it, the place of the term bars, and the text size they are
// set at. Its drawing, F3's answer of what lies under the pointer and the bars all take
// their places from here, so that F3 names the readout exactly where it is drawn.
#pragma once

#include "core/model/state.h"
#include "core/model/typed_line.h"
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
// panel) and its page, whether the bars are asked for, the corner, the text size asked for (1 to
// 4), the window's size, the rows at the window's bottom that something else covers
// (the typed line's bar: the bottom margin starts above them) and the picture's scale
// (the margins, the gaps and the bars times it, as the font is).
struct ReadoutRequest {
    std::vector<std::string> lines;
    std::vector<std::string> panel;
    int panelPage = 0;  // the account's page, where it takes more than one
    bool bars = false;
    ReadoutCorner corner = ReadoutCorner::bottomLeft;
    int textSize = 1;
    int windowWidth = 0, windowHeight = 0;
    int bottomReserved = 0;
    int scale = 1;
};

struct ReadoutLayout {
    std::vector<std::string> lines;  // those that fit, the headline first
    PixelBox box;
    std::vector<std::string> panel;  // F3's account, or the page of it that fits, else none
    PixelBox panelBox;
    PixelBox bars;     // empty where no bars were asked for or none fit
    int textSize = 1;  // the size the text is set at
};

constexpr int readoutMargin = 4;  // from the window's edges to the box, at the scale 1
constexpr int barsGap = 2;        // from the box to the panel and to the bars, at the scale 1

// The font of a text size, 1 to 4.
using ReadoutFonts = std::function<const ReadoutFont&(int textSize)>;

// The box in the request's corner, margins from the window's edges (the bottom one
// above the rows reserved there); the panel beside
// it, towards the window's middle, level with it on the corner's side, its lines
// wrapped to the room there and in pages (accountPage) as high as the window's height
// and half of its area leave room for; the bars on the
// box's other side from the corner's edge (above a box at the bottom, below one at the
// top), with their legend in the same font, or where there is no room for that, beside
// the box and the panel; none where neither fits inside the margins. Together they never cover more than half of the
// window: where they would, the text is set a size smaller, down to 1, then the panel
// gives way, at the largest size that leaves room without it, and last the lines at
// size 1 from the end, the headline kept whatever the window's size. Half of the
// whole window, the reserved rows in it.
ReadoutLayout layOutReadout(const ReadoutRequest& request, const ReadoutFonts& fonts);

// The open typed line's rows as its bar across the window's bottom shows them: the note,
// where there is one, above the prompt and the text.
std::vector<std::string> typedLineRows(const TypedLine& line);
// That bar's height in this font: a box of its rows; 0 while the line is closed.
int typedLineHeight(const TypedLine& line, const ReadoutFont& font);
