// Lines of text set into an image from a font's glyphs, labels in one column and values
// in the next: the readout's box, and what the term bars are drawn on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A font as the readout sets its text: each printable character's coverage, 8 bits a
// pixel, rasterised once for the size in use. Setting the text into one image and
// drawing that costs a small part of a frame; drawing the same text a bitmap a
// character costs several per cent of one.
constexpr int firstGlyph = 32, glyphCount = 95;  // ' ' to '~'

struct Glyph {
    int width = 0, height = 0;  // of its coverage
    int left = 0, top = 0;      // its first column right of the pen, its top row above the baseline
    int advance = 0;            // the pen's step to the next character
    std::vector<unsigned char> coverage;  // 0 to 255, rows from the top
};

struct ReadoutFont {
    Glyph glyphs[glyphCount];
    int ascent = 0, descent = 0;  // above and below the baseline, in pixels
    int lineHeight = 0;           // from one baseline to the next
};

// The font's pixels, each made `factor` by `factor`: the toolkit's bitmap font at the
// text size, which it has in one size only.
ReadoutFont magnifiedFont(const ReadoutFont& font, int factor);

// The space between the box's edges and the text, and between the labels' column and
// the values': both follow the font's size.
int readoutPadding(const ReadoutFont& font);

// The width of a run of text set in the font: the sum of its characters' advances.
int textWidth(const std::string& text, const ReadoutFont& font);

// Drops the lines from the end that a box of this height in pixels has no room for,
// so that a small window still shows the headline (its first line at least).
void fitReadout(std::vector<std::string>& lines, const ReadoutFont& font, int height);

// The readout as an image, RGB, rows from the bottom: the box, and the text set in
// the font, labels in one column and values in the next.
struct ReadoutImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The box's colour, dark, and the text's, white, so that it reads on any background.
// A pixel that a glyph covers in part takes the two in the part's share.
constexpr unsigned char readoutBox[3] = {26, 26, 31};
constexpr unsigned char readoutInk[3] = {255, 255, 255};

// The box's size for these lines in this font: a line's height for each line and the
// padding round them; the values' column starts twice the padding after the widest
// label.
void readoutSize(const std::vector<std::string>& lines, const ReadoutFont& font, int& width, int& height);

void setReadout(const std::vector<std::string>& lines, const ReadoutFont& font, ReadoutImage& image);

// Where setReadout sets character `index` of line `line` (its tab stands for the gap
// before the values' column; an index at the line's end is where its text ends): the
// pen's column from the box's left edge, and the line's lowest row from the box's
// bottom (its band is a line's height).
int readoutCharacterX(const std::vector<std::string>& lines, const ReadoutFont& font, std::size_t line,
                      std::size_t index);
int readoutLineBottom(const std::vector<std::string>& lines, const ReadoutFont& font, std::size_t line);

// One line of text as coverage alone, rows from the bottom, its baseline at row
// `font.descent`: text drawn over the picture in a colour of its own (a legend, a
// vector's letter).
struct TextCoverage {
    int width = 0, height = 0;
    int pen = 0;  // the pen's column at the start, right of any part of a glyph left of it
    std::vector<unsigned char> coverage;
};

void setTextLine(const std::string& text, const ReadoutFont& font, TextCoverage& image);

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
