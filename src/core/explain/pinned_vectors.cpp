#include "core/explain/pinned_vectors.h"

#include <algorithm>
#include <cmath>

namespace {

struct Clip {
    double x, y, z, w;
};

// The projection times the modelview applied to (v, w).
Clip toClip(const ScreenCamera& c, Vector v, double w)
{
    double eye[4], clip[4];
    const double in[4] = {v.x, v.y, v.z, w};
    for (int row = 0; row < 4; ++row) {
        eye[row] = 0;
        for (int col = 0; col < 4; ++col) eye[row] += c.modelview[col * 4 + row] * in[col];
    }
    for (int row = 0; row < 4; ++row) {
        clip[row] = 0;
        for (int col = 0; col < 4; ++col) clip[row] += c.projection[col * 4 + row] * eye[col];
    }
    return {clip[0], clip[1], clip[2], clip[3]};
}

ScreenPoint along(ScreenPoint p, double dx, double dy, double s) { return {p.x + s * dx, p.y + s * dy}; }

// How far a box reaches from its centre in the unit direction (dx, dy).
double reach(double width, double height, double dx, double dy)
{
    return std::fabs(dx) * width / 2 + std::fabs(dy) * height / 2;
}

LabelBox centredBox(ScreenPoint centre, double width, double height)
{
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// Whether the segment from a to b passes through the box (Liang and Barsky's clip).
bool crossesBox(ScreenPoint a, ScreenPoint b, const LabelBox& box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x, box.x + box.width - a.x, a.y - box.y, box.y + box.height - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether a circle's line passes through the box: its nearest point inside the
// circle, its farthest outside.
bool ringCrossesBox(ScreenPoint centre, double radius, const LabelBox& box)
{
    const double nx = std::clamp(centre.x, box.x, box.x + box.width) - centre.x;
    const double ny = std::clamp(centre.y, box.y, box.y + box.height) - centre.y;
    const double fx = std::max(std::fabs(box.x - centre.x), std::fabs(box.x + box.width - centre.x));
    const double fy = std::max(std::fabs(box.y - centre.y), std::fabs(box.y + box.height - centre.y));
    return std::hypot(nx, ny) <= radius && std::hypot(fx, fy) >= radius;
}

bool insideViewport(const LabelBox& b, const int viewport[4])
{
    return b.x >= viewport[0] && b.y >= viewport[1] && b.x + b.width <= viewport[0] + viewport[2] &&
           b.y + b.height <= viewport[1] + viewport[3];
}

// What a letter in this box costs: covering a letter placed before is all but
// forbidden; lying outside the viewport or under what is drawn over the vectors is
// worse than crossing an arrow or a ring.
double placementCost(const LabelBox& box, const PinnedVectorsShape& shape, int placed, const int viewport[4],
                     const std::vector<LabelBox>& covered)
{
    double cost = 0;
    for (int i = 0; i < placed; ++i)
        if (labelsOverlap(box, shape.vectors[i].label)) cost += 1000;
    if (!insideViewport(box, viewport)) cost += 100;
    for (const LabelBox& c : covered)
        if (labelsOverlap(box, c)) cost += 100;
    for (const VectorShape& v : shape.vectors) {
        if (v.ring) {
            cost += ringCrossesBox(shape.point, v.ringRadius, box) ? 10 : 0;
        } else {
            cost += crossesBox(shape.point, v.tip, box) ? 10 : 0;
            cost += crossesBox(v.headLeft, v.headRight, box) ? 10 : 0;
        }
    }
    return cost;
}

}  // namespace

bool labelsOverlap(const LabelBox& a, const LabelBox& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PinnedVectorsShape layOutPinnedVectors(const ScreenCamera& camera, Vector point,
                                       const Vector directions[pinnedVectorCount],
                                       const int labelWidth[pinnedVectorCount],
                                       const int labelHeight[pinnedVectorCount], double scale,
                                       const std::vector<LabelBox>& covered)
{
    PinnedVectorsShape shape{};
    const Clip c = toClip(camera, point, 1);
    shape.visible = c.w > 0;
    if (!shape.visible) return shape;
    const int* const vp = camera.viewport;
    const double halfWidth = vp[2] / 2.0, halfHeight = vp[3] / 2.0;
    shape.point = {vp[0] + (c.x / c.w + 1) * halfWidth, vp[1] + (c.y / c.w + 1) * halfHeight};
    shape.length = vp[3] / 6.0;
    // A unit vector across the line of sight moves the projected point this fast; one
    // along it, not at all. Within about 2 degrees of it, the way an arrow would point
    // on screen says nothing, so the vector is a ring too.
    constexpr double alongSightOfEye = 0.035;
    const double across = halfHeight * std::fabs(camera.projection[5]) / c.w;

    // The directions on screen: the derivative of the projected point along each.
    int rings = 0;
    for (int i = 0; i < pinnedVectorCount; ++i) {
        VectorShape& v = shape.vectors[i];
        const Clip d = toClip(camera, directions[i], 0);
        const double sx = (d.x * c.w - c.x * d.w) / (c.w * c.w) * halfWidth;
        const double sy = (d.y * c.w - c.y * d.w) / (c.w * c.w) * halfHeight;
        const double speed = std::hypot(sx, sy);
        v.ring = i == pinnedV || speed <= alongSightOfEye * across;
        if (v.ring) {
            // V's the innermost.
            if (i != pinnedV) ++rings;
            v.ringRadius = (eyeRingRadius + (i == pinnedV ? 0 : rings) * ringStep) * scale;
            v.tip = v.headLeft = v.headRight = shape.point;
            continue;
        }
        const double ux = sx / speed, uy = sy / speed;
        v.tip = along(shape.point, ux, uy, shape.length);
        // A head no longer than half the arrow, in a very small viewport.
        const double head = std::min(arrowHeadLength * scale, shape.length / 2);
        const double halfBase = arrowHeadHalfWidth / arrowHeadLength * head;
        const ScreenPoint base = along(v.tip, ux, uy, -head);
        v.headLeft = along(base, -uy, ux, halfBase);
        v.headRight = along(base, uy, -ux, halfBase);
    }

    // Each letter in turn at the cheapest of its candidate places, in order of
    // preference: beyond the tip, then round the tip further and further from the
    // arrow's direction, and farther out; round a ring from its upper right. A ring's
    // tip is the point.
    const double gap = labelGap * scale;
    const double arrowTurns[] = {0, 35, -35, 70, -70, 110, -110, 150, -150, 180};
    const double ringTurns[] = {45, 135, -45, -135, 90, -90, 0, 180};
    for (int i = 0; i < pinnedVectorCount; ++i) {
        VectorShape& v = shape.vectors[i];
        const double w = labelWidth[i], h = labelHeight[i];
        // Round the tip, or round the ring from its edge.
        double ux = 1, uy = 0, start = v.ringRadius;
        if (!v.ring) {
            ux = (v.tip.x - shape.point.x) / shape.length;
            uy = (v.tip.y - shape.point.y) / shape.length;
            start = 0;
        }
        double bestCost = 0;
        bool first = true;
        const double* turns = v.ring ? ringTurns : arrowTurns;
        const int turnCount = v.ring ? 8 : 10;
        for (int step = 0; step < 3; ++step)
            for (int t = 0; t < turnCount; ++t) {
                const double a = turns[t] * 0.017453292519943295;
                const double dx = ux * std::cos(a) - uy * std::sin(a), dy = ux * std::sin(a) + uy * std::cos(a);
                const double out = start + gap + reach(w, h, dx, dy) + step * std::max(w, h);
                const LabelBox box = centredBox(along(v.tip, dx, dy, out), w, h);
                // Earlier candidates win ties.
                const double cost = placementCost(box, shape, i, vp, covered) + 0.01 * (step * turnCount + t);
                if (first || cost < bestCost) {
                    bestCost = cost;
                    v.label = box;
                    first = false;
                }
            }
    }
    return shape;
}
