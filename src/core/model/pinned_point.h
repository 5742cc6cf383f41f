// What can lie under the pointer, and what the run keeps of the point that F3 pins
// there (the point itself is part of the viewer state).
#pragma once

#include "core/model/vector.h"

// The solids come in the scene list's order, the front copy's first; the floors, while
// they are shown, after the marker.
enum class Surface {
    background,
    frontSphere,
    frontTorus,
    frontCube,
    frontCone,
    brassSphere,
    brassTorus,
    brassCube,
    brassCone,
    lightMarker,
    frontFloor,
    brassFloor,
    readout
};

// The longest label that a vertex's mark keeps, its end included.
constexpr int markLabelSize = 40;

// What the run derives from the state's pinned point: the triangle that F3 found under
// it, in world coordinates, and the mesh detail it belongs to (the mesh overlay marks
// it while that mesh is drawn), and the pin it was found for, so that a frame can
// tell when the state's pin moved on (an undo, a reload, a setup at start-up) and
// find it again.
struct PinnedTriangle {
    int pinned;
    Surface surface;
    Vector point;
    bool found;
    Vector corners[3];
    int meshDetail;
    // What the marks on its vertices show, as F3 found them: each vertex's colour as
    // OpenGL lit it (clamped at 1) and its label, its number and the factor that F3's
    // cause turns on there.
    float colours[3][3] = {};
    char labels[3][markLabelSize] = {};
};
