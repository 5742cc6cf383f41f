#include "core/explain/pixel_lighting.h"

#include "core/explain/colour_map.h"
#include "core/explain/workers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// The inputs of each copy's material and the grey floors', taken once a picture rather
// than once a pixel (the marker keeps OpenGL's look).
struct MaterialInputs {
    LightingInputs front, brass, floor;
    const LightingInputs& of(LitMaterial m) const
    {
        return m == LitMaterial::front ? front : m == LitMaterial::floor ? floor : brass;
    }
};

MaterialInputs materialInputs(const ViewerState& state)
{
    const LightModel model = currentLightModel(state);
    return {lightingInputs(state, LitMaterial::front, model), lightingInputs(state, LitMaterial::brass, model),
            lightingInputs(state, LitMaterial::floor, model)};
}

// The true surface where the ray meets it, else the shape's point nearest the mesh's,
// meshDistance along the view axis.
SurfaceHit pointOnRay(const Shape& shape, const Pose& pose, Vector origin, Vector direction, double meshDistance)
{
    const double along = dot(direction, normalized(-origin));
    SurfaceHit hit = intersectShapeNear(shape, pose, origin, direction, meshDistance / along);
    if (hit.hit) return hit;
    // The mesh reaches past the true shape here: from the mesh's point, along the
    // normal of the nearest part of the shape, back onto it.
    const Vector mesh = origin + (meshDistance / along) * direction;
    const Vector normal = shapeNormal(shape, pose, mesh);
    hit.hit = true;
    hit.t = meshDistance / along;
    hit.point = mesh - shapeDistance(shape, pose, mesh) * normal;
    hit.normal = shapeNormal(shape, pose, hit.point);
    return hit;
}

// What every pixel of a picture shares: the camera, and each lit surface's shape,
// placement and material.
struct PictureSetup {
    PixelCamera camera;
    MaterialInputs inputs;
    std::vector<Shape> shapes;
    std::vector<Pose> poses;
    std::vector<LitMaterial> materials;
};

PictureSetup pictureSetup(const ViewerState& state, const PixelScene& scene)
{
    PictureSetup setup = {pixelCamera(state, scene.windowWidth, scene.windowHeight), materialInputs(state), {}, {}, {}};
    int last = 0;
    for (const Surface s : scene.surfaces) last = std::max(last, static_cast<int>(s));
    setup.shapes.resize(last + 1);
    setup.poses.resize(last + 1);
    setup.materials.resize(last + 1);
    for (int i = 0; i <= last; ++i) {
        const Surface s = static_cast<Surface>(i);
        if (!litByEquation(s)) continue;
        setup.shapes[i] = surfaceShape(s);
        setup.poses[i] = surfacePose(s, state);
        setup.materials[i] = surfaceMaterial(s, state);
    }
    return setup;
}

void colourOnScreen(Vector clamped, unsigned char rgb[3])
{
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<unsigned char>(std::lround(component(clamped, i) * 255));
}

// The equation's colour of the lit pixels of every step-th row from first.
void equationRows(const PictureSetup& setup, const PixelScene& scene, int firstColumn, int first, int step,
                  std::vector<unsigned char>& picture)
{
    for (int row = first; row < scene.height; row += step)
        for (int column = std::max(0, firstColumn - scene.left); column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const Surface s = scene.surfaces[i];
            if (!litByEquation(s)) continue;
            const int x = scene.left + column, y = scene.windowHeight - 1 - (scene.bottom + row);
            Vector origin, direction;
            cameraRay(setup.camera, x, y, origin, direction);
            const int k = static_cast<int>(s);
            const SurfaceHit hit =
                pointOnRay(setup.shapes[k], setup.poses[k], origin, direction, scene.meshDistance[i]);
            const LightingInputs& in = setup.inputs.of(setup.materials[k]);
            const Vector c = litColour(in, hit.point, hit.normal, facesAwayFromEye(hit.point, hit.normal, in.eye));
            colourOnScreen(c, &picture[i * 3]);
        }
}

// The pixels on the solids' outlines, outlineWidth wide on the nearer side of each:
// where two neighbouring pixels (across or up) show other surfaces, or one surface at
// a jump of depth, where it passes in front of itself (the torus). The reciprocal of
// the distance changes evenly across a flat triangle on screen, so a jump is a step
// of it larger than the steps beside it by a hundredth of its value. The rows, then the
// columns, go to the workers (each line writes within itself alone).
void outlinePixels(const PixelScene& scene, std::vector<unsigned char>& outline)
{
    const int w = scene.width, h = scene.height;
    outline.assign(scene.surfaces.size(), 0);
    const auto near = [&](int column, int row) {
        const float d = scene.meshDistance[static_cast<std::size_t>(row) * w + column];
        return d > 0 ? 1.0 / d : 0.0;
    };
    const auto surface = [&](int column, int row) {
        return scene.surfaces[static_cast<std::size_t>(row) * w + column];
    };
    // Along each row, or each column: the edge between a pixel and the next.
    const auto edges = [&](bool rows, int first, int step) {
        const int along = rows ? w : h, across = rows ? h : w;
        for (int line = first; line < across; line += step)
            for (int i = 0; i + 1 < along; ++i) {
                const auto at = [&](int k) { return rows ? std::make_pair(k, line) : std::make_pair(line, k); };
                const auto [c0, r0] = at(i);
                const auto [c1, r1] = at(i + 1);
                const double a = near(c0, r0), b = near(c1, r1);
                bool edge = surface(c0, r0) != surface(c1, r1);
                if (!edge && a > 0 && b > 0 && i > 0 && i + 2 < along) {
                    const auto [cb, rb] = at(i - 1);
                    const auto [ca, ra] = at(i + 2);
                    const double before = near(cb, rb), after = near(ca, ra);
                    const double beside = std::max(before > 0 ? std::fabs(a - before) : 0.0,
                                                   after > 0 ? std::fabs(after - b) : 0.0);
                    edge = std::fabs(b - a) - beside > 0.01 * std::max(a, b);
                }
                if (!edge) continue;
                // From the nearer pixel away from the edge.
                const int from = a >= b ? i : i + 1, step = a >= b ? -1 : 1;
                for (int k = 0, p = from; k < scene.outlineWidth && p >= 0 && p < along; ++k, p += step) {
                    const auto [c, r] = at(p);
                    outline[static_cast<std::size_t>(r) * w + c] = 1;
                }
            }
    };
    const int shares = workerShares();
    shareOut([&](int share) { edges(true, share, shares); });
    shareOut([&](int share) { edges(false, share, shares); });
}

// The largest difference that a share of the rows found, and its sum over them.
struct ShareMeasure {
    int largest = -1;
    int column = 0, row = 0;
    double total = 0;
    long lit = 0;
};

}  // namespace

bool litByEquation(Surface s) { return isSolid(s) && s != Surface::lightMarker; }

// Has no fallback to the mesh: where the ray misses the true shape, the caller gets a result whose
// hit is false.
SurfaceHit surfaceUnderRay(const ViewerState& state, Surface s, Vector origin, Vector direction)
{
    return intersectShape(surfaceShape(s), surfacePose(s, state), origin, direction);
}

SurfaceHit pixelSurfacePoint(const ViewerState& state, Surface s, int x, int y, int windowWidth, int windowHeight,
                             double meshDistance)
{
    return pixelSurfacePoint(pixelCamera(state, windowWidth, windowHeight), surfaceShape(s), surfacePose(s, state), x,
                             y, meshDistance);
}

SurfaceHit pixelSurfacePoint(const PixelCamera& camera, const Shape& shape, const Pose& pose, int x, int y,
                             double meshDistance)
{
    Vector origin, direction;
    cameraRay(camera, x, y, origin, direction);
    return pointOnRay(shape, pose, origin, direction, meshDistance);
}

void equationOnScreen(const LightingResult& r, unsigned char rgb[3]) { colourOnScreen(r.clamped, rgb); }

void equationPicture(const ViewerState& state, const PixelScene& scene, std::vector<unsigned char>& picture,
                     int firstColumn)
{
    picture = scene.openGL;
    const PictureSetup setup = pictureSetup(state, scene);
    // Every pixel stands alone: the rows go to the workers in turn, so that each has a
    // share of the solids, which fill the window's middle.
    const int shares = workerShares();
    shareOut([&](int share) { equationRows(setup, scene, firstColumn, share, shares, picture); });
}

int colourDifference(const unsigned char a[3], const unsigned char b[3])
{
    // The largest channel counts, not the sum: (200, 100, 50) against (190, 130, 50) gives 30.
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

void differencePicture(const PixelScene& scene, const std::vector<unsigned char>& equation,
                       std::vector<unsigned char>& picture, LightingDifference& measured)
{
    picture.resize(scene.openGL.size());
    MapColour map[256];
    for (int d = 0; d < 256; ++d) map[d] = colourMapAt(std::min(255, d * differenceMagnification) / 255.0);
    const int shares = workerShares();
    std::vector<ShareMeasure> parts(shares);
    // Each share from its top row down, so that its first largest is the one nearest
    // the top left; of the shares' the topmost, then the leftmost.
    shareOut([&](int share) {
        ShareMeasure m;
        for (int row = scene.height - 1 - share; row >= 0; row -= shares)
            for (int column = 0; column < scene.width; ++column) {
                const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
                const int d = colourDifference(&scene.openGL[i * 3], &equation[i * 3]);
                const MapColour c = map[d];
                picture[i * 3] = c.r;
                picture[i * 3 + 1] = c.g;
                picture[i * 3 + 2] = c.b;
                if (!litByEquation(scene.surfaces[i])) continue;
                m.total += d;
                ++m.lit;
                if (d > m.largest) m = {d, column, row, m.total, m.lit};
            }
        parts[share] = m;
    });
    measured = {true, -1, 0, 0, Surface::background, 0};
    double total = 0;
    long lit = 0;
    const ShareMeasure* first = nullptr;
    for (const ShareMeasure& m : parts) {
        total += m.total;
        lit += m.lit;
        if (m.lit == 0) continue;
        if (!first || m.largest > first->largest ||
            (m.largest == first->largest &&
             (m.row > first->row || (m.row == first->row && m.column < first->column))))
            first = &m;
    }
    if (first) {
        const std::size_t i = static_cast<std::size_t>(first->row) * scene.width + first->column;
        measured = {true, first->largest, scene.left + first->column,
                    scene.windowHeight - 1 - (scene.bottom + first->row), scene.surfaces[i], 0};
    }
    if (lit == 0) measured.largest = 0;
    measured.mean = lit > 0 ? total / lit : 0;
    static std::vector<unsigned char> outline;
    outlinePixels(scene, outline);
    shareOut([&](int share) {
        for (std::size_t i = share; i < outline.size(); i += shares)
            if (outline[i])
                for (int c = 0; c < 3; ++c) {
                    unsigned char& p = picture[i * 3 + c];
                    p = static_cast<unsigned char>(std::lround(p + (outlineGrey - p) * outlineShare));
                }
    });
}

int splitColumn(int windowWidth) { return windowWidth / 2; }

void splitPicture(const PixelScene& scene, const std::vector<unsigned char>& equation,
                  std::vector<unsigned char>& picture)
{
    picture = equation;
    const int middle = splitColumn(scene.windowWidth);
    const int lineLeft = middle - (scene.splitLineWidth - 1) / 2, lineRight = middle + scene.splitLineWidth / 2;
    for (int row = 0; row < scene.height; ++row)
        for (int column = 0; column < scene.width && scene.left + column <= lineRight; ++column) {
            const std::size_t i = (static_cast<std::size_t>(row) * scene.width + column) * 3;
            const unsigned char* from = scene.left + column < lineLeft ? &scene.openGL[i] : splitLine;
            std::copy(from, from + 3, &picture[i]);
        }
}

PictureBox sideBySideBox(SideBySideHalf half, int windowWidth, int windowHeight)
{
    const int gap = std::max(1, windowWidth / 250);
    const int width = std::max(0, (windowWidth - gap) / 2);
    // The window's aspect, to the nearest pixel of the height.
    const long fitted = std::lround(static_cast<double>(width) * windowHeight / windowWidth);
    const int height = std::clamp(static_cast<int>(fitted), width > 0 ? 1 : 0, windowHeight);
    const int bottom = (windowHeight - height) / 2;
    switch (half) {
    case SideBySideHalf::left:
        return {0, bottom, width, height};
    case SideBySideHalf::right:
        return {windowWidth - width, bottom, width, height};
    case SideBySideHalf::outside:
        break;
    }
    return {0, 0, 0, 0};
}

SideBySideHalf sideBySideHalfAt(int x, int row, int windowWidth, int windowHeight)
{
    for (const SideBySideHalf half : {SideBySideHalf::left, SideBySideHalf::right}) {
        const PictureBox b = sideBySideBox(half, windowWidth, windowHeight);
        if (x >= b.left && x < b.left + b.width && row >= b.bottom && row < b.bottom + b.height) return half;
    }
    return SideBySideHalf::outside;
}

const std::vector<unsigned char>& lightingViewPicture(const ViewerState& state, const PixelScene& scene,
                                                      std::vector<unsigned char>& equation,
                                                      std::vector<unsigned char>& picture, LightingDifference& measured)
{
    switch (state.lightingView) {
    case LightingView::vertices:
    case LightingView::sideBySide:
        break;
    case LightingView::pixels:
        equationPicture(state, scene, equation);
        return equation;
    case LightingView::difference:
        equationPicture(state, scene, equation);
        differencePicture(scene, equation, picture, measured);
        return picture;
    case LightingView::split:
        // The left half is OpenGL's alone: the equation is not needed there.
        equationPicture(state, scene, equation, splitColumn(scene.windowWidth) + 1);
        splitPicture(scene, equation, picture);
        return picture;
    }
    equation = scene.openGL;
    return scene.openGL;
}

const char* lightingViewName(LightingView view, int x, int y, int windowWidth, int windowHeight)
{
    switch (view) {
    case LightingView::vertices:
        break;
    case LightingView::pixels:
        return "lit at every pixel (the equation)";
    case LightingView::difference:
        return "the difference, magnified 8 times";
    case LightingView::split:
        if (x == splitColumn(windowWidth)) return "split, the line between its halves";
        return x < splitColumn(windowWidth) ? "split, left half: lit at the vertices (OpenGL)"
                                            : "split, right half: lit at every pixel (the equation)";
    case LightingView::sideBySide:
        switch (sideBySideHalfAt(x, windowHeight - 1 - y, windowWidth, windowHeight)) {
        case SideBySideHalf::left:
            return "side by side, left half: lit at the vertices (OpenGL)";
        case SideBySideHalf::right:
            return "side by side, right half: lit at every pixel (the equation)";
        case SideBySideHalf::outside:
            break;
        }
        return "side by side, outside both pictures";
    }
    return "lit at the vertices (OpenGL)";
}

ViewPixel viewPixel(LightingView view, Surface s, int x, int y, int windowWidth, int windowHeight)
{
    const ViewPixel lit = litByEquation(s) ? ViewPixel::equation : ViewPixel::openGL;
    switch (view) {
    case LightingView::vertices:
        break;
    case LightingView::sideBySide:
        // Between and around the pictures lies the background, OpenGL's own.
        return sideBySideHalfAt(x, windowHeight - 1 - y, windowWidth, windowHeight) == SideBySideHalf::right
                   ? lit
                   : ViewPixel::openGL;
    case LightingView::pixels:
        return lit;
    case LightingView::difference:
        return ViewPixel::difference;
    case LightingView::split:
        if (x == splitColumn(windowWidth)) return ViewPixel::splitLine;
        return x < splitColumn(windowWidth) ? ViewPixel::openGL : lit;
    }
    return ViewPixel::openGL;
}
