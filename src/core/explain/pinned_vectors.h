// The pinned point's vectors as the window shows them, the plain geometry: each an
// arrow of the same length on screen, a sixth of the viewport's height, from the point
// along the vector's direction as the camera projects it, with its arrowhead, and its
// letter where it covers no other letter (nor, where there is room, an arrow). V, which
// points at the eye and so projects to the point itself, is a ring round the point.
#pragma once

#include "core/model/vector.h"

#include <vector>

// The camera as OpenGL holds it: both matrices column-major, and the viewport.
struct ScreenCamera {
    double modelview[16], projection[16];
    int viewport[4];
};

struct ScreenPoint {
    double x, y;  // window pixels, rows from the bottom
};

// N, L, V, H and the spot's axis D, in this order, each with its letter.
constexpr int pinnedVectorCount = 5;
constexpr char pinnedVectorLetters[pinnedVectorCount + 1] = "NLVHD";
constexpr int pinnedV = 2;  // the one towards the eye

// Sizes in window pixels at the overlay's scale 1; the overlay's scale multiplies them.
constexpr double arrowHeadLength = 10, arrowHeadHalfWidth = 4;
constexpr double eyeRingRadius = 8;   // V's ring
constexpr double ringStep = 6;        // a further ring's radius beyond the one before
constexpr double labelGap = 3;        // between a letter and its arrow's tip or its ring
constexpr double vectorLineWidth = 2;

// A letter's place: its image's lower left corner and size.
struct LabelBox {
    double x, y, width, height;
};

struct VectorShape {
    // Pointing along the line of sight, within about 2 degrees (V always): a ring
    // round the point of this radius instead of an arrow: V's innermost, the others
    // one ring further out each.
    bool ring;
    double ringRadius;
    ScreenPoint tip;                   // the shaft runs from the point to here
    ScreenPoint headLeft, headRight;   // the arrowhead's base corners, the tip its third
    LabelBox label;
};

struct PinnedVectorsShape {
    bool visible;  // false with the point behind the eye, where nothing is drawn
    ScreenPoint point;
    double length;  // every arrow's on screen: a sixth of the viewport's height
    VectorShape vectors[pinnedVectorCount];
};

// The shapes at `point` for the unit `directions` (N, L, V, H, D in world
// coordinates), each letter's image `labelWidth` by `labelHeight` pixels, with the
// fixed sizes above times the overlay's `scale`; the letters kept, where they can be, off the
// viewport's edges and off the `covered` boxes (what is drawn over the vectors).
PinnedVectorsShape layOutPinnedVectors(const ScreenCamera& camera, Vector point,
                                       const Vector directions[pinnedVectorCount],
                                       const int labelWidth[pinnedVectorCount],
                                       const int labelHeight[pinnedVectorCount], double scale,
                                       const std::vector<LabelBox>& covered);

// Whether two letters' boxes share any area.
bool labelsOverlap(const LabelBox& a, const LabelBox& b);
