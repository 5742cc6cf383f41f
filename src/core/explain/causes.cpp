#include "core/explain/causes.h"

#include <algorithm>

namespace {

// The cone's side normal at a corner, with the radius and height of the shape, from
// the corner's direction across the axis.
Vector coneSide(const Shape& shape, Vector axis, Vector across)
{
    return normalized(shape.b * normalized(across) + shape.a * axis);
}

// Where a place lies across the cone's axis from it.
Vector acrossAxis(const Pose& pose, Vector axis, Vector p)
{
    const Vector r = p - pose.offset;
    return r - dot(r, axis) * axis;
}

Vector coneNormal(const Shape& shape, const Pose& pose, const Vector corners[3], int corner)
{
    const Vector axis = directionToWorld(pose, {0, 0, 1});
    const Vector middle = (1.0 / 3) * (corners[0] + corners[1] + corners[2]);
    if (dot(shapeNormal(shape, pose, middle), axis) < -0.5) return -axis;
    const Vector across = acrossAxis(pose, axis, corners[corner]);
    // A corner read back from the screen lies a hair off the axis even at the apex:
    // much nearer to it than the top ring is the apex.
    if (length(across) > 0.1 * shape.a / shape.stacks) return coneSide(shape, axis, across);
    // The apex is sent once a slice, with that slice's normal. The toolkit's circle
    // runs clockwise round the axis, and a slice's triangle at the apex joins the
    // apex's copy of the corner counterclockwise of the other.
    const Vector u = acrossAxis(pose, axis, corners[(corner + 1) % 3]);
    const Vector w = acrossAxis(pose, axis, corners[(corner + 2) % 3]);
    return coneSide(shape, axis, dot(cross(u, w), axis) > 0 ? w : u);
}

// A rule's sentence in smooth shading, and in flat shading, where the rules look at
// the vertex whose colour fills the triangle alone: none where the rule is no cause
// there.
struct Rule {
    bool (*holds)(const CauseInputs& in);
    const char* smooth;
    const char* flat;
};

int vertices(const CauseInputs& in, bool (*which)(const LitFactors& f))
{
    return static_cast<int>(std::count_if(in.vertices, in.vertices + in.vertexCount, which));
}

bool spotLit(const LitFactors& f) { return f.spot > 0; }
bool specularLit(const LitFactors& f) { return f.specularOn; }
bool shining(const LitFactors& f) { return f.specular > 0; }
bool litBehind(const LitFactors& f) { return f.litBehindTheLight; }

const Rule rules[] = {
    // The factors at the vertices are the equation's, which are OpenGL's everywhere but
    // here: so this comes first.
    {[](const CauseInputs& in) { return vertices(in, litBehind) > 0; },
     "at cutoff 90 the equation's spot is 0^0 = 1 behind the light, where -L.D <= 0, but this OpenGL gives 0 "
     "there, and a vertex of the triangle lies there",
     "at cutoff 90 the equation's spot is 0^0 = 1 behind the light, where -L.D <= 0, but this OpenGL gives 0 "
     "there, and the vertex whose colour fills the triangle lies there"},
    {[](const CauseInputs& in) { return spotLit(in.point) && vertices(in, spotLit) == 0; },
     "the spot cone holds the point but none of the triangle's vertices, and OpenGL lights only the vertices",
     "the spot cone holds the point but not the vertex whose colour fills the triangle, and OpenGL lights only "
     "the vertices"},
    {[](const CauseInputs& in) { return spotLit(in.point) && vertices(in, spotLit) < in.vertexCount; },
     "the spot cone holds the point but not all of the triangle's vertices, and OpenGL lights only the "
     "vertices",
     nullptr},
    {[](const CauseInputs& in) { return !spotLit(in.point) && vertices(in, spotLit) > 0; },
     "the spot cone holds some of the triangle's vertices but not the point, and OpenGL spreads their light "
     "over the triangle",
     "the spot cone holds the vertex whose colour fills the triangle but not the point, and OpenGL spreads its "
     "light over the triangle"},
    {[](const CauseInputs& in) {
         const int on = vertices(in, specularLit) + (in.point.specularOn ? 1 : 0);
         return on > 0 && on < in.vertexCount + 1 && (in.point.specular > 0 || vertices(in, shining) > 0);
     },
     "the triangle straddles N.L = 0, where the specular term switches off, so OpenGL lit some of its vertices "
     "with the specular term and some without",
     "N.L = 0, where the specular term switches off, lies between the point and the vertex whose colour fills "
     "the triangle, so OpenGL lit that vertex with the specular term on where the point has it off, or off "
     "where on"},
    {[](const CauseInputs& in) {
         return in.point.specular > 0 &&
                std::all_of(in.vertices, in.vertices + in.vertexCount, [&](const LitFactors& v) {
                    return in.point.specularPower > v.specularPower;
                });
     },
     "the highlight peaks inside the triangle: (N.H)^s is larger at the point than at any vertex, and OpenGL "
     "has only the vertices' colours",
     nullptr},
    {[](const CauseInputs& in) {
         return in.point.diffuse > 0 &&
                std::all_of(in.vertices, in.vertices + in.vertexCount,
                            [&](const LitFactors& v) { return in.point.nDotL > v.nDotL; });
     },
     "the diffuse light peaks inside the triangle: N.L is larger at the point than at any vertex, and OpenGL "
     "has only the vertices' colours",
     nullptr},
    // Where the point passes 1 as well, the equation clamps it there too.
    {[](const CauseInputs& in) {
         return std::any_of(in.vertices, in.vertices + in.vertexCount, [&](const LitFactors& v) {
             for (int c = 0; c < 3; ++c)
                 if (v.clamped[c] && !in.point.clamped[c]) return true;
             return false;
         });
     },
     "a vertex's colour passed 1 and OpenGL clamped it there before it coloured the triangle from the vertices",
     "the colour of the vertex that fills the triangle passed 1 and OpenGL clamped it there before it filled "
     "the triangle with it"},
};

static_assert(sizeof rules / sizeof rules[0] == static_cast<int>(CauseRule::none), "a CauseRule for each rule");

}  // namespace

LitFactors litFactors(const LightingInputs& in, const LightingResult& r)
{
    const LightFactors& f = r.lights[0];
    LitFactors l;
    l.nDotL = f.nDotL;
    l.specularOn = f.nDotL > 0;
    l.specularPower = f.specularPower;
    l.spot = f.spot;
    l.attenuation = f.attenuation;
    l.specular = std::max({f.specular.x, f.specular.y, f.specular.z});
    for (int c = 0; c < 3; ++c) l.clamped[c] = component(r.sum, c) > 1;
    l.diffuse = std::max({f.diffuse.x, f.diffuse.y, f.diffuse.z});
    l.litBehindTheLight = in.lights[0].spotCutoff == 90 && f.spotDot <= 0 && f.spot > 0;
    return l;
}

Vector vertexNormal(const Shape& shape, const Pose& pose, const Vector corners[3], int corner)
{
    switch (shape.kind) {
    case ShapeKind::cube:
        return shapeNormal(shape, pose, (1.0 / 3) * (corners[0] + corners[1] + corners[2]));
    case ShapeKind::cone:
        return coneNormal(shape, pose, corners, corner);
    default:
        return shapeNormal(shape, pose, corners[corner]);
    }
}

void vertexFactors(const LightingInputs& in, const Shape& shape, const Pose& pose, const Vector corners[3],
                   bool backFace, LitFactors factors[3])
{
    for (int v = 0; v < 3; ++v)
        factors[v] = litFactors(in, evaluateLighting(in, corners[v], vertexNormal(shape, pose, corners, v), backFace));
}

CauseRule differenceRule(const CauseInputs& in)
{
    if (in.vertexCount == 0) return CauseRule::none;
    CauseInputs looked = in;
    if (in.flat) {
        looked.vertices[0] = in.vertices[in.flatVertex];
        looked.vertexCount = 1;
    }
    for (const Rule& r : rules)
        if ((in.flat ? r.flat : r.smooth) && r.holds(looked)) return static_cast<CauseRule>(&r - rules);
    return CauseRule::none;
}

const char* differenceCause(const CauseInputs& in)
{
    const CauseRule rule = differenceRule(in);
    if (rule != CauseRule::none) {
        const Rule& r = rules[static_cast<int>(rule)];
        return in.flat ? r.flat : r.smooth;
    }
    // Otherwise a smooth change that the vertices cannot follow.
    return in.flat ? "OpenGL lights the triangle's vertices and fills it with one's colour, the equation holds at "
                     "the point itself"
                   : "OpenGL lights the triangle's vertices and interpolates between them, the equation holds at "
                     "the point itself";
}
