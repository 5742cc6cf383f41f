// Every parameter that a key, a drag or a setup line can change, one row each: where
// it lives in the viewer state, what kind of value it is, its names, its limits and
// its step. The key bindings, the setup file, the readout and the tests all read these
// rows, so that a limit widened here is widened everywhere at once.
#pragma once

#include "core/model/state.h"

#include <cstddef>
#include <string>

// The rows, in the order that a setup file lists them.
enum class ParameterId {
    materialAmbient,
    materialDiffuse,
    materialSpecular,
    materialEmission,
    materialShininess,
    lightAmbient,
    lightDiffuse,
    lightSpecular,
    spotCutoff,
    spotExponent,
    spotAttenuation,
    lightAzimuth,
    lightElevation,
    lightDistance,
    spotAzimuth,
    spotElevation,
    lightType,
    sceneAmbient,
    localViewer,
    twoSidedLighting,
    backgroundColor,
    cameraAzimuth,
    cameraElevation,
    cameraDistance,
    shadeModel,
    windowSize,
    lightingView,
    meshShown,
    meshDetail,
    floorShown,
    floorMaterial,
    spotEdge,
    readout,
    readoutCorner,
    textSize,
    textForProjector,
    fullAccount,
    spotAim,
    pinnedPoint,
    brassCopy,
    caption,
};

// A colour is four floats, of which keys edit the first three; values are floats
// (one, or the attenuation's three); angles are doubles; the shade model, the light
// model's switches (ints, 1 on, 0 off), the light's type (the float w of its
// position, 1 positional, 0 directional) and the window size are set by a menu, the
// toolkit or a setup alone; a choice among words (the view, the mesh's detail) is an
// int from min to max, named by its row's words; the pinned point is a surface's name
// and a point (its normal follows from the surface), or none, set by F3 and a setup;
// a caption is a line of text, set by a setup or the typed line alone.
enum class ParameterKind { colour, value, angle, shadeModel, onOff, lightType, windowSize, words, pinnedPoint, text };

// A clamp keeps a value in min to max; a wrap moves it back into 0 to 360 by adding
// or subtracting 360 once after a step, and keeps it in min to max (-360 to 360) so;
// a cycle steps an int past max back to min and past min to max (a switch's on and
// off, the views in turn).
enum class Limit { clamp, wrap, cycle, none };

struct Parameter {
    ParameterId id;
    const char* label;      // as the readout names it: "Material Ambient"
    const char* setupName;  // as a setup file names it: "material ambient"
    ParameterKind kind;
    std::size_t offset;     // of the field in ViewerState
    int count;              // the values of its setup line
    // The word for each value ("Red"), as the readout names a value that a key edits
    // and a setup's refusal lists what its line takes; null where there is one value.
    const char* const* partNames;
    Limit limit;
    float min, max;         // inclusive: what a clamp keeps, what a wrap never leaves
    float step;             // what one key press adds or subtracts
    // Where the keys' help entries name the value otherwise than the label, their
    // name ("Light Vertical Angle" for the spot's elevation), which the readout
    // shows first; null elsewhere.
    const char* helpName = nullptr;
    // For a row of words: the word of each value from min to max, as the setup file
    // and the readout name it.
    const char* const* words = nullptr;
};

struct ParameterTable {
    const Parameter* rows;
    std::size_t count;
};

ParameterTable parameterTable();
const Parameter& parameter(ParameterId id);

// The readout's name of one value: "Material Ambient Red", "Spot Cutoff", and with the
// help entries' name first where theirs differs: "Light Vertical Angle (Spot
// Elevation)".
std::string parameterName(const Parameter& p, int part);

// The value's place in a state: floats for colours, values and the light's type,
// doubles for angles, ints for the switches and the window size; the shade model is
// the state's shadeModel.
float* parameterFloats(ViewerState& state, const Parameter& p);
const float* parameterFloats(const ViewerState& state, const Parameter& p);
double* parameterDoubles(ViewerState& state, const Parameter& p);
const double* parameterDoubles(const ViewerState& state, const Parameter& p);
int* parameterInts(ViewerState& state, const Parameter& p);
const int* parameterInts(const ViewerState& state, const Parameter& p);

// The word of a value of a words row, or of an on or off switch ("on", "off").
const char* parameterWord(const Parameter& p, int value);

// One value of a row, read as a double (the shade model as its ShadeModel's int).
double parameterValue(const ViewerState& state, const Parameter& p, int part);

// Steps one value of a row up (sign 1) or down (sign -1) and limits it: a raise stops
// at max and a lowering at min, in the value's own type (a float colour steps in float
// arithmetic, a double angle adds the float step in double); an angle that wraps is
// brought back once. True when the value changed.
bool stepParameter(ViewerState& state, const Parameter& p, int part, int sign);
