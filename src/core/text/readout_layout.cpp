#include "core/text/readout_layout.h"

#include "core/text/bars_legend.h"

#include <utility>

bool inBox(const PixelBox& box, int x, int y)
{
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

ReadoutLayout layOutReadout(std::vector<std::string> lines, const ReadoutFont& font, int windowWidth,
                            int windowHeight, bool bars)
{
    ReadoutLayout layout;
    fitReadout(lines, windowHeight - 2 * readoutMargin);
    layout.lines = std::move(lines);
    PixelBox& box = layout.box;
    box.x = box.y = readoutMargin;
    readoutSize(layout.lines, font, box.width, box.height);
    if (!bars) return layout;
    int barsBoxWidth = 0, barsBoxHeight = 0;
    termBarsSize(font, barsBoxWidth, barsBoxHeight);
    const auto fits = [&](int x, int y) {
        return x + barsBoxWidth <= windowWidth - readoutMargin && y + barsBoxHeight <= windowHeight - readoutMargin;
    };
    const int aboveY = box.y + box.height + barsGap, rightX = box.x + box.width + barsGap;
    if (fits(box.x, aboveY))
        layout.bars = {box.x, aboveY, barsBoxWidth, barsBoxHeight};
    else if (fits(rightX, box.y))
        layout.bars = {rightX, box.y, barsBoxWidth, barsBoxHeight};
    return layout;
}
