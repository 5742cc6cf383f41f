#include "core/model/state.h"

#include <cmath>
#include <cstring>

constexpr MaterialStruct redPlastic = {
    {0.3f, 0, 0, 1}, {0.6f, 0, 0, 1}, {0.8f, 0.6f, 0.6f, 1}, {0, 0, 0, 1}, 32};
constexpr MaterialStruct brass = {{0.33f, 0.22f, 0.03f, 1},
                              {0.78f, 0.57f, 0.11f, 1},
                              {0.99f, 0.91f, 0.81f, 1},
                              {0, 0, 0, 1},
                              28};
constexpr MaterialStruct markerMaterial = {
    {1, 1, 0, 1}, {0.75f, 0.75f, 0, 1}, {0.75f, 0.75f, 0, 1}, {0.25f, 0.25f, 0, 1}, 50};
constexpr MaterialStruct greyFloor = {
    {0.2f, 0.2f, 0.2f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 1};

constexpr LightStruct light0Default = {{1, 1, 1, 1}, {-1, -1, -1}, {0, 0, 0, 1}, {1, 1, 1, 1},
                                   {1, 1, 1, 1}, 180, 0, 1, 0, 0};
// A directional light from +y; its spot fields do nothing at a cutoff of 180.
constexpr LightStruct markerLight = {{0, 1, 0, 0}, {1, 1, 1}, {0, 0, 0, 1}, {1, 1, 1, 1},
                                 {1, 1, 1, 1}, 180, 0, 1, 0, 0};

constexpr ViewerState startupState = {
    30, 10, 45, 45, 225, -45,
    {0, 0, 0}, {0, 0, 0},
    redPlastic, light0Default,
    4, 1,
    {0, 0, 0, 1}, {0.2f, 0.2f, 0.2f, 1},
    ShadeModel::smooth,
    1, 1,
    500, 500,
    LightingView::vertices, 0, 0, 0, FloorMaterial::grey, 1,
    ReadoutMode::hidden, ReadoutCorner::bottomLeft, 1, 0, 0, 0,
    0, Surface::background,
    1, "",
};

ViewerState viewer = startupState;

double meshFactor(const ViewerState& state) { return std::ldexp(1.0, state.meshDetail); }

const MaterialStruct& floorMaterialOf(const ViewerState& state, const MaterialStruct& copy)
{
    return state.floorMaterial == FloorMaterial::grey ? greyFloor : copy;
}

void setCaption(ViewerState& state, const std::string& text)
{
    std::memset(state.caption, 0, sizeof state.caption);
    text.copy(state.caption, sizeof state.caption - 1);
}

void copyMaterial(MaterialStruct& dst, const MaterialStruct& src) { dst = src; }

void copyLight(LightStruct& dst, const LightStruct& src) { dst = src; }

void spherePoint(double theta, double phi, double r, float point[3])
{
    const double t = theta * degreesToRadians;
    const double p = phi * degreesToRadians;
    point[0] = static_cast<float>(std::cos(t) * std::cos(p) * r);
    point[1] = static_cast<float>(std::sin(p) * r);
    point[2] = static_cast<float>(std::sin(t) * std::cos(p) * r);
}

void eyePosition(const ViewerState& state, float eye[3])
{
    spherePoint(state.cameraTheta, state.cameraPhi, state.cameraDistance, eye);
}

LightStruct placedLight(const ViewerState& state)
{
    LightStruct light = state.light0;
    // Only x, y and z are written, so w keeps the light's type.
    spherePoint(state.lightTheta, state.lightPhi, state.lightDistance, light.position);
    spherePoint(state.spotTheta, state.spotPhi, 1, light.spotDirection);
    return light;
}

void aimSpotAtCentre(ViewerState& state)
{
    // An azimuth of 45 gives 225; 200 would give 380, so it becomes 20.
    state.spotTheta = state.lightTheta + 180 > 360 ? state.lightTheta - 180 : state.lightTheta + 180;
    state.spotPhi = -state.lightPhi;
}

bool aimSpotAtPinnedPoint(ViewerState& state)
{
    if (!state.pinned) return false;
    const LightStruct light = placedLight(state);
    if (light.position[3] == 0) {
        aimSpotAtCentre(state);
        return true;
    }
    const Vector way = state.pinnedPoint - fromFloats(light.position);
    if (way.x == 0 && way.y == 0 && way.z == 0) return true;
    const double azimuth = std::atan2(way.z, way.x) / degreesToRadians;
    state.spotTheta = azimuth < 0 ? azimuth + 360 : azimuth;
    state.spotPhi = std::atan2(way.y, std::hypot(way.x, way.z)) / degreesToRadians;
    return true;
}

// Exactly 90 passes unchanged, while 92 becomes 180.
float drawnSpotCutoff(float stored) { return stored > 90 && stored < 180 ? 180 : stored; }

float drawnShininess(float stored) { return stored > 128 ? 128 : stored; }
