// A narrow spot's edge on the surfaces, the plain part: the curve where the equation's
// spot factor, at the true surface point under each pixel, changes from 0 to more
// than 0, so that the picture shows which side of it the pinned point and each
// vertex of its triangle lie.
#pragma once

#include "core/explain/pixel_lighting.h"

#include <vector>

// Whether the state's spot has an edge: its cutoff as drawn 90 or less. At 90 the edge
// is the plane through the light across its axis, -L.D = 0, where this OpenGL's light
// ends (the equation's, at an exponent above 0, fades to 0 there).
bool spotHasEdge(const ViewerState& state);

// Whether the spot lights a point: its factor above 0; at a cutoff of 90, -L.D above 0.
bool insideSpot(const LightFactors& f, double cosCutoff);

// The edge's pixels in the scene: each pixel of a lit surface inside the cone beside
// (left, right, above or below) a pixel of the same surface outside it, as window
// pixels from the viewport's lower left, x then y, into `edge`. `inside` holds each
// pixel's side of the edge on the way; both are the caller's, kept between calls.
void spotEdgePixels(const ViewerState& state, const PixelScene& scene, std::vector<unsigned char>& inside,
                    std::vector<int>& edge);
