// The explained triangle's marks, the plain part: each vertex's label names the factor
// that the cause turns on, with its value there, and the labels stand beside their
// discs without covering each other, the discs or what is drawn over them.
#include "core/explain/vertex_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Lit, in the cone, the specular term on and small, nothing clamped.
const LitFactors quiet = {0.5, true, 0.2, 1, 1, 0.1, {false, false, false}, 0.3, false};

// F3's terms of a triangle whose vertices have these factors, the point those of
// `point`; OpenGL's red terms at each vertex add up to `redSums`.
PixelTerms termsWith(const LitFactors& point, const LitFactors vertices[3], const double redSums[3])
{
    PixelTerms t{};
    t.triangle = true;
    t.onSurface = true;
    t.vertexCount = 3;
    LightFactors f{};
    f.nDotL = point.nDotL;
    f.specularPower = point.specularPower;
    f.spot = point.spot;
    f.attenuation = point.attenuation;
    f.specular = {point.specular, point.specular, point.specular};
    t.equation.lights.push_back(f);
    t.inputs.lights.push_back(light0Default);
    t.equation.sum = {0.5, 0.5, 0.5};
    for (int v = 0; v < 3; ++v) {
        t.vertexFactors[v] = vertices[v];
        t.vertices[v].terms[static_cast<int>(MaterialTerm::diffuse)][0] = static_cast<float>(redSums[v]);
    }
    return t;
}

struct LabelCase {
    const char* what;
    LitFactors point;
    LitFactors vertices[3];
    double redSums[3];
    const char* labels[3];
};

LitFactors spotAt(double spot)
{
    LitFactors f = quiet;
    f.spot = spot;
    return f;
}

LitFactors nDotLAt(double nDotL)
{
    LitFactors f = quiet;
    f.nDotL = nDotL;
    f.specularOn = nDotL > 0;
    if (nDotL <= 0) f.specularPower = f.specular = 0;
    return f;
}

LitFactors powerAt(double power)
{
    LitFactors f = quiet;
    f.specularPower = power;
    return f;
}

LitFactors clampedRed()
{
    LitFactors f = quiet;
    f.clamped[0] = true;
    return f;
}

const LabelCase labelCases[] = {
    {"the cone holds the point alone", quiet, {spotAt(0), spotAt(0), spotAt(0)}, {0.06, 0.06, 0.06},
     {"1: spot 0", "2: spot 0", "3: spot 0"}},
    {"the cone holds two vertices", quiet, {spotAt(0.9876), spotAt(0), spotAt(1)}, {0.5, 0.06, 0.5},
     {"1: spot 0.99", "2: spot 0", "3: spot 1"}},
    {"a spot factor that two decimals would give as 0", spotAt(0), {spotAt(0.0004), spotAt(0), spotAt(0)},
     {0.1, 0.06, 0.06}, {"1: spot 0.0004", "2: spot 0", "3: spot 0"}},
    {"the triangle straddles N.L = 0", quiet, {nDotLAt(-0.1234), nDotLAt(0.25), nDotLAt(0.5)}, {0.1, 0.3, 0.4},
     {"1: N.L -0.12", "2: N.L 0.25", "3: N.L 0.5"}},
    {"the highlight peaks inside", powerAt(0.9), {powerAt(0.3), powerAt(0.456), powerAt(0.1)}, {0.3, 0.4, 0.2},
     {"1: (N.H)^s 0.3", "2: (N.H)^s 0.46", "3: (N.H)^s 0.1"}},
    {"OpenGL clamped a vertex", quiet, {clampedRed(), quiet, quiet}, {1.58, 0.9, 0.25},
     {"1: 1.58 clamped", "2: 0.9", "3: 0.25"}},
    {"the smooth change under a highlight", quiet, {powerAt(0.2), powerAt(0.25), powerAt(0.3)}, {0.3, 0.4, 0.5},
     {"1: (N.H)^s 0.2", "2: (N.H)^s 0.25", "3: (N.H)^s 0.3"}},
};

TEST(VertexMarksTest, EachLabelNamesTheFactorThatTheCauseTurnsOn)
{
    for (const LabelCase& c : labelCases) {
        SCOPED_TRACE(c.what);
        const PixelTerms t = termsWith(c.point, c.vertices, c.redSums);
        std::string labels[3];
        vertexMarkLabels(t, labels);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(labels[v], c.labels[v]);
    }
}

// Without a highlight at the point, the smooth change's factor is N.L.
TEST(VertexMarksTest, TheSmoothChangeWithoutAHighlightShowsNDotL)
{
    LitFactors dull = quiet;
    dull.specular = 0;
    LitFactors vertices[3] = {nDotLAt(0.7), nDotLAt(0.75), nDotLAt(0.8)};
    for (LitFactors& v : vertices) v.specular = 0;
    const double sums[3] = {0.4, 0.45, 0.5};
    std::string labels[3];
    vertexMarkLabels(termsWith(dull, vertices, sums), labels);
    EXPECT_EQ(labels[0], "1: N.L 0.7");
    EXPECT_EQ(labels[2], "3: N.L 0.8");
}

bool overlap(const LabelBox& a, const LabelBox& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Triangles small and large on screen, near the window's edge and beside a box drawn
// over them: no label covers another, a disc (its rings reach 7 pixels out at the
// scale 1) or the box, and each stays in the window and near its own disc.
TEST(VertexMarksTest, TheLabelsCoverNeitherEachOtherNorTheDiscsNorTheBoxes)
{
    struct Layout {
        const char* what;
        ScreenPoint corners[3];
        double scale;
        std::vector<LabelBox> covered;
    } layouts[] = {
        {"a small triangle", {{250, 250}, {262, 250}, {256, 260}}, 1, {}},
        {"a small triangle at four times the size", {{250, 250}, {290, 250}, {270, 290}}, 4, {}},
        {"a long thin one", {{100, 300}, {400, 304}, {250, 302}}, 1, {}},
        {"at the window's left edge", {{2, 100}, {30, 110}, {10, 140}}, 1, {}},
        {"beside a box", {{200, 200}, {240, 200}, {220, 230}}, 1, {{240, 170, 200, 100}}},
    };
    const int viewport[4] = {0, 0, 500, 500};
    const int widths[3] = {60, 70, 80}, heights[3] = {14, 14, 14};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const VertexMarksShape shape = layOutVertexMarks(l.corners, widths, heights, l.scale, viewport, l.covered);
        EXPECT_EQ(shape.discRadius, 5 * l.scale);
        const double rings = (5 + 2) * l.scale;
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE("vertex " + std::to_string(v + 1));
            const LabelBox& b = shape.labels[v];
            EXPECT_EQ(b.width, widths[v]);
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.width, 500);
            EXPECT_LE(b.y + b.height, 500);
            for (int u = 0; u < 3; ++u) {
                const ScreenPoint& c = l.corners[u];
                EXPECT_FALSE(overlap(b, {c.x - rings, c.y - rings, 2 * rings, 2 * rings})) << "disc " << u + 1;
                if (u != v) {
                    EXPECT_FALSE(overlap(b, shape.labels[u])) << "label " << u + 1;
                }
            }
            for (const LabelBox& c : l.covered) EXPECT_FALSE(overlap(b, c));
            // Near its disc: within the gap, its own size and two of its heights.
            const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
            EXPECT_LE(std::hypot(cx - l.corners[v].x, cy - l.corners[v].y),
                      rings + 3 * l.scale + b.width / 2 + b.height / 2 + 2 * b.height + 1);
        }
    }
}

}  // namespace
