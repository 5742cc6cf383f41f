#include "core/model/parameters.h"

#include <cstring>

namespace {

// Keys edit a colour's first three; the alpha is named where a setup line lists all four.
const char* const channels[] = {"Red", "Green", "Blue", "Alpha"};
const char* const attenuations[] = {"Constant", "Linear", "Quadratic"};
const char* const sides[] = {"Width", "Height"};
const char* const views[] = {"vertices", "pixels", "difference", "split", "side by side"};
const char* const meshFactors[] = {"1/8", "1/4", "1/2", "1", "2", "4", "8"};
const char* const readoutModes[] = {"hidden", "shown", "compact"};
const char* const corners[] = {"bottom left", "bottom right", "top left", "top right"};
const char* const textSizes[] = {"1", "2", "3", "4"};
const char* const floorMaterials[] = {"grey", "copy"};
const char* const spotAims[] = {"kept", "follows the light"};
const char* const pinParts[] = {"Surface", "X", "Y", "Z"};

using P = ParameterId;
using K = ParameterKind;
constexpr float noBound = 0;
constexpr float turn = 360;

#define FIELD(f) offsetof(ViewerState, f)

// Colours stay in 0 to 1, shininess in 1 to 1000, the camera's elevation in -90 to 90
// (so the view never turns over), the distances in 0.1 to 20, the cutoff in 1 to 180,
// the exponent in 0 to 10 and the attenuations in 0 to 20. The other angles wrap:
// a key's step brings one back into 0 to 360 by 360 once, so that no key leaves -360
// to 360, which is what a setup may hold (a farther angle would outgrow the steps).
// The window is at most 16384 pixels a side: X gives windows up to 65535, but Mesa
// draws at most GL_MAX_VIEWPORT_DIMS, 16384, and leaves the rest undrawn.
const Parameter rows[] = {
    {P::materialAmbient, "Material Ambient", "material ambient", K::colour, FIELD(currentMaterial.ambient), 4,
     channels, Limit::clamp, 0, 1, colorStep},
    {P::materialDiffuse, "Material Diffuse", "material diffuse", K::colour, FIELD(currentMaterial.diffuse), 4,
     channels, Limit::clamp, 0, 1, colorStep},
    {P::materialSpecular, "Material Specular", "material specular", K::colour, FIELD(currentMaterial.specular), 4,
     channels, Limit::clamp, 0, 1, colorStep},
    {P::materialEmission, "Material Emission", "material emission", K::colour, FIELD(currentMaterial.emission), 4,
     channels, Limit::clamp, 0, 1, colorStep},
    {P::materialShininess, "Material Shininess", "material shininess", K::value, FIELD(currentMaterial.shininess),
     1, nullptr, Limit::clamp, 1, 1000, shininessStep},
    {P::lightAmbient, "Light Ambient", "light ambient", K::colour, FIELD(light0.ambient), 4, channels,
     Limit::clamp, 0, 1, colorStep},
    {P::lightDiffuse, "Light Diffuse", "light diffuse", K::colour, FIELD(light0.diffuse), 4, channels,
     Limit::clamp, 0, 1, colorStep},
    {P::lightSpecular, "Light Specular", "light specular", K::colour, FIELD(light0.specular), 4, channels,
     Limit::clamp, 0, 1, colorStep},
    {P::spotCutoff, "Spot Cutoff", "light spot cutoff", K::value, FIELD(light0.spotCutoff), 1, nullptr,
     Limit::clamp, 1, 180, angleStep},
    {P::spotExponent, "Spot Exponent", "light spot exponent", K::value, FIELD(light0.spotExponent), 1, nullptr,
     Limit::clamp, 0, 10, colorStep},
    // The three factors follow each other in the light record.
    {P::spotAttenuation, "Spot Attenuation", "light spot attenuation", K::value,
     FIELD(light0.constantAttenuation), 3, attenuations, Limit::clamp, 0, 20, colorStep},
    {P::lightAzimuth, "Light Azimuth", "light azimuth", K::angle, FIELD(lightTheta), 1, nullptr, Limit::wrap,
     -turn, turn, angleStep},
    {P::lightElevation, "Light Elevation", "light elevation", K::angle, FIELD(lightPhi), 1, nullptr, Limit::wrap,
     -turn, turn, angleStep},
    {P::lightDistance, "Light Distance", "light distance", K::value, FIELD(lightDistance), 1, nullptr,
     Limit::clamp, 0.1f, 20, distanceStep},
    {P::spotAzimuth, "Spot Azimuth", "light spot azimuth", K::angle, FIELD(spotTheta), 1, nullptr,
     Limit::wrap, -turn, turn, angleStep, "Light Horizontal Angle"},
    {P::spotElevation, "Spot Elevation", "light spot elevation", K::angle, FIELD(spotPhi), 1, nullptr,
     Limit::wrap, -turn, turn, angleStep, "Light Vertical Angle"},
    // The w of the light's position: its x, y, z come from the angles and distance.
    {P::lightType, "Light Type", "light type", K::lightType, FIELD(light0.position[3]), 1, nullptr, Limit::none,
     noBound, noBound, 0},
    {P::sceneAmbient, "Scene Ambient", "scene ambient color", K::colour, FIELD(sceneAmbient), 4, channels,
     Limit::clamp, 0, 1, colorStep},
    {P::localViewer, "Local Viewer", "light model local viewer", K::onOff, FIELD(localViewer), 1, nullptr,
     Limit::none, noBound, noBound, 0},
    {P::twoSidedLighting, "Two-Sided Lighting", "light model two-sided", K::onOff, FIELD(twoSidedLighting), 1,
     nullptr, Limit::none, noBound, noBound, 0},
    {P::backgroundColor, "Background Color", "background color", K::colour, FIELD(backgroundColor), 4, channels,
     Limit::clamp, 0, 1, colorStep},
    {P::cameraAzimuth, "Camera Azimuth", "camera azimuth", K::angle, FIELD(cameraTheta), 1, nullptr, Limit::wrap,
     -turn, turn, angleStep},
    {P::cameraElevation, "Camera Elevation", "camera elevation", K::angle, FIELD(cameraPhi), 1, nullptr,
     Limit::clamp, -90, 90, angleStep},
    {P::cameraDistance, "Camera Distance", "camera distance", K::value, FIELD(cameraDistance), 1, nullptr,
     Limit::clamp, 0.1f, 20, distanceStep},
    {P::shadeModel, "Shade Model", "shade model", K::shadeModel, FIELD(shadeModel), 1, nullptr, Limit::none,
     noBound, noBound, 0},
    // The height follows the width in the record.
    {P::windowSize, "Window Size", "window size", K::windowSize, FIELD(windowWidth), 2, sides, Limit::clamp, 1,
     16384, 0},
    // How the picture is lit and what it shows of the mesh: keys step the view in turn,
    // switch the mesh's lines and the floor, and halve or double the mesh's detail.
    {P::lightingView, "View", "view", K::words, FIELD(lightingView), 1, nullptr, Limit::cycle, 0,
     lightingViewCount - 1, 1, nullptr, views},
    {P::meshShown, "Mesh and Normals", "mesh and normals", K::onOff, FIELD(meshShown), 1, nullptr, Limit::cycle, 0,
     1, 1},
    {P::meshDetail, "Mesh Detail", "mesh detail", K::words, FIELD(meshDetail), 1, nullptr, Limit::clamp,
     meshDetailMin, meshDetailMax, 1, nullptr, meshFactors},
    {P::floorShown, "Floor", "floor", K::onOff, FIELD(floorShown), 1, nullptr, Limit::cycle, 0, 1, 1},
    {P::floorMaterial, "Floor Material", "floor material", K::words, FIELD(floorMaterial), 1, nullptr,
     Limit::clamp, 0, 1, 1, nullptr, floorMaterials},
    {P::spotEdge, "Spot Edge", "spot edge", K::onOff, FIELD(spotEdgeShown), 1, nullptr, Limit::cycle, 0, 1, 1},
    // The readout and the spot's aim: set by the menu, F11 and a setup.
    {P::readout, "Readout", "readout", K::words, FIELD(readout), 1, nullptr, Limit::clamp, 0, 2, 1, nullptr,
     readoutModes},
    {P::readoutCorner, "Readout Corner", "readout corner", K::words, FIELD(readoutCorner), 1, nullptr, Limit::clamp,
     0, 3, 1, nullptr, corners},
    {P::textSize, "Text Size", "text size", K::words, FIELD(textSize), 1, nullptr, Limit::clamp, textSizeMin,
     textSizeMax, 1, nullptr, textSizes},
    {P::textForProjector, "Text for a Projector", "text for a projector", K::onOff, FIELD(textForProjector), 1,
     nullptr, Limit::cycle, 0, 1, 1},
    {P::fullAccount, "Full Account of the Pixel", "full account of the pixel", K::onOff, FIELD(fullAccount), 1,
     nullptr, Limit::cycle, 0, 1, 1},
    {P::spotAim, "Spot Aim", "light spot aim", K::words, FIELD(spotFollowsLight), 1, nullptr, Limit::clamp, 0, 1, 1,
     nullptr, spotAims},
    // The point that F3 pins, in world coordinates: set by F3 and a setup.
    {P::pinnedPoint, "Pinned Point", "pinned point", K::pinnedPoint, FIELD(pinnedPoint), 4, pinParts, Limit::none,
     noBound, noBound, 0},
    // What a lesson shows and says: set by the menu, a setup and the typed line.
    {P::brassCopy, "Brass Copy", "brass copy", K::onOff, FIELD(brassCopyShown), 1, nullptr, Limit::cycle, 0, 1, 1},
    {P::caption, "Caption", "caption", K::text, FIELD(caption), 1, nullptr, Limit::none, noBound, noBound, 0},
};
static_assert(sizeof rows / sizeof rows[0] == static_cast<std::size_t>(P::caption) + 1, "a row an id");

#undef FIELD

template <typename T>
T* at(ViewerState& state, const Parameter& p)
{
    return reinterpret_cast<T*>(reinterpret_cast<char*>(&state) + p.offset);
}

template <typename T>
const T* at(const ViewerState& state, const Parameter& p)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(&state) + p.offset);
}

template <typename T>
bool stepAndLimit(T& v, const Parameter& p, int sign)
{
    const T before = v;
    v = sign > 0 ? v + p.step : v - p.step;
    if (p.limit == Limit::clamp) {
        if (sign > 0 && v > p.max) v = p.max;
        if (sign < 0 && v < p.min) v = p.min;
    } else if (p.limit == Limit::wrap) {
        if (sign > 0 && v > 360) v -= 360;
        if (sign < 0 && v < 0) v += 360;
    }
    return std::memcmp(&before, &v, sizeof v) != 0;
}

}  // namespace

ParameterTable parameterTable() { return {rows, sizeof rows / sizeof rows[0]}; }

const Parameter& parameter(ParameterId id) { return rows[static_cast<int>(id)]; }

std::string parameterName(const Parameter& p, int part)
{
    std::string name = p.partNames ? std::string(p.label) + " " + p.partNames[part] : p.label;
    return p.helpName ? p.helpName + (" (" + name + ")") : name;
}

float* parameterFloats(ViewerState& state, const Parameter& p) { return at<float>(state, p); }
const float* parameterFloats(const ViewerState& state, const Parameter& p) { return at<float>(state, p); }
double* parameterDoubles(ViewerState& state, const Parameter& p) { return at<double>(state, p); }
const double* parameterDoubles(const ViewerState& state, const Parameter& p) { return at<double>(state, p); }
int* parameterInts(ViewerState& state, const Parameter& p) { return at<int>(state, p); }
const int* parameterInts(const ViewerState& state, const Parameter& p) { return at<int>(state, p); }

// The rows whose values are ints.
static bool isIntRow(const Parameter& p)
{
    return p.kind == ParameterKind::onOff || p.kind == ParameterKind::windowSize || p.kind == ParameterKind::words;
}

const char* parameterWord(const Parameter& p, int value)
{
    if (p.kind == ParameterKind::onOff) return value ? "on" : "off";
    return p.words[value - static_cast<int>(p.min)];
}

double parameterValue(const ViewerState& state, const Parameter& p, int part)
{
    if (p.kind == ParameterKind::angle) return parameterDoubles(state, p)[part];
    if (isIntRow(p)) return parameterInts(state, p)[part];
    if (p.kind == ParameterKind::shadeModel) return static_cast<int>(state.shadeModel);
    if (p.kind == ParameterKind::text) return 0;
    return parameterFloats(state, p)[part];
}

bool stepParameter(ViewerState& state, const Parameter& p, int part, int sign)
{
    if (p.kind == ParameterKind::angle) return stepAndLimit(parameterDoubles(state, p)[part], p, sign);
    if (isIntRow(p)) {
        int& v = parameterInts(state, p)[part];
        const int before = v, min = static_cast<int>(p.min), max = static_cast<int>(p.max);
        v += sign;
        if (v > max) v = p.limit == Limit::cycle ? min : max;
        if (v < min) v = p.limit == Limit::cycle ? max : min;
        return v != before;
    }
    return stepAndLimit(parameterFloats(state, p)[part], p, sign);
}
