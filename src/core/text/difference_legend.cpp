#include "core/text/difference_legend.h"

#include "core/explain/pixel_lighting.h"

#include <algorithm>
#include <cmath>

namespace {

LegendText legendText(const std::string& text, int x, int baseline, const ReadoutFont& font)
{
    return {text, x, baseline, {x, baseline - font.descent, textWidth(text, font), font.ascent + font.descent}};
}

bool apart(const PixelBox& lower, const PixelBox& upper, int gap) { return upper.y - (lower.y + lower.height) >= gap; }

// The bar's labels at `steps` even steps, right-aligned left of the bar: the top one
// hangs below its mark, the bottom one sits on it, those between are centred on theirs.
std::vector<LegendText> barLabels(const PixelBox& bar, int right, int steps, const ReadoutFont& font,
                                  std::vector<int>& values)
{
    const int full = 256 / differenceMagnification;
    std::vector<LegendText> labels;
    values.clear();
    for (int step = 0; step <= steps; ++step) {
        const int value = full * step / steps;
        const std::string text = std::to_string(value) + (step == steps ? " or more" : "");
        const int at = bar.y + static_cast<int>(std::lround(static_cast<double>(bar.height) * step / steps));
        const int drop = step == steps ? font.ascent * 4 / 5 : step == 0 ? 0 : font.ascent * 2 / 5;
        labels.push_back(legendText(text, right - textWidth(text, font), at - drop, font));
        values.push_back(value);
    }
    return labels;
}

}  // namespace

DifferenceLegend differenceLegend(int windowWidth, int windowHeight, double scale, const ReadoutFont& font)
{
    const auto sized = [scale](double pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    const int margin = sized(10), barWidth = sized(14), labelGap = sized(4);
    DifferenceLegend legend;
    if (font.lineHeight <= 0) return legend;

    // The title's parts, as many to a line as the window's width between its margins
    // takes, right-aligned at the margin.
    const std::string parts[] = {"OpenGL - equation,", "/255,", "x" + std::to_string(differenceMagnification)};
    const int right = windowWidth - margin, widest = windowWidth - 2 * margin;
    const std::vector<std::string> choices[] = {{parts[0] + " " + parts[1] + " " + parts[2]},
                                                {parts[0], parts[1] + " " + parts[2]},
                                                {parts[0], parts[1], parts[2]}};
    const auto narrowEnough = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (textWidth(line, font) > widest) return false;
        return true;
    };
    const auto chosen = std::find_if(std::begin(choices), std::end(choices), narrowEnough);
    if (chosen == std::end(choices)) return legend;
    const std::vector<std::string>& lines = *chosen;
    int baseline = windowHeight - margin - font.ascent;
    for (const std::string& line : lines) {
        legend.title.push_back(legendText(line, right - textWidth(line, font), baseline, font));
        baseline -= font.lineHeight;
    }

    // Half a line below the title the mark, and the bar just under it.
    const int titleBottom = legend.title.back().box.y;
    const int markHeight = sized(8);
    legend.mark = {right - barWidth, titleBottom - font.lineHeight / 2 - markHeight, barWidth, markHeight};
    const int barTop = legend.mark.y - sized(2);
    const int lowest = margin + font.descent;
    const int barHeight = std::min(sized(160), barTop - lowest);
    legend.bar = {right - barWidth, barTop - barHeight, barWidth, barHeight};

    // The most labels whose boxes keep a quarter of a line between them.
    const int gap = std::max(1, font.lineHeight / 4);
    for (int steps : {4, 2, 1}) {
        std::vector<int> values;
        std::vector<LegendText> labels = barLabels(legend.bar, legend.bar.x - labelGap, steps, font, values);
        bool fits = labels.front().box.x >= 0;
        for (std::size_t i = 1; i < labels.size(); ++i)
            fits = fits && labels[i].box.x >= 0 && apart(labels[i - 1].box, labels[i].box, gap);
        if (!fits) continue;
        legend.labels = std::move(labels);
        legend.values = std::move(values);
        legend.shown = true;
        break;
    }
    return legend;
}
