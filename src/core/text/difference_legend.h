// The difference view's legend in the window's upper right: a title that says what is
// measured and how much it is magnified, the colour bar from none to 32/255 with a
// mark above it for 32/255 or more, and the bar's labels, as many as the text's height
// leaves room for. Every size is the overlay's scale times its size at 1, or the font's.
#pragma once

#include "core/text/readout_layout.h"
#include "core/text/text_image.h"

#include <string>
#include <vector>

// One line of the legend's text: its pen's start on the baseline, and the box that its
// letters may reach (from the descent below the baseline to the ascent above it).
struct LegendText {
    std::string text;
    int x, baseline;
    PixelBox box;
};

struct DifferenceLegend {
    bool shown = false;              // false where the window has no room for it
    std::vector<LegendText> title;   // its lines, from the top
    PixelBox bar;                    // none at its bottom, 32/255 at its top
    PixelBox mark;                   // above the bar: a triangle pointing up, 32/255 or more
    std::vector<LegendText> labels;  // the bar's, from the bottom
    std::vector<int> values;         // what each label stands for, in steps of 1/255
};

// The legend in a window of this size (pixels, rows from the bottom), in the font, at
// the overlay's scale: the title "OpenGL - equation, /255, x8", broken after its first
// comma (and its second) where the window is too narrow for one line; the labels
// evenly spaced at 0, 8, 16, 24 and 32/255, or at 0, 16 and 32, or at 0 and 32 alone,
// the most whose boxes stay a quarter of a line apart.
DifferenceLegend differenceLegend(int windowWidth, int windowHeight, double scale, const ReadoutFont& font);
