#include "core/explain/spot_edge.h"

#include "core/explain/workers.h"

namespace {

enum Side : unsigned char { unlit, outside, within };

// The camera and each lit surface's shape and placement, taken once for the picture.
struct SpotSetup {
    PixelCamera camera;
    std::vector<Shape> shapes;
    std::vector<Pose> poses;
};

SpotSetup spotSetup(const ViewerState& state, const PixelScene& scene)
{
    SpotSetup setup = {pixelCamera(state, scene.windowWidth, scene.windowHeight), {}, {}};
    for (int i = 0; i <= static_cast<int>(Surface::brassFloor); ++i) {
        const Surface s = static_cast<Surface>(i);
        const bool lit = litByEquation(s);
        setup.shapes.push_back(lit ? surfaceShape(s) : Shape{});
        setup.poses.push_back(lit ? surfacePose(s, state) : identityPose());
    }
    return setup;
}

// The side of every step-th row from first.
void sideRows(const SpotSetup& setup, const LightingInputs& in, double cosCutoff, const PixelScene& scene,
              int first, int step, std::vector<unsigned char>& inside)
{
    for (int row = first; row < scene.height; row += step)
        for (int column = 0; column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            const Surface s = scene.surfaces[i];
            if (!litByEquation(s)) {
                inside[i] = unlit;
                continue;
            }
            const int x = scene.left + column, y = scene.windowHeight - 1 - (scene.bottom + row);
            const int k = static_cast<int>(s);
            const SurfaceHit hit = pixelSurfacePoint(setup.camera, setup.shapes[k], setup.poses[k], x, y,
                                                     scene.meshDistance[i]);
            const LightFactors f =
                firstLightFactors(in, hit.point, hit.normal, facesAwayFromEye(hit.point, hit.normal, in.eye));
            inside[i] = insideSpot(f, cosCutoff) ? within : outside;
        }
}

}  // namespace

bool spotHasEdge(const ViewerState& state) { return drawnSpotCutoff(state.light0.spotCutoff) <= 90; }

bool insideSpot(const LightFactors& f, double cosCutoff) { return cosCutoff == 0 ? f.spotDot > 0 : f.spot > 0; }

void spotEdgePixels(const ViewerState& state, const PixelScene& scene, std::vector<unsigned char>& inside,
                    std::vector<int>& edge)
{
    edge.clear();
    inside.resize(static_cast<std::size_t>(scene.width) * scene.height);
    // The spot does not depend on the material.
    const LightingInputs in = lightingInputs(state, LitMaterial::front, currentLightModel(state));
    const double cosCutoff = spotCosine(in.lights[0].spotCutoff);
    const int shares = workerShares();
    const SpotSetup setup = spotSetup(state, scene);
    shareOut([&](int share) { sideRows(setup, in, cosCutoff, scene, share, shares, inside); });

    const auto outsideOf = [&](std::size_t i, int column, int row) {
        return column >= 0 && row >= 0 && column < scene.width && row < scene.height &&
               inside[static_cast<std::size_t>(row) * scene.width + column] == outside &&
               scene.surfaces[static_cast<std::size_t>(row) * scene.width + column] == scene.surfaces[i];
    };
    for (int row = 0; row < scene.height; ++row)
        for (int column = 0; column < scene.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
            if (inside[i] != within) continue;
            if (outsideOf(i, column - 1, row) || outsideOf(i, column + 1, row) || outsideOf(i, column, row - 1) ||
                outsideOf(i, column, row + 1)) {
                edge.push_back(scene.left + column);
                edge.push_back(scene.bottom + row);
            }
        }
}
