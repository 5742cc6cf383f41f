// Where the readout lies in the window: the lines that fit, its box in the corner
// chosen, F3's panel beside it, the place of the term bars, and the text size they are
// set at. Its drawing, F3's answer of what lies under the pointer and the bars all take
// their places from here, so that F3 names the readout exactly where it is drawn.
#pragma once

#include "core/model/state.h"
#include "core/model/typed_line.h"
#include "core/text/readout.h"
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

// The smallest box of whole pixels that holds the rectangle from (left, bottom) to
// (right, top). A place far off the window (a point near the eye's plane projects to
// any distance, or to no number at all) is held within 2^20 pixels of the window's
// corner, far past the largest window, so that no arithmetic on the box overflows.
PixelBox pixelBoxAround(double left, double bottom, double right, double top);

// What is to be laid out: the readout's lines, F3's account for the panel (none: no
// panel) and its page, whether the bars are asked for, the corner, the text size
// asked for (1 to 4, or the projector's, which may be a part of a size and above 4),
// whether that is the projector's, the window's size, the rows at the window's bottom
// that something else covers (the bottom margin starts above them), the typed line
// while its bar covers more of them at the text's size (none: closed), and the scale
// at the text size 1: the screen's resolution times the picture's scale (the margins
// and gaps times it; the bars and their legend times it and the text size they are
// set at, as the font is).
struct ReadoutRequest {
    std::vector<std::string> lines;
    std::vector<std::string> panel;
    int panelPage = 0;  // the account's page, where it takes more than one
    bool bars = false;
    ReadoutCorner corner = ReadoutCorner::bottomLeft;
    double textSize = 1;
    bool projector = false;
    int windowWidth = 0, windowHeight = 0;
    int bottomReserved = 0;
    const TypedLine* typedLine = nullptr;
    double scale = 1;
};

struct ReadoutLayout {
    std::vector<std::string> lines;  // those that fit, the headline first
    PixelBox box;
    std::vector<std::string> panel;  // F3's account, or the page of it that fits, else none
    PixelBox panelBox;
    PixelBox bars;        // empty where no bars were asked for or none fit
    double textSize = 1;  // the size the text is set at
    bool sizeLine = false;  // a line after the headline names the text size
};

constexpr int readoutMargin = 4;  // from the window's edges to the box, at the scale 1
constexpr int barsGap = 2;        // from the box to the panel and to the bars, at the scale 1

// The font of a text size: 1 to 4, or the projector's and the whole sizes below it.
using ReadoutFonts = std::function<const ReadoutFont&(double textSize)>;

// The box in the request's corner, margins from the window's edges (the bottom one
// above the rows reserved there and the typed line's bar); the panel beside it,
// towards the window's middle, level with it on the corner's side, its lines wrapped
// to the room there and in pages (accountPage) as high as the window's height and
// half of its area leave room for; the bars on the
// box's other side from the corner's edge (above a box at the bottom, below one at the
// top), with their legend in the same font, or where there is no room for that, beside
// the box and the panel; none where neither fits inside the margins. Together they
// never cover more than half of the window: where they would, the text is set at the
// next whole size smaller, down to 1, then the panel gives way, at the largest size
// that leaves room without it, then the lines at size 1 from the end, and last the
// headline too (no box, no lines) where it alone would cover more than half. Half of
// the whole window, the reserved rows in it.
// Where the text is set smaller than asked, a line after the headline says so ("text
// size 4 needs a larger window: shown at 2"); at the projector's size a line names it
// ("text for a projector: size 4.5").
ReadoutLayout layOutReadout(const ReadoutRequest& request, const ReadoutFonts& fonts);

// The value of the readout's text under the window pixel (x, y), rows from the bottom,
// as the layout sets the text's lines that fit in this font (the layout's): its index
// in text.values, or -1 off the values.
int readoutValueAt(const ReadoutLayout& layout, const ReadoutText& text, const ReadoutFont& font, int x, int y);
// The window pixels that the value takes, a line high; empty where its line is not
// shown.
PixelBox readoutValueBox(const ReadoutLayout& layout, const ReadoutValue& value, const ReadoutFont& font);

// That line for the size asked for and the size shown; none at a whole size shown as
// asked.
std::string textSizeLine(double asked, bool projector, double shown);

// The projector's text size: the smallest, in quarters of a size and at least 1, at
// which capitals of `capitalsAtSizeOne` pixels at the size 1 (and in proportion at
// the others) reach a 30th of the window's height (24 pixels at 720 rows, 36 at 1080).
double projectorTextSize(int windowHeight, double capitalsAtSizeOne);
// The height of the font's capitals: the rows of ink that 'H' has above the baseline.
int capitalHeight(const ReadoutFont& font);

// The open typed line's rows as its bar across a window this wide shows them in this
// font: the note, where there is one, broken after its commas (a part too wide for a
// row at its spaces) onto as many rows as it needs to stay inside the window, above
// the prompt and the text, which scrolls to keep the cursor in view ("> ..." where the
// text's start is out of view, and cut at the window's edge); and the last row's text
// left of the cursor.
struct TypedLineRows {
    std::vector<std::string> rows;
    std::string beforeCursor;
};
TypedLineRows typedLineRows(const TypedLine& line, const ReadoutFont& font, int windowWidth);
// That bar's height: a box of its rows; 0 while the line is closed.
int typedLineHeight(const TypedLine& line, const ReadoutFont& font, int windowWidth);
