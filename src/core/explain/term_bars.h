// The terms at the pinned point as a picture beside the readout: a stacked bar for
// each of red, green and blue, emission, ambient, diffuse and specular end to end in
// their shares of the channel, with OpenGL's clamp at 1 marked across the bars.
#pragma once

#include "core/text/text_image.h"
#include "core/model/vector.h"

// The bars' geometry, in pixels at the overlay's scale 1: a bar a channel from the top,
// red first, each starting after a swatch of its channel's colour.
constexpr int barsPadding = 4;
constexpr int barSwatch = 6;     // the channel's colour, left of its bar
constexpr int barStart = barsPadding + barSwatch + 3;
constexpr int barHeight = 6;
constexpr int barGap = 4;         // between the bars, where the clamp mark shows
constexpr int barsPerUnit = 100;  // pixels a channel value of 1 takes
constexpr double barsLargest = 1.5;  // a longer sum is cut at this
// The whole image's size.
constexpr int barsWidth = barStart + static_cast<int>(barsLargest * barsPerUnit) + barsPadding;
constexpr int barsHeight = 2 * barsPadding + 3 * barHeight + 4 * barGap;

// Each term's colour in the bars.
constexpr unsigned char barColours[4][3] = {{200, 200, 200}, {80, 110, 220}, {230, 150, 40}, {250, 250, 160}};
constexpr unsigned char barClampMark[3] = {255, 60, 60};

// The column where term `term` of a channel ends, from the bar's start: its terms
// summed up to it (negative ones as 0), at barsPerUnit pixels a unit, cut at
// barsLargest.
int barEnd(const Vector terms[4], int channel, int term);

// The image, RGB, rows from the bottom, on the readout's box colour: at the overlay's
// scale s, each of its pixels at the scale 1 made about s by s (N by N at a whole
// scale N), the image's sides the scale 1's times s, rounded.
void setTermBars(const Vector terms[4], double scale, ReadoutImage& image);
// A side of the bars' image at 1 made `scale` times as large, rounded, at least 1: the
// pixel at the scale 1's column or row c starts at the scale's ceil(c * scale).
int barsExtent(int atScaleOne, double scale);

// The row (from the image's bottom) of the bar of a channel, at the scale 1.
int barRow(int channel, int imageHeight);
