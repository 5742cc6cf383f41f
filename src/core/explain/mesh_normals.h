// Which of a mesh's vertices show their normals on screen: where the mesh is fine on
// screen, a normal at every vertex would cover the surface, so they are taken on a
// lattice of the mesh's own rows and columns, every k-th, k from how far apart the
// vertices lie on screen; where they lie far apart, every one.
#pragma once

#include "core/explain/solids.h"

#include <functional>
#include <vector>

// The mesh's vertices as rows of a lattice: each row a run of consecutive vertices (a
// ring of the sphere, the torus or the cone, a row of quads' corners on a cube's face),
// the rows of one patch (the sphere; the cone's base and its side; each face) next to
// each other in order.
struct MeshRow {
    unsigned first;
    int count;
    int patch;
};
std::vector<MeshRow> meshRows(const Shape& shape);

// A vertex on screen, in pixels: where it lies and where its normal's line ends; not
// on screen where it lies behind the camera.
struct ScreenNormal {
    bool onScreen;
    double x, y, tipX, tipY;
};

struct NormalSample {
    std::vector<unsigned> vertices;  // those whose normals are drawn, in the mesh's order
    // The typical distance on screen between neighbouring vertices, in pixels (the
    // median over the rows and between them); 0 with none on screen.
    double spacing = 0;
};

// The vertices about `apart` pixels apart on screen, counted from each row's first
// and each patch's first row: every k-th row of a patch, k the largest whole number
// whose k steps (the median of the steps between its rows on screen) are at most
// `apart`, and along each of those rows every k-th vertex likewise for the row's own
// steps; every vertex of a patch whose steps between rows and along them (the median
// over the patch) are both over half of `apart`. A step is the larger of the distance
// between the two vertices and that between their normals' ends, so that normals
// which fan out from one point (the cone's apex) count as apart.
NormalSample sampleNormals(const std::vector<MeshRow>& rows, const std::function<ScreenNormal(unsigned)>& onScreen,
                           double apart);
