#include "core/text/readout_layout.h"

#include "core/text/bars_legend.h"
#include "core/text/card_layout.h"

#include <algorithm>
#include <utility>

bool inBox(const PixelBox& box, int x, int y)
{
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

namespace {

bool overlap(const PixelBox& a, const PixelBox& b)
{
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

long area(const PixelBox& b) { return long(b.width) * b.height; }

int margin(const ReadoutRequest& r) { return readoutMargin * r.scale; }
int gap(const ReadoutRequest& r) { return barsGap * r.scale; }
// The lowest row a box may take: the margin above the reserved rows.
int lowest(const ReadoutRequest& r) { return r.bottomReserved + margin(r); }

bool insideMargins(const PixelBox& b, const ReadoutRequest& r)
{
    return b.x >= margin(r) && b.y >= lowest(r) && b.x + b.width <= r.windowWidth - margin(r) &&
           b.y + b.height <= r.windowHeight - margin(r);
}

// A box of this size at the corner's side: x from the left or right edge, y from the
// bottom or top edge (both inside the margins).
PixelBox cornered(int width, int height, bool left, bool bottom, const ReadoutRequest& r)
{
    return {left ? margin(r) : r.windowWidth - margin(r) - width,
            bottom ? lowest(r) : r.windowHeight - margin(r) - height, width, height};
}

// The layout at one text size, with the lines given and the panel or none; whether
// everything asked for is in it (the lines that fit the height set aside) is for the
// caller to judge.
ReadoutLayout layOutAt(const ReadoutRequest& r, const ReadoutFont& font, std::vector<std::string> lines,
                       bool withPanel, int textSize)
{
    const bool left = r.corner == ReadoutCorner::bottomLeft || r.corner == ReadoutCorner::topLeft;
    const bool bottom = r.corner == ReadoutCorner::bottomLeft || r.corner == ReadoutCorner::bottomRight;
    ReadoutLayout layout;
    layout.textSize = textSize;
    fitReadout(lines, font, r.windowHeight - lowest(r) - margin(r));
    layout.lines = std::move(lines);
    int width, height;
    readoutSize(layout.lines, font, width, height);
    layout.box = cornered(width, height, left, bottom, r);
    const PixelBox& box = layout.box;
    if (withPanel) {
        // The account wrapped to the room beside the box, in pages as high as the
        // window and half of it leave room for.
        const int padding = readoutPadding(font);
        const int room = (left ? r.windowWidth - margin(r) - (box.x + box.width + gap(r)) : box.x - gap(r) - margin(r));
        const std::vector<std::string> wrapped = wrapAccount(r.panel, font, room - 2 * padding);
        readoutSize(wrapped, font, width, height);
        int barsWidth = 0, barsHeight = 0;
        if (r.bars) termBarsSize(font, r.scale, barsWidth, barsHeight);
        const long spare = long(r.windowWidth) * r.windowHeight / 2 - area(box) - long(barsWidth) * barsHeight;
        const int tall = std::min<long>(r.windowHeight - lowest(r) - margin(r), spare / std::max(width, 1));
        layout.panel = accountPage(wrapped, (tall - 2 * padding) / std::max(font.lineHeight, 1), r.panelPage);
        readoutSize(layout.panel, font, width, height);
        layout.panelBox = cornered(width, height, left, bottom, r);
        layout.panelBox.x = left ? box.x + box.width + gap(r) : box.x - gap(r) - width;
    }
    if (!r.bars) return layout;
    int barsBoxWidth = 0, barsBoxHeight = 0;
    termBarsSize(font, r.scale, barsBoxWidth, barsBoxHeight);
    const PixelBox& panel = layout.panelBox;
    // Beside the box and the panel, towards the window's middle.
    const int besideX = left ? std::max(box.x + box.width, panel.x + panel.width) + gap(r)
                             : std::min(box.x, panel.width > 0 ? panel.x : box.x) - gap(r) - barsBoxWidth;
    const PixelBox places[] = {
        {left ? box.x : box.x + box.width - barsBoxWidth,
         bottom ? box.y + box.height + gap(r) : box.y - gap(r) - barsBoxHeight, barsBoxWidth, barsBoxHeight},
        {besideX, bottom ? box.y : box.y + box.height - barsBoxHeight, barsBoxWidth, barsBoxHeight},
    };
    for (const PixelBox& place : places)
        if (insideMargins(place, r) && !overlap(place, panel)) {
            layout.bars = place;
            break;
        }
    return layout;
}

long covered(const ReadoutLayout& l) { return area(l.box) + area(l.panelBox) + area(l.bars); }

}  // namespace

ReadoutLayout layOutReadout(const ReadoutRequest& r, const ReadoutFonts& fonts)
{
    const long half = long(r.windowWidth) * r.windowHeight / 2;
    // Everything asked for, inside the margins and within half of the window.
    const auto whole = [&](const ReadoutLayout& l, bool withPanel) {
        return l.lines.size() == r.lines.size() && (!r.bars || l.bars.width > 0) &&
               insideMargins(l.box, r) && (!withPanel || (!l.panel.empty() && insideMargins(l.panelBox, r))) &&
               covered(l) <= half;
    };
    const int asked = std::clamp(r.textSize, textSizeMin, textSizeMax);
    for (bool withPanel : {true, false}) {
        if (withPanel && r.panel.empty()) continue;
        for (int size = asked; size >= textSizeMin; --size) {
            const ReadoutLayout l = layOutAt(r, fonts(size), r.lines, withPanel, size);
            if (whole(l, withPanel)) return l;
        }
    }
    // The smallest text, the lines that the height leaves room for and the bars where
    // they fit, then fewer lines until they cover half of the window at most.
    const ReadoutFont& font = fonts(textSizeMin);
    ReadoutLayout l = layOutAt(r, font, r.lines, false, textSizeMin);
    while (covered(l) > half && l.lines.size() > 1)
        l = layOutAt(r, font, std::vector<std::string>(l.lines.begin(), l.lines.end() - 1), false, textSizeMin);
    if (covered(l) > half) l.bars = {};
    return l;
}

std::vector<std::string> typedLineRows(const TypedLine& line)
{
    std::vector<std::string> rows;
    if (!line.note.empty()) rows.push_back(line.note);
    rows.push_back("> " + line.text);
    return rows;
}

int typedLineHeight(const TypedLine& line, const ReadoutFont& font)
{
    if (!line.open) return 0;
    int width = 0, height = 0;
    readoutSize(typedLineRows(line), font, width, height);
    return height;
}
