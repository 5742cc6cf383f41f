#include "core/explain/pixel_lighting.h"

#include "core/explain/colour_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The inputs of each material, taken once a picture rather than once a pixel.
struct MaterialInputs {
    LightingInputs front, brass, marker;
    const LightingInputs& of(LitMaterial m) const
    {
        return m == LitMaterial::front ? front : m == LitMaterial::brass ? brass : marker;
    }
};

MaterialInputs materialInputs(const ViewerState& state)
{
    const LightModel model = currentLightModel(state);
    return {lightingInputs(state, LitMaterial::front, model), lightingInputs(state, LitMaterial::brass, model),
            lightingInputs(state, LitMaterial::marker, model)};
}

}  // namespace

bool litByEquation(Surface s) { return isSolid(s) && s != Surface::lightMarker; }

SurfaceHit surfaceUnderRay(const ViewerState& state, Surface s, Vector origin, Vector direction)
{
    return intersectShape(surfaceShape(s), surfacePose(s, state), origin, direction);
}

SurfaceHit pixelSurfacePoint(const ViewerState& state, Surface s, int x, int y, int windowWidth, int windowHeight,
                             double meshDistance)
{
    Vector origin, direction;
    pixelRay(state, x, y, windowWidth, windowHeight, origin, direction);
    SurfaceHit hit = surfaceUnderRay(state, s, origin, direction);
    if (hit.hit) return hit;
    // The mesh reaches past the true shape here: from the mesh's point, along the
    // normal of the nearest part of the shape, back onto it.
    const Shape shape = surfaceShape(s);
    const Pose pose = surfacePose(s, state);
    const double along = dot(direction, normalized(-origin));
    const Vector mesh = origin + (meshDistance / along) * direction;
    const Vector normal = shapeNormal(shape, pose, mesh);
    hit.hit = true;
    hit.t = meshDistance / along;
    hit.point = mesh - shapeDistance(shape, pose, mesh) * normal;
    hit.normal = shapeNormal(shape, pose, hit.point);
    return hit;
}

void equationOnScreen(const LightingResult& r, unsigned char rgb[3])
{
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<unsigned char>(std::lround(component(r.clamped, i) * 255));
}

std::vector<unsigned char> equationPicture(const ViewerState& state, const PixelScene& scene, int firstColumn)
{
    std::vector<unsigned char> picture = scene.openGL;
    const MaterialInputs inputs = materialInputs(state);
    for (int row = 0; row < scene.height; ++row)
        for (int column = std::max(0, firstColumn - scene.left); column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const Surface s = scene.surfaces[i];
            if (!litByEquation(s)) continue;
            const int x = scene.left + column, y = scene.windowHeight - 1 - (scene.bottom + row);
            const SurfaceHit hit =
                pixelSurfacePoint(state, s, x, y, scene.windowWidth, scene.windowHeight, scene.meshDistance[i]);
            const LightingInputs& in = inputs.of(surfaceMaterial(s));
            const LightingResult r =
                evaluateLighting(in, hit.point, hit.normal, facesAwayFromEye(hit.point, hit.normal, in.eye));
            equationOnScreen(r, &picture[i * 3]);
        }
    return picture;
}

int colourDifference(const unsigned char a[3], const unsigned char b[3])
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

std::vector<unsigned char> differencePicture(const PixelScene& scene, const std::vector<unsigned char>& equation,
                                             LightingDifference& measured)
{
    std::vector<unsigned char> picture(scene.openGL.size());
    measured = {true, -1, 0, 0, Surface::background, 0};
    double total = 0;
    long lit = 0;
    // From the top row down, so that the first largest is the one nearest the top left.
    for (int row = scene.height - 1; row >= 0; --row)
        for (int column = 0; column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const int d = colourDifference(&scene.openGL[i * 3], &equation[i * 3]);
            const MapColour c = colourMapAt(std::min(255, d * differenceMagnification) / 255.0);
            picture[i * 3] = c.r;
            picture[i * 3 + 1] = c.g;
            picture[i * 3 + 2] = c.b;
            const Surface s = scene.surfaces[i];
            if (!litByEquation(s)) continue;
            total += d;
            ++lit;
            if (d > measured.largest)
                measured = {true, d, scene.left + column, scene.windowHeight - 1 - (scene.bottom + row), s, 0};
        }
    if (lit == 0) measured.largest = 0;
    measured.mean = lit > 0 ? total / lit : 0;
    return picture;
}

int splitColumn(int windowWidth) { return windowWidth / 2; }

std::vector<unsigned char> splitPicture(const PixelScene& scene, const std::vector<unsigned char>& equation)
{
    std::vector<unsigned char> picture = equation;
    const int middle = splitColumn(scene.windowWidth);
    for (int row = 0; row < scene.height; ++row)
        for (int column = 0; column < scene.width && scene.left + column <= middle; ++column) {
            const std::size_t i = (static_cast<std::size_t>(row) * scene.width + column) * 3;
            const unsigned char* from = scene.left + column < middle ? &scene.openGL[i] : splitLine;
            std::copy(from, from + 3, &picture[i]);
        }
    return picture;
}

std::vector<unsigned char> lightingViewPicture(const ViewerState& state, const PixelScene& scene,
                                               std::vector<unsigned char>& equation, LightingDifference& measured)
{
    switch (state.lightingView) {
    case LightingView::vertices:
        break;
    case LightingView::pixels:
        equation = equationPicture(state, scene);
        return equation;
    case LightingView::difference:
        equation = equationPicture(state, scene);
        return differencePicture(scene, equation, measured);
    case LightingView::split:
        // The left half is OpenGL's alone: the equation is not needed there.
        equation = equationPicture(state, scene, splitColumn(scene.windowWidth) + 1);
        return splitPicture(scene, equation);
    }
    equation = scene.openGL;
    return scene.openGL;
}

const char* lightingViewName(LightingView view, int x, int windowWidth)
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
    }
    return "lit at the vertices (OpenGL)";
}
