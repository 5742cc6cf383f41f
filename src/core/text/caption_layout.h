// The caption's rows at the top of the picture: its words in as few rows as fit the
// window's width, so that a caption longer than a small window is read whole.
#pragma once

#include "core/text/text_image.h"

#include <string>
#include <vector>

// The caption broken at its spaces into rows of at most width pixels set in the font
// (a word wider than that alone on its row), tabs read as spaces; none for an empty
// caption.
std::vector<std::string> captionRows(const std::string& caption, const ReadoutFont& font, int width);
