// The readout's font: DejaVu Sans as fontconfig finds it and FreeType rasterises it,
// larger at each text size and antialiased; the line that says so where no font is
// found; and the screen's resolution from the X resources or the screen's size.
#include "fonts/font_source.h"
#include "fonts/screen_resolution.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows and columns of the line's image that any coverage reaches, and whether
// some of it is partial.
struct Ink {
    int rows = 0, columns = 0;
    bool partial = false;
};

Ink inkOf(const TextCoverage& line)
{
    int top = -1, bottom = line.height, left = line.width, right = -1;
    Ink ink;
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x) {
            const int c = line.coverage[std::size_t(y) * line.width + x];
            if (c == 0) continue;
            ink.partial = ink.partial || c < 255;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ink.rows = top < 0 ? 0 : top - bottom + 1;
    ink.columns = right < 0 ? 0 : right - left + 1;
    return ink;
}

// An "H" at 12 pixels an em (9 points at 96 dots an inch) and at two and four times
// that: DejaVu Sans's capitals stand 0.73 of an em, so 8.75, 17.5 and 35 pixels, each
// within a pixel of hinting.
TEST(ReadoutFontTest, GlyphsGrowWithTheSizeAndAreAntialiased)
{
    std::string file;
    ASSERT_TRUE(systemFonts.find(readoutFamily, file)) << "fontconfig finds no " << readoutFamily;
    const struct {
        double pixels;
        double capital;
    } sizes[] = {{12, 8.75}, {24, 17.5}, {48, 35}};
    int previous = 0;
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.pixels) + " pixels an em");
        ReadoutFont font;
        Failure failure;
        ASSERT_TRUE(findReadoutFont(systemFonts, s.pixels, font, failure)) << failure.message;
        TextCoverage line;
        setTextLine("H", font, line);
        const Ink ink = inkOf(line);
        EXPECT_NEAR(ink.rows, s.capital, 1.25);
        EXPECT_GT(ink.rows, previous);
        previous = ink.rows;
        // DejaVu Sans's lines are 1.164 of an em apart.
        EXPECT_NEAR(font.lineHeight, 1.164 * s.pixels, 1.5);
        // Round letters cover their edges' pixels in part.
        setTextLine("o", font, line);
        EXPECT_TRUE(inkOf(line).partial);
    }
}

bool noFile(const std::string&, std::string&) { return false; }
bool aFile(const std::string&, std::string& file)
{
    file = "/fonts/a.ttf";
    return true;
}
bool noGlyphs(const std::string&, double, ReadoutFont&) { return false; }
bool glyphs(const std::string&, double pixelsPerEm, ReadoutFont& font)
{
    font.lineHeight = static_cast<int>(pixelsPerEm);
    return true;
}

TEST(ReadoutFontTest, WithoutAFontOneLineSaysTheToolkitsStandsIn)
{
    const struct {
        FontSource source;
        bool found;
        const char* message;
    } cases[] = {
        {{noFile, glyphs}, false, "no font found through fontconfig; the readout uses the toolkit's bitmap font"},
        {{aFile, noGlyphs}, false,
         "FreeType cannot open the font /fonts/a.ttf; the readout uses the toolkit's bitmap font"},
        {{aFile, glyphs}, true, ""},
    };
    for (const auto& c : cases) {
        ReadoutFont font;
        Failure failure;
        EXPECT_EQ(findReadoutFont(c.source, 17, font, failure), c.found) << c.message;
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(font.lineHeight, c.found ? 17 : 0);
    }
}

// Xft.dpi where the resources give it above 0 (also through a wildcard), else the
// screen's height: 1200 pixels over 305 mm is 99.93 dots an inch; else 96.
TEST(ScreenResolutionTest, TheResourceElseTheScreensSize)
{
    const struct {
        const char* resources;
        int pixels, millimetres;
        double dpi;
    } cases[] = {
        {"Xft.dpi:\t120\n", 1200, 305, 120},
        {"Xcursor.size: 24\nXft.dpi: 144.5\nXft.antialias: 1\n", 1200, 305, 144.5},
        {"*dpi: 192\n", 1200, 305, 192},
        {nullptr, 1200, 305, 1200 * 25.4 / 305},
        {"", 1200, 305, 1200 * 25.4 / 305},
        {"Xcursor.size: 24\n", 1080, 286, 1080 * 25.4 / 286},
        {"Xft.dpi: 0\n", 1200, 305, 1200 * 25.4 / 305},
        {"Xft.dpi: -5\n", 1200, 305, 1200 * 25.4 / 305},
        {"Xft.dpi: many\n", 1200, 305, 1200 * 25.4 / 305},
        {nullptr, 1200, 0, 96},
        {"Xft.dpi: 72\n", 1200, 0, 72},
    };
    for (const auto& c : cases) {
        Failure outside;
        EXPECT_DOUBLE_EQ(screenDpi(c.resources, c.pixels, c.millimetres, outside), c.dpi)
            << (c.resources ? c.resources : "(none)") << c.pixels << " " << c.millimetres;
        EXPECT_EQ(outside.message, "");
    }
}

// A resolution outside 48 to 480 dots an inch, from the resource (infinity and a
// number too large for a double among them) or from the screen's size, is the nearer
// bound, with a line that names where it came from; the bounds themselves are taken
// without a word.
TEST(ScreenResolutionTest, HeldWithinTheBoundsWithALine)
{
    const std::string taken = " is outside the 48 to 480 dots an inch taken: the text is set at ";
    const struct {
        const char* resources;
        int pixels, millimetres;
        double dpi;
        std::string line;
    } cases[] = {
        {"Xft.dpi: 10000\n", 1200, 305, 480, "the X resource Xft.dpi 10000" + taken + "480"},
        {"Xft.dpi: 1\n", 1200, 305, 48, "the X resource Xft.dpi 1" + taken + "48"},
        {"Xft.dpi: 47.99\n", 1200, 305, 48, "the X resource Xft.dpi 47.99" + taken + "48"},
        {"Xft.dpi: inf\n", 1200, 305, 480, "the X resource Xft.dpi inf" + taken + "480"},
        {"Xft.dpi: 1e400\n", 1200, 305, 480, "the X resource Xft.dpi 1e400" + taken + "480"},
        {"Xft.dpi: 480.001\n", 1200, 305, 480, "the X resource Xft.dpi 480.001" + taken + "480"},
        {"Xft.dpi: 480\n", 1200, 305, 480, ""},
        {"Xft.dpi: 48\n", 1200, 305, 48, ""},
        // 4000 * 25.4 / 100 = 1016; 100 * 25.4 / 100 = 25.4.
        {nullptr, 4000, 100, 480, "the screen's 4000 pixels in 100 millimetres (1016 dots an inch)" + taken + "480"},
        {nullptr, 100, 100, 48, "the screen's 100 pixels in 100 millimetres (25.4 dots an inch)" + taken + "48"},
        {"Xft.dpi: 96\n", 4000, 1, 96, ""},
    };
    for (const auto& c : cases) {
        Failure outside;
        EXPECT_DOUBLE_EQ(screenDpi(c.resources, c.pixels, c.millimetres, outside), c.dpi)
            << (c.resources ? c.resources : "(none)") << c.pixels << " " << c.millimetres;
        EXPECT_EQ(outside.message, c.line);
    }
}

}  // namespace
