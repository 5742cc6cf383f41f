/*
 * Sets text into pixel images from a bitmap font, clipping at the image's edges. A readout is
 * opaque RGB: it is sized from its lines, filled with the box's colour, and then given each line's
 * label and values, from the top line down. A label is RGBA on a clear ground, drawn in two
 * passes, edge and then ink. Measuring and drawing skip the same bytes, those without a glyph, so
 * that sizes and pixels agree. Row 0 is the bottom one, so a larger y is higher.
 */
#include "core/text/text_image.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int lineHeight = 15;
constexpr int padding = 6;      // from the box's edges to the text
constexpr int labelWidth = 58;  // the column of the labels
constexpr int descent = 3;      // of the text, below the baseline

// Sums the pen's advances, not the pixels' reach; bytes outside ' ' to '~', such as those of UTF-8
// letters, add nothing, as setText skips them too.
int textWidth(const std::string& text, const ReadoutFont& font)
{
    int width = 0;
    for (unsigned char c : text)
        if (c >= firstGlyph && c < firstGlyph + glyphCount) width += font.advance[c - firstGlyph];
    return width;
}

// A line's label and its values, parted by a tab.
void split(const std::string& line, std::string& label, std::string& values)
{
    const std::size_t tab = line.find('\t');
    label = tab == std::string::npos ? line : line.substr(0, tab);
    values = tab == std::string::npos ? "" : line.substr(tab + 1);
}

// Sets one run of text with its pen starting at (x, y) of the image, y the baseline.
void setText(const std::string& text, const ReadoutFont& font, int x, int y, ReadoutImage& image)
{
    for (unsigned char c : text) {
        if (c < firstGlyph || c >= firstGlyph + glyphCount) continue;
        const int glyph = c - firstGlyph;
        for (int i = font.start[glyph]; i < font.start[glyph + 1]; ++i) {
            const int ix = x + font.pixels[i].dx, iy = y + font.pixels[i].dy;
            if (ix < 0 || ix >= image.width || iy < 0 || iy >= image.height) continue;
            unsigned char* p = &image.rgb[(std::size_t(iy) * image.width + ix) * 3];
            p[0] = readoutInk[0];
            p[1] = readoutInk[1];
            p[2] = readoutInk[2];
        }
        x += font.advance[glyph];
    }
}

}  // namespace

void readoutSize(const std::vector<std::string>& lines, const ReadoutFont& font, int& width, int& height)
{
    int widest = 0;
    for (const std::string& line : lines) {
        std::string label, values;
        split(line, label, values);
        widest = std::max(widest, values.empty() ? textWidth(label, font) : labelWidth + textWidth(values, font));
    }
    width = widest + 2 * padding;
    height = static_cast<int>(lines.size()) * lineHeight + 2 * padding;
}

void fitReadout(std::vector<std::string>& lines, int height)
{
    // A height of 60 gives (60 - 12) / 15 = 3 lines. The lower bound of 1 also keeps a negative
    // quotient from turning into a huge unsigned count.
    const std::size_t fit = std::max(1, (height - 2 * padding) / lineHeight);
    if (lines.size() > fit) lines.resize(fit);
}

void setReadout(const std::vector<std::string>& lines, const ReadoutFont& font, ReadoutImage& image)
{
    readoutSize(lines, font, image.width, image.height);
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) std::memcpy(&image.rgb[i], readoutBox, 3);
    // Three lines make a box 57 high, with baselines at 39, 24 and 9; the last is always padding +
    // descent above the bottom.
    int baseline = image.height - padding - lineHeight + descent;
    for (const std::string& line : lines) {
        std::string label, values;
        split(line, label, values);
        setText(label, font, padding, baseline, image);
        setText(values, font, padding + labelWidth, baseline, image);
        baseline -= lineHeight;
    }
}

namespace {

// How far a label's pixels reach from its pen's start on the baseline: the font's
// tallest and deepest glyphs, the text's own left and right, and the edge round them.
struct LabelReach {
    int left, right, below, above;
};

LabelReach labelReach(const std::string& text, const ReadoutFont& font)
{
    // left and right start from the pen's own span, so that spaces at the end keep their width;
    // right and above are exclusive bounds.
    LabelReach r{0, textWidth(text, font), 0, 0};
    for (const GlyphPixel& p : font.pixels) {
        r.below = std::min(r.below, p.dy);
        r.above = std::max(r.above, p.dy + 1);
    }
    int pen = 0;
    for (unsigned char c : text) {
        if (c < firstGlyph || c >= firstGlyph + glyphCount) continue;
        const int glyph = c - firstGlyph;
        for (int i = font.start[glyph]; i < font.start[glyph + 1]; ++i) {
            r.left = std::min(r.left, pen + font.pixels[i].dx);
            r.right = std::max(r.right, pen + font.pixels[i].dx + 1);
        }
        pen += font.advance[glyph];
    }
    // One pixel more on each side for the edge: a font whose pixels run from dy -3 to 9 gives
    // below -4 and above 11, so a label 15 high with its baseline on row 4.
    return {r.left - 1, r.right + 1, r.below - 1, r.above + 1};
}

}  // namespace

void labelSize(const std::string& text, const ReadoutFont& font, int& width, int& height, int& baseline)
{
    const LabelReach r = labelReach(text, font);
    width = r.right - r.left;
    height = r.above - r.below;
    baseline = -r.below;
}

void setLabel(const std::string& text, const ReadoutFont& font, const unsigned char ink[3], LabelImage& image)
{
    const LabelReach r = labelReach(text, font);
    labelSize(text, font, image.width, image.height, image.baseline);
    // assign also clears the old pixels of an image used before; alpha 0 marks what is still
    // unpainted.
    image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);
    const auto paint = [&](int x, int y, const unsigned char c[3], bool over) {
        if (x < 0 || x >= image.width || y < 0 || y >= image.height) return;
        unsigned char* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
        if (p[3] != 0 && !over) return;  // the edge never covers the text
        std::memcpy(p, c, 3);
        p[3] = 255;
    };
    // Brings the leftmost reach to column 0: with left at -1 the pen starts at 1, which leaves a
    // column for the edge.
    int pen = -r.left;
    for (unsigned char c : text) {
        if (c < firstGlyph || c >= firstGlyph + glyphCount) continue;
        const int glyph = c - firstGlyph;
        for (int i = font.start[glyph]; i < font.start[glyph + 1]; ++i) {
            const int x = pen + font.pixels[i].dx, y = image.baseline + font.pixels[i].dy;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) paint(x + dx, y + dy, readoutBox, false);
        }
        pen += font.advance[glyph];
    }
    // The ink waits for a second pass over the whole text, since the edge of one glyph may fall on
    // its neighbour's pixels; here it paints over that edge.
    pen = -r.left;
    for (unsigned char c : text) {
        if (c < firstGlyph || c >= firstGlyph + glyphCount) continue;
        const int glyph = c - firstGlyph;
        for (int i = font.start[glyph]; i < font.start[glyph + 1]; ++i)
            paint(pen + font.pixels[i].dx, image.baseline + font.pixels[i].dy, ink, true);
        pen += font.advance[glyph];
    }
}
