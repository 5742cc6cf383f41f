#include "core/text/card_layout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

const char* const cardTableHeading[cardFactorCount] = {"N.L", "specular", "(N.H)^s", "spot", "attenuation"};

namespace {

const char* const swatchLabels[2] = {"OpenGL's", "the equation's"};

// The sentence's rows at most: with the swatches' two and the table's four, the card
// stays within about 8 rows.
constexpr std::size_t differenceRows = 3;

// The text at its spaces, each row as many words as `width` holds (a word longer
// than that alone on its row), the rows after the first led by `indent`.
std::vector<std::string> wrapWords(const std::string& text, const ReadoutFont& font, int width,
                                   const std::string& indent)
{
    std::vector<std::string> rows;
    std::string row;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        const std::string longer = row.empty() ? (rows.empty() ? "" : indent) + word : row + " " + word;
        if (!row.empty() && textWidth(longer, font) > width) {
            rows.push_back(row);
            row = indent + word;
        } else {
            row = longer;
        }
        from = to + 1;
    }
    rows.push_back(row);
    return rows;
}

// Where everything of the card lies, from its upper left corner inside the padding:
// the swatch's side, the values' column, the table's columns.
struct CardGeometry {
    int padding, swatch, values;
    std::vector<int> columns;  // the left edge of each of the table's columns
    int swatchesWidth, tableWidth;
};

CardGeometry geometry(const CardText& text, const ReadoutFont& font)
{
    CardGeometry g;
    g.padding = readoutPadding(font);
    g.swatch = font.ascent + font.descent;
    const int labels = std::max(textWidth(text.swatchLabels[0], font), textWidth(text.swatchLabels[1], font));
    g.values = g.swatch + g.padding + labels + g.padding;
    g.swatchesWidth =
        g.values + std::max(textWidth(text.swatchValues[0], font), textWidth(text.swatchValues[1], font));
    g.tableWidth = 0;
    for (const std::vector<std::string>& row : text.table)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (g.columns.size() <= c) g.columns.resize(c + 1, 0);
            g.columns[c] = std::max(g.columns[c], textWidth(row[c], font));
        }
    // From widths to left edges, a padding apart.
    int x = 0;
    for (int& column : g.columns) {
        const int width = column;
        column = x;
        x += width + g.padding;
    }
    if (!g.columns.empty()) g.tableWidth = x - g.padding;
    return g;
}

int textRowsWidth(const std::vector<std::string>& rows, const ReadoutFont& font)
{
    int widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, textWidth(row, font));
    return widest;
}

// The coverage of a run of text laid into a plane, rows from the bottom, its pen at
// (x, baseline); the larger coverage holds where two meet.
void setRun(const std::string& run, const ReadoutFont& font, int x, int baseline, int width,
            std::vector<unsigned char>& plane)
{
    TextCoverage line;
    setTextLine(run, font, line);
    const int height = static_cast<int>(plane.size()) / std::max(width, 1);
    for (int y = 0; y < line.height; ++y)
        for (int column = 0; column < line.width; ++column) {
            const int px = x - line.pen + column, py = baseline - font.descent + y;
            if (px < 0 || px >= width || py < 0 || py >= height) continue;
            unsigned char& p = plane[std::size_t(py) * width + px];
            p = std::max(p, line.coverage[std::size_t(y) * line.width + column]);
        }
}

std::size_t rowCount(const CardText& text) { return 2 + text.difference.size() + text.table.size(); }

bool overlaps(const PixelBox& a, const PixelBox& b)
{
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PixelBox grown(const PixelBox& b, int by) { return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by}; }

// The smallest box of whole pixels that holds the points.
PixelBox boxAround(std::initializer_list<ScreenPoint> points, double grow)
{
    double left = points.begin()->x, right = left, bottom = points.begin()->y, top = bottom;
    for (const ScreenPoint& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return pixelBoxAround(left - grow, bottom - grow, right + grow, top + grow);
}

}  // namespace

CardText cardText(const PixelCard& card, const ReadoutFont& font)
{
    CardText text;
    for (int i = 0; i < 2; ++i) text.swatchLabels[i] = swatchLabels[i];
    text.swatchValues[0] = card.openGLText;
    text.swatchValues[1] = card.equationText;
    if (card.vertexCount > 0) {
        text.table.push_back({""});
        for (const char* heading : cardTableHeading) text.table.back().push_back(heading);
        for (int v = 0; v < card.vertexCount; ++v) {
            text.table.push_back({std::to_string(v + 1)});
            for (const std::string& factor : card.factors[v]) text.table.back().push_back(factor);
        }
    }
    const CardGeometry g = geometry(text, font);
    int width = std::max(g.swatchesWidth, g.tableWidth);
    text.difference = wrapWords(card.difference, font, width, "");
    // Wider, a twentieth at a time, until the sentence takes 3 rows at most.
    while (text.difference.size() > differenceRows && width < textWidth(card.difference, font)) {
        width += std::max(1, width / 20);
        text.difference = wrapWords(card.difference, font, width, "");
    }
    return text;
}

void cardSize(const PixelCard& card, const ReadoutFont& font, int& width, int& height)
{
    const CardText text = cardText(card, font);
    const CardGeometry g = geometry(text, font);
    width = std::max({g.swatchesWidth, g.tableWidth, textRowsWidth(text.difference, font)}) + 2 * g.padding;
    height = static_cast<int>(rowCount(text)) * font.lineHeight + 2 * g.padding;
}

void setCard(const PixelCard& card, const ReadoutFont& font, ReadoutImage& image)
{
    const CardText text = cardText(card, font);
    const CardGeometry g = geometry(text, font);
    cardSize(card, font, image.width, image.height);
    std::vector<unsigned char> plane(std::size_t(image.width) * image.height, 0);
    const int left = g.padding;
    int baseline = image.height - g.padding - font.lineHeight + font.descent;
    int swatchBaselines[2];
    for (int i = 0; i < 2; ++i) {
        swatchBaselines[i] = baseline;
        setRun(text.swatchLabels[i], font, left + g.swatch + g.padding, baseline, image.width, plane);
        setRun(text.swatchValues[i], font, left + g.values, baseline, image.width, plane);
        baseline -= font.lineHeight;
    }
    for (const std::string& row : text.difference) {
        setRun(row, font, left, baseline, image.width, plane);
        baseline -= font.lineHeight;
    }
    for (const std::vector<std::string>& row : text.table) {
        for (std::size_t c = 0; c < row.size(); ++c)
            setRun(row[c], font, left + g.columns[c], baseline, image.width, plane);
        baseline -= font.lineHeight;
    }
    image.rgb.resize(plane.size() * 3);
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const int c = plane[i];
        for (int k = 0; k < 3; ++k)
            image.rgb[i * 3 + k] =
                static_cast<unsigned char>((readoutBox[k] * (255 - c) + readoutInk[k] * c + 127) / 255);
    }
    // Each swatch over the text's band of its row, its edge a twelfth of its side.
    const int edge = std::max(1, g.swatch / 12);
    const float* const colours[2] = {card.openGL, card.equation};
    for (int i = 0; i < 2; ++i) {
        const int bottom = swatchBaselines[i] - font.descent;
        for (int y = bottom; y < bottom + g.swatch; ++y)
            for (int x = left; x < left + g.swatch; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const bool onEdge = x < left + edge || x >= left + g.swatch - edge || y < bottom + edge ||
                                    y >= bottom + g.swatch - edge;
                unsigned char* p = &image.rgb[(std::size_t(y) * image.width + x) * 3];
                for (int k = 0; k < 3; ++k) {
                    const float c = std::clamp(colours[i][k], 0.0f, 1.0f);
                    p[k] = onEdge ? cardSwatchEdge[k] : static_cast<unsigned char>(std::lround(c * 255));
                }
            }
    }
}

std::vector<PixelBox> pinnedVectorsBoxes(const PinnedVectorsShape& shape, double lineWidth)
{
    std::vector<PixelBox> boxes;
    if (!shape.visible) return boxes;
    const double half = lineWidth / 2 + 1;
    for (const VectorShape& v : shape.vectors) {
        if (v.ring) {
            const double r = v.ringRadius + half;
            const ScreenPoint& c = shape.point;
            boxes.push_back(boxAround({{c.x - r, c.y - r}, {c.x + r, c.y + r}}, 0));
        } else {
            const double length = std::hypot(v.tip.x - shape.point.x, v.tip.y - shape.point.y);
            // An arrow is a sixth of the window's height: one longer on screen (seen
            // nearly end on, near the eye) is cut no finer than the longest.
            const double cut = length / (4 * lineWidth + 8);
            const int pieces = std::isfinite(cut) ? static_cast<int>(std::ceil(std::clamp(cut, 1.0, 256.0))) : 1;
            for (int i = 0; i < pieces; ++i) {
                const double a = double(i) / pieces, b = double(i + 1) / pieces;
                const ScreenPoint from = {shape.point.x + a * (v.tip.x - shape.point.x),
                                          shape.point.y + a * (v.tip.y - shape.point.y)};
                const ScreenPoint to = {shape.point.x + b * (v.tip.x - shape.point.x),
                                        shape.point.y + b * (v.tip.y - shape.point.y)};
                boxes.push_back(boxAround({from, to}, half));
            }
            boxes.push_back(boxAround({v.tip, v.headLeft, v.headRight}, half));
        }
        const LabelBox& l = v.label;
        if (l.width > 0 && l.height > 0)
            boxes.push_back(boxAround({{l.x, l.y}, {l.x + l.width, l.y + l.height}}, 0));
    }
    return boxes;
}

PixelBox placeCard(int width, int height, const CardSurroundings& s, int margin, int gap)
{
    std::vector<PixelBox> clear = {grown(s.point, gap)};
    for (const std::vector<PixelBox>* list : {&s.vectors, &s.readout})
        for (const PixelBox& b : *list)
            if (b.width > 0 && b.height > 0) clear.push_back(grown(b, gap));
    // The nearest place lies against an edge of a box to keep clear of or of the
    // margins, or centred on the point across or along.
    const double px = s.point.x + s.point.width / 2.0, py = s.point.y + s.point.height / 2.0;
    std::vector<int> xs = {margin, s.windowWidth - margin - width, static_cast<int>(std::lround(px - width / 2.0))};
    std::vector<int> ys = {margin, s.windowHeight - margin - height, static_cast<int>(std::lround(py - height / 2.0))};
    for (const PixelBox& b : clear) {
        xs.insert(xs.end(), {b.x - width, b.x + b.width});
        ys.insert(ys.end(), {b.y - height, b.y + b.height});
    }
    PixelBox best;
    double bestDistance = 0, bestMiddle = 0;
    for (int y : ys)
        for (int x : xs) {
            const PixelBox place = {x, y, width, height};
            if (x < margin || y < margin || x + width > s.windowWidth - margin || y + height > s.windowHeight - margin)
                continue;
            if (std::any_of(clear.begin(), clear.end(), [&](const PixelBox& b) { return overlaps(place, b); }))
                continue;
            const double dx = std::max({x - px, 0.0, px - (x + width)});
            const double dy = std::max({y - py, 0.0, py - (y + height)});
            const double distance = dx * dx + dy * dy;
            const double cx = x + width / 2.0 - px, cy = y + height / 2.0 - py;
            const double middle = cx * cx + cy * cy;
            if (best.width == 0 || distance < bestDistance || (distance == bestDistance && middle < bestMiddle)) {
                best = place;
                bestDistance = distance;
                bestMiddle = middle;
            }
        }
    return best;
}

CardLayout layOutCard(const PixelCard& card, const CardSurroundings& surroundings, const ReadoutFonts& fonts,
                      int textSize, int margin, int gap)
{
    // At most half of the window, as the readout is; not half with the readout, which
    // at the start-up window's size leaves the card no room beside the full readout.
    const long room = long(surroundings.windowWidth) * surroundings.windowHeight / 2;
    for (int size = std::clamp(textSize, textSizeMin, textSizeMax); size >= textSizeMin; --size) {
        int width = 0, height = 0;
        cardSize(card, fonts(size), width, height);
        if (long(width) * height > room) continue;
        const PixelBox box = placeCard(width, height, surroundings, margin, gap);
        if (box.width > 0) return {box, size};
    }
    return {};
}

std::vector<std::string> wrapAccount(const std::vector<std::string>& lines, const ReadoutFont& font, int width)
{
    std::vector<std::string> wrapped;
    if (width < accountWidthLeast * textWidth("n", font)) return wrapped;
    for (const std::string& line : lines) {
        const std::vector<std::string> rows =
            textWidth(line, font) <= width ? std::vector<std::string>{line} : wrapWords(line, font, width, "    ");
        wrapped.insert(wrapped.end(), rows.begin(), rows.end());
    }
    return wrapped;
}

std::vector<std::string> accountPage(const std::vector<std::string>& wrapped, int rows, int page)
{
    if (rows < accountPageLeast) return {};
    if (wrapped.size() <= std::size_t(rows)) return wrapped;
    const int perPage = rows - 1;
    const int pages = (static_cast<int>(wrapped.size()) + perPage - 1) / perPage;
    const int shown = page % pages;
    std::vector<std::string> lines(wrapped.begin() + shown * perPage,
                                   wrapped.begin() + std::min<std::size_t>(wrapped.size(), (shown + 1) * perPage));
    lines.push_back("page " + std::to_string(shown + 1) + " of " + std::to_string(pages) +
                    ": choose Full Account of the Pixel again for the next");
    return lines;
}
