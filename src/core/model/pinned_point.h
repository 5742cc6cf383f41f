// What can lie under the pointer, and the point that F3 pins there: plain data that
// the run keeps (see run.h), and that F3's explanation fills and reads.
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

// The point that F3 pins, in world coordinates, with the true normal of its surface
// there: while the readout is shown, the frame draws its vectors and the readout its
// terms. It lives beside the state, not in it: it is no part of a setup.
struct PinnedPoint {
    bool pinned;
    Surface surface;
    Vector point, normal;
    // The triangle that F3 found under the pixel, in world coordinates, and the mesh
    // detail it belongs to: the mesh overlay marks it while that mesh is drawn.
    bool triangle;
    Vector corners[3];
    int meshDetail;
};
