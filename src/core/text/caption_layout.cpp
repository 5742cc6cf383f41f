#include "core/text/caption_layout.h"

#include <sstream>

std::vector<std::string> captionRows(const std::string& caption, const ReadoutFont& font, int width)
{
    std::string text = caption;
    for (char& c : text)
        if (c == '\t') c = ' ';
    std::vector<std::string> rows;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (!rows.empty() && textWidth(rows.back() + " " + word, font) <= width)
            rows.back() += " " + word;
        else
            rows.push_back(word);
    }
    return rows;
}
