#include "core/explain/term_bars.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int barEnd(const Vector terms[4], int channel, int term)
{
    // The running sum is cut before it is rounded: terms of 0.2, 0.3, 0.9 and 0.4 end at 20, 50,
    // 140 and 150, not 180.
    double sum = 0;
    for (int t = 0; t <= term; ++t) sum += std::max(component(terms[t], channel), 0.0);
    return static_cast<int>(std::lround(std::min(sum, barsLargest) * barsPerUnit));
}

// Rows count upwards from the bottom, so red has the highest: at the height of 42 the bars start
// at rows 28, 18 and 8.
int barRow(int channel, int imageHeight) { return imageHeight - barsPadding - barGap - channel * (barHeight + barGap) - barHeight; }

namespace {

void setAtScaleOne(const Vector terms[4], ReadoutImage& image)
{
    image.width = barsWidth;
    image.height = barsHeight;
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) std::memcpy(&image.rgb[i], readoutBox, 3);
    const auto paint = [&](int x, int y, const unsigned char c[3]) {
        std::memcpy(&image.rgb[(std::size_t(y) * image.width + x) * 3], c, 3);
    };
    for (int channel = 0; channel < 3; ++channel) {
        unsigned char swatch[3] = {0, 0, 0};
        swatch[channel] = 255;
        const int row = barRow(channel, image.height);
        for (int y = row; y < row + barHeight; ++y) {
            for (int x = barsPadding; x < barsPadding + barSwatch; ++x) paint(x, y, swatch);
            int from = 0;
            for (int t = 0; t < 4; ++t) {
                const int to = barEnd(terms, channel, t);
                for (int x = from; x < to; ++x) paint(barStart + x, y, barColours[t]);
                // The next term starts where this one ended; a zero or negative term paints
                // nothing.
                from = to;
            }
        }
    }
    // The clamp at 1, in the gaps above, between and below the bars.
    for (int y = barsPadding; y < image.height - barsPadding; ++y) {
        bool inBar = false;
        for (int channel = 0; channel < 3; ++channel) {
            const int row = barRow(channel, image.height);
            inBar = inBar || (y >= row && y < row + barHeight);
        }
        if (!inBar) paint(barStart + barsPerUnit, y, barClampMark);
    }
}

}  // namespace

int barsExtent(int atScaleOne, double scale)
{
    return std::max(1, static_cast<int>(std::lround(atScaleOne * scale)));
}

void setTermBars(const Vector terms[4], double scale, ReadoutImage& image)
{
    if (scale == 1) {
        setAtScaleOne(terms, image);
        return;
    }
    ReadoutImage one;
    setAtScaleOne(terms, one);
    image.width = barsExtent(one.width, scale);
    image.height = barsExtent(one.height, scale);
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    // Each pixel from the one at the scale 1 that it lies in.
    const auto from = [scale](int at, int extent) { return std::min(extent - 1, static_cast<int>(at / scale)); };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            std::memcpy(&image.rgb[(std::size_t(y) * image.width + x) * 3],
                        &one.rgb[(std::size_t(from(y, one.height)) * one.width + from(x, one.width)) * 3], 3);
}
