#include "core/explain/solids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The scene list's solids: the sphere at the origin, the torus moved and turned to
// stand upright, the cube turned 45 degrees, the cone stood up on its base.
const SolidPlacement placements[solidCount] = {
    {Solid::sphere, "sphere", {ShapeKind::sphere, 0.4, 0, 100, 100}, {false, 0, {0, 0, 0}}, {true, 0, {0, 0, 1}}},
    {Solid::torus, "torus", {ShapeKind::torus, 0.1, 0.5, 100, 100}, {false, 0, {0.75f, 0, -0.75f}},
     {true, 90, {0, 1, 0}}},
    {Solid::cube, "cube", {ShapeKind::cube, 0.5, 0, 1, 1}, {false, 0, {0, 0, 1}}, {true, 45, {0, 1, 0}}},
    {Solid::cone, "cone", {ShapeKind::cone, 0.25, 0.75, 30, 30}, {false, 0, {-1, -0.25f, 0}},
     {true, -90, {1, 0, 0}}},
};

// The pose's rotation is orthonormal, so its transpose is its inverse: the indices run down the
// columns here and along the rows in directionToWorld. The offset goes first, as toWorld adds it
// last.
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
    // Where the t^2 term all but vanishes, dividing by it would blow up, so the equation is solved
    // as a line. The cone gives this for a ray parallel to its side.
    if (std::fabs(a) < 1e-15) {
        if (std::fabs(b) < 1e-15) return false;
        t = -c / b;
        return t > 0 && accept(t);
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const double q = std::sqrt(disc);
    double roots[2] = {(-b - q) / (2 * a), (-b + q) / (2 * a)};
    // A negative a, which a steep ray gives the cone, turns the order of the two roots round. Once
    // sorted, the first that passes is the nearest hit ahead: of roots -1 and 3, the first lies
    // behind the origin and 3 is taken.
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
    // The signed distance: the gap to the circle of radius b in the plane z = 0, less the tube's
    // radius a, so it is negative inside the tube. With a 0.1 and b 0.5, the point (0.55, 0, 0)
    // gives -0.05.
    const double across = std::sqrt(p.x * p.x + p.y * p.y) - s.b;
    return std::sqrt(across * across + p.z * p.z) - s.a;
}

// Meant for points on the surface or close to it, as a rounded hit is. The result has length 1 and
// points outwards, or up for the square.
Vector localNormal(const Shape& s, Vector p)
{
    switch (s.kind) {
    case ShapeKind::sphere:
        return normalized(p);
    case ShapeKind::torus: {
        const double ring = std::hypot(p.x, p.y);
        if (ring == 0) return {0, 0, p.z >= 0 ? 1.0 : -1.0};
        // Takes the nearest point of the tube's centre line away from p: for b 0.5 and p (0.6, 0,
        // 0), k is 1/6, leaving (0.1, 0, 0), which normalises to (1, 0, 0).
        const double k = 1 - s.b / ring;
        return normalized({k * p.x, k * p.y, p.z});
    }
    case ShapeKind::cube: {
        // The largest coordinate names the face; on an edge or corner x wins over y and y over z.
        const double ax = std::fabs(p.x), ay = std::fabs(p.y), az = std::fabs(p.z);
        if (ax >= ay && ax >= az) return {p.x >= 0 ? 1.0 : -1.0, 0, 0};
        if (ay >= az) return {0, p.y >= 0 ? 1.0 : -1.0, 0};
        return {0, 0, p.z >= 0 ? 1.0 : -1.0};
    }
    case ShapeKind::cone: {
        const double k = s.a / s.b, across = std::hypot(p.x, p.y);
        // How far p lies from the slanted side, measured square to it. The base's normal is given
        // where the base plane is nearer than that or p is below it; exactly on the rim both
        // distances are 0 and the side wins.
        const double side = std::fabs(across - s.a * (1 - p.z / s.b)) / std::sqrt(1 + k * k);
        if (std::fabs(p.z) < side || p.z < 0) return {0, 0, -1};
        if (across < 1e-12) return {0, 0, 1};
        return normalized({p.x / across, p.y / across, k});
    }
    case ShapeKind::square:
        return {0, 1, 0};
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
        // The side's ends by a hair more, for the apex as OpenGL is sent it in floats.
        if (p.z >= -1e-6 && p.z <= s.b + 1e-6)
            d = std::min(d, std::fabs(across - s.a * (1 - p.z / s.b)) / std::sqrt(1 + (s.a / s.b) * (s.a / s.b)));
        return d;
    }
    case ShapeKind::square: {
        // Beyond its edge, the distance to the edge.
        const double h = s.a / 2, outX = std::max(std::fabs(p.x) - h, 0.0), outZ = std::max(std::fabs(p.z) - h, 0.0);
        return std::sqrt(p.y * p.y + outX * outX + outZ * outZ);
    }
    }
    return 1e9;
}

// Sets t to a hit ahead of the origin, in multiples of d, which need not have length 1. t means
// something only where true comes back: the square writes it before its last test.
bool localIntersect(const Shape& s, Vector o, Vector d, double& t)
{
    switch (s.kind) {
    case ShapeKind::sphere:
        return quadraticRoot(dot(d, d), 2 * dot(o, d), dot(o, o) - s.a * s.a, [](double) { return true; }, t);
    case ShapeKind::cube: {
        const double h = s.a / 2;
        // Each pair of faces allows a stretch of the ray, and the cube is where all three overlap.
        // From (0, 0, 1) towards -z with h 0.25, z allows 0.75 to 1.25, so t is 0.75; an origin
        // inside has a negative near and takes far.
        double near = -1e300, far = 1e300;
        for (int i = 0; i < 3; ++i) {
            const double oi = component(o, i), di = component(d, i);
            // A ray parallel to a pair of faces never crosses them: it misses if it runs outside
            // them, and otherwise they set no limit.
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
        // The side's radius at the origin's height. The quadratic below asks where the ray's
        // distance from the axis equals this radius less k times the height gained.
        const double r = s.a - k * o.z;
        double best = 1e300, side;
        // The equation also holds for the mirrored cone above the apex and for the side carried on
        // below the base; this height test drops those roots.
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
    case ShapeKind::square: {
        // Seen from either side.
        if (std::fabs(d.y) < 1e-300) return false;
        t = -o.y / d.y;
        const double h = s.a / 2;
        return t > 0 && std::fabs(o.x + t * d.x) <= h && std::fabs(o.z + t * d.z) <= h;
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
            // Past the bounding sphere and moving away from the centre, the ray cannot come back
            // to the torus. The small margin keeps rounding at the sphere's edge from ending the
            // march.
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
            // With dist 1e-5, slope -0.5 and a unit d, this moves on by 2e-5, the whole gap along
            // the ray, where the plain step would cover half. A slope near 0 would make the
            // quotient leap far past the surface.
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

// Newton's steps along the ray from ts to the torus, and whether where they reach is
// where the march would stop: the ray's first meeting with the surface from the eye
// on. They must meet it at a slant, entering, and the torus's quartic along the ray,
// divided by the root found, must keep its sign over the whole ray before it (with a
// margin for the rounding of its terms): there the ray stays outside, so that a ray
// that passes near another part of the torus, or all but grazes it, goes to the march.
bool torusFromNear(const Shape& s, Vector o, Vector d, double ts, double& t)
{
    const double step = 1 / length(d);
    for (int i = 0;; ++i) {
        if (i == 8) return false;
        const Vector p = o + ts * d;
        const double dist = torusDistance(s, p);
        if (std::fabs(dist) < 1e-11) break;
        const double slope = dot(localNormal(s, p), d) * step;
        if (slope > -0.05) return false;
        ts -= dist / slope * step;
    }
    if (ts <= 0) return false;
    // The quartic (|p|^2 + b^2 - a^2)^2 - 4 b^2 (x^2 + y^2) at p = o + (ts + u) d, less its
    // constant term (zero at the root), over u: a cubic that must stay below zero for u
    // from -ts to 0.
    const Vector p = o + ts * d;
    const double a = dot(d, d), b = 2 * dot(p, d), c = dot(p, p) + s.b * s.b - s.a * s.a;
    const double e = d.x * d.x + d.y * d.y, f = 2 * (p.x * d.x + p.y * d.y), r = 4 * s.b * s.b;
    const double k3 = a * a, k2 = 2 * a * b, k1 = b * b + 2 * a * c - r * e, k0 = 2 * b * c - r * f;
    const auto cubic = [&](double u) { return ((k3 * u + k2) * u + k1) * u + k0; };
    const double margin =
        1e-9 * (k3 * ts * ts * ts + std::fabs(k2) * ts * ts + std::fabs(k1) * ts + std::fabs(k0));
    double largest = std::max(cubic(-ts), cubic(0));
    // And at the cubic's turns between.
    const double qa = 3 * k3, qb = 2 * k2, disc = qb * qb - 4 * qa * k1;
    if (disc >= 0)
        for (const double sign : {-1.0, 1.0}) {
            const double u = (-qb + sign * std::sqrt(disc)) / (2 * qa);
            if (u > -ts && u < 0) largest = std::max(largest, cubic(u));
        }
    if (largest > -margin) return false;
    t = ts;
    return true;
}

}  // namespace

const SolidPlacement& solidPlacement(Solid s) { return placements[static_cast<int>(s)]; }

void markerTurns(const ViewerState& state, PlacementStep turns[3])
{
    // These turn the cone's axis onto the negative spot direction: its base sits at
    // the light and opens towards where the light shines.
    turns[0] = {true, static_cast<float>(-state.spotTheta), {0, 1, 0}};
    turns[1] = {true, static_cast<float>(state.spotPhi), {0, 0, 1}};
    // This turn is listed last and so acts first: it takes the cone's +z axis to -x. With both
    // spot angles 0 the apex points along -x and the base opens towards +x.
    turns[2] = {true, 270, {0, 1, 0}};
}

Pose identityPose() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}}; }

// A step acts in the frame built so far, as glTranslate and glRotate do: a move made after a turn
// goes in the turned direction. Swapping two steps therefore gives another pose.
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

// The brass copy's offset and the solid's own move come before the turn, so the solid turns about
// its own origin and not about the scene's.
Pose solidPose(Solid s, bool brassCopy)
{
    Pose pose = identityPose();
    if (brassCopy) pose = applyStep(pose, {false, 0, {0, 0, brassCopyOffset}});
    const SolidPlacement& p = solidPlacement(s);
    return applyStep(applyStep(pose, p.translate), p.turn);
}

Pose floorPose(bool brassCopy)
{
    return applyStep(identityPose(), {false, 0, {0, floorHeight, brassCopy ? brassCopyOffset : 0}});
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
    // The pose only turns and moves, so lengths are the same in both frames and the local t holds
    // for the world ray as well.
    const Vector o = toLocal(pose, origin), d = directionToLocal(pose, direction);
    if (!localIntersect(shape, o, d, hit.t)) return hit;
    hit.hit = true;
    const Vector local = o + hit.t * d;
    hit.point = toWorld(pose, local);
    hit.normal = directionToWorld(pose, localNormal(shape, local));
    return hit;
}

SurfaceHit intersectShapeNear(const Shape& shape, const Pose& pose, Vector origin, Vector direction, double near)
{
    if (shape.kind != ShapeKind::torus) return intersectShape(shape, pose, origin, direction);
    SurfaceHit hit = {false, 0, {0, 0, 0}, {0, 0, 0}};
    const Vector o = toLocal(pose, origin), d = directionToLocal(pose, direction);
    if (!torusFromNear(shape, o, d, near, hit.t) && !localIntersect(shape, o, d, hit.t)) return hit;
    hit.hit = true;
    const Vector local = o + hit.t * d;
    hit.point = toWorld(pose, local);
    hit.normal = directionToWorld(pose, localNormal(shape, local));
    return hit;
}

namespace {

// The toolkit's table of a circle: the sines and cosines of n steps of 2 pi / n (pi /
// n for half a circle), in single precision as it takes them, the first repeated at
// the end (for half a circle, the end at pi). A negative n goes round the other way.
struct Circle {
    std::vector<float> sin, cos;
};

Circle circleTable(int n, bool half)
{
    const int size = std::abs(n);
    // The step is kept as a float and multiplied by i as one before widening, to follow the
    // toolkit's rounding; computed in double, vertices could differ in their last bits. An n of 0
    // divides by 1 instead.
    const float angle = (half ? 1 : 2) * static_cast<float>(3.14159265358979323846) / static_cast<float>(n == 0 ? 1 : n);
    Circle c{std::vector<float>(size + 1), std::vector<float>(size + 1)};
    c.sin[0] = 0;
    c.cos[0] = 1;
    for (int i = 1; i < size; ++i) {
        c.sin[i] = static_cast<float>(std::sin(static_cast<double>(angle * static_cast<float>(i))));
        c.cos[i] = static_cast<float>(std::cos(static_cast<double>(angle * static_cast<float>(i))));
    }
    c.sin[size] = half ? 0.0f : c.sin[0];
    c.cos[size] = half ? -1.0f : c.cos[0];
    return c;
}

void addVertex(Mesh& m, float x, float y, float z, float nx, float ny, float nz)
{
    m.vertices.push_back({{x, y, z}, {nx, ny, nz}});
}

void addPair(Mesh& m, unsigned int a, unsigned int b)
{
    m.indices.push_back(a);
    m.indices.push_back(b);
}

Mesh sphereMesh(float radius, int slices, int stacks)
{
    Mesh m{{}, {}, stacks};
    // The strips below count on this layout: vertex 0 is the top pole, ring i starts at 1 + (i -
    // 1) * slices, and the bottom pole comes last. 100 slices and 100 stacks make 9902 vertices.
    const Circle around = circleTable(-slices, false), polar = circleTable(stacks, true);
    addVertex(m, 0, 0, radius, 0, 0, 1);
    for (int i = 1; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const float x = around.cos[j] * polar.sin[i], y = around.sin[j] * polar.sin[i], z = polar.cos[i];
            addVertex(m, x * radius, y * radius, z * radius, x, y, z);
        }
    addVertex(m, 0, 0, -radius, 0, 0, -1);
    const unsigned int last = static_cast<unsigned int>(m.vertices.size() - 1);
    // A strip a stack, from the top, each closed by its first pair again.
    for (int j = 0; j < slices; ++j) addPair(m, j + 1, 0);
    addPair(m, 1, 0);
    for (int i = 0; i < stacks - 2; ++i) {
        const unsigned int offset = 1 + i * slices;
        for (int j = 0; j < slices; ++j) addPair(m, offset + j + slices, offset + j);
        addPair(m, offset + slices, offset);
    }
    const unsigned int offset = 1 + (stacks - 2) * slices;
    for (int j = 0; j < slices; ++j) addPair(m, last, offset + j);
    addPair(m, last, offset);
    return m;
}

Mesh coneMesh(float base, float height, int slices, int stacks)
{
    Mesh m{{}, {}, stacks + 1};
    const Circle c = circleTable(-slices, false);
    const float zStep = height / static_cast<float>(stacks), rStep = base / static_cast<float>(stacks);
    // The side's normal leans up by base / slant: for base 0.25 and height 0.75 it is about 0.949
    // outwards and 0.316 along the axis, the same at every height.
    const double slant = std::sqrt(static_cast<double>(height * height + base * base));
    const float cosn = static_cast<float>(height / slant), sinn = static_cast<float>(base / slant);
    // The base, with its own normals, then the side's rings from the rim up to the apex.
    addVertex(m, 0, 0, 0, 0, 0, -1);
    for (int j = 0; j < slices; ++j) addVertex(m, c.cos[j] * base, c.sin[j] * base, 0, 0, 0, -1);
    float z = 0, r = base;
    // One ring more than there are stacks: the rim is sent again with the side's normals, and the
    // apex is a whole ring of vertices, each with the normal of its own slice.
    for (int i = 0; i <= stacks; ++i) {
        for (int j = 0; j < slices; ++j) addVertex(m, c.cos[j] * r, c.sin[j] * r, z, c.cos[j] * cosn, c.sin[j] * cosn, sinn);
        z += zStep;
        r -= rStep;
    }
    for (int j = 0; j < slices; ++j) addPair(m, 0, j + 1);
    addPair(m, 0, 1);
    for (int i = 0; i < stacks; ++i) {
        // Skips the base's centre and its ring, 1 + slices vertices, so i = 0 starts at the side's
        // own rim.
        const unsigned int offset = 1 + (i + 1) * slices;
        for (int j = 0; j < slices; ++j) addPair(m, offset + j, offset + j + slices);
        addPair(m, offset, offset + slices);
    }
    return m;
}

Mesh torusMesh(float tube, float ring, int sides, int rings)
{
    Mesh m{{}, {}, sides};
    const Circle psi = circleTable(rings, false), phi = circleTable(-sides, false);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < sides; ++i) {
            const float across = ring + phi.cos[i] * tube;
            addVertex(m, psi.cos[j] * across, psi.sin[j] * across, phi.sin[i] * tube, psi.cos[j] * phi.cos[i],
                      psi.sin[j] * phi.cos[i], phi.sin[i]);
        }
    // A strip a side, round every ring and closed by its first pair again.
    for (int i = 0; i < sides; ++i) {
        // The last side joins the first: with 4 sides, i = 3 has next -3 and pairs with side 0 of
        // the same ring.
        const int next = i == sides - 1 ? -i : 1;
        for (int j = 0; j < rings; ++j) addPair(m, j * sides + i, j * sides + i + next);
        addPair(m, i, i + next);
    }
    return m;
}

// One face from corner q0 along q1 - q0 and q3 - q0, n by n quads, each split as the
// toolkit splits its cube's: (0, 1, 2) and (0, 2, 3), counter-clockwise from outside.
void addFace(Mesh& m, const float q0[3], const float q1[3], const float q3[3], const float normal[3], int n)
{
    // Faces share no vertices, because each has its own normal, so a face's indices start after
    // all that came before.
    const unsigned int first = static_cast<unsigned int>(m.vertices.size());
    for (int v = 0; v <= n; ++v)
        for (int u = 0; u <= n; ++u) {
            float p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<float>(q0[k] + (static_cast<double>(q1[k]) - q0[k]) * u / n +
                                          (static_cast<double>(q3[k]) - q0[k]) * v / n);
            addVertex(m, p[0], p[1], p[2], normal[0], normal[1], normal[2]);
        }
    const auto at = [&](int u, int v) { return first + static_cast<unsigned int>(v * (n + 1) + u); };
    for (int v = 0; v < n; ++v)
        for (int u = 0; u < n; ++u)
            for (unsigned int i : {at(u, v), at(u + 1, v), at(u + 1, v + 1), at(u, v), at(u + 1, v + 1), at(u, v + 1)})
                m.indices.push_back(i);
}

Mesh cubeMesh(float side, int n)
{
    // The toolkit's corners, faces (as quads of those corners) and normals.
    const float corners[8][3] = {{.5f, .5f, .5f},   {-.5f, .5f, .5f}, {-.5f, -.5f, .5f}, {.5f, -.5f, .5f},
                                 {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f}, {-.5f, -.5f, -.5f}};
    const int faces[6][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 1}, {1, 6, 7, 2}, {7, 4, 3, 2}, {4, 7, 6, 5}};
    const float normals[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    Mesh m{{}, {}, 0};
    for (int f = 0; f < 6; ++f) {
        float q[3][3];
        // Three corners fix a face: addFace reaches the fourth, opposite the first, at u = v = n.
        const int used[3] = {faces[f][0], faces[f][1], faces[f][3]};
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) q[c][k] = side * corners[used[c]][k];
        addFace(m, q[0], q[1], q[2], normals[f], n);
    }
    return m;
}

Mesh squareMesh(float side, int n)
{
    const float h = side / 2;
    const float q0[3] = {-h, 0, h}, q1[3] = {h, 0, h}, q3[3] = {-h, 0, -h}, up[3] = {0, 1, 0};
    Mesh m{{}, {}, 0};
    addFace(m, q0, q1, q3, up, n);
    return m;
}

}  // namespace

Shape meshShape(const Shape& shape, double factor)
{
    const bool quads = shape.kind == ShapeKind::cube || shape.kind == ShapeKind::square;
    // A round shape needs three slices to enclose anything; a flat face can do with one quad. 30
    // slices at factor 0.25 come to 7, the floor of 7.5, and at 0.05 to 3, as 1 is too few.
    const int leastSlices = quads ? 1 : 3;
    Shape s = shape;
    s.slices = std::max(leastSlices, static_cast<int>(std::floor(shape.slices * factor)));
    s.stacks = std::max(1, static_cast<int>(std::floor(shape.stacks * factor)));
    return s;
}

Shape solidShape(Solid s, const ViewerState& state) { return meshShape(solidPlacement(s).shape, meshFactor(state)); }

Shape floorShape(const ViewerState& state) { return meshShape(floorShapeAtOne, meshFactor(state)); }

Mesh shapeMesh(const Shape& s)
{
    // The toolkit takes its sizes as floats.
    const float a = static_cast<float>(s.a), b = static_cast<float>(s.b);
    switch (s.kind) {
    case ShapeKind::sphere:
        return sphereMesh(a, s.slices, s.stacks);
    case ShapeKind::torus:
        return torusMesh(a, b, s.slices, s.stacks);
    case ShapeKind::cube:
        return cubeMesh(a, s.slices);
    case ShapeKind::cone:
        return coneMesh(a, b, s.slices, s.stacks);
    case ShapeKind::square:
        return squareMesh(a, s.slices);
    }
    return {};
}

std::size_t triangleCount(const Mesh& m)
{
    // A strip of k indices draws k - 2 triangles. The 100 by 100 sphere has 20200 indices in 100
    // strips, so 20000 triangles; those squeezed flat at the poles are counted too.
    if (m.strips == 0) return m.indices.size() / 3;
    return m.indices.size() - 2 * static_cast<std::size_t>(m.strips);
}

std::vector<ShapeVertex> shapeVertices(const Shape& shape)
{
    const Mesh m = shapeMesh(shape);
    std::vector<ShapeVertex> v;
    v.reserve(m.vertices.size());
    for (const MeshVertex& mv : m.vertices) v.push_back({fromFloats(mv.position), fromFloats(mv.normal)});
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

// Builds the camera anew at each call; for many pixels of one view, make it once with pixelCamera
// and call cameraRay.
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
    // The view looks at the origin, so forward is the way from the eye to it. It must not run
    // straight up or down, where its cross product with (0, 1, 0) is zero and gives no side.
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
    // Aims at the pixel's middle: with width 100, column 0 gives 2 * 0.5 / 100 - 1 = -0.99. Rows
    // count from the top while up is positive, hence the turned sign.
    const double ndcX = 2 * (x + 0.5) / c.width - 1, ndcY = 1 - 2 * (y + 0.5) / c.height;
    direction = normalized((ndcX * c.aspect * c.tanHalf) * c.side + (ndcY * c.tanHalf) * c.up + c.forward);
}

// Undoes cameraRay: an ndcX of -0.99 at width 100 comes back as floor(0.01 * 50), column 0. x and
// y are left alone where false is returned.
bool cameraPixel(const PixelCamera& c, Vector point, int& x, int& y)
{
    const Vector d = point - c.eye;
    const double along = dot(d, c.forward);
    // Depth along the view, not the straight distance to the eye. Written as a negated test so
    // that a NaN is refused as well.
    if (!(along >= 0.1 && along <= 100)) return false;
    const double ndcX = dot(d, c.side) / (along * c.aspect * c.tanHalf), ndcY = dot(d, c.up) / (along * c.tanHalf);
    const double column = std::floor((ndcX + 1) * c.width / 2), row = std::floor((1 - ndcY) * c.height / 2);
    // Checked before the conversion, as a double outside int's range has no defined int value.
    if (!(column >= 0 && column < c.width && row >= 0 && row < c.height)) return false;
    x = static_cast<int>(column);
    y = static_cast<int>(row);
    return true;
}
