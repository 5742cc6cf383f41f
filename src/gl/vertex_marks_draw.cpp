#include "vertex_marks_draw.h"

#include "kept_image.h"
#include "lighting_views.h"
#include "pinned_draw.h"
#include "readout_draw.h"
#include "window_pixels.h"

#include "core/explain/vertex_marks.h"
#include "core/text/card_layout.h"
#include "core/model/run.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The labels, set again only when their text or the font changes.
struct SetLabels {
    const ReadoutFont* font = nullptr;
    int metrics[3] = {};
    std::string texts[3];
    LabelImage images[3];
};
SetLabels labels;
KeptImage keptLabels[3];

const SetLabels& labelsFor(const ReadoutFont& font, const char (&texts)[3][markLabelSize])
{
    const int metrics[3] = {font.lineHeight, font.ascent, font.descent};
    bool same = labels.font == &font && std::equal(metrics, metrics + 3, labels.metrics);
    for (int v = 0; v < 3; ++v) same = same && labels.texts[v] == texts[v];
    if (same) return labels;
    for (int v = 0; v < 3; ++v) {
        labels.texts[v] = texts[v];
        setLabel(texts[v], font, readoutInk, labels.images[v]);
    }
    labels.font = &font;
    std::copy(metrics, metrics + 3, labels.metrics);
    return labels;
}

// A disc as triangles of its centre and its rim, to go in one batch with others.
void disc(ScreenPoint centre, double radius)
{
    constexpr int sides = 32;
    for (int k = 0; k < sides; ++k) {
        const double a = 2 * M_PI * k / sides, b = 2 * M_PI * (k + 1) / sides;
        glVertex2d(centre.x, centre.y);
        glVertex2d(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
        glVertex2d(centre.x + radius * std::cos(b), centre.y + radius * std::sin(b));
    }
}

// The marks as this frame places them: the corners on screen, the labels set and
// their places; false where nothing is marked.
struct PlacedMarks {
    GLint viewport[4];
    ScreenPoint corners[3];
    const SetLabels* set;
    VertexMarksShape shape;
};

bool placeMarks(PlacedMarks& m)
{
    const PinnedTriangle& pin = viewerRun.pinnedTriangle;
    GLint mode;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER || !pin.found || !pinnedTriangleFollows(pin, viewer) || !surfaceDrawn(viewer, pin.surface))
        return false;
    GLdouble modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, m.viewport);
    for (int v = 0; v < 3; ++v) {
        const Vector& c = pin.corners[v];
        GLdouble x, y, z;
        if (!gluProject(c.x, c.y, c.z, modelview, projection, m.viewport, &x, &y, &z) || z < 0 || z > 1)
            return false;
        m.corners[v] = {x, y};
    }
    // The labels in the readout's font, none while the window has been too small to
    // take it; the readout, its panel and the bars are drawn over the marks.
    const ReadoutLayout readout = readoutLayout();
    const ReadoutFont& font = readoutFontAt(readout.textSize);
    m.set = font.lineHeight == 0 ? nullptr : &labelsFor(font, pin.labels);
    int widths[3] = {}, heights[3] = {};
    for (int v = 0; m.set && v < 3; ++v) {
        widths[v] = m.set->images[v].width;
        heights[v] = m.set->images[v].height;
    }
    // Off the vectors, their letters and the difference's legend as well, which are
    // drawn over the marks too.
    std::vector<PixelBox> over = {readout.box, readout.panelBox, readout.bars};
    const PinnedVectorsShape vectors = pinnedVectorsShape();
    if (vectors.visible)
        for (const PixelBox& b : pinnedVectorsBoxes(vectors, vectorLineWidth * overlayScale())) over.push_back(b);
    for (const PixelBox& b : differenceLegendBoxes(m.viewport[2], m.viewport[3])) over.push_back(b);
    std::vector<LabelBox> covered;
    for (const PixelBox& b : over)
        if (b.width > 0 && b.height > 0)
            covered.push_back({double(b.x), double(b.y), double(b.width), double(b.height)});
    m.shape = layOutVertexMarks(m.corners, widths, heights, overlayScale(), m.viewport, covered);
    return true;
}

}  // namespace

std::vector<PixelBox> vertexMarksBoxes()
{
    PlacedMarks m;
    if (!placeMarks(m)) return {};
    std::vector<PixelBox> boxes;
    const double outer = m.shape.discRadius + 2 * m.shape.ringWidth;
    const auto add = [&](double x, double y, double width, double height) {
        boxes.push_back(pixelBoxAround(x, y, x + width, y + height));
    };
    for (int v = 0; v < 3; ++v) {
        add(m.corners[v].x - outer, m.corners[v].y - outer, 2 * outer, 2 * outer);
        const LabelBox& l = m.shape.labels[v];
        if (m.set) add(l.x, l.y, l.width, l.height);
    }
    return boxes;
}

void drawVertexMarks()
{
    PlacedMarks m;
    if (!placeMarks(m)) return;
    const PinnedTriangle& pin = viewerRun.pinnedTriangle;
    const GLint* viewport = m.viewport;
    const ScreenPoint* corners = m.corners;
    const SetLabels* set = m.set;
    const VertexMarksShape& shape = m.shape;

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    beginWindowPixels(viewport);
    // Each ring's three discs in one batch, the dark ones under the white under the
    // vertices' colours.
    glBegin(GL_TRIANGLES);
    glColor3ubv(readoutBox);
    for (int v = 0; v < 3; ++v) disc(corners[v], shape.discRadius + 2 * shape.ringWidth);
    glColor3ubv(readoutInk);
    for (int v = 0; v < 3; ++v) disc(corners[v], shape.discRadius + shape.ringWidth);
    for (int v = 0; v < 3; ++v) {
        glColor3fv(pin.colours[v]);
        disc(corners[v], shape.discRadius);
    }
    glEnd();
    endWindowPixels();
    if (set) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (int v = 0; v < 3; ++v) {
            const LabelImage& l = set->images[v];
            drawKeptImage(keptLabels[v], l.rgba.data(), l.width, l.height, true,
                          static_cast<int>(std::lround(shape.labels[v].x)),
                          static_cast<int>(std::lround(shape.labels[v].y)));
        }
    }
    glPopAttrib();
}
