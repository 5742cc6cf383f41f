#include "core/text/bars_legend.h"

#include "core/explain/term_bars.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int swatchGap = 3;  // from a swatch to its name, at the scale 1
constexpr int itemGap = 8;    // from a name to the next swatch, at the scale 1

// Nothing is clipped: the rectangle must lie inside the image, whose rgb must already have its
// full size.
void fill(ReadoutImage& image, int x, int y, int width, int height, const unsigned char c[3])
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            std::memcpy(&image.rgb[(std::size_t(row) * image.width + column) * 3], c, 3);
}

// A label's clear pixels leave the image as it is.
void putLabel(const LabelImage& label, int x, int y, ReadoutImage& image)
{
    for (int row = 0; row < label.height; ++row)
        for (int column = 0; column < label.width; ++column) {
            // The fourth byte only decides whether a pixel is copied; there is no blending. Pixels
            // beyond the image's edges are dropped.
            const unsigned char* p = &label.rgba[(std::size_t(row) * label.width + column) * 4];
            const int ix = x + column, iy = y + row;
            if (p[3] != 0 && ix >= 0 && ix < image.width && iy >= 0 && iy < image.height)
                std::memcpy(&image.rgb[(std::size_t(iy) * image.width + ix) * 3], p, 3);
        }
}

}  // namespace

BarsLegend layOutBarsLegend(const ReadoutFont& font, double scale)
{
    const auto scaled = [scale](int atOne) { return static_cast<int>(std::lround(atOne * scale)); };
    const int padding = scaled(barsPadding);
    BarsLegend legend{};
    int nameWidth[4], rowHeight = 0, baseline = 0, oneWidth = 0;
    for (int t = 0; t < 4; ++t) labelSize(barsLegendNames[t], font, nameWidth[t], rowHeight, baseline);
    labelSize("1", font, oneWidth, rowHeight, baseline);
    // About a capital's height.
    legend.swatch = std::max(1, (rowHeight - baseline) * 2 / 3);
    const int item = legend.swatch + scaled(swatchGap);
    int widest = 0;
    for (int t = 0; t < 4; ++t) widest = std::max(widest, item + nameWidth[t]);
    legend.width = std::max(barsExtent(barsWidth, scale), widest + 2 * padding);

    // The rows from the top: the "1" alone, then the names as many to a row as fit.
    LegendPlace at[4];
    int row = 1, x = padding;
    for (int t = 0; t < 4; ++t) {
        if (x > padding && x + item + nameWidth[t] > legend.width - padding) {
            ++row;
            x = padding;
        }
        at[t] = {x, row};
        x += item + nameWidth[t] + scaled(itemGap);
    }
    legend.height = (row + 1) * rowHeight + padding;
    const auto bottom = [&](int r) { return legend.height - (r + 1) * rowHeight; };
    // Under the middle of the mark, whose column at the scale 1 is about as wide as
    // the scale.
    const int mark = barStart + barsPerUnit;
    const int markLeft = static_cast<int>(std::ceil(mark * scale)),
              markWidth = static_cast<int>(std::ceil((mark + 1) * scale)) - markLeft;
    legend.one = {markLeft + markWidth / 2 - oneWidth / 2, bottom(0)};
    for (int t = 0; t < 4; ++t) {
        const int y = bottom(at[t].y);
        legend.swatches[t] = {at[t].x, y + baseline};
        legend.names[t] = {at[t].x + item, y};
    }
    return legend;
}

void termBarsSize(const ReadoutFont& font, double scale, int& width, int& height)
{
    const BarsLegend legend = layOutBarsLegend(font, scale);
    width = legend.width;
    height = barsExtent(barsHeight, scale) + legend.height;
}

void setBarsLegend(const ReadoutFont& font, double scale, ReadoutImage& image)
{
    const BarsLegend legend = layOutBarsLegend(font, scale);
    image.width = legend.width;
    image.height = legend.height;
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    fill(image, 0, 0, image.width, image.height, readoutBox);
    LabelImage label;
    for (int t = 0; t < 4; ++t) {
        fill(image, legend.swatches[t].x, legend.swatches[t].y, legend.swatch, legend.swatch, barColours[t]);
        setLabel(barsLegendNames[t], font, readoutInk, label);
        putLabel(label, legend.names[t].x, legend.names[t].y, image);
    }
    setLabel("1", font, barClampMark, label);
    putLabel(label, legend.one.x, legend.one.y, image);
}

void setTermBarsWithLegend(const Vector terms[4], const ReadoutImage& legend, double scale, ReadoutImage& image)
{
    ReadoutImage bars;
    setTermBars(terms, scale, bars);
    image.width = std::max(bars.width, legend.width);
    image.height = bars.height + legend.height;
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    fill(image, 0, 0, image.width, image.height, readoutBox);
    for (int row = 0; row < bars.height; ++row)
        std::memcpy(&image.rgb[(std::size_t(legend.height + row) * image.width) * 3],
                    &bars.rgb[std::size_t(row) * bars.width * 3], std::size_t(bars.width) * 3);
    for (int row = 0; row < legend.height; ++row)
        std::memcpy(&image.rgb[std::size_t(row) * image.width * 3], &legend.rgb[std::size_t(row) * legend.width * 3],
                    std::size_t(legend.width) * 3);
}
