// glWindowPos, OpenGL 1.4's, places the pictures without a matrix in the way.
#define GL_GLEXT_PROTOTYPES
#include "lighting_views.h"

#include "frame.h"
#include "readout_draw.h"

#include "core/explain/colour_map.h"
#include "core/explain/pixel_lighting.h"
#include "core/model/run.h"
#include "core/text/difference_legend.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The last view drawn, for F3.
PixelScene keptScene;
std::vector<unsigned char> keptEquation;

// The rectangle that a drawing reaches: the viewport, or the scissor box within it.
void drawnRectangle(const GLint viewport[4], GLint rect[4])
{
    std::copy(viewport, viewport + 4, rect);
    if (!glIsEnabled(GL_SCISSOR_TEST)) return;
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLint left = std::max(viewport[0], box[0]), bottom = std::max(viewport[1], box[1]);
    const GLint right = std::min(viewport[0] + viewport[2], box[0] + box[2]);
    const GLint top = std::min(viewport[1] + viewport[3], box[1] + box[3]);
    rect[0] = left;
    rect[1] = bottom;
    rect[2] = std::max(0, right - left);
    rect[3] = std::max(0, top - bottom);
}

// A rectangle of a picture, in its pixels from the lower left.
struct Box {
    int left, bottom, width, height;
};

PixelScene readScene(const GLint viewport[4], const GLint rect[4])
{
    PixelScene scene;
    scene.windowWidth = viewport[2];
    scene.windowHeight = viewport[3];
    scene.splitLineWidth = std::max(1, static_cast<int>(std::lround(overlayScale())));
    scene.left = rect[0] - viewport[0];
    scene.bottom = rect[1] - viewport[1];
    scene.width = rect[2];
    scene.height = rect[3];
    scene.outlineWidth = std::max(1, static_cast<int>(std::lround(overlayScale() / 2)));
    const std::size_t count = static_cast<std::size_t>(scene.width) * scene.height;
    scene.openGL.resize(count * 3);
    glReadPixels(rect[0], rect[1], rect[2], rect[3], GL_RGB, GL_UNSIGNED_BYTE, scene.openGL.data());

    drawFrame(FramePass::surfaces);
    std::vector<unsigned char> flat(count * 3);
    glReadPixels(rect[0], rect[1], rect[2], rect[3], GL_RGB, GL_UNSIGNED_BYTE, flat.data());
    // Each channel of the surfaces pass is near 0, 128 or 255: the surface of each of
    // the 27 mixes, asked once.
    const auto level = [](unsigned char c) { return c < 64 ? 0 : c < 192 ? 1 : 2; };
    Surface byLevels[27];
    for (int i = 0; i < 27; ++i) {
        const unsigned char steps[3] = {0, 128, 255};
        const unsigned char colour[3] = {steps[i / 9], steps[i / 3 % 3], steps[i % 3]};
        byLevels[i] = surfaceFromColour(colour);
    }
    scene.surfaces.resize(count);
    // The box around the lit pixels, found on the way.
    int left = scene.width, right = -1, bottom = scene.height, top = -1;
    for (int row = 0; row < scene.height; ++row)
        for (int column = 0; column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const Surface surface =
                byLevels[level(flat[i * 3]) * 9 + level(flat[i * 3 + 1]) * 3 + level(flat[i * 3 + 2])];
            scene.surfaces[i] = surface;
            if (!litByEquation(surface)) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            bottom = std::min(bottom, row);
            top = std::max(top, row);
        }

    // The depth buffer's values back to distances along the view axis, through the
    // perspective's two terms of z, where the equation needs them: in the box around
    // the lit pixels.
    scene.meshDistance.assign(count, 0);
    if (right < 0) return scene;
    const Box lit = {left, bottom, right - left + 1, top - bottom + 1};
    std::vector<float> depth(static_cast<std::size_t>(lit.width) * lit.height);
    glReadPixels(rect[0] + lit.left, rect[1] + lit.bottom, lit.width, lit.height, GL_DEPTH_COMPONENT, GL_FLOAT,
                 depth.data());
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int row = 0; row < lit.height; ++row)
        for (int column = 0; column < lit.width; ++column) {
            const float d = depth[static_cast<std::size_t>(row) * lit.width + column];
            scene.meshDistance[static_cast<std::size_t>(lit.bottom + row) * scene.width + lit.left + column] =
                static_cast<float>(projection[14] / (2.0 * d - 1 + projection[10]));
        }
    return scene;
}

// Over the surfaces pass, which the back buffer holds now.
void drawPicture(const GLint rect[4], const std::vector<unsigned char>& picture)
{
    glWindowPos2i(rect[0], rect[1]);
    glDrawPixels(rect[2], rect[3], GL_RGB, GL_UNSIGNED_BYTE, picture.data());
}

// The legend that the core lays out, over the picture: the colour map upright from
// none to 32/255, the mark above it in the map's brightest colour, the labels and
// the title in white.
void drawLegend(int width, int height)
{
    const ReadoutFont& font = readoutFont();
    const DifferenceLegend legend = differenceLegend(width, height, overlayScale(), font);
    if (!legend.shown) return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const PixelBox& bar = legend.bar;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 32; ++i) {
        const MapColour c = colourMapAt(i / 32.0);
        glColor3ub(c.r, c.g, c.b);
        const float y = bar.y + bar.height * i / 32.0f;
        glVertex2f(bar.x, y);
        glVertex2f(bar.x + bar.width, y);
    }
    glEnd();
    const MapColour most = colourMapAt(1);
    const PixelBox& mark = legend.mark;
    glColor3ub(most.r, most.g, most.b);
    glBegin(GL_TRIANGLES);
    glVertex2f(mark.x, mark.y);
    glVertex2f(mark.x + mark.width, mark.y);
    glVertex2f(mark.x + mark.width / 2.0f, mark.y + mark.height);
    glEnd();
    const unsigned char white[3] = {255, 255, 255};
    for (const std::vector<LegendText>* texts : {&legend.title, &legend.labels})
        for (const LegendText& t : *texts) {
            glRasterPos2i(t.x, t.baseline);
            drawTextHere(t.text, white);
        }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void drawLightingView()
{
    GLint viewport[4], rect[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    drawnRectangle(viewport, rect);
    if (rect[2] == 0 || rect[3] == 0) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_PIXEL_MODE_BIT | GL_DEPTH_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);

    keptScene = readScene(viewport, rect);
    const bool whole = std::equal(viewport, viewport + 4, rect);
    LightingDifference measured = {false, 0, 0, 0, Surface::background, 0};
    const std::vector<unsigned char> picture = lightingViewPicture(viewer, keptScene, keptEquation, measured);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    drawPicture(rect, picture);
    // A measure of part of the window (F3's single pixel) would not be the window's.
    if (whole) viewerRun.lightingDifference = measured;
    if (whole && viewer.lightingView == LightingView::difference)
        drawLegend(viewport[2], viewport[3]);
    glPopClientAttrib();
    glPopAttrib();
}

PixelScene readPixelScene(const GLint viewport[4], const GLint rect[4]) { return readScene(viewport, rect); }

std::vector<PixelBox> differenceLegendBoxes(int width, int height)
{
    if (viewer.lightingView != LightingView::difference) return {};
    const DifferenceLegend legend = differenceLegend(width, height, overlayScale(), readoutFont());
    if (!legend.shown) return {};
    std::vector<PixelBox> boxes = {legend.bar, legend.mark};
    for (const std::vector<LegendText>* texts : {&legend.title, &legend.labels})
        for (const LegendText& t : *texts) boxes.push_back(t.box);
    return boxes;
}

bool lightingViewColours(int x, int row, unsigned char openGL[3], unsigned char equation[3])
{
    const PixelScene& s = keptScene;
    const int column = x - s.left, line = row - s.bottom;
    if (column < 0 || line < 0 || column >= s.width || line >= s.height) return false;
    const std::size_t i = (static_cast<std::size_t>(line) * s.width + column) * 3;
    std::copy(&s.openGL[i], &s.openGL[i] + 3, openGL);
    std::copy(&keptEquation[i], &keptEquation[i] + 3, equation);
    return true;
}
