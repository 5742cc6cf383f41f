// Lines of text set into an image in a bitmap font, labels in one column and values
// in the next: the readout's box, and what the term bars are drawn on.
#pragma once

#include <string>
#include <vector>

// Drops the lines from the end that a box of this height in pixels has no room for,
// so that a small window still shows the headline (its first line at least).
void fitReadout(std::vector<std::string>& lines, int height);

// A bitmap font as the readout sets its text: a cell for each printable character,
// taken once from the toolkit's font. Setting the text into one image and drawing
// that costs a small part of a frame; drawing the same text a bitmap a character
// costs several per cent of one.
constexpr int firstGlyph = 32, glyphCount = 95;  // ' ' to '~'

struct GlyphPixel {
    int dx, dy;  // from the pen's position on the baseline, up and to the right
};

struct ReadoutFont {
    int advance[glyphCount] = {};
    // The set pixels of every glyph: those of glyph g are pixels[start[g]] up to
    // pixels[start[g + 1]].
    std::vector<GlyphPixel> pixels;
    int start[glyphCount + 1] = {};
};

// The readout as an image, RGB, rows from the bottom: the box, and the text set in
// the font, labels in one column and values in the next.
struct ReadoutImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The box's colour, dark, and the text's, white, so that it reads on any background.
constexpr unsigned char readoutBox[3] = {26, 26, 31};
constexpr unsigned char readoutInk[3] = {255, 255, 255};

// The box's size for these lines in this font.
void readoutSize(const std::vector<std::string>& lines, const ReadoutFont& font, int& width, int& height);

void setReadout(const std::vector<std::string>& lines, const ReadoutFont& font, ReadoutImage& image);

// A label set alone, without the box, for drawing over the scene: RGBA, rows from the
// bottom, the text in `ink` with a dark edge a pixel wide round it, so that it reads
// on any background, and clear elsewhere. Every label of a font is as high, its
// baseline on the same row.
struct LabelImage {
    int width = 0, height = 0;
    int baseline = 0;  // the row of the text's baseline, from the bottom
    std::vector<unsigned char> rgba;
};

// The label's size for this text in this font.
void labelSize(const std::string& text, const ReadoutFont& font, int& width, int& height, int& baseline);

void setLabel(const std::string& text, const ReadoutFont& font, const unsigned char ink[3], LabelImage& image);
