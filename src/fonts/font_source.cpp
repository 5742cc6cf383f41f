/*
 * Turns a family name into antialiased glyph bitmaps in two steps: fontconfig resolves the name to
 * a file path, then FreeType renders the characters of that file into a ReadoutFont.
 * findReadoutFont runs both through the FontSource's function pointers and stops at the first that
 * fails, with that step's message. Each step sets up its library and tears it down again, so calls
 * share no library state.
 */
#include "fonts/font_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

bool fontconfigFile(const std::string& family, std::string& file)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    bool found = false;
    if (pattern) {
        // FcFontMatch needs both substitutions done first. It gives the nearest font, so a match
        // does not prove that the family itself is installed.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path belongs to match, so it is copied before match is destroyed.
            file = reinterpret_cast<const char*>(path);
            found = !file.empty();
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

// 26.6 fixed point, up to the next whole pixel.
int pixelsUp(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

bool freeTypeGlyphs(const FT_Face face, double pixelsPerEm, ReadoutFont& font)
{
    // At 72 dots an inch a point is a pixel.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64)), 72, 72) != 0) return false;
    const FT_Size_Metrics& m = face->size->metrics;
    font.ascent = pixelsUp(m.ascender);
    font.descent = pixelsUp(-m.descender);
    // Ascent and descent are rounded up separately, so their sum can exceed the rounded height:
    // 12.2, 3.2 and 15.5 give 13 + 4 = 17 against 16.
    font.lineHeight = std::max(pixelsUp(m.height), font.ascent + font.descent);
    for (int i = 0; i < glyphCount; ++i) {
        if (FT_Load_Char(face, firstGlyph + i, FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A space has no rows, so its pixel mode is not tested.
        if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
        Glyph& g = font.glyphs[i];
        g.width = static_cast<int>(bitmap.width);
        g.height = static_cast<int>(bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
        g.coverage.resize(std::size_t(g.width) * g.height);
        // pitch, the step from one row to the next, can exceed the width, while coverage has no
        // gaps.
        for (int row = 0; row < g.height; ++row)
            std::copy(bitmap.buffer + row * bitmap.pitch, bitmap.buffer + row * bitmap.pitch + g.width,
                      g.coverage.begin() + std::size_t(row) * g.width);
    }
    return true;
}

bool freeTypeFont(const std::string& file, double pixelsPerEm, ReadoutFont& font)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face;
    bool done = false;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // Filled apart, so that a failure at a later glyph leaves the caller's font as it was.
        ReadoutFont set;
        done = FT_IS_SCALABLE(face) && freeTypeGlyphs(face, pixelsPerEm, set);
        if (done) font = std::move(set);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return done;
}

}  // namespace

const FontSource systemFonts = {fontconfigFile, freeTypeFont};

bool findReadoutFont(const FontSource& source, double pixelsPerEm, ReadoutFont& font, Failure& failure)
{
    const std::string fallback = "; the readout uses the toolkit's bitmap font";
    std::string file;
    if (!source.find(readoutFamily, file)) {
        failure = {"no font found through fontconfig" + fallback};
        return false;
    }
    if (!source.rasterise(file, pixelsPerEm, font)) {
        failure = {"FreeType cannot open the font " + file + fallback};
        return false;
    }
    return true;
}
