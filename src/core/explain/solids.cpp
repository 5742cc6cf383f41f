#include "core/explain/solids.h"

#include <algorithm>
#include <cmath>

namespace {

// The scene list's solids: the sphere at the origin, the torus moved and turned to
// stand upright, the cube turned 45 degrees, the cone stood up on its base.
const SolidPlacement placements[solidCount] = {
    {Solid::sphere, "sphere", {ShapeKind::sphere, 0.4, 0, 100, 100}, {false, 0, {0, 0, 0}}, {true, 0, {0, 0, 1}}},
    {Solid::torus, "torus", {ShapeKind::torus, 0.1, 0.5, 100, 100}, {false, 0, {0.75f, 0, -0.75f}},
     {true, 90, {0, 1, 0}}},
    {Solid::cube, "cube", {ShapeKind::cube, 0.5, 0, 0, 0}, {false, 0, {0, 0, 1}}, {true, 45, {0, 1, 0}}},
    {Solid::cone, "cone", {ShapeKind::cone, 0.25, 0.75, 30, 30}, {false, 0, {-1, -0.25f, 0}},
     {true, -90, {1, 0, 0}}},
};

Vector toLocal(const Pose& pose, Vector world)
{
    const Vector p = world - pose.offset;
    const auto& r = pose.rotation;
    return {r[0][0] * p.x + r[1][0] * p.y + r[2][0] * p.z, r[0][1] * p.x + r[1][1] * p.y + r[2][1] * p.z,
            r[0][2] * p.x + r[1][2] * p.y + r[2][2] * p.z};
}

Vector directionToLocal(const Pose& pose, Vector d)
{
    const auto& r = pose.rotation;
    return {r[0][0] * d.x + r[1][0] * d.y + r[2][0] * d.z, r[0][1] * d.x + r[1][1] * d.y + r[2][1] * d.z,
            r[0][2] * d.x + r[1][2] * d.y + r[2][2] * d.z};
}

// The smaller positive root of a t^2 + b t + c = 0 that passes the test, if any.
template <typename Accept>
bool quadraticRoot(double a, double b, double c, Accept accept, double& t)
{
    if (std::fabs(a) < 1e-15) {
        if (std::fabs(b) < 1e-15) return false;
        t = -c / b;
        return t > 0 && accept(t);
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const double q = std::sqrt(disc);
    double roots[2] = {(-b - q) / (2 * a), (-b + q) / (2 * a)};
    if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
    for (double r : roots)
        if (r > 0 && accept(r)) {
            t = r;
            return true;
        }
    return false;
}

// The march calls this at every step of every pixel of the lighting views: square
// roots, not hypot, which guards against overflows that these sizes never reach.
double torusDistance(const Shape& s, Vector p)
{
    const double across = std::sqrt(p.x * p.x + p.y * p.y) - s.b;
    return std::sqrt(across * across + p.z * p.z) - s.a;
}

Vector localNormal(const Shape& s, Vector p)
{
    switch (s.kind) {
    case ShapeKind::sphere:
        return normalized(p);
    case ShapeKind::torus: {
        const double ring = std::hypot(p.x, p.y);
        if (ring == 0) return {0, 0, p.z >= 0 ? 1.0 : -1.0};
        const double k = 1 - s.b / ring;
        return normalized({k * p.x, k * p.y, p.z});
    }
    case ShapeKind::cube: {
        const double ax = std::fabs(p.x), ay = std::fabs(p.y), az = std::fabs(p.z);
        if (ax >= ay && ax >= az) return {p.x >= 0 ? 1.0 : -1.0, 0, 0};
        if (ay >= az) return {0, p.y >= 0 ? 1.0 : -1.0, 0};
        return {0, 0, p.z >= 0 ? 1.0 : -1.0};
    }
    case ShapeKind::cone: {
        const double k = s.a / s.b, across = std::hypot(p.x, p.y);
        const double side = std::fabs(across - s.a * (1 - p.z / s.b)) / std::sqrt(1 + k * k);
        if (std::fabs(p.z) < side || p.z < 0) return {0, 0, -1};
        if (across < 1e-12) return {0, 0, 1};
        return normalized({p.x / across, p.y / across, k});
    }
    }
    return {0, 0, 1};
}

double localDistance(const Shape& s, Vector p)
{
    switch (s.kind) {
    case ShapeKind::sphere:
        return std::fabs(length(p) - s.a);
    case ShapeKind::torus:
        return std::fabs(torusDistance(s, p));
    case ShapeKind::cube: {
        const double h = s.a / 2;
        return std::fabs(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}) - h);
    }
    case ShapeKind::cone: {
        const double across = std::hypot(p.x, p.y);
        double d = 1e9;
        if (across <= s.a) d = std::fabs(p.z);
        if (p.z >= 0 && p.z <= s.b)
            d = std::min(d, std::fabs(across - s.a * (1 - p.z / s.b)) / std::sqrt(1 + (s.a / s.b) * (s.a / s.b)));
        return d;
    }
    }
    return 1e9;
}

bool localIntersect(const Shape& s, Vector o, Vector d, double& t)
{
    switch (s.kind) {
    case ShapeKind::sphere:
        return quadraticRoot(dot(d, d), 2 * dot(o, d), dot(o, o) - s.a * s.a, [](double) { return true; }, t);
    case ShapeKind::cube: {
        const double h = s.a / 2;
        double near = -1e300, far = 1e300;
        for (int i = 0; i < 3; ++i) {
            const double oi = component(o, i), di = component(d, i);
            if (std::fabs(di) < 1e-300) {
                if (std::fabs(oi) > h) return false;
                continue;
            }
            double t0 = (-h - oi) / di, t1 = (h - oi) / di;
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
        }
        if (near > far || far <= 0) return false;
        t = near > 0 ? near : far;
        return true;
    }
    case ShapeKind::cone: {
        const double k = s.a / s.b;
        const double r = s.a - k * o.z;
        double best = 1e300, side;
        const auto onSide = [&](double ts) {
            const double z = o.z + ts * d.z;
            return z >= 0 && z <= s.b;
        };
        if (quadraticRoot(d.x * d.x + d.y * d.y - k * k * d.z * d.z, 2 * (o.x * d.x + o.y * d.y + k * d.z * r),
                          o.x * o.x + o.y * o.y - r * r, onSide, side))
            best = side;
        if (std::fabs(d.z) > 1e-300) {
            const double tb = -o.z / d.z;
            if (tb > 0 && tb < best && std::hypot(o.x + tb * d.x, o.y + tb * d.y) <= s.a) best = tb;
        }
        if (best == 1e300) return false;
        t = best;
        return true;
    }
    case ShapeKind::torus: {
        // Marched by the distance to the surface, which never overshoots it, from where
        // the ray enters the bounding sphere, until it is a hair's breadth away.
        const double bound = s.a + s.b;
        const bool outside = dot(o, o) > bound * bound;
        double ts = 0;
        if (outside && !quadraticRoot(dot(d, d), 2 * dot(o, d), dot(o, o) - bound * bound,
                                      [](double) { return true; }, ts))
            return false;
        const double step = 1 / length(d);
        for (int i = 0; i < 10000; ++i) {
            const Vector p = o + ts * d;
            if (dot(p, p) > (bound + 1e-6) * (bound + 1e-6) && dot(p, d) > 0) return false;
            const double dist = torusDistance(s, p);
            if (std::fabs(dist) < 1e-11) {
                t = ts;
                return t > 0;
            }
            // A ray that meets the surface at a slant closes in on it ever more slowly:
            // near it, Newton's step along the distance's slope finishes the approach,
            // unless the ray all but grazes the surface.
            const double slope = dot(localNormal(s, p), d) * step;
            if (dist < 1e-4 && slope < -0.05)
                ts -= dist / slope * step;
            else
                ts += dist * step;
        }
        return false;
    }
    }
    return false;
}

}  // namespace

const SolidPlacement& solidPlacement(Solid s) { return placements[static_cast<int>(s)]; }

void markerTurns(const ViewerState& state, PlacementStep turns[3])
{
    // These turn the cone's axis onto the negative spot direction: its base sits at
    // the light and opens towards where the light shines.
    turns[0] = {true, static_cast<float>(-state.spotTheta), {0, 1, 0}};
    turns[1] = {true, static_cast<float>(state.spotPhi), {0, 0, 1}};
    turns[2] = {true, 270, {0, 1, 0}};
}

Pose identityPose() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}}; }

Pose applyStep(const Pose& pose, const PlacementStep& step)
{
    Pose p = pose;
    if (!step.rotate) {
        p.offset = toWorld(pose, {step.v[0], step.v[1], step.v[2]});
        return p;
    }
    // glRotate's matrix, in double precision.
    const Vector axis = normalized({step.v[0], step.v[1], step.v[2]});
    const double a = step.angle * degreesToRadians, c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    const double r[3][3] = {{x * x * t + c, x * y * t - z * s, x * z * t + y * s},
                            {y * x * t + z * s, y * y * t + c, y * z * t - x * s},
                            {x * z * t - y * s, y * z * t + x * s, z * z * t + c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p.rotation[i][j] = pose.rotation[i][0] * r[0][j] + pose.rotation[i][1] * r[1][j] + pose.rotation[i][2] * r[2][j];
    return p;
}

Vector toWorld(const Pose& pose, Vector local) { return directionToWorld(pose, local) + pose.offset; }

Vector directionToWorld(const Pose& pose, Vector v)
{
    const auto& r = pose.rotation;
    return {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z, r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
            r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z};
}

Pose solidPose(Solid s, bool brassCopy)
{
    Pose pose = identityPose();
    if (brassCopy) pose = applyStep(pose, {false, 0, {0, 0, brassCopyOffset}});
    const SolidPlacement& p = solidPlacement(s);
    return applyStep(applyStep(pose, p.translate), p.turn);
}

Pose markerPose(const ViewerState& state)
{
    const LightStruct light = placedLight(state);
    Pose pose = applyStep(identityPose(), {false, 0, {light.position[0], light.position[1], light.position[2]}});
    PlacementStep turns[3];
    markerTurns(state, turns);
    for (const PlacementStep& t : turns) pose = applyStep(pose, t);
    return pose;
}

SurfaceHit intersectShape(const Shape& shape, const Pose& pose, Vector origin, Vector direction)
{
    SurfaceHit hit = {false, 0, {0, 0, 0}, {0, 0, 0}};
    const Vector o = toLocal(pose, origin), d = directionToLocal(pose, direction);
    if (!localIntersect(shape, o, d, hit.t)) return hit;
    hit.hit = true;
    const Vector local = o + hit.t * d;
    hit.point = toWorld(pose, local);
    hit.normal = directionToWorld(pose, localNormal(shape, local));
    return hit;
}

std::vector<Vector> shapeVertices(const Shape& s)
{
    // As freeglut places them: its circles at whole steps of 2 pi / n from angle 0 (the
    // sphere's stacks at steps of pi / stacks from its +z pole), the cone's rings from
    // its base up to the apex, repeated there once a slice.
    std::vector<Vector> v;
    const auto angle = [](int i, int n) { return 2 * 3.14159265358979323846 * i / n; };
    switch (s.kind) {
    case ShapeKind::sphere:
        v.push_back({0, 0, s.a});
        for (int i = 1; i < s.stacks; ++i)
            for (int j = 0; j < s.slices; ++j) {
                const double polar = angle(i, 2 * s.stacks), around = angle(j, s.slices);
                v.push_back({s.a * std::cos(around) * std::sin(polar), s.a * std::sin(around) * std::sin(polar),
                             s.a * std::cos(polar)});
            }
        v.push_back({0, 0, -s.a});
        break;
    case ShapeKind::torus:
        for (int j = 0; j < s.stacks; ++j)
            for (int i = 0; i < s.slices; ++i) {
                const double ring = angle(j, s.stacks), tube = angle(i, s.slices);
                const double across = s.b + s.a * std::cos(tube);
                v.push_back({across * std::cos(ring), across * std::sin(ring), s.a * std::sin(tube)});
            }
        break;
    case ShapeKind::cube:
        for (int i = 0; i < 8; ++i)
            v.push_back({(i & 1 ? 0.5 : -0.5) * s.a, (i & 2 ? 0.5 : -0.5) * s.a, (i & 4 ? 0.5 : -0.5) * s.a});
        break;
    case ShapeKind::cone:
        v.push_back({0, 0, 0});
        for (int i = 0; i <= s.stacks; ++i)
            for (int j = 0; j < s.slices; ++j) {
                const double r = s.a * (s.stacks - i) / s.stacks, around = angle(j, s.slices);
                v.push_back({r * std::cos(around), r * std::sin(around), s.b * i / s.stacks});
            }
        break;
    }
    return v;
}

Vector shapeNormal(const Shape& shape, const Pose& pose, Vector point)
{
    return directionToWorld(pose, localNormal(shape, toLocal(pose, point)));
}

double shapeDistance(const Shape& shape, const Pose& pose, Vector point)
{
    return localDistance(shape, toLocal(pose, point));
}

void pixelRay(const ViewerState& state, int x, int y, int width, int height, Vector& origin, Vector& direction)
{
    cameraRay(pixelCamera(state, width, height), x, y, origin, direction);
}

PixelCamera pixelCamera(const ViewerState& state, int width, int height)
{
    if (height == 0) height = 1;
    float eye[3];
    eyePosition(state, eye);
    PixelCamera c;
    c.eye = fromFloats(eye);
    c.forward = normalized(-c.eye);
    c.side = normalized(cross(c.forward, {0, 1, 0}));
    c.up = cross(c.side, c.forward);
    c.tanHalf = std::tan(25 * degreesToRadians);
    c.aspect = static_cast<double>(width) / height;
    c.width = width;
    c.height = height;
    return c;
}

void cameraRay(const PixelCamera& c, int x, int y, Vector& origin, Vector& direction)
{
    origin = c.eye;
    const double ndcX = 2 * (x + 0.5) / c.width - 1, ndcY = 1 - 2 * (y + 0.5) / c.height;
    direction = normalized((ndcX * c.aspect * c.tanHalf) * c.side + (ndcY * c.tanHalf) * c.up + c.forward);
}
