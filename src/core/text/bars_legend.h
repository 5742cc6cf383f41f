// The term bars with their legend under them, in the readout's font: each term's
// colour with its name, and "1" under the dashed line that marks OpenGL's clamp.
#pragma once

#include "core/text/text_image.h"
#include "core/model/vector.h"

constexpr const char* barsLegendNames[4] = {"emission", "ambient", "diffuse", "specular"};

// Where the legend sets a label: its image's lower left corner, in the legend's image.
struct LegendPlace {
    int x, y;
};

// The legend's layout for this font and the overlay's scale (its padding and gaps times
// it, rounded, as the bars are): the swatch and name of each term, flowing in rows from the top
// left, and the "1" centred under the mark; its size, at least the bars' width.
struct BarsLegend {
    int width, height;
    int swatch;                 // a swatch's side
    LegendPlace swatches[4];    // each square's lower left corner
    LegendPlace names[4];
    LegendPlace one;
};
BarsLegend layOutBarsLegend(const ReadoutFont& font, double scale);

// The bars and the legend together, the bars above.
void termBarsSize(const ReadoutFont& font, double scale, int& width, int& height);

// The legend alone as an image on the box's colour, set once for a font and a scale.
void setBarsLegend(const ReadoutFont& font, double scale, ReadoutImage& legend);
// The bars for these terms at this scale over the legend, as one image.
void setTermBarsWithLegend(const Vector terms[4], const ReadoutImage& legend, double scale, ReadoutImage& image);
