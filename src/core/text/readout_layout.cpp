#include "core/text/readout_layout.h"

#include "core/text/bars_legend.h"
#include "core/text/card_layout.h"

#include "core/numbers/number_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool inBox(const PixelBox& box, int x, int y)
{
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

PixelBox pixelBoxAround(double left, double bottom, double right, double top)
{
    const auto held = [](double v) {
        const double far = 1 << 20;
        return std::isnan(v) ? 0.0 : std::clamp(v, -far, far);
    };
    const int x = static_cast<int>(std::floor(held(left))), y = static_cast<int>(std::floor(held(bottom)));
    return {x, y, static_cast<int>(std::ceil(held(right))) - x, static_cast<int>(std::ceil(held(top))) - y};
}

namespace {

bool overlap(const PixelBox& a, const PixelBox& b)
{
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

long area(const PixelBox& b) { return long(b.width) * b.height; }

// The request at one text size: the rows the typed line's bar covers in its font, and
// the scale of the bars.
struct SizedRequest {
    const ReadoutRequest& r;
    int reserved;
    double barsScale;
};

int margin(const ReadoutRequest& r) { return static_cast<int>(std::lround(readoutMargin * r.scale)); }
int gap(const ReadoutRequest& r) { return static_cast<int>(std::lround(barsGap * r.scale)); }
// The lowest row a box may take: the margin above the reserved rows.
int lowest(const SizedRequest& s) { return s.reserved + margin(s.r); }

bool insideMargins(const PixelBox& b, const SizedRequest& s)
{
    const ReadoutRequest& r = s.r;
    return b.x >= margin(r) && b.y >= lowest(s) && b.x + b.width <= r.windowWidth - margin(r) &&
           b.y + b.height <= r.windowHeight - margin(r);
}

// A box of this size at the corner's side: x from the left or right edge, y from the
// bottom or top edge (both inside the margins).
PixelBox cornered(int width, int height, bool left, bool bottom, const SizedRequest& s)
{
    const ReadoutRequest& r = s.r;
    return {left ? margin(r) : r.windowWidth - margin(r) - width,
            bottom ? lowest(s) : r.windowHeight - margin(r) - height, width, height};
}

// The layout at one text size, with the lines given and the panel or none; whether
// everything asked for is in it (the lines that fit the height set aside) is for the
// caller to judge.
ReadoutLayout layOutAt(const SizedRequest& s, const ReadoutFont& font, std::vector<std::string> lines,
                       bool withPanel, double textSize)
{
    const ReadoutRequest& r = s.r;
    const bool left = r.corner == ReadoutCorner::bottomLeft || r.corner == ReadoutCorner::topLeft;
    const bool bottom = r.corner == ReadoutCorner::bottomLeft || r.corner == ReadoutCorner::bottomRight;
    ReadoutLayout layout;
    layout.textSize = textSize;
    fitReadout(lines, font, r.windowHeight - lowest(s) - margin(r));
    layout.lines = std::move(lines);
    int width, height;
    readoutSize(layout.lines, font, width, height);
    layout.box = cornered(width, height, left, bottom, s);
    const PixelBox& box = layout.box;
    if (withPanel) {
        // The account wrapped to the room beside the box, in pages as high as the
        // window and half of it leave room for.
        const int padding = readoutPadding(font);
        const int room = (left ? r.windowWidth - margin(r) - (box.x + box.width + gap(r)) : box.x - gap(r) - margin(r));
        const std::vector<std::string> wrapped = wrapAccount(r.panel, font, room - 2 * padding);
        readoutSize(wrapped, font, width, height);
        int barsWidth = 0, barsHeight = 0;
        if (r.bars) termBarsSize(font, s.barsScale, barsWidth, barsHeight);
        const long spare = long(r.windowWidth) * r.windowHeight / 2 - area(box) - long(barsWidth) * barsHeight;
        const int tall = std::min<long>(r.windowHeight - lowest(s) - margin(r), spare / std::max(width, 1));
        layout.panel = accountPage(wrapped, (tall - 2 * padding) / std::max(font.lineHeight, 1), r.panelPage);
        readoutSize(layout.panel, font, width, height);
        layout.panelBox = cornered(width, height, left, bottom, s);
        layout.panelBox.x = left ? box.x + box.width + gap(r) : box.x - gap(r) - width;
    }
    if (!r.bars) return layout;
    int barsBoxWidth = 0, barsBoxHeight = 0;
    termBarsSize(font, s.barsScale, barsBoxWidth, barsBoxHeight);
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
        if (insideMargins(place, s) && !overlap(place, panel)) {
            layout.bars = place;
            break;
        }
    return layout;
}

SizedRequest sized(const ReadoutRequest& r, const ReadoutFont& font, double textSize)
{
    const int typed = r.typedLine ? typedLineHeight(*r.typedLine, font, r.windowWidth) : 0;
    return {r, r.bottomReserved + typed, textSize * r.scale};
}

// The lines with the line that names the size after the headline, where there is one.
std::vector<std::string> withSizeLine(const std::vector<std::string>& lines, const std::string& sizeLine)
{
    std::vector<std::string> with = lines;
    if (!sizeLine.empty()) with.insert(with.begin() + std::min<std::size_t>(1, with.size()), sizeLine);
    return with;
}

// A size as the readout names it: "3", "4.5", "4.25".
std::string sizeText(double size) { return briefText(size, 2); }

long covered(const ReadoutLayout& l) { return area(l.box) + area(l.panelBox) + area(l.bars); }

}  // namespace

ReadoutLayout layOutReadout(const ReadoutRequest& r, const ReadoutFonts& fonts)
{
    const long half = long(r.windowWidth) * r.windowHeight / 2;
    // Everything asked for, inside the margins and within half of the window.
    const auto whole = [&](const ReadoutLayout& l, const SizedRequest& s, std::size_t lines, bool withPanel) {
        return l.lines.size() == lines && (!r.bars || l.bars.width > 0) && insideMargins(l.box, s) &&
               (!withPanel || (!l.panel.empty() && insideMargins(l.panelBox, s))) && covered(l) <= half;
    };
    const double asked =
        r.projector ? std::max(r.textSize, double(textSizeMin)) : std::clamp(r.textSize, double(textSizeMin),
                                                                             double(textSizeMax));
    // The size asked for, then each whole size below it.
    std::vector<double> sizes = {asked};
    for (int size = static_cast<int>(std::ceil(asked)) - 1; size >= textSizeMin; --size) sizes.push_back(size);
    for (bool withPanel : {true, false}) {
        if (withPanel && r.panel.empty()) continue;
        for (double size : sizes) {
            const ReadoutFont& font = fonts(size);
            const SizedRequest s = sized(r, font, size);
            const std::vector<std::string> lines = withSizeLine(r.lines, textSizeLine(asked, r.projector, size));
            ReadoutLayout l = layOutAt(s, font, lines, withPanel, size);
            l.sizeLine = lines.size() > r.lines.size();
            if (whole(l, s, lines.size(), withPanel)) return l;
        }
    }
    // The smallest text, the lines that the height leaves room for and the bars where
    // they fit, then fewer lines until they cover half of the window at most.
    const ReadoutFont& font = fonts(textSizeMin);
    const SizedRequest s = sized(r, font, textSizeMin);
    const std::vector<std::string> lines = withSizeLine(r.lines, textSizeLine(asked, r.projector, textSizeMin));
    ReadoutLayout l = layOutAt(s, font, lines, false, textSizeMin);
    while (covered(l) > half && l.lines.size() > 1)
        l = layOutAt(s, font, std::vector<std::string>(l.lines.begin(), l.lines.end() - 1), false, textSizeMin);
    if (covered(l) > half) l.bars = {};
    // A headline that alone covers more than half (a tiny window at a high resolution)
    // gives way too: the picture is what the window is for.
    if (covered(l) > half) {
        l.lines.clear();
        l.box = {};
    }
    l.sizeLine = lines.size() > r.lines.size() && !l.lines.empty();
    return l;
}

namespace {

// The shown line that holds a line of the readout's text: one further on after the
// line that names the text size; none past the lines that fit.
bool shownLine(const ReadoutLayout& layout, std::size_t line, std::size_t& shown)
{
    shown = line > 0 && layout.sizeLine ? line + 1 : line;
    return shown < layout.lines.size();
}

}  // namespace

PixelBox readoutValueBox(const ReadoutLayout& layout, const ReadoutValue& value, const ReadoutFont& font)
{
    std::size_t line = 0;
    if (!shownLine(layout, value.line, line)) return {};
    const int left = readoutCharacterX(layout.lines, font, line, value.begin);
    const int right = readoutCharacterX(layout.lines, font, line, value.begin + value.length);
    return {layout.box.x + left, layout.box.y + readoutLineBottom(layout.lines, font, line), right - left,
            font.lineHeight};
}

int readoutValueAt(const ReadoutLayout& layout, const ReadoutText& text, const ReadoutFont& font, int x, int y)
{
    if (!inBox(layout.box, x, y)) return -1;
    for (std::size_t i = 0; i < text.values.size(); ++i)
        if (inBox(readoutValueBox(layout, text.values[i], font), x, y)) return static_cast<int>(i);
    return -1;
}

std::string textSizeLine(double asked, bool projector, double shown)
{
    const std::string named = projector ? "text for a projector (size " + sizeText(asked) + ")"
                                        : "text size " + sizeText(asked);
    if (shown < asked) return named + " needs a larger window: shown at " + sizeText(shown);
    return projector ? "text for a projector: size " + sizeText(asked) : "";
}

double projectorTextSize(int windowHeight, double capitalsAtSizeOne)
{
    if (capitalsAtSizeOne <= 0) return textSizeMin;
    // A hair below a whole quarter is that quarter: a height of 720 with capitals of 8
    // asks for 3 exactly.
    const double quarters = std::ceil(windowHeight / 30.0 / capitalsAtSizeOne * 4 - 1e-9);
    return std::max(double(textSizeMin), quarters / 4);
}

int capitalHeight(const ReadoutFont& font)
{
    const Glyph& h = font.glyphs['H' - firstGlyph];
    for (int row = 0; row < h.height && h.top - row > 0; ++row)
        for (int column = 0; column < h.width; ++column)
            if (h.coverage[std::size_t(row) * h.width + column] > 127) return h.top - row;
    return 0;
}

namespace {

// The note's rows: its parts after each comma, as many to a row as fit the width, a
// part wider than a row broken at its spaces.
std::vector<std::string> noteRows(const std::string& note, const ReadoutFont& font, int width)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from < note.size()) {
        std::size_t end = note.find(", ", from);
        end = end == std::string::npos ? note.size() : end + 1;
        const std::string part = note.substr(from, end - from);
        if (textWidth(part, font) <= width) {
            pieces.push_back(part);
        } else {
            for (std::size_t at = 0; at < part.size();) {
                std::size_t space = part.find(' ', at);
                if (space == std::string::npos) space = part.size();
                pieces.push_back(part.substr(at, space - at));
                at = space + 1;
            }
        }
        from = end + 1;
    }
    std::vector<std::string> rows;
    for (const std::string& piece : pieces) {
        if (!rows.empty() && textWidth(rows.back() + " " + piece, font) <= width)
            rows.back() += " " + piece;
        else
            rows.push_back(piece);
    }
    return rows;
}

int advance(char c, const ReadoutFont& font) { return textWidth(std::string(1, c), font); }

// The end of the longest run of `text` from `from` that fits `width` after `lead`.
std::size_t fittingEnd(const std::string& text, std::size_t from, const std::string& lead, const ReadoutFont& font,
                       int width)
{
    int used = textWidth(lead, font);
    std::size_t end = from;
    while (end < text.size() && used + advance(text[end], font) <= width) used += advance(text[end++], font);
    return end;
}

}  // namespace

TypedLineRows typedLineRows(const TypedLine& line, const ReadoutFont& font, int windowWidth)
{
    // The text's room: the window less the box's padding, in which the cursor at the
    // text's end stands.
    const int width = windowWidth - 2 * readoutPadding(font);
    TypedLineRows shown;
    if (!line.note.empty()) shown.rows = noteRows(line.note, font, width);
    const std::string prompt = "> ", cut = "> ...";
    std::size_t from = 0;
    std::string lead = prompt;
    if (fittingEnd(line.text, 0, prompt, font, width) < line.cursor) {
        // The first character from which the text up to the cursor fits after the cut.
        lead = cut;
        from = line.cursor;
        for (int used = textWidth(cut, font); from > 0 && used + advance(line.text[from - 1], font) <= width;)
            used += advance(line.text[--from], font);
    }
    const std::size_t end = fittingEnd(line.text, from, lead, font, width);
    shown.rows.push_back(lead + line.text.substr(from, end - from));
    shown.beforeCursor = lead + line.text.substr(from, line.cursor - from);
    return shown;
}

int typedLineHeight(const TypedLine& line, const ReadoutFont& font, int windowWidth)
{
    if (!line.open) return 0;
    int width = 0, height = 0;
    readoutSize(typedLineRows(line, font, windowWidth).rows, font, width, height);
    return height;
}
