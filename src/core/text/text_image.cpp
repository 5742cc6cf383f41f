#include "core/text/text_image.h"

#include <algorithm>
#include <cstring>

namespace {

const Glyph* glyphOf(unsigned char c, const ReadoutFont& font)
{
    return c >= firstGlyph && c < firstGlyph + glyphCount ? &font.glyphs[c - firstGlyph] : nullptr;
}

// A line's label and its values, parted by a tab.
void split(const std::string& line, std::string& label, std::string& values)
{
    const std::size_t tab = line.find('\t');
    label = tab == std::string::npos ? line : line.substr(0, tab);
    values = tab == std::string::npos ? "" : line.substr(tab + 1);
}

// Where the values start, from the text's left edge: after the widest label of the
// lines that have one (a tab), and the gap.
int valuesColumn(const std::vector<std::string>& lines, const ReadoutFont& font)
{
    int widest = 0;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) widest = std::max(widest, textWidth(line.substr(0, tab), font));
    }
    return widest + 2 * readoutPadding(font);
}

// Sets one run of text into a coverage plane of width by height, rows from the bottom,
// with its pen starting at (x, baseline). Where glyphs overlap the larger coverage
// holds.
void setRun(const std::string& text, const ReadoutFont& font, int x, int baseline, int width, int height,
            std::vector<unsigned char>& plane)
{
    for (unsigned char c : text) {
        const Glyph* g = glyphOf(c, font);
        if (!g) continue;
        for (int row = 0; row < g->height; ++row) {
            const int iy = baseline + g->top - 1 - row;
            if (iy < 0 || iy >= height) continue;
            for (int column = 0; column < g->width; ++column) {
                const int ix = x + g->left + column;
                if (ix < 0 || ix >= width) continue;
                unsigned char& p = plane[std::size_t(iy) * width + ix];
                p = std::max(p, g->coverage[std::size_t(row) * g->width + column]);
            }
        }
        x += g->advance;
    }
}

}  // namespace

ReadoutFont magnifiedFont(const ReadoutFont& font, int factor)
{
    ReadoutFont large;
    large.ascent = font.ascent * factor;
    large.descent = font.descent * factor;
    large.lineHeight = font.lineHeight * factor;
    for (int i = 0; i < glyphCount; ++i) {
        const Glyph& g = font.glyphs[i];
        Glyph& l = large.glyphs[i];
        l.width = g.width * factor;
        l.height = g.height * factor;
        l.left = g.left * factor;
        l.top = g.top * factor;
        l.advance = g.advance * factor;
        l.coverage.resize(std::size_t(l.width) * l.height);
        for (int row = 0; row < l.height; ++row)
            for (int column = 0; column < l.width; ++column)
                l.coverage[std::size_t(row) * l.width + column] =
                    g.coverage[std::size_t(row / factor) * g.width + column / factor];
    }
    return large;
}

// Two fifths of a line: 6 pixels at the toolkit's 15.
int readoutPadding(const ReadoutFont& font) { return (2 * font.lineHeight + 2) / 5; }

int textWidth(const std::string& text, const ReadoutFont& font)
{
    int width = 0;
    for (unsigned char c : text)
        if (const Glyph* g = glyphOf(c, font)) width += g->advance;
    return width;
}

void readoutSize(const std::vector<std::string>& lines, const ReadoutFont& font, int& width, int& height)
{
    const int column = valuesColumn(lines, font), padding = readoutPadding(font);
    int widest = 0;
    for (const std::string& line : lines) {
        std::string label, values;
        split(line, label, values);
        widest = std::max(widest, values.empty() ? textWidth(label, font) : column + textWidth(values, font));
    }
    width = widest + 2 * padding;
    height = static_cast<int>(lines.size()) * font.lineHeight + 2 * padding;
}

void fitReadout(std::vector<std::string>& lines, const ReadoutFont& font, int height)
{
    const int lineHeight = std::max(1, font.lineHeight);
    const std::size_t fit = std::max(1, (height - 2 * readoutPadding(font)) / lineHeight);
    if (lines.size() > fit) lines.resize(fit);
}

void setReadout(const std::vector<std::string>& lines, const ReadoutFont& font, ReadoutImage& image)
{
    readoutSize(lines, font, image.width, image.height);
    const int padding = readoutPadding(font), column = valuesColumn(lines, font);
    std::vector<unsigned char> plane(std::size_t(image.width) * image.height, 0);
    int baseline = image.height - padding - font.lineHeight + font.descent;
    for (const std::string& line : lines) {
        std::string label, values;
        split(line, label, values);
        setRun(label, font, padding, baseline, image.width, image.height, plane);
        setRun(values, font, padding + column, baseline, image.width, image.height, plane);
        baseline -= font.lineHeight;
    }
    image.rgb.resize(plane.size() * 3);
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const int c = plane[i];
        for (int k = 0; k < 3; ++k)
            image.rgb[i * 3 + k] = static_cast<unsigned char>((readoutBox[k] * (255 - c) + readoutInk[k] * c + 127) / 255);
    }
}

int readoutCharacterX(const std::vector<std::string>& lines, const ReadoutFont& font, std::size_t line,
                      std::size_t index)
{
    const std::string& text = lines[line];
    const std::size_t tab = text.find('\t');
    const int padding = readoutPadding(font);
    if (tab == std::string::npos || index <= tab) return padding + textWidth(text.substr(0, index), font);
    return padding + valuesColumn(lines, font) + textWidth(text.substr(tab + 1, index - tab - 1), font);
}

int readoutLineBottom(const std::vector<std::string>& lines, const ReadoutFont& font, std::size_t line)
{
    int width = 0, height = 0;
    readoutSize(lines, font, width, height);
    return height - readoutPadding(font) - static_cast<int>(line + 1) * font.lineHeight;
}

void setTextLine(const std::string& text, const ReadoutFont& font, TextCoverage& image)
{
    // Room for the parts of a glyph that reach left of the pen or past the last advance.
    int left = 0, right = 0, x = 0;
    for (unsigned char c : text)
        if (const Glyph* g = glyphOf(c, font)) {
            left = std::min(left, x + g->left);
            right = std::max(right, x + g->left + g->width);
            x += g->advance;
        }
    right = std::max(right, x);
    image.width = right - left;
    image.pen = -left;
    image.height = font.ascent + font.descent;
    image.coverage.assign(std::size_t(image.width) * image.height, 0);
    setRun(text, font, -left, font.descent, image.width, image.height, image.coverage);
}

void labelSize(const std::string& text, const ReadoutFont& font, int& width, int& height, int& baseline)
{
    TextCoverage line;
    setTextLine(text, font, line);
    width = line.width + 2;
    height = line.height + 2;
    baseline = font.descent + 1;
}

void setLabel(const std::string& text, const ReadoutFont& font, const unsigned char ink[3], LabelImage& image)
{
    TextCoverage line;
    setTextLine(text, font, line);
    labelSize(text, font, image.width, image.height, image.baseline);
    image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);
    const auto covered = [&](int x, int y) {
        return x >= 0 && x < line.width && y >= 0 && y < line.height ? line.coverage[std::size_t(y) * line.width + x]
                                                                      : 0;
    };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The edge: every pixel within one of a covered one, the text blended over it.
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) edge = covered(x - 1 + dx, y - 1 + dy) != 0;
            if (!edge) continue;
            const int c = covered(x - 1, y - 1);
            unsigned char* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<unsigned char>((readoutBox[k] * (255 - c) + ink[k] * c + 127) / 255);
            p[3] = 255;
        }
}
