// glWindowPos, OpenGL 1.4's, places the pictures without a matrix in the way.
#define GL_GLEXT_PROTOTYPES
#include "lighting_views.h"

#include "frame.h"
#include "readout_draw.h"

#include "core/explain/colour_map.h"
#include "core/explain/pixel_lighting.h"
#include "core/explain/solids.h"
#include "core/model/run.h"
#include "core/text/difference_legend.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The last view drawn, for F3, and the buffers that each frame of a view fills again;
// outside the scene's box, the background's colour.
PixelScene keptScene;
std::vector<unsigned char> keptEquation, keptPicture, keptBackground(3);
std::vector<GLuint> keptDepthStencil;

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

// The corners of the box about a shape in its own coordinates: its mesh lies within.
void shapeCorners(const Shape& shape, Vector corners[8])
{
    double x = shape.a, y = shape.a, z0 = -shape.a, z1 = shape.a;
    switch (shape.kind) {
    case ShapeKind::sphere:
        break;
    case ShapeKind::torus:
        x = y = shape.a + shape.b;
        break;
    case ShapeKind::cube:
        x = y = z1 = shape.a / 2;
        z0 = -z1;
        break;
    case ShapeKind::cone:
        z0 = 0;
        z1 = shape.b;
        break;
    case ShapeKind::square:
        x = z1 = shape.a / 2;
        z0 = -z1;
        y = 0;
        break;
    }
    for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? x : -x, i & 2 ? y : -y, i & 4 ? z1 : z0};
}

// The window's box (in window pixels) that holds every pixel of the parts drawn, the
// marker's too, and `margin` pixels round them, within the rectangle: from the corners
// of the boxes about the parts, through the frame's camera (where one lies behind the
// eye, the whole rectangle). Empty where no part reaches the rectangle.
Box partsBox(const GLint viewport[4], const GLint rect[4], int margin)
{
    GLdouble modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    std::vector<std::pair<Shape, Pose>> parts;
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < solidCount; ++i)
            parts.push_back({solidShape(static_cast<Solid>(i), viewer), solidPose(static_cast<Solid>(i), copy == 1)});
        if (viewer.floorShown) parts.push_back({floorShape(viewer), floorPose(copy == 1)});
    }
    parts.push_back({markerShape, markerPose(viewer)});
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    bool behind = false;
    for (const auto& [shape, pose] : parts) {
        Vector corners[8];
        shapeCorners(shape, corners);
        for (const Vector& local : corners) {
            const Vector p = toWorld(pose, local);
            const double in[4] = {p.x, p.y, p.z, 1};
            double eye[4], clip[4];
            for (int r = 0; r < 4; ++r)
                eye[r] = modelview[r] * in[0] + modelview[4 + r] * in[1] + modelview[8 + r] * in[2] + modelview[12 + r];
            for (int r = 0; r < 4; ++r)
                clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                          projection[12 + r] * eye[3];
            if (clip[3] <= 1e-6) {
                behind = true;
                continue;
            }
            const double x = viewport[0] + (clip[0] / clip[3] + 1) * viewport[2] / 2;
            const double y = viewport[1] + (clip[1] / clip[3] + 1) * viewport[3] / 2;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (behind) return {rect[0], rect[1], rect[2], rect[3]};
    const auto within = [](double v, int low, int high) {
        return static_cast<int>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
    };
    const int l = within(std::floor(left) - margin, rect[0], rect[0] + rect[2]);
    const int r = within(std::ceil(right) + margin + 1, rect[0], rect[0] + rect[2]);
    const int b = within(std::floor(bottom) - margin, rect[1], rect[1] + rect[3]);
    const int t = within(std::ceil(top) + margin + 1, rect[1], rect[1] + rect[3]);
    if (r <= l || t <= b) return {rect[0], rect[1], 0, 0};
    return {l, b, r - l, t - b};
}

// The scene of the frame just drawn, whose pass marked each part's surface in the
// stencil, in the box about the parts: the surfaces from the stencil, the depth where
// the equation needs it and, where asked, OpenGL's picture. A pixel outside the box
// is the background's.
void readScene(const GLint viewport[4], const GLint rect[4], bool colours, PixelScene& scene)
{
    scene.windowWidth = viewport[2];
    scene.windowHeight = viewport[3];
    scene.splitLineWidth = std::max(1, static_cast<int>(std::lround(overlayScale())));
    scene.outlineWidth = std::max(1, static_cast<int>(std::lround(overlayScale() / 2)));
    const Box box = partsBox(viewport, rect, scene.outlineWidth + 2);
    scene.left = box.left - viewport[0];
    scene.bottom = box.bottom - viewport[1];
    scene.width = box.width;
    scene.height = box.height;
    const std::size_t count = static_cast<std::size_t>(scene.width) * scene.height;
    if (colours) {
        scene.openGL.resize(count * 3);
        if (count > 0)
            glReadPixels(box.left, box.bottom, box.width, box.height, GL_RGB, GL_UNSIGNED_BYTE, scene.openGL.data());
        // Any corner of the rectangle outside the box shows the background.
        for (int corner = 0; corner < 4; ++corner) {
            const int x = rect[0] + (corner & 1 ? rect[2] - 1 : 0), y = rect[1] + (corner & 2 ? rect[3] - 1 : 0);
            if (x >= box.left && x < box.left + box.width && y >= box.bottom && y < box.bottom + box.height)
                continue;
            glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, keptBackground.data());
            break;
        }
    }
    scene.surfaces.resize(count);
    scene.meshDistance.assign(count, 0);
    if (count == 0) return;
    // Depth and stencil in one read: 24 bits of depth over the 8 of the surface.
    keptDepthStencil.resize(count);
    glReadPixels(box.left, box.bottom, box.width, box.height, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 keptDepthStencil.data());
    // The box around the lit pixels, found on the way.
    int left = scene.width, right = -1, bottom = scene.height, top = -1;
    for (int row = 0; row < scene.height; ++row)
        for (int column = 0; column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const Surface surface = static_cast<Surface>(keptDepthStencil[i] & 0xff);
            scene.surfaces[i] = surface;
            if (!litByEquation(surface)) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            bottom = std::min(bottom, row);
            top = std::max(top, row);
        }

    // The depth buffer's values back to distances along the view axis, through the
    // perspective's two terms of z, where the equation needs them: in the box around
    // the lit pixels. The depth as OpenGL gives it in floats, of 2^24 - 1 steps.
    if (right < 0) return;
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int row = bottom; row <= top; ++row)
        for (int column = left; column <= right; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const float d = static_cast<float>((keptDepthStencil[i] >> 8) * (1.0 / 16777215.0));
            scene.meshDistance[i] = static_cast<float>(projection[14] / (2.0 * d - 1 + projection[10]));
        }
}

// Clears the part of the rectangle within columns [left, right) of the window to a
// colour of the screen's.
void clearColumns(const GLint rect[4], int left, int right, const unsigned char colour[3])
{
    left = std::max(left, rect[0]);
    right = std::min(right, rect[0] + rect[2]);
    if (right <= left || rect[3] <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, rect[1], right - left, rect[3]);
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The view's picture of the scene's box over OpenGL's, which the back buffer holds:
// round the box the difference's colour of none and the split's line, which runs
// from top to bottom.
void drawPicture(const GLint viewport[4], const GLint rect[4], const PixelScene& scene,
                 const std::vector<unsigned char>& picture)
{
    if (viewer.lightingView == LightingView::difference) {
        const MapColour none = colourMapAt(0);
        const unsigned char c[3] = {none.r, none.g, none.b};
        clearColumns(rect, rect[0], rect[0] + rect[2], c);
    }
    if (scene.width > 0 && scene.height > 0) {
        glWindowPos2i(viewport[0] + scene.left, viewport[1] + scene.bottom);
        glDrawPixels(scene.width, scene.height, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
    if (viewer.lightingView == LightingView::split) {
        const int middle = viewport[0] + splitColumn(scene.windowWidth);
        clearColumns(rect, middle - (scene.splitLineWidth - 1) / 2, middle + scene.splitLineWidth / 2 + 1, splitLine);
    }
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
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_PIXEL_MODE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
                 GL_SCISSOR_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);

    readScene(viewport, rect, true, keptScene);
    const bool whole = std::equal(viewport, viewport + 4, rect);
    LightingDifference measured = {false, 0, 0, 0, Surface::background, 0};
    const std::vector<unsigned char>& picture =
        lightingViewPicture(viewer, keptScene, keptEquation, keptPicture, measured);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    drawPicture(viewport, rect, keptScene, picture);
    // A measure of part of the window (F3's single pixel) would not be the window's.
    if (whole) viewerRun.lightingDifference = measured;
    if (whole && viewer.lightingView == LightingView::difference)
        drawLegend(viewport[2], viewport[3]);
    glPopClientAttrib();
    glPopAttrib();
}

void readPixelSurfaces(const GLint viewport[4], PixelScene& scene) { readScene(viewport, viewport, false, scene); }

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
    if (x < 0 || row < 0 || x >= s.windowWidth || row >= s.windowHeight) return false;
    const int column = x - s.left, line = row - s.bottom;
    if (column < 0 || line < 0 || column >= s.width || line >= s.height) {
        std::copy(keptBackground.begin(), keptBackground.end(), openGL);
        std::copy(keptBackground.begin(), keptBackground.end(), equation);
        return true;
    }
    const std::size_t i = (static_cast<std::size_t>(line) * s.width + column) * 3;
    std::copy(&s.openGL[i], &s.openGL[i] + 3, openGL);
    std::copy(&keptEquation[i], &keptEquation[i] + 3, equation);
    return true;
}
