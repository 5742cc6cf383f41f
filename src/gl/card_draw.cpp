#include "card_draw.h"

#include "frame.h"
#include "kept_image.h"
#include "lighting_views.h"
#include "pinned_draw.h"
#include "readout_draw.h"
#include "vertex_marks_draw.h"

#include "core/model/run.h"
#include "core/model/state.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The card's words and colours in a font, which its image and its size follow.
std::string cardKey(const PixelCard& card, const ReadoutFont& font)
{
    std::string key = card.openGLText + '\n' + card.equationText + '\n' + card.difference + '\n';
    for (int v = 0; v < card.vertexCount; ++v)
        for (const std::string& factor : card.factors[v]) key += factor + '\n';
    for (int i = 0; i < 3; ++i) key += std::to_string(card.openGL[i]) + ' ' + std::to_string(card.equation[i]) + ' ';
    for (int metric : {font.lineHeight, font.ascent, font.descent, font.glyphs['M' - firstGlyph].advance})
        key += std::to_string(metric) + ' ';
    return key;
}

bool sameBoxes(const std::vector<PixelBox>& a, const std::vector<PixelBox>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PixelBox)) == 0;
}

}  // namespace

CardLayout pixelCardLayout()
{
    // The place found last, and what it was found among: a still picture asks again
    // every frame, and the search tries every edge of every box.
    static struct {
        bool found = false;
        CardSurroundings around;
        std::string card;
        double textSize = 0;
        int margin = 0, gap = 0;
        CardLayout layout;
    } kept;
    if (!pinnedVectorsShown() || viewer.fullAccount || viewerRun.panelLines.empty()) return {};
    const ReadoutLayout readout = readoutLayout();
    if (readout.lines.empty()) return {};
    const PinnedVectorsShape shape = pinnedVectorsShape();
    if (!shape.visible) return {};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double scale = overlayScale();
    CardSurroundings around;
    // The point as drawPinnedVectors draws it, 3 pixels across at the picture's scale,
    // and a pixel round it.
    const double reach = 1.5 * scale + 1;
    around.point = pixelBoxAround(shape.point.x - reach, shape.point.y - reach, shape.point.x + reach,
                                  shape.point.y + reach);
    around.vectors = pinnedVectorsBoxes(shape, vectorLineWidth * scale);
    for (const PixelBox& b : vertexMarksBoxes()) around.vectors.push_back(b);
    around.readout = {readout.box, readout.panelBox, readout.bars};
    for (const PixelBox& b : differenceLegendBoxes(viewport[2], viewport[3])) around.readout.push_back(b);
    around.windowWidth = viewport[2];
    around.windowHeight = viewport[3];
    const int margin = static_cast<int>(std::lround(readoutMargin * scale));
    const int gap = static_cast<int>(std::lround(barsGap * 2 * scale));
    const std::string card = cardKey(viewerRun.card, readoutFontAt(readout.textSize));
    if (!kept.found || kept.textSize != readout.textSize || kept.margin != margin || kept.gap != gap ||
        kept.card != card || std::memcmp(&kept.around.point, &around.point, sizeof around.point) != 0 ||
        !sameBoxes(kept.around.vectors, around.vectors) || !sameBoxes(kept.around.readout, around.readout) ||
        kept.around.windowWidth != around.windowWidth || kept.around.windowHeight != around.windowHeight) {
        kept.layout = layOutCard(viewerRun.card, around, readoutFontAt, readout.textSize, margin, gap);
        kept.around = std::move(around);
        kept.card = card;
        kept.textSize = readout.textSize;
        kept.margin = margin;
        kept.gap = gap;
        kept.found = true;
    }
    return kept.layout;
}

void drawPixelCard()
{
    // The card's image, set again only when its text, its colours or its font change.
    static std::string key;
    static ReadoutImage image;
    static KeptImage kept;
    const CardLayout layout = pixelCardLayout();
    if (layout.box.width == 0) return;
    const ReadoutFont& font = readoutFontAt(layout.textSize);
    const std::string now = cardKey(viewerRun.card, font);
    if (now != key) {
        setCard(viewerRun.card, font, image);
        key = now;
    }
    drawKeptImage(kept, image.rgb.data(), image.width, image.height, false, layout.box.x, layout.box.y);
}
