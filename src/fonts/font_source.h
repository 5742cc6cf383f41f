// Where the readout's font comes from: the file that fontconfig finds for a family,
// its glyphs rasterised by FreeType at the size asked for, antialiased.
#pragma once

#include "core/text/text_image.h"
#include "files/failure.h"

#include <string>

struct FontSource {
    // The font file for the family: false where there is none.
    bool (*find)(const std::string& family, std::string& file);
    // The printable characters of the font in the file at this many pixels an em:
    // false where the file cannot be opened as a font.
    bool (*rasterise)(const std::string& file, double pixelsPerEm, ReadoutFont& font);
};

// fontconfig and FreeType.
extern const FontSource systemFonts;

// The family the readout asks for (Debian's fonts-dejavu-core).
constexpr const char* readoutFamily = "DejaVu Sans";

// The readout's font from the source at this size; false where there is none, with
// the line that says so and that the toolkit's bitmap font stands in.
bool findReadoutFont(const FontSource& source, double pixelsPerEm, ReadoutFont& font, Failure& failure);
