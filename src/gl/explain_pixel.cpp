#include "explain_pixel.h"
#include "card_draw.h"

#include "frame.h"
#include "lighting_views.h"
#include "readout_draw.h"

#include "gl/capture.h"

#include "core/explain/pixel_lighting.h"
#include "core/explain/screen_triangles.h"
#include "core/model/run.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void readPixel(int x, int y, unsigned char rgb[3])
{
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

// What the screen keeps of each channel.
void screenBits(int bits[3])
{
    const GLenum names[] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS};
    for (int i = 0; i < 3; ++i) glGetIntegerv(names[i], &bits[i]);
}

// A pixel in the screen's own steps. Read as floats, which keep a channel of any
// depth: a byte would give a 5-bit channel's 12 / 31 as 99 / 255.
void readScreen(int x, int y, const int bits[3], int steps[3])
{
    // A pixel past the drawable, which a resize on its way leaves the viewport larger
    // than, is not read at all: it stays black.
    GLfloat rgb[3] = {0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, rgb);
    for (int i = 0; i < 3; ++i) {
        const int top = (1 << bits[i]) - 1;
        steps[i] = std::clamp(static_cast<int>(std::lround(rgb[i] * top)), 0, top);
    }
}

// The camera's matrices and the viewport as the frame leaves them.
struct View {
    GLint viewport[4];
    GLdouble projection[16], modelview[16];
};

// The polygons of one surface that a pass sends to the rasteriser within the square of
// this size around (cx, cy), with the colours that OpenGL lit their vertices in,
// unrounded. The pick matrix narrows the pass to the square and the frame draws the
// one surface alone, so that it costs little more than the polygons there; polygons
// that cross the square's edge come back cut at it, with `cut` set.
std::vector<ScreenPolygon> feedback(FramePass pass, Surface surface, double cx, double cy, double size,
                                    const View& view, std::vector<bool>& cut)
{
    static std::vector<GLfloat> buffer(1 << 16);
    const GLint* vp = view.viewport;
    GLint size_ = -1;
    while (size_ < 0) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        GLint pickViewport[4] = {vp[0], vp[1], vp[2], vp[3]};
        gluPickMatrix(cx, cy, size, size, pickViewport);
        glMultMatrixd(view.projection);
        glMatrixMode(GL_MODELVIEW);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        drawFrame(pass, surface);
        size_ = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        if (size_ < 0) buffer.resize(buffer.size() * 4);
    }

    std::vector<ScreenPolygon> polygons;
    cut.clear();
    const auto onEdge = [&](double v, double low, double high) {
        return std::fabs(v - low) < 1e-3 || std::fabs(v - high) < 1e-3;
    };
    for (GLint i = 0; i < size_;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        int count = 0;
        bool polygon = false;
        switch (token) {
        case GL_POLYGON_TOKEN:
            count = static_cast<int>(buffer[i++]);
            polygon = true;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            count = 2;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            count = 1;
            break;
        default:  // GL_PASS_THROUGH_TOKEN
            ++i;
            continue;
        }
        ScreenPolygon p;
        bool edge = false;
        for (int v = 0; v < count; ++v, i += 7) {
            // Back from the square, which the pick matrix spread over the viewport.
            const double px = buffer[i], py = buffer[i + 1];
            edge = edge || onEdge(px, vp[0], vp[0] + vp[2]) || onEdge(py, vp[1], vp[1] + vp[3]);
            ScreenVertex fv;
            fv.x = cx + (px - vp[0] - vp[2] / 2.0) * size / vp[2];
            fv.y = cy + (py - vp[1] - vp[3] / 2.0) * size / vp[3];
            fv.z = buffer[i + 2];
            for (int c = 0; c < 4; ++c) fv.colour[c] = buffer[i + 3 + c];
            p.push_back(fv);
        }
        if (!polygon) continue;
        polygons.push_back(p);
        cut.push_back(edge);
    }
    return polygons;
}

Vector unproject(const View& view, const ScreenVertex& v)
{
    GLdouble p[3];
    gluUnProject(v.x, v.y, v.z, view.modelview, view.projection, view.viewport, &p[0], &p[1], &p[2]);
    return {p[0], p[1], p[2]};
}

// The distance along the view axis, OpenGL's clip w, of a world point.
double clipW(const View& view, Vector p)
{
    const GLdouble* m = view.modelview;
    return -(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

// The triangle under the pixel centre, its vertices lit by every term pass and by the
// picture, and the terms interpolated to the pixel as the shade model does.
void findTriangle(const View& view, double cx, double cy, PixelTerms& t)
{
    // The smallest square that holds the whole triangle: one that cuts it returns the
    // cut polygon, not the triangle that OpenGL lit.
    const double largest = 2.0 * std::max(view.viewport[2], view.viewport[3]);
    double size = 16;
    std::vector<bool> cut;
    std::vector<ScreenPolygon> polygons = feedback(FramePass::picture, t.surface, cx, cy, size, view, cut);
    FrontTriangle found = frontmost(polygons, cx, cy);
    while (found.polygon >= 0 && cut[found.polygon] && size < largest) {
        size *= 4;
        polygons = feedback(FramePass::picture, t.surface, cx, cy, size, view, cut);
        found = frontmost(polygons, cx, cy);
    }
    if (found.polygon < 0) return;
    t.triangle = true;
    t.vertexCount = 3;
    const ScreenPolygon& triangle = polygons[found.polygon];
    double clip[3];
    for (int v = 0; v < 3; ++v) {
        const ScreenVertex& fv = triangle[found.corner[v]];
        t.vertices[v].world = unproject(view, fv);
        clip[v] = clipW(view, t.vertices[v].world);
        for (int c = 0; c < 3; ++c) t.vertices[v].picture[c] = fv.colour[c];
    }
    perspectiveWeights(found.weights, clip, t.weights);
    // The last vertex of a triangle as OpenGL sends it gives a flat triangle its colour.
    t.flat = viewer.shadeModel == ShadeModel::flat;
    t.flatVertex = 2;

    for (int term = 0; term < materialTermCount; ++term) {
        polygons = feedback(termPass(static_cast<MaterialTerm>(term)), t.surface, cx, cy, size, view, cut);
        const FrontTriangle same = frontmost(polygons, cx, cy);
        if (same.polygon < 0) continue;
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 3; ++c) t.vertices[v].terms[term][c] = polygons[same.polygon][same.corner[v]].colour[c];
    }
    // The terms by MaterialTerm, then the picture.
    float* const terms[] = {t.emission, t.ambient, t.diffuse, t.specular, t.openGL};
    for (int pass = 0; pass <= materialTermCount; ++pass)
        for (int c = 0; c < 3; ++c) {
            const auto colour = [&](int v) {
                return pass < materialTermCount ? t.vertices[v].terms[pass][c] : t.vertices[v].picture[c];
            };
            if (t.flat) {
                terms[pass][c] = colour(t.flatVertex);
                continue;
            }
            double value = 0;
            for (int v = 0; v < 3; ++v) value += t.weights[v] * colour(v);
            terms[pass][c] = static_cast<float>(value);
        }
}

// The true surface point under the pixel, or where the ray meets the triangle's plane
// when it passes just beside the true surface, at a silhouette.
void findPoint(const View& view, int x, int y, PixelTerms& t)
{
    Vector origin, direction;
    pixelRay(viewer, x, y, view.viewport[2], view.viewport[3], origin, direction);
    const Shape shape = surfaceShape(t.surface);
    const Pose pose = surfacePose(t.surface, viewer);
    const SurfaceHit hit = surfaceUnderRay(viewer, t.surface, origin, direction);
    if (hit.hit) {
        t.point = hit.point;
        t.normal = hit.normal;
    } else if (t.triangle) {
        const Vector a = t.vertices[0].world, b = t.vertices[1].world, c = t.vertices[2].world;
        const Vector plane = cross(b - a, c - a);
        const double along = dot(plane, direction);
        if (along == 0) return;
        t.point = origin + (dot(plane, a - origin) / along) * direction;
        t.normal = shapeNormal(shape, pose, t.point);
    } else {
        return;
    }
    t.onSurface = true;
    t.inputs = lightingInputs(viewer, surfaceMaterial(t.surface, viewer), currentLightModel(viewer));
    t.equation = evaluateLighting(t.inputs, t.point, t.normal, facesAwayFromEye(t.point, t.normal, t.inputs.eye));
    if (!t.triangle) return;
    const Vector corners[3] = {t.vertices[0].world, t.vertices[1].world, t.vertices[2].world};
    vertexFactors(t.inputs, shape, pose, corners, t.equation.backFace, t.vertexFactors);
}

}  // namespace

bool explainPixel(int x, int y, PixelTerms& terms)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const int row = height - 1 - y;  // OpenGL counts rows from the bottom
    terms = PixelTerms{};
    terms.x = x;
    terms.y = y;
    terms.view = viewer.lightingView;
    terms.windowWidth = width;
    terms.windowHeight = height;
    screenBits(terms.screenBits);

    // In the side-by-side view the picture under the pixel is explained as a window of
    // its own, its box: drawn alone there, through its own projection, as the view it
    // shows. The pixel's place in that picture, from its upper left, gives its ray.
    const SideBySideHalf half = viewer.lightingView == LightingView::sideBySide
                                    ? sideBySideHalfAt(x, row, width, height)
                                    : SideBySideHalf::outside;
    if (half != SideBySideHalf::outside) enterPicture(half);
    const LightingView shown = viewer.lightingView;
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    const int boxColumn = x - box[0], boxRow = row - box[1], boxY = box[3] - 1 - boxRow;

    glPushAttrib(GL_SCISSOR_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    packRowsTightly();
    glReadBuffer(GL_BACK);
    // The surfaces pass needs only the one pixel: the scissor spares it the rest of
    // the window and leaves that pixel as the whole frame would have it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, row, 1, 1);
    unsigned char flat[3];
    drawFrame(FramePass::surfaces);
    readPixel(x, row, flat);
    terms.surface = surfaceFromColour(flat);
    // The surface's own colour, where the picture has the pinned point's vectors,
    // which may cross the pixel (they start where the pointer pinned the point), from
    // the scene drawn without them.
    const bool vectors = pinnedVectorsShown();
    if (vectors) {
        drawFrame(FramePass::scene);
        readScreen(x, row, terms.screenBits, terms.screen);
    }
    glDisable(GL_SCISSOR_TEST);
    if (viewer.readout != ReadoutMode::hidden) {
        // F3's panel or card and the term bars are drawn as parts of the readout.
        const ReadoutLayout readout = readoutLayout();
        if (inBox(readout.box, x, row) || inBox(readout.panelBox, x, row) || inBox(readout.bars, x, row) ||
            inBox(pixelCardLayout().box, x, row))
            terms.surface = Surface::readout;
    }

    if (isSolid(terms.surface)) {
        View view;
        std::copy(box, box + 4, view.viewport);
        glGetDoublev(GL_PROJECTION_MATRIX, view.projection);
        glGetDoublev(GL_MODELVIEW_MATRIX, view.modelview);
        findTriangle(view, x + 0.5, row + 0.5, terms);
        findPoint(view, boxColumn, boxY, terms);
    }
    if (half != SideBySideHalf::outside) leavePicture();

    drawFrame(FramePass::picture);
    int picture[3];
    readScreen(x, row, terms.screenBits, picture);
    // The view's own pictures, kept by the frame, are the box's.
    if (shown != LightingView::vertices && shown != LightingView::sideBySide)
        terms.viewColours = lightingViewColours(boxColumn, boxRow, terms.viewOpenGL, terms.viewEquation);
    if (terms.surface == Surface::readout || !vectors) {
        std::copy(picture, picture + 3, terms.screen);
    } else if (!std::equal(picture, picture + 3, terms.screen)) {
        terms.covered = true;
        std::copy(picture, picture + 3, terms.covering);
    }
    glPopClientAttrib();
    glPopAttrib();
    return true;
}

void followPin()
{
    if (pinnedTriangleFollows(viewerRun.pinnedTriangle, viewer)) return;
    viewerRun.pinnedTriangle = {viewer.pinned, viewer.pinnedSurface, viewer.pinnedPoint, false, {}, viewer.meshDetail};
    viewerRun.panelLines.clear();
    if (!viewer.pinned) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // In the side-by-side view, the point's pixel in OpenGL's picture.
    const PictureBox box = viewer.lightingView == LightingView::sideBySide
                               ? sideBySideBox(SideBySideHalf::left, viewport[2], viewport[3])
                               : PictureBox{0, 0, viewport[2], viewport[3]};
    int x = 0, y = 0;
    if (!cameraPixel(pixelCamera(viewer, box.width, box.height), viewer.pinnedPoint, x, y)) return;
    x += box.left;
    y += viewport[3] - box.bottom - box.height;
    // As F3 saw the scene before it pinned the point.
    const ReadoutMode readout = viewer.readout;
    viewer.readout = ReadoutMode::hidden;
    viewer.pinned = 0;
    PixelTerms terms;
    const bool explained = explainPixel(x, y, terms);
    viewer.readout = readout;
    viewer.pinned = 1;
    if (explained && terms.onSurface && terms.surface == viewer.pinnedSurface &&
        length(terms.point - viewer.pinnedPoint) <= pinnedPointReach)
        keepPinnedTriangle(terms);
}
