// The triangle that F3 explained, marked on the surface, the plain part: a disc at each
// vertex in the colour that OpenGL lit it, and beside it a label with the vertex's
// number as F3 gives it and the factor that F3's cause turns on there ("1: spot 0",
// "2: N.L -0.12", "3: 1.58 clamped"), placed where the labels cover neither each other
// nor the discs.
#pragma once

#include "core/explain/pinned_vectors.h"
#include "core/explain/pixel_terms.h"

#include <string>
#include <vector>

// A vertex's factor as its label shows it: two decimals, more where two would read 0
// of a value that is not.
std::string markedFactorText(double value);

// The labels of the triangle's vertices, by the cause that F3 names: the spot factor
// for a spot cone's rules, N.L where the triangle straddles N.L = 0, (N.H)^s where the
// highlight peaks inside it, the largest channel of the vertex's sum (and "clamped"
// where it passes 1) where OpenGL clamped a vertex; for the smooth change, the
// factor that changes the colour most at the point, (N.H)^s where it is lit by a
// highlight, else N.L.
void vertexMarkLabels(const PixelTerms& terms, std::string labels[3]);

// The colours and labels of the marks kept with the triangle that F3 found.
void keepVertexMarks(const PixelTerms& terms, PinnedTriangle& triangle);

// Sizes in window pixels at an overlay scale of 1, multiplied by the scale: the disc's
// radius, the light and the dark ring round it (so that it shows on a surface of its
// own colour), and the gap between the rings and the label.
constexpr double markDiscRadius = 5;
constexpr double markRingWidth = 1;
constexpr double markLabelGap = 3;

struct VertexMarksShape {
    double discRadius, ringWidth;  // the dark ring's outer edge lies 2 ring widths out
    LabelBox labels[3];
};

// The marks of the vertices at these window points (rows from the bottom), each label
// `labelWidth` by `labelHeight` pixels beside its disc, away from the triangle's middle
// where it can, and where it can off the other labels and discs, the viewport's edges
// and the `covered` boxes (what is drawn over the marks).
VertexMarksShape layOutVertexMarks(const ScreenPoint corners[3], const int labelWidth[3], const int labelHeight[3],
                                   double scale, const int viewport[4], const std::vector<LabelBox>& covered);
