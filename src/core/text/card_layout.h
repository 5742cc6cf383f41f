// F3's card in the window, the plain part: its rows set in a font (the two colours'
// swatches with their values, the difference and its cause wrapped, the vertices'
// factors as a table), where it stands (near the pinned point, clear of the point, its
// vectors and the readout), and the full account's pages for the panel beside the
// readout, which shows the account instead of the card when it is asked for.
#pragma once

#include "core/explain/pinned_vectors.h"
#include "core/model/run.h"
#include "core/text/readout_layout.h"
#include "core/text/text_image.h"

#include <string>
#include <vector>

// The card's text: the swatches' rows (a label and the values), the difference's
// sentence in rows, and the table of the factors, its heading first, then a row a
// vertex (its number as F3 numbers it, then the factors).
struct CardText {
    std::string swatchLabels[2], swatchValues[2];
    std::vector<std::string> difference;
    std::vector<std::vector<std::string>> table;  // none without a triangle
};

// The table's heading, in the order of the card's factors.
extern const char* const cardTableHeading[cardFactorCount];

// The card's text in the font: the sentence wrapped to the card's width, the wider of
// the swatches' rows and the table, widened where that would take it past 3 rows.
CardText cardText(const PixelCard& card, const ReadoutFont& font);

// The card set into an image, RGB, rows from the bottom: the readout's box and ink,
// the padding round the text, a line of the font a row; each swatch a square as high
// as the text's ascent and descent, edged in grey so that black shows on the box.
void setCard(const PixelCard& card, const ReadoutFont& font, ReadoutImage& image);
void cardSize(const PixelCard& card, const ReadoutFont& font, int& width, int& height);

// The swatch's grey edge.
constexpr unsigned char cardSwatchEdge[3] = {128, 128, 128};

// What the card keeps clear of, in window pixels: the pinned point's pixels, the boxes
// its vectors' shafts, heads, rings and letters take, and the readout's boxes.
struct CardSurroundings {
    PixelBox point;
    std::vector<PixelBox> vectors;
    std::vector<PixelBox> readout;
    int windowWidth = 0, windowHeight = 0;
};

// The boxes that the vectors' shapes cover: each shaft in pieces a few line widths
// long (so that a slanted arrow does not hold the empty corners of one box round it),
// each head, each ring's square, each letter; `lineWidth` in pixels.
std::vector<PixelBox> pinnedVectorsBoxes(const PinnedVectorsShape& shape, double lineWidth);

// A box `width` by `height` inside the window's margins that overlaps no box of the
// surroundings grown by `gap`, the nearest such to the pinned point (by the distance
// from the point's middle to the box; of two as near, the one whose middle is nearer
// it); empty where none fits.
PixelBox placeCard(int width, int height, const CardSurroundings& surroundings, int margin, int gap);

struct CardLayout {
    PixelBox box;      // empty where the card finds no place at any size
    int textSize = 1;  // the size it is set at
};

// The card at the text size asked for, or where it finds no place there or would
// cover more than half of the window, a size smaller, down to 1; none where no size
// does.
CardLayout layOutCard(const PixelCard& card, const CardSurroundings& surroundings, const ReadoutFonts& fonts,
                      int textSize, int margin, int gap);

// The fewest letters n that a row of the full account must have room for: lines
// wrapped narrower read no better than the card.
constexpr int accountWidthLeast = 40;

// The full account's lines each wrapped at its spaces to `width` pixels in the font,
// the rest of a line set on under it, indented; none where the width is less than
// accountWidthLeast letters n.
std::vector<std::string> wrapAccount(const std::vector<std::string>& lines, const ReadoutFont& font, int width);

// The fewest lines a page of the full account has: fewer are no better than the card.
constexpr int accountPageLeast = 8;

// The page `page` (counted on from the first, round and round) of the wrapped lines in
// pages of `rows` lines: all of them where they fit, else each page's lines and last a
// line that says which page it is and how to turn it; none where `rows` is less than
// accountPageLeast.
std::vector<std::string> accountPage(const std::vector<std::string>& wrapped, int rows, int page);
