#include "pinned_draw.h"
#include "core/text/text_image.h"

#include "kept_image.h"
#include "readout_draw.h"
#include "window_pixels.h"

#include "core/explain/pinned_vectors.h"
#include "core/explain/pixel_terms.h"
#include "core/explain/term_bars.h"
#include "core/model/run.h"
#include "core/text/bars_legend.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned char vectorColours[pinnedVectorCount][3] = {
    {0, 255, 255}, {255, 255, 0}, {255, 0, 255}, {255, 255, 255}, {255, 128, 0}};

// The letters and the legend, set again only when the font or the overlay's scale
// changes: the font's size shows in its metrics and advances.
struct SetText {
    double scale = 0;
    int metrics[3] = {};
    int advance[glyphCount] = {};
    bool set = false;
    LabelImage letters[pinnedVectorCount];
    ReadoutImage legend;
};
SetText text;
// The letters and the bars drawn from textures kept between frames.
KeptImage keptLetters[pinnedVectorCount], keptBars;

const SetText& textFor(const ReadoutFont& font, double scale)
{
    const int metrics[3] = {font.lineHeight, font.ascent, font.descent};
    int advance[glyphCount];
    for (int g = 0; g < glyphCount; ++g) advance[g] = font.glyphs[g].advance;
    if (text.set && text.scale == scale && std::memcmp(text.metrics, metrics, sizeof metrics) == 0 &&
        std::memcmp(text.advance, advance, sizeof advance) == 0)
        return text;
    for (int i = 0; i < pinnedVectorCount; ++i)
        setLabel(std::string(1, pinnedVectorLetters[i]), font, vectorColours[i], text.letters[i]);
    setBarsLegend(font, scale, text.legend);
    text.scale = scale;
    std::memcpy(text.metrics, metrics, sizeof metrics);
    std::memcpy(text.advance, advance, sizeof advance);
    text.set = true;
    return text;
}

void vertex(ScreenPoint p) { glVertex2d(p.x, p.y); }

}  // namespace

PinnedVectorsShape pinnedVectorsShape()
{
    const LightingResult r = pinnedLighting(viewer);
    const LightFactors& f = r.lights[0];
    ScreenCamera camera;
    glGetDoublev(GL_MODELVIEW_MATRIX, camera.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, camera.projection);
    glGetIntegerv(GL_VIEWPORT, camera.viewport);
    // D is a direction, the same at every point: drawn from the point like the others.
    const Vector directions[pinnedVectorCount] = {r.N, f.L, r.V, f.H, f.D};
    // The readout, F3's panel and the bars are drawn over the vectors, whose letters are
    // set at the readout's text size; no letters while the window has been too small to
    // take the font.
    const ReadoutLayout readout = readoutLayout();
    const ReadoutFont& font = readoutFontAt(readout.textSize);
    const double scale = overlayScale();
    const SetText* set = font.lineHeight == 0 ? nullptr : &textFor(font, scale);
    int widths[pinnedVectorCount] = {}, heights[pinnedVectorCount] = {};
    for (int i = 0; set && i < pinnedVectorCount; ++i) {
        widths[i] = set->letters[i].width;
        heights[i] = set->letters[i].height;
    }
    std::vector<LabelBox> covered;
    for (const PixelBox& b : {readout.box, readout.panelBox, readout.bars})
        if (b.width > 0 && b.height > 0)
            covered.push_back({double(b.x), double(b.y), double(b.width), double(b.height)});
    return layOutPinnedVectors(camera, viewer.pinnedPoint, directions, widths, heights, scale, covered);
}

void drawPinnedVectors()
{
    const PinnedVectorsShape shape = pinnedVectorsShape();
    if (!shape.visible) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const ReadoutFont& font = readoutFontAt(readoutLayout().textSize);
    const double scale = overlayScale();
    const SetText* set = font.lineHeight == 0 ? nullptr : &textFor(font, scale);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_TRANSFORM_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    // Over the scene, in window pixels: a fixed length on screen, never hidden.
    glDisable(GL_DEPTH_TEST);
    beginWindowPixels(viewport);
    glLineWidth(static_cast<float>(vectorLineWidth * scale));
    // H and D first, so that N and L, which they often lie close to, stay on top.
    for (int i : {3, 4, 2, 0, 1}) {
        const VectorShape& v = shape.vectors[i];
        glColor3ubv(vectorColours[i]);
        if (v.ring) {
            constexpr int sides = 48;
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < sides; ++k) {
                const double a = 2 * M_PI * k / sides;
                glVertex2d(shape.point.x + v.ringRadius * std::cos(a), shape.point.y + v.ringRadius * std::sin(a));
            }
            glEnd();
            continue;
        }
        glBegin(GL_LINES);
        vertex(shape.point);
        vertex(v.tip);
        glEnd();
        glBegin(GL_TRIANGLES);
        vertex(v.tip);
        vertex(v.headLeft);
        vertex(v.headRight);
        glEnd();
    }
    // The point itself, which every arrow leaves.
    glColor3ub(255, 255, 255);
    glPointSize(static_cast<float>(3 * scale));
    glBegin(GL_POINTS);
    vertex(shape.point);
    glEnd();
    endWindowPixels();

    if (set) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (int i = 0; i < pinnedVectorCount; ++i) {
            const LabelImage& l = set->letters[i];
            const LabelBox& b = shape.vectors[i].label;
            drawKeptImage(keptLetters[i], l.rgba.data(), l.width, l.height, true, static_cast<int>(std::lround(b.x)),
                          static_cast<int>(std::lround(b.y)));
        }
    }
    glPopAttrib();
}

void drawTermBars()
{
    const ReadoutLayout layout = readoutLayout();
    const PixelBox& bars = layout.bars;
    if (bars.height == 0) return;
    const LightingResult r = pinnedLighting(viewer);
    ReadoutImage image;
    const double scale = overlayScale();
    setTermBarsWithLegend(r.terms, textFor(readoutFontAt(layout.textSize), scale).legend, scale, image);
    // The bars' image is set each frame, but sent again only when its bytes change.
    drawKeptImage(keptBars, image.rgb.data(), image.width, image.height, false, bars.x, bars.y);
}
