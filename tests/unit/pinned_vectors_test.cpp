// The pinned point's vectors on screen, against the camera's projection worked here:
// each arrow a sixth of the viewport's height long along its vector's direction on
// screen, its head at its tip, V a ring, and letters that do not cover each other.
#include "support/view_math.h"

#include "core/explain/pinned_vectors.h"
#include "core/explain/term_bars.h"
#include "core/text/bars_legend.h"
#include "core/text/readout_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

namespace {

ScreenCamera cameraAt(Vec3 eye, int width, int height)
{
    ScreenCamera c;
    const Mat4 view = lookAtOrigin(eye), projection = perspective(50, double(width) / height, 0.1, 100);
    for (int i = 0; i < 16; ++i) {
        c.modelview[i] = view[i];
        c.projection[i] = projection[i];
    }
    c.viewport[0] = c.viewport[1] = 0;
    c.viewport[2] = width;
    c.viewport[3] = height;
    return c;
}

Vec3 vec(Vector v) { return {v.x, v.y, v.z}; }

const int letterWidth[pinnedVectorCount] = {9, 8, 9, 9, 9}, letterHeight[pinnedVectorCount] = {14, 14, 14, 14, 14};

// A point on the front sphere, its normal, and directions round it that a frame
// could have; V towards the eye.
struct Directions {
    Vector point;
    Vector d[pinnedVectorCount];
};

Directions directionsSeenFrom(Vec3 eye, Vector n, Vector l, Vector spot)
{
    Directions s;
    s.point = 0.4 * n;
    const Vec3 v = normalized(eye - vec(s.point));
    const Vector V = {v[0], v[1], v[2]};
    s.d[0] = n;
    s.d[1] = l;
    s.d[2] = V;
    s.d[3] = normalized(l + V);
    s.d[4] = spot;
    return s;
}

// N, L and the spot's axis apart from each other and from the line of sight.
Directions usualDirections(Vec3 eye)
{
    return directionsSeenFrom(eye, normalized(Vector{0.3, 0.5, 0.8}), normalized(Vector{0.6, 0.7, 0.4}),
                              normalized(Vector{-0.5, -0.7, -0.5}));
}

TEST(PinnedVectors, EachArrowIsASixthOfTheHeightAlongItsDirectionOnScreen)
{
    const struct {
        double distance;
        int width, height, scale;
    } cases[] = {{4, 500, 500, 1}, {1.5, 500, 500, 1}, {12, 500, 500, 1}, {4, 800, 300, 1}, {4, 320, 900, 1},
                 {4, 1000, 1000, 2}, {20, 200, 120, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " at " + std::to_string(c.width) + " by " + std::to_string(c.height));
        const Vec3 eye = sphere(30, 10, c.distance);
        const Directions s = usualDirections(eye);
        const PinnedVectorsShape shape = layOutPinnedVectors(cameraAt(eye, c.width, c.height), s.point, s.d,
                                                             letterWidth, letterHeight, c.scale, {});
        ASSERT_TRUE(shape.visible);
        const auto p = project(vec(s.point), eye, c.width, c.height);
        EXPECT_NEAR(shape.point.x, p[0], 1e-6);
        EXPECT_NEAR(shape.point.y, p[1], 1e-6);
        for (int i = 0; i < pinnedVectorCount; ++i) {
            SCOPED_TRACE(std::string(1, pinnedVectorLetters[i]));
            const VectorShape& v = shape.vectors[i];
            if (i == pinnedV) {
                EXPECT_TRUE(v.ring);
                EXPECT_DOUBLE_EQ(v.ringRadius, 8.0 * c.scale);
                continue;
            }
            ASSERT_FALSE(v.ring);
            const double dx = v.tip.x - p[0], dy = v.tip.y - p[1], length = std::hypot(dx, dy);
            EXPECT_NEAR(length, c.height / 6.0, 1);
            // The same way on screen as a little of the vector from the point.
            const auto q = project(vec(s.point) + 1e-5 * vec(s.d[i]), eye, c.width, c.height);
            const double qx = q[0] - p[0], qy = q[1] - p[1];
            EXPECT_NEAR((dx * qx + dy * qy) / (length * std::hypot(qx, qy)), 1, 1e-6);
            // The head: its base 10 pixels (times the scale) behind the tip, 4 either side.
            const double ux = dx / length, uy = dy / length;
            for (const ScreenPoint& corner : {v.headLeft, v.headRight}) {
                const double bx = corner.x - v.tip.x, by = corner.y - v.tip.y;
                EXPECT_NEAR(bx * ux + by * uy, -10.0 * c.scale, 1e-9);
                EXPECT_NEAR(std::fabs(-bx * uy + by * ux), 4.0 * c.scale, 1e-9);
            }
            EXPECT_NEAR((v.headLeft.x - v.tip.x) * -uy + (v.headLeft.y - v.tip.y) * ux,
                        -((v.headRight.x - v.tip.x) * -uy + (v.headRight.y - v.tip.y) * ux), 1e-9);
        }
    }
}

// In a viewport a few pixels high the head takes no more than half the arrow.
TEST(PinnedVectors, AHeadIsNeverLongerThanHalfItsArrow)
{
    const Vec3 eye = sphere(30, 10, 4);
    const Directions s = usualDirections(eye);
    const PinnedVectorsShape shape =
        layOutPinnedVectors(cameraAt(eye, 60, 60), s.point, s.d, letterWidth, letterHeight, 1, {});
    const VectorShape& n = shape.vectors[0];
    const double mx = (n.headLeft.x + n.headRight.x) / 2, my = (n.headLeft.y + n.headRight.y) / 2;
    EXPECT_NEAR(std::hypot(n.tip.x - mx, n.tip.y - my), 5, 1e-9);  // half of 60 / 6
}

// A point behind the eye draws nothing.
TEST(PinnedVectors, APointBehindTheEyeIsNotShown)
{
    const Vec3 eye = sphere(30, 10, 4);
    Directions s = directionsSeenFrom(eye, {0, 1, 0}, {0, 1, 0}, {0, -1, 0});
    s.point = {2 * eye[0], 2 * eye[1], 2 * eye[2]};
    EXPECT_FALSE(layOutPinnedVectors(cameraAt(eye, 500, 500), s.point, s.d, letterWidth, letterHeight, 1, {}).visible);
}

bool crosses(ScreenPoint a, ScreenPoint b, const LabelBox& box)
{
    // Sampled finely enough for boxes of several pixels.
    for (int k = 0; k <= 1000; ++k) {
        const double x = a.x + (b.x - a.x) * k / 1000, y = a.y + (b.y - a.y) * k / 1000;
        if (x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height) return true;
    }
    return false;
}

// Vectors that point almost the same way, where a letter at each tip would lie on
// the others: N, L and H nearly together (a highlight at the point), D along N, and
// a normal straight at the eye, which makes N a ring beside V's.
TEST(PinnedVectors, LettersDoNotCoverEachOtherNorTheArrows)
{
    const Vec3 eye = sphere(30, 10, 4);
    const Vec3 towardsEye = normalized(eye);
    const Vector e = {towardsEye[0], towardsEye[1], towardsEye[2]};
    const struct {
        const char* what;
        Vector n, l, spot;
    } cases[] = {
        {"N, L and H together", normalized(Vector{0.3, 0.5, 0.8}), normalized(Vector{0.31, 0.52, 0.8}),
         normalized(Vector{-0.5, -0.7, -0.5})},
        {"D along N", normalized(Vector{0.3, 0.5, 0.8}), normalized(Vector{0.9, 0.1, 0.2}),
         normalized(Vector{0.3, 0.5, 0.8})},
        {"N at the eye", e, normalized(Vector{0.9, 0.1, 0.2}), normalized(Vector{-0.5, -0.7, -0.5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Directions s = directionsSeenFrom(eye, c.n, c.l, c.spot);
        const PinnedVectorsShape shape =
            layOutPinnedVectors(cameraAt(eye, 500, 500), s.point, s.d, letterWidth, letterHeight, 1, {});
        for (int i = 0; i < pinnedVectorCount; ++i) {
            const LabelBox& a = shape.vectors[i].label;
            EXPECT_EQ(a.width, letterWidth[i]);
            EXPECT_EQ(a.height, letterHeight[i]);
            // Near its own arrow's tip or ring: within two letters' room of it.
            const VectorShape& v = shape.vectors[i];
            const double cx = a.x + a.width / 2, cy = a.y + a.height / 2;
            const double reach = v.ring ? v.ringRadius : 0;
            EXPECT_LT(std::hypot(cx - v.tip.x, cy - v.tip.y), reach + 3 * 14) << pinnedVectorLetters[i];
            for (int j = 0; j < pinnedVectorCount; ++j) {
                if (j > i) {
                    const LabelBox& b = shape.vectors[j].label;
                    EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                                 b.y < a.y + a.height)
                        << pinnedVectorLetters[i] << " on " << pinnedVectorLetters[j];
                }
                const VectorShape& w = shape.vectors[j];
                if (!w.ring) {
                    EXPECT_FALSE(crosses(shape.point, w.tip, a))
                        << pinnedVectorLetters[i] << " on the arrow " << pinnedVectorLetters[j];
                }
            }
        }
        // The first case puts the tips of N, L and H within a letter of each other,
        // where letters at the tips would overlap.
        if (c.what[0] == 'N' && c.what[2] == ',') {
            EXPECT_LT(std::hypot(shape.vectors[0].tip.x - shape.vectors[1].tip.x,
                                 shape.vectors[0].tip.y - shape.vectors[1].tip.y), 9);
        }
    }
}

TEST(PinnedVectors, ANormalAtTheEyeIsARingOutsideVs)
{
    const Vec3 eye = sphere(30, 10, 4);
    const Vec3 p = 0.4 * normalized(eye);
    const Vector point = {p[0], p[1], p[2]};
    const Vec3 v = normalized(eye - p);
    const Vector V = {v[0], v[1], v[2]};
    const Vector d[pinnedVectorCount] = {V, normalized(Vector{0.9, 0.1, 0.2}), V, V, normalized(Vector{0, -1, 0})};
    const PinnedVectorsShape shape =
        layOutPinnedVectors(cameraAt(eye, 500, 500), point, d, letterWidth, letterHeight, 1, {});
    EXPECT_TRUE(shape.vectors[0].ring);
    EXPECT_TRUE(shape.vectors[2].ring);
    EXPECT_TRUE(shape.vectors[3].ring);
    EXPECT_FALSE(shape.vectors[1].ring);
    EXPECT_FALSE(shape.vectors[4].ring);
    // One ring a radius: V's 8, then 6 more each.
    EXPECT_DOUBLE_EQ(shape.vectors[2].ringRadius, 8);
    EXPECT_DOUBLE_EQ(shape.vectors[0].ringRadius, 14);
    EXPECT_DOUBLE_EQ(shape.vectors[3].ringRadius, 20);
}

// Wherever the place beyond an arrow's tip is free (inside the viewport, clear of the
// letters placed before and a pixel clear of every arrow, head and ring), the letter
// is there: centred on the arrow's line, 3 pixels and its half-extent along that line
// past the tip. Views all round the sphere, from above and below, in windows of three
// shapes, with the usual directions and N, L and H close together.
TEST(PinnedVectors, AFreeLetterLiesBeyondItsArrowsTip)
{
    int free = 0, letters = 0;
    for (const auto& [width, height] : {std::pair{500, 500}, std::pair{800, 300}, std::pair{300, 700}})
        for (double theta = 0; theta < 360; theta += 15)
            for (double phi = -60; phi <= 60; phi += 30)
                for (int set = 0; set < 2; ++set) {
                    const Vec3 eye = sphere(theta, phi, 4);
                    const Directions s =
                        set == 0 ? usualDirections(eye)
                                 : directionsSeenFrom(eye, normalized(Vector{0.3, 0.5, 0.8}),
                                                      normalized(Vector{0.35, 0.55, 0.75}),
                                                      normalized(Vector{0.2, -0.9, 0.3}));
                    const PinnedVectorsShape shape = layOutPinnedVectors(cameraAt(eye, width, height), s.point, s.d,
                                                                         letterWidth, letterHeight, 1, {});
                    if (!shape.visible) continue;
                    for (int i = 0; i < pinnedVectorCount; ++i) {
                        const VectorShape& v = shape.vectors[i];
                        if (v.ring) continue;
                        ++letters;
                        const double ux = (v.tip.x - shape.point.x) / shape.length,
                                     uy = (v.tip.y - shape.point.y) / shape.length;
                        const double w = letterWidth[i], h = letterHeight[i];
                        const double out = 3 + std::fabs(ux) * w / 2 + std::fabs(uy) * h / 2;
                        const LabelBox beyond = {v.tip.x + out * ux - w / 2, v.tip.y + out * uy - h / 2, w, h};
                        const LabelBox margin = {beyond.x - 1, beyond.y - 1, w + 2, h + 2};
                        bool clear = beyond.x >= 0 && beyond.y >= 0 && beyond.x + w <= width && beyond.y + h <= height;
                        for (int j = 0; j < pinnedVectorCount && clear; ++j) {
                            const VectorShape& o = shape.vectors[j];
                            if (j < i && labelsOverlap(margin, o.label)) clear = false;
                            if (o.ring) {
                                const double nx = std::clamp(shape.point.x, margin.x, margin.x + margin.width),
                                             ny = std::clamp(shape.point.y, margin.y, margin.y + margin.height);
                                if (std::hypot(nx - shape.point.x, ny - shape.point.y) <= o.ringRadius) clear = false;
                            } else if (crosses(shape.point, o.tip, margin) || crosses(o.headLeft, o.headRight, margin) ||
                                       crosses(o.headLeft, o.tip, margin) || crosses(o.headRight, o.tip, margin)) {
                                clear = false;
                            }
                        }
                        if (!clear) continue;
                        ++free;
                        SCOPED_TRACE(std::string(1, pinnedVectorLetters[i]) + " seen from " + std::to_string(theta) +
                                     ", " + std::to_string(phi) + " at " + std::to_string(width) + " by " +
                                     std::to_string(height));
                        EXPECT_NEAR(v.label.x, beyond.x, 1e-9);
                        EXPECT_NEAR(v.label.y, beyond.y, 1e-9);
                    }
                }
    // Enough of the letters have a free place beyond their tip for the rule to be held.
    EXPECT_GT(free, letters / 4) << free << " of " << letters;
}

// A letter beyond its tip would lie under the readout, or past the viewport's edge:
// it goes beside the tip instead, still near it.
TEST(PinnedVectors, LettersKeepOffWhatCoversThemAndInsideTheViewport)
{
    const Vec3 eye = sphere(30, 10, 4);
    const Directions s = usualDirections(eye);
    const ScreenCamera camera = cameraAt(eye, 500, 500);
    const PinnedVectorsShape free = layOutPinnedVectors(camera, s.point, s.d, letterWidth, letterHeight, 1, {});
    for (int i = 0; i < pinnedVectorCount; ++i) {
        if (i == pinnedV) continue;
        SCOPED_TRACE(std::string(1, pinnedVectorLetters[i]));
        const LabelBox beyond = free.vectors[i].label;
        // A box over the letter's free place and 20 pixels round it.
        const std::vector<LabelBox> covered = {{beyond.x - 20, beyond.y - 20, beyond.width + 40, beyond.height + 40}};
        const PinnedVectorsShape shape =
            layOutPinnedVectors(camera, s.point, s.d, letterWidth, letterHeight, 1, covered);
        const LabelBox& l = shape.vectors[i].label;
        EXPECT_FALSE(labelsOverlap(l, covered[0]));
        const double cx = l.x + l.width / 2, cy = l.y + l.height / 2;
        EXPECT_LT(std::hypot(cx - shape.vectors[i].tip.x, cy - shape.vectors[i].tip.y), 3 * 14 + 40);
    }
    // N pointing right on screen from a point 1.209 to the right of the origin across
    // the line of sight, which puts its tip about 5 pixels inside the right edge.
    const Vec3 f = normalized(-1 * eye), right = normalized(cross(f, {0, 1, 0}));
    Directions edge = s;
    edge.point = {1.209 * right[0], 1.209 * right[1], 1.209 * right[2]};
    edge.d[0] = {right[0], right[1], right[2]};
    const PinnedVectorsShape shape = layOutPinnedVectors(camera, edge.point, edge.d, letterWidth, letterHeight, 1, {});
    ASSERT_GT(shape.vectors[0].tip.x, 490);
    ASSERT_LT(shape.vectors[0].tip.x, 500);
    const LabelBox& e = shape.vectors[0].label;
    EXPECT_LE(e.x + e.width, 500);
    const ScreenPoint tip = shape.vectors[0].tip;
    EXPECT_LT(std::hypot(e.x + e.width / 2 - tip.x, e.y + e.height / 2 - tip.y), 3 * 14);
}

}  // namespace
